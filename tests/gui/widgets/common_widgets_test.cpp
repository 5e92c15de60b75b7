/*
 * Builds each widget from its template inside a live menu scene, drives it through its own calls
 * and reads back what the scene then holds: which children are switched on, what the texts say,
 * how wide a rect is. The fixture gives the tests their common ground, a UI root to search from
 * and an Items child to put new widgets under. Results are read straight after the call where the
 * widget must act at once, and after Step where destruction has to take effect first. The red
 * cross is the exception: it is already in the scene and is driven by events raised on a cheat tab
 * and the touch service.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/content/configs/weapon_config.h"
#include "game/media/localization_service.h"
#include "game/media/touch_service.h"
#include "game/meta/equipment_data.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/weapons_service.h"
#include "game/meta/progression/progression_service.h"
#include "game/meta/progression/progression_services.h"
#include "game/overrides/cheat_events.h"
#include "game/services/object_creator.h"
#include "gui/menus/menu_test.h"
#include "gui/widgets/common_widgets.h"
#include "gui/widgets/image_fill_progress_bar.h"
#include "gui/widgets/info_panels.h"

namespace gui::widgets {
namespace {

namespace Services = game::services::CachedServices;

class CommonWidgets : public menus::MenuTest {
protected:
    // The root is reached as the parent of the UI camera's object, so that object must have a
    // parent: the pointer is used unchecked.
    engine::SceneObject& UiRoot() const { return *Services::UiManager()->UiCamera().Object().Parent(); }

    // T is the component handed back, which may be a plain engine one such as RectTransform. The
    // Ref can outlive its object and then tests false, which the gun strip test relies on.
    template <class T>
    engine::Ref<T> Make(const std::string& path) const {
        return game::services::ObjectCreator::CreateObject<T>(engine::Template<>(path),
                                                              UiRoot().Find("Items"));
    }

    // The path must lead to an existing child, as the result of Find is used without a check.
    static bool IsShown(const engine::SceneObject& root, std::string_view path) {
        return root.Find(path)->IsActiveSelf();
    }
};

// A value past the end fills the whole container; the same value again leaves the fill alone.
TEST_F(CommonWidgets, TheFillBarFillsItsShareOfTheContainer) {
    // The container "." is the bar's own object, 300 wide, so the expected widths are shares of
    // 300. The fill starts at width 0.
    WriteContent("ui/test_fill_bar.json", R"({
        "rect": { "size": [300, 40] },
        "components": [{ "type": "ImageFillProgressBar", "container": ".", "fillImage": "Fill" }],
        "children": [{ "name": "Fill", "rect": { "anchor": "Left", "size": [0, 40] }, "image": { "sprite": "ui/white" } }]
    })");
    auto bar = Make<ImageFillProgressBar>("ui/test_fill_bar");
    auto* fill = bar->Object().Find("Fill")->GetComponent<engine::RectTransform>();
    // 1.3 is cut to 1 before it is stored, so the width is 1 x 300 and not 390.
    bar->SetCurrentValue(1.3f);
    EXPECT_EQ(bar->CurrentValue(), 1.f);
    EXPECT_FLOAT_EQ(fill->Width(), 300);
    bar->SetCurrentValue(0.5f);
    EXPECT_FLOAT_EQ(fill->Width(), 150);
    // The width of 10 is a marker. Had the repeated 0.5 been applied again, the fill would be back
    // at 150.
    fill->SetSize(engine::Horizontal, 10);
    bar->SetCurrentValue(0.5f);
    EXPECT_FLOAT_EQ(fill->Width(), 10);
    // Values below the range are cut too: -1 gives an empty fill, not a negative width.
    bar->SetCurrentValue(-1);
    EXPECT_FLOAT_EQ(fill->Width(), 0);
}

// The cover follows a count of users, not an on/off switch: three in and one out leaves 2, so it
// stays. Reset clears the count however many are still in.
TEST_F(CommonWidgets, TheBusyCoverShowsWhileAnyoneCountsItselfIn) {
    auto busy = Make<BusyOverlay>("ui/widgets/busy_overlay");
    EXPECT_FALSE(IsShown(busy->Object(), "Cover"));
    busy->IncrementUsages();
    busy->IncrementUsages();
    busy->IncrementUsages();
    busy->DecrementUsages();
    EXPECT_TRUE(IsShown(busy->Object(), "Cover"));
    busy->Reset();
    EXPECT_FALSE(IsShown(busy->Object(), "Cover"));
    // The count may go below 0. After Reset this makes it -1, and the next increment brings it to
    // 0. If it stopped at 0, that increment would give 1 and show the cover.
    busy->DecrementUsages();
    busy->IncrementUsages();  // Back to 0 from below: still nobody busy.
    EXPECT_EQ(busy->BusyCounter(), 0);
    EXPECT_FALSE(IsShown(busy->Object(), "Cover"));
}

TEST_F(CommonWidgets, TheSafeAreaBecomesAnchors) {
    // The area is x, y, width, height, and the anchors are its corners divided by the screen size.
    // The top edge is 90 + 2190 = 2280 of 2340, which leaves 60 uncovered above.
    const auto [low, high] = CustomSafeArea::SafeAnchors({0, 90, 1080, 2190}, {1080, 2340});
    EXPECT_EQ(low, engine::Vec2(0, 90.f / 2340));
    EXPECT_EQ(high, engine::Vec2(1, 2280.f / 2340));
    // A desktop's safe area is the whole window.
    auto area = Make<engine::RectTransform>("ui/widgets/safe_area");
    // The anchors are spoiled while the object is off, so the right values can only come from
    // switching it on. They are read without a Step, so they must be written during that call.
    area->Object().SetActive(false);
    area->SetAnchorMin({0.3f, 0.3f});
    area->Object().SetActive(true);
    EXPECT_EQ(area->AnchorMin(), engine::Vec2(0, 0));
    EXPECT_EQ(area->AnchorMax(), engine::Vec2(1, 1));
}

TEST_F(CommonWidgets, TheRaritySwitchShowsOneLook) {
    auto frame = Make<RaritySwitcher>("ui/widgets/rarity_frame");
    // The rarity goes in as a plain int, which is why the enum needs a cast and why a number
    // without a look can be passed.
    frame->SwitchRarity(static_cast<int>(game::TankRarity::Mythic));
    for (const char* look : {"Common", "Rare", "Epic", "Legendary"}) {
        EXPECT_FALSE(IsShown(frame->Object(), look)) << look;
    }
    EXPECT_TRUE(IsShown(frame->Object(), "Mythic"));
    frame->SwitchRarity(0);  // No look of its own: all hidden.
    EXPECT_FALSE(IsShown(frame->Object(), "Mythic"));
}

// The row is laid out at once, so a longer number is measured before the end of the step.
TEST_F(CommonWidgets, TheTwoValueTextLaysItselfOutAtOnce) {
    auto view = Make<ProgressBarTextView>("ui/widgets/progress_text");
    // These steps let the template's own text settle, so the width taken as the baseline is a
    // finished one. There is no Step after SetProgress: the growth must come from the call itself.
    Step(2);
    const auto* second = view->Object().Find("Second")->GetComponent<engine::RectTransform>();
    const float before = second->Size().x;
    view->SetProgress("1250", "100000");
    EXPECT_EQ(view->Object().Find("First")->GetComponent<engine::Text>()->GetText(), "1250");
    EXPECT_EQ(view->Object().Find("Second")->GetComponent<engine::Text>()->GetText(), "100000");
    EXPECT_GT(second->Size().x, before);
}

TEST_F(CommonWidgets, TheDifficultyPanelShowsTheOneDifficultyAndItsShips) {
    using game::content::SurvivalModeDifficulty;
    auto panel = Make<DifficultyInfoPanel>("ui/widgets/difficulty_panel");
    // The settings carry getters, not values, and the panel asks them during Initialize. A count
    // of 2 lights the ships up to Second and leaves Third off.
    DifficultyInfoPanelSettings settings{[] { return SurvivalModeDifficulty::Medium; }, [] { return 2; }};
    panel->Initialize(settings);
    const engine::SceneObject& root = panel->Object();
    EXPECT_FALSE(IsShown(root, "Easy"));
    EXPECT_TRUE(IsShown(root, "Medium"));
    EXPECT_FALSE(IsShown(root, "Hard"));
    EXPECT_EQ(root.Find("Medium/Ribbon/Label")->GetComponent<engine::Text>()->GetText(), "Medium");
    EXPECT_TRUE(IsShown(root, "Ships/Lit/Second"));
    EXPECT_FALSE(IsShown(root, "Ships/Lit/Third"));
    // Initialize can run again on the same panel, and a difficulty without an element makes it
    // throw. The try block is there because the message is checked too; ADD_FAILURE catches the
    // case where nothing is thrown.
    settings.getDifficulty = [] { return SurvivalModeDifficulty::None; };
    try {
        panel->Initialize(settings);
        ADD_FAILURE();
    } catch (const DifficultyInfoPanelException& error) {
        EXPECT_STREQ(error.what(), "There is no element for None");
    }
}

// Seven guns make five fresh cells, numbered from 1, each with its gun's icon; they go when deinitialized.
TEST_F(CommonWidgets, TheGunStripMakesACellForEachOfTheFirstFiveGuns) {
    auto panel = Make<WeaponsInfoPanel>("ui/widgets/weapons_info_panel");
    std::vector<std::string> ids = Services::Tanks()->GetTankConfig("sloop")->WeaponIds();
    // The first check guards the reads of ids[0] and ids[1]. The second needs the ship itself to
    // bring at least five guns, since 5 + 2 = 7 is what exceeds the panel's limit.
    ASSERT_GE(ids.size(), 2u);
    ids.push_back(ids[0]);
    ids.push_back(ids[1]);
    ASSERT_GE(ids.size(), 7u);
    WeaponsPanelSettings settings;
    settings.getWeaponConfig = [](const std::string& id) { return Services::Weapons()->GetConfig(id); };
    // The order of this list decides the cells: the gun at position 0 goes to the first cell,
    // which carries number 1.
    settings.getPreviewWeaponsInfo = [ids] {
        std::vector<game::meta::WeaponEquipmentData> weapons;
        for (const std::string& id : ids) {
            weapons.emplace_back(id, id + "_copy", 1, game::WeaponRarity::Common);
        }
        return weapons;
    };
    panel->Initialize(settings);
    ASSERT_EQ(panel->Cells().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const WeaponInfoCell& cell = *panel->Cells()[i];
        EXPECT_EQ(cell.WeaponId(), ids[i]);
        EXPECT_EQ(cell.WeaponIndex(), i + 1);
        EXPECT_TRUE(cell.Object().Find("Icon")->GetComponent<engine::Image>()->GetSprite());
    }
    // Held so that the cell can still be asked about after the panel lets it go. Initialize has
    // already loaded its icon, so even a valid link is refused now.
    engine::Ref<WeaponInfoCell> first = panel->Cells()[0];
    EXPECT_THROW(first->LoadContent(Services::Weapons()->GetConfig(ids[0])->guiAssetsLink),
                 WeaponInfoPanelException);
    EXPECT_THROW(first->LoadContent({}), WeaponInfoPanelException);
    // The cells are checked only after Step, which gives their destruction time to take effect.
    // Both the objects and the panel's list of them must be gone.
    panel->Deinitialize();
    Step(2);
    EXPECT_FALSE(first);
    EXPECT_TRUE(panel->Cells().empty());
}

TEST_F(CommonWidgets, ARankShowsItsNameWithOrWithoutItsCounter) {
    auto loader = game::services::ObjectCreator::CreateObject<RankLoader>(
        engine::Template<>("ui/widgets/rank_loader"), UiRoot().Find("Items"));
    // The loader gets its localization before any rank is set, as the rank's name is looked up by
    // key.
    loader->Initialize(Services::Localization());
    const game::meta::RankConfig& rank = Services::ProgressionService()->GetRankConfig(1);
    const std::string name = Services::Localization()->GetTextForKey(rank.localizationNameKey);
    // A counter of 0 means no counter: the bare name is shown, while 3 adds " 3" after it.
    loader->TrySetRank(rank, 0);
    ASSERT_NE(loader->View(), nullptr);
    // Looks the view up on each call, so it reads whichever view the loader holds at that moment.
    const auto text = [&] {
        return loader->View()->Object().Find("Name")->GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(text(), name);
    engine::Ref<RankView> view = loader->View();
    loader->TrySetRank(rank, 3);
    EXPECT_EQ(text(), name + " 3");
    EXPECT_EQ(loader->View(), view.Get());  // The same view template: the view is kept.
    // Hiding drops the view altogether, so View() gives null until a rank is set again.
    loader->OnHidden();
    EXPECT_EQ(loader->View(), nullptr);
}

// While the switch is on, the cross follows the finger. A destroyed controller leaves nothing subscribed to
// the touches, so the touch service does not gather dead handlers screen after screen.
TEST_F(CommonWidgets, TheRedCrossFollowsTheFingerAndLetsGoWhenDestroyed) {
    auto* cross = UiRoot().Find("RedCross")->GetComponent<RedCrossController>();
    ASSERT_NE(cross, nullptr);
    auto touches = Services::TouchService();
    // Counted with the cross in the scene but before the switch is raised. An equal count at the
    // end means that the cross held no subscription at this point and gave back those it took
    // later.
    const std::size_t before = touches->OnTouchBegan.Subscriptions().size() +
                               touches->OnTouchMove.Subscriptions().size() +
                               touches->OnTouchEnded.Subscriptions().size();
    game::overrides::UaTab().OnRedCrossEnabled.Raise(true);
    game::media::TouchInfo touch;
    touch.fingerPositionsInfo.push_back({{300, 200}, 0});
    touches->OnTouchBegan.Raise(1, touch);
    EXPECT_TRUE(cross->IsMarkerShown());
    // The list now holds two positions, (300, 200) and (320, 240), and the cross must take the
    // last one.
    touch.fingerPositionsInfo.push_back({{320, 240}, 0});
    touches->OnTouchMove.Raise(1, touch);
    EXPECT_EQ(cross->FingerPosition(), engine::Vec2(320, 240));
    // The touch still carries both positions, so it is the event that hides the marker, not an
    // empty list.
    touches->OnTouchEnded.Raise(1, touch);
    EXPECT_FALSE(cross->IsMarkerShown());
    cross->Object().Destroy();
    Step(2);
    const std::size_t after = touches->OnTouchBegan.Subscriptions().size() +
                              touches->OnTouchMove.Subscriptions().size() +
                              touches->OnTouchEnded.Subscriptions().size();
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace gui::widgets

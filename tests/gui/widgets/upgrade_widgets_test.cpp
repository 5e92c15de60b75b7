/*
 * Covers a row of lit marks, a card progress bar and a strip of gun cells, each made under the
 * menu's Items child and judged by its active children, texts and sprites. These widgets answer
 * misuse with UpgradeScreenException, so the tests check refused calls beside the normal ones: a
 * value too high, a second Initialize, an empty link, a second load. Ship and gun data come from
 * the menu's services, so the results lean on how the sloop is defined there.
 */
#include <gtest/gtest.h>

#include "engine/core/enum.h"
#include "engine/render/camera.h"
#include "engine/scene/template.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/content/configs/weapon_config.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/weapons_service.h"
#include "game/services/object_creator.h"
#include "gui/menus/menu_test.h"
#include "gui/menus/upgrade/equipment_slot.h"
#include "gui/widgets/upgrade_widgets.h"

namespace gui::widgets {
namespace {

namespace Services = game::services::CachedServices;

class UpgradeWidgets : public menus::MenuTest {
protected:
    template <class T>
    engine::Ref<T> Make(const std::string& path) {
        auto* root = Services::UiManager()->UiCamera().Object().Parent()->Find("Items");
        return game::services::ObjectCreator::CreateObject<T>(engine::Template<>(path), root);
    }

    // The path must lead to an object with a Text, since neither lookup is checked.
    static std::string TextOf(const engine::SceneObject& root, std::string_view path) {
        return root.Find(path)->GetComponent<engine::Text>()->GetText();
    }
};

TEST_F(UpgradeWidgets, TheIndicatorLightsAsManyAsItHas) {
    auto indicator = Make<DiscreteValueIndicator>("ui/widgets/value_indicator");
    indicator->SetDisplayedValue(3);
    EXPECT_TRUE(indicator->Object().Find("Lit/Third")->IsActiveSelf());
    // Going down from 3 to 1 checks that marks lit earlier are switched off again, not only that
    // new ones are lit.
    indicator->SetDisplayedValue(1);
    EXPECT_TRUE(indicator->Object().Find("Lit/First")->IsActiveSelf());
    EXPECT_FALSE(indicator->Object().Find("Lit/Second")->IsActiveSelf());
    // 4 is refused, yet DisplayedValue then gives 4: the value is stored before the throw. Code
    // that catches the exception can't count on the old value still being there.
    EXPECT_THROW(indicator->SetDisplayedValue(4), menus::UpgradeScreenException);
    EXPECT_EQ(indicator->DisplayedValue(), 4);
}

TEST_F(UpgradeWidgets, TheCardBarShowsProgressFullnessOrTheTop) {
    auto bar = Make<TankUpgradeProgressBar>("ui/widgets/ship_card_progress");
    const auto& link = Services::Tanks()->GetTankConfig("sloop")->ShipUpgradeAssetLink();
    bar->Initialize(link);
    EXPECT_TRUE(bar->Object().Find("Card")->GetComponent<engine::Image>()->GetSprite());
    // Initialize works once per bar, even with the same link, while Refresh may be called as often
    // as needed.
    EXPECT_THROW(bar->Initialize(link), menus::UpgradeScreenException);
    const engine::SceneObject& root = bar->Object();
    // The fill is sized by its right anchor, the share of the target reached: 5 / 10 = 0.5.
    bar->Refresh(5, 10);
    EXPECT_TRUE(root.Find("Progress/Fill")->IsActiveSelf());
    EXPECT_FLOAT_EQ(root.Find("Progress/Fill")->GetComponent<engine::RectTransform>()->AnchorMax().x, 0.5f);
    EXPECT_EQ(TextOf(root, "Progress/Count/Current"), "5");
    EXPECT_EQ(TextOf(root, "Progress/Count/Target"), "10");
    // A reached target is a state of its own: the fill is switched off and Filled takes its place,
    // instead of a fill at full width.
    bar->Refresh(10, 10);
    EXPECT_FALSE(root.Find("Progress/Fill")->IsActiveSelf());
    EXPECT_TRUE(root.Find("Filled")->IsActiveSelf());
    // No target means there is no further level, so Max shows whatever the card count is. The
    // Filled look left by the previous call must go.
    bar->Refresh(3, std::nullopt);
    EXPECT_FALSE(root.Find("Filled")->IsActiveSelf());
    EXPECT_TRUE(root.Find("Max")->IsActiveSelf());
}

// A strip shows the guns of the ship's definition, each in the frame of its rarity unless told not to.
TEST_F(UpgradeWidgets, TheStripShowsTheShipsGunsInTheirFrames) {
    auto strip = Make<WeaponsPanel>("ui/widgets/weapons_strip");
    const auto config = Services::Tanks()->GetTankConfig("sloop");
    WeaponsPanelSettings settings;
    settings.weaponsService = Services::Weapons();
    settings.getTankConfig = [config] { return config; };
    strip->Initialize(settings);
    const auto ids = config->WeaponIds();
    // Also guards the read of ids[0] below.
    ASSERT_EQ(ids.size(), 5u);
    const auto first = Services::Weapons()->GetConfig(ids[0]);
    // The frame is found by the name of the enum value, so a Rare gun needs a child "Cell1/Rare".
    // Renaming either side breaks the match. Cells count from 1 and ids from 0, so Cell1 belongs
    // to ids[0].
    EXPECT_TRUE(strip->Object().Find("Cell1/" + engine::EnumName(first->Rarity()))->IsActiveSelf());
    // Comparing with the gun's own rarity covers both sides in one loop: its frame must be on and
    // the other three off.
    for (const auto rarity : {game::WeaponRarity::Common, game::WeaponRarity::Rare, game::WeaponRarity::Epic,
                              game::WeaponRarity::Legendary}) {
        EXPECT_EQ(strip->Object().Find("Cell1/" + engine::EnumName(rarity))->IsActiveSelf(),
                  rarity == first->Rarity());
    }
    auto cell = Make<WeaponCell>("ui/widgets/weapon_cell");
    // A refused empty link leaves the cell unloaded, so the valid link after it is accepted. Only
    // then does a further load throw.
    EXPECT_THROW(cell->LoadContent({}), menus::UpgradeScreenException);
    cell->LoadContent(first->guiAssetsLink);
    EXPECT_THROW(cell->LoadContent(first->guiAssetsLink), menus::UpgradeScreenException);
    strip->Deinitialize();
}

}  // namespace
}  // namespace gui::widgets

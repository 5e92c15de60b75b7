/*
 * Checks how the content item views turn an id into a picture, a count or a ship, and what they do
 * with ids they cannot show. The fixture builds one road prize and gives its picture and label
 * views the real content service; tests then set ids on the views and read the result from the
 * Image and Text components beside them. A view must be initialized before it is given an id.
 * Other views are added to the prize or spawned with their own objects where a test needs them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/assets/assets.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/meta/rewards/content_service.h"
#include "game/services/ui/ui_exception.h"
#include "gui/menus/content_item_view.h"
#include "gui/menus/menu_test.h"
#include "gui/widgets/common_widgets.h"

namespace gui::menus {
namespace {

// The views of a road prize, over the real content database.
class ContentItemViewTest : public MenuTest {
protected:
    // The reference is bound first, because the body looks the views up inside the new prize. Both
    // views need the content service before any id is set.
    ContentItemViewTest() : prize(engine::Template<>("ui/menus/road_prize").Instantiate()) {
        icon = prize.Find("Card")->GetComponent<ContentItemView>();
        name = prize.Find("Card/Label")->GetComponent<ContentItemNameView>();
        icon->Initialize(*Services::Content());
        name->Initialize(*Services::Content());
    }
    // The fixture owns the prize. The two view pointers point into it and are not freed
    // separately.
    ~ContentItemViewTest() override { prize.Destroy(); }

    engine::Asset<engine::Sprite> Shown() const {
        return prize.Find("Card/Icon")->GetComponent<engine::Image>()->GetSprite();
    }
    std::string Named() const { return prize.Find("Card/Label")->GetComponent<engine::Text>()->GetText(); }

    engine::SceneObject& prize;
    ContentItemView* icon = nullptr;
    ContentItemNameView* name = nullptr;
};

TEST_F(ContentItemViewTest, AnIdIsShownOnceUntilTheViewsAreHidden) {
    icon->TrySetContentItemId("coins");
    name->TrySetContentItemId("coins", 300);
    EXPECT_EQ(Shown(), engine::LoadAsset<engine::Sprite>("icons/coin"));
    EXPECT_EQ(Named(), "300");
    // The same id with another count keeps the text.
    name->TrySetContentItemId("coins", 500);
    EXPECT_EQ(Named(), "300");
    // A different id replaces the picture at once, with no hiding in between.
    icon->TrySetContentItemId("ChestWooden");
    EXPECT_EQ(Shown(), engine::LoadAsset<engine::Sprite>("icons/chest_wooden"));

    // Hiding lets the picture go and forgets the ids, so the same id is shown afresh.
    icon->OnHidden();
    // The label view keeps its own last id, so it has to be hidden separately. If it still
    // remembered "coins", the count of 500 below would be ignored and the text would stay at 300.
    name->OnHidden();
    EXPECT_FALSE(Shown());
    icon->TrySetContentItemId("ChestWooden");
    name->TrySetContentItemId("coins", 500);
    EXPECT_EQ(Shown(), engine::LoadAsset<engine::Sprite>("icons/chest_wooden"));
    EXPECT_EQ(Named(), "500");
}

// Coins, books and the end of ads each load the record of their own kind, and show its one image.
TEST_F(ContentItemViewTest, EachKindLoadsItsIconFromItsOwnRecord) {
    const struct {
        const char* id;
        // std::type_info cannot be copied, so the row holds a reference. The objects that typeid
        // yields last until the program ends.
        const std::type_info& loader;
        const char* sprite;
    } cases[] = {
        {"coins", typeid(CurrencyContentItemIconLoader), "icons/coin"},
        {"book_rare", typeid(ExperienceBookItemIconLoader), "icons/book_rare"},
        {"no_ads", typeid(LockAdsContentItemIconLoader), "icons/video"},
    };
    for (const auto& row : cases) {
        const auto item = Services::Content()->GetContentItem(row.id);
        const IContentItemIconLoader* loader = GetIconLoader(*item);
        // This must stop the test before the next check: typeid on a null pointer dereferenced to
        // a polymorphic type throws std::bad_typeid.
        ASSERT_NE(loader, nullptr) << row.id;
        EXPECT_EQ(typeid(*loader), row.loader) << row.id;
        EXPECT_EQ(loader->LoadIcon(item->IconAssetLink()), engine::LoadAsset<engine::Sprite>(row.sprite))
            << row.id;
    }
}

// Each view takes only the kinds it has a loader for.
TEST_F(ContentItemViewTest, KindsWithoutALoaderAreRefused) {
    // The kinds of failure differ by view: std::out_of_range here, UiException from the view by
    // id, and GuiException from the ship view.
    EXPECT_THROW(icon->TrySetContentItemId("book_rare"), std::out_of_range);

    auto& byId = prize.AddComponent<ContentItemIconView>();
    byId.Initialize(*Services::Content());
    EXPECT_THROW(byId.TrySetContentItemId("weapons_common"), game::services::UiException);
    auto& ship = prize.AddComponent<TankContentItemView>();
    ship.Initialize(*Services::Content());
    // Caught by hand rather than with EXPECT_THROW, since the start of the message is checked as
    // well. Reaching ADD_FAILURE means that nothing was thrown.
    try {
        ship.TrySetContentItemId("coins");
        ADD_FAILURE() << "no failure";
    } catch (const widgets::GuiException& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("Incorrect content item type (")) << error.what();
    }
}

// The views whose id a template chooses: a ship's card picture, and the ship itself in a showcase, both let
// go once hidden.
TEST_F(ContentItemViewTest, TheViewsByIdShowAShipsPictureAndTheShipItself) {
    // The "contentIcon" and "tankLoader" values name the children below, so renaming a child means
    // changing its view's field too.
    engine::SceneObject& views = Spawn(R"({
        "components": [{ "type": "ContentItemIconView", "contentIcon": "Icon" },
                       { "type": "TankContentItemView", "tankLoader": "Showcase" }],
        "children": [
            { "name": "Icon", "rect": { "size": 96 }, "image": {} },
            { "name": "Showcase", "rect": { "size": [400, 300] },
              "components": [{ "type": "HangarTankLoader", "hangarTankControllerTemplate": "ui/menus/hangar_tank",
                               "isShootEnabled": false, "isSoundsEnabled": false }] }
        ]
    })");
    auto& picture = *views.GetComponent<ContentItemIconView>();
    auto& ship = *views.GetComponent<TankContentItemView>();
    picture.Initialize(*Services::Content());
    ship.Initialize(*Services::Content());
    const auto sprite = [&] { return views.Find("Icon")->GetComponent<engine::Image>()->GetSprite(); };
    // The wait and the last check both rely on this following the showcase's children as they come
    // and go, not on a snapshot.
    const auto& showcase = views.Find("Showcase")->Children();

    picture.TrySetContentItemId("tug_cards");
    ship.TrySetContentItemId("tug");
    EXPECT_TRUE(sprite());
    // The picture is there at once, but the ship may take some frames to be made, so it is waited
    // for, at most 5 seconds.
    EXPECT_TRUE(RunUntil([&] { return !showcase.empty(); }, 5));
    picture.OnHidden();
    ship.OnHidden();
    // The hidden ship gets two steps to leave the showcase before its children are checked.
    Step(2);
    EXPECT_FALSE(sprite());
    EXPECT_TRUE(showcase.empty());
    views.Destroy();
}

}  // namespace
}  // namespace gui::menus

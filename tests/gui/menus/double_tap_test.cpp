#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/common.hpp>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/global.h"
#include "engine/render/screen.h"
#include "engine/ui/survey.h"
#include "game/analytics/analytics_ids.h"
#include "game/content/settings/store_settings.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/store_prefs.h"
#include "gui/menus/menu_test.h"
#include "gui/menus/store_screen.h"
#include "gui/menus/upgrade/equipment_panels.h"
#include "gui/menus/upgrade/upgrade_screen.h"

namespace gui::menus {
namespace {

namespace EquipmentDataFactory = game::meta::EquipmentDataFactory;

// A player with a mouse double-clicks a card, as on a desktop, to open it. Its popup opens at the first
// click, its main button where the card was, at 1280x720.
class DoubleTapTest : public MenuTest {
protected:
    static constexpr int Coins = 671;

    DoubleTapTest() {
        EXPECT_TRUE(RunUntil([] { return Services::StoreService(); }, 30));
        engine::Global<engine::Screen>().Resize(1280, 720);
        game::meta::CurrencyPrefs& coins = Services::PlayerPrefs()->SoftCurrency();
        coins.TakeCurrency(coins.CurrencyCount());
        coins.AddCurrency(Coins, game::analytics::EventSourceTypes::None, true);
    }

public:
    // The inventory lists four spare Deck Guns after the ship's own guns.
    std::vector<engine::SceneObject*> ShowInventory() {
        auto equipment = Services::EquipmentService();
        const WeaponEquipmentData gun = equipment->GetEquippedWeapons("sloop").front();
        std::vector<WeaponEquipmentData> spares;
        for (int spare = 0; spare < 4; ++spare) {
            spares.push_back(
                EquipmentDataFactory::CreateWeaponEquipmentData(gun.Id(), 1, gun.GetWeaponRarity()));
        }
        equipment->AddWeapons(spares);
        ShowScreen<UpgradeScreen>("Upgrade_Screen", UpgradeSettingsFor("sloop"));
        std::vector<engine::SceneObject*> cards;
        for (const auto& listed : Part("Bottom/Inventory").GetComponent<UpgradePanel>()->CreatedWeapons()) {
            cards.push_back(&listed.slot->Object());
        }
        return cards;
    }

    // The Daily deals, three of them for coins.
    std::vector<engine::SceneObject*> ShowDailyDeals() {
        const auto drawn = game::content::ParseContainer<game::content::DailyStoreSettingsContainer>(
            R"({ "Duration": 1440, "ItemsCount": 3, "Settings": [
                { "StoreId": "daily_cards_low", "StoreItems": [{ "Field": "tug_cards", "Count": 3 }],
                  "PaymentType": 1, "Price": 400, "HasCooldown": false },
                { "StoreId": "daily_gems", "StoreItems": [{ "Field": "gems", "Count": 8 }], "PaymentType": 1,
                  "Price": 600, "HasCooldown": false },
                { "StoreId": "daily_book", "StoreItems": [{ "Field": "book_rare", "Count": 2 }],
                  "PaymentType": 1, "Price": 500, "HasCooldown": false } ] })");
        game::meta::IPlayerPrefsService& prefs = *Services::PlayerPrefs();
        prefs.Store().SetLastSelectedDailyItems(drawn->Settings());
        prefs.Store().SetDailyDealsRegisteredDate();
        engine::Ref<StoreScreen> store = ShowScreen<StoreScreen>("Store_Screen", StoreSettings());
        for (const auto& tab : store->CreatedTabs()) {
            if (tab->TabType() == StoreTabType::DailyDeal) {
                store->ScrollController().ScrollTo(*tab);
            }
        }
        Step(30);
        std::vector<engine::SceneObject*> cards;
        for (const char* deal : {"daily_cards_low", "daily_gems", "daily_book"}) {
            cards.push_back(shown->Object().FindDescendant(deal)->Find("Buy"));
        }
        return cards;
    }

protected:
    // A point of one of the cards that the popup's `button` covers, as a script writes it, once the popup
    // has been seen: opened by a tap on the middle of the first card, then closed. The popup stands in the
    // middle of the screen whichever card opens it.
    std::optional<std::string> PointUnderTheButton(const std::vector<engine::SceneObject*>& cards,
                                                   const std::string& popup, const std::string& button,
                                                   const std::string& close) {
        const std::optional<engine::Rect> first = engine::VisibleRectOf(*cards.front());
        if (!first) {
            return std::nullopt;
        }
        Play("tap " + Written(first->Center()) + "\nwait-for " + popup + " 10\nwait 1");
        const engine::SceneObject* covering = Popup(popup) ? Popup(popup)->Find(button) : nullptr;
        const std::optional<engine::Rect> rect = covering ? engine::VisibleRectOf(*covering) : std::nullopt;
        Play("tap " + popup + "/" + close + "\nwait-gone " + popup + " 10\nwait 1");
        for (const engine::SceneObject* card : cards) {
            const std::optional<engine::Rect> seen = engine::VisibleRectOf(*card);
            if (rect && seen && seen->Overlaps(*rect)) {
                return Written((glm::max(seen->Min(), rect->Min()) + glm::min(seen->Max(), rect->Max())) /
                               2.f);
            }
        }
        return std::nullopt;
    }

    engine::SceneObject* Popup(const std::string& alias) const {
        return shown->Object().Parent()->Find(alias);
    }

    static std::string Written(engine::Vec2 point) {
        return fmt::format("{:.0f},{:.0f}", point.x, engine::Global<engine::Screen>().Size().y - point.y);
    }

    static int CoinsNow() { return Services::PlayerPrefs()->SoftCurrency().CurrencyCount(); }
};

struct Place {
    const char* name;
    std::vector<engine::SceneObject*> (DoubleTapTest::*show)();  // The cards.
    const char* popup;
    const char* button;  // Below the popup.
    const char* close;
    const char* reward;  // What a purchase shows until the player collects it, if anything.
};

void PrintTo(const Place& place, std::ostream* out) {
    *out << place.name;
}

class DoubleTapOn : public DoubleTapTest, public testing::WithParamInterface<Place> {};

// The second click neither upgrades nor buys, and the popup stays open: it came before the popup could be
// seen. A click on the button once the popup is seen does the button's work.
TEST_P(DoubleTapOn, ACardOpensItsPopupAndSpendsNothing) {
    const Place& place = GetParam();
    const std::optional<std::string> point =
        PointUnderTheButton((this->*place.show)(), place.popup, place.button, place.close);
    ASSERT_TRUE(point) << "the popup's button lies over no card";
    Play("tap " + *point + "\nwait 0.15\ntap " + *point + "\nwait 1");  // Pressed 0.25 s apart.
    EXPECT_EQ(CoinsNow(), Coins);
    EXPECT_TRUE(Popup(place.popup));
    Play("tap " + *point + "\nwait 1");
    EXPECT_LT(CoinsNow(), Coins);
    if (place.reward) {
        // Collected, as the player would, so that the purchase ends and holds nothing past the test.
        Play(fmt::format("wait-for {0} 10\ntap {0}/Collect\nwait-gone {0} 10", place.reward));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, DoubleTapOn,
    testing::Values(Place{"Inventory", &DoubleTapTest::ShowInventory, "Upgrade_Weapon_Popup",
                          "Panel/Content/LevelAll", "Panel/CloseButton", nullptr},
                    Place{"DailyDeal", &DoubleTapTest::ShowDailyDeals, "Store_Confirmation_Popup",
                          "Panel/Content/Confirm", "Panel/CloseButton", "Default_Reward_Popup"}),
    [](const testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gui::menus

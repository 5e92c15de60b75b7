/*
 * Tests the popups that ask for gems: unlocking vehicles and repairing one against a countdown.
 * The fixture sets the gem balance, hands the popup a pointer to it and counts confirm and close
 * requests without acting on them. A confirm therefore takes no gems, and a popup stays open until
 * the test hides it.
 */
#include "gui/popups/payment_popups.h"

#include <memory>

#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_ids.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "gui/menus/menu_test.h"

namespace gui::popups {
namespace {

namespace Services = game::services::CachedServices;

class PaymentPopups : public menus::MenuTest {
protected:
    static game::meta::CurrencyPrefs& Gems() { return Services::PlayerPrefs()->HardCurrency(); }
    // Empties the balance before adding, so the result is exactly the count whatever an earlier
    // step left. The final true marks the gems as validated, which the confirm button requires.
    static void SetGems(int count) {
        Gems().TakeCurrency(Gems().CurrencyCount());
        Gems().AddCurrency(count, game::analytics::EventSourceTypes::None, true);
    }
    bool CanConfirm() {
        return Part("Panel/Content/Confirm").GetComponent<engine::Button>()->IsInteractable();
    }
    std::string Text(std::string_view path) { return Part(path).GetComponent<engine::Text>()->GetText(); }

    // Works for any settings type with these four fields; what is special to a popup is filled in
    // by the test afterwards.
    template <class Settings>
    std::shared_ptr<Settings> Payment(int price) {
        auto settings = std::make_shared<Settings>();
        settings->currencyCount = price;
        settings->currencyPrefs = &Gems();
        settings->onConfirmClicked = [this] { ++confirms; };
        settings->onCloseRequested = [this] { ++closes; };
        return settings;
    }

    int confirms = 0;
    int closes = 0;
};

// The price is 50 and the popup stays open while the balance changes, so the button has to follow
// each change. The validated gems go 50, 49, 49, 50, and only the two fifties allow confirming.
TEST_F(PaymentPopups, ConfirmFollowsTheValidatedBalance) {
    SetGems(50);
    auto settings = Payment<UnlockVehiclePopupSettings>(50);
    settings->tanksService = &*Services::Tanks();
    settings->localizationService = &*Services::Localization();
    settings->vehiclesToUnlock = {"tug"};
    ShowScreen<UnlockVehiclePopup>("Unlock_Vehicle_Popup", settings);
    EXPECT_EQ(Text("Panel/Content/Confirm/Face/Label"), "50");
    EXPECT_TRUE(CanConfirm());
    Gems().TakeCurrency(1);
    EXPECT_FALSE(CanConfirm());
    // Gems not yet validated do not pay.
    Gems().AddCurrency(5, game::analytics::EventSourceTypes::CommonLevel, false);
    // Counting the five new gems would give 54 and unlock the button; the validated part is still
    // 49.
    EXPECT_FALSE(CanConfirm());
    Gems().AddCurrency(1, game::analytics::EventSourceTypes::None, true);
    EXPECT_TRUE(CanConfirm());
    Play("tap Unlock_Vehicle_Popup/Confirm\ntap Unlock_Vehicle_Popup/CloseButton");
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(closes, 1);
    HideScreen("Unlock_Vehicle_Popup");
}

// The popup has two places for ships but gets one vehicle. The first place is filled, while the
// second keeps the empty name and the icon from its template.
TEST_F(PaymentPopups, PresentersBeyondTheShipsKeepTheirContent) {
    SetGems(0);
    auto settings = Payment<UnlockVehiclePopupSettings>(120);
    settings->tanksService = &*Services::Tanks();
    settings->localizationService = &*Services::Localization();
    settings->vehiclesToUnlock = {"viking"};
    ShowScreen<UnlockVehiclePopup>("Unlock_Two_Vehicles_Popup", settings);
    EXPECT_EQ(Text("Panel/Content/Ships/First/Name"), "Longship");
    EXPECT_NE(Part("Panel/Content/Ships/First/Icon").GetComponent<engine::Image>()->GetSprite().Path(),
              "icons/ship");
    EXPECT_EQ(Text("Panel/Content/Ships/Second/Name"), "");
    EXPECT_EQ(Part("Panel/Content/Ships/Second/Icon").GetComponent<engine::Image>()->GetSprite().Path(),
              "icons/ship");
    EXPECT_FALSE(CanConfirm());
    ExpectTextsFit("PaymentPopups_unlock_two");
}

// Ten seconds: the label rounds up, the bar empties, and the request to close comes once the time is up.
TEST_F(PaymentPopups, TheRepairOfferCountsDownAndThenAsksToClose) {
    SetGems(10);
    auto settings = Payment<RepairVehicleSettings>(10);
    settings->updaterService = Services::Updater();
    settings->appearSeconds = 10;
    engine::Ref<RepairVehiclePopup> popup =
        Services::UiManager()->Show<RepairVehiclePopup>("Heal_Vehicle_Popup", settings);
    ASSERT_TRUE(popup);
    // Driven by hand from here, a second at a time.
    Services::Updater()->Unregister(popup.Get());
    auto& fill = *popup->Object().Find("Panel/Content/Timer/Fill")->GetComponent<engine::Image>();
    const auto label = [&] {
        return popup->Object().Find("Panel/Content/Timer/Label")->GetComponent<engine::Text>()->GetText();
    };
    popup->CustomUpdate(0.25f);
    // 9.75 seconds are left: rounded up that reads 10, while the bar shows the exact share, 9.75 /
    // 10.
    EXPECT_EQ(label(), "10");
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.975f);
    for (int second = 0; second < 9; ++second) {
        popup->CustomUpdate(1);
    }
    // Nine more seconds leave 0.75, so the label reads 1 and not 0 while time remains.
    EXPECT_EQ(label(), "1");
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.075f);
    EXPECT_EQ(closes, 0);
    // Uses up exactly what is left. Quarter seconds are exact in binary floating point, so the sum
    // reaches ten without a rounding remainder.
    popup->CustomUpdate(0.75f);
    EXPECT_EQ(closes, 1);
    popup->CustomUpdate(0.1f);
    EXPECT_EQ(closes, 2);  // Again each frame, until its owner hides it.
    Step(30);
    Play(support::ShotLine("PaymentPopups_heal.png"));
}

}  // namespace
}  // namespace gui::popups

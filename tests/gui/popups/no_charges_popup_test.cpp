/*
 * Checks the refill button of the no-charges popup on both sides of its price: one unit short,
 * then exactly enough. The balance is set once before the loop and raised by one at the end of
 * each pass, so the order of the passes carries the state. The popup is built from its template
 * for each pass and reports a paid refill through a callback that only records the price.
 */
#include <memory>

#include "engine/scene/scene_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_ids.h"
#include "game/meta/charges_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "gui/menus/menu_test.h"
#include "gui/popups/message_popups.h"

namespace gui::popups {
namespace {

namespace Services = game::services::CachedServices;

// Nothing in the game shows it, so the test makes it from its template.
class NoCharges : public menus::MenuTest {};

// With a price of 20 the balance runs 19, 20, 21: the button is locked at 19, pressed at 20, and
// the last top-up leaves 21.
TEST_F(NoCharges, TheRefillIsOfferedAtTheFullChargesPriceOnlyToThoseWhoCanPay) {
    game::meta::IChargesService& charges = *Services::ChargesService();
    const game::meta::CurrencyPrice price = charges.FullChargesPrice();
    ASSERT_NE(price.currencyType, game::CurrencyType::None);
    game::meta::IPlayerPrefsService& prefs = *Services::PlayerPrefs();
    // The cast gives both branches one base type, so the conditional yields a reference to the
    // stored balance and the later top-ups reach what the popup reads.
    game::meta::CurrencyPrefs& balance = price.currencyType == game::CurrencyType::Soft
                                             ? static_cast<game::meta::CurrencyPrefs&>(prefs.SoftCurrency())
                                             : prefs.HardCurrency();
    balance.TakeCurrency(balance.CurrencyCount());
    balance.AddCurrency(price.currencyCount - 1, game::analytics::EventSourceTypes::None, true);

    std::vector<int> requested;
    int exits = 0;
    auto settings = std::make_shared<NoChargesPopupSettings>(
        charges, engine::Action<>{}, engine::Action<>{}, [&] { ++exits; },
        menus::RewardedVideoButtonSettings{},
        [&](const game::meta::CurrencyPrice& paid) { requested.push_back(paid.currencyCount); });
    // The order matters: false must come first, because the pass itself adds the missing unit that
    // makes true hold.
    for (const bool canPay : {false, true}) {
        engine::SceneObject& object = Spawn(R"({ "extends": "ui/popups/no_charges_popup" })");
        auto& popup = *object.GetComponent<NoChargesPopup>();
        popup.Initialize("No_Charges_Popup", settings);
        engine::SceneObject& refill = *object.Find("Panel/Content/Refill");
        EXPECT_EQ(refill.Find("Face/Label")->GetComponent<engine::Text>()->GetText(),
                  std::to_string(price.currencyCount));
        EXPECT_EQ(refill.Find("Face/Icon/Coin")->IsActiveSelf(),
                  price.currencyType == game::CurrencyType::Soft);
        EXPECT_EQ(refill.Find("Face/Icon/Gem")->IsActiveSelf(),
                  price.currencyType == game::CurrencyType::Hard);
        auto& button = *refill.GetComponent<engine::Button>();
        EXPECT_EQ(button.IsInteractable(), canPay);
        if (canPay) {
            button.OnClick.Raise();
        }
        popup.Deinitialize();
        object.Destroy();
        Step();
        balance.AddCurrency(1, game::analytics::EventSourceTypes::None, true);
    }
    // One entry proves that the locked pass requested nothing and the press was reported once.
    EXPECT_EQ(requested, std::vector<int>{price.currencyCount});
    EXPECT_EQ(balance.CurrencyCount(), price.currencyCount + 1);  // Paying is the caller's.
}

}  // namespace
}  // namespace gui::popups

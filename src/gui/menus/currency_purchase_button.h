#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "game/meta/prefs/currency_prefs.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace gui::menus {

// A purchase button's price, and who hears a press.
struct CurrencyPurchaseButtonSettings {
    game::meta::CurrencyPrice price;
    engine::Action<const game::meta::CurrencyPrice&> onPurchaseRequested;
};

// A price in coins or gems on a button: the icon of its currency and its amount. It is pressable only while
// the balance covered the price when it was initialized; a press reports the price, and paying it is the
// owner's work.
class CurrencyPurchaseButton final : public engine::Component {
public:
    engine::Event<const game::meta::CurrencyPrice&> OnPurchaseRequested;

    static void Describe(engine::Schema<CurrencyPurchaseButton>& schema);

    // Throws std::out_of_range for a price without a currency.
    void Initialize(CurrencyPurchaseButtonSettings buttonSettings);
    void Deinitialize();
    const game::meta::CurrencyPrice& Price() const { return settings.price; }

private:
    void HandlePress();

    engine::Ref<engine::Button> purchaseButton;
    std::vector<game::meta::CurrencyIcon> currencyIcons;
    engine::Ref<engine::Text> priceLabel;
    CurrencyPurchaseButtonSettings settings;
};

}  // namespace gui::menus

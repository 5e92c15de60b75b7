#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "game/services/ui/ui_item.h"
#include "gui/menus/currency_purchase_button.h"
#include "gui/menus/rewarded_video_button.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game::meta {
class IChargesService;
}

namespace gui::popups {

// An absent message shows the default one; an empty one stays empty.
struct MessagePopupSettings {
    std::optional<std::string> message;
    engine::Action<> hideCallback;
};

// "Message_Popup": one notice and a continue button, which hides the popup's own alias and then runs the hide
// callback. The text is shown as given: callers translate it first.
class MessagePopup final : public game::services::UiItem<MessagePopupSettings> {
public:
    static constexpr auto DefaultMessage = "Something went wrong!";

    static void Describe(engine::Schema<MessagePopup>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<MessagePopupSettings>& settings) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Hide();
    void ContinueButton_OnClick();

    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Text> messageLabel;
    engine::Action<> onHideCallback;
};

// Who hears a close button of a common popup; none leaves the popup to its caller.
struct CommonPopupSettings {
    engine::Action<> onCloseRequested;
};

// A popup whose look carries its content and whose close buttons ask to close it; without a close request
// only its caller can hide it.
class CommonPopup final : public game::services::UiItem<CommonPopupSettings> {
public:
    static void Describe(engine::Schema<CommonPopup>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<CommonPopupSettings>& settings) override;
    void Deinitialize() override;

private:
    std::vector<engine::Ref<engine::Button>> closeButtons;
};

// What the no-charges popup offers and whom it tells.
struct NoChargesPopupSettings {
    // The video button's settings as given, and the currency button's from the full-charges price.
    NoChargesPopupSettings(game::meta::IChargesService& chargesService, engine::Action<> onShow,
                           engine::Action<> onHidden, engine::Action<> onExitClicked,
                           menus::RewardedVideoButtonSettings rewardedVideoButtonSettings,
                           engine::Action<const game::meta::CurrencyPrice&> onPurchase);

    game::meta::IChargesService* chargesService;  // Outlives the popup.
    engine::Action<> onShow;
    engine::Action<> onHidden;
    engine::Action<> onExitClicked;
    menus::RewardedVideoButtonSettings rewardedVideoButtonSettings;
    menus::CurrencyPurchaseButtonSettings currencyPurchaseButtonSettings;
};

// Out of charges: refill them for a video, or all at once for the full-charges price. Granting is the
// caller's, through the settings' calls; the game itself offers the charges store instead.
class NoChargesPopup final : public game::services::UiItem<NoChargesPopupSettings> {
public:
    static void Describe(engine::Schema<NoChargesPopup>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<NoChargesPopupSettings>& settings) override;
    void Deinitialize() override;

protected:
    void OnShow() override;
    void OnHidden() override;

private:
    std::vector<engine::Ref<engine::Button>> closeButtons;
    engine::Ref<menus::RewardedVideoButton> rvButton;
    engine::Ref<menus::CurrencyPurchaseButton> purchaseButton;
};

}  // namespace gui::popups

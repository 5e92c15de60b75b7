#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "game/services/ui/ui_item.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace gui::popups {

// An absent message shows the default one; an empty one stays empty.
struct MessagePopupSettings : game::services::IUiItemSettings {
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

struct CommonPopupSettings : game::services::IUiItemSettings {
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

}  // namespace gui::popups

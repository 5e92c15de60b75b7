#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/function.h"

namespace platform {

// One button of a native dialog.
struct NxAndroidButtonOnPopup {
    enum class ButtonIndex { Positive, Negative, Neutral };

    std::string label;
    engine::Action<> clickCallback;
    ButtonIndex index = ButtonIndex::Positive;
};

// The kit's face of the activity: native dialogs and toasts, the debug switch, and the activity's visibility.
class NxActivity {
public:
    static constexpr auto METHOD_DEBUG_ENABLE = "NxActivitySetDebugEnable";
    static constexpr auto METHOD_CALLBACK_CHANGE_VISIBLE_STATE = "NxActivitySetCallbackChangeVisibleState";
    static constexpr auto METHOD_SHOW_TOAST = "NxActivityShowToast";
    static constexpr auto METHOD_SHOW_POPUP = "NxActivityShowPopup";
    static constexpr auto METHOD_IS_NEED_TO_UPDATE = "NxActivityIsNeedToUpdate";
    static constexpr auto METHOD_PROCESS_REFERRER = "NxActivityProcessReferrer";
    static constexpr auto METHOD_IS_REFERRER_INFO_VALID = "NxActivityGetIsReferrerInfoValid";
    static constexpr auto METHOD_GET_REFERRER_SCHEME = "NxActivityGetReferrerScheme";
    static constexpr auto METHOD_GET_REFERRER_INFO = "NxActivityGetReferrerInfo";
    static constexpr auto METHOD_GET_REFERRER_STRING = "NxActivityGetReferrerString";

    static void SetDebugEnable(bool value);
    static void ShowToast(const std::string& text);
    // A button whose index is not one of the three is left out; a later one of an index replaces an earlier.
    static void ShowPopup(const std::string& title, const std::string& message, bool isCancelable,
                          const std::vector<NxAndroidButtonOnPopup>& buttons, bool isBoldAcceptButton);

    // True = visible. A handler added while there is none registers the native callback first.
    template <class O, class H>
    static void AddOnChangeVisibleState(O* owner, H handler) {
        RegisterVisibilityCallbackOnce();
        VisibilityHandlers().Add(owner, handler);
    }
    template <class O, class H>
    static void RemoveOnChangeVisibleState(const O* owner, H handler) {
        VisibilityHandlers().Remove(owner, handler);
    }
    // The native visibility callback: hiding is told at once, on the calling thread; showing on the main
    // thread, in the scheduler's next tick.
    static void InvokeOnChangeVisibleState(bool isVisible);

    static bool IsNeedUpdate();
    static bool IsReferrerInfoValid();
    static std::string ReferrerScheme();
    static std::string ReferrerInfo();
    static std::string ReferrerString();
    static void ProcessReferrer();

private:
    static engine::Event<bool>& VisibilityHandlers();
    static void RegisterVisibilityCallbackOnce();
};

// The application's going to the background (true) and coming back (false).
class NxApplicationStateRegister {
public:
    template <class O, class H>
    static void AddOnApplicationEnteredBackground(O* owner, H handler) {
        SubscribeOnce();
        Handlers().Add(owner, handler);
    }
    template <class O, class H>
    static void RemoveOnApplicationEnteredBackground(const O* owner, H handler) {
        Handlers().Remove(owner, handler);
    }
    static bool IsInitialized();
    static void ApplicationChangedState(bool isVisible);

private:
    static engine::Event<bool>& Handlers();
    static void SubscribeOnce();
};

// The dialogs that the system popup service shows. Only the one without buttons can be shown here.
namespace NxSystemPopupManager {
inline constexpr auto NoSystemPopupManagerText = "NxSystemPopupManager: You need to Initialize() it first!";

void Initialize();
// These throw std::logic_error before Initialize.
void ShowPopupWithoutButtons(const std::optional<std::string>& title,
                             const std::optional<std::string>& message);
void HidePopupWithoutButtons();
void ShowPopUp(const std::string& title, const std::string& message, const std::string& buttonTitle,
               const engine::Action<>& callback);
void ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                             const std::string& firstButtonTitle, const std::string& secondButtonTitle,
                             const engine::Action<>& firstButtonCallback,
                             const engine::Action<>& secondButtonCallback, bool isVerticalLayout,
                             bool isSecondButtonBold = false);
// The empty text, with a warning, for an absent one.
std::string CheckText(const std::optional<std::string>& value);
// The key under which a button's action waits for its press; the empty text for none.
std::string CheckCallback(const engine::Action<>& callback);
// A button's press: runs and forgets the action stored under the key.
void PopUpManagerCallback(const std::string& callbackName);
}  // namespace NxSystemPopupManager

}  // namespace platform

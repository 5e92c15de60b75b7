/*
 * Carries calls from C++ to the activity's Java side by method name, and brings visibility reports
 * and button presses back. A visibility report enters through
 * NxActivity::InvokeOnChangeVisibleState, which raises the visibility event;
 * NxApplicationStateRegister listens to that event and passes the inverse on to its own handlers.
 * The state sits in engine::Global structs, so the static functions share it without an object of
 * their own. The functions that show or hide popups through NxSystemPopupManager throw until its
 * Initialize has run.
 */
#include "platform/native/nx_activity.h"

#include <array>
#include <map>
#include <stdexcept>

#include "engine/core/global.h"
#include "engine/core/hash.h"
#include "engine/core/random.h"
#include "framework/custom_debug.h"
#include "platform/native/java_callback.h"
#include "platform/native/java_singleton.h"
#include "platform/scheduler.h"

namespace platform {
namespace {

using Activity = NxAndroidJavaSingletone<NxActivity>;

struct ActivityState {
    engine::Event<bool> visibilityHandlers;
};

// An Owner, because the visibility subscription and the delayed task in InvokeOnChangeVisibleState
// both need a target whose lifetime can be followed.
struct ApplicationState : engine::Owner {
    engine::Event<bool> handlers;
    bool isInitialized = false;
};

struct SystemPopups {
    bool isInitialized = false;
    // Actions waiting for a press, under the keys that CheckCallback made; PopUpManagerCallback
    // takes them out again.
    std::map<std::string, engine::Action<>> sendersCallback;
};

// A fresh identifier in the standard hyphenated form.
std::string NewGuid() {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 32; ++i) {
        // A hyphen goes in before digits 8, 12, 16 and 20, which gives groups of 8, 4, 4, 4 and 12
        // digits: 36 characters in all.
        if (i == 8 || i == 12 || i == 16 || i == 20) {
            text += '-';
        }
        text += Digits[engine::CosmeticRandom().Range(0, 16)];
    }
    return text;
}

void CheckInitialized() {
    if (!engine::Global<SystemPopups>().isInitialized) {
        throw std::logic_error(NxSystemPopupManager::NoSystemPopupManagerText);
    }
}

}  // namespace

void NxActivity::SetDebugEnable(bool value) {
    Activity::CallStatic(METHOD_DEBUG_ENABLE, {value});
}

void NxActivity::ShowToast(const std::string& text) {
    Activity::CallStatic(METHOD_SHOW_TOAST, {text});
}

void NxActivity::ShowPopup(const std::string& title, const std::string& message, bool isCancelable,
                           const std::vector<NxAndroidButtonOnPopup>& buttons, bool isBoldAcceptButton) {
    framework::CustomDebug::Log("ShowPopup " + title + ": " + message);
    // Three slots in the order of ButtonIndex: 0 positive, 1 negative, 2 neutral. A slot that no
    // button fills goes out with an empty label and a default NativeValue, so the native call gets
    // the same number of arguments for one button as for three.
    std::vector<std::string> labels(3);
    std::array<NativeValue, 3> callbacks{};
    for (const NxAndroidButtonOnPopup& button : buttons) {
        // The cast to an unsigned type turns a negative index into a huge one, so the single
        // comparison below rejects both ends of the range.
        const auto slot = static_cast<std::size_t>(button.index);
        if (slot >= labels.size()) {
            continue;
        }
        callbacks[slot] = NxAndroidJavaCallback::ProxyCallback(button.clickCallback);
        labels[slot] = button.label;
    }
    Activity::CallStatic(METHOD_SHOW_POPUP, {title, message, isCancelable, labels, callbacks[0], callbacks[1],
                                             callbacks[2], isBoldAcceptButton});
}

engine::Event<bool>& NxActivity::VisibilityHandlers() {
    return engine::Global<ActivityState>().visibilityHandlers;
}

void NxActivity::RegisterVisibilityCallbackOnce() {
    // Having handlers stands for being registered, so this must run before the new handler is
    // added; afterwards the check would find that handler and skip the native call. Once the last
    // handler is removed, the next one added registers again.
    if (VisibilityHandlers().HasHandlers()) {
        return;
    }
    Activity::CallStatic(
        METHOD_CALLBACK_CHANGE_VISIBLE_STATE,
        {NxAndroidJavaCallback::ProxyCallback(engine::Action<bool>(&InvokeOnChangeVisibleState))});
}

void NxActivity::InvokeOnChangeVisibleState(bool isVisible) {
    const engine::Event<bool>& handlers = VisibilityHandlers();
    // With nobody listening, no task is queued and the scheduler is not created for it.
    if (!handlers.HasHandlers()) {
        return;
    }
    if (!isVisible) {
        handlers.Raise(false);
        return;
    }
    // The lambda fetches the event again when the task runs, so it reaches the handlers subscribed
    // by then, not those present now. The task is tied to the shared state as its owner, and the
    // delay of 0 lets it run once at the first tick that reaches it.
    ApplicationState& owner = engine::Global<ApplicationState>();
    Scheduler::Instance().CallMethodWithDelay({&owner, [] { VisibilityHandlers().Raise(true); }}, 0, false);
}

bool NxActivity::IsNeedUpdate() {
    return Activity::CallStatic<bool>(METHOD_IS_NEED_TO_UPDATE);
}

bool NxActivity::IsReferrerInfoValid() {
    return Activity::CallStatic<bool>(METHOD_IS_REFERRER_INFO_VALID);
}

std::string NxActivity::ReferrerScheme() {
    return Activity::CallStatic<std::string>(METHOD_GET_REFERRER_SCHEME);
}

std::string NxActivity::ReferrerInfo() {
    return Activity::CallStatic<std::string>(METHOD_GET_REFERRER_INFO);
}

std::string NxActivity::ReferrerString() {
    return Activity::CallStatic<std::string>(METHOD_GET_REFERRER_STRING);
}

void NxActivity::ProcessReferrer() {
    Activity::CallStatic(METHOD_PROCESS_REFERRER);
}

engine::Event<bool>& NxApplicationStateRegister::Handlers() {
    return engine::Global<ApplicationState>().handlers;
}

bool NxApplicationStateRegister::IsInitialized() {
    return engine::Global<ApplicationState>().isInitialized;
}

void NxApplicationStateRegister::SubscribeOnce() {
    ApplicationState& state = engine::Global<ApplicationState>();
    // The flag lets the visibility event get this handler once, however many listeners are added.
    // It is set after the subscription, so if that throws, the next call tries again.
    if (!state.isInitialized) {
        NxActivity::AddOnChangeVisibleState(&state, &ApplicationChangedState);
        state.isInitialized = true;
    }
}

void NxApplicationStateRegister::ApplicationChangedState(bool isVisible) {
    // Visible is the opposite of being in the background: false from the activity goes on as true.
    Handlers().Raise(!isVisible);
}

void NxSystemPopupManager::Initialize() {
    engine::Global<SystemPopups>().isInitialized = true;
}

void NxSystemPopupManager::ShowPopupWithoutButtons(const std::optional<std::string>& title,
                                                   const std::optional<std::string>& message) {
    CheckInitialized();
    NxActivity::ShowPopup(CheckText(title), CheckText(message), false, {}, false);
}

void NxSystemPopupManager::HidePopupWithoutButtons() {
    CheckInitialized();
}

void NxSystemPopupManager::ShowPopUp(const std::string&, const std::string&, const std::string&,
                                     const engine::Action<>&) {
    CheckInitialized();
}

void NxSystemPopupManager::ShowPopUpWithTwoButtons(const std::string&, const std::string&, const std::string&,
                                                   const std::string&, const engine::Action<>&,
                                                   const engine::Action<>&, bool, bool) {
    CheckInitialized();
}

std::string NxSystemPopupManager::CheckText(const std::optional<std::string>& value) {
    if (!value) {
        framework::CustomDebug::LogWarning("Provided value is null");
        return {};
    }
    return *value;
}

std::string NxSystemPopupManager::CheckCallback(const engine::Action<>& callback) {
    if (!callback) {
        return {};
    }
    // A new key is made for each call, so the same action given twice waits under two keys and a
    // press takes only its own. The entry stays in the map until its key comes back.
    std::string key = NewGuid();
    engine::Global<SystemPopups>().sendersCallback[key] = callback;
    return key;
}

void NxSystemPopupManager::PopUpManagerCallback(const std::string& callbackName) {
    auto& stored = engine::Global<SystemPopups>().sendersCallback;
    const auto found = stored.find(callbackName);
    if (callbackName.empty() || found == stored.end()) {
        return;
    }
    // The copy keeps the action alive after its map entry is erased. Erasing before the call means
    // that a repeated press with this key finds nothing, and that the action may itself store new
    // callbacks without disturbing this function.
    const engine::Action<> action = found->second;
    stored.erase(found);
    action();
}

}  // namespace platform

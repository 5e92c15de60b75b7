/*
 * Passes dialog requests on to the static functions of NxSystemPopupManager, keeping no state of
 * its own. Modules reach it through the ISystemPopupService contract, while the start-up runs
 * InitializeService to prepare the native side.
 */
#include "platform/system_popup_service.h"

#include "platform/native/nx_activity.h"

namespace platform {

void SystemPopupService::ShowPopupWithoutButtons(const std::string& title, const std::string& message) {
    NxSystemPopupManager::ShowPopupWithoutButtons(title, message);
}

void SystemPopupService::HidePopupWithoutButtons() {
    NxSystemPopupManager::HidePopupWithoutButtons();
}

void SystemPopupService::ShowPopUp(const std::string& title, const std::string& message,
                                   const std::string& buttonTitle, engine::Action<> callback) {
    // The callback is handed over as it came; this class neither keeps it nor calls it.
    NxSystemPopupManager::ShowPopUp(title, message, buttonTitle, callback);
}

void SystemPopupService::ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                                 const std::string& firstButtonTitle,
                                                 const std::string& secondButtonTitle,
                                                 engine::Action<> firstButtonCallback,
                                                 engine::Action<> secondButtonCallback,
                                                 bool isVerticalLayout) {
    NxSystemPopupManager::ShowPopUpWithTwoButtons(title, message, firstButtonTitle, secondButtonTitle,
                                                  firstButtonCallback, secondButtonCallback,
                                                  isVerticalLayout);
}

void SystemPopupService::InitializeService(framework::IServiceContainer&, OnComplete onComplete, OnError) {
    // The manager is set up before completion is reported, so whatever onComplete starts can
    // already ask for a dialog. The error callback is left unnamed because this step reports no
    // failure.
    NxSystemPopupManager::Initialize();
    onComplete();
}

}  // namespace platform

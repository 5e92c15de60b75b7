/*
 * Declares the popup service, which is both a contract for other modules and a step of the
 * start-up. Callers see only the dialog methods of ISystemPopupService, and the start-up sees only
 * InitializeService.
 */
#pragma once

#include "engine/core/owner.h"
#include "framework/contracts/system_popup_service.h"
#include "framework/startup/initializable_service.h"

namespace platform {

// Offers the native dialogs to the kit's modules once the start-up has reached it.
class SystemPopupService final : public engine::Owner,
                                 public framework::ISystemPopupService,
                                 public framework::IInitializableService {
public:
    // Names the contract by which RemoteAvailabilityService asks the container for popups.
    static constexpr framework::InitQueueService<framework::ISystemPopupService> InitQueue{-300};

    void ShowPopupWithoutButtons(const std::string& title, const std::string& message) override;
    void HidePopupWithoutButtons() override;
    void ShowPopUp(const std::string& title, const std::string& message, const std::string& buttonTitle,
                   engine::Action<> callback) override;
    // Titles and callbacks are paired by position, first with first and second with second.
    // Swapping two of the same type still compiles, so check the order at each call.
    void ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                 const std::string& firstButtonTitle, const std::string& secondButtonTitle,
                                 engine::Action<> firstButtonCallback, engine::Action<> secondButtonCallback,
                                 bool isVerticalLayout) override;
    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;
};

}  // namespace platform

/*
 * Shows native dialogs in three shapes: none, one or two buttons. The calls return nothing, so a
 * choice can come back only through the callbacks.
 */
#pragma once

#include <string>

#include "engine/core/function.h"

namespace framework {

// The operating system's own dialogs.
class ISystemPopupService {
public:
    virtual ~ISystemPopupService() = default;
    virtual void ShowPopupWithoutButtons(const std::string& title, const std::string& message) = 0;
    // Takes no argument, and the matching show call returns no handle, so a caller cannot say
    // which dialog it means.
    virtual void HidePopupWithoutButtons() = 0;
    // An implementation has to accept an empty callback, which is what a caller passes by leaving
    // it out.
    virtual void ShowPopUp(const std::string& title, const std::string& message,
                           const std::string& buttonTitle, engine::Action<> callback = {}) = 0;
    virtual void ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                         const std::string& firstButtonTitle,
                                         const std::string& secondButtonTitle,
                                         engine::Action<> firstButtonCallback,
                                         engine::Action<> secondButtonCallback,
                                         bool isVerticalLayout = false) = 0;
};

}  // namespace framework

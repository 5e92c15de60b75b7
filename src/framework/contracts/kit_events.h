#pragma once

#include <string>

#include "framework/event_aggregator.h"

// What the kit's modules tell one another through the EventDispatcher.
namespace framework {

// Asks for silence while a full-screen ad is showing.
struct ChangeSoundStateEvent : IEvent {
    ChangeSoundStateEvent(bool isMuted, std::string reason) : isMuted(isMuted), reason(std::move(reason)) {}

    bool isMuted;
    std::string reason;
};

// The first consent popup is about to be shown.
struct PrivacyFirstGdprPopupReadyToShow : IEvent {};

// The preference store has been cleared by then.
struct PrivacyPersonalDataDeletingDetected : IEvent {};

}  // namespace framework

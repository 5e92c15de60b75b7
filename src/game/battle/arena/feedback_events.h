#pragma once

#include <string>

#include "engine/core/event.h"

namespace game::arena {

// The hub through which weapons, vehicles and graves ask the camera and the announcer to react.
class FeedbackEvents final : public engine::Owner {
public:
    engine::Event<float> OnCameraShakeRequested;
    engine::Event<float> OnCameraVerticalShakeRequested;
    engine::Event<> OnCameraFatalityZoomRequested;
    engine::Event<const std::string&> OnAudioAnnounceRequested;

    void RequestCameraShake(float strengthMultiplier) { OnCameraShakeRequested.Raise(strengthMultiplier); }
    void RequestVerticalCameraShake(float strengthMultiplier) {
        OnCameraVerticalShakeRequested.Raise(strengthMultiplier);
    }
    void RequestCameraFatalityZoom() { OnCameraFatalityZoomRequested.Raise(); }
    void RequestAudioAnnounce(const std::string& soundId) { OnAudioAnnounceRequested.Raise(soundId); }
};

}  // namespace game::arena

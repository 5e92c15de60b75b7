#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "framework/singletons.h"

namespace framework {

// A developer switch that would show an immediate-mode debug interface after a gesture: four touches on a
// phone, or a run of clicks inside a part of the screen. It takes itself away as soon as it is made, so none
// of its checks runs by itself; nothing listens to OnDebugGUI.
class CustomGUI final : public SingletonComponent<CustomGUI> {
public:
    static void Describe(engine::Schema<CustomGUI>& schema);

    // Raised while the debug interface shows.
    static engine::Event<>& OnDebugGUI();

    // Only phones count: the desktop is not one.
    static bool IsDevicePlatform() { return false; }
    static bool IsSimultaneousTouchesSwitchAvailable();
    // Every one of the last `clicksCount` clicks came within `secondsForClicks` of real time.
    bool IsMultipleClicksSwitchAvailable() const;

private:
    void OnCreated() override;

    bool shouldStopTouches = false;
    int clicksCount = 5;
    float secondsForClicks = 2;
    engine::Vec2 clicksRectMinRelativePosition{0};  // Fractions of the screen's width and height.
    engine::Vec2 clicksRectMaxRelativePosition{0};
    std::vector<float> clickTimes;  // Real seconds since the start; the lowest float when reset.
    int clickTimesIndex = 0;
};

}  // namespace framework

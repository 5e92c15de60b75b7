/*
 * Holds the settings and checks of a gesture switch for a debug interface: four touches at once,
 * or a run of recent clicks. The debug event lives in a global record and not in an instance,
 * while the component itself resets its click times and then removes itself during creation.
 */
#include "dormant/framework/custom_gui.h"

#include <algorithm>
#include <limits>

#include "engine/core/clock.h"
#include "engine/core/global.h"
#include "engine/input/input.h"
#include "engine/scene/schema.h"

namespace framework {
namespace {

struct DebugGui {
    engine::Event<> onDebugGUI;
};

}  // namespace

void CustomGUI::Describe(engine::Schema<CustomGUI>& schema) {
    schema.Field("shouldStopTouches", &CustomGUI::shouldStopTouches)
        .Field("clicksCount", &CustomGUI::clicksCount)
        .Field("secondsForClicks", &CustomGUI::secondsForClicks)
        .Field("clicksRectMinRelativePosition", &CustomGUI::clicksRectMinRelativePosition)
        .Field("clicksRectMaxRelativePosition", &CustomGUI::clicksRectMaxRelativePosition);
}

engine::Event<>& CustomGUI::OnDebugGUI() {
    return engine::Global<DebugGui>().onDebugGUI;
}

bool CustomGUI::IsSimultaneousTouchesSwitchAvailable() {
    // IsDevicePlatform is tested first and returns false, so the touches are not read.
    return IsDevicePlatform() && engine::Global<engine::Input>().Touches().size() == 4;
}

bool CustomGUI::IsMultipleClicksSwitchAvailable() const {
    const auto now = static_cast<float>(engine::Time().RealSeconds());
    return std::ranges::all_of(clickTimes, [&](float time) { return time >= now - secondsForClicks; });
}

void CustomGUI::OnCreated() {
    SingletonComponent::OnCreated();
    // The lowest float is older than the window, so a slot no click has filled keeps the check
    // false.
    clickTimes.assign(static_cast<std::size_t>(std::max(clicksCount, 0)),
                      std::numeric_limits<float>::lowest());
    SetEnabled(false);
    DestroyComponent();
}

}  // namespace framework

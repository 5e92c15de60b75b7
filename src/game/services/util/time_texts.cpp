#include "game/services/util/time_texts.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/text.h"

namespace game::services {

namespace {

std::string LargestTwoUnits(engine::TimeSpan span) {
    if (span.Days() > 0) {
        return engine::Format("{0}d:{1}h", span.Days(), span.Hours());
    }
    if (span.Hours() > 0) {
        return engine::Format("{0}h:{1}m", span.Hours(), span.Minutes());
    }
    if (span.Minutes() > 0) {
        return engine::Format("{0}m:{1}s", span.Minutes(), span.Seconds());
    }
    return engine::Format("{0}s", span.Seconds());
}

}  // namespace

// A negative duration is written as its size with a minus in front: -65 s is "-1m:5s". Taking the signed
// components one by one would fall through every unit but the seconds and write "-5s", a minute short.
std::string ToTimeString(std::int64_t seconds) {
    const std::string units =
        LargestTwoUnits(engine::TimeSpan::FromSeconds(std::abs(static_cast<double>(seconds))));
    return seconds < 0 ? "-" + units : units;
}

std::string RemainingTimeFormatter::GetRemainingTimeString(engine::TimeSpan timeSpan) const {
    return engine::Format(format, engine::FloorToInt(timeSpan.TotalHours()), timeSpan.Minutes(),
                          timeSpan.Seconds());
}

}  // namespace game::services

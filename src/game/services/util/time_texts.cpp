#include "game/services/util/time_texts.h"

#include "engine/core/math.h"
#include "engine/core/text.h"

namespace game::services {

std::string ToTimeString(std::int64_t seconds) {
    const auto span = engine::TimeSpan::FromSeconds(std::abs(static_cast<double>(seconds)));
    const std::string sign = seconds < 0 ? "-" : "";
    if (span.Days() > 0) {
        return sign + engine::Format("{0}d:{1}h", span.Days(), span.Hours());
    }
    if (span.Hours() > 0) {
        return sign + engine::Format("{0}h:{1}m", span.Hours(), span.Minutes());
    }
    if (span.Minutes() > 0) {
        return sign + engine::Format("{0}m:{1}s", span.Minutes(), span.Seconds());
    }
    return sign + engine::Format("{0}s", span.Seconds());
}

std::string RemainingTimeFormatter::GetRemainingTimeString(engine::TimeSpan timeSpan) const {
    return engine::Format(format, engine::FloorToInt(timeSpan.TotalHours()), timeSpan.Minutes(),
                          timeSpan.Seconds());
}

}  // namespace game::services

#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/date_time.h"

namespace game::services {

// The two largest units of a duration: "1d:1h", "1h:2m", "-1m:5s", "59s".
std::string ToTimeString(std::int64_t seconds);

// Fills a format with the whole hours (days included), the minutes and the seconds.
class RemainingTimeFormatter {
public:
    static constexpr auto DefaultFormat = "{0:00}:{1:00}:{2:00}";

    RemainingTimeFormatter() = default;
    explicit RemainingTimeFormatter(std::string format) : format(std::move(format)) {}

    std::string GetRemainingTimeString(engine::TimeSpan timeSpan) const;

private:
    std::string format = DefaultFormat;
};

}  // namespace game::services

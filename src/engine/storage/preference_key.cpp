/*
 * Decides which declaration a stored key falls under and whether the value held there can be used.
 * PreferenceStore::DropUnusable puts a stored key to Match on its declarations, keeps the longest
 * match and asks Refusal of that one alone. The reason that Refusal returns goes to the error log,
 * and an empty result lets the value stay.
 */
#include "engine/storage/preference_key.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/text.h"

namespace engine {
namespace {

std::string Outside(std::int64_t value, std::int64_t least, std::int64_t most) {
    return fmt::format("{} is outside the range from {} to {}", value, least, most);
}

std::string DateOutside(std::int64_t ticks, std::int64_t least, std::int64_t most) {
    return fmt::format("the date {} is outside the range from {} to {}", DateTime(ticks).ToIso8601(),
                       DateTime(least).ToIso8601(), DateTime(most).ToIso8601());
}

}  // namespace

// An exact match returns the whole length, so it beats a per-id declaration covering the same key.
// Without a prefix, "tank_level_sloop" gives 5 for a per-id "tank_", 10 for a per-id "tank_level"
// and 16 for a plain declaration of the full name.
std::optional<std::size_t> PreferenceKey::Match(std::string_view storedKey) const {
    if (!storedKey.starts_with(prefix) || !storedKey.substr(prefix.size()).starts_with(name)) {
        return std::nullopt;
    }
    const std::string_view rest = storedKey.substr(prefix.size() + name.size());
    if (rest.empty()) {
        return isPerId ? std::nullopt : std::optional(storedKey.size());
    }
    const bool takesIdBare = name.ends_with('_');
    // Under a per-id "tank_level", "tank_levels" fails for want of the "_" and "tank_level_" for
    // want of an id.
    if (!isPerId || (!takesIdBare && (rest.size() < 2 || rest.front() != '_'))) {
        return std::nullopt;
    }
    return prefix.size() + name.size();
}

std::optional<std::string> PreferenceKey::Refusal(const PreferenceValue& value) const {
    switch (kind) {
        case Kind::Integer:
            if (const int* whole = std::get_if<int>(&value)) {
                if (*whole < least || *whole > most) {
                    return Outside(*whole, least, most);
                }
                return std::nullopt;
            }
            return std::holds_alternative<float>(value) ? "it is not a whole number"
                                                        : "it is a text, not a number";
        case Kind::Float:
            if (const float* number = std::get_if<float>(&value)) {
                // A NaN comes back from the database as NULL, which is read as NaN again and
                // refused here.
                return std::isfinite(*number) ? std::nullopt
                                              : std::optional<std::string>("it is not a finite number");
            }
            return std::holds_alternative<int>(value) ? "it is a whole number, not a fraction"
                                                      : "it is a text, not a number";
        case Kind::Text:
            if (std::holds_alternative<std::string>(value)) {
                return std::nullopt;
            }
            return "it is a number, not a text";
        case Kind::Date: {
            const std::string* text = std::get_if<std::string>(&value);
            const std::optional<std::int64_t> binary = text ? ParseInt64(*text) : std::nullopt;
            if (!binary) {
                return "it is not a date";
            }
            // A text that parses as a number may still be no date. Catching the exception here
            // makes that a refusal; otherwise it would leave PreferenceStore::Open and stop the
            // start.
            try {
                const std::int64_t ticks = DateTime::FromBinary(*binary).Ticks();
                // Both ends are inside: under StoredDate the first tick of year 2 passes and the
                // tick before it is refused.
                if (ticks < least || ticks > most) {
                    return DateOutside(ticks, least, most);
                }
                return std::nullopt;
            } catch (const std::out_of_range&) {
                return "it is not a date";
            }
        }
    }
    return std::nullopt;
}

}  // namespace engine

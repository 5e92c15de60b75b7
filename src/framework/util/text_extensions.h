#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"

namespace framework {

int ParseInt(std::string_view text, int defaultValue);
float ParseFloat(std::string_view text, float defaultValue);
std::uint16_t ParseUShort(std::string_view text, std::uint16_t defaultValue);

std::string RemoveChars(std::string text, char removeChar);
std::string RemoveCharsWhiteSpace(std::string text);  // Blanks only.
std::string RemoveCharsNewline(std::string text);
std::string RemoveCharsControl(std::string text);  // Keeps line feeds.
std::string PascalToSnakeCase(std::string_view text);
std::string ReplaceLastOccurrence(std::string source, std::string_view find, std::string_view replace);

// Shortens every run of more than three digits, cutting and never rounding: "Score 25690" is "Score 25.6k".
std::string GetShortNumberForm(std::string_view text);

// The position of a matching character, or -1.
template <class Predicate>
int IndexOf(std::string_view text, Predicate matches) {
    const auto found = std::find_if(text.begin(), text.end(), matches);
    return found == text.end() ? -1 : static_cast<int>(found - text.begin());
}

template <class Predicate>
int LastIndexOf(std::string_view text, Predicate matches) {
    return static_cast<int>(text.rend() - std::find_if(text.rbegin(), text.rend(), matches)) - 1;
}

// The first three drop what is above their largest unit, and show zero for a negative span.
std::string ToHHMMSS(engine::TimeSpan span);
std::string ToHHMM(engine::TimeSpan span);
std::string ToMMSS(engine::TimeSpan span);
std::string ToTimerString(engine::TimeSpan span);      // "62:03"; days are dropped.
std::string ToShortTimeString(engine::TimeSpan span);  // "26:03:04"
// A countdown in a time-span format such as "mm\:ss", with the units that the format leaves out put in front
// where the span has them, so that nothing is dropped: "1:55:56", "2d 01:55:56". Zero for a negative span.
std::string ToCountdown(engine::TimeSpan span, std::string_view format);

// Marks that may stand inside localized texts.
namespace LocalizationTags {
inline constexpr auto Line = "%tag_line%";
inline constexpr auto Comma = "%tag_comma%";
inline constexpr auto User = "%tag_user%";
inline constexpr auto Target = "%tag_target%";
inline constexpr auto Type = "%tag_type%";
inline constexpr auto Key = "%tag_key%";
inline constexpr auto Number = "%tag_number%";
inline constexpr auto StartColor = "%tag_start_color%";
inline constexpr auto EndColor = "%tag_end_color%";
}  // namespace LocalizationTags

// "^C" and a colour as RRGGBBAA.
namespace TextColorTags {
inline constexpr auto Gray = "^C666666FF";
inline constexpr auto Green = "^C64B804FF";
inline constexpr auto Blue = "^C0EB0EAFF";
inline constexpr auto Yellow = "^CFFFF00FF";
inline constexpr auto LightGray = "^CBBBBBBFF";
inline constexpr auto LightGreen = "^C439A04AA";
inline constexpr auto LightGraySecondVersion = "^C666666AA";
inline constexpr auto LightBlueSecondVersion = "^C0EB0EAAA";
inline constexpr auto PerksDeskGray = "^C5778A6FF";
inline constexpr auto White = "^CFFFFFFFF";
}  // namespace TextColorTags

}  // namespace framework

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

// Marks that may stand inside localized texts.
struct LocalizationTags {
    static constexpr auto Line = "%tag_line%";
    static constexpr auto Comma = "%tag_comma%";
    static constexpr auto User = "%tag_user%";
    static constexpr auto Target = "%tag_target%";
    static constexpr auto Type = "%tag_type%";
    static constexpr auto Key = "%tag_key%";
    static constexpr auto Number = "%tag_number%";
    static constexpr auto StartColor = "%tag_start_color%";
    static constexpr auto EndColor = "%tag_end_color%";
};

// "^C" and a colour as RRGGBBAA.
struct TextColorTags {
    static constexpr auto Gray = "^C666666FF";
    static constexpr auto Green = "^C64B804FF";
    static constexpr auto Blue = "^C0EB0EAFF";
    static constexpr auto Yellow = "^CFFFF00FF";
    static constexpr auto LightGray = "^CBBBBBBFF";
    static constexpr auto LightGreen = "^C439A04AA";
    static constexpr auto LightGraySecondVersion = "^C666666AA";
    static constexpr auto LightBlueSecondVersion = "^C0EB0EAAA";
    static constexpr auto PerksDeskGray = "^C5778A6FF";
    static constexpr auto White = "^CFFFFFFFF";
};

}  // namespace framework

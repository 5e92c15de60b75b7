/*
 * Reads numbers from text with a fallback instead of an exception, strips or rewrites characters,
 * and formats counts and time spans for display. The clock functions share ToClock, which shows a
 * negative span as zero, and GetShortNumberForm passes each run of digits to ShortenDigits.
 */
#include "framework/util/text_extensions.h"

#include <utility>

#include "engine/core/text.h"

namespace framework {
namespace {

std::string ShortenDigits(std::string_view digits) {
    if (digits.size() <= 3) {
        return std::string(digits);
    }
    const bool isMillions = digits.size() > 6;
    const std::size_t kept = digits.size() - (isMillions ? 6 : 3);
    std::string text(digits.substr(0, kept));
    // One decimal is shown only beside one or two leading digits, and is cut off, not rounded:
    // 1999 gives 1.9k, 12034 gives 12k, 123456 gives 123k and 1234567 gives 1.2M.
    if (kept <= 2 && digits[kept] != '0') {
        text += {'.', digits[kept]};
    }
    return text + (isMillions ? 'M' : 'k');
}

std::string ToClock(engine::TimeSpan span, std::string_view format) {
    return std::max(span, engine::TimeSpan::Zero()).ToString(format);
}

// Whether a time-span format shows the unit; a backslash makes the character after it plain text.
bool ShowsUnit(std::string_view format, char unit) {
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '\\') {
            ++i;
        } else if (format[i] == unit) {
            return true;
        }
    }
    return false;
}

}  // namespace

int ParseInt(std::string_view text, int defaultValue) {
    return engine::ParseInt(text).value_or(defaultValue);
}

float ParseFloat(std::string_view text, float defaultValue) {
    return engine::ParseFloat(text).value_or(defaultValue);
}

std::uint16_t ParseUShort(std::string_view text, std::uint16_t defaultValue) {
    // Unreadable text becomes -1, which is out of range like 70000, so both end in the default.
    const int value = ParseInt(text, -1);
    return std::in_range<std::uint16_t>(value) ? static_cast<std::uint16_t>(value) : defaultValue;
}

std::string RemoveChars(std::string text, char removeChar) {
    std::erase(text, removeChar);
    return text;
}

// Only the space character goes; tabs and line breaks stay.
std::string RemoveCharsWhiteSpace(std::string text) {
    return RemoveChars(std::move(text), ' ');
}

std::string RemoveCharsNewline(std::string text) {
    return RemoveChars(std::move(text), '\n');
}

std::string RemoveCharsControl(std::string text) {
    // The character is taken as unsigned because UTF-8 bytes above 127 could otherwise be negative
    // and be erased as control characters. Tabs and carriage returns go, line feeds stay.
    std::erase_if(text, [](unsigned char character) { return character < ' ' && character != '\n'; });
    return text;
}

std::string PascalToSnakeCase(std::string_view text) {
    const std::string lower = engine::ToLower(text);
    std::string result;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t size = 1;
        // Takes in the UTF-8 continuation bytes, so that a character of several bytes is compared
        // and copied whole.
        while (start + size < text.size() && (text[start + size] & 0xC0) == 0x80) {
            ++size;
        }
        // A character that differs from its lower-case form is a capital, and each one after the
        // first gets an underscore: PlayerID becomes player_i_d. Both texts are read at the same
        // offsets, so lower-casing must keep the byte length.
        if (start > 0 && text.substr(start, size) != lower.substr(start, size)) {
            result += '_';
        }
        result.append(lower, start, size);
        start += size;
    }
    return result;
}

std::string ReplaceLastOccurrence(std::string source, std::string_view find, std::string_view replace) {
    // An empty find matches at the very end, so replace is then appended.
    if (const std::size_t position = source.rfind(find); position != std::string::npos) {
        source.replace(position, find.size(), replace);
    }
    return source;
}

std::string GetShortNumberForm(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        const std::size_t runSize = std::min(text.find_first_not_of("0123456789"), text.size());
        result += runSize > 0 ? ShortenDigits(text.substr(0, runSize)) : std::string(1, text[0]);
        // At least one byte is consumed per round, so the loop ends. 1500/20000 becomes 1.5k/20k.
        text.remove_prefix(std::max<std::size_t>(runSize, 1));
    }
    return result;
}

std::string ToHHMMSS(engine::TimeSpan span) {
    return ToClock(span, "hh:mm:ss");
}

std::string ToHHMM(engine::TimeSpan span) {
    return ToClock(span, "hh:mm");
}

std::string ToMMSS(engine::TimeSpan span) {
    return ToClock(span, "mm:ss");
}

std::string ToTimerString(engine::TimeSpan span) {
    // Hours are folded into the minutes: 1 h 5 min 9 s gives 65:09.
    return engine::Format("{0:D2}:{1:D2}", span.Hours() * 60 + span.Minutes(), span.Seconds());
}

std::string ToCountdown(engine::TimeSpan span, std::string_view format) {
    span = std::max(span, engine::TimeSpan::Zero());
    std::string lead;
    if (!ShowsUnit(format, 'd') && span.Days() > 0) {
        lead = engine::Format("{0}d ", span.Days());
    }
    // Units that the format leaves out are put in front, and hours follow days even at zero. With
    // mm:ss, 5 h 3 min 4 s gives 5:03:04, and a day more gives 1d 05:03:04.
    if (!ShowsUnit(format, 'h') && (span.Hours() > 0 || !lead.empty())) {
        lead += engine::Format(lead.empty() ? "{0}:" : "{0:D2}:", span.Hours());
    }
    return lead + span.ToString(format);
}

std::string ToShortTimeString(engine::TimeSpan span) {
    // Days are folded into the hours: 1 day, 2 h, 3 min and 4 s give 26:03:04.
    return engine::Format("{0}:{1:D2}:{2:D2}", span.Days() * 24 + span.Hours(), span.Minutes(),
                          span.Seconds());
}

}  // namespace framework

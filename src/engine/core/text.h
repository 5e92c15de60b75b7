#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Texts are UTF-8. Nothing here depends on the device's locale: the decimal separator is always "."
// and the group separator ",".
namespace engine {

// A malformed format, or a text that had to be a number or a date and was not.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Numbers as text. `format` is one of:
//   "" or "R"  the shortest text that reads back as the same number
//   "D2"       an integer padded with zeros        "X2"   hexadecimal ("x2" in lower case)
//   "F1"       fixed decimals                      "N0"   fixed decimals with group separators
//   "G17"      significant digits                  "P0"   a percentage
//   a picture such as "000", "0.0", "0.##" or "#,##0", with any literal text around it
// Decimal halves round away from zero.
std::string FormatInteger(std::int64_t value, std::string_view format = {});
std::string FormatUnsigned(std::uint64_t value, std::string_view format = {});
std::string FormatFloat(float value, std::string_view format = {});
std::string FormatDouble(double value, std::string_view format = {});

// The text of a number, an enumerator's number, a boolean ("True", "False"), a text, an optional
// (empty when absent) or anything with a `ToString` member.
template <class T>
std::string ToText(const T& value, std::string_view format = {}) {
    if constexpr (std::same_as<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::same_as<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_enum_v<T>) {
        return FormatInteger(static_cast<std::int64_t>(value), format);
    } else if constexpr (std::signed_integral<T>) {
        return FormatInteger(value, format);
    } else if constexpr (std::unsigned_integral<T>) {
        return FormatUnsigned(value, format);
    } else if constexpr (std::same_as<T, float>) {
        return FormatFloat(value, format);
    } else if constexpr (std::floating_point<T>) {
        return FormatDouble(value, format);
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (requires { value.has_value(); }) {
        return value.has_value() ? ToText(*value, format) : std::string();
    } else if constexpr (requires { value.ToString(format); }) {
        return value.ToString(format);
    } else {
        return value.ToString();
    }
}

// A borrowed argument of Format; it must not outlive the call.
class FormatArgument {
public:
    template <class T>
    explicit FormatArgument(const T& value)
        : value(static_cast<const void*>(&value)), write([](const void* erased, std::string_view format) {
              return ToText(*static_cast<const T*>(erased), format);
          }) {}

    std::string Write(std::string_view format) const { return write(value, format); }

private:
    const void* value;
    std::string (*write)(const void*, std::string_view);
};

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments);

// Fills "{index[,width][:format]}" holes: Format("{0:D2}/{1,3}", 7, 12) is "07/ 12". A negative width
// pads on the right; "{{" and "}}" are braces. Throws FormatException for a hole with no argument.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... arguments) {
    const std::array<FormatArgument, sizeof...(Args)> list{FormatArgument(arguments)...};
    return FormatList(pattern, list);
}

// The parsers take the whole text, allow white space around it and a sign, and give nothing for
// anything else, overflow included. Real numbers may have an exponent and group separators.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);  // "true" or "false" in any case.

enum class EmptyPieces { Keep, Remove };

// Splitting the empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty = EmptyPieces::Keep);
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               EmptyPieces empty = EmptyPieces::Keep);
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators,
                                  EmptyPieces empty = EmptyPieces::Keep);

template <class Range>
std::string Join(std::string_view separator, const Range& values) {
    std::string text;
    std::string_view lead;
    for (const auto& value : values) {
        text += lead;
        text += ToText(value);
        lead = separator;
    }
    return text;
}

inline constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

std::string Trim(std::string_view text, std::string_view characters = WhiteSpace);
std::string TrimEnd(std::string_view text, std::string_view characters = WhiteSpace);
bool IsBlank(std::string_view text);  // Empty, or white space only.

// Case is mapped for Latin (with its western and central European letters) and Cyrillic.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view left, std::string_view right);

bool Contains(std::string_view text, std::string_view part);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);  // Every occurrence.

// Widths count characters, not bytes.
std::size_t CharacterCount(std::string_view text);
std::string PadLeft(std::string_view text, std::size_t width, char fill = ' ');
std::string PadRight(std::string_view text, std::size_t width, char fill = ' ');

}  // namespace engine

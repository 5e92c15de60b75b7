/*
 * Turns numbers into text and back, and splits, trims, pads and changes the case of UTF-8 text. A
 * formatted number usually becomes a Decimal first, in FromInteger or FromReal, and WriteFixed
 * then rounds it and lays it out for letter formats, pictures and scientific notation alike.
 * Parsing of numbers goes through ParseNumber, which wraps std::from_chars. The functions keep no
 * state between calls but lean on one another: FromReal uses Replace and ParseInt, and Replace is
 * a Split followed by a Join, so a change to a small helper can reach number formatting.
 */
#include "engine/core/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

// The result is a view into `text` and lives no longer than its buffer. Once a first character to
// keep is found, the search from the end must find one too.
std::string_view Trimmed(std::string_view text, std::string_view characters = WhiteSpace) {
    const std::size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

// A number as decimal digits: 0.<digits> times ten to the power `point`. Zero has no digits.
struct Decimal {
    bool isNegative = false;
    std::string digits;
    int point = 0;

    int Count() const { return static_cast<int>(digits.size()); }
    // Positions outside the stored digits read as zero, which gives WriteFixed its leading and
    // padding zeros: with digits "5" and point -2, the decimals read 0, 0, 5 and make ".005".
    char DigitAt(int index) const { return index >= 0 && index < Count() ? digits[index] : '0'; }

    void DropTrailingZeros() {
        // With nothing but zeros the search gives npos, and npos + 1 wraps to 0, so the whole
        // string is erased.
        digits.erase(digits.find_last_not_of('0') + 1);
        // Zero has one form, without sign or point. This is why -0.001 under "F2" comes out as
        // "0.00" and not "-0.00".
        if (digits.empty()) {
            *this = {};
        }
    }

    void RoundToDigits(int count) {
        // The deciding digit is read before the resize cuts it off. A negative `count` reads a
        // zero here and leaves no digits, so the number becomes zero.
        const bool carries = DigitAt(count) >= '5';
        digits.resize(std::clamp(count, 0, Count()));
        if (carries) {
            // A carry passes through trailing nines, which become dropped zeros. 9.96 kept to two
            // digits is "99" with a carry: both nines go, and "1" with the point moved from 1 to 2
            // stands for 10.
            digits.erase(digits.find_last_not_of('9') + 1);
            if (digits.empty()) {
                digits = "1";
                ++point;
            } else {
                ++digits.back();
            }
        }
        DropTrailingZeros();
    }
};

Decimal FromInteger(bool isNegative, std::uint64_t magnitude) {
    Decimal number{isNegative, std::to_string(magnitude)};
    // The point is taken while the trailing zeros are still there: 1200 has point 4 and then keeps
    // only the digits "12".
    number.point = number.Count();
    number.DropTrailingZeros();
    return number;
}

// Without `significantDigits`, the fewest digits that identify the value.
template <class Real>
Decimal FromReal(Real value, std::optional<int> significantDigits) {
    std::array<char, 128> buffer{};
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    constexpr auto Scientific = std::chars_format::scientific;
    char* const end =
        significantDigits
            ? std::to_chars(first, last, std::abs(value), Scientific, *significantDigits - 1).ptr
            : std::to_chars(first, last, std::abs(value), Scientific).ptr;
    const std::string_view text(first, end);
    const std::size_t exponent = text.find('e');
    // 2.675 arrives as "2.675e+00": without its separator it is "2675", and the exponent 0 plus 1
    // gives point 1, because a Decimal starts right after "0.".
    Decimal number{value < 0, Replace(text.substr(0, exponent), ".", ""),
                   ParseInt(text.substr(exponent + 1)).value_or(0) + 1};
    number.DropTrailingZeros();
    return number;
}

// Digits are rounded to `maxDecimals` and padded with zeros up to `minDecimals`. The picture
// "0.0#" sets 2 and 1, so 2.555 becomes "2.56" and 2 becomes "2.0".
struct Layout {
    int integerDigits = 1;  // At least.
    int minDecimals = 0;
    int maxDecimals = 0;
    bool isGrouped = false;
    std::string prefix{};
    std::string suffix{};
};

std::string WriteFixed(Decimal number, const Layout& layout) {
    // Rounding comes before the integer part is measured, since a carry can lengthen it: 999.5
    // without decimals turns into "1" with point 4, written "1000".
    number.RoundToDigits(number.point + layout.maxDecimals);
    std::string text = (number.isNegative ? "-" : "") + layout.prefix;
    for (int place = std::max(number.point, layout.integerDigits); place > 0; --place) {
        text += number.DigitAt(number.point - place);
        // `place` counts the integer digits still to write, this one included. In 1234567 the
        // commas follow places 7 and 4, giving "1,234,567".
        if (layout.isGrouped && place > 1 && place % 3 == 1) {
            text += ',';
        }
    }
    const int decimals = std::max(layout.minDecimals, number.Count() - number.point);
    if (decimals > 0) {
        text += '.';
    }
    for (int place = 0; place < decimals; ++place) {
        text += number.DigitAt(number.point + place);
    }
    return text + layout.suffix;
}

// Plain digits while the exponent is below `precision`, scientific notation beyond.
std::string WriteGeneral(Decimal number, int precision) {
    const int exponent = number.point - 1;
    // Small numbers stay plain down to an exponent of -4: 0.0001 is written as it is, while
    // 0.00001 becomes "1E-05".
    if (number.digits.empty() || (exponent > -5 && exponent < precision)) {
        // The difference is negative for a number such as 1200 (two digits, point 4). WriteFixed
        // adds the point back, so both digits survive the rounding.
        return WriteFixed(number, {.maxDecimals = number.Count() - number.point});
    }
    number.point = 1;
    return WriteFixed(number, {.maxDecimals = number.Count()}) + (exponent < 0 ? "E-" : "E+") +
           PadLeft(std::to_string(std::abs(exponent)), 2, '0');
}

std::string WritePicture(Decimal number, std::string_view picture) {
    Layout layout{.integerDigits = 0};
    bool hasDigits = false;
    bool isFraction = false;
    for (std::size_t index = 0; index < picture.size(); ++index) {
        const char symbol = picture[index];
        if (symbol == '0' || symbol == '#') {
            hasDigits = true;
            if (!isFraction) {
                // Once a '0' has been seen, a later '#' counts as well, because its place lies to
                // the right of a compulsory one. "#,##0" asks for one integer digit and "0##" for
                // three.
                layout.integerDigits += symbol == '0' || layout.integerDigits > 0 ? 1 : 0;
            } else {
                ++layout.maxDecimals;
                // A '0' makes the optional decimals before it compulsory too, so "0.#0" requires
                // two.
                layout.minDecimals = symbol == '0' ? layout.maxDecimals : layout.minDecimals;
            }
        } else if (symbol == '.' && !isFraction) {
            isFraction = true;
        } else if (symbol == ',' && hasDigits && !isFraction) {
            layout.isGrouped = true;
        } else {
            // Moving the point two places multiplies by 100, so 0.25 under "0%" is "25%". The sign
            // itself is still copied as literal text below.
            if (symbol == '%' && !number.digits.empty()) {
                number.point += 2;
            }
            // A backslash copies the next character without its special meaning, so "\%" adds a
            // percent sign and does not scale. Literals after the first digit symbol all gather in
            // the suffix, even those standing between digit symbols.
            const bool isEscape = symbol == '\\' && index + 1 < picture.size();
            (hasDigits ? layout.suffix : layout.prefix) += isEscape ? picture[++index] : symbol;
        }
    }
    // A picture without a digit symbol yields just its literal text; neither the value nor its
    // minus sign appears.
    return hasDigits ? WriteFixed(number, layout) : layout.prefix;
}

// A letter and up to two digits, such as "F2". Anything else is a picture and has no letter.
struct Specifier {
    char letter = 0;  // In upper case.
    std::optional<int> precision;

    explicit Specifier(std::string_view format) {
        if (format.empty()) {
            letter = 'R';
            return;
        }
        // Clearing bit 0x20 turns a small ASCII letter into its capital. Digits and '#' do not
        // land in the range A to Z, so pictures that start with them keep letter 0.
        const char first = static_cast<char>(format[0] & ~0x20);
        if (first >= 'A' && first <= 'Z' && format.size() <= 3 &&
            std::all_of(format.begin() + 1, format.end(), IsDigit)) {
            letter = first;
            // A letter alone leaves the precision empty, and the code that handles the letter
            // picks its own default.
            precision = ParseInt(format.substr(1));
        }
    }

    bool IsShortest() const { return letter == 'R' || (letter == 'G' && precision.value_or(0) == 0); }
};

std::string WriteNumber(Decimal number, const Specifier& specifier, std::string_view format) {
    const int digits = specifier.precision.value_or(2);
    switch (specifier.letter) {
        case 0:
            return WritePicture(number, format);
        case 'F':
        case 'N':
            return WriteFixed(
                number, {.minDecimals = digits, .maxDecimals = digits, .isGrouped = specifier.letter == 'N'});
        case 'P':
            // For zero the shift does no harm: rounding in WriteFixed resets the point, so "P0"
            // still writes "0 %".
            number.point += 2;
            return WriteFixed(
                number, {.minDecimals = digits, .maxDecimals = digits, .isGrouped = true, .suffix = " %"});
        case 'G':
            // Matters for integers, since FromReal has already limited the digits of a real
            // number. 1234567 under "G3" becomes "123" with point 7, written "1.23E+06".
            number.RoundToDigits(digits);
            return WriteGeneral(number, digits);
        default:
            // Letters without a case end here, including "D" and "X" when they are asked of a real
            // number.
            throw FormatException(Format("Unknown number format \"{0}\"", format));
    }
}

std::string WriteInteger(bool isNegative, std::uint64_t magnitude, std::string_view format) {
    const Specifier specifier(format);
    const std::string sign = isNegative ? "-" : "";
    if (specifier.IsShortest()) {
        // Padding and hexadecimal work on the magnitude, with the sign put in front afterwards: -7
        // under "D2" is "-07" and -255 under "X" is "-FF".
        return sign + std::to_string(magnitude);
    }
    if (specifier.letter == 'D') {
        return sign + PadLeft(std::to_string(magnitude), specifier.precision.value_or(0), '0');
    }
    if (specifier.letter == 'X') {
        // Sixteen characters hold the largest 64-bit value in hexadecimal, so the conversion
        // cannot run out of room.
        std::array<char, 16> buffer{};
        char* const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, 16).ptr;
        const std::string digits = PadLeft({buffer.data(), end}, specifier.precision.value_or(0), '0');
        return sign + (format[0] == 'X' ? ToUpper(digits) : digits);
    }
    return WriteNumber(FromInteger(isNegative, magnitude), specifier, format);
}

template <class Real>
std::string WriteReal(Real value, std::string_view format, int plainDigits) {
    // These values have no digits or exponent for FromReal to take apart, so they leave early and
    // `format` has no effect on them.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    const Specifier specifier(format);
    if (specifier.IsShortest()) {
        const Decimal number = FromReal(value, std::nullopt);
        // The digit count can raise the limit, so a number is not put in scientific notation while
        // all its digits are significant: the float 16777216 has 8 digits and stays plain, while
        // 10000000 has one and becomes "1E+07".
        return WriteGeneral(number, std::max(plainDigits, number.Count()));
    }
    // Rounding starts from the digits that people see, so that 2.675 with "F2" is "2.68".
    return WriteNumber(FromReal(value, specifier.letter == 'G' ? specifier.precision : std::nullopt),
                       specifier, format);
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trimmed(text);
    // std::from_chars accepts a minus but no plus, so the plus is removed here. It stays in "+-5",
    // which is then refused instead of being read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping before the end means that something other than a number follows, as in "12px", and
    // is refused like an overflow.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

template <class Real>
std::optional<Real> ParseReal(std::string_view text) {
    text = Trimmed(text);
    const std::size_t wholeEnd = std::min(text.find_first_of(".eE"), text.size());
    const std::size_t comma = text.find(',');
    // The first comma needs a digit before it, so ",5" and "-,5" are refused. Testing for position
    // 0 first keeps `comma - 1` in range.
    if (comma == 0 || (comma < wholeEnd && !IsDigit(text[comma - 1]))) {
        return std::nullopt;
    }
    // Commas are removed from the whole part only: "1,234.5" is read as 1234.5, but "1.5,0" keeps
    // its comma and fails.
    const auto value =
        ParseNumber<Real>(Replace(text.substr(0, wholeEnd), ",", "").append(text.substr(wholeEnd)));
    // std::from_chars also reads forms such as "inf" and "nan". Only the spellings that WriteReal
    // produces are let through.
    const bool isOurSpelling = text == "NaN" || text.ends_with("Infinity");
    return value && (std::isfinite(*value) || isOurSpelling) ? value : std::nullopt;
}

std::string WriteHole(std::string_view hole, std::span<const FormatArgument> arguments) {
    const std::size_t colon = hole.find(':');
    const std::string_view head = hole.substr(0, colon);
    // The comma is sought before the colon only, so the one in "{0:#,##0}" belongs to the picture
    // and is not taken for a width.
    const std::size_t comma = head.find(',');
    const auto index = ParseInt(head.substr(0, comma));
    const auto width = comma == std::string_view::npos ? 0 : ParseInt(head.substr(comma + 1));
    if (!index || !width || *index < 0 || *index >= std::ssize(arguments)) {
        throw FormatException("The format has no argument for {" + std::string(hole) + "}");
    }
    const std::string text =
        arguments[*index].Write(colon == std::string_view::npos ? "" : hole.substr(colon + 1));
    return *width < 0 ? PadRight(text, -*width) : PadLeft(text, *width);
}

template <class Finder>
std::vector<std::string> SplitWith(std::string_view text, std::size_t separatorSize, EmptyPieces empty,
                                   Finder find) {
    std::vector<std::string> pieces;
    while (true) {
        // An empty separator would be found at position 0 again and again without shortening the
        // text, so it is not searched for and the text stays one piece.
        const std::size_t end = separatorSize == 0 ? std::string_view::npos : find(text);
        const std::string_view piece = text.substr(0, end);
        if (!piece.empty() || empty == EmptyPieces::Keep) {
            pieces.emplace_back(piece);
        }
        if (end == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(end + separatorSize);
    }
}

// Capitals `first`, `first + stride`, ... `last`, whose small letters lie `toSmall` further on.
struct CaseRange {
    int first;
    int last;
    int stride;
    int toSmall;
};

constexpr std::array<CaseRange, 11> CaseRanges{{{'A', 'Z', 1, 32},
                                                {0xC0, 0xD6, 1, 32},
                                                {0xD8, 0xDE, 1, 32},
                                                {0x100, 0x12E, 2, 1},
                                                {0x132, 0x136, 2, 1},
                                                {0x139, 0x147, 2, 1},
                                                {0x14A, 0x176, 2, 1},
                                                {0x179, 0x17D, 2, 1},
                                                {0x400, 0x40F, 1, 80},
                                                {0x410, 0x42F, 1, 32},
                                                {0x490, 0x4BE, 2, 1}}};

int MapCase(int code, bool toUpper) {
    for (const CaseRange& range : CaseRanges) {
        const int capital = toUpper ? code - range.toSmall : code;
        // The stride tells capitals from small letters where they alternate: 0x100 is a capital
        // paired with 0x101, and 0x101 itself fails the remainder test.
        if (capital >= range.first && capital <= range.last && (capital - range.first) % range.stride == 0) {
            return toUpper ? capital : capital + range.toSmall;
        }
    }
    return code;
}

// Every mapped letter takes one or two bytes in both cases, so the text is changed in place.
std::string MapCase(std::string_view source, bool toUpper) {
    std::string text(source);
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto lead = static_cast<unsigned char>(text[index]);
        // One-byte and two-byte characters are mapped; longer sequences and a lead byte without
        // its continuation stay as they are. For 0xD0 0x90 the code is 0x410, its small letter is
        // 0x430, and the bytes become 0xD0 0xB0.
        if (lead < 0x80) {
            text[index] = static_cast<char>(MapCase(lead, toUpper));
        } else if ((lead & 0xE0) == 0xC0 && index + 1 < text.size() && (text[index + 1] & 0xC0) == 0x80) {
            const int code = MapCase((lead & 0x1F) << 6 | (text[index + 1] & 0x3F), toUpper);
            text[index] = static_cast<char>(0xC0 | code >> 6);
            text[++index] = static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

}  // namespace

std::string FormatInteger(std::int64_t value, std::string_view format) {
    const auto bits = static_cast<std::uint64_t>(value);
    // Negating the unsigned bits is defined for the smallest value too, whose magnitude, 2 to the
    // power 63, does not fit in std::int64_t.
    return WriteInteger(value < 0, value < 0 ? 0 - bits : bits, format);
}

std::string FormatUnsigned(std::uint64_t value, std::string_view format) {
    return WriteInteger(false, value, format);
}

std::string FormatFloat(float value, std::string_view format) {
    return WriteReal(value, format, 7);
}

std::string FormatDouble(double value, std::string_view format) {
    return WriteReal(value, format, 15);
}

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments) {
    std::string text;
    for (std::size_t index = 0; index < pattern.size(); ++index) {
        const char symbol = pattern[index];
        if (symbol != '{' && symbol != '}') {
            text += symbol;
        } else if (index + 1 < pattern.size() && pattern[index + 1] == symbol) {
            text += pattern[++index];
        } else {
            // A hole ends at the first closing brace, so its format cannot contain one. Doubled
            // braces were dealt with above, which leaves a lone '}' as an error.
            const std::size_t end = pattern.find('}', index);
            if (symbol == '}' || end == std::string_view::npos) {
                throw FormatException("Unbalanced brace in the format \"" + std::string(pattern) + "\"");
            }
            text += WriteHole(pattern.substr(index + 1, end - index - 1), arguments);
            index = end;
        }
    }
    return text;
}

std::optional<int> ParseInt(std::string_view text) {
    return ParseNumber<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseNumber<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseReal<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseReal<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    const std::string word = ToLower(Trimmed(text));
    if (word != "true" && word != "false") {
        return std::nullopt;
    }
    return word == "true";
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty) {
    return Split(text, std::string_view(&separator, 1), empty);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces empty) {
    return SplitWith(text, separator.size(), empty,
                     [&](std::string_view rest) { return rest.find(separator); });
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, EmptyPieces empty) {
    // Each separator is a single byte, hence the size of 1.
    return SplitWith(text, 1, empty, [&](std::string_view rest) { return rest.find_first_of(separators); });
}

std::string Trim(std::string_view text, std::string_view characters) {
    return std::string(Trimmed(text, characters));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
    // If everything is trimmed, npos + 1 is 0 and the result is empty.
    return std::string(text.substr(0, text.find_last_not_of(characters) + 1));
}

bool IsBlank(std::string_view text) {
    return Trimmed(text).empty();
}

std::string ToLower(std::string_view text) {
    return MapCase(text, false);
}

std::string ToUpper(std::string_view text) {
    return MapCase(text, true);
}

bool EqualsIgnoreCase(std::string_view left, std::string_view right) {
    // Comparing sizes first is valid because changing case keeps the number of bytes.
    return left.size() == right.size() && ToLower(left) == ToLower(right);
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // Empty pieces have to be kept, or neighbouring occurrences would merge. An empty `from`
    // leaves the text unchanged, as Split then gives it back whole.
    return Join(to, Split(text, from));
}

std::size_t CharacterCount(std::string_view text) {
    // Continuation bytes have the form 10xxxxxx, so counting the others counts code points.
    return std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; });
}

std::string PadLeft(std::string_view text, std::size_t width, char fill) {
    // Taking the smaller value keeps the unsigned subtraction from wrapping when the text is
    // already wider than `width`.
    return std::string(width - std::min(width, CharacterCount(text)), fill).append(text);
}

std::string PadRight(std::string_view text, std::size_t width, char fill) {
    return std::string(text).append(width - std::min(width, CharacterCount(text)), fill);
}

}  // namespace engine

/*
 * Converts calendar dates, spans and time zones to and from 64-bit ticks, text and a packed binary
 * form. Parsing and formatting share TakeToken, which splits a format into runs of field letters
 * and literals; TakeDate fills a Fields from the text, and Fields::Ticks checks it and turns it
 * into ticks. The Take functions consume the front of the view they are given, so their order
 * matters, and a caller that wants the whole text matched must check that nothing is left. Zone
 * offsets come from the system's local time, looked up by instant. Each DateTime built from ticks
 * or fields passes one range check in its constructor.
 */
#include "engine/core/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "engine/core/text.h"

namespace engine {
namespace {

constexpr std::int64_t DaysToUnixEpoch = 719'162;
constexpr std::int64_t UnixEpochTicks = DaysToUnixEpoch * TimeSpan::TicksPerDay;
// The last tick of year 9999. It is below TicksCeiling, so valid ticks leave the top two bits free
// for the kind.
constexpr std::int64_t MaxTicks = 3'652'059 * TimeSpan::TicksPerDay - 1;
constexpr int KindShift = 62;
constexpr std::int64_t TicksCeiling = std::int64_t{1} << KindShift;
constexpr std::size_t FractionDigits = 7;

TimeSpan Scaled(double count, std::int64_t ticksPerUnit) {
    const double ticks = std::round(count * static_cast<double>(ticksPerUnit));
    // The negated test also rejects NaN. Casting a double of 2^63 or more to a 64-bit integer
    // would be undefined.
    if (!(std::abs(ticks) < 0x1p63)) {
        throw std::out_of_range("The time span is too long");
    }
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

std::chrono::year_month_day CalendarDay(std::int64_t ticks) {
    return std::chrono::sys_days(std::chrono::days(ticks / TimeSpan::TicksPerDay - DaysToUnixEpoch));
}

// The defaults are the first moment of year 1, which is tick 0. A format with only a time
// therefore gives the ticks since midnight: "01:30" becomes 90 minutes.
struct Fields {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    std::optional<std::int64_t> Ticks() const {
        const auto isWithin = [](int value, int low, int high) { return value >= low && value <= high; };
        const auto date = std::chrono::year(year) / month / day;
        // The ranges are tested besides ok() because chrono keeps months and days in a narrow
        // type, where a large number could turn into a valid one. ok() then rejects dates such as
        // 30 February.
        if (!isWithin(year, 1, 9999) || !isWithin(month, 1, 12) || !isWithin(day, 1, 31) || !date.ok() ||
            !isWithin(hour, 0, 23) || !isWithin(minute, 0, 59) || !isWithin(second, 0, 59)) {
            return std::nullopt;
        }
        const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + DaysToUnixEpoch;
        return days * TimeSpan::TicksPerDay + TimeSpan(hour, minute, second).Ticks();
    }

    int* Find(char letter) {
        // The order must match the letters below. The letter f is not among them, and callers take
        // the null as a sign of a fraction.
        const std::array all{&year, &month, &day, &hour, &minute, &second};
        const std::size_t index = std::string_view("yMdHms").find(letter);
        return index < all.size() ? all[index] : nullptr;
    }
};

// Whole minutes, which is all that ISO 8601 can say; only the zones of past centuries had more.
std::int64_t ZoneOffsetAtInstant(std::int64_t utcTicks) {
    const std::time_t seconds =
        utcTicks / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
    std::tm local{};
    // The division drops odd seconds towards zero: an offset of -17762 s becomes -296 minutes.
    return localtime_r(&seconds, &local) != nullptr ? local.tm_gmtoff / 60 * TimeSpan::TicksPerMinute : 0;
}

std::int64_t ZoneOffsetAtLocalTime(std::int64_t localTicks) {
    // The local time is first read as if it were UTC to get a nearby offset, and the instant found
    // with that gives the final one. If a zone goes from +1 to +2 at 01:00 UTC, local 01:30 first
    // finds +2, which leads to 23:30 UTC and so to +1.
    return ZoneOffsetAtInstant(localTicks - ZoneOffsetAtInstant(localTicks));
}

DateTime LocalTimeAtInstant(std::int64_t utcTicks) {
    // Near the ends of the calendar the offset can lead outside it; clamping keeps the constructor
    // from throwing.
    return DateTime(std::clamp<std::int64_t>(utcTicks + ZoneOffsetAtInstant(utcTicks), 0, MaxTicks),
                    DateTimeKind::Local);
}

std::string Digits(std::int64_t value, std::size_t width) {
    return PadLeft(std::to_string(std::abs(value)), width, '0');
}

std::string Fraction(std::int64_t ticks, std::size_t width) {
    // Cuts and does not round: 12'345 ticks are "0012345", and a width of 3 gives "001".
    return Digits(ticks % TimeSpan::TicksPerSecond, FractionDigits).substr(0, width);
}

// One piece of a format: a run of one field letter, or a literal symbol (of width 0).
struct Token {
    char symbol;
    std::size_t width;
};

// Removes one piece from the front of a format that must not be empty. "HH:mm" gives H with width
// 2, then a literal colon, then m with width 2. A backslash at the very end stands for itself.
Token TakeToken(std::string_view& format, std::string_view letters) {
    if (format.size() > 1 && format[0] == '\\') {
        const Token literal{format[1], 0};
        format.remove_prefix(2);
        return literal;
    }
    const char symbol = format[0];
    const bool isField = letters.find(symbol) != std::string_view::npos;
    const std::size_t width = isField ? std::min(format.find_first_not_of(symbol), format.size()) : 0;
    format.remove_prefix(std::max<std::size_t>(width, 1));
    return {symbol, width};
}

bool TakeSymbol(std::string_view& text, char symbol) {
    const bool isNext = text.starts_with(symbol);
    text.remove_prefix(isNext ? 1 : 0);
    return isNext;
}

std::string_view TakeDigits(std::string_view& text, std::size_t maxCount = std::string_view::npos) {
    const std::string_view digits = text.substr(0, std::min(text.find_first_not_of("0123456789"), maxCount));
    text.remove_prefix(digits.size());
    return digits;
}

std::int64_t FractionTicks(std::string_view digits) {
    // Padding on the right gives digits their place value: "25" becomes 2'500'000 ticks, a quarter
    // of a second. Digits after the seventh are dropped, and no digits give 0.
    return ParseInt(PadRight(digits.substr(0, FractionDigits), FractionDigits, '0')).value_or(0);
}

// Reads the start of `text` and leaves the rest in it.
std::optional<std::int64_t> TakeDate(std::string_view& text, std::string_view format) {
    Fields fields;
    std::int64_t fraction = 0;
    while (!format.empty()) {
        const auto [symbol, width] = TakeToken(format, "yMdHmsf");
        if (width == 0) {
            if (!TakeSymbol(text, symbol)) {
                return std::nullopt;
            }
            continue;
        }
        // A single letter takes one or two digits, so "d" reads both "9" and "19"; longer runs
        // need exactly their width.
        const std::string_view digits = TakeDigits(text, std::max<std::size_t>(width, 2));
        if (digits.size() < width) {
            return std::nullopt;
        }
        // Years of one or two digits belong to the 2000s, so "yy" reads "24" as 2024.
        if (int* field = fields.Find(symbol)) {
            *field = ParseInt(digits).value_or(-1) + (symbol == 'y' && width <= 2 ? 2000 : 0);
        } else {
            fraction = FractionTicks(digits);
        }
    }
    const auto ticks = fields.Ticks();
    return ticks ? std::optional(*ticks + fraction) : std::nullopt;
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return Scaled(milliseconds, TicksPerMillisecond);
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return Scaled(seconds, TicksPerSecond);
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
    return Scaled(minutes, TicksPerMinute);
}

TimeSpan TimeSpan::FromHours(double hours) {
    return Scaled(hours, TicksPerHour);
}

TimeSpan TimeSpan::FromDays(double days) {
    return Scaled(days, TicksPerDay);
}

TimeSpan TimeSpan::operator*(double factor) const {
    // The tick count takes the place of the unit, which brings the same rounding and range check.
    return Scaled(factor, ticks);
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view source) {
    const std::string trimmed = Trim(source);
    std::string_view text = trimmed;
    const bool isNegative = TakeSymbol(text, '-');
    // A missing number becomes -1 and is refused by the range check further down.
    const auto takeNumber = [&text] { return ParseInt(TakeDigits(text)).value_or(-1); };

    std::vector<int> numbers{takeNumber()};
    const bool hasDottedDays = TakeSymbol(text, '.');
    if (hasDottedDays) {
        numbers.push_back(takeNumber());
    }
    while (TakeSymbol(text, ':')) {
        numbers.push_back(takeNumber());
    }
    // Without dotted days, two or three numbers start at the hours, so 0 days go in front: "1:30"
    // becomes 0, 1, 30. One number alone is days, and four already start with them.
    if (!hasDottedDays && (numbers.size() == 2 || numbers.size() == 3)) {
        numbers.insert(numbers.begin(), 0);
    }
    const std::int64_t fraction =
        numbers.size() == 4 && TakeSymbol(text, '.') ? FractionTicks(TakeDigits(text)) : 0;
    // Two numbers can only remain here from a form like "2.3", days and hours without minutes.
    if (!text.empty() || numbers.size() == 2 || numbers.size() > 4) {
        return std::nullopt;
    }
    numbers.resize(4);
    // Keeping the days below those of MaxValue leaves room for the rest of the span without
    // overflow.
    if (std::ranges::min(numbers) < 0 || numbers[0] >= MaxValue().Days() || numbers[1] > 23 ||
        numbers[2] > 59 || numbers[3] > 59) {
        return std::nullopt;
    }
    const TimeSpan span = TimeSpan(numbers[0], numbers[1], numbers[2], numbers[3]) + TimeSpan(fraction);
    return isNegative ? -span : span;
}

std::string TimeSpan::ToString(std::string_view format) const {
    if (format.empty()) {
        // Components of a negative span are negative themselves and Digits drops their sign, so it
        // is put in front once: -90 minutes give "-01:30:00".
        return (ticks < 0 ? "-" : "") + ToString(Days() != 0 ? "d.hh:mm:ss" : "hh:mm:ss") +
               (ticks % TicksPerSecond != 0 ? ToString(".fffffff") : "");
    }
    constexpr std::string_view Letters = "dhmsf";
    const std::array components{Days(), Hours(), Minutes(), Seconds()};
    std::string text;
    while (!format.empty()) {
        const auto [symbol, width] = TakeToken(format, Letters);
        if (width == 0) {
            text += symbol;
        } else {
            // The components follow the order of Letters; f has no entry and must be handled
            // before the lookup.
            text += symbol == 'f' ? Fraction(ticks, width) : Digits(components[Letters.find(symbol)], width);
        }
    }
    return text;
}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks(ticks), kind(kind) {
    if (ticks < 0 || ticks > MaxTicks) {
        throw std::out_of_range("There is no such date between the years 1 and 9999");
    }
}

// Fields that form no date become -1, which the other constructor refuses with its exception.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(Fields{year, month, day, hour, minute, second}.Ticks().value_or(-1), kind) {}

DateTime DateTime::MaxValue() {
    return DateTime(MaxTicks);
}

DateTime DateTime::UnixEpoch() {
    return DateTime(UnixEpochTicks, DateTimeKind::Utc);
}

DateTime DateTime::FromBinary(std::int64_t binary) {
    const std::int64_t stored = binary & (TicksCeiling - 1);
    // Local sets the sign bit, so values from 0 up are Unspecified or, with bit 62 set, Utc.
    if (binary >= 0) {
        return DateTime(stored, binary >= TicksCeiling ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    }
    // The first local hours of year 1 lie before the first instant, and were wrapped around.
    return LocalTimeAtInstant(stored > TicksCeiling - TimeSpan::TicksPerDay ? stored - TicksCeiling : stored);
}

std::int64_t DateTime::ToBinary() const {
    const std::int64_t stored = kind == DateTimeKind::Local ? ticks - ZoneOffsetAtLocalTime(ticks) : ticks;
    // The mask wraps an instant before year 1 to just below TicksCeiling, where FromBinary
    // recognises it. The numeric values of DateTimeKind are part of this stored form.
    return (stored & (TicksCeiling - 1)) | static_cast<std::int64_t>(kind) << KindShift;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    auto ticks = TakeDate(text, "yyyy-MM-dd");
    if (ticks && (TakeSymbol(text, 'T') || TakeSymbol(text, ' '))) {
        // A colon at index 5 means that seconds follow, as in "18:05:00"; in "18:05+02:00" a sign
        // stands there.
        const auto time = TakeDate(text, text.size() > 5 && text[5] == ':' ? "HH:mm:ss" : "HH:mm");
        if (!time) {
            return std::nullopt;
        }
        *ticks += *time + (TakeSymbol(text, '.') ? FractionTicks(TakeDigits(text)) : 0);
    }
    if (!ticks) {
        return std::nullopt;
    }
    if (text.empty() || text == "Z") {
        return DateTime(*ticks, text.empty() ? DateTimeKind::Unspecified : DateTimeKind::Utc);
    }
    const bool isWest = TakeSymbol(text, '-');
    if (!isWest && !TakeSymbol(text, '+')) {
        return std::nullopt;
    }
    // The offset is read like a time of day, as "02", "0200" or "02:00".
    const auto offset = TakeDate(text, text.size() == 2 ? "HH" : (text.size() == 4 ? "HHmm" : "HH:mm"));
    if (!offset || !text.empty()) {
        return std::nullopt;
    }
    // West of Greenwich the clock is behind UTC, so the offset is added: 18:05-05:00 is 23:05 UTC.
    return LocalTimeAtInstant(isWest ? *ticks + *offset : *ticks - *offset);
}

std::string DateTime::ToIso8601() const {
    std::string text = ToString("yyyy-MM-ddTHH:mm:ss");
    if (ticks % TimeSpan::TicksPerSecond != 0) {
        // The fraction is not 0 here, so a digit is left after trimming: 2'500'000 ticks give
        // ".25".
        text += "." + TrimEnd(Fraction(ticks, FractionDigits), "0");
    }
    if (kind == DateTimeKind::Local) {
        const TimeSpan offset(ZoneOffsetAtLocalTime(ticks));
        // The sign is a literal of the format, since a formatted span shows none.
        text += offset.ToString(offset < TimeSpan::Zero() ? "-hh:mm" : "+hh:mm");
    } else if (kind == DateTimeKind::Utc) {
        text += 'Z';
    }
    return text;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format,
                                             DateTimeKind kind) {
    const auto ticks = TakeDate(text, format);
    // Text left over after the format makes the whole parse fail.
    return ticks && text.empty() ? std::optional(DateTime(*ticks, kind)) : std::nullopt;
}

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty() || format == "G") {
        format = "MM/dd/yyyy HH:mm:ss";
    }
    Fields fields{Year(), Month(), Day(), Hour(), Minute(), Second()};
    std::string text;
    while (!format.empty()) {
        const auto [symbol, width] = TakeToken(format, "yMdHmsf");
        if (width == 0) {
            text += symbol;
        } else if (const int* field = fields.Find(symbol)) {
            // Short years keep their last two digits, the reverse of what TakeDate adds.
            text += Digits(symbol == 'y' && width <= 2 ? *field % 100 : *field, width);
        } else {
            text += Fraction(ticks, width);
        }
    }
    return text;
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDay(ticks).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDay(ticks).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDay(ticks).day()));
}

DateTime DateTime::ToLocalTime() const {
    return kind == DateTimeKind::Local ? *this : LocalTimeAtInstant(ticks);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) {
        return *this;
    }
    // Clamped for the same reason as in LocalTimeAtInstant.
    return DateTime(std::clamp<std::int64_t>(ticks - ZoneOffsetAtLocalTime(ticks), 0, MaxTicks),
                    DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixSeconds() const {
    // Ticks are never negative, so dividing before subtracting rounds down on both sides of 1970:
    // half a second before the epoch gives -1.
    return ToUniversalTime().ticks / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
}

DateTime DateTime::operator+(TimeSpan span) const {
    // The cap prevents overflow with huge spans and still exceeds MaxTicks, so the constructor
    // throws.
    return DateTime(ticks + std::min(span.Ticks(), MaxTicks + 1), kind);
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/date_time.h"

namespace engine {

using PreferenceValue = std::variant<int, float, std::string>;

// One key of the preference store and what its readers can use under it: the type and, for integers and
// dates, the range that the game's arithmetic and tables carry. It is declared once, where the key's name
// is, and it stands for that name wherever a text is wanted. The store drops a value outside it as it opens,
// as it does a value that cannot be read (see PreferenceStore::Declare), so no reader ever sees one.
//
// A range that depends on content, such as a rank inside the rank table, is checked by its reader with the
// table in hand; the declaration gives the bounds that hold whatever the content.
class PreferenceKey {
public:
    enum class Kind : std::uint8_t {
        Integer,
        Float,
        Text,
        Date,  // A DateTime as the decimal text of its binary form.
    };

    static constexpr std::int64_t NoLeast = std::numeric_limits<int>::min();
    static constexpr std::int64_t NoMost = std::numeric_limits<int>::max();

    constexpr PreferenceKey(std::string_view name, Kind kind, std::int64_t least = NoLeast,
                            std::int64_t most = NoMost)
        : name(name), kind(kind), least(least), most(most) {}

    // The same value under many keys: the name, "_" and an id ("tank_level" for "tank_level_sloop"). A name
    // that ends in "_" takes the id bare.
    constexpr PreferenceKey PerId() const {
        PreferenceKey key = *this;
        key.isPerId = true;
        return key;
    }
    // The stored keys are the name after `prefix`, as the game's own are.
    constexpr PreferenceKey After(std::string_view prefix) const {
        PreferenceKey key = *this;
        key.prefix = prefix;
        return key;
    }

    constexpr std::string_view Name() const { return name; }
    constexpr operator std::string_view() const { return name; }  // NOLINT: a key stands for its name.
    constexpr Kind GetKind() const { return kind; }
    constexpr std::int64_t Least() const { return least; }
    constexpr std::int64_t Most() const { return most; }
    constexpr bool IsPerId() const { return isPerId; }

    // Whether `storedKey` is this key, or one of its ids; the length of what matched, for the closest match.
    std::optional<std::size_t> Match(std::string_view storedKey) const;
    // Why the game cannot use `value` under this key, or nothing when it can.
    std::optional<std::string> Refusal(const PreferenceValue& value) const;

private:
    std::string_view prefix;
    std::string_view name;
    Kind kind;
    std::int64_t least;
    std::int64_t most;
    bool isPerId = false;
};

// The common shapes, so that a declaration reads as what the value is.
constexpr PreferenceKey StoredFlag(std::string_view name) {
    return {name, PreferenceKey::Kind::Integer, 0, 1};
}
// How many of something there are: never fewer than none.
constexpr PreferenceKey StoredCount(std::string_view name, std::int64_t most = PreferenceKey::NoMost) {
    return {name, PreferenceKey::Kind::Integer, 0, most};
}
constexpr PreferenceKey StoredInteger(std::string_view name, std::int64_t least, std::int64_t most) {
    return {name, PreferenceKey::Kind::Integer, least, most};
}
constexpr PreferenceKey StoredFloat(std::string_view name) {
    return {name, PreferenceKey::Kind::Float};
}
// A text, a JSON record among them: its reader checks what is inside.
constexpr PreferenceKey StoredText(std::string_view name) {
    return {name, PreferenceKey::Kind::Text};
}
// A moment of the game's clock, or one worked out from it. A year is kept clear at either end of the
// calendar, so that adding or taking the game's lengths of time (a cooldown, a day, an offer's weeks) never
// leaves it.
constexpr PreferenceKey StoredDate(std::string_view name) {
    constexpr auto TicksBefore = [](std::int64_t year) {
        const std::int64_t past = year - 1;
        return (past * 365 + past / 4 - past / 100 + past / 400) * TimeSpan::TicksPerDay;
    };
    return {name, PreferenceKey::Kind::Date, TicksBefore(2), TicksBefore(9999)};
}

}  // namespace engine

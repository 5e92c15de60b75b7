/*
 * Turns typed values into the integers, floats and texts that the preference store holds, and back
 * again. The richer types are built on the basic ones: bools pass through SetInt and GetInt,
 * doubles and dates through SetString and GetString, so the immediate save is decided in one
 * place. A stored value that fails its check yields the caller's default, and integer ranges and
 * dates also have the bad entry dropped.
 */
#include "framework/custom_player_prefs.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/text.h"
#include "engine/storage/preference_store.h"

namespace framework {
namespace {

using engine::Preferences;

constexpr int BoolTrueIntValue = 1;
constexpr int BoolFalseIntValue = 0;
constexpr std::string_view DoubleFormatSpecifier = "G17";

void SaveIf(bool isWanted) {
    if (isWanted) {
        CustomPlayerPrefs::Save();
    }
}

}  // namespace

void CustomPlayerPrefs::SetBool(std::string_view key, bool value, bool isSaveImmediately) {
    SetInt(key, value ? BoolTrueIntValue : BoolFalseIntValue, isSaveImmediately);
}

bool CustomPlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    // The default is encoded first, so an absent key compares like a stored one. A stored 2 reads
    // as false even when the default is true.
    return GetInt(key, defaultValue ? BoolTrueIntValue : BoolFalseIntValue) == BoolTrueIntValue;
}

void CustomPlayerPrefs::SetInt(std::string_view key, int value, bool isSaveImmediately) {
    Preferences().SetInt(key, value);
    SaveIf(isSaveImmediately);
}

int CustomPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Preferences().GetInt(key, defaultValue);
}

// Both bounds are inclusive. With bounds 1 and 5 and a default of 1, a stored 5 is returned, while
// a stored 9 is dropped and 1 comes back.
int CustomPlayerPrefs::GetIntWithin(std::string_view key, int least, int most, int defaultValue) {
    const int value = GetInt(key, defaultValue);
    if (value >= least && value <= most) {
        return value;
    }
    // With no stored value, GetInt has returned the default, which may itself lie outside the
    // bounds; then there is nothing to drop.
    if (HasKey(key)) {
        DropUnreadable(key, fmt::format("{} is outside the range from {} to {}", value, least, most));
    }
    return defaultValue;
}

void CustomPlayerPrefs::SetFloat(std::string_view key, float value, bool isSaveImmediately) {
    Preferences().SetFloat(key, value);
    SaveIf(isSaveImmediately);
}

float CustomPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Preferences().GetFloat(key, defaultValue);
}

void CustomPlayerPrefs::SetString(std::string_view key, std::string_view value, bool isSaveImmediately) {
    Preferences().SetString(key, value);
    SaveIf(isSaveImmediately);
}

std::string CustomPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Preferences().GetString(key, defaultValue);
}

void CustomPlayerPrefs::SetDouble(std::string_view key, double value, bool isSaveImmediately) {
    SetString(key, engine::ToText(value, DoubleFormatSpecifier), isSaveImmediately);
}

double CustomPlayerPrefs::GetDouble(std::string_view key, double defaultValue) {
    // An absent key gives an empty text, which takes the same path to the default as a damaged
    // one. The damaged text stays in the store, unlike a bad date.
    return engine::ParseDouble(GetString(key)).value_or(defaultValue);
}

void CustomPlayerPrefs::SetDateTime(std::string_view key, engine::DateTime value, bool isSaveImmediately) {
    SetString(key, engine::ToText(value.ToBinary()), isSaveImmediately);
}

engine::DateTime CustomPlayerPrefs::GetDateTime(std::string_view key, engine::DateTime defaultValue) {
    const std::string text = GetString(key);
    // Tested before parsing, so that an absent key is not reported as unreadable.
    if (text.empty()) {
        return defaultValue;
    }
    if (const auto binary = engine::ParseInt64(text)) {
        try {
            return engine::DateTime::FromBinary(*binary);
        } catch (const std::out_of_range&) {  // A number whose ticks lie past the year 9999.
        }
    }
    // Reached both by text that is no integer and by an integer that FromBinary rejects.
    DropUnreadable(key, "it is not a date");
    return defaultValue;
}

bool CustomPlayerPrefs::HasKey(std::string_view key) {
    return Preferences().HasKey(key);
}

void CustomPlayerPrefs::DeleteKey(std::string_view key) {
    Preferences().DeleteKey(key);
    Save();
}

void CustomPlayerPrefs::DeleteAll() {
    Preferences().DeleteAll();
    Save();
}

void CustomPlayerPrefs::Save() {
    Preferences().Save();
}

void CustomPlayerPrefs::DropUnreadable(std::string_view key, std::string_view reason) {
    Preferences().DropUnreadable(key, reason);
}

}  // namespace framework

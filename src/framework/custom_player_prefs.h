#pragma once

#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/core/describe.h"
#include "engine/core/json.h"

namespace framework {

// The one door to the preference store, and the home of every stored encoding. Keys are used as given.
// A write reaches the disk with the store's next commit, or at once with `isSaveImmediately`.
class CustomPlayerPrefs {
public:
    // As the integers 1 and 0; only a 1 reads as true.
    static void SetBool(std::string_view key, bool value, bool isSaveImmediately = false);
    static bool GetBool(std::string_view key, bool defaultValue = false);

    static void SetInt(std::string_view key, int value, bool isSaveImmediately = false);
    static int GetInt(std::string_view key, int defaultValue = 0);

    // For a value whose range a content table bounds: one outside `least` to `most` is dropped as
    // unreadable and reads as the default.
    static int GetIntWithin(std::string_view key, int least, int most, int defaultValue = 0);

    static void SetFloat(std::string_view key, float value, bool isSaveImmediately = false);
    static float GetFloat(std::string_view key, float defaultValue = 0);

    static void SetString(std::string_view key, std::string_view value, bool isSaveImmediately = false);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    // As text of 17 significant digits; a text that is no number reads as the default.
    static void SetDouble(std::string_view key, double value, bool isSaveImmediately = false);
    static double GetDouble(std::string_view key, double defaultValue = 0);

    // As the decimal text of the binary form. Any other text is dropped as unreadable and reads as the
    // default, where a format failure would once have been thrown: one damaged value must not keep the
    // game from starting, and the rest of the save is kept.
    static void SetDateTime(std::string_view key, engine::DateTime value, bool isSaveImmediately = false);
    static engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue = {});

    // As JSON text, or the empty text for an absent optional or pointer. Reading is lenient; what cannot
    // be made to fit is dropped as unreadable and reads as the default.
    template <class T>
    static void SetObjectValue(std::string_view key, const T& value, bool saveImmediately = false) {
        const std::string json = engine::ToJsonText(value);
        SetString(key, json == "null" ? "" : json, saveImmediately);
    }

    template <class T>
    static T GetObjectValue(std::string_view key, T defaultValue = {}) {
        const std::string json = GetString(key);
        if (json.empty()) {
            return defaultValue;
        }
        try {
            return engine::FromJsonText<T>(json, key);
        } catch (const engine::JsonError& error) {
            DropUnreadable(key, error.what());
            return defaultValue;
        }
    }

    template <class E>
    static void SetEnumValue(std::string_view key, E value, bool isSaveImmediately = false) {
        SetInt(key, static_cast<int>(value), isSaveImmediately);
    }

    template <class E>
    static E GetEnumValue(std::string_view key, E defaultValue = {}) {
        return static_cast<E>(GetInt(key, static_cast<int>(defaultValue)));
    }

    static bool HasKey(std::string_view key);
    // Both save at once.
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

private:
    // The key counts as absent from now on; see engine::PreferenceStore::DropUnreadable.
    static void DropUnreadable(std::string_view key, std::string_view reason);
};

}  // namespace framework

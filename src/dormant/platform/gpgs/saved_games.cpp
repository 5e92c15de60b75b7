/*
 * Keeps the saved game as a map of typed values and exchanges it with the plug-in as one JSON
 * object. Initialize() has to find a signed-in player first; until then saving, loading and
 * deleting at the service return without a call. Setters change the map, and Save() sends the
 * whole of it. A load is answered through OnJsonGameProgressLoaded(), which replaces the map, so
 * values not yet saved are lost then. Getters convert between types, because a number read back
 * from JSON may have another type than the one set.
 */
#include "dormant/platform/gpgs/saved_games.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "dormant/platform/gpgs/game_services.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "framework/custom_debug.h"
#include "platform/native/java_callback.h"
#include "platform/native/native_plugins.h"

namespace platform::gpgs {
namespace {

void Call(const char* method, const NativeArgs& args = {}) {
    NativePlugins().CallStatic(SavedGamesGpgs::SavedGamesClass, method, args);
}

// The standard conversions of a stored value type; a text is not converted.
template <class T>
std::optional<T> Convert(const SavedGamesGpgs::Value& value) {
    return std::visit(
        [](const auto& stored) -> std::optional<T> {
            using S = std::decay_t<decltype(stored)>;
            // Texts come first, so a text "5" asked for as an int gives no value, and the getter
            // falls back to its default instead of throwing.
            if constexpr (std::is_same_v<S, std::string>) {
                if constexpr (std::is_same_v<T, std::string>) {
                    return stored;
                }
                return std::nullopt;
            } else if constexpr (std::is_same_v<T, std::string>) {
                // Must precede the integer branch: bool counts as an integral type and would be
                // printed there as a number.
                if constexpr (std::is_same_v<S, bool>) {
                    return stored ? "True" : "False";
                } else if constexpr (std::is_same_v<S, engine::DateTime>) {
                    return stored.ToIso8601();
                } else if constexpr (std::is_integral_v<S>) {
                    return engine::ToText(stored);
                } else {
                    return engine::PrintJson(engine::Json(stored));
                }
            } else if constexpr (std::is_same_v<S, engine::DateTime> || std::is_same_v<T, engine::DateTime>) {
                // A date converts to a date or, in the branch above, to a text. Other pairs with a
                // date on one side throw, whatever default the caller gave.
                if constexpr (std::is_same_v<S, T>) {
                    return stored;
                }
                throw std::invalid_argument("A stored value cannot be read as a date");
            } else if constexpr (std::is_same_v<T, int>) {
                // Fractions round to the nearest whole number, halves away from zero: 2.5 gives 3
                // and -2.5 gives -3. The range is tested as a double before the cast, so a stored
                // 3000000000 throws, being above 2147483647.
                const double number = std::is_floating_point_v<S> ? std::round(static_cast<double>(stored))
                                                                  : static_cast<double>(stored);
                if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                    throw std::overflow_error("A stored number does not fit an integer");
                }
                return static_cast<int>(number);
            } else {
                // Reached for bool, float and double. As a bool, 0 is false and other numbers are
                // true, so 0.5 gives true; no rounding takes place first.
                return static_cast<T>(stored);
            }
        },
        value);
}

engine::Json ToJson(const SavedGamesGpgs::Value& value) {
    return std::visit(
        [](const auto& stored) -> engine::Json {
            using S = std::decay_t<decltype(stored)>;
            if constexpr (std::is_same_v<S, engine::DateTime>) {
                // JSON has no date type, so a date leaves as text and is a text when it is read
                // back.
                return stored.ToIso8601();
            } else {
                return stored;
            }
        },
        value);
}

}  // namespace

bool SavedGamesGpgs::IsAuthenticated() {
    // The first test keeps the permission questions from reaching the bridge before Initialize()
    // has succeeded. Both permissions are then needed.
    return isInitialized && socialGpgs.HasPermission(GooglePermission::DriveAppFolder) &&
           socialGpgs.HasPermission(GooglePermission::GamesLite);
}

void SavedGamesGpgs::Initialize() {
    if (isInitialized) {
        return;
    }
    // Sent before the sign-in is checked, so it goes out again when Initialize() runs a second
    // time after a sign-in.
    Call(InitMethodName);
    ILocalUserGpgs* user = socialGpgs.LocalUser();
    if (user && user->Authenticated()) {
        framework::CustomDebug::Log("SavedGamesGpgs initialized.");
        // Set before the callbacks are handed over, since the handler of a failed save asks for a
        // load, and that load tests this flag.
        isInitialized = true;
        // The order counts: the save result comes first, the loaded text second. Both lambdas hold
        // a plain this, so the object must live as long as the plug-in may answer.
        Call(SetCallbacksMethodName, {NxAndroidJavaCallback::ProxyCallback(engine::Action<bool>(
                                          [this](bool success) { OnGameProgressSaved(success); })),
                                      NxAndroidJavaCallback::ProxyCallback(engine::Action<std::string>(
                                          [this](std::string json) { OnJsonGameProgressLoaded(json); }))});
        return;
    }
    framework::CustomDebug::Log("Try authenticate for initialize SavedGamesGpgs");
    if (user) {
        // On success this starts over and should now take the signed-in branch above. On failure
        // nothing is set, so a later Initialize() can try again.
        user->Authenticate([this](bool success) {
            if (success) {
                Initialize();
            }
        });
    }
}

void SavedGamesGpgs::Set(const std::string& key, Value value, bool shouldSaveImmediately) {
    // Replaces an earlier value together with its type: a key that held an int may hold a text
    // afterwards.
    gameProgress[key] = std::move(value);
    if (shouldSaveImmediately) {
        Save();
    }
}

void SavedGamesGpgs::SetBool(const std::string& key, bool value, bool save) {
    Set(key, value, save);
}
void SavedGamesGpgs::SetFloat(const std::string& key, float value, bool save) {
    Set(key, value, save);
}
void SavedGamesGpgs::SetDouble(const std::string& key, double value, bool save) {
    Set(key, value, save);
}
void SavedGamesGpgs::SetInt(const std::string& key, int value, bool save) {
    Set(key, value, save);
}
void SavedGamesGpgs::SetDateTime(const std::string& key, engine::DateTime value, bool save) {
    Set(key, value, save);
}
void SavedGamesGpgs::SetString(const std::string& key, const std::string& value, bool save) {
    Set(key, value, save);
}

// T comes from the default value, so the type of the default decides the conversion. The default
// is returned for a missing key and for a text asked for as something else.
template <class T>
static T Lookup(const std::map<std::string, SavedGamesGpgs::Value>& progress, const std::string& key,
                T fallback) {
    const auto found = progress.find(key);
    if (found == progress.end()) {
        return fallback;
    }
    return Convert<T>(found->second).value_or(fallback);
}

bool SavedGamesGpgs::GetBool(const std::string& key, bool defaultValue) const {
    return Lookup(gameProgress, key, defaultValue);
}
float SavedGamesGpgs::GetFloat(const std::string& key, float defaultValue) const {
    return Lookup(gameProgress, key, defaultValue);
}
double SavedGamesGpgs::GetDouble(const std::string& key, double defaultValue) const {
    return Lookup(gameProgress, key, defaultValue);
}
int SavedGamesGpgs::GetInt(const std::string& key, int defaultValue) const {
    return Lookup(gameProgress, key, defaultValue);
}
engine::DateTime SavedGamesGpgs::GetDateTime(const std::string& key, engine::DateTime defaultValue) const {
    return Lookup(gameProgress, key, defaultValue);
}
std::optional<std::string> SavedGamesGpgs::GetString(const std::string& key,
                                                     std::optional<std::string> defaultValue) const {
    // Does its own search because the default is optional here: a caller can pass no default and
    // so tell a missing key from an empty text.
    const auto found = gameProgress.find(key);
    if (found == gameProgress.end()) {
        return defaultValue;
    }
    const std::optional<std::string> text = Convert<std::string>(found->second);
    return text ? text : defaultValue;
}

void SavedGamesGpgs::DeleteKey(const std::string& key) {
    // Saves just when a key was really removed, so deleting an unknown key sends nothing.
    if (gameProgress.erase(key) > 0) {
        Save();
    }
}

void SavedGamesGpgs::DeleteAll() {
    // An empty map is not sent again. This clears the values and saves an empty object;
    // DeleteGameProgress() is the call that deletes at the service.
    if (!gameProgress.empty()) {
        gameProgress.clear();
        Save();
    }
}

void SavedGamesGpgs::Save() {
    if (!IsAuthenticated()) {
        return;
    }
    // Started as an object so that an empty map is written as {} and not as null, which the reader
    // would reject.
    engine::Json json = engine::Json::object();
    for (const auto& [key, value] : gameProgress) {
        json[key] = ToJson(value);
    }
    const std::string text = engine::PrintJson(json);
    framework::CustomDebug::Log("Save GameProgress " + text);
    Call(SaveGameProgressMethodName, {text});
}

void SavedGamesGpgs::LoadGameProgress() {
    if (IsAuthenticated()) {
        framework::CustomDebug::Log("Load GameProgress");
        Call(LoadGameProgressMethodName);
    }
}

void SavedGamesGpgs::DeleteGameProgress() {
    // Leaves the map in memory alone, so a later Save() writes the old values back.
    if (IsAuthenticated()) {
        framework::CustomDebug::Log("Delete GameProgress");
        Call(DeleteGameProgressMethodName);
    }
}

void SavedGamesGpgs::OnGameProgressSaved(bool success) {
    framework::CustomDebug::Log(std::string("Gpgs: game progress saved ") + (success ? "True" : "False"));
    // After a failed save the service's own copy is requested. Its answer replaces the map,
    // including the values that could not be saved. Listeners hear of the failure after the
    // request has gone out.
    if (!success) {
        isLoaded = false;
        LoadGameProgress();
    }
    OnProgressSaved.Raise(success);
}

void SavedGamesGpgs::OnJsonGameProgressLoaded(const std::string& json) {
    framework::CustomDebug::Log("Gpgs: json game progress loaded " + json);
    isLoaded = false;
    // Cleared before the text is read, so an empty or broken answer leaves no values behind, not
    // the previous ones.
    gameProgress.clear();
    engine::Json object;
    bool isRead = false;
    if (!json.empty()) {
        try {
            object = engine::ParseJson(json, "saved game");
            // Valid JSON is not enough: a bare 5 or a list has no keys and counts as unreadable.
            isRead = object.is_object();
        } catch (const engine::JsonError&) {
            isRead = false;
        }
    }
    if (!isRead) {
        OnProgressLoad.Raise(false);
        return;
    }
    // Whole numbers are tested before numbers in general, which include them: 7 is kept as a
    // 64-bit integer and 7.5 as a double. Nulls, lists and nested objects are left out, so their
    // keys count as missing.
    for (const auto& [key, value] : object.items()) {
        if (value.is_boolean()) {
            gameProgress[key] = value.get<bool>();
        } else if (value.is_number_integer()) {
            gameProgress[key] = value.get<std::int64_t>();
        } else if (value.is_number()) {
            gameProgress[key] = value.get<double>();
        } else if (value.is_string()) {
            gameProgress[key] = value.get<std::string>();
        }
    }
    // Raised before the flag is set: a listener sees the new values, but IsLoaded() is still false
    // while it runs.
    OnProgressLoad.Raise(true);
    isLoaded = true;
}

}  // namespace platform::gpgs

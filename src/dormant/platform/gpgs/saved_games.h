/*
 * Offers a key-value store whose changes stay in memory until they are saved, with one version
 * that uses the plug-in and one that ignores everything. Call Initialize() first, then
 * LoadGameProgress(), and wait for OnProgressLoad before reading, because the loaded game replaces
 * what is in memory. Setters save at once if asked; otherwise call Save() after a group of
 * changes. Saves and loads are answered later through the two handlers, which raise the events.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "engine/core/date_time.h"
#include "engine/core/event.h"

// The player's progress in the store's saved-games service: typed values in memory, written to the service as
// one JSON object and read back from it. It needs a signed-in player and two permissions.
namespace platform::gpgs {

class ISocialGpgs;

// The player's saved game with the store, as typed values.
class ISavedGamesGpgs {
public:
    virtual ~ISavedGamesGpgs() = default;

    // Carries whether the answer could be read. The values in memory have been replaced by then,
    // or emptied if it is false.
    engine::Event<bool> OnProgressLoad;
    // Carries the service's answer to a save. A Save() that is skipped for want of a sign-in or
    // permission raises nothing.
    engine::Event<bool> OnProgressSaved;

    virtual bool IsAuthenticated() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Initialize() = 0;
    // With the flag left false, a setter touches memory alone, so several changes can go out in
    // one Save().
    virtual void SetBool(const std::string& key, bool value, bool shouldSaveImmediately = false) = 0;
    virtual void SetFloat(const std::string& key, float value, bool shouldSaveImmediately = false) = 0;
    virtual void SetDouble(const std::string& key, double value, bool shouldSaveImmediately = false) = 0;
    virtual void SetInt(const std::string& key, int value, bool shouldSaveImmediately = false) = 0;
    virtual void SetDateTime(const std::string& key, engine::DateTime value,
                             bool shouldSaveImmediately = false) = 0;
    virtual void SetString(const std::string& key, const std::string& value,
                           bool shouldSaveImmediately = false) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue = false) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0) const = 0;
    virtual double GetDouble(const std::string& key, double defaultValue = 0) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual engine::DateTime GetDateTime(const std::string& key,
                                         engine::DateTime defaultValue = {}) const = 0;
    // Optional both ways, so a missing key need not look like an empty text.
    virtual std::optional<std::string> GetString(const std::string& key,
                                                 std::optional<std::string> defaultValue = {}) const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() = 0;
    // Returns before the values are there; the result is announced by OnProgressLoad.
    virtual void LoadGameProgress() = 0;
    virtual void DeleteGameProgress() = 0;
};

// The saved game through the maker's plug-in.
class SavedGamesGpgs final : public engine::Owner, public ISavedGamesGpgs {
public:
    // Like the other plug-in names, these are matched at run time and must equal the names on the
    // Java side.
    static constexpr auto SavedGamesClass = "com.nimbrel.NxSocialGPGS.NxSavedGamesGPGS";
    static constexpr auto InitMethodName = "NxSavedGamesGPGSInit";
    static constexpr auto SetCallbacksMethodName = "NxSavedGamesGPGSSetCallbacks";
    static constexpr auto LoadGameProgressMethodName = "NxSavedGamesGPGSLoadGameProgress";
    static constexpr auto SaveGameProgressMethodName = "NxSavedGamesGPGSSaveGameProgress";
    static constexpr auto DeleteGameProgressMethodName = "NxSavedGamesGPGSDeleteGameProgress";

    // A value as set, or as read back from JSON: whole numbers then come as 64-bit integers.
    using Value = std::variant<bool, float, double, int, std::int64_t, engine::DateTime, std::string>;

    // Keeps a plain reference, so the bridge must outlive this object. Nothing is sent to the
    // plug-in until Initialize().
    explicit SavedGamesGpgs(ISocialGpgs& social) : socialGpgs(social) {}

    bool IsAuthenticated() override;
    // Tells that the last load was read in full. Setting or saving values does not make it true.
    bool IsLoaded() const override { return isLoaded; }
    void Initialize() override;
    // Keep the default arguments here equal to those of the interface: the compiler takes them
    // from the type the caller holds, not from the object's real class.
    void SetBool(const std::string& key, bool value, bool shouldSaveImmediately = false) override;
    void SetFloat(const std::string& key, float value, bool shouldSaveImmediately = false) override;
    void SetDouble(const std::string& key, double value, bool shouldSaveImmediately = false) override;
    void SetInt(const std::string& key, int value, bool shouldSaveImmediately = false) override;
    void SetDateTime(const std::string& key, engine::DateTime value,
                     bool shouldSaveImmediately = false) override;
    void SetString(const std::string& key, const std::string& value,
                   bool shouldSaveImmediately = false) override;
    // Throw std::overflow_error for a stored number that the type cannot hold.
    bool GetBool(const std::string& key, bool defaultValue = false) const override;
    float GetFloat(const std::string& key, float defaultValue = 0) const override;
    double GetDouble(const std::string& key, double defaultValue = 0) const override;
    // Stored fractions are rounded, not cut off: 2.5 reads as 3.
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    engine::DateTime GetDateTime(const std::string& key, engine::DateTime defaultValue = {}) const override;
    std::optional<std::string> GetString(const std::string& key,
                                         std::optional<std::string> defaultValue = {}) const override;
    // Looks in memory, so before a load it does not tell what the service holds.
    bool HasKey(const std::string& key) const override { return gameProgress.contains(key); }
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;
    void LoadGameProgress() override;
    void DeleteGameProgress() override;

    // The native side's two answers.
    void OnGameProgressSaved(bool success);
    // Takes the whole saved game as one JSON text and replaces the values in memory. An empty or
    // unreadable text empties them.
    void OnJsonGameProgressLoaded(const std::string& json);

private:
    // The common path of the typed setters, which differ in the type they put into the variant.
    void Set(const std::string& key, Value value, bool shouldSaveImmediately);

    ISocialGpgs& socialGpgs;
    // Sorted by key, so equal contents are gone through in the same order at each save. Setters,
    // deletions and a finished load change it at once, without asking the service.
    std::map<std::string, Value> gameProgress;
    // Set by Initialize() once a signed-in player is found, and not reset afterwards; the
    // permissions are asked again each time.
    bool isInitialized = false;
    // Goes false when a load's answer arrives or a save fails, and true after the listeners have
    // heard of a successful load.
    bool isLoaded = false;
};

// Everything does nothing; getters give the zero value whatever the default.
class SavedGamesGpgsDummy final : public ISavedGamesGpgs {
public:
    bool IsAuthenticated() override { return false; }
    bool IsLoaded() const override { return false; }
    void Initialize() override {}
    void SetBool(const std::string&, bool, bool = false) override {}
    void SetFloat(const std::string&, float, bool = false) override {}
    void SetDouble(const std::string&, double, bool = false) override {}
    void SetInt(const std::string&, int, bool = false) override {}
    void SetDateTime(const std::string&, engine::DateTime, bool = false) override {}
    void SetString(const std::string&, const std::string&, bool = false) override {}
    // For a missing key the real class would return the default: GetInt("level", 5) gives 5 there
    // and 0 here. Callers that need their default must check IsAuthenticated() or HasKey() first.
    bool GetBool(const std::string&, bool = false) const override { return false; }
    float GetFloat(const std::string&, float = 0) const override { return 0; }
    double GetDouble(const std::string&, double = 0) const override { return 0; }
    int GetInt(const std::string&, int = 0) const override { return 0; }
    engine::DateTime GetDateTime(const std::string&, engine::DateTime = {}) const override { return {}; }
    // Gives no text even when the caller passed a default, so test the result before using it.
    std::optional<std::string> GetString(const std::string&, std::optional<std::string> = {}) const override {
        return std::nullopt;
    }
    bool HasKey(const std::string&) const override { return false; }
    void DeleteKey(const std::string&) override {}
    void DeleteAll() override {}
    void Save() override {}
    // No method here raises the two events, so a caller must not hold up the game waiting for
    // OnProgressLoad.
    void LoadGameProgress() override {}
    void DeleteGameProgress() override {}
};

}  // namespace platform::gpgs

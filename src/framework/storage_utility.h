#pragma once

#include <string>
#include <string_view>

#include "engine/core/global.h"
#include "framework/custom_player_prefs.h"

namespace framework {

// Texts in the player's preferences; nothing to start, and a write is not flushed.
class AndroidPlayerPrefsStorage final {
public:
    void Initialize() {}
    // Empty when absent.
    std::string Load(std::string_view key) { return CustomPlayerPrefs::GetString(key); }
    void Save(std::string_view key, std::string_view value) { CustomPlayerPrefs::SetString(key, value); }
    void Remove(std::string_view key) { CustomPlayerPrefs::DeleteKey(key); }
};

// Texts by key in whichever storage suits the platform.
class StorageUtility {
public:
    static StorageUtility& Instance() { return engine::Global<StorageUtility>(); }

    StorageUtility() { concreteStorage.Initialize(); }

    std::string Load(std::string_view key) { return concreteStorage.Load(key); }
    void Save(std::string_view key, std::string_view value) { concreteStorage.Save(key, value); }
    void Remove(std::string_view key) { concreteStorage.Remove(key); }

private:
    AndroidPlayerPrefsStorage concreteStorage;
};

}  // namespace framework

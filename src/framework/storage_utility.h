#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/global.h"
#include "framework/custom_player_prefs.h"

namespace framework {

class IStorage {
public:
    virtual ~IStorage() = default;
    virtual void Initialize() = 0;
    virtual std::string Load(std::string_view key) = 0;  // Empty when absent.
    virtual void Save(std::string_view key, std::string_view value) = 0;
    virtual void Remove(std::string_view key) = 0;
};

class AndroidPlayerPrefsStorage final : public IStorage {
public:
    void Initialize() override {}
    std::string Load(std::string_view key) override { return CustomPlayerPrefs::GetString(key); }
    void Save(std::string_view key, std::string_view value) override {
        CustomPlayerPrefs::SetString(key, value);
    }
    void Remove(std::string_view key) override { CustomPlayerPrefs::DeleteKey(key); }
};

// Texts by key in whichever storage suits the platform.
class StorageUtility {
public:
    static StorageUtility& Instance() { return engine::Global<StorageUtility>(); }

    StorageUtility() { concreteStorage->Initialize(); }

    std::string Load(std::string_view key) { return concreteStorage->Load(key); }
    void Save(std::string_view key, std::string_view value) { concreteStorage->Save(key, value); }
    void Remove(std::string_view key) { concreteStorage->Remove(key); }

private:
    std::unique_ptr<IStorage> concreteStorage = std::make_unique<AndroidPlayerPrefsStorage>();
};

}  // namespace framework

#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/function.h"
#include "engine/core/owner.h"
#include "framework/custom_player_prefs.h"
#include "framework/startup/initializable_service.h"

namespace platform {

// How one type of value goes into the preference store and comes back.
struct DataStateCodec {
    void (*write)(std::string_view key, const std::any& value);
    std::any (*read)(std::string_view key, const std::any& defaultValue);
    std::any (*typeDefault)();

    template <class T>
    static const DataStateCodec& Of();
};

// A tree of values of any type, addressed by dot-separated paths ("ab.group"), with listeners on exact
// paths. Reading a value as another type than it holds throws std::bad_any_cast and changes nothing.
class DataState {
public:
    using UpdateCallback = engine::Action<const std::any&, const std::any&>;  // Old, then new.

    // A callback on one exact path; stopping its group, the one current when it was added, removes it.
    struct StateListener {
        UpdateCallback updateCallback;
        std::string groupName;
        std::string listenValue;
    };

    DataState();
    ~DataState();

    bool TryGetAny(std::string_view path, std::any& value) const;
    // Stores the value and tells the listeners of the path: the old value is given as `oldValue`.
    void SetAny(std::string_view path, std::any value, const std::any& oldValue);
    // Removes the value and the branch of the same name; nothing if there is no value.
    void Remove(std::string_view path);

    template <class T>
    bool TryGet(std::string_view path, T& value) const {
        std::any stored;
        if (!TryGetAny(path, stored)) {
            value = T{};
            return false;
        }
        value = stored.has_value() ? std::any_cast<T>(stored) : T{};
        return true;
    }
    template <class T>
    T Get(std::string_view path) const {
        T value{};
        TryGet(path, value);
        return value;
    }
    template <class T>
    void Set(std::string_view path, T value) {
        const T old = Get<T>(path);
        SetAny(path, std::any(std::move(value)), std::any(old));
    }

    void AddListener(std::string valueName, UpdateCallback callback);
    // The first one of that path only.
    void RemoveListener(std::string_view valueName);
    std::vector<StateListener> GetListeners(std::string_view valueName) const;
    // Listeners added from now on join this group.
    void Listen(std::string groupName) { currentGroup = std::move(groupName); }
    void Stop(std::string_view groupName);

private:
    struct StateLeaf;

    std::vector<StateListener> listeners;
    std::unique_ptr<StateLeaf> leaf;
    std::string currentGroup = "default";
};

// The kit's shared state tree, with values that can be written through to the preference store under their
// paths. Main thread only.
class IDataStateService {
public:
    virtual ~IDataStateService() = default;

    // The tree's value; else the stored one, or the default, which then enters the tree.
    template <class T>
    T Get(std::string_view path, T defaultValue = {}) {
        return std::any_cast<T>(GetOrLoad(path, DataStateCodec::Of<T>(), std::any(std::move(defaultValue))));
    }
    template <class T>
    bool TryGet(std::string_view path, T& value) const {
        return State().TryGet(path, value);
    }
    template <class T>
    void Set(std::string_view path, T value, bool writeToPrefs = false) {
        // Reading the old value first refuses a change of type before anything is written.
        const T old = State().Get<T>(path);
        if (writeToPrefs) {
            DataStateCodec::Of<T>().write(path, std::any(value));
        }
        State().SetAny(path, std::any(std::move(value)), std::any(old));
    }
    virtual void Remove(std::string_view path) = 0;
    virtual void AddListener(std::string valueName, DataState::UpdateCallback callback) = 0;
    virtual void RemoveListener(std::string_view valueName) = 0;

protected:
    virtual DataState& State() = 0;
    virtual const DataState& State() const = 0;
    virtual std::any GetOrLoad(std::string_view path, const DataStateCodec& codec, std::any defaultValue) = 0;
};

// The kit's data state service, started early in the queue.
class DataStateService final : public engine::Owner,
                               public IDataStateService,
                               public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IDataStateService> InitQueue{-667};

    // The first one asked for, or the container's, or a new one that the container then holds.
    static IDataStateService& Instance();

    void Remove(std::string_view path) override;
    void AddListener(std::string valueName, DataState::UpdateCallback callback) override;
    void RemoveListener(std::string_view valueName) override;
    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

private:
    DataState& State() override { return state; }
    const DataState& State() const override { return state; }
    std::any GetOrLoad(std::string_view path, const DataStateCodec& codec, std::any defaultValue) override;

    DataState state;
};

template <class T>
const DataStateCodec& DataStateCodec::Of() {
    using framework::CustomPlayerPrefs;
    static constexpr DataStateCodec codec{
        [](std::string_view key, const std::any& value) {
            const T& typed = std::any_cast<const T&>(value);
            if constexpr (std::is_same_v<T, bool>) {
                CustomPlayerPrefs::SetBool(key, typed);
            } else if constexpr (std::is_same_v<T, int>) {
                CustomPlayerPrefs::SetInt(key, typed);
            } else if constexpr (std::is_same_v<T, float>) {
                CustomPlayerPrefs::SetFloat(key, typed);
            } else if constexpr (std::is_same_v<T, std::string>) {
                CustomPlayerPrefs::SetString(key, typed);
            } else if constexpr (std::is_same_v<T, engine::DateTime>) {
                CustomPlayerPrefs::SetDateTime(key, typed);
            } else {
                CustomPlayerPrefs::SetObjectValue(key, typed);
            }
        },
        [](std::string_view key, const std::any& defaultValue) -> std::any {
            const T& fallback = std::any_cast<const T&>(defaultValue);
            if constexpr (std::is_same_v<T, bool>) {
                return CustomPlayerPrefs::GetBool(key, fallback);
            } else if constexpr (std::is_same_v<T, int>) {
                return CustomPlayerPrefs::GetInt(key, fallback);
            } else if constexpr (std::is_same_v<T, float>) {
                return CustomPlayerPrefs::GetFloat(key, fallback);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return CustomPlayerPrefs::GetString(key, fallback);
            } else if constexpr (std::is_same_v<T, engine::DateTime>) {
                return CustomPlayerPrefs::GetString(key).empty() ? fallback
                                                                 : CustomPlayerPrefs::GetDateTime(key);
            } else {
                return CustomPlayerPrefs::GetObjectValue<T>(key, fallback);
            }
        },
        []() -> std::any { return T{}; },
    };
    return codec;
}

}  // namespace platform

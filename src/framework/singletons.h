#pragma once

#include <memory>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/global.h"
#include "engine/scene/component.h"
#include "framework/type_id.h"

namespace framework {

// The bookkeeping of one SingletonComponent class.
class EngineSingleton {
public:
    explicit EngineSingleton(TypeId type) : type(type) {}

    void InternalAwake(engine::Component& component);
    void InternalDestroy();
    engine::Component* Existing() const { return instance.Get(); }
    // Null once the last instance has been destroyed, so that a shutdown brings nothing back to life.
    engine::Component* GetOrCreate(void (*addComponent)(engine::SceneObject&));

private:
    TypeId type;
    engine::Ref<engine::Component> instance;
    int globalInstanceCount = 0;
    bool destroySingletonCalled = false;
};

// The base of a component that exists once: the first to be created, or else one made on demand under
// "AutoSingletons". Overrides of OnCreated and OnDestroyed call these.
template <class T>
class SingletonComponent : public engine::Component {
public:
    static engine::Ref<T> Instance() {
        return static_cast<T*>(
            Books().GetOrCreate([](engine::SceneObject& object) { object.AddComponent<T>(); }));
    }

    static engine::Ref<T> InstanceIfExist() { return static_cast<T*>(Books().Existing()); }
    static bool HasFoundInstance() { return Books().Existing() != nullptr; }

    virtual bool IsSingletonObject() const { return true; }

protected:
    void OnCreated() override {
        if (IsSingletonObject()) {
            Books().InternalAwake(*this);
        }
    }

    void OnDestroyed() override {
        if (IsSingletonObject()) {
            Books().InternalDestroy();
        }
    }

private:
    // Only T derives from this base, so that a component names its own class.
    SingletonComponent() = default;
    friend T;

    // T's bookkeeping, a global of its own so that every class has one.
    struct OwnBooks : EngineSingleton {
        OwnBooks() : EngineSingleton(TypeId::Of<T>()) {}
    };

    static EngineSingleton& Books() { return engine::Global<OwnBooks>(); }
};

namespace detail {

std::string SettingsPathOf(const std::string& className);
void WarnOfMissingSettings(const std::string& className);

}  // namespace detail

// The base of a settings record that exists once and is named after its class: RateUsSettings is read from
// content/settings/rate_us_settings.json. Without that file, a record of default values takes its place.
template <class T>
class ScriptableSingleton {
public:
    static std::string FileName() { return TypeId::Of<T>().ShortName(); }

    static T& Instance() {
        if (!DoesInstanceExist()) {
            detail::WarnOfMissingSettings(FileName());
            Cached() = std::make_shared<T>();
        }
        return *Cached();
    }

    static bool DoesInstanceExist() {
        if (!Cached()) {
            if (const std::string path = detail::SettingsPathOf(FileName()); engine::HasContentJson(path)) {
                Cached() = engine::LoadRecord<T>(path);
            }
        }
        return Cached() != nullptr;
    }

private:
    // Only T derives from this base, so that a record names its own class.
    ScriptableSingleton() = default;
    friend T;

    // The one record, or none yet, kept in the engine.
    struct Slot {
        std::shared_ptr<T> instance;
    };

    static std::shared_ptr<T>& Cached() { return engine::Global<Slot>().instance; }
};

}  // namespace framework

#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/template.h"

namespace framework {

class PoolManager;

// A component of a pooled object's root that wants to know when the object goes back. Nothing else is reset:
// the object keeps its active flag and all its state, and only its new parent is inactive.
class IPoolRestorable {
public:
    virtual ~IPoolRestorable() = default;
    virtual void Restore() = 0;
};

// A component that wants to know when its pooled object is taken again.
class IPoolRespawnable {
public:
    virtual ~IPoolRespawnable() = default;
    virtual void Respawn() = 0;
};

// What objects are copied from: a template, or a live object such as a hidden sample row of a list.
class ObjectSource {
public:
    ObjectSource(const engine::TemplateBase& source) : fromTemplate(source) {}
    ObjectSource(const engine::SceneObject& original) : original(original) {}

    explicit operator bool() const { return fromTemplate || original; }
    std::string Key() const;
    engine::SceneObject& Instantiate(const engine::Placement& placement = {}) const;

private:
    engine::TemplateBase fromTemplate;
    engine::Ref<const engine::SceneObject> original;
};

// Keeps the copies of any number of templates for reuse, and destroys them only when it is cleared. The copy
// that has been idle longest is taken first; one that somebody else has destroyed is forgotten.
class Pool final : public engine::Owner {
public:
    explicit Pool(PoolManager& manager) : manager(manager) {}

    // Under the work anchor, where it last was in the world. Null for an empty source.
    engine::SceneObject* TakeSceneObject(const ObjectSource& source);

    template <class T>
    T* TakeObject(const engine::Template<T>& source) {
        engine::SceneObject* object = TakeSceneObject(source);
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            return object;
        } else {
            return object ? object->GetComponent<T>() : nullptr;
        }
    }

    // A plain object that the pool owns.
    template <std::derived_from<engine::Owner> T>
    T& TakeObject() {
        const auto create = []() -> std::unique_ptr<engine::Owner> { return std::make_unique<T>(); };
        return static_cast<T&>(TakePlainObject(typeid(T).name(), create));
    }

    // Takes back an object, or the object of a component. False if it is not this pool's; harmless to repeat.
    bool Restore(engine::Owner& target);

    // Whether IPoolRestorable components are told; at first they are.
    void SetRestoreComponentsByDefault(bool value, bool applyForAlreadyCreatedGroups);
    void SetRestoreComponentsForObject(const ObjectSource& source, bool value);

    // These destroy the idle objects and, with `clearWorkList`, those in use.
    void ClearGroup(const ObjectSource& source, bool clearWorkList);
    bool Clear(bool clearWorkList);  // True when nothing is left.

    int CreatedCount() const { return static_cast<int>(units.size()); }

private:
    using UnitKey = std::pair<std::uint32_t, std::uint32_t>;  // The target's lifetime.

    // The copies of one source: those waiting, longest idle first, and those in use.
    struct UnitGroup {
        std::deque<UnitKey> idleList;
        std::vector<UnitKey> workList;
        bool restoreComponents = true;
    };

    // One copy that the pool made, and the group it belongs to.
    struct PoolUnit {
        engine::Ref<engine::Owner> target;
        std::unique_ptr<engine::Owner> plainObject;  // Only for a plain object, which the pool owns.
        std::string group;
    };

    engine::Owner& TakePlainObject(const std::string& key, std::unique_ptr<engine::Owner> (*create)());
    UnitGroup& GetUnitGroup(const std::string& key);
    engine::Owner* TakeIdle(const std::string& key);
    void AddAtWork(PoolUnit unit);
    void ClearGroup(const std::string& key, bool clearWorkList);
    bool IsUsable(UnitKey key) const;
    void DestroyUnit(UnitKey key);

    PoolManager& manager;
    std::map<std::string, UnitGroup> poolCache;
    std::map<UnitKey, PoolUnit> units;
    bool restoreComponentsByDefault = true;
};

// The named pools, and the two objects that their copies hang under. A Pool lives as long as the engine, even
// after ClearPool has given up its name.
class PoolManager {
public:
    static PoolManager& Instance();

    Pool& DefaultPool() { return MakePool("Pool"); }
    Pool& MakePool(std::string_view poolName);  // Or finds it.
    Pool* GetPool(std::string_view poolName) const;

    void ClearPoolGroup(std::string_view poolName, const ObjectSource& source, bool clearWorkList);
    // Gives up the name if the pool is left empty.
    void ClearPool(std::string_view poolName, bool clearWorkList);

    engine::SceneObject& WorkAnchor();
    engine::SceneObject& IdleAnchor();  // Inactive.

private:
    void EnsureAnchors();

    std::map<std::string, Pool*, std::less<>> pools;
    std::deque<Pool> everyPool;
    engine::Ref<engine::SceneObject> workAnchor;
    engine::Ref<engine::SceneObject> idleAnchor;
};

}  // namespace framework

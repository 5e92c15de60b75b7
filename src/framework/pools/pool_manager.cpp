/*
 * Hands out scene objects and plain objects for reuse instead of building one each time. A take
 * looks for an idle unit in the group of its key and creates one only if there is none; Restore
 * moves the unit back to the idle list. Every unit has a record in units and stands in one list of
 * its group, work or idle, and the lists hold only keys. PoolManager finds pools by name and
 * supplies the two parent objects under which scene objects at work and at rest are kept.
 */
#include "framework/pools/pool_manager.h"

#include "engine/core/global.h"
#include "engine/core/text.h"
#include "engine/scene/component.h"

namespace framework {
namespace {

using engine::SceneObject;

// Slot and generation together identify an object without pointing to it, so a key can outlive its
// object.
auto KeyOf(const engine::Owner& owner) {
    return std::pair(owner.GetLifetime().slot, owner.GetLifetime().generation);
}

}  // namespace

// Copies of one template share a group through its id. Without a template the original's lifetime
// is the key: slot 12, generation 3 gives "#12.3".
std::string ObjectSource::Key() const {
    const engine::Lifetime life = original.GetLifetime();
    return fromTemplate ? fromTemplate.Id() : engine::Format("#{0}.{1}", life.slot, life.generation);
}

SceneObject& ObjectSource::Instantiate(const engine::Placement& placement) const {
    return original ? engine::Clone(*original, placement) : fromTemplate.InstantiateObject(placement);
}

SceneObject* Pool::TakeSceneObject(const ObjectSource& source) {
    if (!source) {
        return nullptr;
    }
    const std::string key = source.Key();
    auto* object = static_cast<SceneObject*>(TakeIdle(key));
    if (!object) {
        object = &source.Instantiate();
        AddAtWork({object, nullptr, key});
    }
    // Done for new and reused objects alike, since a reused one still hangs under the idle anchor.
    object->SetParent(&manager.WorkAnchor());
    return object;
}

engine::Owner& Pool::TakePlainObject(const std::string& key, std::unique_ptr<engine::Owner> (*create)()) {
    if (engine::Owner* idle = TakeIdle(key)) {
        return *idle;
    }
    std::unique_ptr<engine::Owner> object = create();
    engine::Owner& taken = *object;
    // Ownership moves into the unit while the object stays where it is, so the reference remains
    // valid.
    AddAtWork({taken, std::move(object), key});
    return taken;
}

// Accepts a component in place of its object. False means that this pool does not know the target;
// true also covers a unit that is already idle, which is left as it is.
bool Pool::Restore(engine::Owner& target) {
    auto* component = dynamic_cast<engine::Component*>(&target);
    auto* object = component ? &component->Object() : dynamic_cast<SceneObject*>(&target);
    const auto unit = units.find(KeyOf(object ? *object : target));
    if (unit == units.end()) {
        return false;
    }
    UnitGroup& group = poolCache.at(unit->second.group);
    // Nothing erased means the unit was not at work. Stopping here keeps a second Restore from
    // listing it twice and handing it to two users.
    if (std::erase(group.workList, unit->first) == 0) {
        return true;
    }
    group.idleList.push_back(unit->first);
    if (object) {
        if (group.restoreComponents) {
            for (IPoolRestorable* restorable : object->GetComponents<IPoolRestorable>()) {
                restorable->Restore();
            }
        }
        object->SetParent(&manager.IdleAnchor());
    }
    return true;
}

void Pool::SetRestoreComponentsByDefault(bool value, bool applyForAlreadyCreatedGroups) {
    restoreComponentsByDefault = value;
    if (applyForAlreadyCreatedGroups) {
        for (auto& [key, group] : poolCache) {
            group.restoreComponents = value;
        }
    }
}

void Pool::SetRestoreComponentsForObject(const ObjectSource& source, bool value) {
    GetUnitGroup(source.Key()).restoreComponents = value;
}

void Pool::ClearGroup(const ObjectSource& source, bool clearWorkList) {
    ClearGroup(source.Key(), clearWorkList);
}

bool Pool::Clear(bool clearWorkList) {
    for (auto group = poolCache.begin(); group != poolCache.end();) {
        // Steps past the entry before clearing it, because ClearGroup may erase it and so
        // invalidate an iterator still standing there.
        const std::string key = (group++)->first;
        ClearGroup(key, clearWorkList);
    }
    return poolCache.empty();
}

// Creates the group on first use, so a restore setting can be made before anything is taken. Later
// changes of the default reach existing groups only on request.
Pool::UnitGroup& Pool::GetUnitGroup(const std::string& key) {
    const auto [group, isNew] = poolCache.try_emplace(key);
    if (isNew) {
        group->second.restoreComponents = restoreComponentsByDefault;
    }
    return group->second;
}

// Takes from the front while Restore adds at the back, so the unit idle longest goes first. Units
// destroyed elsewhere in the meantime are forgotten on the way.
engine::Owner* Pool::TakeIdle(const std::string& key) {
    UnitGroup& group = GetUnitGroup(key);
    while (!group.idleList.empty()) {
        const UnitKey unit = group.idleList.front();
        group.idleList.pop_front();
        if (IsUsable(unit)) {
            group.workList.push_back(unit);
            return units.at(unit).target.Get();
        }
        units.erase(unit);
    }
    return nullptr;
}

void Pool::AddAtWork(PoolUnit unit) {
    // The key and the group are read before the unit is moved from.
    const UnitKey key = KeyOf(*unit.target);
    GetUnitGroup(unit.group).workList.push_back(key);
    units.emplace(key, std::move(unit));
}

void Pool::ClearGroup(const std::string& key, bool clearWorkList) {
    const auto found = poolCache.find(key);
    if (found == poolCache.end()) {
        return;
    }
    UnitGroup& group = found->second;
    for (; !group.idleList.empty(); group.idleList.pop_back()) {
        DestroyUnit(group.idleList.back());
    }
    // Runs backwards so that erasing shifts only entries already visited: removing index 1 of 3
    // moves index 2, which is done. Units still in use stay unless clearWorkList is set.
    for (std::size_t index = group.workList.size(); index-- > 0;) {
        if (clearWorkList || !IsUsable(group.workList[index])) {
            DestroyUnit(group.workList[index]);
            group.workList.erase(group.workList.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    // A group with units at work must remain, as Restore looks it up with at(). Erasing it also
    // forgets its own restore setting.
    if (group.workList.empty()) {
        poolCache.erase(found);
    }
}

bool Pool::IsUsable(UnitKey key) const {
    const PoolUnit& unit = units.at(key);
    // A plain object is owned by its unit and cannot vanish. Everything else was added as a
    // SceneObject, which makes the cast valid, and may be gone or already marked for destruction.
    return unit.plainObject || (unit.target && !static_cast<SceneObject&>(*unit.target).IsDoomed());
}

void Pool::DestroyUnit(UnitKey key) {
    if (auto* object = dynamic_cast<SceneObject*>(units.at(key).target.Get())) {
        object->Destroy();
    }
    // Erasing the record is also what frees a plain object.
    units.erase(key);
}

PoolManager& PoolManager::Instance() {
    return engine::Global<PoolManager>();
}

Pool& PoolManager::MakePool(std::string_view poolName) {
    Pool* pool = GetPool(poolName);
    // everyPool holds the pools themselves; the map holds only pointers to them by name.
    return pool ? *pool : *pools.emplace(poolName, &everyPool.emplace_back(*this)).first->second;
}

Pool* PoolManager::GetPool(std::string_view poolName) const {
    const auto found = pools.find(poolName);
    return found == pools.end() ? nullptr : found->second;
}

void PoolManager::ClearPoolGroup(std::string_view poolName, const ObjectSource& source, bool clearWorkList) {
    if (Pool* pool = GetPool(poolName)) {
        pool->ClearGroup(source, clearWorkList);
    }
}

void PoolManager::ClearPool(std::string_view poolName, bool clearWorkList) {
    // The name is given up only when no group is left. With units still at work the pool stays
    // findable.
    if (Pool* pool = GetPool(poolName); pool && pool->Clear(clearWorkList)) {
        pools.erase(pools.find(poolName));
    }
}

SceneObject& PoolManager::WorkAnchor() {
    EnsureAnchors();
    return *workAnchor;
}

SceneObject& PoolManager::IdleAnchor() {
    EnsureAnchors();
    return *idleAnchor;
}

void PoolManager::EnsureAnchors() {
    // If either anchor is missing, both are built again under a new root.
    if (!workAnchor || !idleAnchor) {
        SceneObject& root = SceneObject::Create("PoolManager");
        workAnchor = SceneObject::Create("Work", &root);
        idleAnchor = SceneObject::Create("Idle", &root);
        idleAnchor->SetActive(false);
    }
}

}  // namespace framework

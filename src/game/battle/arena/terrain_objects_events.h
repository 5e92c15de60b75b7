#pragma once

#include "engine/core/event.h"

namespace game::objects {
class DynamicTerrainObject;
class MineTerrainObject;
struct ExplosiveBarrelData;
}  // namespace game::objects

namespace game::arena {

// The hubs of one battle's terrain objects. The terrain owns them and hands them to the objects that it
// starts.
class DynamicTerrainObjectsEvents final : public engine::Owner {
public:
    engine::Event<objects::DynamicTerrainObject&> OnObjectDestroyed;

    void DestroyDynamicObject(objects::DynamicTerrainObject& prop) { OnObjectDestroyed.Raise(prop); }
};

// Where the mines say that one has been set off and that it has blown up.
class MineTerrainObjectsEvents final : public engine::Owner {
public:
    engine::Event<objects::MineTerrainObject&> OnMineTriggered;
    engine::Event<objects::MineTerrainObject&> OnMineExploded;

    void TriggerMine(objects::MineTerrainObject& mine) { OnMineTriggered.Raise(mine); }
    void ExplodeMine(objects::MineTerrainObject& mine) { OnMineExploded.Raise(mine); }
};

// Where the barrels say that one has blown up, and that its object has been taken away.
class ExplosiveBarrelEvents final : public engine::Owner {
public:
    engine::Event<const objects::ExplosiveBarrelData&> OnExplosiveBarrelExploded;
    engine::Event<const objects::ExplosiveBarrelData&> OnExplosiveBarrelDestroyed;

    void ExplodeExplosiveBarrel(const objects::ExplosiveBarrelData& data) {
        OnExplosiveBarrelExploded.Raise(data);
    }
    void DestroyExplosiveBarrel(const objects::ExplosiveBarrelData& data) {
        OnExplosiveBarrelDestroyed.Raise(data);
    }
};

}  // namespace game::arena

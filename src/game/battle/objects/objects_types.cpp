/*
 * Binds the battle object classes to the engine's type system. RegisterObjectTypes puts each class
 * into a registry under a text name, and the two Describe functions list the members of the damage
 * and push receivers that the schema exposes. Both receivers expose just an event, which is the
 * point where they meet the objects that own them: a prop adds its handlers to these events when
 * it is initialized and removes them when it is deinitialized. The functions keep no state of
 * their own and write only to the schema or registry passed in.
 */
#include "game/battle/objects/objects_types.h"

#include "engine/scene/schema.h"
#include "game/battle/objects/animal.h"
#include "game/battle/objects/bonus_box/bonus_box.h"
#include "game/battle/objects/bonus_box/bonus_box_manager.h"
#include "game/battle/objects/debris.h"
#include "game/battle/objects/debris_manager.h"
#include "game/battle/objects/explosive_barrel.h"
#include "game/battle/objects/flocks/boids.h"
#include "game/battle/objects/level_objects_controller.h"
#include "game/battle/objects/mine.h"
#include "game/battle/objects/props.h"
#include "game/battle/objects/tank_grave.h"
#include "game/battle/objects/terrain_object_damage.h"
#include "game/battle/objects/terrain_object_motion.h"
#include "game/battle/objects/terrain_object_receivers.h"
#include "game/battle/objects/terrain_objects_manager.h"

namespace game::objects {

// The event is the one member described, under a key that starts in lower case while the member
// starts with a capital. The key is a plain string, so renaming the member leaves it as it was.
void TerrainObjectDamageReceiver::Describe(engine::Schema<TerrainObjectDamageReceiver>& schema) {
    schema.Field("onDamaged", &TerrainObjectDamageReceiver::OnDamaged);
}

// Works like the damage receiver's description. Handlers of this event take the push force, the
// hit point and the force fraction, in that order.
void TerrainObjectPushReceiver::Describe(engine::Schema<TerrainObjectPushReceiver>& schema) {
    schema.Field("onPushRequested", &TerrainObjectPushReceiver::OnPushRequested);
}

// The whole list is one chained expression, so a new entry goes before the final semicolon. A
// class that is only built in code, such as DynamicTerrainObjectDamageDataFactory, has no entry.
void RegisterObjectTypes(engine::TypeRegistry& types) {
    // Each name is spelled like its class and appears once. The compiler does not tie the two
    // together, so a renamed class keeps its old name here until the string is changed too.
    types.Add<TerrainObjectDamageReceiver>("TerrainObjectDamageReceiver")
        .Add<TerrainObjectPushReceiver>("TerrainObjectPushReceiver")
        .Add<LevelObjectsController>("LevelObjectsController")
        .Add<TerrainObjectsManager>("TerrainObjectsManager")
        .Add<TerrainObjectBoxCollision>("TerrainObjectBoxCollision")
        .Add<TerrainObjectContactBoxCollision>("TerrainObjectContactBoxCollision")
        .Add<CircleTerrainObjectCollision>("CircleTerrainObjectCollision")
        .Add<AffectableTerrainObject>("AffectableTerrainObject")
        .Add<MineTerrainObjectSoundsPlayer>("MineTerrainObjectSoundsPlayer")
        .Add<ExplosiveBarrelSoundsPlayer>("ExplosiveBarrelSoundsPlayer")
        .Add<AnimalSoundsPlayer>("AnimalSoundsPlayer")
        .Add<BonusBoxSoundsPlayer>("BonusBoxSoundsPlayer")
        .Add<TerrainObjectMotionController>("TerrainObjectMotionController")
        .Add<TerrainObjectStaticMotionController>("TerrainObjectStaticMotionController")
        .Add<TerrainObjectJumpController>("TerrainObjectJumpController")
        .Add<TerrainObjectDynamicPushController>("TerrainObjectDynamicPushController")
        .Add<AnimalTerrainObject>("AnimalTerrainObject")
        .Add<AnimalPerceptionZone>("AnimalPerceptionZone")
        .Add<AffectableAnimalPerceptionZone>("AffectableAnimalPerceptionZone")
        .Add<TankGrave>("TankGrave")
        .Add<FatalityAnimationController>("FatalityAnimationController")
        .Add<FatalityTapticPlayer>("FatalityTapticPlayer")
        .Add<FatalitySoundPlayer>("FatalitySoundPlayer")
        .Add<BonusBox>("BonusBox")
        .Add<BonusBoxCollision>("BonusBoxCollision")
        .Add<BonusBoxAnimationController>("BonusBoxAnimationController")
        .Add<BonusBoxSkinController>("BonusBoxSkinController")
        .Add<BonusBoxManager>("BonusBoxManager")
        .Add<BonusEffectComponentsImplementor>("BonusEffectComponentsImplementor")
        .Add<MineTerrainObjectShooter>("MineTerrainObjectShooter")
        .Add<TerrainObjectDamageDealer>("TerrainObjectDamageDealer")
        .Add<MineTerrainObject>("MineTerrainObject")
        .Add<MineTerrainObjectDamageReceiver>("MineTerrainObjectDamageReceiver")
        .Add<ExplosiveBarrel>("ExplosiveBarrel")
        .Add<ExplosiveBarrelShooter>("ExplosiveBarrelShooter")
        .Add<ExplosiveBarrelAnimationController>("ExplosiveBarrelAnimationController")
        .Add<DynamicTerrainObject>("DynamicTerrainObject")
        .Add<DynamicTerrainObjectShooter>("DynamicTerrainObjectShooter")
        .Add<DynamicTerrainObjectDamageReceiver>("DynamicTerrainObjectDamageReceiver")
        .Add<DynamicTerrainObjectDamageDealer>("DynamicTerrainObjectDamageDealer")
        .Add<StaticTerrainObject>("StaticTerrainObject")
        .Add<DebrisManager>("DebrisManager")
        .Add<PersistentStone>("PersistentStone")
        .Add<Stick>("Stick")
        .Add<Boid>("Boid")
        .Add<BoidManager>("BoidManager");
}

}  // namespace game::objects

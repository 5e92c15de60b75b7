/*
 * Takes a blast from its announcement on the terrain's event hub to the marks it leaves on the
 * ground. The hub's created event reaches the controller, which explodes the blast on its terrain:
 * indent first, then stamp, then the exploded event, and a decal last for the kind that has one.
 * The excluded event ends it by running the owner's callback and dropping the blast's data. A
 * blast therefore has to be initialized before it is announced. The two spawners work apart from
 * this path and make an effect or a stamp at their own object.
 */
#include "game/battle/terrain/explosion.h"

#include "engine/core/random.h"
#include "engine/scene/schema.h"
#include "game/battle/terrain/marks/decals.h"
#include "game/battle/terrain/shapes.h"
#include "game/battle/terrain/terrain_controller.h"
#include "game/battle/terrain/terrain_errors.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/media/particle_system_wrapper.h"
#include "game/media/particle_systems_manager.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"

namespace game::terrain {

void Explosion::Describe(engine::Schema<Explosion>& schema) {
    schema.Field("indent", &Explosion::indent)
        .Field("stamp", &Explosion::stamp)
        .Field("raise", &Explosion::raise)
        .Field("onExploded", &Explosion::OnExploded);
}

// Fills in only what the template left unset, looking at inactive children too. If nothing is
// found the reference stays empty and `Explode` skips that part.
void Explosion::OnCreated() {
    if (!indent) {
        indent = Object().GetComponentInChildren<BaseIndent>(engine::Inactive::Include);
    }
    if (!stamp) {
        stamp = Object().GetComponentInChildren<BaseStamp>(engine::Inactive::Include);
    }
}

void Explosion::Initialize(ExplosionData explosionData, engine::Action<> onDestroy) {
    data = std::move(explosionData);
    onDestroyCallback = std::move(onDestroy);
}

void Explosion::Deinitialize() {
    onDestroyCallback = {};
    data.reset();
}

// Throws unless `Initialize` has run since the last `Deinitialize`. The check covers the data as a
// whole: a null `upgradeData` inside it passes and is handed on as it is.
void Explosion::Explode(TerrainController& terrain) {
    if (!data) {
        throw TerrainException("Explosion data is null.");
    }
    if (indent) {
        // Only an indent that implements the receiver takes the upgrade data, and it has it before
        // `Initialize` and `Interact` run.
        if (auto* receiver = dynamic_cast<IUpgradeDataReceiver*>(indent.Get())) {
            receiver->SetUpgradeData(data->upgradeData);
        }
        indent->SetTerrain(terrain);
        indent->Initialize();
        indent->Interact(raise);
    }
    if (stamp) {
        if (auto* receiver = dynamic_cast<IUpgradeDataReceiver*>(stamp.Get())) {
            receiver->SetUpgradeData(data->upgradeData);
        }
        stamp->SetStampController(terrain.GetStampController());
        stamp->Initialize();
        stamp->Interact();
    }
    OnExploded.Raise(Object().Position2());
}

void Explosion::PrepareToDestroy() {
    if (onDestroyCallback) {
        onDestroyCallback();
    }
}

void DecalledExplosion::Describe(engine::Schema<DecalledExplosion>& schema) {
    schema.Field("decalTemplate", &DecalledExplosion::decalTemplate);
}

void DecalledExplosion::Explode(TerrainController& terrain) {
    // The base goes first, so a blast without data throws before any decal is requested.
    Explosion::Explode(terrain);
    const arena::AnchorType anchor = decalTemplate->GetAnchorType();
    terrain.GetTerrainEvents().CreateDecal({
        .decalTemplate = decalTemplate,
        .position = arena::AnchorsContainer::SetGlobalPositionZ(Object().Position2(), anchor),
        .rotation = engine::CosmeticRandom().Range(0.f, 360.f),
    });
}

void ExplosionVfxSpawner::Describe(engine::Schema<ExplosionVfxSpawner>& schema) {
    schema.Field("vfxTemplate", &ExplosionVfxSpawner::vfxTemplate)
        .Field("anchorType", &ExplosionVfxSpawner::anchorType)
        .Action("Spawn", &ExplosionVfxSpawner::Spawn);
}

void ExplosionVfxSpawner::Spawn() {
    const media::EffectHandle effect =
        services::CachedServices::ParticleSystemsManager()->Spawn(vfxTemplate, nullptr);
    if (media::ParticleSystemWrapper* wrapper = effect.Get()) {
        wrapper->Object().SetPosition(Object().Position2());
        arena::AnchorsContainer::SetGlobalPositionZ(wrapper->Object(), anchorType);
    }
}

void StampSpawner::Describe(engine::Schema<StampSpawner>& schema) {
    schema.Field("stampTemplate", &StampSpawner::stampTemplate);
}

void StampSpawner::SpawnStamp(float radius) {
    // The previous stamp is returned before the next is made: radius 2 and then radius 3 leave a
    // single stamp, 6 units across.
    if (stamp) {
        services::ObjectCreator::DestroyObject(stamp->Object(), services::PoolHolder::GameplayPool());
    }
    stamp =
        services::ObjectCreator::CreateObject(stampTemplate, &Object(), services::PoolHolder::GameplayPool());
    stamp->SetRadius(radius);
}

void StampSpawner::OnDestroyed() {
    if (stamp) {
        services::ObjectCreator::DestroyObject(stamp->Object(), services::PoolHolder::GameplayPool());
    }
    stamp = nullptr;
}

void IndentController::Initialize(TerrainController& terrainController, TerrainEvents& events) {
    terrain = &terrainController;
    terrainEvents = &events;
    // The handler dereferences `terrain`, so that is set before subscribing.
    events.OnExplosionCreated.Add(this, [this](Explosion& explosion) { explosion.Explode(*terrain); });
    events.OnExplosionExcluded.Add(this, &IndentController::DestroyExplosion);
}

void IndentController::Deinitialize() {
    if (terrainEvents) {
        // Removal goes by owner, which also covers the lambda that has no name to remove it by.
        terrainEvents->OnExplosionCreated.RemoveAll(this);
        terrainEvents->OnExplosionExcluded.RemoveAll(this);
    }
}

void IndentController::ActivateExplosion(Explosion& explosion) {
    explosion.Explode(*terrain);
}

void IndentController::DestroyExplosion(Explosion& explosion) {
    // Has to precede `Deinitialize`, which empties the callback that this runs.
    explosion.PrepareToDestroy();
    explosion.Deinitialize();
}

}  // namespace game::terrain

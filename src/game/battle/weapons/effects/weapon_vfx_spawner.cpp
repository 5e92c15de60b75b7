/*
 * Turns weapon events into particle effects, and keeps those effects placed, rotated and released.
 * A request goes through StartSpawn, which may delay it, to the virtual SpawnVfx, where subclasses
 * move the point beforehand or act on the new effect afterwards. The base SpawnVfx stores the
 * handle that OnDeinitialize later uses to detach or stop the effect. Riding the waves has two
 * routes that share one aligner class: a list kept by the spawner, or a component on the effect
 * itself. The explosion selector creates no effect of its own; it collects flags and passes the
 * contact to one of its spawners.
 */
#include "game/battle/weapons/effects/weapon_vfx_spawner.h"

#include "engine/animation/tween.h"
#include "engine/physics/collider.h"
#include "engine/scene/schema.h"
#include "game/battle/terrain/motion/motion_resolver.h"
#include "game/battle/terrain/water/water_area.h"
#include "game/battle/weapons/auxiliary/weapon_camera_controller.h"
#include "game/battle/weapons/shot_data.h"
#include "game/media/particle_systems_manager.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"
#include "game/services/util/scene_layer.h"

namespace game::weapons {

using engine::Vec2;

namespace {

// Degrees from straight up to the direction, counter-clockwise.
float AngleFromUp(Vec2 direction) {
    // {0, 1} gives 0 and {-1, 0} gives 90, so an effect drawn pointing up needs no correction.
    return engine::SignedAngle({0, 1}, direction);
}

}  // namespace

// The box is taken once, here, and does not follow the effect, so the effect must already stand at
// its final position.
WavePositionAligner::WavePositionAligner(engine::SceneObject& effect, const terrain::WaterArea& water)
    : transform(effect), waterArea(water), bounds{effect.Position(), {1, 1, 1}} {}

void WavePositionAligner::Update() {
    if (!transform || !waterArea) {
        return;
    }
    const std::vector<int> columns = waterArea->FindCollidedSprings(bounds);
    // With no column under the box the effect stays at its last height.
    if (columns.empty()) {
        return;
    }
    const Vec2 position = transform->Position2();
    // The middle column sets the height: index 2 of five columns, and also index 2 of four. The x
    // is kept, so the effect only bobs.
    transform->SetPosition(Vec2(position.x, waterArea->WorldHeightOfColumn(columns[columns.size() / 2])));
}

void WeaponVfxSpawner::Describe(engine::Schema<WeaponVfxSpawner>& schema) {
    schema.Field("vfxTemplate", &WeaponVfxSpawner::vfxTemplate)
        .Field("startDelay", &WeaponVfxSpawner::startDelay)
        .Field("spawnPositionOffset", &WeaponVfxSpawner::spawnPositionOffset)
        .Field("spawnOnInit", &WeaponVfxSpawner::spawnOnInit)
        .Field("stopOnDeinitialize", &WeaponVfxSpawner::stopOnDeinitialize)
        .Field("isImportant", &WeaponVfxSpawner::isImportant)
        .Field("createAsChild", &WeaponVfxSpawner::createAsChild)
        .Field("alignmentType", &WeaponVfxSpawner::alignmentType)
        .Field("customDirection", &WeaponVfxSpawner::customDirection)
        .Field("customAnchorType", &WeaponVfxSpawner::customAnchorType)
        .Action("Spawn", InPlace(&WeaponVfxSpawner::Spawn))
        .Action("SpawnAt", AtContact(&WeaponVfxSpawner::SpawnAt));
}

void WeaponVfxSpawner::OnInitialize() {
    if (spawnOnInit) {
        StartSpawn(Iteration().spawnPosition);
    }
}

void WeaponVfxSpawner::StartSpawn(Vec2 point) {
    if (startDelay > 0) {
        // The point is captured by value, so a late effect appears where it was asked for even if
        // the weapon has moved on; its rotation is worked out only when the delay ends. The id
        // lets OnDeinitialize cancel the wait.
        engine::DelayedCall(this, startDelay, [this, point] {
            if (IsInUse()) {
                SpawnVfx(point);
            }
        }).SetId(this);
    } else {
        SpawnVfx(point);
    }
}

// An empty result tells SpawnVfx to leave the rotation alone, which differs from returning 0, an
// effect turned upright.
std::optional<float> WeaponVfxSpawner::AlignedRotation(Vec2 point) const {
    switch (alignmentType) {
        case AlignmentType::CustomDirection:
            return AngleFromUp(customDirection);
        case AlignmentType::WeaponDirection:
            // A free effect takes the direction aimed at in this iteration, while a child takes
            // the weapon object's present rotation.
            if (!createAsChild) {
                return AngleFromUp(engine::Normalized(Iteration().aimVector));
            }
            return Object().Rotation();
        case AlignmentType::TerrainNormal: {
            const terrain::MotionResolver& resolver = *Data().motionResolver;
            return resolver.ResolveRotation(resolver.GetNearestSplinePosition(point));
        }
        case AlignmentType::Inherited:
            return Object().Rotation();
        case AlignmentType::External:
            // This is up, hence 0 degrees, until SetCustomDirection has been called.
            return AngleFromUp(runtimeDirection);
        case AlignmentType::None:
            break;
    }
    return std::nullopt;
}

void WeaponVfxSpawner::SpawnVfx(Vec2 spawnPosition) {
    vfxWrapper = services::CachedServices::ParticleSystemsManager()->Spawn(
        vfxTemplate, &Object(), services::PoolHolder::GameplayPool(), {}, isImportant);
    media::ParticleSystemWrapper* effect = vfxWrapper.Get();
    if (!effect) {
        throw media::TemplateIsNotParticleEffectException(vfxTemplate.Id());
    }
    engine::SceneObject& effectObject = effect->Object();
    // Keep::World preserves the pose across the change of parent, which matters for
    // AlignmentType::None, where no rotation is set afterwards.
    if (!createAsChild) {
        effectObject.SetParent(Data().weaponParent.Get(), engine::Keep::World);
    }
    // The offset is added along the world's axes and does not turn with the weapon: {3, 2} with
    // offset {0, 1} gives {3, 3}. TerrainNormal also looks up the ground from this shifted point.
    const Vec2 point = spawnPosition + spawnPositionOffset;
    if (const std::optional<float> rotation = AlignedRotation(point)) {
        effectObject.SetRotation(*rotation);
    }
    effectObject.SetPosition(GetVfxPosition(point));
    // This has to follow SetPosition, because the aligner records the effect's position when it is
    // built.
    if (auto* extension = effectObject.GetComponent<WaterAligningFxWrapExtension>();
        extension && Data().waterArea) {
        extension->Initialize(*Data().waterArea);
    }
}

engine::Vec3 WeaponVfxSpawner::GetVfxPosition(Vec2 spawnPosition) const {
    return arena::AnchorsContainer::SetGlobalPositionZ(spawnPosition, customAnchorType);
}

void WeaponVfxSpawner::OnDeinitialize() {
    // Pending delayed spawns go first, so none fires for an object that has ended.
    engine::KillTweens(this);
    if (media::ParticleSystemWrapper* effect = vfxWrapper.Get()) {
        if (createAsChild) {
            // It outlives the weapon object, among the other weapons' effects.
            effect->Object().SetParent(Data().weaponParent.Get(), engine::Keep::World);
        }
        if (stopOnDeinitialize) {
            vfxWrapper.Stop();
        }
    }
    // Dropping the handle keeps the next use of this spawner from touching an effect that was left
    // to play on.
    vfxWrapper = {};
}

void CustomWeaponVfxSpawner::SpawnVfx(Vec2 spawnPosition) {
    // The base call must come first, since it makes Effect() refer to the new effect.
    WeaponVfxSpawner::SpawnVfx(spawnPosition);
    if (Data().waterArea && Effect()) {
        // Each spawn adds an entry, so several effects can ride the waves at once although
        // Effect() knows just the latest.
        fxPositionUpdaters.emplace_back(Effect(),
                                        WavePositionAligner(Effect().Get()->Object(), *Data().waterArea));
    }
}

void CustomWeaponVfxSpawner::Update(float) {
    // An aligner ends with its effect, so that it never moves the pooled object's next use.
    std::erase_if(fxPositionUpdaters, [](const auto& entry) { return !entry.first; });
    for (auto& [effect, aligner] : fxPositionUpdaters) {
        aligner.Update();
    }
}

void ScreenCenteredVfxSpawner::Describe(engine::Schema<ScreenCenteredVfxSpawner>& schema) {
    schema.Base<WeaponVfxSpawner>()
        .Field("centerOnScreenVertically", &ScreenCenteredVfxSpawner::centerOnScreenVertically)
        .Field("centerOnScreenHorizontally", &ScreenCenteredVfxSpawner::centerOnScreenHorizontally);
}

void ScreenCenteredVfxSpawner::SpawnVfx(Vec2 spawnPosition) {
    const WeaponCameraController* camera = Data().weaponCameraController.Get();
    // Without a camera that has targets, the requested point is used unchanged.
    if (camera && camera->HasTargets()) {
        const Vec2 centre = camera->Object().Position2();
        // The axes are independent: a point {4, 1} with the camera at {10, 6} becomes {4, 6} when
        // only the vertical flag is set. The base class still adds its offset afterwards.
        if (centerOnScreenVertically) {
            spawnPosition.y = centre.y;
        }
        if (centerOnScreenHorizontally) {
            spawnPosition.x = centre.x;
        }
    }
    WeaponVfxSpawner::SpawnVfx(spawnPosition);
}

void WeaponExplosionVfxSelector::Describe(engine::Schema<WeaponExplosionVfxSelector>& schema) {
    schema.Field("defaultExplosion", &WeaponExplosionVfxSelector::defaultExplosion)
        .Field("defaultTerrainExplosion", &WeaponExplosionVfxSelector::defaultTerrainExplosion)
        .Field("underwaterExplosion", &WeaponExplosionVfxSelector::underwaterExplosion)
        .Field("underwaterTerrainExplosion", &WeaponExplosionVfxSelector::underwaterTerrainExplosion)
        .Field("vfxSpawnCompleted", &WeaponExplosionVfxSelector::VfxSpawnCompleted)
        .Field("underwaterVfxSpawnCompleted", &WeaponExplosionVfxSelector::UnderwaterVfxSpawnCompleted)
        .Action("SetUnderwaterVfx", &WeaponExplosionVfxSelector::SetUnderwaterVfx)
        .Action("SetTerrainVfx", &WeaponExplosionVfxSelector::SetTerrainVfx)
        .Action("PerformExplosion", &WeaponExplosionVfxSelector::PerformExplosion);
}

void WeaponExplosionVfxSelector::OnInitialize() {
    currentExplosion = {};
}

const engine::Ref<WeaponVfxSpawner>& WeaponExplosionVfxSelector::SpawnerOf(ExplosionType explosion) const {
    if (explosion.IsUnderwaterExplosion()) {
        return explosion.IsTerrainExplosion() ? underwaterTerrainExplosion : underwaterExplosion;
    }
    return explosion.IsTerrainExplosion() ? defaultTerrainExplosion : defaultExplosion;
}

void WeaponExplosionVfxSelector::PerformExplosion(const ContactData& contact) {
    // A terrain contact can only raise the flag; any other contact leaves what SetTerrainVfx
    // chose.
    if (const engine::Collider* collider = ColliderOf(contact.payload);
        collider && services::IsTerrainStaticLayer(collider->Object())) {
        currentExplosion.isTerrainExplosion = true;
    }
    const engine::Ref<WeaponVfxSpawner>* chosen = &SpawnerOf(currentExplosion);
    // A missing spawner falls straight back to the default one: an underwater terrain blast does
    // not try underwaterExplosion. Clearing the flags also makes VfxSpawnCompleted the event
    // raised below.
    if (!*chosen) {
        currentExplosion = {};
        chosen = &defaultExplosion;
    }
    // Even the default may be empty; the event is raised regardless, and it does not wait for a
    // spawner's start delay.
    if (*chosen) {
        (*chosen)->SpawnAt(contact);
    }
    (currentExplosion.IsUnderwaterExplosion() ? UnderwaterVfxSpawnCompleted : VfxSpawnCompleted)
        .Raise(contact);
}

void WaterAligningFxWrapExtension::Initialize(const terrain::WaterArea& waterArea) {
    // Replaces any earlier aligner, so the box is taken afresh at the effect's current position.
    aligner.emplace(Object(), waterArea);
}

void WaterAligningFxWrapExtension::Update(float) {
    if (aligner) {
        aligner->Update();
    }
}

}  // namespace game::weapons

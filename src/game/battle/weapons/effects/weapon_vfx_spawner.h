#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/enum.h"
#include "engine/scene/template.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/weapons/weapon_component.h"
#include "game/media/particle_system_wrapper.h"

namespace game::weapons {

// How a weapon's effect is turned when it appears.
enum class AlignmentType { None, CustomDirection, WeaponDirection, TerrainNormal, Inherited, External };
BOOST_DESCRIBE_ENUM(AlignmentType, None, CustomDirection, WeaponDirection, TerrainNormal, Inherited, External)

// Keeps an effect on the water's surface above the point where it appeared, riding the waves.
class WavePositionAligner {
public:
    WavePositionAligner(engine::SceneObject& transform, const terrain::WaterArea& waterArea);

    void Update();

private:
    engine::Ref<engine::SceneObject> transform;
    engine::Ref<const terrain::WaterArea> waterArea;
    engine::Bounds bounds;  // A unit box where the effect appeared.
};

// Plays one of the weapon's effects, a flash, a trail or a blast, at a spawn point: at the iteration's start
// when the object is initialized, or where the template's events ask. The effect is the particle service's;
// this keeps a handle on the last one and stops it when the weapon object ends.
class WeaponVfxSpawner : public WeaponComponent {
public:
    static void Describe(engine::Schema<WeaponVfxSpawner>& schema);

    void Spawn() { StartSpawn(Position()); }
    void SpawnAt(const ContactData& contact) { StartSpawn(contact.point); }

    // For the External rule, set by whatever knows the direction (a forward cast).
    void SetCustomDirection(engine::Vec2 direction) { runtimeDirection = direction; }
    const media::EffectHandle& Effect() const { return vfxWrapper; }
    bool IsAlignedToCustomDirection() const { return alignmentType == AlignmentType::CustomDirection; }
    // The spawn position at the depth of the effect's layer.
    engine::Vec3 GetVfxPosition(engine::Vec2 spawnPosition) const;

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;
    virtual void SpawnVfx(engine::Vec2 spawnPosition);

    bool createAsChild = false;

private:
    void StartSpawn(engine::Vec2 point);
    std::optional<float> AlignedRotation(engine::Vec2 point) const;

    engine::Template<media::ParticleSystemWrapper> vfxTemplate;
    float startDelay = 0;                 // Seconds of game time.
    engine::Vec2 spawnPositionOffset{0};  // World units.
    bool spawnOnInit = true;
    bool stopOnDeinitialize = true;
    bool isImportant = false;
    AlignmentType alignmentType = AlignmentType::None;
    engine::Vec2 customDirection{0, 1};
    arena::AnchorType customAnchorType = arena::AnchorType::OverTerrain;

    engine::Vec2 runtimeDirection{0, 1};
    media::EffectHandle vfxWrapper;
};

// Keeps each effect that it makes on the moving water, for as long as that effect lasts.
class CustomWeaponVfxSpawner final : public WeaponVfxSpawner {
protected:
    void SpawnVfx(engine::Vec2 spawnPosition) override;

private:
    void Update(float deltaTime) override;

    std::vector<std::pair<media::EffectHandle, WavePositionAligner>> fxPositionUpdaters;
};

// Puts the effect where the weapon camera looks, on the axes it is told to.
class ScreenCenteredVfxSpawner final : public WeaponVfxSpawner {
public:
    static void Describe(engine::Schema<ScreenCenteredVfxSpawner>& schema);

protected:
    void SpawnVfx(engine::Vec2 spawnPosition) override;

private:
    bool centerOnScreenVertically = false;
    bool centerOnScreenHorizontally = false;
};

// Picks the blast effect by whether the blast is under water and whether it struck the ground.
class WeaponExplosionVfxSelector final : public WeaponComponent {
public:
    ContactEvent VfxSpawnCompleted;
    ContactEvent UnderwaterVfxSpawnCompleted;

    static void Describe(engine::Schema<WeaponExplosionVfxSelector>& schema);

    // What a blast hit, which picks its effect.
    struct ExplosionType {
        bool isUnderwaterExplosion = false;
        bool isTerrainExplosion = false;

        bool IsUnderwaterExplosion() const { return isUnderwaterExplosion; }
        bool IsTerrainExplosion() const { return isTerrainExplosion; }
        bool operator==(const ExplosionType&) const = default;
    };

    void SetUnderwaterVfx(bool underwater) { currentExplosion.isUnderwaterExplosion = underwater; }
    void SetTerrainVfx(bool terrain) { currentExplosion.isTerrainExplosion = terrain; }
    void PerformExplosion(const ContactData& contact);

protected:
    void OnInitialize() override;

private:
    // The spawner of each kind of blast; may be empty.
    const engine::Ref<WeaponVfxSpawner>& SpawnerOf(ExplosionType explosion) const;

    engine::Ref<WeaponVfxSpawner> defaultExplosion;
    engine::Ref<WeaponVfxSpawner> defaultTerrainExplosion;
    engine::Ref<WeaponVfxSpawner> underwaterExplosion;
    engine::Ref<WeaponVfxSpawner> underwaterTerrainExplosion;

    ExplosionType currentExplosion;
};

// Lets an effect template ride the waves wherever it is spawned by a weapon.
class WaterAligningFxWrapExtension final : public engine::Component {
public:
    void Initialize(const terrain::WaterArea& waterArea);

private:
    void Update(float deltaTime) override;
    // A pooled effect forgets the water of its last use.
    void OnDisabled() override { aligner.reset(); }

    std::optional<WavePositionAligner> aligner;
};

}  // namespace game::weapons

#pragma once

#include <map>

#include "engine/physics/collider.h"
#include "game/battle/weapons/spawning/weapon_spawner.h"
#include "game/battle/weapons/upgrade_data.h"
#include "game/services/util/min_max.h"

namespace game::terrain {
class MotionInterpreter;
}

namespace game::weapons {

class FireAffectZone;
class IAffectSpawner;
class RadiationAffectZone;
class IShooter;

// Leaves one affect around the point where the weapon hits. Its numbers come by weapon level from the
// weapon's settings.
class AffectSpawnAlgorithm : public BaseSpawnAlgorithm {
public:
    static void Describe(engine::Schema<AffectSpawnAlgorithm>& schema);

    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;
    void Initialize(const SpawnSettings& settings) override;
    void Spawn(const ContactData& contact) override;

    float Radius() const { return radius; }
    int LifetimeRounds() const { return lifetimeRounds; }

protected:
    virtual std::unique_ptr<IAffectSpawner> CreateAffectSpawner(engine::Vec2 contactPoint) const = 0;
    int Level() const;
    engine::Ref<IShooter> Shooter() const;
    // The weapon's and the x-ray multipliers, each rounded half to even.
    int ScaledDamage(int damage) const;

    ValueByLevel<float> radiusByLevel;
    ValueByLevel<int> lifetimeRoundsByLevel;
    float radius = 0;  // World units.
    int lifetimeRounds = 0;
};

// Leaves a zone of `Zone` that deals damage by weapon level, scaled as the shot's own damage is.
template <class Zone>
class DamageAffectSpawnAlgorithm final : public AffectSpawnAlgorithm {
public:
    static void Describe(engine::Schema<DamageAffectSpawnAlgorithm>& schema);

    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;
    void Initialize(const SpawnSettings& settings) override;

private:
    std::unique_ptr<IAffectSpawner> CreateAffectSpawner(engine::Vec2 contactPoint) const override;

    ValueByLevel<int> damageByLevel;
    int damage = 0;
};

using FireAffectSpawnAlgorithm = DamageAffectSpawnAlgorithm<FireAffectZone>;
using RadiationAffectSpawnAlgorithm = DamageAffectSpawnAlgorithm<RadiationAffectZone>;

// Leaves a cold zone that slows by a factor set by weapon level.
class ColdAffectSpawnAlgorithm final : public AffectSpawnAlgorithm {
public:
    static void Describe(engine::Schema<ColdAffectSpawnAlgorithm>& schema);

    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;
    void Initialize(const SpawnSettings& settings) override;

private:
    std::unique_ptr<IAffectSpawner> CreateAffectSpawner(engine::Vec2 contactPoint) const override;

    ValueByLevel<float> speedMultiplierByLevel;
    float speedMultiplier = 1;
};

// Freezes what its blast catches.
class FrostAffectSpawnAlgorithm final : public AffectSpawnAlgorithm {
public:
    static void Describe(engine::Schema<FrostAffectSpawnAlgorithm>& schema);

private:
    std::unique_ptr<IAffectSpawner> CreateAffectSpawner(engine::Vec2 contactPoint) const override;

    engine::ContactFilter contactFilter2D;
};

// Makes zones of the stretches of ground that a trace spawner reports.
class TracingAffectSpawnAlgorithm : public WeaponComponent, public IExternalSettingsReceiver {
public:
    static void Describe(engine::Schema<TracingAffectSpawnAlgorithm>& schema);

    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;
    void Spawn(const services::MinMaxVector2& range);
    float CheckpointDistance() const { return checkpointDistance; }
    float VerticalPadding() const { return verticalPadding; }

protected:
    void OnInitialize() override;
    virtual std::unique_ptr<IAffectSpawner> CreateAffectSpawner(
        const services::MinMaxVector2& range) const = 0;
    int Level() const;
    engine::Ref<IShooter> Shooter() const;

    int lifetimeRounds = 0;

private:
    float checkpointDistance = 2;  // Along the ground, between two zones of a trace.
    float verticalPadding = 1;     // Added above and below a stretch, so that level ground has a height.
    ValueByLevel<int> lifetimeRoundsByLevel;
};

// Lays burning zones along a trace, their damage set by weapon level.
class FireTracingAffectSpawnAlgorithm final : public TracingAffectSpawnAlgorithm {
public:
    static void Describe(engine::Schema<FireTracingAffectSpawnAlgorithm>& schema);

    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;

private:
    void OnInitialize() override;
    std::unique_ptr<IAffectSpawner> CreateAffectSpawner(const services::MinMaxVector2& range) const override;

    ValueByLevel<int> damageByLevel;
    int damage = 0;
};

// Lays cold zones along a trace, their slowing set by weapon level.
class ColdTracingAffectSpawnAlgorithm final : public TracingAffectSpawnAlgorithm {
public:
    static void Describe(engine::Schema<ColdTracingAffectSpawnAlgorithm>& schema);

    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;

private:
    void OnInitialize() override;
    std::unique_ptr<IAffectSpawner> CreateAffectSpawner(const services::MinMaxVector2& range) const override;

    ValueByLevel<float> speedMultiplierByLevel;
    float speedMultiplier = 1;
};

// Follows a weapon along the ground and hands the stretches it covers to its algorithm: one at each
// checkpoint, one where it turns, and the last when it stops.
class AffectTraceSpawner final : public WeaponComponent {
public:
    static void Describe(engine::Schema<AffectTraceSpawner>& schema);

    // With the ground point that the weapon has reached.
    void Move(engine::Vec2 chunkPosition);
    void Complete();

private:
    void OnInitialize() override;
    void ProcessMovement(engine::Vec2 chunkPosition, bool ignoreCheckpoints);

    engine::Ref<TracingAffectSpawnAlgorithm> spawnAlgorithm;

    // Where the current stretch began, as the weapon's own position and as its ground point, and the ground
    // point it reached last.
    engine::Vec2 lastStartPosition{0};
    engine::Vec2 lastStartChunkPosition{0};
    engine::Vec2 lastProcessedChunkPosition{0};
    int lastDirection = 1;  // 1 rightwards, -1 leftwards.
};

}  // namespace game::weapons

#pragma once

#include <optional>
#include <vector>

#include "game/battle/weapons/spawning/weapon_spawner.h"

namespace game::weapons {

class BaseAngleSpreadRegulator;
class BaseIndexSpreadRegulator;
class BasePositionSpreadRegulator;
class MedianPositionWeaponBundler;
class WeaponDamageDealer;

// One child of a burst, and the angle at which it leaves.
struct WeaponFragment {
    engine::Template<Weapon> weaponTemplate;
    float spawnAngle = 0;  // Degrees, counter-clockwise.

    static void Describe(engine::Schema<WeaponFragment>& schema);
};

// One child at the contact.
class DefaultSpawnAlgorithm final : public BaseSpawnAlgorithm {
public:
    static void Describe(engine::Schema<DefaultSpawnAlgorithm>& schema);

    using BaseSpawnAlgorithm::Spawn;
    void Spawn(const ContactData& contact) override;

private:
    engine::Template<Weapon> subWeaponTemplate;
    SpawnAngleSettings angleSettings;
    engine::Vec2 spawnPositionOffset{0};  // World units.
};

// `Count` children in a timed row: the first after `startDelay`, then one every `eachShotDelay` seconds.
// Without a contact, each child starts wherever the algorithm is at its moment.
class MultipleSpawnAlgorithm : public BaseSpawnAlgorithm {
public:
    static void Describe(engine::Schema<MultipleSpawnAlgorithm>& schema);

    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;
    void Deinitialize() override;
    void Spawn() override { StartSequence(std::nullopt); }
    void Spawn(const ContactData& contact) override { StartSequence(contact); }

    int Count() const { return count; }

protected:
    virtual void StartSequence(std::optional<ContactData> contact);
    virtual void CreateSubWeapon(const std::optional<ContactData>& contact, int currentIndex);

    engine::Template<Weapon> subWeaponTemplate;
    float startDelay = 0.01f;    // Seconds.
    float eachShotDelay = 0.1f;  // Seconds.
    SpawnAngleSettings angleSettings;
    engine::Ref<BaseAngleSpreadRegulator> angleSpread;
    engine::Ref<BasePositionSpreadRegulator> positionSpread;
    engine::Ref<BaseIndexSpreadRegulator> indexSpread;
    int count = 0;
};

// The row stands on the ground: child i sits `spawnPositionSplineOffset` × i along the line from the contact,
// away from the shooter, turned to the ground's normal there.
class MultipleSplineSpawnAlgorithm final : public MultipleSpawnAlgorithm {
public:
    static void Describe(engine::Schema<MultipleSplineSpawnAlgorithm>& schema);

    void Deinitialize() override;

protected:
    void StartSequence(std::optional<ContactData> contact) override;
    void CreateSubWeapon(const std::optional<ContactData>& contact, int currentIndex) override;

private:
    engine::Vec2 GroundPosition(engine::Vec2 contactPoint, int index, float& groundRotation) const;

    float spawnPositionYOffset = 0;       // World units.
    float spawnPositionSplineOffset = 0;  // Along the ground line.
    bool ignoreTerrainChanges = false;    // Places every child at the first child's moment; all aim up.
    bool ignoreZeroPoint = false;         // The first child stands one offset from the contact.
    std::vector<engine::Vec2> precalculatedPoints;
};

// One child on the ground below the contact.
class SplineSpawnAlgorithm final : public BaseSpawnAlgorithm {
public:
    static void Describe(engine::Schema<SplineSpawnAlgorithm>& schema);

    using BaseSpawnAlgorithm::Spawn;
    void Spawn(const ContactData& contact) override;

private:
    engine::Template<Weapon> subWeaponTemplate;
    float spawnPositionYOffset = 0;  // World units.
};

// `Count` children at once, each sliding off its parent's arc by an even share of ±`MaxShiftValue`.
class ShiftSpawnAlgorithm final : public BaseSpawnAlgorithm {
public:
    static void Describe(engine::Schema<ShiftSpawnAlgorithm>& schema);

    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;
    void Deinitialize() override;
    void Spawn() override { SpawnAll(Object().Position2()); }
    void Spawn(const ContactData& contact) override { SpawnAll(contact.point); }

    // Child i of `count` slides by this share of the maximum; a lone child does not slide.
    static float ShiftShare(int index, int count);

private:
    void SpawnAll(engine::Vec2 point);

    engine::Template<Weapon> subWeaponTemplate;
    SpawnAngleSettings angleSettings;
    float maxShiftValue = 0;  // World units.
    float shiftTime = 0;      // Seconds.
    int count = 0;
};

// One child for each fragment, each turned by its own angle, mirrored for a shot that flies left.
class FragmentsSpawnAlgorithm final : public BaseSpawnAlgorithm {
public:
    static void Describe(engine::Schema<FragmentsSpawnAlgorithm>& schema);

    using BaseSpawnAlgorithm::Spawn;
    void Spawn(const ContactData& contact) override;
    const std::vector<WeaponFragment>& Fragments() const { return ruptureFragments; }

private:
    std::vector<WeaponFragment> ruptureFragments;
    bool isNeedConsiderShotTrajectory = false;
    engine::Vec2 absoluteDirection{0, 1};
    float spawnPositionYOffset = 0;  // World units.
};

// One child aimed at the shared point of a bundled group.
class MedianPositionSpawnAlgorithm final : public BaseSpawnAlgorithm {
public:
    static void Describe(engine::Schema<MedianPositionSpawnAlgorithm>& schema);

    using BaseSpawnAlgorithm::Spawn;
    void Spawn(const ContactData& contact) override;

private:
    engine::Ref<MedianPositionWeaponBundler> weaponBundler;
    engine::Template<Weapon> subWeaponTemplate;
    engine::Vec2 spawnPositionOffset{0};  // World units.
};

// After `spawnDelay`, one child on the water's surface above the contact, carrying the damage of
// `damageDealer`.
class UnderwaterTopExplosionSpawnAlgorithm final : public BaseSpawnAlgorithm {
public:
    static void Describe(engine::Schema<UnderwaterTopExplosionSpawnAlgorithm>& schema);

    using BaseSpawnAlgorithm::Spawn;
    void Spawn(const ContactData& contact) override;
    void Deinitialize() override;

private:
    engine::Template<Weapon> subWeaponTemplate;
    float spawnDelay = 1;  // Seconds of game time.
    engine::Ref<WeaponDamageDealer> damageDealer;
    engine::Vec2 spawnPositionOffset{0};  // World units.
};

}  // namespace game::weapons

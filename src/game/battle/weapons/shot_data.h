#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/template.h"
#include "game/battle/weapons/contact_data.h"
#include "game/content/configs/artifacts.h"

namespace game::weapons {

class IShooter;
class Weapon;

// One weapon object of a shot: the projectile that leaves the gun, or a later stage of it.
struct ShotIterationData {
    engine::Template<Weapon> weaponTemplate;
    engine::Vec2 spawnPosition{0};
    engine::Vec2 aimVector{0};  // Its length is the share of full power.
    int iterationNumber = 1;    // A child's is its parent's plus one.
    int cameraPriority = 0;
    Payload payload;
    int inheritedDamage = 0;

    // The next stage after `previous`: one number further, followed by the camera as closely.
    static ShotIterationData ChildOf(const ShotIterationData& previous,
                                     engine::Template<Weapon> weaponTemplate, engine::Vec2 spawnPosition,
                                     engine::Vec2 aimVector, Payload payload = {}, int inheritedDamage = 0);
};

// Who fired what. It is the same for every stage of a shot.
struct ShotOrigin {
    engine::Ref<IShooter> shooter;
    std::string weaponId;
    int weaponLevel = 1;
    WeaponRarity weaponRarity = WeaponRarity::None;
    std::optional<float> weaponDamageMultiplier;
    std::optional<float> xRayDamageMultiplier;
    float deltaDistanceFromCenter = 0;  // The shooter's offset from the middle of its column.
    std::vector<content::ArtifactData> artifacts;
    int shotNumber = 0;  // The shooter's place in its column.
};

// The record of one firing, as one weapon object sees it: its own iteration comes last, after its ancestors'.
// A stage that splits gives each child a clone with one more iteration. Held by shared_ptr: the weapon object
// of its stage keeps it for the use, and every hit carries a share, since a hit can end that use.
class ShotData {
public:
    explicit ShotData(ShotOrigin shotOrigin) : origin(std::move(shotOrigin)) {}

    // Null once the shooter is gone.
    IShooter* Shooter() const { return origin.shooter.Get(); }
    const std::string& WeaponId() const { return origin.weaponId; }
    int WeaponLevel() const { return origin.weaponLevel; }
    WeaponRarity GetWeaponRarity() const { return origin.weaponRarity; }
    std::optional<float> WeaponDamageMultiplier() const { return origin.weaponDamageMultiplier; }
    std::optional<float> XRayDamageMultiplier() const { return origin.xRayDamageMultiplier; }
    float DeltaDistanceFromCenter() const { return origin.deltaDistanceFromCenter; }
    const std::vector<content::ArtifactData>& Artifacts() const { return origin.artifacts; }
    int ShotNumber() const { return origin.shotNumber; }

    // These three throw WeaponDataException before the first iteration is added.
    const std::vector<ShotIterationData>& Iterations() const;
    const ShotIterationData& CurrentIteration() const { return Iterations().back(); }
    // Whether this is the first stage that can deal damage; only its hits are graded.
    bool IsCurrentIterationFirstDamaging() const;

    void AddIteration(ShotIterationData iteration);
    std::shared_ptr<ShotData> Clone() const { return std::make_shared<ShotData>(*this); }

private:
    ShotOrigin origin;
    std::vector<ShotIterationData> iterations;
    std::optional<int> firstDamagingShotIteration;
};

}  // namespace game::weapons

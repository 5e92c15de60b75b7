#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "game/battle/weapons/collision/collision_detection_filter.h"
#include "game/battle/weapons/damage/damage.h"
#include "game/battle/weapons/weapon_component.h"
#include "game/content/configs/artifacts.h"
#include "game/services/util/loggers.h"

namespace game::weapons {

class MedianPositionWeaponBundler;
class WeaponVfxSpawner;

// The damage numbers of one weapon stage, from its settings entry. Distances are in world units.
struct DamageSettings {
    std::vector<int> damage{1};  // By weapon level; the entry of level n is at n - 1.
    float splashRadius = 0;
    float pushForce = 0;
    float shotDistance = 0;
    float angleSpread = 0;  // Degrees to each side.
    int count = 0;          // Rays of a fan.
    int currentDamage = 0;  // Of the current use's level.
    // Made once for the weapon, shared with its component and its explosions.
    std::shared_ptr<const UpgradeData> upgradeData;
    std::optional<services::ColoredLogger> logger;  // From Initialize to Deinitialize.

    void SetExternalSettings(const content::ExternalWeaponSettings& settings);
    void Initialize(std::shared_ptr<const UpgradeData> data);
    void Deinitialize() {
        upgradeData = nullptr;
        logger.reset();
    }
    // Clamped to the list: level 0 takes the first entry, a level past the end the last.
    int GetDamageForLevel(int level) const;
    void ApplyRadiusArtifact(const content::ArtifactData& artifact);
};

// Hurts and pushes what lies within the splash of a blast. The template's events call "ApplyDamage" or
// "ApplyDamageAt". Every receiver takes the same damage, however far from the centre it stands; the distance
// only grades the hit and scales the push.
class WeaponDamageDealer : public ActivatableComponent,
                           public IExternalSettingsReceiver,
                           public content::IArtifactsApplier {
public:
    static void Describe(engine::Schema<WeaponDamageDealer>& schema);

    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;
    void ApplyArtifacts(const std::vector<content::ArtifactData>& artifacts) override;

    void ApplyDamage() { TryApplyDamageToOverlappingObjects({Position(), {}}); }
    void ApplyDamageAt(const ContactData& contact) { TryApplyDamageToOverlappingObjects(contact); }

    // Until a template sets it, a hit deals the base damage of the weapon's rarity.
    bool WeaponIsActivated() const { return weaponIsActivated; }
    void SetWeaponIsActivated(bool value) { weaponIsActivated = value; }
    float ArtifactsDamageMultiplier() const { return artifactsDamageMultiplier; }
    void ApplyDamageArtifact(const content::ArtifactData& artifact);
    void ApplyRadiusArtifact(const content::ArtifactData& artifact) {
        settings.ApplyRadiusArtifact(artifact);
    }
    const DamageSettings& Settings() const { return settings; }
    virtual int CalculateBasicDamage() const;

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

    virtual void TryApplyDamageToOverlappingObjects(const ContactData& contact);
    // The damage for one collider, and where and how well it was hit.
    virtual int CalculateDamage(engine::Vec2 origin, const engine::Collider& hitCollider,
                                engine::Vec2& nearestPoint, float& distanceFraction) const;
    void HandleOverlappingObject(const engine::Collider& target, int damage, engine::Vec2 hitPoint,
                                 float distanceFraction);
    // Remembers the team to spare, if the template asks to spare one.
    void RememberShooterTeam();
    engine::Physics::Colliders Filtered(const engine::Physics::Colliders& colliders);
    // Deals each collider that passes the filter its damage from `origin`, raising `onHit` (when given) at
    // each one's nearest point.
    void DamageColliders(engine::Vec2 origin, const engine::Physics::Colliders& colliders,
                         ContactEvent* onHit = nullptr);

    engine::ContactFilter contactFilter;
    CollisionDetectionFilter collisionDetectionFilter;

private:
    void TryApplyDamage(int damage, float distanceFraction, IDamageReceiver* receiver) const;
    void TryApplyPush(engine::Vec2 hitPoint, float distanceFraction, engine::SceneObject& target,
                      const IDamageReceiver* receiver) const;

    bool ignoreShooterTeam = false;
    std::vector<std::string> applicableArtifactsIds;
    std::vector<std::string> radiusApplicableArtifactsIds{"power_stone"};
    bool weaponIsActivated = false;

    DamageSettings settings;
    std::optional<int> shooterTeamId;
    float artifactsDamageMultiplier = 0;
    engine::Physics::Colliders splashOverlapResults;
    BasicDamageDealer damageDealer;
};

// Hurts everything in a box that reaches `ShotDistance` ahead, each fully: a lance or a beam.
class ForwardcastWeaponDamageDealer final : public WeaponDamageDealer {
public:
    ContactEvent OnHit;  // At each hit collider's nearest point.

    static void Describe(engine::Schema<ForwardcastWeaponDamageDealer>& schema);

    engine::Vec2 Direction() const { return direction; }

protected:
    void TryApplyDamageToOverlappingObjects(const ContactData& contact) override;
    int CalculateDamage(engine::Vec2 origin, const engine::Collider& hitCollider, engine::Vec2& nearestPoint,
                        float& distanceFraction) const override;

private:
    float damageMultiplier = 1;
    bool useMedianPosition = false;
    engine::Ref<MedianPositionWeaponBundler> medianPositionWeaponBundler;
    engine::Vec2 shootDirection{0, 1};  // In the object's own space.
    engine::Ref<WeaponVfxSpawner> weaponVfx;
    engine::Vec2 direction{0};
};

// Fires `Count` rays in a fan of twice `AngleSpread`; a collider takes the share of the rays that hit it.
class ShotgunCastWeaponDamageDealer final : public WeaponDamageDealer {
public:
    ContactEvent OnHit;

    static void Describe(engine::Schema<ShotgunCastWeaponDamageDealer>& schema);

    static engine::Vec2 GetAimVector(float angleStep, float startOffset, int currentIndex,
                                     engine::Vec2 baseAimVector);

protected:
    void TryApplyDamageToOverlappingObjects(const ContactData& contact) override;
    int CalculateDamage(engine::Vec2 origin, const engine::Collider& hitCollider, engine::Vec2& nearestPoint,
                        float& distanceFraction) const override;

private:
    engine::Vec2 shootDirection{0, 1};
    engine::Physics::Hits raycastResults;
    std::vector<std::pair<engine::Ref<engine::Collider>, int>> hitCounts;  // In the order first hit.
};

// Deals the damage that its parent stage handed down, for a blast that follows a hit under water.
class UnderwaterDamageDealer final : public WeaponDamageDealer {
public:
    int CalculateBasicDamage() const override;
};

// A mine has no health: any hit sets it off. A mine that has gone off switches it off, so that the other
// hits of the same blast do not set it off again; every use starts from the template's value.
class MineDamageReceiver final : public ActivatableComponent, public IDamageReceiver {
public:
    engine::Event<> OnDamaged;

    static void Describe(engine::Schema<MineDamageReceiver>& schema);

    bool IsEmptyHealthPoints() const override { return false; }
    int CurrentHealthPoints() const override { return 1; }
    void ApplyDamage(const DamageData&) override { ProcessDamage(); }
    void ApplyFatalDamage() override { ProcessDamage(); }
    void ProcessDamage() {
        if (IsActive()) {
            OnDamaged.Raise();
        }
    }
};

}  // namespace game::weapons

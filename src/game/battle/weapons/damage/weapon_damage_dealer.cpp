/*
 * Finds the colliders that a weapon use reaches, works out each one's damage, then hurts and
 * pushes the targets behind them. Each shape of attack, a circle, a box or a fan of rays, has its
 * own query, and all of them end in the shared DamageColliders, which filters the colliders and
 * calls the virtual damage calculation for each. Settings must be loaded before initialization,
 * which picks the damage for the level, and damage artifacts applied after it, because it zeroes
 * their sum. Each use first records the team to spare, which the per-target step reads later.
 */
#include "game/battle/weapons/damage/weapon_damage_dealer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/physics/collider.h"
#include "engine/scene/schema.h"
#include "framework/custom_debug.h"
#include "game/battle/arena/collision_reporter.h"
#include "game/battle/weapons/combatants.h"
#include "game/battle/weapons/effects/weapon_vfx_spawner.h"
#include "game/battle/weapons/shot_data.h"
#include "game/battle/weapons/spawning/weapon_bundler.h"
#include "game/battle/weapons/upgrade_data.h"
#include "game/content/settings/weapon_settings.h"
#include "game/overrides/override_dev_content_properties.h"

namespace game::weapons {

namespace {

// Rounds a product, as every damage figure is rounded.
int Multiply(int value, float multiplier) {
    // The product is taken in double, so a large value is not first rounded to the precision of a
    // float.
    return engine::RoundToInt(static_cast<double>(value) * multiplier);
}

int WithXRay(int damage, const ShotData& shot) {
    const std::optional<float> xRay = shot.XRayDamageMultiplier();
    // An absent multiplier leaves the damage as it is, whereas a multiplier of 0 would wipe it
    // out.
    return xRay ? Multiply(damage, *xRay) : damage;
}

}  // namespace

void DamageSettings::SetExternalSettings(const content::ExternalWeaponSettings& external) {
    // Overwrites the radius, so any growth from artifacts applied earlier is lost. A new damage
    // list has no effect on currentDamage until the next Initialize.
    splashRadius = external.SplashRadius();
    shotDistance = external.ShotDistance();
    angleSpread = external.AngleSpread();
    pushForce = external.PushForce();
    count = external.Count();
    damage = external.Damage();
}

void DamageSettings::Initialize(std::shared_ptr<const UpgradeData> data) {
    upgradeData = std::move(data);
    logger.emplace(engine::Color{0, 0, 1, 1}, "Damage_Settings");
    // Without upgrade data the weapon counts as level 1.
    currentDamage = GetDamageForLevel(upgradeData ? upgradeData->currentLevel : 1);
}

int DamageSettings::GetDamageForLevel(int level) const {
    // With three entries, level 0 gives index 0 and level 5 gives 4, cut to 2. The max runs before
    // the cast because a negative int would turn into a huge unsigned index. The list must not be
    // empty: at would then throw std::out_of_range.
    return damage.at(
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(level - 1, 0)), 0, damage.size() - 1));
}

void DamageSettings::ApplyRadiusArtifact(const content::ArtifactData& artifact) {
    // The multiplier is an added share, and shares compound: a radius of 4 with 0.25 becomes 5,
    // and a second 0.25 makes it 6.25.
    splashRadius += splashRadius * artifact.multiplier;
    if (upgradeData && logger && framework::CustomDebug::Enable()) {
        logger->Log(engine::Format("Weapon Id: {0}, Splash Radius: {1}, Artifact: {2}", upgradeData->id,
                                   splashRadius, artifact.config ? artifact.config->id : std::string()));
    }
}

void WeaponDamageDealer::Describe(engine::Schema<WeaponDamageDealer>& schema) {
    schema.Base<ActivatableComponent>()
        .Field("contactFilter", &WeaponDamageDealer::contactFilter)
        .Field("ignoreShooterTeam", &WeaponDamageDealer::ignoreShooterTeam)
        .Field("collisionDetectionFilter", &WeaponDamageDealer::collisionDetectionFilter)
        .Field("applicableArtifactsIds", &WeaponDamageDealer::applicableArtifactsIds)
        .Field("radiusApplicableArtifactsIds", &WeaponDamageDealer::radiusApplicableArtifactsIds)
        .Property("weaponIsActivated", &WeaponDamageDealer::WeaponIsActivated,
                  &WeaponDamageDealer::SetWeaponIsActivated)
        .Action("ApplyDamage", InPlace(&WeaponDamageDealer::ApplyDamage))
        .Action("ApplyDamageAt", AtContact(&WeaponDamageDealer::ApplyDamageAt));
}

void WeaponDamageDealer::SetExternalSettings(const content::ExternalWeaponSettings& external) {
    settings.SetExternalSettings(external);
}

void WeaponDamageDealer::OnInitialize() {
    settings.Initialize(Data().upgradeData);
    artifactsDamageMultiplier = 0;
    // Without friendly fire (the player's weapon preference), a blast spares the whole acting team.
    engine::Physics::Colliders teamColliders;
    // This spares the team through the collider filter, by collider. The template's
    // ignoreShooterTeam is a separate check, made by team id on each target, and works whatever
    // this preference says.
    if (!overrides::OverrideDevContentProperties::IsFriendlyFireEnabled()) {
        for (const engine::Ref<IShooter>& shooter : Data().teamShooters) {
            if (shooter) {
                if (engine::Collider* collider = shooter->GetCollider()) {
                    teamColliders.emplace_back(collider);
                }
            }
        }
    }
    collisionDetectionFilter.Initialize(teamColliders);
}

void WeaponDamageDealer::OnDeinitialize() {
    artifactsDamageMultiplier = 0;
    settings.Deinitialize();
    // The slots are nulled and not removed, so the vector keeps its length; DamageColliders skips
    // null entries.
    std::ranges::fill(splashOverlapResults, nullptr);
    collisionDetectionFilter.Deinitialize();
}

void WeaponDamageDealer::ApplyArtifacts(const std::vector<content::ArtifactData>& artifacts) {
    for (const content::ArtifactData& artifact : artifacts) {
        // The two lists are checked independently, so an artifact named in both raises the damage
        // and the radius.
        if (artifact.IsAmong(applicableArtifactsIds)) {
            ApplyDamageArtifact(artifact);
        }
        if (artifact.IsAmong(radiusApplicableArtifactsIds)) {
            ApplyRadiusArtifact(artifact);
        }
    }
}

void WeaponDamageDealer::ApplyDamageArtifact(const content::ArtifactData& artifact) {
    // Shares add up here and do not compound: 0.1 and 0.2 make 0.3 of the basic damage on top.
    artifactsDamageMultiplier += artifact.multiplier;
}

int WeaponDamageDealer::CalculateBasicDamage() const {
    // Before activation this reads the upgrade data directly, so the data must be present then,
    // even though the settings can do without it.
    return weaponIsActivated ? settings.currentDamage : Data().upgradeData->baseDamage;
}

void WeaponDamageDealer::RememberShooterTeam() {
    // Cleared first so that a team from an earlier use is not spared by mistake. A shooter that is
    // null or belongs to no team leaves it empty, and then no target is spared by team.
    shooterTeamId.reset();
    if (ignoreShooterTeam) {
        if (const auto* member = dynamic_cast<const ITeamMember*>(Shot().Shooter())) {
            shooterTeamId = member->TeamId();
        }
    }
}

engine::Physics::Colliders WeaponDamageDealer::Filtered(const engine::Physics::Colliders& colliders) {
    // Filters a copy, so the caller's list stays as the query left it. DamageColliders also walks
    // this copy, so a hit that sets off another query into the same buffer cannot disturb the
    // loop.
    engine::Physics::Colliders kept = colliders;
    collisionDetectionFilter.FilterCollisionResults(kept);
    return kept;
}

void WeaponDamageDealer::TryApplyDamageToOverlappingObjects(const ContactData& contact) {
    if (!IsActive()) {
        return;
    }
    RememberShooterTeam();
    engine::GetPhysics().OverlapCircle(contact.point, settings.splashRadius, contactFilter,
                                       splashOverlapResults);
    DamageColliders(contact.point, splashOverlapResults);
}

void WeaponDamageDealer::DamageColliders(engine::Vec2 origin, const engine::Physics::Colliders& colliders,
                                         ContactEvent* onHit) {
    for (const engine::Ref<engine::Collider>& collider : Filtered(colliders)) {
        if (!collider) {
            continue;
        }
        engine::Vec2 nearestPoint{0};
        float distanceFraction = 0;
        // Virtual, so each kind of dealer decides here both the amount and the fraction that
        // grades the hit and scales the push.
        const int damage = CalculateDamage(origin, *collider, nearestPoint, distanceFraction);
        HandleOverlappingObject(*collider, damage, nearestPoint, distanceFraction);
        if (onHit) {
            // Raised after the target has been handled, and for each collider that passed the
            // filter, even if it had no receiver or its team was spared.
            onHit->Raise(ContactData{nearestPoint, {}});
        }
    }
}

int WeaponDamageDealer::CalculateDamage(engine::Vec2 origin, const engine::Collider& hitCollider,
                                        engine::Vec2& nearestPoint, float& distanceFraction) const {
    nearestPoint = hitCollider.ClosestPoint(origin);
    const float distance = engine::Distance(origin, nearestPoint);
    // With a radius of 4, a nearest point 1 away gives 0.75, and one at 4 or beyond gives 0. A
    // radius of 0 counts as a direct hit, which also avoids dividing by zero.
    distanceFraction = settings.splashRadius > 0 ? 1 - engine::Clamp01(distance / settings.splashRadius) : 1;
    return CalculateBasicDamage();
}

void WeaponDamageDealer::HandleOverlappingObject(const engine::Collider& target, int damage,
                                                 engine::Vec2 hitPoint, float distanceFraction) {
    const auto* reporter = target.GetComponent<arena::CollisionReporter2D>();
    if (!reporter || !reporter->Target()) {
        return;
    }
    // May be null: a target that takes no damage can still be pushed.
    auto* receiver = reporter->TargetAs<IDamageReceiver>();
    if (shooterTeamId) {
        if (const auto* member = dynamic_cast<const ITeamMember*>(receiver);
            member && member->TeamId() == *shooterTeamId) {
            // Leaves before both steps, so a spared team member is neither hurt nor pushed.
            return;
        }
    }
    // Damage comes before the push, because the push looks at the health that is left: a target
    // emptied by this very hit is not pushed.
    TryApplyDamage(damage, distanceFraction, receiver);
    TryApplyPush(hitPoint, distanceFraction, *reporter->Target(), receiver);
}

void WeaponDamageDealer::TryApplyDamage(int damage, float distanceFraction, IDamageReceiver* receiver) const {
    if (receiver) {
        const auto& shot = Data().shotData;
        damageDealer.ApplyDamage(damage, *receiver,
                                 ShotDamageDataFactory(shot->WeaponId(), distanceFraction, shot));
    }
}

void WeaponDamageDealer::TryApplyPush(engine::Vec2 hitPoint, float distanceFraction,
                                      engine::SceneObject& target, const IDamageReceiver* receiver) const {
    auto* pushReceiver = target.GetComponent<IPushReceiver>();
    if (pushReceiver && (!receiver || !receiver->IsEmptyHealthPoints())) {
        pushReceiver->RequestPush(settings.pushForce, hitPoint, distanceFraction);
    }
}

void ForwardcastWeaponDamageDealer::Describe(engine::Schema<ForwardcastWeaponDamageDealer>& schema) {
    schema.Base<WeaponDamageDealer>()
        .Field("damageMultiplier", &ForwardcastWeaponDamageDealer::damageMultiplier)
        .Field("useMedianPosition", &ForwardcastWeaponDamageDealer::useMedianPosition)
        .Field("medianPositionWeaponBundler", &ForwardcastWeaponDamageDealer::medianPositionWeaponBundler)
        .Field("shootDirection", &ForwardcastWeaponDamageDealer::shootDirection)
        .Field("weaponVfx", &ForwardcastWeaponDamageDealer::weaponVfx)
        .Field("onHit", &ForwardcastWeaponDamageDealer::OnHit);
}

void ForwardcastWeaponDamageDealer::TryApplyDamageToOverlappingObjects(const ContactData& contact) {
    if (!IsActive()) {
        return;
    }
    RememberShooterTeam();
    if (useMedianPosition && medianPositionWeaponBundler) {
        // Aims from this object towards the bundler's median position; without a bundler the
        // template's direction is used, turned from the object's own space into the world.
        direction = engine::Normalized(medianPositionWeaponBundler->GetMedianPosition(true) - Position());
    } else {
        direction = engine::Rotate(shootDirection, Object().Rotation());
    }
    if (weaponVfx) {
        weaponVfx->SetCustomDirection(direction);
    }
    // The box reaches ahead along the direction, so it is turned by the direction's angle from +X.
    const engine::Vec2 centre = contact.point + direction * (Settings().shotDistance / 2);
    // The splash radius serves as the full width here. With a distance of 10 and a radius of 2,
    // the box runs from the contact point to 10 ahead and reaches 1 to either side.
    const engine::Vec2 size{Settings().shotDistance, Settings().splashRadius};
    engine::Physics::Colliders overlaps;
    engine::GetPhysics().OverlapBox(centre, size, engine::AngleOf(direction), contactFilter, overlaps);
    DamageColliders(contact.point, overlaps, &OnHit);
}

int ForwardcastWeaponDamageDealer::CalculateDamage(engine::Vec2 origin, const engine::Collider& hitCollider,
                                                   engine::Vec2& nearestPoint,
                                                   float& distanceFraction) const {
    nearestPoint = hitCollider.ClosestPoint(origin);
    // Distance does not grade this hit, so the push also gets the full fraction at any range.
    distanceFraction = 1;
    // Each step rounds before the next, so regrouping the products can shift the result. With
    // basic damage 100, a multiplier of 0.5 and artifacts of 0.2, this gives 50, then 10 more; an
    // X-ray multiplier of 1.5 turns the 60 into 90.
    const int basic = Multiply(CalculateBasicDamage(), damageMultiplier);
    const int fromArtifacts = Multiply(basic, ArtifactsDamageMultiplier());
    return WithXRay(basic + fromArtifacts, Shot());
}

void ShotgunCastWeaponDamageDealer::Describe(engine::Schema<ShotgunCastWeaponDamageDealer>& schema) {
    schema.Base<WeaponDamageDealer>()
        .Field("shootDirection", &ShotgunCastWeaponDamageDealer::shootDirection)
        .Field("onHit", &ShotgunCastWeaponDamageDealer::OnHit);
}

engine::Vec2 ShotgunCastWeaponDamageDealer::GetAimVector(float angleStep, float startOffset, int currentIndex,
                                                         engine::Vec2 baseAimVector) {
    return engine::Rotate(baseAimVector, angleStep * (static_cast<float>(currentIndex) + startOffset));
}

void ShotgunCastWeaponDamageDealer::TryApplyDamageToOverlappingObjects(const ContactData& contact) {
    if (!IsActive()) {
        return;
    }
    RememberShooterTeam();
    // CalculateDamage reads these counts later in the same use, so counts left from an earlier one
    // would inflate the shares.
    hitCounts.clear();
    const int count = Settings().count;
    const engine::Vec2 baseDirection = engine::Rotate(shootDirection, Object().Rotation());
    // Five rays with a spread of 30 give a step of 12 and a start offset of -2, so they point at
    // -24, -12, 0, 12 and 24 degrees. Each ray lies in the middle of its slice, so the outer ones
    // stop half a step short of the spread. A count of 0 fires nothing and must not be divided by.
    const float angleStep = count > 0 ? Settings().angleSpread * 2 / static_cast<float>(count) : 0;
    const float startOffset = (1 - static_cast<float>(count)) * 0.5f;
    for (int i = 0; i < count; ++i) {
        const engine::Vec2 ray = GetAimVector(angleStep, startOffset, i, baseDirection);
        if (engine::GetPhysics().Raycast(contact.point, ray, Settings().shotDistance, contactFilter,
                                         raycastResults) == 0) {
            continue;
        }
        // Only the first result counts, so one ray adds to one collider at most and does not pass
        // through to those behind it.
        const engine::Ref<engine::Collider>& hit = raycastResults.front().collider;
        auto counted =
            std::ranges::find(hitCounts, hit, &std::pair<engine::Ref<engine::Collider>, int>::first);
        if (counted == hitCounts.end()) {
            hitCounts.emplace_back(hit, 1);
        } else {
            ++counted->second;
        }
    }
    // Each collider is listed once however many rays struck it, so its armour, health limit and
    // push apply once to the combined share, and the hit event is raised once.
    engine::Physics::Colliders colliders;
    for (const auto& [collider, hits] : hitCounts) {
        colliders.push_back(collider);
    }
    DamageColliders(contact.point, colliders, &OnHit);
}

int ShotgunCastWeaponDamageDealer::CalculateDamage(engine::Vec2 origin, const engine::Collider& hitCollider,
                                                   engine::Vec2& nearestPoint,
                                                   float& distanceFraction) const {
    nearestPoint = hitCollider.ClosestPoint(origin);
    const auto counted =
        std::ranges::find_if(hitCounts, [&](const auto& entry) { return entry.first == &hitCollider; });
    const int hits = counted == hitCounts.end() ? 0 : counted->second;
    // Two of eight rays give 0.25, which grades the hit and scales the push as well as the damage:
    // 100 becomes 25, and artifacts of 0.2 add 5. The count cannot be 0 on the way through
    // DamageColliders, since a collider gets there only if a ray hit it.
    distanceFraction = static_cast<float>(hits) / static_cast<float>(Settings().count);
    const int share = Multiply(CalculateBasicDamage(), distanceFraction);
    const int fromArtifacts = Multiply(share, ArtifactsDamageMultiplier());
    return WithXRay(share + fromArtifacts, Shot());
}

int UnderwaterDamageDealer::CalculateBasicDamage() const {
    // Replaces only the basic amount, so the circle query, grading and push stay those of the base
    // class. Neither the activation flag nor the weapon's level plays a part.
    return Shot().CurrentIteration().inheritedDamage;
}

// With ProcessDamage exposed as an action, content can raise onDamaged without any hit, though
// still only while the component is active.
void MineDamageReceiver::Describe(engine::Schema<MineDamageReceiver>& schema) {
    schema.Base<ActivatableComponent>()
        .Field("onDamaged", &MineDamageReceiver::OnDamaged)
        .Action("ProcessDamage", &MineDamageReceiver::ProcessDamage);
}

}  // namespace game::weapons

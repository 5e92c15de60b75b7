/*
 * Turns the end of one weapon stage into requests for its children, with each algorithm choosing
 * their number, places, aims and timing. Spawn receives a contact or falls back on the object's
 * own position, works out a position and an aim, and hands them to RequestChild along with a
 * payload. OnCompleted is raised after the last request, which for the delayed algorithms is some
 * time after Spawn returns. Those delayed steps are tweens tagged with the algorithm, and
 * Deinitialize kills them so that they don't run after the weapon's use. Where a count applies, it
 * comes from SetExternalSettings and must arrive before Spawn.
 */
#include "game/battle/weapons/spawning/spawn_algorithms.h"

#include <numeric>
#include <stdexcept>

#include "engine/animation/tween.h"
#include "engine/scene/schema.h"
#include "game/battle/terrain/motion/motion_resolver.h"
#include "game/battle/terrain/water/water_area.h"
#include "game/battle/weapons/damage/weapon_damage_dealer.h"
#include "game/battle/weapons/shot_data.h"
#include "game/battle/weapons/spawning/spread_regulators.h"
#include "game/battle/weapons/spawning/weapon_bundler.h"
#include "game/battle/weapons/weapon.h"
#include "game/battle/weapons/weapon_surface.h"
#include "game/content/settings/weapon_settings.h"

namespace game::weapons {

using engine::Vec2;

namespace {

void RequireCount(int count) {
    // The counts start at 0, so spawning before SetExternalSettings ends here instead of
    // completing with no children.
    if (count < 1) {
        throw std::out_of_range("Count can't be less than one.");
    }
}

// +1 for a shot that flies right or straight up, -1 for one that flies left.
float SideOf(Vec2 aim) {
    return aim.x < 0 ? -1.f : 1.f;
}

}  // namespace

void WeaponFragment::Describe(engine::Schema<WeaponFragment>& schema) {
    schema.Field("weaponTemplate", &WeaponFragment::weaponTemplate)
        .Field("spawnAngle", &WeaponFragment::spawnAngle);
}

void DefaultSpawnAlgorithm::Describe(engine::Schema<DefaultSpawnAlgorithm>& schema) {
    schema.Base<BaseSpawnAlgorithm>()
        .Field("subWeaponTemplate", &DefaultSpawnAlgorithm::subWeaponTemplate)
        .Field("angleSettings", &DefaultSpawnAlgorithm::angleSettings)
        .Field("spawnPositionOffset", &DefaultSpawnAlgorithm::spawnPositionOffset);
}

void DefaultSpawnAlgorithm::Spawn(const ContactData& contact) {
    ActivateGroupCamera();
    // The child's aim derives from the parent's aim through the angle settings; the contact
    // supplies only the place and the payload.
    RequestChild(subWeaponTemplate, contact.point + spawnPositionOffset,
                 angleSettings.GetAngleVector(CurrentIteration().aimVector), contact.payload);
    OnCompleted.Raise();
}

void MultipleSpawnAlgorithm::Describe(engine::Schema<MultipleSpawnAlgorithm>& schema) {
    schema.Base<BaseSpawnAlgorithm>()
        .Field("subWeaponTemplate", &MultipleSpawnAlgorithm::subWeaponTemplate)
        .Field("startDelay", &MultipleSpawnAlgorithm::startDelay)
        .Field("eachShotDelay", &MultipleSpawnAlgorithm::eachShotDelay)
        .Field("angleSettings", &MultipleSpawnAlgorithm::angleSettings)
        .Field("angleSpread", &MultipleSpawnAlgorithm::angleSpread)
        .Field("positionSpread", &MultipleSpawnAlgorithm::positionSpread)
        .Field("indexSpread", &MultipleSpawnAlgorithm::indexSpread);
}

void MultipleSpawnAlgorithm::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    count = settings.Count();
}

void MultipleSpawnAlgorithm::Deinitialize() {
    // Children that have not appeared yet never will.
    engine::KillTweens(this);
    BaseSpawnAlgorithm::Deinitialize();
}

// Queues the whole row at once. With 3 children, a start delay of 0.01 and 0.1 between shots, they
// are requested at 0.01, 0.11 and 0.21 seconds, and OnCompleted follows the last without another
// wait.
void MultipleSpawnAlgorithm::StartSequence(std::optional<ContactData> contact) {
    RequireCount(count);
    std::vector<int> order;
    // The order decides which index takes which turn. The index, not the turn, later picks a
    // child's place and angle, so a shuffled order changes the timing but leaves the pattern as it
    // is.
    if (indexSpread) {
        order = indexSpread->GetIndices(0, count);
    } else {
        order.resize(static_cast<std::size_t>(count));
        std::iota(order.begin(), order.end(), 0);
    }
    engine::Sequence sequence(this);
    // The id is what Deinitialize passes to KillTweens. Without it, callbacks holding `this` could
    // outlast the weapon's use.
    sequence.SetId(this);
    sequence.AppendInterval(startDelay);
    // Queued after the start delay so that the camera group becomes active just before the first
    // child, not at the contact.
    sequence.AppendCallback([this] { ActivateGroupCamera(); });
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0) {
            sequence.AppendInterval(eachShotDelay);
        }
        // The contact and index are captured by value because the callback runs after this
        // function has returned. The call is virtual, so a derived class can place the children
        // its own way.
        sequence.AppendCallback([this, contact, index = order[i]] { CreateSubWeapon(contact, index); });
    }
    sequence.AppendCallback([this] { OnCompleted.Raise(); });
}

void MultipleSpawnAlgorithm::CreateSubWeapon(const std::optional<ContactData>& contact, int currentIndex) {
    // Without a contact, the position is read when this child is due, so a moving parent strews
    // its children along its path.
    const ContactData here = contact.value_or(ContactData{Object().Position2(), {}});
    const Vec2 baseAim = angleSettings.GetAngleVector(CurrentIteration().aimVector);
    // The position must be settled before the aim, since the angle spread takes both the shared
    // point and the child's own position.
    const Vec2 position =
        positionSpread ? positionSpread->GetPosition(count, currentIndex, here.point, Data().weaponBounds)
                       : here.point;
    const Vec2 aim =
        angleSpread ? angleSpread->GetAimVector(count, currentIndex, baseAim, here.point, position) : baseAim;
    RequestChild(subWeaponTemplate, position, aim, here.payload);
}

void MultipleSplineSpawnAlgorithm::Describe(engine::Schema<MultipleSplineSpawnAlgorithm>& schema) {
    schema.Base<MultipleSpawnAlgorithm>()
        .Field("spawnPositionYOffset", &MultipleSplineSpawnAlgorithm::spawnPositionYOffset)
        .Field("spawnPositionSplineOffset", &MultipleSplineSpawnAlgorithm::spawnPositionSplineOffset)
        .Field("ignoreTerrainChanges", &MultipleSplineSpawnAlgorithm::ignoreTerrainChanges)
        .Field("ignoreZeroPoint", &MultipleSplineSpawnAlgorithm::ignoreZeroPoint);
}

void MultipleSplineSpawnAlgorithm::Deinitialize() {
    // Points left from this use must not place the children of the next one.
    precalculatedPoints.clear();
    MultipleSpawnAlgorithm::Deinitialize();
}

// Finds the spot on the ground line for one child and returns the ground's rotation there through
// `groundRotation`. From a nearest line position of 50 with an offset of 2, child 1 of a rightward
// shot stands at 52, or at 54 with `ignoreZeroPoint`; for a leftward shot these are 48 and 46.
Vec2 MultipleSplineSpawnAlgorithm::GroundPosition(Vec2 contactPoint, int index, float& groundRotation) const {
    const terrain::MotionResolver& resolver = *Data().motionResolver;
    // An aim with x at exactly 0 goes to the negative side here, whereas SideOf counts it as
    // positive.
    const float side = CurrentIteration().aimVector.x > 0 ? 1.f : -1.f;
    const float zeroShift = ignoreZeroPoint ? 1.f : 0.f;
    const float splinePosition = resolver.GetNearestSplinePosition(contactPoint) +
                                 spawnPositionSplineOffset * side * (static_cast<float>(index) + zeroShift);
    groundRotation = resolver.ResolveRotation(splinePosition);
    const engine::Vec3 ground = resolver.ResolvePosition(splinePosition, 0);
    return {ground.x, ground.y + spawnPositionYOffset};
}

void MultipleSplineSpawnAlgorithm::StartSequence(std::optional<ContactData> contact) {
    // Runs first so that a count below one throws before any points are computed.
    MultipleSpawnAlgorithm::StartSequence(contact);
    precalculatedPoints.clear();
    // The ground is sampled during Spawn, before the start delay, so craters made while the row
    // unfolds don't move later children. Without a contact there is no fixed point to sample from,
    // and the list stays empty.
    if (ignoreTerrainChanges && contact) {
        float unused = 0;
        for (int i = 0; i < count; ++i) {
            precalculatedPoints.push_back(GroundPosition(contact->point, i, unused));
        }
    }
}

void MultipleSplineSpawnAlgorithm::CreateSubWeapon(const std::optional<ContactData>& contact,
                                                   int currentIndex) {
    const ContactData here = contact.value_or(ContactData{Object().Position2(), {}});
    // Points are stored by child index, so the lookup still holds when the index spread changes
    // the order.
    const auto stored = static_cast<std::size_t>(currentIndex);
    // The size check covers a row started without a contact, which falls through to the live
    // ground below.
    if (ignoreTerrainChanges && stored < precalculatedPoints.size()) {
        RequestChild(subWeaponTemplate, precalculatedPoints[stored], {0, 1}, here.payload);
        return;
    }
    float groundRotation = 0;
    const Vec2 position = GroundPosition(here.point, currentIndex, groundRotation);
    // Turning straight up by the ground's rotation gives its normal: a slope of 30 degrees aims
    // the child at about (-0.5, 0.87).
    const Vec2 aim = ignoreTerrainChanges ? Vec2(0, 1) : engine::Rotate({0, 1}, groundRotation);
    RequestChild(subWeaponTemplate, position, aim, here.payload);
}

void SplineSpawnAlgorithm::Describe(engine::Schema<SplineSpawnAlgorithm>& schema) {
    schema.Base<BaseSpawnAlgorithm>()
        .Field("subWeaponTemplate", &SplineSpawnAlgorithm::subWeaponTemplate)
        .Field("spawnPositionYOffset", &SplineSpawnAlgorithm::spawnPositionYOffset);
}

void SplineSpawnAlgorithm::Spawn(const ContactData& contact) {
    // The child keeps the parent's aim unchanged; only its position is moved to the ground line.
    const engine::Vec3 ground = Data().motionResolver->GetNearestSplineWorldPosition(contact.point);
    RequestChild(subWeaponTemplate, {ground.x, ground.y + spawnPositionYOffset}, CurrentIteration().aimVector,
                 contact.payload);
    OnCompleted.Raise();
}

void ShiftSpawnAlgorithm::Describe(engine::Schema<ShiftSpawnAlgorithm>& schema) {
    schema.Base<BaseSpawnAlgorithm>()
        .Field("subWeaponTemplate", &ShiftSpawnAlgorithm::subWeaponTemplate)
        .Field("angleSettings", &ShiftSpawnAlgorithm::angleSettings)
        .Field("maxShiftValue", &ShiftSpawnAlgorithm::maxShiftValue)
        .Field("shiftTime", &ShiftSpawnAlgorithm::shiftTime);
}

void ShiftSpawnAlgorithm::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    count = settings.Count();
}

void ShiftSpawnAlgorithm::Deinitialize() {
    engine::KillTweens(this);
    BaseSpawnAlgorithm::Deinitialize();
}

// Five children get -1, -0.5, 0, 0.5 and 1. With a count of one the formula would divide by zero,
// hence the separate case.
float ShiftSpawnAlgorithm::ShiftShare(int index, int count) {
    // Evenly from -1 to +1; a single child has no neighbours to keep apart from.
    return count > 1 ? 2.f * static_cast<float>(index) / static_cast<float>(count - 1) - 1 : 0.f;
}

// The children share one point and one aim, and differ only in the payload that makes them slide
// apart. With a maximum shift of 3 and four children, the shifts are -3, -1, 1 and 3.
void ShiftSpawnAlgorithm::SpawnAll(Vec2 point) {
    RequireCount(count);
    ActivateGroupCamera();
    const Vec2 aim = angleSettings.GetAngleVector(CurrentIteration().aimVector);
    for (int i = 0; i < count; ++i) {
        // The ShiftPayload takes the place of the contact's payload, which is why both Spawn
        // overloads pass on just a point.
        RequestChild(subWeaponTemplate, point, aim,
                     ShiftPayload{maxShiftValue * ShiftShare(i, count), shiftTime});
    }
    OnCompleted.Raise();
}

void FragmentsSpawnAlgorithm::Describe(engine::Schema<FragmentsSpawnAlgorithm>& schema) {
    schema.Base<BaseSpawnAlgorithm>()
        .Field("ruptureFragments", &FragmentsSpawnAlgorithm::ruptureFragments)
        .Field("isNeedConsiderShotTrajectory", &FragmentsSpawnAlgorithm::isNeedConsiderShotTrajectory)
        .Field("absoluteDirection", &FragmentsSpawnAlgorithm::absoluteDirection)
        .Field("spawnPositionYOffset", &FragmentsSpawnAlgorithm::spawnPositionYOffset);
}

void FragmentsSpawnAlgorithm::Spawn(const ContactData& contact) {
    // Checked before any request, so an empty list fails without raising OnCompleted.
    if (ruptureFragments.empty()) {
        throw WeaponException("Given collection you tried to use is null or empty");
    }
    // Negating the angle mirrors the fan. With an upward base direction, a fragment at 30 degrees
    // leaves at about (-0.5, 0.87) on a rightward shot and (0.5, 0.87) on a leftward one. With the
    // flag off, the shot's side has no effect.
    const float side = isNeedConsiderShotTrajectory ? SideOf(CurrentIteration().aimVector) : 1.f;
    const Vec2 position = contact.point + Vec2(0, spawnPositionYOffset);
    for (const WeaponFragment& fragment : ruptureFragments) {
        RequestChild(fragment.weaponTemplate, position,
                     engine::Rotate(absoluteDirection, fragment.spawnAngle * side), contact.payload);
    }
    OnCompleted.Raise();
}

void MedianPositionSpawnAlgorithm::Describe(engine::Schema<MedianPositionSpawnAlgorithm>& schema) {
    schema.Base<BaseSpawnAlgorithm>()
        .Field("weaponBundler", &MedianPositionSpawnAlgorithm::weaponBundler)
        .Field("subWeaponTemplate", &MedianPositionSpawnAlgorithm::subWeaponTemplate)
        .Field("spawnPositionOffset", &MedianPositionSpawnAlgorithm::spawnPositionOffset);
}

void MedianPositionSpawnAlgorithm::Spawn(const ContactData& contact) {
    ActivateGroupCamera();
    // The direction runs from the contact itself, not from the offset spawn position. Normalising
    // gives the aim a length of 1, which is full power whatever the distance to the group.
    const Vec2 aim = engine::Normalized(weaponBundler->GetMedianPosition(false) - contact.point);
    RequestChild(subWeaponTemplate, contact.point + spawnPositionOffset, aim, contact.payload);
    OnCompleted.Raise();
}

void UnderwaterTopExplosionSpawnAlgorithm::Describe(
    engine::Schema<UnderwaterTopExplosionSpawnAlgorithm>& schema) {
    schema.Base<BaseSpawnAlgorithm>()
        .Field("subWeaponTemplate", &UnderwaterTopExplosionSpawnAlgorithm::subWeaponTemplate)
        .Field("spawnDelay", &UnderwaterTopExplosionSpawnAlgorithm::spawnDelay)
        .Field("damageDealer", &UnderwaterTopExplosionSpawnAlgorithm::damageDealer)
        .Field("spawnPositionOffset", &UnderwaterTopExplosionSpawnAlgorithm::spawnPositionOffset);
}

void UnderwaterTopExplosionSpawnAlgorithm::Deinitialize() {
    // A weapon that goes before its burst is due, out of bounds or out of time, has already left the shot:
    // a burst made now would be a stage that the finished shot waits for again.
    engine::KillTweens(this);
    BaseSpawnAlgorithm::Deinitialize();
}

void UnderwaterTopExplosionSpawnAlgorithm::Spawn(const ContactData& contact) {
    // The contact is copied into the callback because the caller's reference may no longer be
    // valid when the delay ends.
    engine::DelayedCall(this, spawnDelay, [this, contact] {
        // A second guard beside KillTweens: the lines below need Data(), which belongs to the
        // weapon's use.
        if (!IsInUse()) {
            return;
        }
        ActivateGroupCamera();
        // The surface is measured when the burst is due, not at the contact. It is taken at the
        // contact's x; the horizontal offset then moves the child without measuring again.
        const float surface = SurfaceWorldHeight(*Data().waterArea, contact.point.x);
        // The child aims straight up, and the damage is calculated now, so it reflects the
        // dealer's state after the delay.
        RequestChild(subWeaponTemplate,
                     {contact.point.x + spawnPositionOffset.x, surface + spawnPositionOffset.y}, {0, 1},
                     contact.payload, damageDealer->CalculateBasicDamage());
        OnCompleted.Raise();
    }).SetId(this);
}

}  // namespace game::weapons

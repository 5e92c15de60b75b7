/*
 * Lets weapons of one salvo act together, in two independent ways. Bundlers enter a shared
 * registry when their use begins and leave it when it ends; the median kind averages the ground
 * points below the listed members and caches the mean there for the others. The ship-order
 * activators share no state: each stores its shot's number on initialization, and a later
 * `Activate` scales gravity and velocity, or a timer's delay, by that number. A modificator can
 * reshape the delay before the timer starts.
 */
#include "game/battle/weapons/spawning/weapon_bundler.h"

#include <algorithm>

#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/schema.h"
#include "game/battle/weapons/activators/timer_activators.h"
#include "game/battle/weapons/motion/motion.h"
#include "game/battle/weapons/shot_data.h"

namespace game::weapons {

namespace {

// The bundlers in use and their group's point, for the whole run.
struct BundlerRegistry {
    // Not owned. An entry stays valid because a bundler removes itself in `OnDeinitialize`, so an
    // override of that method must call the base one.
    std::vector<WeaponBundler*> bundledWeapons;
    bool hasCachedPosition = false;
    // Held without any member's offset; meaningful only while `hasCachedPosition` is true.
    engine::Vec2 medianPosition{0};
};

BundlerRegistry& Registry() {
    return engine::Global<BundlerRegistry>();
}

}  // namespace

// This is the live list, not a copy: a bundler that starts or ends its use during a loop over it
// invalidates the iterators.
const std::vector<WeaponBundler*>& WeaponBundler::BundledWeapons() {
    return Registry().bundledWeapons;
}

void WeaponBundler::OnInitialize() {
    Registry().bundledWeapons.push_back(this);
}

void WeaponBundler::OnDeinitialize() {
    std::erase(Registry().bundledWeapons, this);
}

void MedianPositionWeaponBundler::Describe(engine::Schema<MedianPositionWeaponBundler>& schema) {
    schema.Field("contactFilter", &MedianPositionWeaponBundler::contactFilter)
        .Field("offset", &MedianPositionWeaponBundler::offset);
}

void MedianPositionWeaponBundler::OnDeinitialize() {
    // Leaves the registry first, so the next mean is worked out from the remaining members only.
    WeaponBundler::OnDeinitialize();
    Registry().hasCachedPosition = false;
    Registry().medianPosition = {0, 0};
}

engine::Vec2 MedianPositionWeaponBundler::GetMedianPosition(bool forced) {
    BundlerRegistry& registry = Registry();
    if (registry.hasCachedPosition && !forced) {
        return registry.medianPosition;
    }
    engine::Vec2 sum{0};
    for (const WeaponBundler* bundler : registry.bundledWeapons) {
        const auto* median = dynamic_cast<const MedianPositionWeaponBundler*>(bundler);
        // The registry accepts bundlers of any kind, hence the cast. Returning here comes before
        // both writes to the cache.
        if (!median) {
            engine::LogError("Weapon Bundler setup is wrong");
            return {0, 0};
        }
        sum += median->GetProjectedPosition();
    }
    // With no bundler listed, dividing by 1 gives (0, 0) instead of 0 / 0.
    const float count = static_cast<float>(std::max<std::size_t>(registry.bundledWeapons.size(), 1));
    // Stored before the offset is added. Ground points (0, 0) and (4, 2) with an offset of (0, 3)
    // store (2, 1), while this caller receives (2, 4).
    registry.medianPosition = sum / count;
    registry.hasCachedPosition = true;
    return registry.medianPosition + offset;
}

engine::Vec2 MedianPositionWeaponBundler::GetProjectedPosition() const {
    const auto hit =
        engine::GetPhysics().Raycast(Position(), {0, -1}, engine::Physics::Unlimited, contactFilter);
    if (!hit) {
        engine::LogWarning("Weapon Bundler can't find anything");
        return {0, 0};
    }
    return hit->point;
}

void BasicShipOrderActivator::Describe(engine::Schema<BasicShipOrderActivator>& schema) {
    // Registered once for the whole family: the pointer is to a virtual method, so the action runs
    // the derived class's override.
    schema.Action("Activate", &BasicShipOrderActivator::Activate);
}

void BasicShipOrderActivator::OnInitialize() {
    iterationNumber = Shot().ShotNumber();
}

void GravityShipOrderActivator::Describe(engine::Schema<GravityShipOrderActivator>& schema) {
    schema.Base<BasicShipOrderActivator>()
        .Field("motion", &GravityShipOrderActivator::motion)
        .Field("additionalGravityMultiplier", &GravityShipOrderActivator::additionalGravityMultiplier)
        .Field("additionalSpeedMultiplier", &GravityShipOrderActivator::additionalSpeedMultiplier);
}

// Both values are read before either is changed, and `motion` must be set. For ship 2 with a speed
// multiplier of 0.25, velocity (8, 4) becomes (12, 6): the direction holds. Ship 0 keeps its
// values.
void GravityShipOrderActivator::Activate() {
    const float n = static_cast<float>(iterationNumber);
    const engine::Vec2 gravity = motion->Gravity();
    const engine::Vec2 velocity = motion->Velocity();
    motion->OverrideGravity(gravity + gravity * additionalGravityMultiplier * n);
    motion->QueueVelocityChange(velocity + velocity * additionalSpeedMultiplier * n);
}

void TimerShipOrderActivator::Describe(engine::Schema<TimerShipOrderActivator>& schema) {
    schema.Base<BasicShipOrderActivator>()
        .Field("modificator", &TimerShipOrderActivator::modificator)
        .Field("delayForIteration", &TimerShipOrderActivator::delayForIteration)
        .Field("timerActivator", &TimerShipOrderActivator::timerActivator);
}

void TimerShipOrderActivator::Activate() {
    // At 0.2 seconds per iteration, ship 3 waits 0.6 and ship 0 does not wait, before the optional
    // modificator has its say.
    float delay = delayForIteration * static_cast<float>(iterationNumber);
    if (modificator) {
        delay = modificator->Modify(delay);
    }
    timerActivator->SetDelay(delay);
    timerActivator->StartTimer();
}

void DirectionShipOrderModificator::Describe(engine::Schema<DirectionShipOrderModificator>& schema) {
    schema.Field("referenceDirection", &DirectionShipOrderModificator::referenceDirection)
        .Field("directionMultiplier", &DirectionShipOrderModificator::directionMultiplier);
}

float DirectionShipOrderModificator::Modify(float inputNumber) const {
    // With a unit `referenceDirection` the dot product is a cosine, and adding 1 moves it to 0 to
    // 2, so it never flips the sign. At 60 degrees off and a multiplier of 1, an input of 0.6
    // becomes 0.9.
    return directionMultiplier * (engine::Dot(Object().Up(), referenceDirection) + 1) * inputNumber;
}

}  // namespace game::weapons

/*
 * Builds affects from their spawners and applies them to objects. A zone works by position:
 * preprocessing releases an object that has left it, processing takes up one that stands in it. An
 * explosion works by a list of the objects caught at its spawn. The state is shared, as each
 * object records its current affect along with flags by affect type, and the affects read that
 * record to avoid ending the hold of another. Termination releases what is still held, and a zone
 * accepts it only once it has expired.
 */
#include "game/battle/weapons/affects/affects.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/text.h"
#include "engine/physics/physics.h"
#include "framework/custom_debug.h"
#include "game/battle/arena/collision_reporter.h"
#include "game/battle/terrain/motion/motion_interpreter.h"

namespace game::weapons {

namespace {

// Points on the edge do not count, so a range without width or height contains nothing.
bool StrictlyInside(const services::MinMaxVector2& range, engine::Vec2 point) {
    return point.x > range.MinValue().x && point.x < range.MaxValue().x && point.y > range.MinValue().y &&
           point.y < range.MaxValue().y;
}

std::string RangeText(const services::MinMaxVector2& range) {
    return engine::Format("({0}, {1}) - ({2}, {3})", range.MinValue().x, range.MinValue().y,
                          range.MaxValue().x, range.MaxValue().y);
}

}  // namespace

namespace AffectIds {

// The list is kept by hand: a new AffectType has its id included here only once it is added.
std::vector<std::string> AffectsSoundIds() {
    std::vector<std::string> ids;
    for (const AffectType type : {AffectType::FireZone, AffectType::ColdZone, AffectType::FrostExplosion,
                                  AffectType::RadiationZone}) {
        ids.push_back(GetAudioAnnouncerIdByAffectType(type));
    }
    return ids;
}

std::string GetAudioAnnouncerIdByAffectType(AffectType type) {
    return GetAudioAnnouncerIdByAffectName(engine::EnumName(type));
}

// The name goes in unchanged, so "FireZone" gives "Affect_FireZone".
std::string GetAudioAnnouncerIdByAffectName(std::string_view name) {
    return "Affect_" + std::string(name);
}

}  // namespace AffectIds

// Called on the new affect with the older ones. It only collects the overlaps and cuts nothing
// itself. The new affect counts with the ranges it spawned with, the older zone with what is left
// of it. The affect must already be owned by a shared_ptr, as those made by the spawners are, or
// shared_from_this throws.
std::vector<IntersectionData> Affect::GetAllDestroyingIntersections(const AffectList& activeAffects) {
    std::vector<IntersectionData> intersections;
    for (const auto& active : activeAffects) {
        // Only zones have ranges to cut, so explosions among the active affects are passed over.
        const auto* zone = dynamic_cast<const IAffectZone*>(active.get());
        if (!zone || !IsNeedBeRemovedByIntersecting(*active)) {
            continue;
        }
        AffectRanges overlap = services::Intersect(spawnRanges, zone->Ranges());
        if (!overlap.empty()) {
            intersections.push_back({active, shared_from_this(), std::move(overlap)});
        }
    }
    return intersections;
}

// IsExpired is virtual, so rounds may remain: a zone that was cut away completely, or an explosion
// that holds nothing, passes as well.
void Affect::Terminate(const std::vector<IAffectable*>&) {
    if (!IsExpired()) {
        throw AffectException("Cannot terminate not expired affect.");
    }
}

std::string Affect::ToString() const {
    return engine::Format("type - {0}, level - {1}, rounds - {2}/{3}, expired - {4}",
                          engine::EnumName(GetAffectType()), level, remainingRounds, lifetimeRounds,
                          IsExpired());
}

// Cuts only the current ranges. SpawnRanges keeps the original ground. Once nothing is left,
// IsExpired turns true whatever rounds remain.
void AffectZone::SubtractRanges(const AffectRanges& cut) {
    ranges = services::Subtract(std::move(ranges), cut);
}

// Tests just the lower left and upper right corners. An object of size (2, 2) at (5, 5) has them
// at (4, 4) and (6, 6). Against a range from (4, 4) to (10, 10) the first lies on the edge and
// fails, the second is inside, so the object is contained.
bool AffectZone::Contains(IAffectable& affectable) const {
    const engine::Vec2 half = affectable.Size() / 2.f;
    const engine::Vec2 lowerLeft = affectable.WorldPosition2D() - half;
    const engine::Vec2 upperRight = affectable.WorldPosition2D() + half;
    return std::ranges::any_of(ranges, [&](const auto& range) {
        return StrictlyInside(range, lowerLeft) || StrictlyInside(range, upperRight);
    });
}

std::string AffectZone::ToString() const {
    std::string text = Affect::ToString();
    for (std::size_t index = 0; index < ranges.size(); ++index) {
        text += engine::Format(", range {0} - {1}", index, RangeText(ranges[index]));
    }
    return text;
}

void AffectDamageDealer::HandleDamageData(const DamageData& damage) const {
    framework::CustomDebug::LogFormat("AFFECT - DAMAGE: {0}", damage.clampedDamage);
}

// The object's own list is the record of who holds it. The cast picks the IDamageAffect part of
// this zone, so that pointers of the same type are compared.
bool DamageAffectZone::IsHeldBy(const IDamageAffectable& affectable) const {
    const auto& held = affectable.CurrentDamageAffects();
    return std::ranges::find(held, static_cast<const IDamageAffect*>(this)) != held.end();
}

// The affect of the same type that the object had is stopped first, so that this zone takes its
// place. The mark for the current act is what later keeps ProcessAffectingInternal from giving a
// second dose.
void DamageAffectZone::StartDamageAffect(IDamageAffectable& affectable) {
    const AffectType type = GetAffectType();
    affectable.StopCurrentDamageAffect(type);
    affectable.SetDamageAffected(*this);
    affectable.SetAffectedInCurrentActByType(type);
    affectable.SetIsAffectingByType(type, true);
}

// Leaves the mark for the current act alone, so an object that changes zones within one act is not
// dosed again.
void DamageAffectZone::StopDamageAffect(IDamageAffectable& affectable) {
    affectable.StopCurrentDamageAffect(GetAffectType());
    affectable.SetIsAffectingByType(GetAffectType(), false);
}

// An object held by another zone of this type is left alone, even when it stands outside this one.
void DamageAffectZone::PreprocessAffecting(IAffectable& affectable) {
    auto* target = dynamic_cast<IDamageAffectable*>(&affectable);
    if (target && IsHeldBy(*target) && !Contains(affectable)) {
        StopDamageAffect(*target);
    }
}

bool DamageAffectZone::ProcessAffecting(IAffectable& affectable) {
    return Contains(affectable) && ProcessAffectingInternal(affectable);
}

// With an object in two overlapping fire zones, the first takes hold, deals its damage and returns
// true. The second finds the act mark set but not itself as holder, so it takes over the hold,
// deals nothing and returns false. The result thus tells whether the object was newly affected in
// this act.
bool DamageAffectZone::ProcessAffectingInternal(IAffectable& affectable) {
    IDamageAffectable* target = AsTarget(affectable);
    if (!target || !affectable.CanBeAffected()) {
        return false;
    }
    const AffectType type = GetAffectType();
    // Has to be read before StartDamageAffect, which sets this very mark. Read afterwards, it
    // would suppress every dose.
    const bool already = affectable.IsAffectedInCurrentActByType(type);
    if (!already || !IsHeldBy(*target)) {
        StartDamageAffect(*target);
    }
    if (already) {
        return false;
    }
    // An object without a receiver takes no damage but still counts as affected.
    if (IDamageReceiver* receiver = target->DamageReceiver()) {
        damageDealer.ApplyDamage(damage, *receiver,
                                 BasicDamageDataFactory(std::string(engine::EnumName(type)), affectShooter));
    }
    return true;
}

// The base check comes first, so an unexpired zone throws before any object is released. Objects
// that another zone has taken over keep their affect.
void DamageAffectZone::Terminate(const std::vector<IAffectable*>& affectables) {
    Affect::Terminate(affectables);
    for (IAffectable* affectable : affectables) {
        auto* target = dynamic_cast<IDamageAffectable*>(affectable);
        if (target && IsHeldBy(*target)) {
            StopDamageAffect(*target);
        }
    }
}

// Fire and cold cut each other: the newer one removes the older where they overlap.
bool FireAffectZone::IsNeedBeRemovedByIntersecting(const IAffect& intersectedAffect) const {
    return intersectedAffect.GetAffectType() == AffectType::ColdZone;
}

// Gives null for an object that cannot burn, which the callers take as not affected.
IDamageAffectable* FireAffectZone::AsTarget(IAffectable& affectable) const {
    return dynamic_cast<IFireAffectable*>(&affectable);
}

// Thaws before it burns. Both steps need an object that can burn, so a frozen one that cannot is
// left frozen.
bool FireAffectZone::ProcessAffectingInternal(IAffectable& affectable) {
    if (!AsTarget(affectable)) {
        return false;
    }
    bool melted = false;
    auto* frozen = dynamic_cast<IFrostAffectable*>(&affectable);
    if (frozen && affectable.IsAffectedInCurrentActByType(AffectType::FrostExplosion)) {
        // Melting also frees the object from the explosion, which would otherwise freeze it again.
        if (FrostAffect* frost = frozen->CurrentFrostAffect()) {
            frost->StopAffectAffectable(affectable);
        }
        // Also covers an object that carries the explosion's mark but has no current frost affect.
        frozen->StopCurrentFrostAffect();
        affectable.SetIsAffectingByType(AffectType::FrostExplosion, false);
        melted = true;
    }
    // Asked only after the melting, so an object that cannot be affected is still thawed, and that
    // alone counts as affecting it.
    if (!affectable.CanBeAffected()) {
        return melted;
    }
    return DamageAffectZone::ProcessAffectingInternal(affectable);
}

IDamageAffectable* RadiationAffectZone::AsTarget(IAffectable& affectable) const {
    return dynamic_cast<IRadiationAffectable*>(&affectable);
}

bool ColdAffectZone::IsNeedBeRemovedByIntersecting(const IAffect& intersectedAffect) const {
    return intersectedAffect.GetAffectType() == AffectType::FireZone;
}

void ColdAffectZone::PreprocessAffecting(IAffectable& affectable) {
    auto* target = dynamic_cast<IColdAffectable*>(&affectable);
    if (target && target->CurrentColdAffect() == this && !Contains(affectable)) {
        target->StopCurrentColdAffect();
        affectable.SetIsAffectingByType(AffectType::ColdZone, false);
    }
}

// An object already slowed by this zone is skipped, so the factor is applied once and not in every
// pass. Where two cold zones overlap, each replaces the other in turn, and the one processed last
// holds the object.
bool ColdAffectZone::ProcessAffecting(IAffectable& affectable) {
    if (!Contains(affectable)) {
        return false;
    }
    auto* target = dynamic_cast<IColdAffectable*>(&affectable);
    if (!target || target->CurrentColdAffect() == this) {
        return false;
    }
    target->StopCurrentColdAffect();
    target->SetColdAffected(*this);
    affectable.SetAffectedInCurrentActByType(AffectType::ColdZone);
    affectable.SetIsAffectingByType(AffectType::ColdZone, true);
    return true;
}

// The test for the current affect spares objects that another cold zone has taken over meanwhile.
void ColdAffectZone::Terminate(const std::vector<IAffectable*>& affectables) {
    Affect::Terminate(affectables);
    for (IAffectable* affectable : affectables) {
        auto* target = dynamic_cast<IColdAffectable*>(affectable);
        if (target && target->CurrentColdAffect() == this) {
            target->StopCurrentColdAffect();
            affectable->SetIsAffectingByType(AffectType::ColdZone, false);
        }
    }
}

bool ExplosionAffect::IsHolding(const IAffectable& affectable) const {
    return std::ranges::any_of(affectables, [&](const auto& held) { return held.Get() == &affectable; });
}

// Position plays no part: an object stays in the explosion wherever it moves, until it is
// released.
bool ExplosionAffect::Contains(IAffectable& affectable) const {
    return IsHolding(affectable);
}

// Renews the marks of an object caught earlier. It is in the list already, so tracking is not
// started again, which would enter it twice.
bool ExplosionAffect::ProcessAffecting(IAffectable& affectable) {
    if (!IsHolding(affectable)) {
        return false;
    }
    AffectAffectable(affectable, false);
    return true;
}

void ExplosionAffect::AffectAffectable(IAffectable& affectable, bool startTracking) {
    if (startTracking) {
        affectables.emplace_back(&affectable);
    }
    affectable.SetAffectedInCurrentActByType(GetAffectType());
    affectable.SetIsAffectingByType(GetAffectType(), true);
}

// With stopTracking this erases from affectables, so a caller must not be iterating over that
// list.
void ExplosionAffect::StopAffectAffectable(IAffectable& affectable, bool stopTracking) {
    affectable.SetIsAffectingByType(GetAffectType(), false);
    if (stopTracking) {
        std::erase_if(affectables, [&](const auto& held) { return held.Get() == &affectable; });
    }
}

// Drops objects that are gone and those not marked in this act, which is why ProcessAffecting has
// to renew the mark before this runs. When the last one goes, the explosion expires.
void ExplosionAffect::PostProcessActing() {
    std::erase_if(affectables, [this](const auto& held) {
        return !held || !held->IsAffectedInCurrentActByType(GetAffectType());
    });
}

// The parameter hides the member of the same name, so the held objects are reached through
// this->affectables.
void ExplosionAffect::Terminate(const std::vector<IAffectable*>& affectables) {
    // A copy, because StopAffectAffectable erases from the member during the loop.
    const auto held = this->affectables;
    for (const auto& affectable : held) {
        if (affectable) {
            StopAffectAffectable(*affectable, true);
        }
    }
    // Removes the entries whose object is gone, which the loop skipped. The empty list also makes
    // IsExpired true, so the check below passes even with rounds remaining.
    this->affectables.clear();
    Affect::Terminate(affectables);
}

// Frost cuts fire zones with its spawn ranges, but having no zone ranges itself, it is never cut
// in return.
bool FrostAffect::IsNeedBeRemovedByIntersecting(const IAffect& intersectedAffect) const {
    return intersectedAffect.GetAffectType() == AffectType::FireZone;
}

// Refuses an object it already holds, so one that is offered twice is tracked once.
bool FrostAffect::TryAffectOnSpawn(IAffectable& affectable) {
    if (IsHolding(affectable)) {
        return false;
    }
    auto* frozen = dynamic_cast<IFrostAffectable*>(&affectable);
    if (frozen && affectable.IsAffectingByType(AffectType::FrostExplosion)) {
        FrostAffect* current = frozen->CurrentFrostAffect();
        // The frost that lasts longer wins, and a tie keeps the old one: against 3 remaining
        // rounds, a new frost of 3 is refused and one of 4 takes over.
        if (current && current->RemainingRounds() >= RemainingRounds()) {
            return false;
        }
        if (current) {
            // The old frost must let go before the new one starts, because letting go clears
            // whatever frost the object has at that moment.
            current->StopAffectAffectable(affectable);
        }
    }
    // An object that is burning does not freeze.
    if (!frozen || affectable.IsAffectingByType(AffectType::FireZone)) {
        return false;
    }
    AffectAffectable(affectable, true);
    return true;
}

void FrostAffect::AffectAffectable(IAffectable& affectable, bool startTracking) {
    ExplosionAffect::AffectAffectable(affectable, startTracking);
    if (auto* frozen = dynamic_cast<IFrostAffectable*>(&affectable)) {
        frozen->SetFrostAffected(this);
    }
}

void FrostAffect::StopAffectAffectable(IAffectable& affectable, bool stopTracking) {
    if (auto* frozen = dynamic_cast<IFrostAffectable*>(&affectable)) {
        frozen->StopCurrentFrostAffect();
    }
    ExplosionAffect::StopAffectAffectable(affectable, stopTracking);
}

// Ends the frost only where this affect is the current one. The base then clears the flags and the
// list.
void FrostAffect::Terminate(const std::vector<IAffectable*>& affectables) {
    for (const auto& held : this->affectables) {
        auto* frozen = dynamic_cast<IFrostAffectable*>(held.Get());
        if (frozen && frozen->CurrentFrostAffect() == this) {
            frozen->StopCurrentFrostAffect();
        }
    }
    ExplosionAffect::Terminate(affectables);
}

// Ready ranges take precedence over the circle. They are copied, so the spawner keeps its own. An
// empty list still counts as given and yields a zone that is expired from the start.
std::shared_ptr<IAffect> AffectZoneSpawner::Spawn(const terrain::MotionInterpreter& motionInterpreter) {
    if (ranges) {
        return CreateAffectZone(*ranges);
    }
    if (center && radius) {
        return CreateAffectZone(motionInterpreter.GetAffectedZoneRanges(*center, *radius));
    }
    throw AffectException("Affect spawner not created correctly for spawn");
}

std::shared_ptr<IAffect> ColdAffectSpawner::CreateAffectZone(AffectRanges zoneRanges) {
    return std::make_shared<ColdAffectZone>(std::move(zoneRanges), level, lifetimeRounds, speedMultiplier);
}

// The circle serves twice: its ground ranges become the spawn ranges that decide which zones are
// cut, and its overlap with colliders decides who is caught. When nobody is caught the explosion
// is still returned, but already expired.
std::shared_ptr<IAffect> ExplosionAffectSpawner::Spawn(const terrain::MotionInterpreter& motionInterpreter) {
    std::shared_ptr<ExplosionAffect> explosion =
        CreateAffect(motionInterpreter.GetAffectedZoneRanges(center, radius));
    engine::Physics::Colliders colliders;
    colliders.reserve(3);
    engine::GetPhysics().OverlapCircle(center, radius, contactFilter, colliders);
    std::vector<IAffectable*> caught;
    for (const auto& collider : colliders) {
        // Colliders without a reporter, or whose target is not an affectable, are passed over.
        const auto* reporter = collider ? collider->GetComponent<arena::CollisionReporter2D>() : nullptr;
        if (auto* affectable = reporter ? reporter->TargetAs<IAffectable>() : nullptr) {
            caught.push_back(affectable);
        }
    }
    // An object with several colliders in the circle appears here more than once, and
    // TryAffectOnSpawn has to cope with the repeats.
    for (IAffectable* affectable : caught) {
        explosion->TryAffectOnSpawn(*affectable);
    }
    return explosion;
}

std::shared_ptr<ExplosionAffect> FrostAffectSpawner::CreateAffect(AffectRanges spawnRanges) {
    return std::make_shared<FrostAffect>(std::move(spawnRanges), level, lifetimeRounds);
}

}  // namespace game::weapons

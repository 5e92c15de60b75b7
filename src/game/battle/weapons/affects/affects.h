#pragma once

#include <memory>
#include <optional>
#include <set>

#include "engine/physics/collider.h"
#include "game/battle/weapons/affects/affect_contracts.h"
#include "game/battle/weapons/damage/damage.h"

namespace game::weapons {

class IShooter;

// What every affect shares: a level, and rounds that run down by one in every acting pass.
class Affect : public virtual IAffect, public std::enable_shared_from_this<Affect> {
public:
    Affect(AffectRanges spawnRanges, int level, int lifetimeRounds)
        : spawnRanges(std::move(spawnRanges)),
          level(level),
          lifetimeRounds(lifetimeRounds),
          remainingRounds(lifetimeRounds) {}

    const AffectRanges& SpawnRanges() const override { return spawnRanges; }
    int Level() const override { return level; }
    int LifetimeRounds() const override { return lifetimeRounds; }
    int RemainingRounds() const override { return remainingRounds; }
    bool IsExpired() const override { return remainingRounds < 1; }
    std::vector<IntersectionData> GetAllDestroyingIntersections(const AffectList& activeAffects) override;
    bool Contains(IAffectable& affectable) const override { return false; }
    void PreprocessAffecting(IAffectable& affectable) override {}
    bool ProcessAffecting(IAffectable& affectable) override { return false; }
    void ProcessActing() override { --remainingRounds; }
    void PostProcessActing() override {}
    void Terminate(const std::vector<IAffectable*>& affectables) override;
    void ExpireForced() override { remainingRounds = 0; }
    std::string ToString() const override;

protected:
    // Whether this new affect cuts that older zone where they overlap.
    virtual bool IsNeedBeRemovedByIntersecting(const IAffect& intersectedAffect) const = 0;

private:
    AffectRanges spawnRanges;
    int level;
    int lifetimeRounds;
    int remainingRounds;
};

// Covers ranges of ground, which later affects may cut away; it is gone once nothing is left.
class AffectZone : public Affect, public virtual IAffectZone {
public:
    AffectZone(AffectRanges spawnRanges, int level, int lifetimeRounds)
        : Affect(spawnRanges, level, lifetimeRounds), ranges(std::move(spawnRanges)) {}

    const AffectRanges& Ranges() const override { return ranges; }
    void SubtractRanges(const AffectRanges& cut) override;
    bool IsExpired() const override { return Affect::IsExpired() || ranges.empty(); }
    // When either corner of the object lies strictly inside a range.
    bool Contains(IAffectable& affectable) const override;
    std::string ToString() const override;

private:
    AffectRanges ranges;
};

// Logs each dose.
class AffectDamageDealer final : public BasicDamageDealer {
private:
    void HandleDamageData(const DamageData& damage) const override;
};

// Takes one dose of damage an act from whoever stands in it.
class DamageAffectZone : public AffectZone, public IDamageAffect {
public:
    DamageAffectZone(AffectRanges ranges, int level, int lifetimeRounds, int damage,
                     engine::Ref<IShooter> affectShooter)
        : AffectZone(std::move(ranges), level, lifetimeRounds),
          damage(damage),
          affectShooter(affectShooter) {}

    AffectType GetAffectType() const override { return CurrentAffectType(); }
    int Damage() const { return damage; }
    void PreprocessAffecting(IAffectable& affectable) override;
    bool ProcessAffecting(IAffectable& affectable) override;
    void Terminate(const std::vector<IAffectable*>& affectables) override;

protected:
    virtual AffectType CurrentAffectType() const = 0;
    // Only for objects inside the zone.
    virtual bool ProcessAffectingInternal(IAffectable& affectable);
    virtual IDamageAffectable* AsTarget(IAffectable& affectable) const = 0;
    void StartDamageAffect(IDamageAffectable& affectable);
    void StopDamageAffect(IDamageAffectable& affectable);
    bool IsHeldBy(const IDamageAffectable& affectable) const;

private:
    int damage;
    engine::Ref<IShooter> affectShooter;
    AffectDamageDealer damageDealer;
};

// Burns what can burn, and thaws what a frost blast holds. A new one cuts away the cold zones it overlaps.
class FireAffectZone final : public DamageAffectZone {
public:
    using DamageAffectZone::DamageAffectZone;

private:
    AffectType CurrentAffectType() const override { return AffectType::FireZone; }
    bool IsNeedBeRemovedByIntersecting(const IAffect& intersectedAffect) const override;
    bool ProcessAffectingInternal(IAffectable& affectable) override;
    IDamageAffectable* AsTarget(IAffectable& affectable) const override;
};

// Harms what radiation can harm. It cuts no other zone.
class RadiationAffectZone final : public DamageAffectZone {
public:
    using DamageAffectZone::DamageAffectZone;

private:
    AffectType CurrentAffectType() const override { return AffectType::RadiationZone; }
    bool IsNeedBeRemovedByIntersecting(const IAffect&) const override { return false; }
    IDamageAffectable* AsTarget(IAffectable& affectable) const override;
};

// Slows what stands in it, by one factor that does not stack.
class ColdAffectZone final : public AffectZone {
public:
    ColdAffectZone(AffectRanges ranges, int level, int lifetimeRounds, float speedMultiplier)
        : AffectZone(std::move(ranges), level, lifetimeRounds), speedMultiplier(speedMultiplier) {}

    AffectType GetAffectType() const override { return AffectType::ColdZone; }
    float AffectSpeedMultiplier() const { return speedMultiplier; }
    void PreprocessAffecting(IAffectable& affectable) override;
    bool ProcessAffecting(IAffectable& affectable) override;
    void Terminate(const std::vector<IAffectable*>& affectables) override;

private:
    bool IsNeedBeRemovedByIntersecting(const IAffect& intersectedAffect) const override;

    float speedMultiplier;
};

// Holds the objects that it caught when it went off, for as long as they keep being affected.
class ExplosionAffect : public Affect {
public:
    using Affect::Affect;

    bool IsExpired() const override { return Affect::IsExpired() || affectables.empty(); }
    bool Contains(IAffectable& affectable) const override;
    bool ProcessAffecting(IAffectable& affectable) override;
    void PostProcessActing() override;
    void Terminate(const std::vector<IAffectable*>& affectables) override;
    void StopAffectAffectable(IAffectable& affectable) { StopAffectAffectable(affectable, true); }
    // Whether it caught the object.
    virtual bool TryAffectOnSpawn(IAffectable& affectable) = 0;

protected:
    bool IsHolding(const IAffectable& affectable) const;
    virtual void AffectAffectable(IAffectable& affectable, bool startTracking);
    virtual void StopAffectAffectable(IAffectable& affectable, bool stopTracking);

    std::vector<engine::Ref<IAffectable>> affectables;
};

// Freezes what it caught; fire melts it.
class FrostAffect final : public ExplosionAffect {
public:
    using ExplosionAffect::ExplosionAffect;

    AffectType GetAffectType() const override { return AffectType::FrostExplosion; }
    bool TryAffectOnSpawn(IAffectable& affectable) override;
    void Terminate(const std::vector<IAffectable*>& affectables) override;
    using ExplosionAffect::StopAffectAffectable;

private:
    bool IsNeedBeRemovedByIntersecting(const IAffect& intersectedAffect) const override;
    void AffectAffectable(IAffectable& affectable, bool startTracking) override;
    void StopAffectAffectable(IAffectable& affectable, bool stopTracking) override;
};

// The description of a new affect, handed to the affect manager, which builds it.
class AffectSpawner : public IAffectSpawner {
public:
    int Level() const { return level; }
    int LifetimeRounds() const { return lifetimeRounds; }

protected:
    AffectSpawner(int level, int lifetimeRounds) : level(level), lifetimeRounds(lifetimeRounds) {}

    int level;
    int lifetimeRounds;
};

// Describes a zone, by its ranges or by a centre and radius whose ground ranges it takes.
class AffectZoneSpawner : public AffectSpawner {
public:
    AffectZoneSpawner(int level, int lifetimeRounds, engine::Vec2 center, float radius)
        : AffectSpawner(level, lifetimeRounds), center(center), radius(radius) {}
    AffectZoneSpawner(int level, int lifetimeRounds, AffectRanges ranges)
        : AffectSpawner(level, lifetimeRounds), ranges(std::move(ranges)) {}

    // Throws AffectException without ranges and without a centre and radius.
    std::shared_ptr<IAffect> Spawn(const terrain::MotionInterpreter& motionInterpreter) override;

protected:
    virtual std::shared_ptr<IAffect> CreateAffectZone(AffectRanges zoneRanges) = 0;

private:
    std::optional<engine::Vec2> center;
    std::optional<float> radius;
    std::optional<AffectRanges> ranges;
};

// Describes a damage zone of one kind, with its damage and the shooter it counts for.
template <class Zone>
class DamageAffectSpawner final : public AffectZoneSpawner {
public:
    template <class... Where>
    DamageAffectSpawner(int level, int lifetimeRounds, int damage, engine::Ref<IShooter> shooter,
                        Where... where)
        : AffectZoneSpawner(level, lifetimeRounds, std::move(where)...), damage(damage), shooter(shooter) {}

private:
    std::shared_ptr<IAffect> CreateAffectZone(AffectRanges zoneRanges) override {
        return std::make_shared<Zone>(std::move(zoneRanges), level, lifetimeRounds, damage, shooter);
    }

    int damage;
    engine::Ref<IShooter> shooter;
};

using FireAffectSpawner = DamageAffectSpawner<FireAffectZone>;
using RadiationAffectSpawner = DamageAffectSpawner<RadiationAffectZone>;

// Describes a cold zone, with the factor by which it slows.
class ColdAffectSpawner final : public AffectZoneSpawner {
public:
    template <class... Where>
    ColdAffectSpawner(int level, int lifetimeRounds, float speedMultiplier, Where... where)
        : AffectZoneSpawner(level, lifetimeRounds, std::move(where)...), speedMultiplier(speedMultiplier) {}

private:
    std::shared_ptr<IAffect> CreateAffectZone(AffectRanges zoneRanges) override;

    float speedMultiplier;
};

// Describes an explosion over the ground ranges of its circle, which catches at once the affectables whose
// colliders overlap that circle.
class ExplosionAffectSpawner : public AffectSpawner {
public:
    std::shared_ptr<IAffect> Spawn(const terrain::MotionInterpreter& motionInterpreter) override;

    engine::Vec2 Center() const { return center; }
    float Radius() const { return radius; }

protected:
    ExplosionAffectSpawner(engine::Vec2 center, float radius, int level, int lifetimeRounds,
                           engine::ContactFilter contactFilter)
        : AffectSpawner(level, lifetimeRounds),
          center(center),
          radius(radius),
          contactFilter(contactFilter) {}

    virtual std::shared_ptr<ExplosionAffect> CreateAffect(AffectRanges spawnRanges) = 0;

private:
    engine::Vec2 center;  // In the world.
    float radius;         // World units.
    engine::ContactFilter contactFilter;
};

class FrostAffectSpawner final : public ExplosionAffectSpawner {
public:
    FrostAffectSpawner(engine::Vec2 center, float radius, int level, int lifetimeRounds,
                       engine::ContactFilter contactFilter)
        : ExplosionAffectSpawner(center, radius, level, lifetimeRounds, contactFilter) {}

private:
    std::shared_ptr<ExplosionAffect> CreateAffect(AffectRanges spawnRanges) override;
};

}  // namespace game::weapons

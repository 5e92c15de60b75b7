#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "game/battle/weapons/weapon_errors.h"
#include "game/enums.h"
#include "game/services/util/min_max.h"

namespace game::terrain {
class MotionInterpreter;
}

// Lasting effects that weapons leave on the battlefield, and what they act on. Ranges are axis-aligned world
// rectangles. Lifetimes count acting passes, one a turn.
namespace game::weapons {

class IDamageReceiver;
class IAffectable;
class ColdAffectZone;
class FrostAffect;

using AffectRanges = std::vector<services::MinMaxVector2>;

// The announcer's sound ids of the affects: "Affect_" and the type's name.
namespace AffectIds {

// Of every type but None, in the enumeration's order.
std::vector<std::string> AffectsSoundIds();
std::string GetAudioAnnouncerIdByAffectType(AffectType type);
std::string GetAudioAnnouncerIdByAffectName(std::string_view name);

}  // namespace AffectIds

class IAffect;

// Where a new affect cuts an older zone.
struct IntersectionData {
    std::shared_ptr<IAffect> intersectableAffect;  // The older zone.
    std::shared_ptr<IAffect> intersectorAffect;    // The new affect.
    AffectRanges intersection;
};

// Affects are shared between the manager's list of active ones and the lists that it hands to listeners.
using AffectList = std::vector<std::shared_ptr<IAffect>>;

// One lasting affect that a weapon left: a zone of fire, radiation or cold, or a frost blast. The level's
// affect manager holds it and takes it through its passes, one a turn, until it expires.
class IAffect {
public:
    virtual ~IAffect() = default;

    virtual AffectType GetAffectType() const = 0;
    virtual const AffectRanges& SpawnRanges() const = 0;
    virtual int Level() const = 0;  // Of the weapon that left it.
    virtual int LifetimeRounds() const = 0;
    virtual int RemainingRounds() const = 0;
    virtual bool IsExpired() const = 0;
    virtual std::vector<IntersectionData> GetAllDestroyingIntersections(const AffectList& activeAffects) = 0;
    virtual bool Contains(IAffectable& affectable) const = 0;
    virtual void PreprocessAffecting(IAffectable& affectable) = 0;
    // True when it acted on the object.
    virtual bool ProcessAffecting(IAffectable& affectable) = 0;
    virtual void ProcessActing() = 0;
    virtual void PostProcessActing() = 0;
    // Lets go of what it holds. Throws AffectException unless it has expired.
    virtual void Terminate(const std::vector<IAffectable*>& affectables) = 0;
    // It leaves at the next acting pass.
    virtual void ExpireForced() = 0;
    virtual std::string ToString() const = 0;
};

// Builds an affect, once, when the affect manager asks.
class IAffectSpawner {
public:
    virtual ~IAffectSpawner() = default;
    virtual std::shared_ptr<IAffect> Spawn(const terrain::MotionInterpreter& motionInterpreter) = 0;
};

// An affect that covers ground.
class IAffectZone : public virtual IAffect {
public:
    virtual const AffectRanges& Ranges() const = 0;
    virtual void SubtractRanges(const AffectRanges& ranges) = 0;
};

// A zone that hurts: fire or radiation.
class IDamageAffect : public virtual IAffectZone {};

// What an object remembers of the affects: those that acted on it since the last pass, and those that hold
// it.
class IAffectable {
public:
    virtual ~IAffectable() = default;

    // Asks for the object to be looked at again, for instance while it moves.
    engine::Event<IAffectable&> OnAffectStateChanged;

    virtual engine::Vec2 WorldPosition2D() const = 0;
    virtual float SizeX() const = 0;
    virtual engine::Vec2 Size() const = 0;
    virtual bool CanBeAffected() const = 0;
    virtual bool IsAffectingByType(AffectType type) const = 0;
    virtual void SetIsAffectingByType(AffectType type, bool isAffecting) = 0;
    virtual void SetAffectedInCurrentActByType(AffectType type) = 0;
    virtual bool IsAffectedInCurrentActByType(AffectType type) const = 0;
    virtual void ResetAffectMemory() = 0;
};

// What a cold zone can slow. One zone at a time holds it.
class IColdAffectable : public virtual IAffectable {
public:
    virtual bool IsColdAffected() const = 0;
    virtual ColdAffectZone* CurrentColdAffect() const = 0;
    virtual void SetColdAffected(ColdAffectZone& affect) = 0;
    virtual void StopCurrentColdAffect() = 0;
};

// What a frost blast can freeze. One blast at a time holds it.
class IFrostAffectable : public virtual IAffectable {
public:
    virtual bool IsFrostAffected() const = 0;
    virtual FrostAffect* CurrentFrostAffect() const = 0;
    virtual void SetFrostAffected(FrostAffect* affect) = 0;
    virtual void StopCurrentFrostAffect() = 0;
};

// What a damage zone can hurt, through its damage receiver.
class IDamageAffectable : public virtual IAffectable {
public:
    virtual IDamageReceiver* DamageReceiver() const = 0;
    virtual const std::vector<IDamageAffect*>& CurrentDamageAffects() const = 0;
    virtual void SetDamageAffected(IDamageAffect& affect) = 0;
    virtual void StopCurrentDamageAffect(AffectType type) = 0;
};

// Marks what can burn.
class IFireAffectable : public virtual IDamageAffectable {};
// Marks what radiation can harm.
class IRadiationAffectable : public virtual IDamageAffectable {};

}  // namespace game::weapons

#pragma once

#include <vector>

#include "engine/core/math.h"
#include "game/battle/terrain/motion/terrain_motion.h"
#include "game/enums.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace game::level {
class Team;
}

// What a shot expects of the things that fire it and the things it meets. Components implement these; a
// weapon finds them through the collision reporter of the collider that it touched. The weapons stand below
// the vehicles, objects and level that implement them, so even a contract with one implementation is how a
// shot reaches it.
namespace game::weapons {

// Whoever fires: a vehicle, a mine, a barrel.
class IShooter {
public:
    virtual ~IShooter() = default;

    virtual ActorType GetActorType() const = 0;
    virtual engine::SceneObject& SceneTransform() const = 0;
    // Either may be null.
    virtual engine::Collider* GetCollider() const = 0;
    virtual terrain::ITerrainMotion* Motion() const = 0;
    virtual void PlayShootAnimation() = 0;
};

// A vehicle as one of its column.
class ITeamMember {
public:
    virtual ~ITeamMember() = default;

    virtual int TeamId() const = 0;
    // Its place in the column.
    virtual int OrderInTeam() const = 0;
};

// The two sides of a battle as a shot sees them: who fires with the shooter and whom it may reach. The
// level's team manager answers.
class IShotTeams {
public:
    virtual ~IShotTeams() = default;

    // The acting team's vehicles, afloat or not.
    virtual std::vector<IShooter*> ActingTeamShooters() const = 0;
    // The other team's living vehicles.
    virtual std::vector<IShooter*> OpponentTeamShooters() const = 0;
    // Whose shot completes.
    virtual level::Team& ActingTeam() const = 0;
};

// A vehicle's own sailing, as a weapon takes it over: a current drives it to a point, a tow frees it to move.
class IDrivenVehicle {
public:
    virtual ~IDrivenVehicle() = default;

    virtual void StartForcedMove(engine::SceneObject& destination) = 0;
    virtual void FinishForcedMove() = 0;
    virtual void RemoveMovementBlock() = 0;
};

// A vehicle's motion, as weapons and affects bend it: towed along the line, or slowed by the cold.
class IVehicleMotion : public terrain::ITerrainMotion {
public:
    virtual float DynamicSpeedMultiplier() const = 0;
    virtual void SetDynamicSpeedMultiplier(float value) = 0;
    virtual void SetTowed(bool value) = 0;
};

// What a blast can push.
class IPushReceiver {
public:
    virtual ~IPushReceiver() = default;

    // Away from the hit point. The fraction is 1 at the centre of a blast and 0 at its rim.
    virtual void RequestPush(float pushForce, engine::Vec2 hitPoint, float pushForceFraction) = 0;
};

// Marks what sets off mines.
class IMineTrigger {
public:
    virtual ~IMineTrigger() = default;
};

}  // namespace game::weapons

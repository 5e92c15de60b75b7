#pragma once

#include "game/battle/weapons/motion/motion.h"

// The solvers behind the computer player's aim.
namespace game::weapons {

namespace ArcTrajectory {

engine::Vec2 PredictTrajectoryAtTime(float time, engine::Vec2 aimVector, float maxSpeed,
                                     engine::Vec2 gravity);
// Tries ever steeper launches, from 45 degrees, for one that lands on the target and clears the ground on the
// way. It gives up at the first angle at which no power reaches the target.
AimSolution TryGetAimVector(const AimQuery& query, float initialSpeed, engine::Vec2 gravity,
                            float maxAimAngleFromShipNormal);
// For a weapon that strikes below the top of its arc: tries ever steeper launches, from 45 degrees, for one
// whose top lies straight above the target, higher than it, and that clears the ground on the way up. The
// flattest admissible launch wins, since there the top moves least with the angle.
AimSolution TryGetTopOfArcAimVector(const AimQuery& query, float initialSpeed, engine::Vec2 gravity,
                                    float maxAimAngleFromShipNormal);

}  // namespace ArcTrajectory

namespace StraightTrajectory {

// The direction to the target, or the nearest to it that the gun can turn to.
engine::Vec2 GetAimDirection(const AimQuery& query, float maxAimAngleFromShipNormal);
// Succeeds when the first thing in the line of fire is an opponent.
AimSolution TryGetAimVector(const AimQuery& query, float maxDistance, float maxAimAngleFromShipNormal);

}  // namespace StraightTrajectory
}  // namespace game::weapons

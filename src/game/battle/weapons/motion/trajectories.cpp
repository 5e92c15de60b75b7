/*
 * Finds aim vectors for arcing and straight shots, and checks that the way to the target is open.
 * The arc solvers step through launch angles; for each they work out a power, then walk the ground
 * points between shooter and target to see that the arc stays above them. One solver finds the
 * power by bisection, the other by formula. The straight solver holds the direction to the gun's
 * limit and casts a circle along it. An aim vector from an arc solver carries the power as its
 * length, a share of the initial speed, and is filled in even when an attempt fails.
 */
#include "game/battle/weapons/motion/trajectories.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "game/battle/arena/collision_reporter.h"
#include "game/battle/terrain/terrain_spline.h"
#include "game/battle/weapons/combatants.h"

namespace game::weapons {

namespace {

constexpr float MinAngle = 45;
// Degrees. Steps of 3 from 45 end at 87, since the next would be 90.
constexpr float MaxAngle = 89;
constexpr float AngleIncrement = 3;
// Matters for a low starting angle: from 0 degrees, 30 tries just reach 87, and a start below 0
// runs out before that.
constexpr int MaxAngleIterations = 30;
constexpr int MaxStrengthIterations = 15;
// Powers are shares of the initial speed; the solvers accept none below a fifth.
constexpr float DefaultMinStrengthMultiplier = 0.2f;
constexpr float DefaultMaxStrengthMultiplier = 1.0f;
constexpr float StrengthMultiplierBias = 0.0001f;
constexpr float TargetPositionBiasY = 1.0f;  // Units above or below the target that still count as a hit.
constexpr float MinProjectileSizeBias = 0.5f;
// World units of air wanted above the ground, growing from the smaller value at the muzzle to this
// one 5 units away.
constexpr float MaxProjectileSizeBias = 2.0f;
constexpr float ProjectileSizeCorrectionLength = 5.0f;
constexpr int SplinePointsToCheck = 5;

constexpr float StraightProjectileSizeBias = 1.0f;  // Radius of the swept circle.

// Unsigned, in degrees; 0 when either vector is as good as nothing.
float AngleBetween(engine::Vec2 from, engine::Vec2 to) {
    const float lengths = engine::Length(from) * engine::Length(to);
    // The result of 0 passes a limit on the angle, so a missing normal or direction does not rule
    // a launch out.
    if (lengths < 1e-15f) {
        return 0;
    }
    // Rounding can push the quotient just past 1, where acos would give NaN.
    return std::acos(std::clamp(engine::Dot(from, to) / lengths, -1.f, 1.f)) * engine::RadToDeg;
}

float Rise(engine::Vec2 strength, float gravityY, float time) {
    return strength.y * time + 0.5f * gravityY * time * time;
}

// How an arc stands to the target at the moment it is level with it in x.
struct Deviation {
    float value;  // Positive when the arc passes above the target.
    bool isFalling;
};

Deviation DeviationAtTarget(engine::Vec2 strength, float gravityY, engine::Vec2 start, engine::Vec2 target) {
    // Horizontal speed is constant here, as only the vertical part of gravity is used, so distance
    // over speed gives the time.
    const float time = std::abs((target.x - start.x) / strength.x);
    const float rise = Rise(strength, gravityY, time);
    // Falling means lower than a tenth of a second before.
    return {start.y + rise - target.y, rise - Rise(strength, gravityY, time - 0.1f) < 0};
}

// Keeps the direction and looks for the power that lands on the target.
std::optional<engine::Vec2> FindStrength(engine::Vec2 direction, float initialSpeed, float gravityY,
                                         engine::Vec2 start, engine::Vec2 target) {
    const engine::Vec2 full = direction * initialSpeed;
    const Deviation atFull = DeviationAtTarget(full, gravityY, start, target);
    // Less power only lowers the arc at the target, so when full power already drops short, no
    // power will do.
    if (atFull.isFalling && atFull.value < 0 && std::abs(atFull.value) > TargetPositionBiasY) {
        return std::nullopt;
    }
    if (std::abs(atFull.value) <= TargetPositionBiasY) {
        return full;
    }
    float low = DefaultMinStrengthMultiplier;
    float high = DefaultMaxStrengthMultiplier;
    // Halves the range from 0.2 to 1: the first try is 0.6, and if that passes too high the next
    // is 0.4. The span drops under the bias after 13 halvings, so that test ends the search before
    // the step limit does.
    for (int steps = 1; steps <= MaxStrengthIterations && high - low >= StrengthMultiplierBias; ++steps) {
        const float middle = (low + high) / 2;
        const engine::Vec2 strength = direction * middle * initialSpeed;
        const float deviation = DeviationAtTarget(strength, gravityY, start, target).value;
        // The tolerance is vertical, so a steep arc is accepted only when it is horizontally very
        // close.
        if (std::abs(deviation) <= TargetPositionBiasY) {
            return strength;
        }
        (deviation > 0 ? high : low) = middle;
    }
    return std::nullopt;
}

// Whether the arc clears the ground between shooter and target; measures that ground on the way.
bool ClearsGround(engine::Vec2 strength, float gravityY, engine::Vec2 start, engine::Vec2 target,
                  const terrain::TerrainSpline& spline, float& trajectoryLength) {
    trajectoryLength = 0;
    const auto startPair = spline.GetPointIndicesFromDistance(spline.GetDistanceFromPositionX(start.x));
    const auto targetPair = spline.GetPointIndicesFromDistance(spline.GetDistanceFromPositionX(target.x));
    const bool rightwards = target.x - start.x > 0;
    // Takes just the points strictly between the two segments' outer ends, always from left to
    // right. When both positions share a segment, first exceeds last, the loop is skipped and the
    // launch counts as clear with length 0.
    const int first = rightwards ? startPair.second : targetPair.second;
    const int last = rightwards ? targetPair.first : startPair.first;
    const auto& points = spline.SplinePoints();
    const int count = spline.SplinePointsCount();
    for (int index = first; index <= last; ++index) {
        const engine::Vec2 point = points[index].position;
        if (index > first) {
            // Adds up ground, not arc. When the check fails early, the length covers only the
            // points walked so far.
            trajectoryLength += engine::Distance(point, points[index - 1].position);
        }
        float top = point.y;
        // Uses the highest of the neighbouring points too, so the arc must also clear a peak close
        // by.
        for (int near = std::max(0, index - SplinePointsToCheck);
             near < std::min(count, index + SplinePointsToCheck); ++near) {
            top = std::max(top, points[near].position.y);
        }
        // At 2.5 units from the start the factor is 0.5, which asks for 1.25 units of air.
        const float clearance = engine::Lerp(MinProjectileSizeBias, MaxProjectileSizeBias,
                                             std::abs(start.x - point.x) / ProjectileSizeCorrectionLength);
        const float time = std::abs((point.x - start.x) / strength.x);
        if (start.y + Rise(strength, gravityY, time) < top + clearance) {
            return false;
        }
    }
    return true;
}

}  // namespace

namespace ArcTrajectory {

engine::Vec2 PredictTrajectoryAtTime(float time, engine::Vec2 aimVector, float maxSpeed,
                                     engine::Vec2 gravity) {
    // An offset from the start, not a world position. With aim (0.6, 0.8), speed 10, gravity (0,
    // -10) and one second it is (6, 8) + (0, -5) = (6, 3).
    return aimVector * time * maxSpeed + 0.5f * time * time * gravity;
}

AimSolution TryGetAimVector(const AimQuery& query, float initialSpeed, engine::Vec2 gravity,
                            float maxAimAngleFromShipNormal) {
    AimSolution solution;
    const float dx = query.targetPosition.x - query.startPosition.x;
    float angle = query.minAngleOverride.value_or(MinAngle);
    for (int count = 1;; ++count) {
        const engine::Vec2 unit = engine::DirectionOf(angle);
        // Angles are measured from the horizontal on the target's side, so a target to the left
        // mirrors x.
        const engine::Vec2 direction = dx > 0 ? unit : engine::Vec2(-unit.x, unit.y);
        solution.aimVector = direction;
        if (count > MaxAngleIterations) {
            return solution;
        }
        const float fromNormal = AngleBetween(query.tankNormal, direction);
        // Stepped before the checks below, so that each continue moves on; from here angle is the
        // next one to try.
        angle += AngleIncrement;
        // An angle outside the gun's limit is passed over, not final: on a slope a steeper one may
        // come within it.
        if (fromNormal > maxAimAngleFromShipNormal) {
            if (angle > MaxAngle) {
                return solution;
            }
            continue;
        }
        const auto strength =
            FindStrength(direction, initialSpeed, gravity.y, query.startPosition, query.targetPosition);
        if (!strength) {
            return solution;
        }
        const bool clears = ClearsGround(*strength, gravity.y, query.startPosition, query.targetPosition,
                                         query.terrainSpline, solution.trajectoryLength);
        // Set before the result is looked at, so a blocked launch still returns its aim.
        solution.aimVector = *strength / initialSpeed;
        if (clears) {
            solution.isFound = true;
            return solution;
        }
        // Blocked by the ground; a steeper arc may still pass over it.
        if (angle > MaxAngle) {
            return solution;
        }
    }
}

AimSolution TryGetTopOfArcAimVector(const AimQuery& query, float initialSpeed, engine::Vec2 gravity,
                                    float maxAimAngleFromShipNormal) {
    AimSolution solution;
    const float dx = query.targetPosition.x - query.startPosition.x;
    const float pull = -gravity.y;
    // Without a downward pull the arc has no top, and the divisions below need both values above
    // zero.
    if (pull <= 0 || initialSpeed <= 0) {
        return solution;
    }
    for (float angle = query.minAngleOverride.value_or(MinAngle); angle <= MaxAngle;
         angle += AngleIncrement) {
        const engine::Vec2 unit = engine::DirectionOf(angle);
        const engine::Vec2 direction = dx > 0 ? unit : engine::Vec2(-unit.x, unit.y);
        solution.aimVector = direction;
        if (AngleBetween(query.tankNormal, direction) > maxAimAngleFromShipNormal) {
            continue;
        }
        // At power p the top lies p² v² sin cos / g away; steeper launches bring it nearer.
        const float fullReach = initialSpeed * initialSpeed * unit.x * unit.y / pull;
        // Reach grows with the square of the power. With speed 20, pull 10 and 45 degrees the full
        // reach is 20, so a top 5 units away takes a power of 0.5.
        const float power = std::sqrt(std::abs(dx) / fullReach);
        if (power > DefaultMaxStrengthMultiplier) {
            // Reach peaks at 45 degrees. Below that, possible only with an override, a steeper
            // launch still gains reach, so the search goes on.
            if (angle >= MinAngle) {
                return solution;  // Every steeper launch falls shorter still.
            }
            continue;
        }
        // Too near for this angle; a steeper launch needs more power for the same distance.
        if (power < DefaultMinStrengthMultiplier) {
            continue;
        }
        const engine::Vec2 strength = direction * power * initialSpeed;
        // In the example above the vertical speed is about 7.07, which puts the top 2.5 units over
        // the start. Steeper launches raise it, so a top that is too low only skips the angle.
        const float top = query.startPosition.y + strength.y * strength.y / (2 * pull);
        if (top < query.targetPosition.y + TargetPositionBiasY) {
            continue;
        }
        solution.aimVector = direction * power;
        if (ClearsGround(strength, gravity.y, query.startPosition, query.targetPosition, query.terrainSpline,
                         solution.trajectoryLength)) {
            solution.isFound = true;
            return solution;
        }
    }
    return solution;
}

}  // namespace ArcTrajectory

namespace StraightTrajectory {

engine::Vec2 GetAimDirection(const AimQuery& query, float maxAimAngleFromShipNormal) {
    const engine::Vec2 toTarget = engine::Normalized(query.targetPosition - query.startPosition);
    const engine::Vec2 normal = engine::Normalized(query.tankNormal);
    const float signedAngle = engine::SignedAngle(normal, toTarget);
    if (std::abs(signedAngle) <= maxAimAngleFromShipNormal) {
        return toTarget;
    }
    // Turns from the normal by the full limit, on the target's side: with a limit of 60, a target
    // 80 degrees off gets a direction 60 degrees off.
    return engine::Rotate(normal, std::copysign(maxAimAngleFromShipNormal, signedAngle));
}

AimSolution TryGetAimVector(const AimQuery& query, float maxDistance, float maxAimAngleFromShipNormal) {
    AimSolution solution;
    const engine::Vec2 toTarget = query.targetPosition - query.startPosition;
    const float distance = engine::Length(toTarget);
    const float fromNormal = AngleBetween(query.tankNormal, toTarget);
    solution.aimVector = GetAimDirection(query, maxAimAngleFromShipNormal);
    // Out of range: the length is cut to the reach, and the direction is still given.
    if (distance > maxDistance) {
        solution.trajectoryLength = maxDistance;
        return solution;
    }
    solution.trajectoryLength = distance;
    if (fromNormal > maxAimAngleFromShipNormal) {
        return solution;
    }
    const engine::ContactFilter filter{engine::LayerMask::Named({"Default", "Terrain", "Shooter"}), true};
    engine::Physics::Hits hits;
    // Past the angle check the aim points straight at the target, so the cast ends there and
    // ignores what lies behind it.
    engine::GetPhysics().CircleCast(query.startPosition, StraightProjectileSizeBias, solution.aimVector,
                                    distance, filter, hits);
    // One hit can be the shooter itself, which leaves one for whatever stands in the way.
    if (hits.size() > 2) {
        hits.resize(2);
    }
    for (const engine::RaycastHit& hit : hits) {
        const auto* reporter =
            hit.collider ? hit.collider->GetComponent<arena::CollisionReporter2D>() : nullptr;
        const auto* member = reporter ? reporter->TargetAs<ITeamMember>() : nullptr;
        // Something without a team, such as terrain, blocks the shot.
        if (!member) {
            return solution;
        }
        if (member == &query.shooter) {
            continue;
        }
        // A teammate in the way ends the search as a failure.
        solution.isFound = member->TeamId() != query.shooter.TeamId();
        return solution;
    }
    // Reached when the cast met nothing but the shooter: a target point with no collider on the
    // way is not a success.
    return solution;
}

}  // namespace StraightTrajectory
}  // namespace game::weapons

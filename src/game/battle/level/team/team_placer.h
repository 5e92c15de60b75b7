#pragma once

#include <vector>

#include "game/battle/vehicles/vehicle_enums.h"

namespace game::level {

class VehicleEntity;

// The arithmetic of a column: its first vehicle sails in front, and the middle one leads.
class TeamPlacer {
public:
    // The gap between neighbours, in world units and as a share of the surface line's length.
    TeamPlacer(float splinePositionDelta, float normalizedPositionDelta,
               vehicles::VehicleDirection direction);

    // Of an even number, the later of the two in the middle.
    static int GetActingVehicleIndex(int count) { return count / 2; }
    // The living ones, in order.
    static std::vector<VehicleEntity*> GetAliveEntities(const std::vector<VehicleEntity*>& vehicles);
    // The middle one of the living, or null when none lives.
    static VehicleEntity* GetActingEntity(const std::vector<VehicleEntity*>& vehicles);

    // 1 for a team that faces right, -1 for one that faces left.
    float DirectionMultiplier() const { return directionMultiplier; }
    // Each vehicle's offset from the leader, in the team's order.
    std::vector<float> GetPositionDeltas(int count, float delta) const;
    std::vector<float> GetSpawnNormalizedPositionDeltas(int count) const;
    std::vector<float> GetFollowSplinePositionDeltas(int count) const;

private:
    float splinePositionDelta;
    float normalizedPositionDelta;
    float directionMultiplier;
};

}  // namespace game::level

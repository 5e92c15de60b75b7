#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/services/util/min_max.h"

namespace game::terrain {

class TerrainSpline;

// Places things on the surface line. A spline position is a distance along the line; a spline TF is that
// distance as a share of the whole.
class MotionResolver final : public engine::Component {
public:
    void Initialize(TerrainSpline& spline, const engine::Bounds& motionBounds);
    void Refresh();

    float TotalSplineDistance() const;
    const engine::Bounds& GetBounds() const { return currentMotionBounds; }
    // Into the motion bounds.
    float ClampPosition(float splinePosition) const;

    engine::Vec3 ResolvePosition(float splinePosition, float worldPositionZ = 0) const;
    // Degrees; positive where the ground rises to the right.
    float ResolveRotation(float splinePosition) const;

    float GetSplineTF(engine::Vec2 worldPosition) const;
    float GetSplineTF(float splinePosition) const;
    float GetSplinePosition(float splineTf) const;
    float GetNearestSplinePosition(engine::Vec2 position) const;
    float GetSplinePositionFromPositionX(float positionX) const;
    engine::Vec2 GetPositionOnSplineFromPositionX(float positionX) const;
    engine::Vec3 GetNearestSplineWorldPosition(engine::Vec2 worldPosition) const;

    // The stretches of X over which the line passes through a circle.
    std::vector<services::MinMaxFloat> GetAffectedZoneRangesX(engine::Vec2 center, float radius) const;

private:
    engine::Ref<TerrainSpline> terrainSpline;
    engine::Bounds currentMotionBounds;
    // The motion bounds' ends, in world units along the line.
    float minSplineBorder = 0;
    float maxSplineBorder = 0;
};

}  // namespace game::terrain

#pragma once

#include "engine/core/enum.h"
#include "engine/core/math.h"

namespace game::terrain {

enum class MovementDirection { Left, Right };
BOOST_DESCRIBE_ENUM(MovementDirection, Left, Right)

// How weapons and the computer player see anything that moves on the terrain.
class ITerrainMotion {
public:
    virtual ~ITerrainMotion() = default;

    virtual float SplinePosition() const = 0;
    virtual engine::Vec2 ChunkPosition() const = 0;
    virtual float Speed() const = 0;
    virtual void SetNearestSplinePosition() = 0;
    virtual float GetDistanceOnChunk() const = 0;
};

}  // namespace game::terrain

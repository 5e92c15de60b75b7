#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/outline.h"

namespace game::terrain {

class WaterArea;

// Keeps the polygon collider on its object a trigger in the shape of the water. The object lies on the
// layer "Water", in the water's own space.
class WaterCollider final : public engine::Component {
public:
    static void Describe(engine::Schema<WaterCollider>& schema);

    engine::PolygonCollider& TriggerPolygon() const { return *triggerPolygon; }

private:
    void OnEnabled() override;
    void FixedUpdate(float fixedDeltaTime) override { UpdateCollider(); }
    // Sets the polygon to the wave line, a point for every `colliderDetail` columns, then the two bottom
    // corners of the strip.
    void UpdateCollider();
    // Makes the list of points anew when it does not hold `count`.
    void TryCreatePoints(std::size_t count);

    engine::Ref<WaterArea> waterArea;
    int colliderDetail = 1;      // Columns for each point of the polygon.
    float waveHeightOffset = 0;  // Added to every column's height, in the water's own space.

    engine::Ref<engine::PolygonCollider> triggerPolygon;
    engine::Outline points;
};

// Tells its owner when a collider enters or leaves the water. It looks once a frame, between `Initialize`
// and `Deinitialize`.
class GenericWaterCollisionDetector final : public engine::Component {
public:
    engine::Event<> OnWaterEnter;
    engine::Event<> OnWaterExit;

    void Initialize(engine::Collider& collider);
    void Deinitialize() { targetCollider = nullptr; }
    bool IsInsideWater() const { return isInsideWater; }

private:
    void Update(float deltaTime) override;

    engine::Ref<engine::Collider> targetCollider;
    engine::ContactFilter waterFilter;
    bool isInsideWater = false;
};

}  // namespace game::terrain

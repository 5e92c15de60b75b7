/*
 * Shapes a trigger polygon after the water's columns at every fixed update, and lets other objects
 * learn when they cross into or out of the water by testing their collider against the "Water"
 * layer once a frame.
 */
#include "game/battle/terrain/water/water_collider.h"

#include "engine/scene/schema.h"
#include "game/battle/arena/contact_filter_helper.h"
#include "game/battle/terrain/water/water_area.h"

namespace game::terrain {

void WaterCollider::Describe(engine::Schema<WaterCollider>& schema) {
    schema.Field("waterArea", &WaterCollider::waterArea)
        .Field("colliderDetail", &WaterCollider::colliderDetail)
        .Field("waveHeightOffset", &WaterCollider::waveHeightOffset);
}

void WaterCollider::OnEnabled() {
    triggerPolygon = Object().RequireComponent<engine::PolygonCollider>();
    triggerPolygon->SetTrigger(true);
}

void WaterCollider::UpdateCollider() {
    const std::vector<WaterColumn>& columns = waterArea->ColumnData();
    const size_t stride = std::max(colliderDetail, 1);
    const size_t wavePoints = columns.size() / stride;
    TryCreatePoints(wavePoints + 2);
    // This follows the heights of the tick, not the blended ones on show. The corners must be
    // written after it: 26 columns at a stride of 4 give 6 wave points, and column 24 lands on
    // index 6, which the first corner then takes.
    for (size_t i = 0; i < columns.size(); i += stride) {
        points[i / stride] = {columns[i].xPosition, columns[i].currentHeight + waveHeightOffset};
    }
    const engine::Rect rect = waterArea->WaterRect();
    points[wavePoints] = {rect.x + rect.width / 2, rect.y - rect.height / 2};
    points[wavePoints + 1] = {rect.x - rect.width / 2, rect.y - rect.height / 2};
    triggerPolygon->SetPaths({points});
}

void WaterCollider::TryCreatePoints(std::size_t count) {
    if (points.size() != count) {
        points.assign(count, engine::Vec2(0));
    }
}

void GenericWaterCollisionDetector::Initialize(engine::Collider& collider) {
    targetCollider = collider;
    waterFilter = arena::ContactFilterHelper::GetContactFilterForLayer("Water");
    isInsideWater = false;
}

void GenericWaterCollisionDetector::Update(float) {
    if (targetCollider && targetCollider->IsOverlapping(waterFilter) != isInsideWater) {
        // The state flips before the event, so listeners already read the new one. A collider that
        // starts in the water raises OnWaterEnter on its first update.
        isInsideWater = !isInsideWater;
        (isInsideWater ? OnWaterEnter : OnWaterExit).Raise();
    }
}

}  // namespace game::terrain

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

void WaterCollider::FixedUpdate(float) {
    const std::vector<WaterColumn>& columns = waterArea->ColumnData();
    const size_t stride = std::max(colliderDetail, 1);
    engine::Outlines paths(1);
    engine::Outline& path = paths.front();
    path.reserve(columns.size() / stride + 2);
    for (size_t i = 0; i + stride <= columns.size(); i += stride) {
        path.emplace_back(columns[i].xPosition, columns[i].currentHeight + waveHeightOffset);
    }
    const engine::Rect rect = waterArea->WaterRect();
    path.emplace_back(rect.x + rect.width / 2, rect.y - rect.height / 2);
    path.emplace_back(rect.x - rect.width / 2, rect.y - rect.height / 2);
    triggerPolygon->SetPaths(std::move(paths));
}

void GenericWaterCollisionDetector::Initialize(engine::Collider& collider) {
    targetCollider = collider;
    waterFilter = arena::ContactFilterHelper::GetContactFilterForLayer("Water");
    isInsideWater = false;
}

void GenericWaterCollisionDetector::Update(float) {
    if (targetCollider && targetCollider->IsOverlapping(waterFilter) != isInsideWater) {
        isInsideWater = !isInsideWater;
        (isInsideWater ? OnWaterEnter : OnWaterExit).Raise();
    }
}

}  // namespace game::terrain

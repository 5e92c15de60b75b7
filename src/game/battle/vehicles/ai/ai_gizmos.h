#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game::vehicles {

// Collects what the planner weighed, for the developer's eyes: a marker per move point (green for the
// candidates, red for the rest, blue for the chosen one) and the aimed-at point. The game draws none of it.
class AiGizmosDrawer final : public engine::Component {
public:
    // One marker; its size and place are in world units, its weight the planner's.
    struct GizmoConfig {
        engine::Color color;
        engine::Vec3 position{0};
        float size = 1;
        float weight = 0;
    };

    static void Describe(engine::Schema<AiGizmosDrawer>& schema);

    void Initialize() { ResetGizmos(); }
    void Deinitialize() { ResetGizmos(); }
    void AddGizmo(engine::Color color, engine::Vec3 position, float size, float weight) {
        gizmos.push_back({color, position, size, weight});
    }
    void SetTargetPointGizmo(engine::Color color, engine::Vec3 position, float size, float weight) {
        targetPointGizmo = GizmoConfig{color, position, size, weight};
    }
    void ResetGizmos() {
        gizmos.clear();
        targetPointGizmo.reset();
    }

private:
    float weightLabelShift = -2;
    std::optional<GizmoConfig> targetPointGizmo;
    std::vector<GizmoConfig> gizmos;
};

}  // namespace game::vehicles

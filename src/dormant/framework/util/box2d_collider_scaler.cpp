/*
 * Polls an interface rectangle after each update and refits a box collider only when the size
 * differs from the one remembered from the last fit.
 */
#include "dormant/framework/util/box2d_collider_scaler.h"

#include "engine/physics/collider.h"
#include "engine/scene/schema.h"
#include "engine/ui/rect_transform.h"

namespace framework {

void Box2dColliderScaler::Describe(engine::Schema<Box2dColliderScaler>& schema) {
    schema.Field("rootTransform", &Box2dColliderScaler::rootTransform)
        .Field("rootCollider", &Box2dColliderScaler::rootCollider);
}

// Checked once a step, after the layouts of the update have run.
void Box2dColliderScaler::LateUpdate(float) {
    if (!rootTransform || !rootCollider) {
        return;
    }
    const engine::Rect rect = rootTransform->LocalRect();
    // An empty fittedSize equals no size, so the first check with both parts present fits the box.
    if (fittedSize == rect.Size()) {
        return;
    }
    fittedSize = rect.Size();
    rootCollider->SetSize(rect.Size());
    rootCollider->SetOffset(rect.Center());
}

}  // namespace framework

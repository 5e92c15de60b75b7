/*
 * Start and Update both go through Apply, which polls the screen and moves the panel's anchors
 * only when the safe area has changed.
 */
#include "tools/dev_menu/safe_area.h"

#include "engine/core/global.h"
#include "engine/render/screen.h"
#include "engine/scene/schema.h"
#include "engine/ui/rect_transform.h"

namespace tools::dev_menu {

void SafeArea::Describe(engine::Schema<SafeArea>& schema) {
    schema.Field("panel", &SafeArea::panel);
}

void SafeArea::Start() {
    Apply();
}

void SafeArea::Update(float) {
    Apply();
}

void SafeArea::Apply() {
    const engine::Screen& screen = engine::Global<engine::Screen>();
    const engine::Rect safeArea = screen.SafeArea();
    // Without a panel, lastSafeArea stays as it was, so the area is still applied once there is
    // one.
    if (safeArea == lastSafeArea || !panel) {
        return;
    }
    lastSafeArea = safeArea;
    const engine::Vec2 size = screen.Size();
    // On a 1000 by 2000 screen, an area from (0, 100) to (1000, 1900) gives anchors (0, 0.05) and
    // (1, 0.95).
    panel->SetAnchorMin(safeArea.Min() / size);
    panel->SetAnchorMax(safeArea.Max() / size);
}

}  // namespace tools::dev_menu

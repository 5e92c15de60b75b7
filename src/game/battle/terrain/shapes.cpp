/*
 * Applies an explosion's shape to the two forms of ground: indents move samples of the surface
 * line, and stamps cut a disc out of destructible objects. An indent needs its terrain set before
 * `Interact`, while a stamp without a controller cuts nothing. Radius and scale have to be set
 * before either call, since both read them on the spot.
 */
#include "game/battle/terrain/shapes.h"

#include <cmath>

#include "engine/core/text.h"
#include "engine/physics/destructible.h"
#include "engine/scene/schema.h"
#include "game/battle/terrain/spline_controller.h"
#include "game/battle/terrain/terrain_controller.h"
#include "game/battle/terrain/terrain_errors.h"

namespace game::terrain {

namespace {

constexpr float ScaleTolerance = 1e-6f;

// Zero and tiny negatives within the tolerance pass: -1e-7 is accepted, -0.5 is not.
bool IsNegative(float scale) {
    return scale < 0 && std::abs(scale) > ScaleTolerance;
}

template <class Exception>
void CheckScale(float x, float y) {
    if (IsNegative(x) || IsNegative(y)) {
        throw Exception(engine::Format("Invalid scale: {0}, {1}", x, y));
    }
}

}  // namespace

void BaseIndent::ChangeTerrainByShape(bool raise) {
    TerrainSpline& spline = terrain->SplineModule().GetTerrainSpline();
    if (spline.SplinePointsCount() == 0) {
        return;
    }
    const float bottom = terrain->CraterFloor();
    TerrainRefreshData refreshData(spline.SplinePointsCount(), TerrainRefreshData::SourceType::Indent);
    for (int index = 0; index < spline.SplinePointsCount(); ++index) {
        const engine::Vec2 old = spline.SplinePoints()[index].position;
        if (ContainsPoint(old, raise)) {
            // Only the height is taken from the shape, and it never goes below the crater floor.
            spline.MovePoint(index, std::max(ChangeVerticalPosition(old, raise).y, bottom), refreshData);
        }
    }
    // Peaks are corrected after all samples have moved, and merged in so that a single refresh
    // covers both changes.
    refreshData.Merge(
        terrain->SplineModule().FixSplinePeaks(refreshData, TerrainRefreshData::SourceType::Indent));
    terrain->Refresh(refreshData);
}

void BaseCircleIndent::SetScale(float x, float y) {
    // The check comes first, so a throw leaves the old scale in place.
    CheckScale<IndentException>(x, y);
    scaleX = x;
    scaleY = y;
}

bool BaseCircleIndent::ContainsPoint(engine::Vec2 point, bool raise) const {
    const engine::Vec2 centre = Object().Position2();
    const float dx = point.x - centre.x;
    const float dy = point.y - centre.y;
    const bool beyondCentre = raise ? point.y > centre.y : point.y < centre.y;
    if (beyondCentre) {
        return dx * dx / (scaleX * scaleX) + dy * dy / (scaleY * scaleY) < radius * radius;
    }
    // On the near side of the centre only the width counts. For a crater of radius 2 at the
    // origin, a sample at (1, 5) is inside and drops to about -1.73, while one at (1, -1.9) is
    // already below the edge and stays.
    return std::abs(dx / scaleX) < radius;
}

engine::Vec2 BaseCircleIndent::ChangeVerticalPosition(engine::Vec2 point, bool raise) const {
    const engine::Vec2 centre = Object().Position2();
    const float dx = point.x - centre.x;
    // The maximum with 0 keeps the root real for an X beyond the ellipse, where the reach becomes
    // 0.
    const float reach = std::sqrt(std::max(radius * radius - dx * dx / (scaleX * scaleX), 0.f)) * scaleY;
    return {point.x, centre.y + (raise ? reach : -reach)};
}

void CircleIndentInternalSettings::Describe(engine::Schema<CircleIndentInternalSettings>& schema) {
    schema.Field("cutoutRadius", &CircleIndentInternalSettings::cutoutRadius);
}

void CircleStamp::Describe(engine::Schema<CircleStamp>& schema) {
    schema.Field("layerMask", &CircleStamp::layerMask);
}

void CircleStamp::SetScale(float x, float y) {
    CheckScale<StampException>(x, y);
    scaleX = x;
    scaleY = y;
}

void CircleStamp::StampByShape() {
    const engine::Affine matrix = CalculateMatrix(Object().Position2(), engine::Vec2(2 * radius), 0);
    if (stampController) {
        stampController->StampByShape(matrix, layerMask);
    }
}

engine::Affine CircleStamp::CalculateMatrix(engine::Vec2 position, engine::Vec2 size, float angle) {
    const engine::Affine placement = engine::Affine::From(position, angle, size);
    // Moving the origin by half the size puts (0.5, 0.5) on the position. For position (10, 5) and
    // size 4 the origin is (8, 3).
    return {placement.xAxis, placement.yAxis, placement.Point({-0.5f, -0.5f})};
}

void CircleStampInternalSettings::Describe(engine::Schema<CircleStampInternalSettings>& schema) {
    schema.Field("cutoutRadius", &CircleStampInternalSettings::cutoutRadius);
}

void StampController::StampByShape(const engine::Affine& matrix, engine::LayerMask layerMask) {
    const engine::Vec2 centre = matrix.Point({0.5f, 0.5f});
    // Half the matrix's X axis is the radius, so a size of 4 gives 2; the Y axis has no say in it.
    const float radius = engine::Length(matrix.Vector({0.5f, 0}));
    if (radius <= 0) {
        return;
    }
    const engine::Outline disc = engine::outlines::Circle(centre, radius);
    for (const engine::Ref<engine::Destructible>& ground : engine::Destructible::All()) {
        if (layerMask.Contains(ground->Object().GetLayer())) {
            ground->Cut(disc);
        }
    }
}

}  // namespace game::terrain

/*
 * Turns lists of points into strokes whose width and colour follow the distance along them. Lines
 * pass their stored points, and trails pass the marks that their object left behind, to the shared
 * DrawRibbon. A trail's marks are aged, dropped and added in LateUpdate, while Draw only reads
 * them and works out both ends of the ribbon afresh.
 */
#include "engine/render/line_renderer.h"

#include "engine/scene/schema.h"

namespace engine {

void RibbonRenderer::Describe(Schema<RibbonRenderer>& schema) {
    schema.Base<Renderer>()
        .Field("width", &RibbonRenderer::width)
        .Field("widthCurve", &RibbonRenderer::widthCurve)
        .Field("gradient", &RibbonRenderer::gradient)
        .Field("color", &RibbonRenderer::color)
        .Field("sprite", &RibbonRenderer::sprite)
        .Field("textureMode", &RibbonRenderer::textureMode)
        .Field("tileLength", &RibbonRenderer::tileLength)
        .Field("blend", &RibbonRenderer::blend);
}

// Start and end need a key each, or setting one colour would change the other too. Both colours
// are read from the old gradient before it is replaced.
void RibbonRenderer::EnsureEndKeys() {
    if (gradient.keys.size() < 2) {
        gradient.keys = {{0, StartColor()}, {1, EndColor()}};
    }
}

void RibbonRenderer::SetStartColor(Color value) {
    EnsureEndKeys();
    gradient.keys.front().color = value;
}

void RibbonRenderer::SetEndColor(Color value) {
    EnsureEndKeys();
    gradient.keys.back().color = value;
}

void RibbonRenderer::DrawRibbon(DrawList& list, std::vector<StrokePoint> points, bool isLoop) const {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += Distance(points[i - 1].position, points[i].position);
    }
    // The first pass found the whole length, so this one can turn distance into a share. Points at
    // 0, 3 and 4 along the way get 0, 0.75 and 1. The stretch that closes a loop isn't counted.
    float travelled = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        travelled += i > 0 ? Distance(points[i - 1].position, points[i].position) : 0;
        const float along = InverseLerp(0, length, travelled);
        points[i].width = width * widthCurve.Evaluate(along);
        points[i].color = gradient.Evaluate(along);
    }
    Paint paint = MakePaint(color);
    paint.blend = blend;
    list.AddStroke(points, {sprite.Get(), textureMode, tileLength, isLoop}, paint);
}

void LineRenderer::Describe(Schema<LineRenderer>& schema) {
    schema.Base<RibbonRenderer>()
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop);
}

// A negative count empties the line. A smaller one drops points from the end.
void LineRenderer::SetPositionCount(int count) {
    const Vec2 last = positions.empty() ? Vec2(0) : positions.back();
    positions.resize(std::max(count, 0), last);
}

void LineRenderer::Draw(DrawList& list) const {
    std::vector<StrokePoint> points;
    points.reserve(positions.size());
    for (const Vec2& position : positions) {
        points.push_back({useWorldSpace ? position : Object().TransformPoint(position)});
    }
    DrawRibbon(list, std::move(points), loop);
}

void TrailRenderer::Describe(Schema<TrailRenderer>& schema) {
    schema.Base<RibbonRenderer>()
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Property("emitting", &TrailRenderer::IsEmitting, &TrailRenderer::SetEmitting)
        .Action("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::LateUpdate(float deltaTime) {
    for (Mark& mark : marks) {
        mark.age += deltaTime;
    }
    // One expired mark is kept, for the tail to slide away from.
    while (!marks.empty() && marks[marks.size() - std::min<std::size_t>(marks.size(), 2)].age >= time) {
        marks.pop_back();
    }
    const Vec2 here = Object().Position2();
    // Marks enter at the front with age 0, so ages rise towards the back, which the expiry above
    // relies on.
    if (emitting && (marks.empty() || Distance(marks.front().position, here) > minVertexDistance)) {
        marks.push_front({here, 0});
    }
}

void TrailRenderer::Draw(DrawList& list) const {
    std::vector<StrokePoint> points;
    points.reserve(marks.size() + 1);
    // The newest mark may lag behind the object by up to minVertexDistance, so the object's own
    // place leads the ribbon, unless both coincide and the first stretch would have no length.
    if (emitting && !marks.empty() && marks.front().position != Object().Position2()) {
        points.push_back({Object().Position2()});
    }
    for (const Mark& mark : marks) {
        points.push_back({mark.position});
    }
    if (marks.size() >= 2) {
        const Mark& before = marks[marks.size() - 2];
        const Mark& last = marks.back();
        // Puts the tail where a mark of exactly age time would lie. With time 0.5 and ages 0.6 and
        // 0.4, that is halfway between the two, so the tail glides instead of jumping from mark to
        // mark.
        points.back().position =
            Lerp(last.position, before.position, InverseLerp(last.age, before.age, time));
    }
    DrawRibbon(list, std::move(points), false);
}

}  // namespace engine

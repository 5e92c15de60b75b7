#pragma once

#include <deque>
#include <vector>

#include "engine/core/curve.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

BOOST_DESCRIBE_ENUM(StrokeTexture, Stretch, Tile)

// What lines and trails share: a ribbon whose width and colour run from its start (0) to its end (1).
// Widths are in world units, whatever the object's scale.
class RibbonRenderer : public Renderer {
public:
    static void Describe(Schema<RibbonRenderer>& schema);

    float WidthMultiplier() const { return width; }
    void SetWidthMultiplier(float value) { width = value; }
    const Gradient& ColorGradient() const { return gradient; }
    void SetColorGradient(Gradient value) { gradient = std::move(value); }
    Color StartColor() const { return gradient.Evaluate(0); }
    void SetStartColor(Color value);
    Color EndColor() const { return gradient.Evaluate(1); }
    void SetEndColor(Color value);
    void SetSprite(Asset<Sprite> value) { sprite = std::move(value); }

protected:
    // Takes world positions, and fills in the widths and colours.
    void DrawRibbon(DrawList& list, std::vector<StrokePoint> points, bool isLoop) const;

private:
    void EnsureEndKeys();

    float width = 1;
    Curve widthCurve = Curve::Constant(1);
    Gradient gradient;
    Color color;  // Multiplies the gradient.
    Asset<Sprite> sprite;
    StrokeTexture textureMode = StrokeTexture::Stretch;
    float tileLength = 1;
    BlendMode blend = BlendMode::Alpha;  // Used when there is no material.
};

// A ribbon through a list of points.
class LineRenderer final : public RibbonRenderer {
public:
    static void Describe(Schema<LineRenderer>& schema);

    int PositionCount() const { return int(positions.size()); }
    // New points repeat the last one.
    void SetPositionCount(int count);
    Vec2 GetPosition(int index) const { return positions.at(index); }
    void SetPosition(int index, Vec2 value) { positions.at(index) = value; }
    void SetPositions(std::vector<Vec2> value) { positions = std::move(value); }
    void SetUseWorldSpace(bool value) { useWorldSpace = value; }

private:
    void Draw(DrawList& list) const override;

    std::vector<Vec2> positions;
    bool useWorldSpace = true;
    bool loop = false;
};

// A ribbon along the way its object has lately come, starting at the object. Disabling it, as a pool
// does, forgets the way.
class TrailRenderer final : public RibbonRenderer {
public:
    static void Describe(Schema<TrailRenderer>& schema);

    float Duration() const { return time; }
    void SetDuration(float seconds) { time = seconds; }
    float MinVertexDistance() const { return minVertexDistance; }
    void SetMinVertexDistance(float value) { minVertexDistance = value; }
    bool IsEmitting() const { return emitting; }
    void SetEmitting(bool value) { emitting = value; }
    void Clear() { marks.clear(); }

private:
    struct Mark {
        Vec2 position;
        float age;
    };

    void OnDisabled() override { Clear(); }
    void LateUpdate(float deltaTime) override;
    void Draw(DrawList& list) const override;

    float time = 0.5f;  // Seconds of game time that a point of the way stays.
    float minVertexDistance = 1;
    bool emitting = true;
    std::deque<Mark> marks;  // Newest first.
};

}  // namespace engine

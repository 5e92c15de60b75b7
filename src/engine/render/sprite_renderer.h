#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// How a sprite fills a size other than its own.
enum class SpriteDrawMode { Simple, Sliced, Tiled };
BOOST_DESCRIBE_ENUM(SpriteDrawMode, Simple, Sliced, Tiled)

// A sprite in the world, with its pivot on the object.
class SpriteRenderer final : public Renderer {
public:
    static void Describe(Schema<SpriteRenderer>& schema);

    const Asset<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(Asset<Sprite> value) { sprite = std::move(value); }
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }
    bool FlipX() const { return flipX; }
    void SetFlipX(bool value) { flipX = value; }
    bool FlipY() const { return flipY; }
    void SetFlipY(bool value) { flipY = value; }

    // In local units; the sprite's own until one is set.
    Vec2 Size() const;
    void SetSize(Vec2 value) { size = value; }
    void SetDrawMode(SpriteDrawMode value) { drawMode = value; }

    Bounds WorldBounds() const;

private:
    void Draw(DrawList& list) const override;
    Rect LocalRect() const;
    Affine Placement() const;

    Asset<Sprite> sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    Vec2 size{-1};  // Negative for the sprite's own.
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    BlendMode blend = BlendMode::Alpha;  // Used when there is no material.
};

}  // namespace engine

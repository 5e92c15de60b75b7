/*
 * Exposes a sprite renderer's properties to the schema, and works out what rectangle the sprite
 * fills and how it is drawn. Bounds and drawing share the same rectangle and placement, so they
 * agree on size, pivot and flips.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/scene/schema.h"

namespace engine {

void SpriteRenderer::Describe(Schema<SpriteRenderer>& schema) {
    schema.Base<Renderer>()
        .Property("sprite", &SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite)
        .Property("color", &SpriteRenderer::GetColor, &SpriteRenderer::SetColor)
        .Property("alpha", &SpriteRenderer::Alpha, &SpriteRenderer::SetAlpha)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("size", &SpriteRenderer::size)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("blend", &SpriteRenderer::blend);
}

Vec2 SpriteRenderer::Size() const {
    const Vec2 natural = sprite ? sprite->size : Vec2(0);
    // Each axis falls back on its own: a size of (3, -1) on a sprite of 2 by 1 gives 3 by 1. Zero
    // counts as a set size.
    return {size.x < 0 ? natural.x : size.x, size.y < 0 ? natural.y : size.y};
}

Rect SpriteRenderer::LocalRect() const {
    const Vec2 pivot = sprite ? sprite->pivot : Vec2(0.5f);
    return Rect::FromMinMax(-pivot * Size(), (1.0f - pivot) * Size());
}

Affine SpriteRenderer::Placement() const {
    // The flip applies before the object's transform, so it mirrors about the pivot, not the
    // rectangle's centre.
    return Object().LocalToWorld() * Affine{{flipX ? -1 : 1, 0}, {0, flipY ? -1 : 1}};
}

Bounds SpriteRenderer::WorldBounds() const {
    const Rect rect = LocalRect();
    const Affine placement = Placement();
    // Summing the absolute axes gives the upright box around a turned rectangle: 2 by 1 after a
    // quarter turn covers 1 by 2.
    const Vec2 extent = glm::abs(placement.xAxis * rect.width) + glm::abs(placement.yAxis * rect.height);
    return {Vec3(placement.Point(rect.Center()), Object().Position().z), Vec3(extent, 0)};
}

void SpriteRenderer::Draw(DrawList& list) const {
    if (!sprite) {
        return;
    }
    Paint paint = MakePaint(color);
    paint.blend = blend;
    switch (drawMode) {
        case SpriteDrawMode::Simple:
            return list.AddSprite(*sprite, LocalRect(), paint, Placement());
        case SpriteDrawMode::Sliced:
            return list.AddSlicedSprite(*sprite, LocalRect(), paint, Placement());
        case SpriteDrawMode::Tiled:
            return list.AddTiledSprite(*sprite, LocalRect(), paint, Placement());
    }
}

}  // namespace engine

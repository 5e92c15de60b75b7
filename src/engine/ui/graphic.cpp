/*
 * Draws a sprite into a rectangle, whole or filled in part. Draw settles which sprite and which
 * fit apply, then hands over to one way of drawing. A sliced or tiled image filled along an axis
 * gets a smaller rectangle, whereas the other fits keep their rectangle and DrawPart cuts a shape
 * out of the sprite. Such shapes are given in the unit square, where 0.5, 0.5 is the centre.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/schema.h"

namespace engine {
namespace {

// The point on the edge of the unit square that lies so far round from the top, in turns.
Vec2 EdgePoint(float turns, float direction) {
    // Dividing by the larger component stretches the ray to the edge. An eighth of a turn with
    // direction 1 points to 135 degrees and lands on the corner 0, 1.
    const Vec2 ray = DirectionOf(90 + direction * turns * 360);
    return Vec2(0.5f) + ray / (2 * std::max(std::abs(ray.x), std::abs(ray.y)));
}

}  // namespace

void Graphic::Describe(Schema<Graphic>& schema) {
    schema.Base<Renderer>()
        .Property("color", &Graphic::GetColor, &Graphic::SetColor)
        .Property("alpha", &Graphic::Alpha, &Graphic::SetAlpha)
        .Property("touchable", &Graphic::IsTouchable, &Graphic::SetTouchable);
}

RectTransform& Graphic::GetRect() const {
    // Looked up once and kept; the field is mutable so that const methods such as Draw can fill
    // it.
    if (!rect) {
        rect = Object().RequireComponent<RectTransform>();
    }
    return *rect;
}

void Image::Describe(Schema<Image>& schema) {
    schema.Base<Graphic>()
        .Property("sprite", &Image::GetSprite, &Image::SetSprite)
        .Field("fit", &Image::fit)
        .Field("fill", &Image::fill)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
        .Field("detailScale", &Image::detailScale)
        .Field("blend", &Image::blend);
}

void Image::Draw(DrawList& list) const {
    const Sprite* shown = overrideSprite ? overrideSprite.Get() : sprite.Get();
    Rect area = GetRect().LocalRect();
    if (!shown || Alpha() <= 0 || fillAmount <= 0 || area.width <= 0 || area.height <= 0) {
        return;
    }
    Paint paint = MakePaint(GetColor());
    paint.blend = blend;
    ImageFit chosen = fit;
    if (chosen == ImageFit::Auto) {
        chosen = shown->border.IsEmpty() ? ImageFit::Contain : ImageFit::Sliced;
    }
    // A sliced image partly filled by turning has no smaller rectangle to slice, so it goes on to
    // DrawPart, which cuts it from the sprite stretched over the whole area.
    if (chosen == ImageFit::Sliced && (fillAmount >= 1 || !FillsByTurning())) {
        return DrawSliced(list, *shown, paint);
    }
    if (chosen == ImageFit::Tiled) {
        return list.AddTiledSprite(*shown, FilledPart(area), paint, Object().LocalToWorld(), detailScale);
    }
    if (chosen == ImageFit::Contain || chosen == ImageFit::Cover) {
        // A sprite of 100 by 50 in a square of 200 has the ratios 2 and 4: Contain makes it 200 by
        // 100, Cover 400 by 200.
        const Vec2 ratio = area.Size() / shown->size;
        const float scale =
            chosen == ImageFit::Contain ? std::min(ratio.x, ratio.y) : std::max(ratio.x, ratio.y);
        area = Rect::FromCenter(area.Center(), shown->size * scale);
    }
    fillAmount < 1 ? DrawPart(list, *shown, area, paint)
                   : list.AddSprite(*shown, area, paint, Object().LocalToWorld());
}

// In a rectangle lower than the sprite the border shrinks evenly, so that round ends stay round. A sprite
// that is sliced only sideways, like a ribbon, also grows with the height.
void Image::DrawSliced(DrawList& list, const Sprite& shown, const Paint& paint) const {
    const Rect whole = GetRect().LocalRect();
    // With a border at the top or bottom, a sprite 40 high in a rectangle 20 high gets a scale of
    // at most 0.5. With side borders only, a rectangle 80 high gives 2.
    const float fitting = whole.height / shown.size.y;
    const float scale = shown.border.top + shown.border.bottom > 0 ? std::min(detailScale, fitting) : fitting;
    list.AddSlicedSprite(shown, FilledPart(whole), paint, Object().LocalToWorld(), scale);
}

void Image::DrawPart(DrawList& list, const Sprite& shown, const Rect& area, const Paint& paint) const {
    const Affine& world = Object().LocalToWorld();
    if (!FillsByTurning()) {
        // Taken of the unit square, the filled part is a fraction of the sprite: a quarter from
        // the right spans x from 0.75 to 1.
        const Rect part = FilledPart({0, 0, 1, 1});
        const Vec2 corners[] = {part.Min(), {part.XMax(), part.y}, part.Max(), {part.x, part.YMax()}};
        return list.AddSpritePart(shown, area, corners, paint, world);
    }
    constexpr float Eighth = 0.125f;
    const float direction = fill == ImageFill::Clockwise ? -1 : 1;
    // Wedges end at every eighth because the corners of the square lie there; a wedge across a
    // corner would cut it off. An amount of 0.3 takes three wedges, the last from 0.25 to 0.3.
    for (float from = 0; from < fillAmount; from += Eighth) {
        const Vec2 start = EdgePoint(from, direction);
        const Vec2 end = EdgePoint(std::min(from + Eighth, fillAmount), direction);
        // Swaps the ends for clockwise fills, so that the points run counter-clockwise either way,
        // like the corners above.
        const Vec2 wedge[] = {Vec2(0.5f), direction > 0 ? start : end, direction > 0 ? end : start};
        list.AddSpritePart(shown, area, wedge, paint, world);
    }
}

Rect Image::FilledPart(const Rect& whole) const {
    const Vec2 size = whole.Size() * fillAmount;
    switch (fill) {
        case ImageFill::FromLeft:
            return {whole.x, whole.y, size.x, whole.height};
        case ImageFill::FromRight:
            return {whole.XMax() - size.x, whole.y, size.x, whole.height};
        case ImageFill::FromBottom:
            return {whole.x, whole.y, whole.width, size.y};
        case ImageFill::FromTop:
            return {whole.x, whole.YMax() - size.y, whole.width, size.y};
        // The turning fills have no part that is a rectangle.
        default:
            return whole;
    }
}

}  // namespace engine

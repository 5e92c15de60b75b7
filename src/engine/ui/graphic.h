#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Something seen in a rectangle of the interface. Touches pass through it unless it is touchable.
class Graphic : public Renderer {
public:
    static void Describe(Schema<Graphic>& schema);

    RectTransform& GetRect() const;

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }
    bool IsTouchable() const { return touchable; }
    void SetTouchable(bool value) { touchable = value; }

protected:
    void OnCreated() override { GetRect(); }

private:
    Color color;
    bool touchable = false;
    mutable Ref<RectTransform> rect;
};

// Invisible but touchable.
class TouchArea : public Graphic {
public:
    TouchArea() { SetTouchable(true); }

private:
    void Draw(DrawList&) const override {}
};

// How a sprite meets its rectangle. Auto is Sliced for a sprite with a border and Contain for any other.
// Cover overflows the rectangle rather than leave any of it bare.
BOOST_DEFINE_ENUM_CLASS(ImageFit, Auto, Stretch, Contain, Cover, Sliced, Tiled)
// Where the shown part of a filled image starts. The turning ones start at the top.
BOOST_DEFINE_ENUM_CLASS(ImageFill, FromLeft, FromRight, FromBottom, FromTop, Clockwise, CounterClockwise)

// A sprite in a rectangle; without a sprite it shows nothing. A sliced image that is partly filled along an
// axis keeps both its ends, as a bar should.
class Image : public Graphic {
public:
    static void Describe(Schema<Image>& schema);

    const Asset<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(Asset<Sprite> value) { sprite = std::move(value); }
    // Shown in place of the sprite while set.
    void SetOverrideSprite(Asset<Sprite> value) { overrideSprite = std::move(value); }

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value) { fillAmount = value > 0 ? std::min(value, 1.f) : 0; }

private:
    void Draw(DrawList& list) const override;
    void DrawSliced(DrawList& list, const Sprite& shown, const Paint& paint) const;
    void DrawPart(DrawList& list, const Sprite& shown, const Rect& area, const Paint& paint) const;
    bool FillsByTurning() const {
        return fill == ImageFill::Clockwise || fill == ImageFill::CounterClockwise;
    }
    Rect FilledPart(const Rect& whole) const;

    Asset<Sprite> sprite;
    Asset<Sprite> overrideSprite;
    ImageFit fit = ImageFit::Auto;
    ImageFill fill = ImageFill::FromLeft;
    float fillAmount = 1;
    float detailScale = 1;  // Of a sliced image's border or a tiled one's tiles.
    BlendMode blend = BlendMode::Alpha;
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"

namespace engine {

// A text in the world, set in a box centred on the object. The default box is a point, to which the
// alignments then refer. In a template, the fields of its style and look stand beside "text".
class TextRenderer final : public Renderer, public TextStyle, public TextLook {
public:
    static void Describe(Schema<TextRenderer>& schema);

    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }

    Vec2 PreferredSize() const { return TextLayout::Measure(text, *this, boxSize.x); }

private:
    void Draw(DrawList& list) const override;

    std::string text;
    Vec2 boxSize{0};
    mutable TextLayout layout;
};

}  // namespace engine

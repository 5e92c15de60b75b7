#pragma once

#include <boost/describe/enum.hpp>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/math.h"
#include "engine/core/schema_fwd.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"

namespace engine {

class DrawList;

enum class TextAlign { Left, Center, Right };
BOOST_DESCRIBE_ENUM(TextAlign, Left, Center, Right)
enum class TextVerticalAlign { Top, Middle, Bottom };
BOOST_DESCRIBE_ENUM(TextVerticalAlign, Top, Middle, Bottom)

// What decides where the glyphs go. Lengths are in the units of the box.
struct TextStyle {
    Asset<Font> font;  // None: "fonts/body".
    float fontSize = 36;
    float minFontSize = 0;  // Above 0, the text shrinks down to this size to fit its box.
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = false;
    bool richText = true;
    float lineSpacing = 1;    // Times the font's line height.
    float letterSpacing = 0;  // Ems.

    static void Describe(Schema<TextStyle>& schema);
    bool operator==(const TextStyle&) const = default;
};

// What can change without laying out again. Lengths are in ems, so they shrink with the text.
struct TextLook {
    Color color{1, 1, 1, 1};  // Its alpha also fades the outline, the shadow and inline sprites.
    float outlineWidth = 0;   // Outside the glyph; at most about 0.22.
    Color outlineColor{0.106f, 0.141f, 0.251f, 1};
    Vec2 shadowOffset{0, 0};  // No shadow at zero.
    Color shadowColor{0.106f, 0.141f, 0.251f, 1};

    static void Describe(Schema<TextLook>& schema);
};

// A UTF-8 text set in a box. Rich text knows <color=#RRGGBB> or <color=#RRGGBBAA> up to </color>,
// and <sprite=ui/icons/coin>, drawn as tall as the line; any other tag is shown as written. Needs
// no GL context.
class TextLayout {
public:
    static constexpr float Unbounded = std::numeric_limits<float>::infinity();

    // The size the text wants at its full font size, wrapped at `maxWidth` if the style wraps.
    static Vec2 Measure(std::string_view text, const TextStyle& style, float maxWidth = Unbounded);
    // The text without its tags.
    static std::string PlainText(std::string_view richText);

    // Lays out again only if something differs from the last call, so call it before every use.
    void Set(std::string_view text, const TextStyle& style, Vec2 boxSize);

    Vec2 Size() const { return size; }
    float FontSize() const { return fontSize; }  // After shrinking.
    int LineCount() const { return lineCount; }
    bool Overflows() const;

    // Draws it with the bottom left corner of its box at `origin`.
    void Draw(DrawList& list, Vec2 origin, const TextLook& look, const Affine& transform) const;

private:
    struct Mark {
        Font::Glyph glyph;
        Asset<Sprite> sprite;  // Drawn in place of the glyph.
        Vec2 pen{0, 0};        // On the baseline, from the bottom left of the box.
        std::optional<Color> color;
        char32_t character = 0;
    };
    class Typesetter;

    void DrawGlyphs(DrawList& list, Vec2 origin, float grow, Color color, bool isFill,
                    const Affine& transform) const;

    std::string text;
    TextStyle style;
    Vec2 boxSize{0, 0};
    Asset<Font> font;
    std::vector<Mark> marks;
    Vec2 size{0, 0};
    float fontSize = 0;
    int lineCount = 0;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture;

// A typeface with its fallbacks: "fonts/title" is content/fonts/title.json. All lengths are in ems.
// Measuring reads only the font files; a glyph is rendered when first drawn.
class Font {
public:
    struct Glyph {
        int face = 0;  // 0 for the font itself, then its fallbacks.
        std::uint32_t index = 0;
        int character = 0;  // Its first character's place in the shaped text.
        float advance = 0;
        Vec2 offset{0, 0};
    };

    // A glyph's distance field, and where it lies around the pen.
    struct GlyphImage {
        const Texture* texture = nullptr;  // None for a glyph without ink.
        Vec2 min{0, 0};
        Vec2 max{0, 0};
        Vec2 uvMin{0, 0};
        Vec2 uvMax{0, 0};
    };

    // How far from a glyph's edge its field reaches, and so the widest outline.
    static constexpr float FieldReach = 0.25f;
    // The field is 0 at its reach, and rises by 1 over this distance inward.
    static constexpr float FieldSpan = 0.34f;

    static std::shared_ptr<Font> Load(std::string_view path);

    Font();
    ~Font();

    float LineHeight() const { return lineHeight; }
    float CapHeight() const { return capHeight; }
    // Whether it or one of its fallbacks can draw the character.
    bool Has(char32_t character) const;

    std::vector<Glyph> Shape(std::u32string_view text) const;
    const GlyphImage& ImageOf(const Glyph& glyph) const;

private:
    class Face;

    int FaceFor(char32_t character) const;

    std::vector<std::unique_ptr<Face>> faces;
    float lineHeight = 1.2f;
    float capHeight = 0.7f;
};

}  // namespace engine

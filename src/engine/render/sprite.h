#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture;

// Widths of a sprite's four edges that keep their size when it is stretched.
struct SliceBorder {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    bool IsEmpty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

// One drawing of content/art, as the atlas pipeline packed it: "ships/sloop/hull" is
// content/art/ships/sloop/hull.svg. Lengths are in units (SVG pixels over `data-ppu`), y up.
// Get one with LoadAsset<Sprite>. Nothing here needs a GL context or decodes a picture.
struct Sprite {
    // A stretch of the sprite's height that holds all the ink near `x`, in fractions of its size.
    struct Column {
        float x;
        float bottom;
        float top;
    };

    struct Band {
        float y;  // Fraction of the height.
        Color color;
    };

    std::string name;
    std::shared_ptr<const Texture> texture;
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};  // Fraction of the size, from the bottom left.
    float pixelsPerUnit = 1;
    SliceBorder border;
    bool isOpaque = false;

    // Transparent margins are not stored. `inkMin` to `inkMax` is the part that is, in fractions of
    // the size, and `uvMin` to `uvMax` is where it lies. Sliced sprites and those with a texture of
    // their own are never trimmed.
    Vec2 inkMin{0, 0};
    Vec2 inkMax{1, 1};
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};
    std::vector<Column> silhouette;  // Left to right; only for large sprites with much empty space.
    // Top to bottom; only for a vertical gradient, which is then drawn without sampling the texture.
    std::vector<Band> bands;
    // Top to bottom: the rows at the foot of the ink that are each one colour all across, as a vertical
    // gradient, drawn without sampling the texture; the rest of the sprite is drawn above the first.
    std::vector<Band> body;
    // A round glow, such as a sun's: around the centre, out to `core`, the texture; beyond it, flat colour
    // between the rings, which rise in radius. Radii are in fractions of the width; only for square
    // drawings whose colour there depends only on the distance from the centre.
    struct Ring {
        float radius;
        Color color;
    };
    struct Glow {
        float core = 0;
        std::vector<Ring> rings;
    };
    Glow glow;
    // Pieces with straight sides, such as light shafts, that are all filled with the one vertical gradient
    // `shading` (top to bottom) and make up the whole sprite, which is then drawn without sampling its
    // texture. Fractions of the size.
    struct Piece {
        float top;
        float bottom;
        float topLeft;
        float topRight;
        float bottomLeft;
        float bottomRight;
    };
    std::vector<Piece> pieces;
    std::vector<Band> shading;

    // The sprite at its natural size with the pivot at the origin.
    Rect LocalRect() const;
    // A drawing with no ink at all stores none, so it draws nothing and needs no texture.
    bool IsBlank() const { return !(inkMin.x < inkMax.x && inkMin.y < inkMax.y); }
    // Texture coordinates of a point given in fractions of the size, between `inkMin` and `inkMax`.
    Vec2 UvAt(Vec2 fraction) const {
        return uvMin + (fraction - inkMin) / (inkMax - inkMin) * (uvMax - uvMin);
    }

    static std::shared_ptr<Sprite> Load(std::string_view path);
    static bool Exists(std::string_view path);
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const Texture> texture,
                                               float pixelsPerUnit = 1);
};

}  // namespace engine

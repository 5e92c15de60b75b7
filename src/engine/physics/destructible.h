#pragma once

#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/physics/outline.h"
#include "engine/render/renderer.h"

namespace engine {

struct Sprite;

// A textured area that holes can be cut from. It may fall into pieces or vanish. It has no collider of
// its own: whoever wants one reads `Area` after `OnModified`, at a moment of their choosing.
//
// From back to front it draws a repeating fill, the inlays, the turf, the bevels, a rim around each cut
// and an ink line. Give it "masking": "Write" if it is ever to be cut: that is what clips those layers,
// and any decal with "masking": "Inside", to what is left.
class Destructible final : public Renderer {
public:
    // A picture set into the fill, such as a fossil.
    struct Inlay {
        Asset<Sprite> sprite;
        Vec2 position{0};
        float rotation = 0;

        static void Describe(Schema<Inlay>& schema);
    };

    // A band that hangs from the upward edges of the uncut shape: grass, sand or snow.
    struct Turf {
        Asset<Sprite> sprite;  // Repeats along the edge, at its natural size.
        float maxSlope = 70;   // Degrees; it thins out on the way to this, and to `minY`.
        float minY = -1e6f;

        static void Describe(Schema<Turf>& schema);
    };

    // Tints what a copy of the area moved by `offset` leaves uncovered: the lit or the shaded side.
    struct Bevel {
        Vec2 offset{0};
        Color color;

        static void Describe(Schema<Bevel>& schema);
    };

    Event<> OnModified;

    static void Describe(Schema<Destructible>& schema);
    // Those that are active and enabled, oldest first.
    static std::vector<Ref<Destructible>> All();

    const Asset<Sprite>& GetSprite() const { return sprite; }
    // What is left, in the object's space and in the world's.
    const Outlines& Area() const { return area; }
    Outlines WorldArea() const;

    // Removes a counter-clockwise ring given in world space, and any slivers that leaves. False if it
    // missed.
    bool Cut(const Outline& hole);

private:
    struct Mesh {
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
    };

    // All that is drawn of the current area; made by the first picture after a change.
    struct Picture {
        Mesh fill;
        Mesh turf;
        Mesh bevels;
        std::vector<std::vector<StrokePoint>> ink;
    };

    void OnEnabled() override;
    void Start() override;
    void OnDisabled() override;
    void Draw(DrawList& list) const override;

    void Restore();
    void AddRim(const Extent& hole);
    Picture BuildPicture() const;
    Mesh BuildTurf() const;

    Outlines shape;  // As authored.
    // Cut once it starts, as if blasts had struck it: x, y and radius, in its space; each raises
    // `OnModified`.
    std::vector<Vec3> craters;
    int smoothing = 0;            // Passes of corner cutting applied to `shape`.
    bool indestructible = false;  // Ground that is drawn like the rest but never cut.
    Asset<Sprite> sprite;
    Color color;
    std::vector<Inlay> inlays;
    Turf turf;
    std::vector<Bevel> bevels;
    Asset<Sprite> rimSprite;
    float rimScale = 1.5f;  // Of the rim's picture against its hole.
    Color inkColor = Color::Black();
    float inkWidth = 0;

    Outlines uncut;
    Outlines area;
    std::vector<Rect> rims;
    mutable std::optional<Picture> picture;
};

}  // namespace engine

/*
 * Keeps an area in the object's own space, cuts holes from it and draws what is left. `Restore`
 * builds `uncut` and `area` from the authored shape once the fields are read; `Start` then sends
 * the craters through `Cut`, the same path that later hits take. A cut that lands changes `area`,
 * then the rims, then drops the cached picture, and raises `OnModified` last, so handlers see the
 * finished state. `Draw` rebuilds the picture when there is none: fill, bevels and ink follow
 * `area`, while the turf follows `uncut` and needs the mask to hide it over holes.
 */
#include "engine/physics/destructible.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_map>

#include "engine/core/global.h"
#include "engine/physics/shape.h"
#include "engine/render/sprite.h"
#include "engine/render/strip.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

constexpr float CleanTolerance = 0.01f;
constexpr float TurfSpacing = 0.75f;
constexpr float TurfStraightness = 0.02f;  // Units a dropped point of the band may stray.
constexpr float TurfSlopeFade = 18;        // Degrees.
constexpr float TurfHeightFade = 3;
constexpr int TurfNormalReach = 5;  // Points on each side; a wide view keeps the band from folding.

// Each adds itself at the end when enabled and leaves when disabled, so one that is switched off
// and on again moves to the back.
struct EnabledDestructibles {
    std::vector<Ref<Destructible>> list;
};

// The outward normal at a point of a ring, seen across its neighbours.
Vec2 WideNormal(const Outline& ring, int index) {
    // `index` may equal the ring's size, as it does for the last rung of `BuildTurf`; the
    // remainders wrap it. Adding `count` before the second remainder mends negative ones: with 8
    // points, index 2 and reach 5, -3 becomes 5. The ring must not be empty.
    const int count = static_cast<int>(ring.size());
    Vec2 along{0};
    for (int reach = 1; reach <= TurfNormalReach; ++reach) {
        along += ring[(index + reach) % count] - ring[((index - reach) % count + count) % count];
    }
    return -Perpendicular(Normalized(along));
}

}  // namespace

void Destructible::Inlay::Describe(Schema<Inlay>& schema) {
    schema.Field("sprite", &Inlay::sprite)
        .Field("position", &Inlay::position)
        .Field("rotation", &Inlay::rotation);
}

void Destructible::Turf::Describe(Schema<Turf>& schema) {
    schema.Field("sprite", &Turf::sprite).Field("maxSlope", &Turf::maxSlope).Field("minY", &Turf::minY);
}

void Destructible::Bevel::Describe(Schema<Bevel>& schema) {
    schema.Field("offset", &Bevel::offset).Field("color", &Bevel::color);
}

void Destructible::Describe(Schema<Destructible>& schema) {
    schema.Base<Renderer>()
        .Field("shape", &Destructible::shape)
        .Field("smoothing", &Destructible::smoothing)
        .Field("craters", &Destructible::craters)
        .Field("indestructible", &Destructible::indestructible)
        .Field("sprite", &Destructible::sprite)
        .Field("color", &Destructible::color)
        .Field("inlays", &Destructible::inlays)
        .Field("turf", &Destructible::turf)
        .Field("bevels", &Destructible::bevels)
        .Field("rimSprite", &Destructible::rimSprite)
        .Field("rimScale", &Destructible::rimScale)
        .Field("inkColor", &Destructible::inkColor)
        .Field("inkWidth", &Destructible::inkWidth)
        .AfterRead(&Destructible::Restore);
}

std::vector<Ref<Destructible>> Destructible::All() {
    // A copy, so a caller may enable or disable some while walking the result.
    return Global<EnabledDestructibles>().list;
}

Outlines Destructible::WorldArea() const {
    return outlines::Transform(area, Object().LocalToWorld());
}

bool Destructible::Cut(const Outline& hole) {
    // The hole comes in world space but `area` is stored in the object's, so the hole is brought
    // over rather than the area moved.
    const Outlines cutter = outlines::Transform({hole}, Object().LocalToWorld().Inverse());
    const Extent reach = Extent::Of(cutter);
    // The extents are compared first because that is far cheaper than the exact intersection.
    // Overlapping boxes alone do not count as a hit, for a hole may lie wholly inside an earlier
    // crater.
    if (indestructible || !reach.Overlaps(Extent::Of(area)) || outlines::Intersect(area, cutter).empty()) {
        return false;
    }
    area = outlines::Clean(outlines::Subtract(area, cutter), CleanTolerance);
    // Needs the new `area`, since it throws out rims that no longer touch it.
    AddRim(reach);
    picture.reset();
    OnModified.Raise();
    return true;
}

void Destructible::OnEnabled() {
    Global<EnabledDestructibles>().list.emplace_back(this);
}

void Destructible::Start() {
    const Affine& placement = Object().LocalToWorld();
    for (const Vec3& crater : craters) {
        // Craters are authored in the object's space and `Cut` takes world space, so each circle
        // goes out and back. One ring goes in, hence `front`.
        Cut(outlines::Transform({outlines::Circle(Vec2(crater), crater.z)}, placement).front());
    }
}

void Destructible::OnDisabled() {
    std::erase(Global<EnabledDestructibles>().list, this);
}

void Destructible::Restore() {
    Outlines rings;
    for (const Outline& ring : shape) {
        rings.push_back(outlines::Smooth(ring, smoothing));
    }
    // Smoothing comes first, while the rings are still as authored. `Normalize` then turns nested
    // rings into holes whichever way they wind, and `Clean` leaves no empty ring, which
    // `BuildTurf` depends on. Craters are not in either copy yet.
    area = uncut = outlines::Clean(outlines::Normalize(rings), CleanTolerance);
    rims.clear();
    picture.reset();
}

void Destructible::AddRim(const Extent& hole) {
    // A hole 4 units across with a `rimScale` of 1.5 gets a picture 6 units across, about the same
    // centre.
    rims.push_back(Rect::FromCenter((hole.min + hole.max) / 2.f, (hole.max - hole.min) * rimScale));
    const Shape left = Shape::Area(area);
    // Older rims are tested again too, so those left hanging in the air by later cuts go away and
    // the list does not grow with every hit. The test takes each rim as a circle of half its
    // width.
    std::erase_if(
        rims, [&](const Rect& rim) { return !left.Overlaps(Shape::Circle(rim.Center(), rim.width / 2)); });
}

void Destructible::Draw(DrawList& list) const {
    if (area.empty() || !sprite) {
        return;
    }
    // `BuildPicture` divides by the sprite's size, so the check for a sprite above must stay ahead
    // of this.
    if (!picture) {
        picture = BuildPicture();
    }
    const Affine& placement = Object().LocalToWorld();
    const auto add = [&](const Mesh& mesh, const Asset<Sprite>& look, BlendMode blend) {
        Paint paint = MakePaint(color);
        paint.texture = look ? look->texture.get() : nullptr;
        paint.blend = blend;
        // Bevels or turf may be missing altogether, and then nothing is added. A null `look` draws
        // plain vertex colours, as the bevels do.
        if (!mesh.indices.empty()) {
            list.AddTriangles(mesh.vertices, mesh.indices, paint, placement);
        }
    };

    add(picture->fill, sprite, sprite->isOpaque ? BlendMode::Opaque : BlendMode::Alpha);

    // From here on the layers reach beyond what is left, so they are clipped to the fill if it
    // wrote the mask.
    list.SetMasking(GetMasking() == Masking::Write ? Masking::Inside : Masking::None);
    for (const Inlay& inlay : inlays) {
        list.AddSprite(*inlay.sprite, MakePaint(color),
                       placement * Affine::From(inlay.position, inlay.rotation, Vec2(1)));
    }
    add(picture->turf, turf.sprite, BlendMode::Alpha);
    add(picture->bevels, nullptr, BlendMode::Alpha);
    if (rimSprite) {
        for (const Rect& rim : rims) {
            list.AddSprite(*rimSprite, rim, MakePaint(), placement);
        }
    }

    // The ink runs just outside the edge, where the mask would cut into it.
    list.SetMasking(Masking::None);
    for (const std::vector<StrokePoint>& line : picture->ink) {
        list.AddStroke(line, {.isLoop = true}, MakePaint(), placement);
    }
}

Destructible::Picture Destructible::BuildPicture() const {
    // Triangles that meet share the corner's vertex, which every picture packs and shades once.
    const auto append = [this](Mesh& mesh, const Outlines& region, Color tint) {
        std::vector<Vec2> corners = outlines::Triangulate(region);
        outlines::Fatten(corners);
        std::unordered_map<std::uint64_t, std::uint32_t> shared;
        for (const Vec2& corner : corners) {
            // The key is the exact bits of both coordinates, so 0 and -0 would differ; `Fatten`
            // has already removed negative zeros and given shared corners equal values.
            const std::uint64_t key = std::uint64_t(std::bit_cast<std::uint32_t>(corner.x)) << 32 |
                                      std::bit_cast<std::uint32_t>(corner.y);
            // New vertices are numbered from the mesh's present size, which lets several bevels
            // share one mesh. The map lasts for one region only, as the next may have another
            // tint.
            const auto [at, isNew] =
                shared.try_emplace(key, static_cast<std::uint32_t>(mesh.vertices.size()));
            if (isNew) {
                // The texture repeats once per sprite size: at x = 6 a sprite 4 units wide is at u
                // = 1.5.
                mesh.vertices.push_back({corner, corner / sprite->size, tint});
            }
            mesh.indices.push_back(at->second);
        }
    };
    Picture built;
    append(built.fill, area, Color::White());
    for (const Bevel& bevel : bevels) {
        // With an offset of (0, -0.2) the copy sinks and leaves a strip 0.2 high uncovered along
        // the upper edges.
        append(built.bevels, outlines::Subtract(area, outlines::Transform(area, {.origin = bevel.offset})),
               bevel.color);
    }
    built.turf = BuildTurf();
    if (inkWidth > 0) {
        // Running just outside the edge rounds the sharp tips between craters, which would grow spikes.
        for (const Outline& ring : outlines::Inflate(area, inkWidth / 4)) {
            std::vector<StrokePoint>& line = built.ink.emplace_back();
            for (const Vec2& point : ring) {
                line.push_back({point, inkWidth, inkColor});
            }
        }
    }
    return built;
}

Destructible::Mesh Destructible::BuildTurf() const {
    Mesh mesh;
    if (!turf.sprite) {
        return mesh;
    }
    const Vec2 tile = turf.sprite->size;
    std::vector<Vertex> rungs;
    for (const Outline& ring : outlines::Subdivide(uncut, TurfSpacing)) {
        const int count = static_cast<int>(ring.size());
        float along = 0;
        rungs.clear();
        // One rung more than there are points: the last repeats the first point, but with the full
        // length in `along`, so the texture runs on to the seam instead of jumping back to 0.
        for (int i = 0; i <= count; ++i) {
            const Vec2 point = ring[i % count];
            const Vec2 normal = WideNormal(ring, i);
            // How much of the sprite's height hangs here. With `maxSlope` 70, a slope of 61
            // degrees gives 9 / 18 = 0.5; at 3 units above `minY` the other factor is 1, so the
            // share is about 0.71.
            const float share =
                std::sqrt(InverseLerp(0, TurfSlopeFade, turf.maxSlope - Angle({0, 1}, normal)) *
                          InverseLerp(0, TurfHeightFade, point.y - turf.minY));
            // It sags a little, like a cloth, instead of standing square to the slope.
            const Vec2 down = -Normalized(normal + Vec2(0, 0.5f));
            rungs.push_back({point, {along / tile.x, 0.99f}});
            // The lower edge keeps its v however small the share is, so a thinning band squeezes
            // the picture rather than cropping it.
            rungs.push_back({point + down * (tile.y * share), {along / tile.x, 0.03f}});
            along += Distance(point, ring[(i + 1) % count]);
        }
        // The close spacing follows the bends; where the edge runs straight it only adds slivers.
        DropStraightRungs(rungs, TurfStraightness, tile);
        // Must come before the insertion below, as the size of `vertices` is the number of this
        // ring's first rung.
        IndexStrip(rungs, static_cast<std::uint32_t>(mesh.vertices.size()), mesh.indices);
        mesh.vertices.insert(mesh.vertices.end(), rungs.begin(), rungs.end());
    }
    return mesh;
}

}  // namespace engine

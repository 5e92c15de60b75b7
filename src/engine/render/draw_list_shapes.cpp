// The operations of DrawList that turn sprites and lines into triangles.

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <limits>

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr std::array<std::uint32_t, 6> QuadIndices{0, 1, 2, 0, 2, 3};
constexpr float MaxMitre = 2;  // Times half the width; a sharper corner pinches instead of spiking.
constexpr int MaxTilesPerSide = 256;
// The fewest pixels across a column of a sprite's silhouette. A software rasteriser shades the blocks of 4x4
// pixels along each of a column's two edges (its side and its quad's diagonal, each the strip's height) once
// for each triangle on it, so a narrow column costs more than the clear pixels it leaves out. Counted in a
// battle's picture, whose ships are drawn at a fifth of the size they are rasterised at or less: columns of
// at least 8, 16, 32, 48, 64 and 128 pixels took 0.6, 1.4, 2.6, 3.1, 3.3 and 2.6 million instructions fewer
// than every column the pipeline gives.
constexpr float MinColumnPixels = 64;

Paint PaintFor(const Sprite& sprite, Paint paint) {
    paint.texture = sprite.texture.get();
    if (sprite.isOpaque && paint.blend == BlendMode::Alpha) {
        paint.blend = BlendMode::Opaque;
    }
    return paint;
}

Vertex VertexAt(const Sprite& sprite, const Rect& rect, Vec2 fraction) {
    return {rect.Min() + fraction * rect.Size(), sprite.UvAt(fraction)};
}

// Two triangles for each cell of a grid whose vertices are listed line by line.
void IndexGrid(std::vector<std::uint32_t>& indices, std::size_t lineCount, std::size_t perLine) {
    indices.clear();
    for (std::size_t line = 0; line + 1 < lineCount; ++line) {
        for (std::size_t i = 0; i + 1 < perLine; ++i) {
            const auto here = std::uint32_t(line * perLine + i);
            const auto across = std::uint32_t(here + perLine);
            indices.insert(indices.end(), {here, across, across + 1, here, across + 1, here + 1});
        }
    }
}

// The part of a convex polygon where Dot(point, normal) >= limit.
std::vector<Vec2> ClipPolygon(std::span<const Vec2> polygon, Vec2 normal, float limit) {
    std::vector<Vec2> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 from = polygon[i];
        const Vec2 to = polygon[(i + 1) % polygon.size()];
        const float fromSide = Dot(from, normal) - limit;
        const float toSide = Dot(to, normal) - limit;
        if (fromSide >= 0) {
            kept.push_back(from);
        }
        if ((fromSide >= 0) != (toSide >= 0)) {
            kept.push_back(Lerp(from, to, fromSide / (fromSide - toSide)));
        }
    }
    return kept;
}

// From the middle line to the left side of a ribbon two units wide.
Vec2 MitreAt(Vec2 previous, Vec2 here, Vec2 next) {
    const Vec2 in = Normalized(here - previous);
    const Vec2 out = Normalized(next - here);
    const Vec2 either = in == Vec2(0) ? out : in;
    const Vec2 along = Normalized(in + out);
    if (along == Vec2(0)) {
        return Perpendicular(either);
    }
    return Perpendicular(along) / std::max(Dot(along, either), 1 / MaxMitre);
}

// The mitre and the texture's u at each joint of a ribbon along the points, and the indices of every stretch
// between two joints; none if it has no length.
template <class Joints>
void MakeRibbon(std::span<const StrokePoint> points, const StrokeStyle& style, bool hasFadeVertices,
                Joints& joints, std::vector<std::uint32_t>& indices) {
    joints.clear();
    indices.clear();
    const std::size_t count = points.size();
    const auto pointAt = [&](std::ptrdiff_t i) -> const StrokePoint& {
        const auto last = std::ptrdiff_t(count) - 1;
        return points[style.isLoop ? (i + last + 1) % (last + 1) : std::clamp<std::ptrdiff_t>(i, 0, last)];
    };
    const auto jointCount = std::ptrdiff_t(count + style.isLoop);
    float length = 0;
    for (std::ptrdiff_t i = 1; i < jointCount; ++i) {
        length += Distance(pointAt(i - 1).position, pointAt(i).position);
    }
    if (length <= 0) {
        return;
    }
    const float repeatLength = style.textureMode == StrokeTexture::Tile ? style.tileLength : length;
    const Sprite whole;
    const Sprite& sprite = style.sprite ? *style.sprite : whole;
    float travelled = 0;
    for (std::ptrdiff_t i = 0; i < jointCount; ++i) {
        const StrokePoint& point = pointAt(i);
        travelled += i > 0 ? Distance(pointAt(i - 1).position, point.position) : 0;
        joints.push_back({MitreAt(pointAt(i - 1).position, point.position, pointAt(i + 1).position),
                          LerpUnclamped(sprite.uvMin.x, sprite.uvMax.x, travelled / repeatLength)});
    }
    IndexGrid(indices, std::size_t(jointCount), hasFadeVertices ? 4 : 2);
}

}  // namespace

void DrawList::AddQuad(std::span<const Vertex, 4> corners, const Paint& paint, const Affine& transform) {
    AddTriangles(corners, QuadIndices, paint, transform);
}

void DrawList::AddRect(const Rect& rect, const Paint& paint, const Affine& transform) {
    const std::array<Vertex, 4> corners{Vertex{rect.Min(), {0, 0}}, Vertex{{rect.XMax(), rect.y}, {1, 0}},
                                        Vertex{rect.Max(), {1, 1}}, Vertex{{rect.x, rect.YMax()}, {0, 1}}};
    AddQuad(corners, paint, transform);
}

void DrawList::AddSprite(const Sprite& sprite, const Paint& paint, const Affine& transform) {
    AddSprite(sprite, sprite.LocalRect(), paint, transform);
}

void DrawList::AddSprite(const Sprite& sprite, const Rect& rect, const Paint& paint,
                         const Affine& transform) {
    if (sprite.IsBlank()) {
        return;
    }
    if (!sprite.bands.empty() && !paint.material && !properties && !isShapingMask) {
        return AddBands(sprite, rect, paint, transform);
    }
    if (!sprite.glow.rings.empty() && !paint.material && !properties && !isShapingMask) {
        return AddGlow(sprite, rect, paint, transform);
    }
    if (!sprite.pieces.empty() && !paint.material && !properties && !isShapingMask) {
        return AddPieces(sprite, rect, paint, transform);
    }
    // The foot of the ink that is flat colour all across, drawn as bands; the texture only above it.
    float floor = sprite.inkMin.y;
    if (!sprite.body.empty() && !paint.material && !properties && !isShapingMask) {
        scratchVertices.clear();
        for (const Sprite::Band& band : sprite.body) {
            for (const float x : {sprite.inkMin.x, sprite.inkMax.x}) {
                scratchVertices.push_back(VertexAt(sprite, rect, {x, band.y}));
                scratchVertices.back().color = band.color;
            }
        }
        IndexGrid(scratchIndices, sprite.body.size(), 2);
        Paint flat = PaintFor(sprite, paint);
        flat.texture = nullptr;
        AddTriangles(scratchVertices, scratchIndices, flat, transform);
        floor = sprite.body.front().y;
    }
    if (sprite.silhouette.empty()) {
        const std::array<Vertex, 4> corners{VertexAt(sprite, rect, {sprite.inkMin.x, floor}),
                                            VertexAt(sprite, rect, {sprite.inkMax.x, floor}),
                                            VertexAt(sprite, rect, sprite.inkMax),
                                            VertexAt(sprite, rect, {sprite.inkMin.x, sprite.inkMax.y})};
        return AddQuad(corners, PaintFor(sprite, paint), transform);
    }
    // The columns of a sprite drawn so small that they are narrower than `MinColumnPixels` are joined into
    // wider ones. Each column kept starts as high and as low as every column inside the spans beside it,
    // then moves in as far as the straight sides to its neighbours still pass outside every column between,
    // so that the strip still holds all that the finer one did.
    const std::vector<Sprite::Column>& columns = sprite.silhouette;
    const float pixelsAcross = Length(transform.Vector({rect.width, 0})) * pixelsPerUnit;
    std::vector<std::uint32_t>& kept = scratchIndices;
    kept.assign(1, 0);
    for (std::uint32_t i = 1; i < columns.size(); ++i) {
        if (i + 1 == columns.size() || floor > sprite.inkMin.y ||
            (columns[i].x - columns[kept.back()].x) * pixelsAcross >= MinColumnPixels) {
            kept.push_back(i);
        }
    }
    const auto bottomOf = [&](std::uint32_t i) { return std::max(columns[i].bottom, floor); };
    const auto topOf = [&](std::uint32_t i) { return std::max(columns[i].top, floor); };
    std::vector<Vec2>& ends = scratchEnds;  // The bottom and top of each column kept.
    ends.clear();
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const std::uint32_t from = k > 0 ? kept[k - 1] + 1 : 0;
        const std::uint32_t to = k + 1 < kept.size() ? kept[k + 1] - 1 : kept[k];
        Vec2 end{bottomOf(kept[k]), topOf(kept[k])};
        for (std::uint32_t i = from; i <= to; ++i) {
            end = {std::min(end.x, bottomOf(i)), std::max(end.y, topOf(i))};
        }
        ends.push_back(end);
    }
    if (kept.size() < columns.size()) {
        for (int round = 0; round < 3; ++round) {
            for (std::size_t k = 0; k < kept.size(); ++k) {
                float highestBottom = std::numeric_limits<float>::max();
                float lowestTop = -std::numeric_limits<float>::max();
                for (const std::size_t j : {k - 1, k + 1}) {
                    if (j >= kept.size()) {
                        continue;  // Also below the first.
                    }
                    const float x = columns[kept[k]].x;
                    const float otherX = columns[kept[j]].x;
                    for (std::uint32_t i = std::min(kept[k], kept[j]); i <= std::max(kept[k], kept[j]); ++i) {
                        const float along = (columns[i].x - otherX) / (x - otherX);  // 1 at this column.
                        if (along > 0) {
                            highestBottom =
                                std::min(highestBottom, (bottomOf(i) - (1 - along) * ends[j].x) / along);
                            lowestTop = std::max(lowestTop, (topOf(i) - (1 - along) * ends[j].y) / along);
                        }
                    }
                }
                ends[k].x = std::max(ends[k].x, std::min(highestBottom, ends[k].y));
                ends[k].y = std::min(ends[k].y, std::max(lowestTop, ends[k].x));
            }
        }
    }
    scratchVertices.clear();
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const float x = columns[kept[k]].x;
        scratchVertices.push_back(VertexAt(sprite, rect, {x, ends[k].x}));
        scratchVertices.push_back(VertexAt(sprite, rect, {x, ends[k].y}));
    }
    IndexGrid(scratchIndices, kept.size(), 2);
    AddTriangles(scratchVertices, scratchIndices, PaintFor(sprite, paint), transform);
}

void DrawList::AddBands(const Sprite& sprite, const Rect& rect, const Paint& paint, const Affine& transform) {
    scratchVertices.clear();
    for (const Sprite::Band& band : sprite.bands) {
        for (const float x : {0.0f, 1.0f}) {
            scratchVertices.push_back(VertexAt(sprite, rect, {x, band.y}));
            scratchVertices.back().color = band.color;
        }
    }
    IndexGrid(scratchIndices, sprite.bands.size(), 2);
    Paint flat = PaintFor(sprite, paint);
    flat.texture = nullptr;
    AddTriangles(scratchVertices, scratchIndices, flat, transform);
}

void DrawList::AddPieces(const Sprite& sprite, const Rect& rect, const Paint& paint,
                         const Affine& transform) {
    scratchVertices.clear();
    scratchIndices.clear();
    for (const Sprite::Piece& piece : sprite.pieces) {
        const auto first = std::uint32_t(scratchVertices.size());
        for (const Sprite::Band& band : sprite.shading) {
            const float along = (band.y - piece.top) / (piece.bottom - piece.top);
            for (const float x : {Lerp(piece.topLeft, piece.bottomLeft, along),
                                  Lerp(piece.topRight, piece.bottomRight, along)}) {
                scratchVertices.push_back(VertexAt(sprite, rect, {x, band.y}));
                scratchVertices.back().color = band.color;
            }
        }
        for (std::uint32_t here = first; here + 3 < scratchVertices.size(); here += 2) {
            scratchIndices.insert(scratchIndices.end(), {here, here + 2, here + 3, here, here + 3, here + 1});
        }
    }
    Paint flat = PaintFor(sprite, paint);
    flat.texture = nullptr;
    AddTriangles(scratchVertices, scratchIndices, flat, transform);
}

void DrawList::AddGlow(const Sprite& sprite, const Rect& rect, const Paint& paint, const Affine& transform) {
    // Corners of the polygons that stand for the circles; the core's lies outside its circle, the rings'
    // on theirs.
    constexpr int Sides = 32;
    const Sprite::Glow& glow = sprite.glow;
    const Vec2 centre{0.5f, 0.5f};
    const auto corner = [&](int side, float radius) {
        const float angle = 2 * Pi * float(side) / Sides;
        return centre + Vec2(std::cos(angle), std::sin(angle)) * radius;
    };
    const float coreReach = glow.core / std::cos(Pi / Sides);

    // The core, from the texture, as a fan around the centre.
    scratchVertices.clear();
    scratchIndices.clear();
    if (glow.core > 0) {
        scratchVertices.push_back(VertexAt(sprite, rect, centre));
        for (int side = 0; side < Sides; ++side) {
            scratchVertices.push_back(VertexAt(sprite, rect, corner(side, coreReach)));
            scratchIndices.insert(scratchIndices.end(),
                                  {0, std::uint32_t(1 + side), std::uint32_t(1 + (side + 1) % Sides)});
        }
        AddTriangles(scratchVertices, scratchIndices, PaintFor(sprite, paint), transform);
    }

    // The rest in flat colour: the core's polygon, then each ring beyond it.
    const auto colorAt = [&](float radius) {
        const auto outer =
            std::ranges::find_if(glow.rings, [&](const Sprite::Ring& ring) { return ring.radius >= radius; });
        if (outer == glow.rings.begin() || outer == glow.rings.end()) {
            return outer == glow.rings.end() ? glow.rings.back().color : outer->color;
        }
        const Sprite::Ring& inner = *(outer - 1);
        const float t = (radius - inner.radius) / (outer->radius - inner.radius);
        // The stops are straight colours whose premultiplied values run straight between them.
        const Color from = inner.color;
        const Color to = outer->color;
        const float alpha = Lerp(from.a, to.a, t);
        if (alpha <= 0) {
            return Color::Clear();
        }
        const auto channel = [&](float a, float b) { return Lerp(a * from.a, b * to.a, t) / alpha; };
        return Color{channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), alpha};
    };
    std::vector<float> radii{coreReach};
    for (const Sprite::Ring& ring : glow.rings) {
        if (ring.radius > radii.back()) {
            radii.push_back(ring.radius);
        }
    }
    scratchVertices.clear();
    scratchIndices.clear();
    for (std::size_t ring = 0; ring < radii.size(); ++ring) {
        const Color color = colorAt(radii[ring]);
        for (int side = 0; side < Sides; ++side) {
            Vertex vertex = VertexAt(sprite, rect, corner(side, radii[ring]));
            vertex.color = color;
            scratchVertices.push_back(vertex);
            if (ring > 0) {
                const auto here = std::uint32_t(ring * Sides + side);
                const auto next = std::uint32_t(ring * Sides + (side + 1) % Sides);
                scratchIndices.insert(scratchIndices.end(),
                                      {here - Sides, here, next, here - Sides, next, next - Sides});
            }
        }
    }
    Paint flat = PaintFor(sprite, paint);
    flat.texture = nullptr;
    AddTriangles(scratchVertices, scratchIndices, flat, transform);
}

void DrawList::AddGrid(const Sprite& sprite, std::span<const Cut> columns, std::span<const Cut> rows,
                       const Paint& paint, const Affine& transform) {
    scratchVertices.clear();
    for (const Cut& column : columns) {
        for (const Cut& row : rows) {
            scratchVertices.push_back(
                {{column.position, row.position}, sprite.UvAt({column.fraction, row.fraction})});
        }
    }
    IndexGrid(scratchIndices, columns.size(), rows.size());
    AddTriangles(scratchVertices, scratchIndices, PaintFor(sprite, paint), transform);
}

void DrawList::AddSlicedSprite(const Sprite& sprite, const Rect& rect, const Paint& paint,
                               const Affine& transform, float borderScale) {
    if (sprite.border.IsEmpty()) {
        return AddSprite(sprite, rect, paint, transform);
    }
    const auto cuts = [borderScale](float start, float length, float near, float far, float natural) {
        const float fit =
            near + far > 0 ? std::min(borderScale, std::abs(length) / (near + far)) * Sign(length) : 0;
        return std::array<Cut, 4>{Cut{start, 0}, Cut{start + near * fit, near / natural},
                                  Cut{start + length - far * fit, 1 - far / natural}, Cut{start + length, 1}};
    };
    const SliceBorder& border = sprite.border;
    AddGrid(sprite, cuts(rect.x, rect.width, border.left, border.right, sprite.size.x),
            cuts(rect.y, rect.height, border.bottom, border.top, sprite.size.y), paint, transform);
}

void DrawList::AddTiledSprite(const Sprite& sprite, const Rect& rect, const Paint& paint,
                              const Affine& transform, float tileScale) {
    const Vec2 tile = sprite.size * tileScale;
    if (tile.x <= 0 || tile.y <= 0) {
        return;
    }
    const Vec2 repeats = rect.Size() / tile;
    if (sprite.texture->Settings().wrap == TextureWrap::Repeat) {
        return AddGrid(sprite, std::array{Cut{rect.x, 0}, Cut{rect.XMax(), repeats.x}},
                       std::array{Cut{rect.y, 0}, Cut{rect.YMax(), repeats.y}}, paint, transform);
    }
    for (int y = 0; y < std::min(CeilToInt(repeats.y), MaxTilesPerSide); ++y) {
        for (int x = 0; x < std::min(CeilToInt(repeats.x), MaxTilesPerSide); ++x) {
            const Vec2 from = sprite.inkMin;
            const Vec2 to = glm::min(sprite.inkMax, repeats - Vec2(x, y));
            const Vec2 min = rect.Min() + (Vec2(x, y) + from) * tile;
            const Vec2 max = rect.Min() + (Vec2(x, y) + to) * tile;
            if (to.x > from.x && to.y > from.y) {
                AddGrid(sprite, std::array{Cut{min.x, from.x}, Cut{max.x, to.x}},
                        std::array{Cut{min.y, from.y}, Cut{max.y, to.y}}, paint, transform);
            }
        }
    }
}

void DrawList::AddSpritePart(const Sprite& sprite, const Rect& rect, std::span<const Vec2> polygon,
                             const Paint& paint, const Affine& transform) {
    if (sprite.IsBlank()) {
        return;
    }
    std::vector<Vec2> inked = ClipPolygon(polygon, {1, 0}, sprite.inkMin.x);
    inked = ClipPolygon(inked, {0, 1}, sprite.inkMin.y);
    inked = ClipPolygon(inked, {-1, 0}, -sprite.inkMax.x);
    inked = ClipPolygon(inked, {0, -1}, -sprite.inkMax.y);
    scratchVertices.clear();
    scratchIndices.clear();
    for (std::uint32_t i = 0; i < inked.size(); ++i) {
        scratchVertices.push_back(VertexAt(sprite, rect, inked[i]));
        if (i >= 2) {
            scratchIndices.insert(scratchIndices.end(), {0, i - 1, i});
        }
    }
    AddTriangles(scratchVertices, scratchIndices, PaintFor(sprite, paint), transform);
}

void DrawList::AddStroke(std::span<const StrokePoint> points, const StrokeStyle& style, const Paint& paint,
                         const Affine& transform) {
    const std::size_t count = points.size();
    if (count < 2) {
        return;
    }
    Paint strokePaint = paint;
    if (style.sprite) {
        strokePaint.texture = style.sprite->texture.get();
    }
    const bool isFeathered = style.isSmooth && !strokePaint.texture;
    const float pixel = 1 / (pixelsPerUnit * std::sqrt(std::abs(transform.Determinant())));
    // A plain line's fade is worked out pixel by pixel from how far across the line each lies, over two
    // triangles a stretch: a software rasteriser pays for every edge of the slivers that the fade's own
    // vertices would make, six triangles a stretch, and a line such as the ink round an island is all edge.
    // The product fades to nothing where alpha blends, as light added without a material's shader does too;
    // elsewhere, and where a pixel has no width to fade over, the fade keeps vertices of its own. The state
    // is the one that `AddMesh` makes of the same paint.
    const bool isFadedAcross = isFeathered && std::isfinite(pixel) && pixel > 0 && [&] {
        Color tint;
        bool addsLight = false;
        const State state = StateFor(strokePaint, tint, addsLight);
        return !state.texture && !state.material && state.blend == BlendMode::Alpha;
    }();
    const bool hasFadeVertices = isFeathered && !isFadedAcross;
    const std::size_t perJoint = hasFadeVertices ? 4 : 2;
    const auto [ribbon, isNew] = RibbonFor(points, style, hasFadeVertices);
    if (isNew) {
        MakeRibbon(points, style, hasFadeVertices, ribbon.joints, ribbon.indices);
    }
    if (ribbon.joints.empty()) {
        return;
    }
    const Sprite whole;
    const Sprite& sprite = style.sprite ? *style.sprite : whole;
    std::vector<Vertex>& vertices = ribbon.vertices;
    vertices.clear();
    for (std::size_t i = 0; i < ribbon.joints.size(); ++i) {
        const StrokePoint& point = points[i % count];
        const auto [mitre, u] = ribbon.joints[i];
        const auto add = [&](float offset, float v, float coverage, Vec2 across = {}) {
            vertices.push_back({point.position + mitre * offset,
                                {u, v},
                                point.color.WithAlpha(point.color.a * coverage),
                                across});
        };
        if (isFeathered) {
            const float solid = std::max(point.width - pixel, 0.0f) / 2;
            const float coverage = std::min(point.width / pixel, 1.0f);
            if (isFadedAcross) {
                // In pixels from the middle line to where the fade ends, a pixel beyond the solid middle.
                const float reach = (solid + pixel) / pixel;
                add(-solid - pixel, 0, coverage, {-reach, reach});
                add(solid + pixel, 1, coverage, {reach, reach});
            } else {
                add(-solid - pixel, 0, 0);
                add(-solid, 0, coverage);
                add(solid, 1, coverage);
                add(solid + pixel, 1, 0);
            }
        } else {
            add((sprite.inkMin.y - 0.5f) * point.width, sprite.uvMin.y, 1);
            add((sprite.inkMax.y - 0.5f) * point.width, sprite.uvMax.y, 1);
        }
    }
    // A long line, such as the ink round a whole island, mostly runs outside the view: the triangles of a
    // stretch between two joints are left out where their corners all lie beside the clip.
    const std::size_t perStretch = (perJoint - 1) * 6;
    const std::size_t joints = ribbon.joints.size();
    scratchIndices.clear();
    for (std::size_t stretch = 0; stretch + 1 < joints; ++stretch) {
        const Extent& clip = clips.back();
        Vec2 min = transform.Point(ribbon.vertices[stretch * perJoint].position);
        Vec2 max = min;
        for (std::size_t at = stretch * perJoint + 1; at < (stretch + 2) * perJoint; ++at) {
            const Vec2 position = transform.Point(ribbon.vertices[at].position);
            min = glm::min(min, position);
            max = glm::max(max, position);
        }
        if (min.x < clip.max.x && clip.min.x < max.x && min.y < clip.max.y && clip.min.y < max.y) {
            scratchIndices.insert(scratchIndices.end(),
                                  ribbon.indices.begin() + std::ptrdiff_t(stretch * perStretch),
                                  ribbon.indices.begin() + std::ptrdiff_t((stretch + 1) * perStretch));
        }
    }
    AddMesh(ribbon.vertices, scratchIndices, strokePaint, transform, isFadedAcross);
}

}  // namespace engine

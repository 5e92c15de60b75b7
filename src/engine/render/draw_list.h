#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/marked_area.h"
#include "engine/render/material.h"

namespace engine {

class Texture;
struct Sprite;

struct Vertex {
    Vec2 position{0, 0};
    Vec2 uv{0, 0};
    Color color{1, 1, 1, 1};  // Straight alpha.
    Vec2 custom{0, 0};        // Handed to the shader as `vCustom`.
};

// What geometry is drawn with. Everything pointed at must live until the picture is finished.
struct Paint {
    const Texture* texture = nullptr;    // None: the material's "_MainTex", or else plain white.
    const Material* material = nullptr;  // None: the texture times the vertex colour.
    BlendMode blend = BlendMode::Alpha;  // Used when there is no material.
    Color tint{1, 1, 1, 1};              // Multiplies the vertex colours.
};

// A mark of each camera's list, with which things far apart in the drawing order clip each other: the
// ground marks the area that its triangles cover, and decals are cut to it.
enum class Masking { None, Write, Inside };

enum class StrokeTexture { Stretch, Tile };

// A point on the middle line of a ribbon.
struct StrokePoint {
    Vec2 position{0, 0};
    float width = 1;
    Color color{1, 1, 1, 1};
};

struct StrokeStyle {
    const Sprite* sprite = nullptr;  // Laid with its x along the line; none for the paint's own texture.
    StrokeTexture textureMode = StrokeTexture::Stretch;
    float tileLength = 1;  // Units of line per repeat; tiling needs `data-texture="repeat"`.
    bool isLoop = false;
    bool isSmooth = true;  // An untextured ribbon fades over a pixel at its sides.
};

// What one camera sees, as triangles in painter's order. Renderers add to it in `Renderer::Draw`;
// it drops what is out of view and gathers the rest into as few draw calls as leave the picture the
// same. It knows nothing of GL. Positions are taken through `transform` into world space.
class DrawList {
public:
    DrawList();
    ~DrawList();
    DrawList(DrawList&&) noexcept;
    DrawList& operator=(DrawList&&) noexcept;

    // Empties the list, for a view of that world rectangle on a target of that many pixels.
    void Begin(const Rect& view, int targetWidth, int targetHeight);

    const Rect& View() const { return view; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // Whether anything inside the world rectangle could show through the view and the clips.
    bool IsVisible(const Rect& worldRect) const;

    void AddTriangles(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                      const Paint& paint, const Affine& transform = {});
    // Corners in order around the quad.
    void AddQuad(std::span<const Vertex, 4> corners, const Paint& paint, const Affine& transform = {});
    // The paint's whole texture, or its flat tint, over the rectangle.
    void AddRect(const Rect& rect, const Paint& paint, const Affine& transform = {});
    // A ribbon with mitred corners.
    void AddStroke(std::span<const StrokePoint> points, const StrokeStyle& style, const Paint& paint,
                   const Affine& transform = {});

    // The sprite operations take the texture from the sprite and the rest from the paint.
    // At its natural size around its pivot:
    void AddSprite(const Sprite& sprite, const Paint& paint, const Affine& transform);
    // Stretched over `rect`:
    void AddSprite(const Sprite& sprite, const Rect& rect, const Paint& paint, const Affine& transform);
    // Stretched but for its border, which is drawn `borderScale` times its size, or smaller if it must:
    void AddSlicedSprite(const Sprite& sprite, const Rect& rect, const Paint& paint, const Affine& transform,
                         float borderScale = 1);
    // Repeated from the bottom left of `rect`, each tile `tileScale` times its natural size:
    void AddTiledSprite(const Sprite& sprite, const Rect& rect, const Paint& paint, const Affine& transform,
                        float tileScale = 1);
    // Stretched over `rect`, but only the part inside a convex polygon given in fractions of `rect`:
    void AddSpritePart(const Sprite& sprite, const Rect& rect, std::span<const Vec2> polygon,
                       const Paint& paint, const Affine& transform);

    // Multiplies the colour of all that is added until the matching pop: a fading group.
    void PushTint(Color tint);
    void PopTint();

    // Shows only what lies inside the world rectangle, until the matching pop. Nests; costs nothing.
    void PushClip(const Rect& worldRect);
    void PopClip();

    // Clips to any shape: BeginMask, add the shape (it is not shown, and counts where its texture is
    // more than half opaque), EndMask, add the contents, PopMask. Nests; costs two more draw calls, and
    // on a window, which has no stencil, two copies of the pixels around them.
    void BeginMask();
    void EndMask();
    void PopMask();
    // Ends every open tint, clip and mask, as must be done after a renderer has thrown.
    void CloseScopes();

    // Set from the renderer before its `Draw`; the block's values win over the material's.
    void SetMasking(Masking value) { masking = value; }
    Masking GetMasking() const { return masking; }
    void SetProperties(const PropertyBlock* value) { properties = value; }
    const PropertyBlock* Properties() const { return properties; }

    // The finished list, for the device.
    enum class StencilAction : std::uint8_t { Test, Raise, Lower };
    struct State {
        const Texture* texture = nullptr;
        const Material* material = nullptr;  // Only one with a shader of its own.
        const PropertyBlock* properties = nullptr;
        BlendMode blend = BlendMode::Alpha;
        StencilAction stencilAction = StencilAction::Test;
        std::uint8_t maskDepth = 0;
        glm::ivec4 scissor{0, 0, 0, 0};  // Left, bottom, right and top, in pixels.
        // A smooth line's colour, faded at its sides over a pixel by how far across it each pixel lies:
        // `vCustom.x` runs from -`vCustom.y` to +`vCustom.y` pixels, and the fade ends at both.
        bool isFadedAcross = false;

        bool operator==(const State&) const = default;
    };
    struct PackedVertex {
        Vec2 position;
        Vec2 uv;
        Vec2 custom;
        std::uint8_t color[4];  // Premultiplied.
    };
    struct Extent {
        Vec2 min;
        Vec2 max;
    };
    // Whole pixels from the bottom left of the target, right and top exclusive.
    struct Cells {
        int left, right, bottom, top;
    };
    struct Batch {
        State state;
        std::vector<std::uint32_t> indices;
        std::vector<Extent> extents;  // Together they cover its triangles.
    };
    std::span<const PackedVertex> Vertices() const { return vertices; }
    std::span<const Batch> Batches() const { return {batches.data(), batchCount}; }
    // Keeps what is added later from joining the batches so far.
    void Seal() {
        sealedCount = batchCount;
        isSealed = true;
    }
    // The world rectangle around all that was added; none for an empty list.
    std::optional<Rect> DrawnRect() const;
    // Whether opaque geometry added before the list was sealed (or at all, if it never was) hides every
    // pixel of the view, so that whatever the target held before, a clear included, cannot show.
    bool CoversView() const;
    // Narrows each batch's scissor by the rows that opaque geometry of later batches is proved to fill all
    // across it, as nothing drawn there before could show; a batch that lies wholly below such geometry
    // is left with no pixels. A batch that marks the stencil keeps its own. Only for a list drawn with its
    // own shaders, which never discard what opaque geometry would cover. Geometry added after the seal
    // hides what lies before it only `acrossSeal`: when nothing drawn between the two parts reads the
    // target.
    void HideCovered(bool acrossSeal);

private:
    struct MaskPiece {
        State state;
        std::vector<std::uint32_t> indices;
        Extent extent;
    };

    // Where a line across a stretched sprite is drawn, and where it lies in fractions of the sprite.
    struct Cut {
        float position;
        float fraction;
    };

    void AddBands(const Sprite& sprite, const Rect& rect, const Paint& paint, const Affine& transform);
    void AddPieces(const Sprite& sprite, const Rect& rect, const Paint& paint, const Affine& transform);
    void AddGlow(const Sprite& sprite, const Rect& rect, const Paint& paint, const Affine& transform);
    void AddGrid(const Sprite& sprite, std::span<const Cut> columns, std::span<const Cut> rows,
                 const Paint& paint, const Affine& transform);
    State StateFor(const Paint& paint, Color& tint, bool& addsLight) const;
    // `AddTriangles`, their batch shaded with a smooth line's fade across it where `isFadedAcross`.
    void AddMesh(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, const Paint& paint,
                 const Affine& transform, bool isFadedAcross);
    // Of the mesh's triangles, by their corners' places in the world.
    bool NoteCover(const State& state, std::span<const Vec2> positions,
                   std::span<const std::uint32_t> indices);
    // Marks the triangles, inside the scissor.
    void Mark(std::span<const Vec2> positions, std::span<const std::uint32_t> indices,
              const glm::ivec4& scissor);
    // Puts the pieces of the triangles that lie inside the marked area in `cutIndices`, with the new corners
    // they need; none where nothing is marked.
    void CutToMarks(std::uint32_t first, std::span<const std::uint32_t> indices);
    Batch& BatchFor(const State& state, const Extent& extent);

    Rect view;
    float pixelsPerUnit = 1;
    Vec2 targetSize{0, 0};
    std::vector<PackedVertex> vertices;
    std::vector<Batch> batches;  // Those past `batchCount` are kept for their storage.
    std::size_t batchCount = 0;
    std::size_t sealedCount = 0;
    std::vector<Color> tints;
    std::vector<Extent> clips;
    std::vector<std::vector<MaskPiece>> masks;  // The shapes of the open masks, to be undrawn.
    bool isShapingMask = false;
    Masking masking = Masking::None;
    const PropertyBlock* properties = nullptr;
    // World rectangles that opaque geometry is proved to fill; `isWhole` when they are the bounds of that
    // geometry, so that their edges are its own.
    struct OpaqueRect {
        Extent rect;
        bool isWhole;
        std::size_t batch = 0;  // Which batch holds the geometry.
    };
    // The pixels that the opaque geometry of the batches from `firstBatch` up to `endBatch` is proved to
    // fill.
    std::vector<Cells> CoveredCells(std::size_t firstBatch, std::size_t endBatch) const;
    std::vector<OpaqueRect> covers;
    bool isSealed = false;
    std::vector<Vertex> scratchVertices;
    std::vector<Vec2> scratchPositions;
    std::vector<std::uint32_t> scratchPackedAt;
    std::vector<std::uint32_t> scratchKept;
    std::vector<std::uint32_t> scratchIndices;
    std::vector<Vec2> scratchEnds;
    MarkedArea marks;  // What geometry added with `Masking::Write` covers.
    std::vector<MarkedArea::Corner> scratchCorners;
    std::vector<int> scratchSizes;
    std::vector<std::uint32_t> cutIndices;
    std::vector<PackedVertex> scratchPacked;
    // The pieces of one addition inside the marks.
    struct Cutting {
        std::shared_ptr<const std::vector<std::array<Vec2, 3>>> marks;  // What was marked.
        std::vector<PackedVertex> corners;  // Of the triangles added, in the order of their indices.
        std::vector<PackedVertex> made;     // The new corners.
        // Below the number of corners, one of those; above, one of the new.
        std::vector<std::uint32_t> pieces;
        std::uint64_t lastUsed = 0;  // Of `begins`.
    };
    // The cuttings of late, by a hash of what was cut and to what. They stay with the list object when
    // lists are swapped, as the painter does with the one it fills for each camera in turn.
    struct KeptCuttings {
        std::unordered_map<std::uint64_t, Cutting> cuttings;
        std::shared_ptr<const std::vector<std::array<Vec2, 3>>> marks;  // As they stand; none if not known.
        std::uint64_t begins = 0;

        KeptCuttings() = default;
        KeptCuttings(KeptCuttings&&) noexcept {}
        // The marks that come with the other list's triangles are not known here.
        KeptCuttings& operator=(KeptCuttings&&) noexcept {
            marks.reset();
            return *this;
        }
    };
    KeptCuttings cut;
    // The ribbons of late, by a hash of what they were made of: the mitres of a line that stays as it was,
    // such as the ink round the ground, are found once, and only its sides, a pixel's fade apart, are placed
    // again.
    struct Ribbon {
        std::vector<StrokePoint> points;
        StrokeStyle style;
        bool hasFadeVertices = false;  // Four vertices a joint rather than two.
        struct Joint {
            Vec2 mitre;  // From the middle line to the left side of a ribbon two units wide.
            float u;
        };
        std::vector<Joint> joints;           // None for a line without length.
        std::vector<std::uint32_t> indices;  // Of every stretch between two joints.
        std::vector<Vertex> vertices;        // As last placed.
        std::uint64_t lastUsed = 0;          // Of `cut.begins`.
    };
    std::unordered_map<std::uint64_t, Ribbon> ribbons;
    // The ribbon made of these, and whether it is yet to be made.
    std::pair<Ribbon&, bool> RibbonFor(std::span<const StrokePoint> points, const StrokeStyle& style,
                                       bool hasFadeVertices);
    // What `NoteCover` works on, kept for its storage: each triangle turning counter-clockwise, and each of
    // their edges as its two corners (in keys that sort as the corners' x, then y) counted +1 one way, -1
    // the other.
    struct Edge {
        std::uint64_t from, to;
        int count;
    };
    std::vector<std::array<Vec2, 3>> coverTriangles;
    std::vector<Edge> coverEdges;
};

}  // namespace engine

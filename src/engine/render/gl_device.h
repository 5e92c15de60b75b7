#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"

namespace engine {

// A GL context that needs no display, current for as long as it lives.
class OffscreenContext {
public:
    OffscreenContext();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

private:
    void* display = nullptr;
    void* context = nullptr;
};

// The only class that calls OpenGL ES. It needs a current context for its whole life, and leaves its
// objects to die with that context.
class GlDevice {
public:
    GlDevice(const PropertyBlock& globals, const std::set<std::string>& keywords);

    // Also gives back the video memory of the textures that have died, and after much has been given back,
    // makes a software rasteriser let go of what its idle batches of work held.
    void BeginPicture(float gameTime, float realTime);
    const PictureStats& Stats() const { return stats; }
    // Deletes every texture but `kept` and the render targets, whose pixels exist only here; after much has
    // been given back, makes a software rasteriser let go of them at once, as `BeginPicture` does. For a
    // change of screens, which also deletes the programs not drawn with since the last one (a battlefield's
    // own, say): each is compiled again when it is next drawn with.
    void ReleaseTexturesBut(const std::set<const Texture*>& kept);

    void TargetWindow(int width, int height);
    // Keeps all drawing, clears included, inside those pixels of the target; none lifts the clip.
    void SetClip(std::optional<glm::ivec4> pixels) { clip = pixels; }
    // Copies those pixels of the picture drawn into `picture` to the same pixels of `target`, or of the
    // window where there is none. Neither the clip nor the target of drawing applies.
    void Copy(const Texture& picture, const Texture* target, glm::ivec4 pixels);
    void TargetTexture(const Texture& target);
    void Clear(Color color);

    // Takes the list's triangles and view, for the following calls to `Draw`.
    void Load(const DrawList& list);
    // Batches of the loaded list, from `first` up to but not including `last`.
    void Draw(const DrawList& list, std::size_t first, std::size_t last, const Shader* replacement);
    // Covers the target with `source`.
    void Blit(const Texture& source, const Material* material, int pass);
    // While set, what is drawn is a layer, a picture over clear to be laid over another: light that is added
    // leaves its alpha, which says how much of what lies under the layer shows through.
    void SetLayering(bool value) { isLayering = value; }
    // Lays those pixels of a layer, of the target's size, over the same pixels of the target, each texel on
    // its pixel: one upright rectangle a box, a texel each pixel, blended over.
    void LayOver(const Texture& layer, std::span<const glm::ivec4> boxes);

    // Into the bitmap's own storage, which it keeps where the size is the same.
    void ReadPixels(Bitmap& bitmap);
    // Lets the rasteriser start on what has been drawn, without waiting for it.
    void Flush();
    // Hands the picture to the rasteriser, as `Flush` does, and notes where it ends.
    void EndPicture();
    // Whether the rasteriser has drawn everything up to the last `EndPicture`; never waits.
    bool IsPictureDrawn();

private:
    struct StoredTexture {
        std::weak_ptr<const Texture> owner;
        unsigned name = 0;
        unsigned framebuffer = 0;
        unsigned stencil = 0;
        int revision = 0;
        std::size_t bytes = 0;
        bool isTopDown = false;  // Its rows are stored from the top, as a window's are.
        // The texture's mip level stored as its full size: the finer ones are left out until drawn.
        int firstLevel = 0;
    };
    // What the device sets a uniform to: one of its own, or a value of the blocks by name.
    enum class UniformRole { View, Time, RealTime, TargetSize, MainTexture, Named };
    struct Uniform {
        std::string name;
        int location = 0;
        unsigned type = 0;
        UniformRole role = UniformRole::Named;
    };
    struct Program {
        unsigned name = 0;
        std::vector<Uniform> uniforms;
        bool isDrawn = true;  // Drawn with since the last change of screens.
    };
    struct Geometry {
        unsigned layout = 0;
        unsigned vertices = 0;
        unsigned indices = 0;

        void Create();
        void Fill(std::span<const DrawList::PackedVertex> vertexData,
                  std::span<const std::uint32_t> indexData) const;
    };

    // Uploads the texture where it is not stored yet, or stored without a level finer than `finestLevel`,
    // the finest mip level that what is drawn with it may read; 0 for any use the device cannot measure.
    StoredTexture& Bind(const Texture& texture, int finestLevel = 0);
    // The finest mip level that a software rasteriser may read where the batch of the loaded list is drawn
    // with its texture, from its triangles' texels a pixel; 0 where it may read any.
    int FinestLevelRead(const DrawList& list, const DrawList::Batch& batch, const Shader& shader) const;
    void Delete(const StoredTexture& stored);
    void DropDeadTextures();
    // Draws a few small batches, so that the rasteriser lets go of what its idle batches held.
    void TakeUpIdleBatches();
    // Where much has been given back; waiting for the last picture lets go of what it held too.
    void TakeUpIdleBatchesIfMuchWasGivenBack(bool waitsForLastPicture);
    void ScissorToClip();
    // Those pixels of the target, counted from its bottom, as the rasteriser's scissor.
    void Scissor(glm::ivec4 pixels) const;
    // The pixels of the target around one of the loaded list's extents, from `low` up to but not
    // including `high`; it may reach past the target.
    struct PixelBounds {
        Vec2 low;
        Vec2 high;
    };
    PixelBounds PixelsAround(const DrawList::Extent& extent) const;
    // Whether any triangle of a batch of the loaded list may touch a pixel inside the clip.
    bool ReachesClip(const DrawList::Batch& batch) const;
    // The pixels where any of those batches of the loaded list may test or mark the stencil, inside the clip.
    std::optional<glm::ivec4> PixelsUsingStencil(std::span<const DrawList::Batch> batches) const;
    // Clears the stencil wherever the loaded list's batches may test or mark it, inside the clip.
    void ClearStencil(const DrawList& list);
    void DrawBatch(const DrawList& list, std::size_t i, const Shader* replacement);
    // Batches of the loaded list that use the stencil, drawn on the window, which has none.
    void DrawMasked(const DrawList& list, std::size_t first, std::size_t last, const Shader* replacement);
    const Program& ProgramFor(const Shader& shader, int pass);
    Program& CompiledProgram(const Shader& shader, int pass);
    // Those not drawn with since the last change of screens; what the driver compiled for them is large.
    void DeleteUndrawnPrograms();
    void Apply(const DrawList::State& state, const Shader& shader, int pass, Vec4 viewTransform,
               int finestLevel = 0);
    void SetUniform(const Uniform& uniform, const PropertyBlock::Value* value, int& nextTextureUnit);

    const PropertyBlock& globals;
    const std::set<std::string>& keywords;
    bool isSoftware;
    std::map<const Texture*, StoredTexture> textures;
    std::size_t bytesGivenBack = 0;  // Of textures deleted since the rasteriser last took up its batches.
    std::map<std::string, Program> programs;
    // The programs found in this picture, by shader and pass: no shader dies before the picture is done.
    std::vector<std::tuple<const Shader*, int, Program*>> pictureProgram;
    std::shared_ptr<const Texture> white;
    std::shared_ptr<Texture> takingUpTarget;
    Geometry listGeometry;
    Geometry blitGeometry;
    Geometry layerGeometry;
    std::vector<DrawList::PackedVertex> layerCorners;
    std::vector<std::uint32_t> layerIndices;
    bool isLayering = false;
    std::vector<std::size_t> batchStarts;
    Vec4 listView{1, 1, 0, 0};
    std::optional<glm::ivec4> clip;
    glm::ivec2 targetSize{0, 0};
    // Whether the target's rows are stored from the top: what is drawn into it is turned upside down, and
    // the pixels given to the rasteriser (scissors, copies) are counted from its top.
    bool isTargetTopDown = false;
    bool isTargetWindow = false;
    // Where the window's shape masks are drawn, and whether its stencil was cleared since the list was
    // loaded.
    std::shared_ptr<Texture> maskTarget;
    bool isMaskStencilCleared = false;
    Vec2 time{0, 0};
    PictureStats stats;
    void* pictureEnd = nullptr;  // The fence after the last picture, which the device owns.
};

}  // namespace engine

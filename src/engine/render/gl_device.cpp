#include "engine/render/gl_device.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <fmt/core.h>

#include <GLES2/gl2ext.h>  // After the core header, whose types it uses.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>
#include <utility>

#include "engine/render/window.h"

namespace engine {
namespace {

// The software rasteriser keeps the textures and targets that each of its batches of work drew until it
// takes that batch up again for new work, which it does only while the batches before it are still being
// drawn: a picture drawn into several targets in turn leaves batches that simpler pictures never take up.
// After this much video memory has been given back, as at a change of screens, a few small batches take up
// every idle one, so that what they held goes too: each takes an idle batch only while the one before it is
// still being drawn, which the last picture, or else the first of them, being heavier, sees to.
constexpr std::size_t BytesGivenBackBeforeTakingUp = std::size_t(8) << 20;
constexpr int BatchesTakenUp = 16;  // More than the rasteriser makes for a picture.
constexpr int TakingUpTargetSize = 64;
constexpr int CoversOfTheFirstBatch = 128;  // So that it is still being drawn while the rest are made.

constexpr GLuint MaskDepthBits = 0xff;  // Of the stencil: how many of the open masks cover the pixel.

// Every vertex has a w of 1, so what is interpolated straight across the screen is what perspective-correct
// interpolation gives, which a software rasteriser would still work out with a division at every pixel.
// Both stages begin with this.
constexpr const char* StagePrelude = R"(#version 300 es
#ifdef GL_NV_shader_noperspective_interpolation
#extension GL_NV_shader_noperspective_interpolation : enable
#define INTERPOLATED noperspective
#else
#define INTERPOLATED
#endif
)";

// For a shader that samples a layer texel by texel: a software rasteriser draws the upright rectangles of
// such a shader row by row, with code of its own, only where its texture coordinates are interpolated as they
// would be with perspective.
constexpr const char* PlainStagePrelude = R"(#version 300 es
#define INTERPOLATED
)";

constexpr const char* VertexSource = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec2 custom;
layout(location = 3) in vec4 color;
uniform vec4 uView;
INTERPOLATED out vec2 vUv;
INTERPOLATED out vec2 vCustom;
INTERPOLATED out vec2 vWorld;
INTERPOLATED out vec4 vColor;
void main() {
    vUv = uv;
    vCustom = custom;
    vWorld = position;
    vColor = color;
    gl_Position = vec4(position * uView.xy + uView.zw, 0.0, 1.0);
})";

constexpr const char* FragmentPrelude = R"(
precision highp float;
INTERPOLATED in vec2 vUv;
INTERPOLATED in vec2 vCustom;
INTERPOLATED in vec2 vWorld;
INTERPOLATED in vec4 vColor;
uniform sampler2D _MainTex;
uniform float uTime;
uniform float uRealTime;
uniform vec2 uTargetSize;
out vec4 fragment;
vec4 Shade();
void main() { fragment = Shade(); }
#line 1
)";

const Shader SpriteShader{"sprite", "vec4 Shade() { return texture(_MainTex, vUv) * vColor; }"};
// For sprites whose every vertex is opaque white, which the product above leaves as they are: a software
// rasteriser then need not carry the colour to each pixel, which costs it a good part of a sprite's time.
const Shader UntintedSpriteShader{"untinted sprite", "vec4 Shade() { return texture(_MainTex, vUv); }"};
const Shader FlatShader{"flat", "vec4 Shade() { return vColor; }"};
// A smooth line's colour, faded at its sides over a pixel: `vCustom.x` is how far across the line a pixel
// lies and `vCustom.y` how far its fade reaches, in pixels.
const Shader FadedAcrossShader{
    "faded across", "vec4 Shade() { return vColor * clamp(vCustom.y - abs(vCustom.x), 0.0, 1.0); }"};
// A layer's texel, premultiplied, as it is.
const Shader LayerShader{"layer", "vec4 Shade() { return texture(_MainTex, vUv); }"};
const Shader MaskShader{"mask",
                        "vec4 Shade() { if (texture(_MainTex, vUv).a < 0.5) discard; return vec4(0); }"};

const Shader& ShaderFor(const DrawList::State& state, const Shader* replacement) {
    if (state.stencilAction != DrawList::StencilAction::Test) {
        return MaskShader;
    }
    if (replacement) {
        return *replacement;
    }
    if (state.material && state.material->shader) {
        return *state.material->shader;
    }
    if (state.isFadedAcross) {
        return FadedAcrossShader;
    }
    return state.texture ? SpriteShader : FlatShader;
}

// Whether every vertex of the batch is opaque white.
bool IsUntinted(std::span<const DrawList::PackedVertex> vertices, const DrawList::Batch& batch) {
    return std::ranges::all_of(batch.indices, [&](std::uint32_t index) {
        return std::ranges::all_of(vertices[index].color,
                                   [](std::uint8_t channel) { return channel == 255; });
    });
}

void AttachStage(GLuint program, GLenum stage, const std::string& source, const std::string& name) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint isCompiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    char log[2048] = "";
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glAttachShader(program, shader);
    glDeleteShader(shader);
    if (!isCompiled) {
        glDeleteProgram(program);
        throw std::runtime_error(fmt::format("Shader \"{}\" does not compile: {}", name, log));
    }
}

// Into a layer, added light keeps the alpha under it: over clear, then laid over, it adds to what lies under
// the layer as it would have added to it straight, whatever its own alpha.
void ApplyBlend(BlendMode blend, bool isLayering) {
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (blend == BlendMode::Additive && isLayering) {
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        return;
    }
    glBlendFunc(blend == BlendMode::Multiply ? GL_DST_COLOR : GL_ONE,
                blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

bool UsesStencil(const DrawList::State& state) {
    return state.maskDepth > 0 || state.stencilAction != DrawList::StencilAction::Test;
}

void ApplyStencil(const DrawList::State& state) {
    using enum DrawList::StencilAction;
    const bool isShown = state.stencilAction == Test;
    glColorMask(isShown, isShown, isShown, isShown);
    if (!UsesStencil(state)) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, GLint(state.maskDepth), MaskDepthBits);
    glStencilMask(isShown ? 0 : MaskDepthBits);
    glStencilOp(GL_KEEP, GL_KEEP, isShown ? GL_KEEP : state.stencilAction == Raise ? GL_INCR : GL_DECR);
}

bool IsSoftwareRasteriser() {
    const std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer.starts_with("llvmpipe") || renderer.starts_with("softpipe");
}

// Whether a texture drawn into may keep its pixels in the channel order of a window's. Only on a software
// rasteriser, where drawing the copy onto the window costs much and such a texture is known to be drawn into:
// the extension promises sampling, not drawing.
bool HasWindowChannelOrder() {
    const std::string_view extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return IsSoftwareRasteriser() &&
           extensions.find("GL_EXT_texture_format_BGRA8888") != std::string_view::npos;
}

// Blending two mip levels hides the change from one to the next in a zoom, but makes a software
// rasteriser half as slow again.
GLint MipFilter() {
    return IsSoftwareRasteriser() ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
}

int LevelCount(const Texture& texture) {
    const int downToOnePixel = std::bit_width(unsigned(std::max(texture.Width(), texture.Height())));
    return std::min(texture.Settings().mipLevels + 1, downToOnePixel);
}

// A software rasteriser reads one mip level for each pixel: the level of detail, the base 2 logarithm of the
// texels that a step of one pixel crosses (the longer of the steps across and up), rounded. So it reads mip
// level k or a coarser one wherever a step crosses 2^(k - 1/2) texels or more. Measured, that holds to a
// thousandth of a texel where the map from a triangle's pixels to its texels is not turned (each step runs
// along one side of the texture, as an unturned sprite's do, stretched or not); where it is turned and
// stretched, the rasteriser reads finer levels in places than the longer step says, though never finer
// than the least that any step across the triangle crosses, the smaller singular value of the map. These
// many texels of the longer step of an unturned map, and of the least step of any other, over the square
// root of 2, leave a margin for the rasteriser's rounding of the positions and coordinates of small
// triangles.
constexpr double TexelsAPixelWithoutTheFullSize = 1.5;
constexpr double TexelsAPixelUnturnedWithoutTheFullSize = 1.43;
// A map is taken as unturned where the steps' parts across the other side of the texture are at most this
// share of its largest part: turned by under a twentieth of a degree.
constexpr double TurnedShare = 1e-3;

// The finest mip level of the texture that need be stored where what is drawn with it reads no level finer
// than `finestLevel`. Stored as the full size, a level halves the level of detail's texels a pixel, which
// lowers it by exactly one where the texture's sides halve exactly, so that the rasteriser reads the same
// texels of the same levels as from all of them. Only on a software rasteriser, where `MipFilter` reads one
// level a pixel: blending two, it reads the finer one up to a level further. Nor for a texture magnified
// texel by texel, whose levels are still filtered when minified: its stored full size would be magnified,
// unfiltered, where its own full size is minified.
int FirstStoredLevel(const Texture& texture, int finestLevel, bool isSoftware) {
    if (!isSoftware || texture.IsRenderTarget() || texture.Settings().filter == TextureFilter::Point) {
        return 0;
    }
    int level = std::clamp(finestLevel, 0, LevelCount(texture) - 1);
    while (level > 0 && (texture.Width() % (1 << level) != 0 || texture.Height() % (1 << level) != 0)) {
        --level;
    }
    return level;
}

// Takes the video memory for the bound texture, its levels from `firstLevel` on, and says how much.
std::size_t Allocate(const Texture& texture, int firstLevel) {
    const TextureSettings& settings = texture.Settings();
    const int width = texture.Width() >> firstLevel;
    const int height = texture.Height() >> firstLevel;
    const int levelCount = LevelCount(texture) - firstLevel;
    if (settings.isLaidOutAsWindow && HasWindowChannelOrder()) {
        // Blue, green, red and alpha in memory, as an X window's pixels are.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, texture.Width(), texture.Height(), 0, GL_BGRA_EXT,
                     GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    } else {
        glTexStorage2D(GL_TEXTURE_2D, levelCount, settings.format == TextureFormat::R8 ? GL_R8 : GL_RGBA8,
                       width, height);
    }
    const GLint wrap = settings.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const GLint filter = settings.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, settings.mipLevels > 0 ? MipFilter() : filter);
    std::size_t bytes = 0;
    for (int level = 0; level < levelCount; ++level) {
        bytes += std::size_t(std::max(width >> level, 1)) * std::max(height >> level, 1) *
                 (settings.format == TextureFormat::R8 ? 1 : 4);
    }
    return bytes;
}

// The mip levels are made here, as a software rasteriser is far slower at it. Those finer than `firstLevel`
// are still made, for the coarser ones are made from them, but not stored.
void Upload(const Texture& texture, int firstLevel) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    texture.DecodeLevels(LevelCount(texture), [firstLevel](int level, int bottom, const Bitmap& rows) {
        if (level >= firstLevel) {
            glTexSubImage2D(GL_TEXTURE_2D, level - firstLevel, 0, bottom, rows.width, rows.height,
                            rows.channels == 1 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, rows.bytes.data());
        }
    });
}

Vec4 AsVector(const PropertyBlock::Value* value) {
    if (const float* number = std::get_if<float>(value)) {
        return {*number, 0, 0, 0};
    }
    if (const Color* color = std::get_if<Color>(value)) {
        return {color->r, color->g, color->b, color->a};
    }
    const Vec4* vector = std::get_if<Vec4>(value);
    return vector ? *vector : Vec4(0);
}

}  // namespace

OffscreenContext::OffscreenContext() {
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (eglInitialize(display, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API)) {
        context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    }
    if (!context || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        throw DisplayError(
            fmt::format("Cannot draw without a window: OpenGL ES 3 through Mesa's EGL is not "
                        "available (error {:#x}).",
                        eglGetError()));
    }
}

OffscreenContext::~OffscreenContext() {
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
}

void GlDevice::Geometry::Create() {
    glGenVertexArrays(1, &layout);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    glBindVertexArray(layout);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    const auto attribute = [](GLuint location, GLint size, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, type, type != GL_FLOAT, sizeof(DrawList::PackedVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, GL_FLOAT, offsetof(DrawList::PackedVertex, position));
    attribute(1, 2, GL_FLOAT, offsetof(DrawList::PackedVertex, uv));
    attribute(2, 2, GL_FLOAT, offsetof(DrawList::PackedVertex, custom));
    attribute(3, 4, GL_UNSIGNED_BYTE, offsetof(DrawList::PackedVertex, color));
}

void GlDevice::Geometry::Fill(std::span<const DrawList::PackedVertex> vertexData,
                              std::span<const std::uint32_t> indexData) const {
    glBindVertexArray(layout);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexData.size_bytes()), vertexData.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexData.size_bytes()), indexData.data(),
                 GL_STREAM_DRAW);
}

GlDevice::GlDevice(const PropertyBlock& globals, const std::set<std::string>& keywords)
    : globals(globals),
      keywords(keywords),
      isSoftware(IsSoftwareRasteriser()),
      white(Texture::FromBitmap({1, 1, 4, {255, 255, 255, 255}})) {
    glDisable(GL_DITHER);
    listGeometry.Create();
    blitGeometry.Create();
    layerGeometry.Create();
    std::vector<DrawList::PackedVertex> corners;
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        corners.push_back({corner, corner, {0, 0}, {255, 255, 255, 255}});
    }
    blitGeometry.Fill(corners, std::array<std::uint32_t, 6>{0, 1, 2, 0, 2, 3});
    if (isSoftware) {
        // Made now, so that the video memory held stays the same once it is drawn into.
        takingUpTarget = Texture::RenderTarget(TakingUpTargetSize, TakingUpTargetSize);
        TargetTexture(*takingUpTarget);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

void GlDevice::BeginPicture(float gameTime, float realTime) {
    time = {gameTime, realTime};
    stats = {.textureBytes = stats.textureBytes};
    pictureProgram.clear();
    DropDeadTextures();
    TakeUpIdleBatchesIfMuchWasGivenBack(false);
}

void GlDevice::Delete(const StoredTexture& stored) {
    glDeleteTextures(1, &stored.name);
    glDeleteFramebuffers(1, &stored.framebuffer);
    glDeleteRenderbuffers(1, &stored.stencil);
    stats.textureBytes -= stored.bytes;
    bytesGivenBack += stored.bytes;
}

void GlDevice::TakeUpIdleBatchesIfMuchWasGivenBack(bool waitsForLastPicture) {
    if (bytesGivenBack >= BytesGivenBackBeforeTakingUp) {
        bytesGivenBack = 0;
        if (isSoftware) {
            if (waitsForLastPicture) {
                glFinish();
            }
            TakeUpIdleBatches();
        }
    }
}

void GlDevice::TakeUpIdleBatches() {
    const DrawList::State state{.blend = BlendMode::Alpha,
                                .scissor = {0, 0, TakingUpTargetSize, TakingUpTargetSize}};
    for (int batch = 0; batch < BatchesTakenUp; ++batch) {
        TargetTexture(*takingUpTarget);
        Apply(state, FlatShader, 0, {2, 2, -1, -1});
        glBindVertexArray(blitGeometry.layout);
        for (int cover = 0; cover < (batch == 0 ? CoversOfTheFirstBatch : 1); ++cover) {
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        }
        glFlush();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlDevice::DropDeadTextures() {
    std::erase_if(textures, [this](const auto& entry) {
        if (!entry.second.owner.expired()) {
            return false;
        }
        Delete(entry.second);
        return true;
    });
}

void GlDevice::ReleaseTexturesBut(const std::set<const Texture*>& kept) {
    // Of the window's size, and made again at the next shape mask drawn on the window, if there is one.
    maskTarget.reset();
    std::erase_if(textures, [&](const auto& entry) {
        const StoredTexture& stored = entry.second;
        const std::shared_ptr<const Texture> owner = stored.owner.lock();
        if (owner && (kept.contains(owner.get()) || owner->IsRenderTarget())) {
            return false;
        }
        Delete(stored);
        return true;
    });
    DeleteUndrawnPrograms();
    // Now rather than at the next picture: the pages that replace these are decoded and uploaded in this one.
    TakeUpIdleBatchesIfMuchWasGivenBack(true);
}

void GlDevice::DeleteUndrawnPrograms() {
    // This picture's programs stay, though an earlier change of screens in it marked them undrawn:
    // `pictureProgram` points at them.
    for (const auto& [shader, pass, program] : pictureProgram) {
        program->isDrawn = true;
    }
    for (auto entry = programs.begin(); entry != programs.end();) {
        Program& program = entry->second;
        if (program.isDrawn) {
            program.isDrawn = false;
            ++entry;
        } else {
            glDeleteProgram(program.name);
            entry = programs.erase(entry);
        }
    }
}

GlDevice::StoredTexture& GlDevice::Bind(const Texture& texture, int finestLevel) {
    // Before video memory is taken for a new texture, that of the textures which died since the picture
    // began goes, such as the window's kept pictures at a change of screens: so that the two never meet.
    // A new texture may also have taken a dead one's address.
    if (const auto found = textures.find(&texture);
        found == textures.end() || found->second.owner.expired()) {
        DropDeadTextures();
    }
    StoredTexture& stored = textures[&texture];
    const int firstLevel = FirstStoredLevel(texture, finestLevel, isSoftware);
    if (stored.name != 0 && firstLevel < stored.firstLevel) {
        // Drawn finer than before: stored again, with the levels it now reads, before it is drawn so.
        Delete(stored);
        stored.name = 0;
    }
    const bool isNew = stored.name == 0;
    if (isNew) {
        stored.owner = texture.weak_from_this();
        stored.revision = -1;
        stored.firstLevel = firstLevel;
        glGenTextures(1, &stored.name);
        glBindTexture(GL_TEXTURE_2D, stored.name);
        stored.bytes = Allocate(texture, firstLevel);
        stored.isTopDown = texture.Settings().isLaidOutAsWindow;
        stats.textureBytes += stored.bytes;
    }
    glBindTexture(GL_TEXTURE_2D, stored.name);
    if (stored.revision != texture.Revision() && !texture.IsRenderTarget()) {
        try {
            Upload(texture, stored.firstLevel);
        } catch (...) {
            if (isNew) {  // A page that cannot be read holds no video memory.
                glDeleteTextures(1, &stored.name);
                stats.textureBytes -= stored.bytes;
                textures.erase(&texture);
            }
            throw;
        }
        stored.revision = texture.Revision();
    }
    return stored;
}

void GlDevice::TargetWindow(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    targetSize = {width, height};
    isTargetTopDown = false;
    isTargetWindow = true;
    glViewport(0, 0, width, height);
}

void GlDevice::TargetTexture(const Texture& target) {
    StoredTexture& stored = Bind(target);
    if (stored.framebuffer == 0) {
        glGenRenderbuffers(1, &stored.stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, stored.stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, target.Width(), target.Height());
        glGenFramebuffers(1, &stored.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, stored.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, stored.name, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stored.stencil);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            throw DisplayError(
                fmt::format("Cannot draw into {}x{} pixels.", target.Width(), target.Height()));
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, stored.framebuffer);
    targetSize = {target.Width(), target.Height()};
    isTargetTopDown = stored.isTopDown;
    isTargetWindow = false;
    glViewport(0, 0, targetSize.x, targetSize.y);
}

// Clears and copies are cut by the scissor too.
void GlDevice::ScissorToClip() {
    if (clip) {
        glEnable(GL_SCISSOR_TEST);
        Scissor(*clip);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void GlDevice::Scissor(glm::ivec4 pixels) const {
    const int bottom = isTargetTopDown ? targetSize.y - pixels.w : pixels.y;
    glScissor(pixels.x, bottom, pixels.z - pixels.x, pixels.w - pixels.y);
}

void GlDevice::Copy(const Texture& picture, const Texture* target, glm::ivec4 pixels) {
    unsigned targetFramebuffer = 0;
    bool isTargetStoredTopDown = false;
    if (target) {
        TargetTexture(*target);
        targetFramebuffer = Bind(*target).framebuffer;
        isTargetStoredTopDown = isTargetTopDown;
    }
    const StoredTexture& stored = Bind(picture);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stored.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targetFramebuffer);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(true, true, true, true);
    // The rows of a picture stored from the top, counted as the rasteriser counts them, from the bottom of
    // its storage: the same rows, upside down. Where the two sides differ, the copy turns them over; where
    // they agree, it copies memory as it is.
    const auto rows = [&](bool isTopDown, int height) {
        return isTopDown ? glm::ivec2(height - pixels.y, height - pixels.w) : glm::ivec2(pixels.y, pixels.w);
    };
    const glm::ivec2 from = rows(stored.isTopDown, picture.Height());
    const glm::ivec2 to = rows(isTargetStoredTopDown, target ? target->Height() : 0);
    glBlitFramebuffer(pixels.x, from.x, pixels.z, from.y, pixels.x, to.x, pixels.z, to.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlDevice::Clear(Color color) {
    ScissorToClip();
    glColorMask(true, true, true, true);
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlDevice::Load(const DrawList& list) {
    batchStarts.clear();
    bool usesStencil = false;
    std::size_t indexCount = 0;
    for (const DrawList::Batch& batch : list.Batches()) {
        batchStarts.push_back(indexCount);
        indexCount += batch.indices.size();
        usesStencil = usesStencil || UsesStencil(batch.state);
    }
    // Each batch's indices go straight into fresh storage, which copies them once.
    glBindVertexArray(listGeometry.layout);
    glBindBuffer(GL_ARRAY_BUFFER, listGeometry.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.Vertices().size_bytes()), list.Vertices().data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount * sizeof(std::uint32_t)), nullptr,
                 GL_STREAM_DRAW);
    for (std::size_t i = 0; i < batchStarts.size(); ++i) {
        const std::vector<std::uint32_t>& batched = list.Batches()[i].indices;
        if (!batched.empty()) {
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(batchStarts[i] * sizeof(std::uint32_t)),
                            GLsizeiptr(batched.size() * sizeof(std::uint32_t)), batched.data());
        }
    }
    const Vec2 scale = 2.0f / list.View().Size();
    listView = Vec4(scale, -list.View().Center() * scale);
    isMaskStencilCleared = false;
    if (usesStencil && !isTargetWindow) {
        ClearStencil(list);
    }
}

// A pixel is drawn where its centre lies inside a triangle, which the pixels around the triangle's bounds,
// a pixel wider on each side, cover whatever the rasteriser's rounding.
GlDevice::PixelBounds GlDevice::PixelsAround(const DrawList::Extent& extent) const {
    const Vec2 scale = Vec2(listView.x, listView.y) * 0.5f * Vec2(targetSize);
    const Vec2 offset = (Vec2(listView.z, listView.w) + 1.0f) * 0.5f * Vec2(targetSize);
    return {glm::floor(glm::min(extent.min * scale, extent.max * scale) + offset) - 1.0f,
            glm::ceil(glm::max(extent.min * scale, extent.max * scale) + offset) + 1.0f};
}

bool GlDevice::ReachesClip(const DrawList::Batch& batch) const {
    return std::ranges::any_of(batch.extents, [&](const DrawList::Extent& extent) {
        const auto [low, high] = PixelsAround(extent);
        return !(low.x >= float(clip->z) || low.y >= float(clip->w) || high.x <= float(clip->x) ||
                 high.y <= float(clip->y));
    });
}

std::optional<glm::ivec4> GlDevice::PixelsUsingStencil(std::span<const DrawList::Batch> batches) const {
    Vec2 low(targetSize);
    Vec2 high(0);
    for (const DrawList::Batch& batch : batches) {
        if (!UsesStencil(batch.state)) {
            continue;
        }
        const glm::ivec4& scissor = batch.state.scissor;
        for (const DrawList::Extent& extent : batch.extents) {
            const PixelBounds around = PixelsAround(extent);
            low = glm::min(low, glm::max(around.low, Vec2(scissor.x, scissor.y)));
            high = glm::max(high, glm::min(around.high, Vec2(scissor.z, scissor.w)));
        }
    }
    low = glm::max(low, clip ? Vec2(clip->x, clip->y) : Vec2(0));
    high = glm::min(high, clip ? Vec2(clip->z, clip->w) : Vec2(targetSize));
    if (low.x >= high.x || low.y >= high.y) {
        return std::nullopt;
    }
    return glm::ivec4{glm::ivec2(low), glm::ivec2(high)};
}

// Only the pixels that the list's batches may test or mark are cleared: no batch reads the stencil
// anywhere else.
void GlDevice::ClearStencil(const DrawList& list) {
    const std::optional<glm::ivec4> pixels = PixelsUsingStencil(list.Batches());
    if (!pixels) {
        return;
    }
    const glm::ivec4 box = *pixels;
    if (box == glm::ivec4(0, 0, targetSize.x, targetSize.y)) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        Scissor(box);
    }
    glStencilMask(0xff);
    glClear(GL_STENCIL_BUFFER_BIT);
}

void GlDevice::Draw(const DrawList& list, std::size_t first, std::size_t last, const Shader* replacement) {
    glBindVertexArray(listGeometry.layout);
    for (std::size_t i = first; i < last; ++i) {
        if (isTargetWindow && UsesStencil(list.Batches()[i].state)) {
            std::size_t end = i + 1;
            while (end < last && UsesStencil(list.Batches()[end].state)) {
                ++end;
            }
            DrawMasked(list, i, end, replacement);
            i = end - 1;
        } else {
            DrawBatch(list, i, replacement);
        }
    }
}

// The window has no stencil, so the batches of its shape masks are drawn over a copy of its pixels around
// them in a target that has one, and copied back.
void GlDevice::DrawMasked(const DrawList& list, std::size_t first, std::size_t last,
                          const Shader* replacement) {
    const std::optional<glm::ivec4> pixels = PixelsUsingStencil(list.Batches().subspan(first, last - first));
    if (!pixels) {
        return;
    }
    const glm::ivec2 windowSize = targetSize;
    if (!maskTarget || maskTarget->Width() != windowSize.x || maskTarget->Height() != windowSize.y) {
        maskTarget.reset();
        maskTarget = Texture::RenderTarget(windowSize.x, windowSize.y);
        isMaskStencilCleared = false;
    }
    TargetTexture(*maskTarget);
    const unsigned framebuffer = Bind(*maskTarget).framebuffer;
    const glm::ivec4 box = *pixels;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(box.x, box.y, box.z, box.w, box.x, box.y, box.z, box.w, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (!isMaskStencilCleared) {
        // Once a list: its masks leave the count as they found it, and what it marks lies in its own pixels.
        glStencilMask(0xff);
        glClear(GL_STENCIL_BUFFER_BIT);
        isMaskStencilCleared = true;
    }
    glBindVertexArray(listGeometry.layout);
    for (std::size_t i = first; i < last; ++i) {
        DrawBatch(list, i, replacement);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glColorMask(true, true, true, true);
    glBlitFramebuffer(box.x, box.y, box.z, box.w, box.x, box.y, box.z, box.w, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    TargetWindow(windowSize.x, windowSize.y);
}

void GlDevice::DrawBatch(const DrawList& list, std::size_t i, const Shader* replacement) {
    const DrawList::Batch& batch = list.Batches()[i];
    if (const glm::ivec4& box = batch.state.scissor; box.x >= box.z || box.y >= box.w) {
        return;  // Hidden all over by what is drawn later.
    }
    if (clip && !ReachesClip(batch)) {
        // Its pixels, and the marks it would leave, all lie where the clip keeps them as they are;
        // handing it to the rasteriser would still cost its vertices and its setup.
        return;
    }
    const Shader* shader = &ShaderFor(batch.state, replacement);
    if (shader == &SpriteShader && IsUntinted(list.Vertices(), batch)) {
        shader = &UntintedSpriteShader;
    }
    int finestLevel = 0;
    if (batch.state.texture) {
        // Stored with all its levels, it needs no measuring.
        const auto found = textures.find(batch.state.texture);
        if (found == textures.end() || found->second.firstLevel > 0 || found->second.owner.expired()) {
            finestLevel = FinestLevelRead(list, batch, *shader);
        }
    }
    Apply(batch.state, *shader, 0, listView, finestLevel);
    glDrawElements(GL_TRIANGLES, GLsizei(batch.indices.size()), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(batchStarts[i] * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    stats.triangles += int(batch.indices.size() / 3);
}

int GlDevice::FinestLevelRead(const DrawList& list, const DrawList::Batch& batch,
                              const Shader& shader) const {
    // Other shaders may sample the texture elsewhere than at the vertices' coordinates.
    if (!isSoftware ||
        (&shader != &SpriteShader && &shader != &UntintedSpriteShader && &shader != &MaskShader)) {
        return 0;
    }
    const glm::dvec2 pixels = glm::dvec2(listView.x, listView.y) * 0.5 * glm::dvec2(targetSize);
    const glm::dvec2 texels(batch.state.texture->Width(), batch.state.texture->Height());
    const std::span<const DrawList::PackedVertex> vertices = list.Vertices();
    // Of the squared texels a pixel that set each triangle's level, over the squared margin for its kind of
    // map: level k is left unread where it is 4^k or more.
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
        const DrawList::PackedVertex& corner = vertices[batch.indices[i]];
        const auto step = [&](std::size_t at) {
            const DrawList::PackedVertex& other = vertices[batch.indices[at]];
            return std::pair(glm::dvec2(other.position - corner.position) * pixels,
                             glm::dvec2(other.uv - corner.uv) * texels);
        };
        const auto [a, texelsA] = step(i + 1);
        const auto [b, texelsB] = step(i + 2);
        const double area = a.x * b.y - a.y * b.x;
        if (area == 0) {
            continue;  // It covers no pixel.
        }
        // The map from a step in pixels to one in texels, [texelsA texelsB] [a b]^-1, column by column.
        const glm::dvec2 across = (texelsA * b.y - texelsB * a.y) / area;
        const glm::dvec2 up = (texelsB * a.x - texelsA * b.x) / area;
        const double largest =
            std::max({std::abs(across.x), std::abs(across.y), std::abs(up.x), std::abs(up.y)});
        const bool isUnturned = std::max(std::abs(across.y), std::abs(up.x)) <= TurnedShare * largest ||
                                std::max(std::abs(across.x), std::abs(up.y)) <= TurnedShare * largest;
        if (isUnturned) {
            least = std::min(
                least, std::max(glm::dot(across, across), glm::dot(up, up)) /
                           (TexelsAPixelUnturnedWithoutTheFullSize * TexelsAPixelUnturnedWithoutTheFullSize));
        } else {
            const double squares = glm::dot(across, across) + glm::dot(up, up);
            const double determinant = across.x * up.y - across.y * up.x;
            // The larger squared singular value, from which the smaller follows without cancelling.
            const double larger =
                (squares + std::sqrt(std::max(squares * squares - 4 * determinant * determinant, 0.0))) / 2;
            least = std::min(
                least, larger > 0 ? determinant * determinant / larger /
                                        (TexelsAPixelWithoutTheFullSize * TexelsAPixelWithoutTheFullSize)
                                  : 0.0);
        }
        if (least < 1) {
            return 0;
        }
    }
    // Triangles that cover no pixel leave `least` unbounded, so the count stops past the levels of any
    // texture; `FirstStoredLevel` keeps to those the texture has.
    int level = 0;
    for (double needed = 1; level < 16 && least >= needed; needed *= 4) {
        ++level;
    }
    return level;
}

void GlDevice::Blit(const Texture& source, const Material* material, int pass) {
    const DrawList::State state{.texture = &source,
                                .material = material,
                                .blend = material ? material->blend : BlendMode::Opaque,
                                .scissor = {0, 0, targetSize.x, targetSize.y}};
    Apply(state, ShaderFor(state, nullptr), pass, {2, 2, -1, -1});
    glBindVertexArray(blitGeometry.layout);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
}

void GlDevice::LayOver(const Texture& layer, std::span<const glm::ivec4> boxes) {
    if (boxes.empty()) {
        return;
    }
    const bool isLayerTopDown = Bind(layer).isTopDown;
    const Vec2 texels(layer.Width(), layer.Height());
    layerCorners.clear();
    layerIndices.clear();
    for (const glm::ivec4& box : boxes) {
        const auto first = std::uint32_t(layerCorners.size());
        for (const glm::ivec2& corner : {glm::ivec2(box.x, box.y), glm::ivec2(box.z, box.y),
                                         glm::ivec2(box.z, box.w), glm::ivec2(box.x, box.w)}) {
            Vec2 uv = Vec2(corner) / texels;
            uv.y = isLayerTopDown ? 1 - uv.y : uv.y;
            layerCorners.push_back({Vec2(corner), uv, {0, 0}, {255, 255, 255, 255}});
        }
        for (const std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) {
            layerIndices.push_back(first + index);
        }
    }
    layerGeometry.Fill(layerCorners, layerIndices);
    const DrawList::State state{
        .texture = &layer, .blend = BlendMode::Alpha, .scissor = {0, 0, targetSize.x, targetSize.y}};
    // Pixels of the target, from its bottom left.
    Apply(state, LayerShader, 0, {2.0f / float(targetSize.x), 2.0f / float(targetSize.y), -1, -1});
    glBindVertexArray(layerGeometry.layout);
    glDrawElements(GL_TRIANGLES, GLsizei(layerIndices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += int(layerIndices.size() / 3);
}

void GlDevice::ReadPixels(Bitmap& bitmap) {
    bitmap.width = targetSize.x;
    bitmap.height = targetSize.y;
    bitmap.channels = 4;
    bitmap.bytes.resize(std::size_t(bitmap.width) * bitmap.height * 4);
    glReadPixels(0, 0, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.bytes.data());
    // The picture is opaque whatever its alpha says. Eight pixels at a time, as words, which the compiler
    // turns into wide stores; it would store the alpha bytes one at a time otherwise.
    constexpr std::uint32_t Opaque = std::endian::native == std::endian::little ? 0xff000000u : 0xffu;
    std::uint8_t* const bytes = bitmap.bytes.data();
    const std::size_t size = bitmap.bytes.size();
    std::size_t at = 0;
    for (std::array<std::uint32_t, 8> pixels{}; at + sizeof pixels <= size; at += sizeof pixels) {
        std::memcpy(pixels.data(), bytes + at, sizeof pixels);
        for (std::uint32_t& pixel : pixels) {
            pixel |= Opaque;
        }
        std::memcpy(bytes + at, pixels.data(), sizeof pixels);
    }
    for (at += 3; at < size; at += 4) {
        bytes[at] = 255;
    }
}

void GlDevice::Flush() {
    glFlush();
}

void GlDevice::EndPicture() {
    glDeleteSync(static_cast<GLsync>(pictureEnd));
    pictureEnd = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
}

bool GlDevice::IsPictureDrawn() {
    if (!pictureEnd) {
        return true;
    }
    const GLenum state = glClientWaitSync(static_cast<GLsync>(pictureEnd), 0, 0);
    return state != GL_TIMEOUT_EXPIRED;  // A failed wait would never end either.
}

const GlDevice::Program& GlDevice::ProgramFor(const Shader& shader, int pass) {
    for (const auto& [known, knownPass, program] : pictureProgram) {
        if (known == &shader && knownPass == pass) {
            program->isDrawn = true;
            return *program;
        }
    }
    Program& program = CompiledProgram(shader, pass);
    program.isDrawn = true;
    pictureProgram.emplace_back(&shader, pass, &program);
    return program;
}

GlDevice::Program& GlDevice::CompiledProgram(const Shader& shader, int pass) {
    std::string defines = fmt::format("#define PASS {}\n", pass);
    for (const std::string& keyword : keywords) {
        if (!keyword.empty() && shader.source.find(keyword) != std::string::npos) {
            defines += fmt::format("#define {}\n", keyword);
        }
    }
    const std::string key = defines + shader.name;
    if (const auto found = programs.find(key); found != programs.end()) {
        return found->second;
    }

    Program program{glCreateProgram(), {}};
    const std::string prelude = &shader == &LayerShader ? PlainStagePrelude : StagePrelude;
    AttachStage(program.name, GL_VERTEX_SHADER, prelude + VertexSource, shader.name);
    AttachStage(program.name, GL_FRAGMENT_SHADER, prelude + defines + FragmentPrelude + shader.source,
                shader.name);
    glLinkProgram(program.name);
    GLint isLinked = 0;
    glGetProgramiv(program.name, GL_LINK_STATUS, &isLinked);
    char text[1024] = "";
    if (!isLinked) {
        glGetProgramInfoLog(program.name, sizeof text, nullptr, text);
        glDeleteProgram(program.name);
        throw std::runtime_error(fmt::format("Shader \"{}\" does not link: {}", shader.name, text));
    }
    GLint uniformCount = 0;
    glGetProgramiv(program.name, GL_ACTIVE_UNIFORMS, &uniformCount);
    for (GLint i = 0; i < uniformCount; ++i) {
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.name, i, sizeof text, nullptr, &size, &type, text);
        const std::string_view name = text;
        using enum UniformRole;
        const UniformRole role = name == "uView"               ? View
                                 : name == "uTime"             ? Time
                                 : name == "uRealTime"         ? RealTime
                                 : name == "uTargetSize"       ? TargetSize
                                 : name == MainTextureProperty ? MainTexture
                                                               : Named;
        program.uniforms.push_back({text, glGetUniformLocation(program.name, text), type, role});
    }
    return programs[key] = std::move(program);
}

void GlDevice::Apply(const DrawList::State& state, const Shader& shader, int pass, Vec4 viewTransform,
                     int finestLevel) {
    if (isTargetTopDown) {
        viewTransform.y = -viewTransform.y;
        viewTransform.w = -viewTransform.w;
    }
    const Program& program = ProgramFor(shader, pass);
    glUseProgram(program.name);
    int nextTextureUnit = 1;
    for (const Uniform& uniform : program.uniforms) {
        using enum UniformRole;
        if (uniform.role == View) {
            glUniform4fv(uniform.location, 1, &viewTransform.x);
        } else if (uniform.role == Time) {
            glUniform1f(uniform.location, time.x);
        } else if (uniform.role == RealTime) {
            glUniform1f(uniform.location, time.y);
        } else if (uniform.role == TargetSize) {
            glUniform2f(uniform.location, float(targetSize.x), float(targetSize.y));
        } else if (uniform.role == Named) {
            const PropertyBlock::Value* value = nullptr;
            for (const PropertyBlock* block :
                 std::array<const PropertyBlock*, 3>{state.properties, state.material, &globals}) {
                value = value || !block ? value : block->Find(uniform.name);
            }
            SetUniform(uniform, value, nextTextureUnit);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    Bind(state.texture ? *state.texture : *white, finestLevel);

    ApplyBlend(state.blend, isLayering);
    ApplyStencil(state);
    glm::ivec4 box = state.scissor;
    if (clip) {
        const glm::ivec2 low = glm::max(glm::ivec2(box.x, box.y), glm::ivec2(clip->x, clip->y));
        const glm::ivec2 high =
            glm::max(low, glm::min(glm::ivec2(box.z, box.w), glm::ivec2(clip->z, clip->w)));
        box = glm::ivec4(low, high);
    }
    if (box == glm::ivec4(0, 0, targetSize.x, targetSize.y)) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        Scissor(box);
    }
}

void GlDevice::SetUniform(const Uniform& uniform, const PropertyBlock::Value* value, int& nextTextureUnit) {
    const Vec4 vector = AsVector(value);
    switch (uniform.type) {
        case GL_FLOAT:
            return glUniform1fv(uniform.location, 1, &vector.x);
        case GL_FLOAT_VEC2:
            return glUniform2fv(uniform.location, 1, &vector.x);
        case GL_FLOAT_VEC3:
            return glUniform3fv(uniform.location, 1, &vector.x);
        case GL_FLOAT_VEC4:
            return glUniform4fv(uniform.location, 1, &vector.x);
        case GL_SAMPLER_2D: {
            const auto* texture = std::get_if<std::shared_ptr<const Texture>>(value);
            glActiveTexture(GL_TEXTURE0 + nextTextureUnit);
            Bind(texture && *texture ? **texture : *white);
            return glUniform1i(uniform.location, nextTextureUnit++);
        }
        default:
            throw std::runtime_error(
                fmt::format("Uniform \"{}\" is not a float, vector or sampler2D.", uniform.name));
    }
}

}  // namespace engine

#include "engine/render/graphics.h"

#include <algorithm>
#include <ctime>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <limits>
#include <map>
#include <set>

#include "engine/core/clock.h"
#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/command_buffer.h"
#include "engine/render/gl_device.h"
#include "engine/render/kept_layer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr Color PreviewBackground{0.47f, 0.62f, 0.74f, 1};
constexpr float PreviewReach = 1e4f;  // World units around the origin in which a preview looks.
constexpr float PreviewMargin = 1.1f;
constexpr int LargeBlockBytes = 1 << 20;
// A kept picture is drawn again only where it changed and then copied to the window. When the changes
// cover more than this share of its pixels, drawing the picture whole onto the window costs less than the
// copy.
constexpr float KeptShareWorthCopying = 0.5f;
// After this many pictures in a row drawn straight onto the window, as a battle's are, the pictures kept
// for it (two of the window's size) are given back until one changes less again; at once when the
// textures that a picture does not show are given back, as at a change of screens.
constexpr int UnkeptPicturesBeforeRelease = 10;
// Once given back, they are made again only for the second picture in a row that changes less: in a battle
// a single one now and then does, among pictures that change all over.
constexpr int LessChangedPicturesBeforeKeeping = 2;
// The kept pictures are laid out as the window is, so that showing the changed box copies its memory.
constexpr TextureSettings AsWindow{.isLaidOutAsWindow = true};

bool ChangesMostOf(const PixelBox& changes, const Screen& screen) {
    const float changed = float(changes.z - changes.x) * float(changes.w - changes.y);
    return changed > KeptShareWorthCopying * float(screen.Width()) * float(screen.Height());
}

// Whether a picture drawn at that size and kept in the window's back buffer may be shown there in part, where
// the window can show a part at all. Not once the window has changed size since: a part, counted from the
// bottom of the window, would land where the window's new bottom puts it, and the driver may learn the new
// size only from a swap. Nor while the back buffer's size is in doubt (`Window::IsSizeCertain`), as while a
// change of mode settles: a part counted against a size that the back buffer lacks is out of its bounds,
// which the X server refuses.
bool MayShowPartOf(const Window& window, glm::ivec2 drawnAt) {
    const Screen& screen = Global<Screen>();
    return drawnAt == glm::ivec2(screen.Width(), screen.Height()) && window.IsSizeCertain();
}

}  // namespace

// Runs the cameras, their command buffers and the overlays on a device.
class Graphics::Painter {
public:
    static constexpr KeptPicture::Place AllLists{std::numeric_limits<std::size_t>::max(), 0};
    static constexpr int SteadyPictures = 2;

    Painter(Graphics& graphics, bool needsContext)
        : context(needsContext ? std::make_unique<OffscreenContext>() : nullptr),
          globals(graphics.globals),
          keywords(graphics.keywords),
          device(graphics.globals, graphics.keywords) {}

    // What is left to show of the last picture drawn for the window: nothing new, a part of the window's
    // back buffer (which keeps the rest of the picture), or a picture whose back buffer is swapped in whole.
    enum class Showing { Nothing, Part, Whole };

    // Makes all of the picture for the window, or for `capture` with none, that can be made before the
    // last one is shown: for a window's picture that is kept, every camera's list and where it changed.
    // First gives back the textures that the picture does not show, if asked to.
    void Prepare(Window* window, bool releasesUnshown);
    // Whether the window's picture, or a layer of it, may be kept at all: not while a load uploads the next
    // screen's pages, whose peak of memory it would add to.
    void SetKeeping(bool keeping) { mayKeep = keeping; }
    // Draws the picture that `Prepare` began, and says whether anything showed.
    bool Draw();
    bool Paint(Window* window, bool releasesUnshown) {
        Prepare(window, releasesUnshown);
        return Draw();
    }
    void PaintFramed();
    GlDevice& Device() { return device; }
    Showing WindowShowing() const { return windowShowing; }
    // The pixels to show, for `Showing::Part`.
    const PixelBox& WindowPart() const { return windowPart; }
    // The size of the last picture drawn for the window.
    glm::ivec2 WindowPictureSize() const { return windowSize; }

private:
    // A list filled for comparing with the last picture's, and drawn as it is.
    struct MadeList {
        DrawList list;
        std::size_t opaqueCount = 0;
        bool isMade = false;  // Not when filling it failed: the camera is filled again when drawn.
    };

    // Whether the window's picture may be kept between pictures and drawn again only where it changed:
    // when every camera that is painted draws on the screen, with nothing but its list.
    static bool CanKeep(std::span<const Ref<Camera>> painted);
    // Puts in the window's back buffer what it must show of a kept picture, and notes how to show it:
    // the pixels that changed (none if nothing did), all of them if the display lost the last picture.
    void LeaveForWindow(const Window& window, bool drawsKept, std::optional<PixelBox> changes, bool isLost);
    // Follows how far each kept picture stands still, which decides whether `stillTarget` holds it.
    void NoteStill();
    // Fills the painted cameras' lists and the overlays', which are then drawn as they are, and compares them
    // with the last picture's; the pixels to draw again.
    std::optional<PixelBox> FindChanges(std::span<const Ref<Camera>> painted, bool clearsFirst);
    // Draws the kept picture again inside those pixels. What stands still before the first change is
    // drawn once into `stillTarget` and copied from there for as long as it stays still.
    void PaintKept(std::span<const Ref<Camera>> painted, bool clearsFirst, const PixelBox& changes);
    // Draws what lies between the two places of the order in which `kept` notes the lists: the black
    // clear where no camera clears, each painted camera's list, then the overlays'.
    void PaintBetween(std::span<const Ref<Camera>> painted, bool clearsFirst, KeptPicture::Place from,
                      KeptPicture::Place to);
    void TargetScreen();
    void TargetOf(const Camera& camera);
    void Emit(const Renderer& renderer);
    // Fills the list with what a camera, or the screen overlays, would draw.
    void EmitCamera(const Camera& camera, std::size_t& opaqueCount);
    void EmitOverlays();
    // Draws the camera's list, or those of its batches from `first` up to but not including `last`, its
    // clear with the first: only a camera with no command buffers is drawn in part. The list is filled
    // here unless it was made.
    void PaintCamera(const Camera& camera, const MadeList* made, std::size_t first = 0,
                     std::size_t last = AllLists.list);
    void PaintOverlays(std::size_t first = 0, std::size_t last = AllLists.list);
    // The painted camera whose list may be kept as a layer over those before it, in a picture drawn straight
    // onto the window: the last to draw on the screen, if it draws nothing but its list and clears nothing.
    std::optional<std::size_t> LayerCamera() const;
    // Draws the camera's list into the layer where it changed, and lays the layer over the screen; draws it
    // straight where it cannot be kept.
    void PaintLayer(const Camera& camera, const MadeList* made);
    void NoteShownTextures(std::set<const Texture*>& shown) const;
    void RunStage(const Camera& camera, CameraStage stage);
    void Run(const Camera& camera, const CommandBuffer::Copy& copy);
    std::shared_ptr<Texture> TakeTemporary(const CommandBuffer::Acquire& request);

    std::unique_ptr<OffscreenContext> context;
    PropertyBlock& globals;
    const std::set<std::string>& keywords;
    GlDevice device;
    DrawList list;
    std::vector<const Renderer*> renderers;
    std::shared_ptr<Texture> capture;  // Stands in for the screen, unless the picture is the window's.
    // The window's picture, which the next is drawn over where it changes, and then copied to the window;
    // only where the window cannot show a part of its back buffer. Where it can, the back buffer, never
    // swapped while the picture is kept, is the kept picture itself, and the changes are drawn there.
    std::shared_ptr<Texture> keptTarget;
    KeptPicture kept;
    bool mayKeep = true;
    // Whether the kept picture holds the last picture shown. A picture that changes over most of it is drawn
    // straight onto the window instead, and the next one that changes less is drawn whole into it again.
    bool isKeptCurrent = false;
    int unkeptPictures = 0;        // Drawn straight onto the window in a row, while the picture may be kept.
    bool isKeptGivenBack = false;  // Since `keptTarget` was last made.
    int lessChangedPictures = 0;   // In a row, while it is given back.
    // What the kept picture draws before `stillEnd`, while it has stood still since it was drawn.
    std::shared_ptr<Texture> stillTarget;
    KeptPicture::Place stillEnd;
    bool isStillDrawn = false;
    KeptPicture::Place lastStill;  // Of the last picture, and for how many pictures before it.
    int steadyPictures = 0;
    Showing windowShowing = Showing::Whole;
    PixelBox windowPart{0, 0, 0, 0};
    glm::ivec2 windowSize{0, 0};
    // The size at which the window's back buffer was last swapped.
    glm::ivec2 swappedSize{0, 0};
    Texture* screenTarget = nullptr;  // Where the screen is drawn: `capture`, a kept one or the window.
    bool isLooking = false;           // Only finding out what the picture shows: faults are told when drawn.
    bool showedAnything = false;
    // What `Prepare` leaves for `Draw`.
    Window* preparedWindow = nullptr;
    bool isPictureLost = false;
    std::vector<Ref<Camera>> painted;
    bool clearsFirst = false;  // No camera that is painted clears the screen.
    bool drawsKept = false;
    std::optional<PixelBox> keptChanges;
    std::vector<MadeList> madeLists;  // One a painted camera, when the picture is kept; storage kept.
    MadeList madeOverlays;
    KeptLayer layer;
    std::optional<std::size_t> layerCamera;  // Of `painted`, while the picture is drawn.
    bool isLayerUsed = false;                // Noted in this picture.
    MadeList madeLayer;                      // The layer camera's list, where it was not made.
    std::map<std::string, std::shared_ptr<Texture>> temporaries;  // Of the running command buffer.
    std::vector<std::shared_ptr<Texture>> usedTemporaries;        // In this picture.
    std::vector<std::shared_ptr<Texture>> spareTemporaries;       // Left from the last one.
};

void Graphics::Painter::Prepare(Window* window, bool releasesUnshown) {
    const Screen& screen = Global<Screen>();
    const bool isForWindow = window != nullptr;
    preparedWindow = window;
    // What the display showed is gone, though the picture may not have changed.
    isPictureLost = isForWindow && window->TakeLostPicture();
    for (MadeList& made : madeLists) {
        made.isMade = false;
    }
    madeOverlays.isMade = false;
    const auto fits = [&](const std::shared_ptr<Texture>& target) {
        return target && target->Width() == screen.Width() && target->Height() == screen.Height();
    };
    if (isForWindow) {
        capture.reset();
    } else if (!fits(capture)) {
        capture = Texture::RenderTarget(screen.Width(), screen.Height());
    }
    spareTemporaries = std::exchange(usedTemporaries, {});
    device.BeginPicture(float(Time().GameSeconds()), float(Time().RealSeconds()));
    showedAnything = false;
    renderers.clear();
    GatherRenderers(GetScene().Roots(), renderers);

    // Whatever earlier cameras would draw on the screen, the last one that clears it would wipe.
    const std::vector<Ref<Camera>> cameras = Camera::All();
    std::optional<std::size_t> lastClearing;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        lastClearing = cameras[i]->Clears() && !cameras[i]->Target() ? i : lastClearing;
    }
    const auto isPainted = [&](std::size_t i) {
        return cameras[i]->Target() || i >= lastClearing.value_or(0);
    };
    painted.clear();
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        if (isPainted(i)) {
            painted.push_back(cameras[i]);
        }
    }
    clearsFirst = !lastClearing;
    const bool keeps = isForWindow && mayKeep && CanKeep(painted);
    if (!keeps) {
        isKeptGivenBack = isKeptGivenBack || keptTarget != nullptr;
        lessChangedPictures = 0;
        kept.Forget();
        keptTarget.reset();
        stillTarget.reset();
        isKeptCurrent = false;
    } else if (keptTarget && !fits(keptTarget)) {
        kept.Forget();
        keptTarget.reset();
        isKeptCurrent = false;
    }
    screenTarget = capture.get();
    if (releasesUnshown) {
        // The lists keep their storage from one picture to the next, each batch as large as the largest that
        // its place in the list has held, and are swapped between the cameras: the most that every screen so
        // far drew at each place would stay. Given back here, they hold what the screens from now on draw.
        list = DrawList();
        madeLists.clear();
        madeOverlays = MadeList();
        madeLayer = MadeList();
        layer.Forget();
        // Before anything new is uploaded, so that the textures given back and those taken never meet.
        std::set<const Texture*> shown;
        isLooking = true;
        for (std::size_t i = 0; i < cameras.size(); ++i) {
            std::size_t opaqueCount = 0;
            try {
                if (isPainted(i)) {
                    EmitCamera(*cameras[i], opaqueCount);
                    NoteShownTextures(shown);
                }
            } catch (...) {
                list.CloseScopes();  // Drawing the camera below tells of the fault.
            }
        }
        EmitOverlays();
        NoteShownTextures(shown);
        isLooking = false;
        device.ReleaseTexturesBut(shown);
#if defined(__GLIBC__)
        // A battle's working set (its pages below the mapping threshold, its lists' storage, its level) is
        // taken from the heap, whose free room the C library keeps resident where it is not at the top: every
        // screen after the first battle, and every load, would stand that much higher. Once a screen's worth
        // has been given back, as here, so are the free room's pages.
        malloc_trim(0);
#endif
    }
    const PixelBox whole(0, 0, screen.Width(), screen.Height());
    keptChanges = whole;
    drawsKept = false;
    if (keeps) {
        keptChanges = FindChanges(painted, clearsFirst);
        NoteStill();
        if (keptChanges && ChangesMostOf(*keptChanges, screen)) {
            // Straight onto the window: the copy would cost more than the pixels it spares.
            isKeptCurrent = false;
            lessChangedPictures = 0;
            if (++unkeptPictures >= UnkeptPicturesBeforeRelease || releasesUnshown) {
                isKeptGivenBack = isKeptGivenBack || keptTarget != nullptr;
                keptTarget.reset();
                stillTarget.reset();
                isStillDrawn = false;
            }
        } else if (!keptTarget && isKeptGivenBack &&
                   ++lessChangedPictures < LessChangedPicturesBeforeKeeping) {
            unkeptPictures = 0;  // Straight onto the window still.
            keptChanges = whole;
        } else {
            unkeptPictures = 0;
            if (window->CanShowPart()) {
                // A picture that may not be shown in part is swapped in, after which the back buffer holds
                // nothing that can be relied on.
                isKeptCurrent = isKeptCurrent && MayShowPartOf(*window, swappedSize);
            } else if (!keptTarget) {
                // The lists noted meanwhile still say what changed; the picture is drawn whole into it.
                keptTarget = Texture::RenderTarget(screen.Width(), screen.Height(), AsWindow);
                isKeptCurrent = false;
                isKeptGivenBack = false;
                lessChangedPictures = 0;
            }
            keptChanges = isKeptCurrent ? keptChanges : whole;
            drawsKept = true;
        }
    }
}

bool Graphics::Painter::Draw() {
    // The last picture, shown as this one was prepared, may have left the back buffer's size in doubt (a part
    // that the server refused because the buffer had been made anew at another size): then what it holds of
    // the last picture cannot be relied on, and all of this one is drawn into it.
    if (drawsKept && preparedWindow && preparedWindow->CanShowPart() &&
        !MayShowPartOf(*preparedWindow, swappedSize)) {
        keptChanges = PixelBox(0, 0, Global<Screen>().Width(), Global<Screen>().Height());
    }
    if (!drawsKept) {
        layerCamera = preparedWindow && mayKeep ? LayerCamera() : std::nullopt;
        isLayerUsed = false;
        PaintBetween(painted, clearsFirst, {}, AllLists);
        layerCamera.reset();
        if (preparedWindow && !isLayerUsed) {
            layer.Forget();
        }
    } else if (keptChanges) {
        PaintKept(painted, clearsFirst, *keptChanges);
        isKeptCurrent = true;
    }
    if (preparedWindow) {
        LeaveForWindow(*preparedWindow, drawsKept, keptChanges, isPictureLost);
    }
    return showedAnything;
}

void Graphics::Painter::LeaveForWindow(const Window& window, bool drawsKept, std::optional<PixelBox> changes,
                                       bool isLost) {
    const glm::ivec2 size(Global<Screen>().Width(), Global<Screen>().Height());
    const PixelBox whole(0, 0, size.x, size.y);
    windowShowing = Showing::Whole;
    windowPart = whole;
    windowSize = size;
    if (!drawsKept) {
        swappedSize = size;  // Drawn into the back buffer, which is swapped.
        return;
    }
    if (!window.CanShowPart()) {
        if (changes || isLost) {
            device.Copy(*keptTarget, nullptr, whole);
        } else {
            windowShowing = Showing::Nothing;
        }
        return;
    }
    // The picture was drawn in the back buffer, which holds the rest of the last one, as it is never swapped
    // while kept; but one that may not be shown in part, as at a size that the back buffer was never swapped
    // at, is drawn whole and swapped.
    if (!MayShowPartOf(window, swappedSize)) {
        swappedSize = size;
        isKeptCurrent = false;
        return;
    }
    windowShowing = changes || isLost ? Showing::Part : Showing::Nothing;
    windowPart = isLost ? whole : changes.value_or(whole);
}

void Graphics::Painter::PaintKept(std::span<const Ref<Camera>> painted, bool clearsFirst,
                                  const PixelBox& changes) {
    const Screen& screen = Global<Screen>();
    const KeptPicture::Place still = kept.StillUntil();
    // Drawing what stands still costs a whole picture of it, which pays only where it stays still.
    if (still > KeptPicture::Place{} && (!isStillDrawn || still > stillEnd) &&
        steadyPictures >= SteadyPictures) {
        if (!stillTarget || stillTarget->Width() != screen.Width() ||
            stillTarget->Height() != screen.Height()) {
            stillTarget = Texture::RenderTarget(screen.Width(), screen.Height(), AsWindow);
        }
        screenTarget = stillTarget.get();
        PaintBetween(painted, clearsFirst, {}, still);
        stillEnd = still;
        isStillDrawn = true;
    }
    screenTarget = keptTarget.get();
    device.SetClip(changes);
    if (isStillDrawn) {
        device.Copy(*stillTarget, keptTarget.get(), changes);
    }
    PaintBetween(painted, clearsFirst, isStillDrawn ? stillEnd : KeptPicture::Place{}, kept.AfterAll());
    device.SetClip(std::nullopt);
}

void Graphics::Painter::NoteStill() {
    const Screen& screen = Global<Screen>();
    const KeptPicture::Place still = kept.StillUntil();
    isStillDrawn = isStillDrawn && stillTarget && stillTarget->Width() == screen.Width() &&
                   stillTarget->Height() == screen.Height() && still >= stillEnd;
    steadyPictures = still == std::exchange(lastStill, still) ? steadyPictures + 1 : 0;
}

void Graphics::Painter::PaintBetween(std::span<const Ref<Camera>> painted, bool clearsFirst,
                                     KeptPicture::Place from, KeptPicture::Place to) {
    // The batches of the `index`th list that lie between the two places, if any.
    const auto batchesOf = [&](std::size_t index) -> std::optional<std::pair<std::size_t, std::size_t>> {
        if (index < from.list || index > to.list || (index == to.list && to.batch == 0)) {
            return std::nullopt;
        }
        return std::pair(index == from.list ? from.batch : 0, index == to.list ? to.batch : AllLists.list);
    };
    std::size_t index = 0;
    if (clearsFirst) {
        if (const auto batches = batchesOf(index++); batches && batches->first == 0) {
            TargetScreen();
            device.Clear(Color::Black());
        }
    }
    for (std::size_t i = 0; i < painted.size(); ++i) {
        const MadeList* made = i < madeLists.size() && madeLists[i].isMade ? &madeLists[i] : nullptr;
        if (const auto batches = batchesOf(index++)) {
            Guarded(painted[i], [&] {
                if (i == layerCamera) {
                    PaintLayer(*painted[i], made);
                } else {
                    PaintCamera(*painted[i], made, batches->first, batches->second);
                }
            });
        }
    }
    if (const auto batches = batchesOf(index)) {
        PaintOverlays(batches->first, batches->second);
    }
}

bool Graphics::Painter::CanKeep(std::span<const Ref<Camera>> painted) {
    return std::ranges::all_of(painted, [](const Ref<Camera>& camera) {
        return !camera->Target() && !camera->ReplacementShader() && camera->CommandBuffers().empty();
    });
}

// The lists are drawn as they are filled here, so a renderer's fault is told here, once.
std::optional<PixelBox> Graphics::Painter::FindChanges(std::span<const Ref<Camera>> painted,
                                                       bool clearsFirst) {
    const Screen& screen = Global<Screen>();
    kept.Begin(screen.Width(), screen.Height(), keywords);
    bool isLost = false;  // A fault leaves what the list would hold unknown.
    if (clearsFirst) {
        list.Begin(Rect::FromMinMax({0, 0}, screen.Size()), screen.Width(), screen.Height());
        kept.Note(list, Color::Black(), globals);
    }
    madeLists.resize(painted.size());
    for (std::size_t i = 0; i < painted.size(); ++i) {
        const Camera& camera = *painted[i];
        MadeList& made = madeLists[i];
        try {
            EmitCamera(camera, made.opaqueCount);
            kept.Note(list, camera.Clears() ? std::optional(camera.BackgroundColor()) : std::nullopt,
                      globals);
            showedAnything = showedAnything || !list.Batches().empty();
            std::swap(list, made.list);
            made.isMade = true;
        } catch (...) {
            list.CloseScopes();  // Drawing the camera tells of the fault.
            isLost = true;
        }
    }
    EmitOverlays();
    kept.Note(list, std::nullopt, globals);
    showedAnything = showedAnything || !list.Batches().empty();
    std::swap(list, madeOverlays.list);
    madeOverlays.isMade = true;
    if (isLost) {
        kept.Forget();
    }
    const std::optional<PixelBox> changes = kept.End();
    if (isLost) {
        kept.Forget();
    }
    return changes;
}

void Graphics::Painter::PaintFramed() {
    const Screen& screen = Global<Screen>();
    const auto emitAll = [&](const Rect& view) {
        list.Begin(view, screen.Width(), screen.Height());
        for (const Renderer* renderer : renderers) {
            Emit(*renderer);
        }
    };
    // Soft edges are a pixel wide, which is a lot from so far away, so frame twice.
    Rect view = Rect::FromCenter({0, 0}, Vec2(screen.Aspect(), 1) * (2 * PreviewReach));
    for (int attempt = 0; attempt < 2; ++attempt) {
        emitAll(view);
        const Rect drawn = list.DrawnRect().value_or(view);
        const float height = std::max(drawn.height, drawn.width / screen.Aspect()) * PreviewMargin;
        view = Rect::FromCenter(drawn.Center(), Vec2(screen.Aspect(), 1) * height);
    }
    emitAll(view);
    TargetScreen();
    device.Clear(PreviewBackground);
    device.Load(list);
    device.Draw(list, 0, list.Batches().size(), nullptr);
}

void Graphics::Painter::TargetScreen() {
    if (screenTarget) {
        device.TargetTexture(*screenTarget);
    } else {
        device.TargetWindow(Global<Screen>().Width(), Global<Screen>().Height());
    }
}

void Graphics::Painter::TargetOf(const Camera& camera) {
    camera.Target() ? device.TargetTexture(*camera.Target()) : TargetScreen();
}

void Graphics::Painter::Emit(const Renderer& renderer) {
    try {
        renderer.Emit(list);
    } catch (...) {
        if (!isLooking) {
            ReportUnhandled(renderer.DebugName(), std::current_exception());
        }
        list.CloseScopes();
    }
}

void Graphics::Painter::EmitCamera(const Camera& camera, std::size_t& opaqueCount) {
    list.Begin(camera.ViewRect(), camera.PixelWidth(), camera.PixelHeight());
    const auto emitSeen = [&](std::span<const Renderer* const> range) {
        for (const Renderer* renderer : range) {
            if (!renderer->IsScreenOverlay() && renderer->IsSeenBy(camera)) {
                Emit(*renderer);
            }
        }
    };
    const auto pastOpaque = std::ranges::partition_point(renderers, [](const Renderer* renderer) {
        return renderer->GetSortingLayer() == SortingLayer::Background;
    });
    emitSeen({renderers.begin(), pastOpaque});
    list.Seal();
    opaqueCount = list.Batches().size();
    emitSeen({pastOpaque, renderers.end()});
    if (!camera.ReplacementShader()) {
        // The passes run between the two parts may read a camera's texture, never the screen; what they
        // draw onto it, the opaque geometry after them hides like the rest.
        list.HideCovered(!camera.Target());
    }
}

void Graphics::Painter::EmitOverlays() {
    const Screen& screen = Global<Screen>();
    list.Begin(Rect::FromMinMax({0, 0}, screen.Size()), screen.Width(), screen.Height());
    for (const Renderer* renderer : renderers) {
        if (renderer->IsScreenOverlay()) {
            Emit(*renderer);
        }
    }
}

void Graphics::Painter::NoteShownTextures(std::set<const Texture*>& shown) const {
    const auto noteBlock = [&](const PropertyBlock* block) {
        if (!block) {
            return;
        }
        for (const PropertyBlock::Entry& entry : block->Entries()) {
            if (const auto* texture = std::get_if<std::shared_ptr<const Texture>>(&entry.value)) {
                shown.insert(texture->get());
            }
        }
    };
    for (const DrawList::Batch& batch : list.Batches()) {
        shown.insert(batch.state.texture);
        noteBlock(batch.state.properties);
        noteBlock(batch.state.material);
    }
    noteBlock(&globals);
}

void Graphics::Painter::PaintCamera(const Camera& camera, const MadeList* made, std::size_t first,
                                    std::size_t last) {
    std::size_t opaqueCount = made ? made->opaqueCount : 0;
    if (!made) {
        EmitCamera(camera, opaqueCount);
    }
    const DrawList& drawn = made ? made->list : list;
    showedAnything = showedAnything || !drawn.Batches().empty();
    last = std::min(last, drawn.Batches().size());

    TargetOf(camera);
    // A clear the list's opaque front hides everywhere costs a full-screen fill for nothing.
    const bool drawsBeforeList =
        camera.ReplacementShader() ||
        std::ranges::any_of(camera.CommandBuffers(), [](const Camera::Attachment& a) {
            return a.stage == CameraStage::BeforeDrawing;
        });
    if (first == 0 && camera.Clears() && (drawsBeforeList || !drawn.CoversView())) {
        device.Clear(camera.BackgroundColor());
    }
    device.Load(drawn);
    RunStage(camera, CameraStage::BeforeDrawing);
    const std::size_t backdropEnd = std::max(first, std::min(opaqueCount, last));
    std::size_t from = first;
    const auto isPlainAndOpaque = [&](const DrawList::State& state) {
        return state.blend == BlendMode::Opaque && !state.texture && !state.material &&
               !camera.ReplacementShader();
    };
    if (preparedWindow && first == 0 && backdropEnd > 1 && isPlainAndOpaque(drawn.Batches()[0].state)) {
        // An opaque first batch of plain colour, such as a sky, alone in a batch of work: the rasteriser
        // draws its upright rectangles where nothing else lies over them the quick way, row by row, which
        // one triangle of another batch in the same tile would prevent.
        device.Draw(drawn, 0, 1, camera.ReplacementShader().get());
        device.Flush();
        from = 1;
    }
    device.Draw(drawn, from, backdropEnd, camera.ReplacementShader().get());
    if (preparedWindow) {
        device.Flush();  // The rasteriser's threads begin on the backdrop while the rest is handed over.
    }
    RunStage(camera, CameraStage::AfterOpaque);
    device.Draw(drawn, std::max(first, opaqueCount), last, camera.ReplacementShader().get());
    RunStage(camera, CameraStage::AfterEverything);
}

void Graphics::Painter::PaintOverlays(std::size_t first, std::size_t last) {
    if (!madeOverlays.isMade) {
        EmitOverlays();
    }
    const DrawList& drawn = madeOverlays.isMade ? madeOverlays.list : list;
    showedAnything = showedAnything || !drawn.Batches().empty();
    TargetScreen();
    try {
        device.Load(drawn);
        device.Draw(drawn, first, std::min(last, drawn.Batches().size()), nullptr);
    } catch (...) {
        ReportUnhandled("Screen overlays", std::current_exception());
    }
}

std::optional<std::size_t> Graphics::Painter::LayerCamera() const {
    for (std::size_t i = painted.size(); i-- > 0;) {
        const Camera& camera = *painted[i];
        if (camera.Target()) {
            continue;
        }
        const bool isListAlone = !camera.ReplacementShader() && camera.CommandBuffers().empty();
        return isListAlone && !camera.Clears() ? std::optional(i) : std::nullopt;
    }
    return std::nullopt;
}

void Graphics::Painter::PaintLayer(const Camera& camera, const MadeList* made) {
    if (!made) {
        EmitCamera(camera, madeLayer.opaqueCount);
        std::swap(list, madeLayer.list);
        made = &madeLayer;
    }
    const Screen& screen = Global<Screen>();
    const KeptLayer::Use use = layer.Note(made->list, {screen.Width(), screen.Height()}, keywords, globals);
    isLayerUsed = true;
    if (use == KeptLayer::Use::Straight) {
        return PaintCamera(camera, made);
    }
    const auto [first, last] = layer.Run();
    if (first > 0) {
        PaintCamera(camera, made, 0, first);
    }
    const std::vector<PixelBox>& boxes = layer.Boxes();
    if (use == KeptLayer::Use::Draw && !boxes.empty()) {
        PixelBox around = boxes.front();
        for (const PixelBox& box : boxes) {
            around = PixelBox(glm::min(glm::ivec2(around), glm::ivec2(box)),
                              glm::max(glm::ivec2(around.z, around.w), glm::ivec2(box.z, box.w)));
        }
        Texture* const onScreen = std::exchange(screenTarget, layer.Picture().get());
        const auto restore = [&] {
            device.SetLayering(false);
            device.SetClip(std::nullopt);
            screenTarget = onScreen;
        };
        try {
            device.SetClip(around);
            TargetScreen();
            device.Clear(Color::Clear());
            device.SetLayering(true);
            PaintCamera(camera, made, first, last);
        } catch (...) {
            restore();
            layer.Forget();
            throw;
        }
        restore();
    }
    showedAnything = showedAnything || !made->list.Batches().empty();
    TargetScreen();
    device.LayOver(*layer.Picture(), boxes);
    if (last < made->list.Batches().size()) {
        PaintCamera(camera, made, last);
    }
}

void Graphics::Painter::RunStage(const Camera& camera, CameraStage stage) {
    for (const Camera::Attachment& attachment : camera.CommandBuffers()) {
        if (attachment.stage != stage) {
            continue;
        }
        temporaries.clear();
        for (const CommandBuffer::Command& command : attachment.buffer->Commands()) {
            if (const auto* acquire = std::get_if<CommandBuffer::Acquire>(&command)) {
                temporaries[acquire->name] = TakeTemporary(*acquire);
            } else if (const auto* release = std::get_if<CommandBuffer::Release>(&command)) {
                temporaries.erase(release->name);
            } else if (const auto* vector = std::get_if<CommandBuffer::SetVector>(&command)) {
                globals.SetVector(vector->name, vector->value);
            } else {
                Run(camera, std::get<CommandBuffer::Copy>(command));
            }
        }
        TargetOf(camera);
    }
}

void Graphics::Painter::Run(const Camera& camera, const CommandBuffer::Copy& copy) {
    const auto find = [&](const std::string& name) -> const Texture& {
        const Texture* texture = globals.GetTexture(name);
        if (name == CommandBuffer::CameraTarget) {
            texture = camera.Target().get();
        } else if (temporaries.contains(name)) {
            texture = temporaries[name].get();
        }
        if (!texture) {
            throw std::runtime_error("A command buffer names \"" + name + "\", which is no texture.");
        }
        return *texture;
    };
    const Texture& source = find(copy.source);
    copy.destination == CommandBuffer::CameraTarget ? TargetOf(camera)
                                                    : device.TargetTexture(find(copy.destination));
    device.Blit(source, copy.material.get(), copy.pass);
}

std::shared_ptr<Texture> Graphics::Painter::TakeTemporary(const CommandBuffer::Acquire& request) {
    std::shared_ptr<Texture> texture = Texture::RenderTarget(request.width, request.height, request.settings);
    const auto spare = std::ranges::find_if(spareTemporaries, [&](const std::shared_ptr<Texture>& other) {
        return other->Width() == texture->Width() && other->Height() == texture->Height() &&
               other->Settings() == texture->Settings();
    });
    if (spare != spareTemporaries.end()) {
        texture = *spare;
        spareTemporaries.erase(spare);
    }
    return usedTemporaries.emplace_back(std::move(texture));
}

Graphics::Graphics() = default;
Graphics::~Graphics() = default;

Window& Graphics::OpenWindow(const WindowSettings& settings) {
    painter.reset();
    window.reset();
    isPictureWaiting = false;
    window = std::make_unique<Window>(settings);
    return *window;
}

Graphics::Painter& Graphics::GetPainter() {
    if (!painter) {
#if defined(__GLIBC__)
        // Textures, decoded pictures and the rasteriser's buffers are large blocks. Once one has been freed,
        // the C library would take blocks of up to its size from the heap instead of mapping them, and the
        // heap keeps its highest point: the textures of every screen and battle since would stay resident.
        // A fixed threshold maps each large block apart, so that freeing it gives it back.
        mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
#endif
        painter = std::make_unique<Painter>(*this, !window);
    }
    return *painter;
}

namespace {

// Times one picture into the totals.
// A picture may be timed in two parts, its start and the rest; only the start counts a picture.
class PictureTimer {
public:
    enum class Part { Start, Rest };

    explicit PictureTimer(DrawingTotals& totals, Part part = Part::Start, bool isOfFirst = false)
        : totals(totals), part(part), isOfFirst(isOfFirst), start(std::clock()) {}
    ~PictureTimer() {
        const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        if (part == Part::Start && totals.pictures++ == 0) {
            totals.firstCpuSeconds = seconds;
        } else if (part == Part::Rest && isOfFirst) {
            totals.firstCpuSeconds += seconds;
        }
        totals.cpuSeconds += seconds;
    }
    PictureTimer(const PictureTimer&) = delete;
    PictureTimer& operator=(const PictureTimer&) = delete;

private:
    DrawingTotals& totals;
    Part part;
    bool isOfFirst;  // Of a rest: whether it is the first picture's.
    std::clock_t start;
};

}  // namespace

void Graphics::Present() {
    if (window && !window->IsMinimised()) {
        const bool isFirst = totals.pictures == 0;
        {
            const PictureTimer timer(totals);
            OnPictureStarting.Raise();
            GetPainter().SetKeeping(!isLoading);
            GetPainter().Prepare(window.get(), std::exchange(releasesUnshown, false));
        }
        // The last picture was being drawn by the rasteriser while this one's lists were made.
        Show();
        const PictureTimer timer(totals, PictureTimer::Part::Rest, isFirst);
        painter->Draw();
        stats = painter->Device().Stats();
        switch (painter->WindowShowing()) {
            case Painter::Showing::Nothing:
                break;
            case Painter::Showing::Part:
                stats.shown = painter->WindowPart();
                break;
            case Painter::Showing::Whole:
                stats.shown = glm::ivec4(0, 0, Global<Screen>().Width(), Global<Screen>().Height());
                break;
        }
        painter->Device().EndPicture();
        isPictureWaiting = true;
        isWaitingFirst = isFirst;
    }
}

bool Graphics::IsDrawingPicture() {
    return window && isPictureWaiting && !painter->Device().IsPictureDrawn();
}

void Graphics::Show() {
    if (window && std::exchange(isPictureWaiting, false)) {
        const PictureTimer timer(totals, PictureTimer::Part::Rest, isWaitingFirst);
        Painter::Showing showing = painter->WindowShowing();
        // A picture kept in the back buffer is all there, and is swapped in whole once it may no longer be
        // shown in part, as when the window has changed size since it was drawn: else the next picture, drawn
        // at the new size, would be drawn into a buffer of the old one and shown cut to it. So is one waiting
        // as a change of mode begins, which may change the window's size unreported.
        if (showing != Painter::Showing::Whole && window->CanShowPart() &&
            !MayShowPartOf(*window, painter->WindowPictureSize())) {
            showing = Painter::Showing::Whole;
        }
        switch (showing) {
            case Painter::Showing::Nothing:
                window->ShowNothingNew();
                break;
            case Painter::Showing::Part:
                window->ShowPart(painter->WindowPart());
                break;
            case Painter::Showing::Whole:
                window->Swap();
                break;
        }
    }
}

Bitmap Graphics::Capture() {
    Bitmap picture;
    CaptureInto(picture);
    return picture;
}

void Graphics::CaptureInto(Bitmap& picture) {
    const PictureTimer timer(totals);
    OnPictureStarting.Raise();
    GetPainter().Paint(nullptr, std::exchange(releasesUnshown, false));
    stats = painter->Device().Stats();
    painter->Device().ReadPixels(picture);
}

void Graphics::SaveScreenshot(const std::filesystem::path& png) {
    CaptureInto(screenshot);
    screenshot.SavePng(png);
}

Bitmap Graphics::CapturePreview() {
    const PictureTimer timer(totals);
    OnPictureStarting.Raise();
    if (!GetPainter().Paint(nullptr, std::exchange(releasesUnshown, false))) {
        painter->PaintFramed();
    }
    stats = painter->Device().Stats();
    Bitmap picture;
    painter->Device().ReadPixels(picture);
    return picture;
}

}  // namespace engine

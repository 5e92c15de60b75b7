#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/event.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {

class Window;
struct WindowSettings;

struct PictureStats {
    int drawCalls = 0;
    int triangles = 0;
    std::size_t textureBytes =
        0;  // The video memory that textures hold once it is drawn, mip levels included.
    // Of a picture for the window, the pixels that it puts on the display: left, bottom, right and top,
    // the right and top outside; none when it changed nothing, which the display keeps showing.
    std::optional<glm::ivec4> shown;
};

// What all pictures so far have cost, in CPU time over all threads (the software rasteriser uses several),
// reading the pixels back included. The first also starts GL and uploads what it shows. A window's picture is
// timed while it is drawn and while it is shown, not in between, when the rasteriser's threads share the
// machine with the game's steps.
struct DrawingTotals {
    int pictures = 0;
    double firstCpuSeconds = 0;
    double cpuSeconds = 0;  // The first included.
};

// Turns the scene into pictures. Reached as `Global<Graphics>()`. It makes no GL context until the
// first picture is asked for, and then throws `DisplayError` if it cannot.
class Graphics {
public:
    // Raised before each picture, in a window or not, ahead of any renderer's drawing. What only a picture
    // reads (a mesh that follows the game's state) may be left stale between pictures and brought up to
    // date here, so that a run that draws nothing never pays for it.
    Event<> OnPictureStarting;

    Graphics();
    ~Graphics();

    // Values that every shader sees unless its material or renderer sets the same name.
    PropertyBlock& Globals() { return globals; }
    // An enabled keyword is a `#define` in every shader whose text mentions it.
    void EnableKeyword(const std::string& keyword) { keywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords.contains(keyword); }

    // Opens the one window, which lives as long as the engine. Comes before any picture.
    Window& OpenWindow(const WindowSettings& settings);
    Window* GetWindow() { return window.get(); }
    // Draws the scene for the open window and hands it to the rasteriser without waiting for it; `Show`
    // puts it on the display. The world may step in between, while the rasteriser draws: the picture shows
    // the scene as it stood when this was called. A picture still waiting to be shown is shown here, once
    // as much of this one is made as can be without the rasteriser.
    void Present();
    // Shows the picture that `Present` drew, if it has not been shown; otherwise does nothing.
    void Show();
    // Whether the rasteriser is still drawing the picture that `Present` handed it, which `Show` would
    // wait for. Never waits.
    bool IsDrawingPicture();

    // Draws the scene at the screen's size, with or without a window.
    Bitmap Capture();
    void SaveScreenshot(const std::filesystem::path& png);
    // Like `Capture`, but when no camera or overlay shows anything, frames all that the scene draws
    // on a neutral background: a look at a template that brings no camera.
    Bitmap CapturePreview();

    // Before the next picture is drawn, gives back the video memory of every texture that it will not show
    // (render targets aside); each is uploaded again when it is next drawn. For a change of screens, after
    // which the pictures show other things.
    void ReleaseUnshownTextures() {
        releasesUnshown = painter != nullptr;
        screenshot = {};  // Kept only for the screenshots of one screen.
    }

    // While a load runs, the window's pictures are drawn whole onto it rather than kept (two pictures of the
    // window's size, and their stencils), so that those and the pages the load uploads never meet.
    void SetLoading(bool loading) { isLoading = loading; }

    const PictureStats& LastPicture() const { return stats; }
    const DrawingTotals& Totals() const { return totals; }

private:
    class Painter;

    Painter& GetPainter();
    void CaptureInto(Bitmap& picture);

    PropertyBlock globals;
    std::set<std::string> keywords;
    PictureStats stats;
    DrawingTotals totals;
    bool releasesUnshown = false;
    bool isLoading = false;
    bool isPictureWaiting = false;  // Drawn for the window, not yet shown.
    bool isWaitingFirst = false;    // Whether that is the first picture.
    std::unique_ptr<Window> window;
    std::unique_ptr<Painter> painter;
    // The last screenshot's pixels, whose storage the next one on the same screen takes over: a picture is
    // several megabytes, and storage that large is mapped fresh for each allocation, whose every page then
    // faults in.
    Bitmap screenshot;
};

}  // namespace engine

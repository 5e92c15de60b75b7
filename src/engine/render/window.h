#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/math.h"

struct SDL_Window;

namespace engine {

struct Sprite;

// There is no display, or no OpenGL ES 3 on it. The message is meant for the player.
struct DisplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct WindowSettings {
    std::string title;
    int width = 1280;
    int height = 720;
    bool isFullscreen = false;
};

// What a window reports. Positions are screen pixels from the bottom left, whatever the density.
namespace window_event {

enum class PointerPhase { Down, Move, Up };

// The left mouse button (id 0, which also moves while it is up) or a finger (ids from 1).
struct Pointer {
    PointerPhase phase;
    int id;
    Vec2 position;
};
struct Wheel {
    Vec2 position;
    Vec2 notches;  // y is positive away from the player.
};
struct Key {
    std::string name;  // "Escape", "Return", "Backspace", "Left Shift", "A", ...
    bool isDown;
    bool isRepeat;
};
struct Text {
    std::string utf8;
};
struct Focus {
    bool hasFocus;
};
// Minimised (the application's background) or restored.
struct Visibility {
    bool isVisible;
};
struct Quit {};

}  // namespace window_event

using WindowEvent =
    std::variant<window_event::Pointer, window_event::Wheel, window_event::Key, window_event::Text,
                 window_event::Focus, window_event::Visibility, window_event::Quit>;

// The desktop window and its GL context; `Graphics::OpenWindow` makes it. It keeps `Screen` at its
// own size and toggles fullscreen on F11 by itself. A window manager may refuse full screen while SDL
// takes it as granted, so once a change of mode has settled the window reads its real size back.
class Window {
public:
    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // All that happened since the last call. While minimised it sleeps until something happens.
    std::vector<WindowEvent> PollEvents();
    bool IsMinimised() const { return isMinimised; }

    bool IsFullscreen() const;
    void SetFullscreen(bool value);
    // Takes a sprite with a texture of its own.
    void SetIcon(const Sprite& icon);

    // Waits out what is left of a sixtieth of a second since the last picture was shown, then shows the
    // finished one. The wait comes first, so that whatever the caller does between drawing a picture and
    // showing it is done while the rasteriser draws. What the back buffer holds afterwards is undefined.
    void Swap();
    // Whether `ShowPart` can put a part of the back buffer on the display and leave the back buffer as it
    // was, so that a picture drawn again only where it changed is shown only there.
    bool CanShowPart() const { return copySubBuffer != nullptr; }
    // Like `Swap`, but shows only those pixels of the back buffer (left, bottom, right and top from the
    // bottom left, the right and top outside), which keeps all of its own. Only where `CanShowPart`. A part
    // that the X server refuses, as one outside a back buffer of another size than reported, is not shown;
    // the picture then counts as lost, and `IsSizeCertain` is false until the next swap.
    void ShowPart(glm::ivec4 pixels);
    // Keeps the pace of `Swap` for a picture that changed nothing; the display keeps what it shows.
    void ShowNothingNew();
    // Whether the window's size is taken to be the one SDL reports: not until a change of mode has settled,
    // for a window manager may refuse full screen that SDL takes as granted.
    bool IsModeSettled() const { return !modeSettlesAt; }
    // Whether the back buffer is taken to be the size SDL reports, so that a part of it may be shown: not
    // while a change of mode settles, nor from a reported change of size or a refused part until the next
    // swap. The driver makes the back buffer anew at its first use after a swap, at the size the X server
    // then gives the window, which SDL may report only later, or after a change back that it reports too.
    bool IsSizeCertain() const { return IsModeSettled() && !isSwapDue; }
    // Whether the display has lost what the window showed (an uncovered window, a restored or resized one)
    // since the last call, so that the next picture must be shown whole though nothing in it changed.
    bool TakeLostPicture() { return std::exchange(isPictureLost, false); }

    // The name that a key is reported by, from one written in any case; nothing if there is no such key.
    static std::optional<std::string> FindKeyName(const std::string& written);

    // Tells the player, in a box of the desktop's own, why the game cannot go on. Works with no
    // window open, and does nothing with no display.
    static void ShowError(const std::string& title, const std::string& message);

private:
    void Close();
    void FindPartShowing();
    // Every way of showing a picture keeps to one schedule of sixtieths of a second.
    void AwaitTurn() const;
    void EndTurn();
    void MatchScreenSize();
    void MatchRealSize();
    Vec2 ToScreen(int x, int y) const;
    int FingerId(std::int64_t finger, bool isLifted);

    SDL_Window* handle = nullptr;
    void* context = nullptr;
    bool isMinimised = false;
    Vec2 mousePosition{0, 0};
    std::vector<std::pair<std::int64_t, int>> fingers;  // The system's id and ours, while down.
    std::chrono::steady_clock::time_point nextSwap;
    bool isPictureLost = true;
    // Whether the next picture must be swapped in whole, for the back buffer's size is in doubt.
    bool isSwapDue = false;
    // GLX's copy of a part of the back buffer to the window, with the display and window it takes; none
    // where the context is not GLX's or lacks it.
    void* copySubBuffer = nullptr;
    void* x11Display = nullptr;
    unsigned long x11Window = 0;
    // When the last change of mode is taken to have been answered by the window manager.
    std::optional<std::chrono::steady_clock::time_point> modeSettlesAt;
};

}  // namespace engine

#include "engine/render/window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <fmt/core.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <GL/glx.h>
#endif
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/main_loop.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr std::chrono::nanoseconds PictureInterval{1'000'000'000 / 60};
constexpr int MinimisedNapMilliseconds = 250;
// Long enough for a window manager to have answered a request for full screen, or to have left it alone.
constexpr std::chrono::milliseconds ModeSettleTime{500};

// With no display SDL falls back on a driver that shows nothing, which nobody wants unasked.
bool HasDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver != "offscreen" && driver != "dummy") || SDL_getenv("SDL_VIDEODRIVER");
}

// The size the display server gives the window, in pixels; nothing where it cannot be asked.
std::optional<glm::ivec2> RealWindowSize(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    XWindowAttributes attributes;
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
        XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) {
        return glm::ivec2(attributes.width, attributes.height);
    }
#endif
    return std::nullopt;
}

#if defined(SDL_VIDEO_DRIVER_X11)
// The first X error met while a part of the back buffer is shown, if any.
std::optional<XErrorEvent> partError;

int NotePartError(Display*, XErrorEvent* error) {
    if (!partError) {
        partError = *error;
    }
    return 0;
}
#endif

}  // namespace

Window::Window(const WindowSettings& settings) {
    const auto fail = [this](std::string_view what, std::string reason) {
        Close();
        throw DisplayError(fmt::format("{}: {}", what, reason));
    };
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail("Cannot open a window", SDL_GetError());
    }
    if (!HasDisplay()) {
        fail("Cannot open a window", "there is no display. Start the game from a desktop session.");
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(bits, 8);
    }
    // Neither depth nor stencil: a software rasteriser takes upright rectangles whole, and leaves out what
    // an opaque one covers, only where none is bound. The ground's marks are cut on the CPU, and shape
    // masks are drawn in a target of their own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (settings.isFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    handle = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              settings.width, settings.height, flags);
    context = handle ? SDL_GL_CreateContext(handle) : nullptr;
    if (!context) {
        fail("The game needs OpenGL ES 3.0, which this display does not offer", SDL_GetError());
    }
    SDL_SetWindowMinimumSize(handle, 320, 240);
    if (SDL_GL_SetSwapInterval(-1) != 0) {
        SDL_GL_SetSwapInterval(1);
    }
    FindPartShowing();
    MatchScreenSize();
    if (settings.isFullscreen) {
        modeSettlesAt = std::chrono::steady_clock::now() + ModeSettleTime;
    }
}

Window::~Window() {
    Close();
}

// SDL makes a GLX context on X11 wherever GLX offers OpenGL ES, and otherwise an EGL one, which shows
// only whole pictures here.
void Window::FindPartShowing() {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(handle, &info) || info.subsystem != SDL_SYSWM_X11 || !glXGetCurrentContext()) {
        return;
    }
    Display* display = info.info.x11.display;
    std::istringstream extensions(glXQueryExtensionsString(display, DefaultScreen(display)));
    for (std::string extension; extensions >> extension;) {
        if (extension == "GLX_MESA_copy_sub_buffer") {
            copySubBuffer = SDL_GL_GetProcAddress("glXCopySubBufferMESA");
            x11Display = display;
            x11Window = info.info.x11.window;
        }
    }
#endif
}

void Window::Close() {
    if (context) {
        SDL_GL_DeleteContext(context);
    }
    if (handle) {
        SDL_DestroyWindow(handle);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::vector<WindowEvent> Window::PollEvents() {
    using namespace window_event;
    if (isMinimised) {
        SDL_WaitEventTimeout(nullptr, MinimisedNapMilliseconds);
    }
    std::vector<WindowEvent> events;
    const auto setMinimised = [&](bool value) {
        if (std::exchange(isMinimised, value) != value) {
            events.emplace_back(Visibility{!value});
        }
    };
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT:
                events.emplace_back(Quit{});
                break;
            case SDL_MOUSEMOTION:
                mousePosition = ToScreen(event.motion.x, event.motion.y);
                events.emplace_back(Pointer{PointerPhase::Move, 0, mousePosition});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    mousePosition = ToScreen(event.button.x, event.button.y);
                    const bool isDown = event.type == SDL_MOUSEBUTTONDOWN;
                    events.emplace_back(
                        Pointer{isDown ? PointerPhase::Down : PointerPhase::Up, 0, mousePosition});
                }
                break;
            case SDL_MOUSEWHEEL:
                events.emplace_back(Wheel{mousePosition, {event.wheel.preciseX, event.wheel.preciseY}});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                           : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                        : PointerPhase::Move;
                events.emplace_back(
                    Pointer{phase, FingerId(event.tfinger.fingerId, phase == PointerPhase::Up),
                            Vec2(event.tfinger.x, 1 - event.tfinger.y) * Global<Screen>().Size()});
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (event.key.keysym.sym != SDLK_F11) {
                    events.emplace_back(Key{SDL_GetKeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN,
                                            event.key.repeat != 0});
                } else if (event.type == SDL_KEYDOWN && !event.key.repeat) {
                    SetFullscreen(!IsFullscreen());
                }
                break;
            case SDL_TEXTINPUT:
                events.emplace_back(Text{event.text.text});
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        MatchScreenSize();
                        isPictureLost = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        isPictureLost = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        setMinimised(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        setMinimised(false);
                        isPictureLost = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        events.emplace_back(Focus{event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED});
                        break;
                    default:  // Moves, exposures and the rest change nothing the game sees.
                        break;
                }
                break;
            default:  // The other event types are not input this game reads.
                break;
        }
    }
    if (modeSettlesAt && std::chrono::steady_clock::now() >= *modeSettlesAt) {
        modeSettlesAt.reset();
        MatchRealSize();
    }
    return events;
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(handle) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetIcon(const Sprite& icon) {
    const Bitmap picture = icon.texture->Decode();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return LogWarning(fmt::format("The window keeps its plain icon: {}", SDL_GetError()));
    }
    const int rowBytes = picture.width * picture.channels;
    for (int row = 0; row < picture.height; ++row) {
        std::copy_n(picture.bytes.data() + (picture.height - 1 - row) * rowBytes, rowBytes,
                    static_cast<std::uint8_t*>(surface->pixels) + row * surface->pitch);
    }
    SDL_SetWindowIcon(handle, surface);
    SDL_FreeSurface(surface);
}

void Window::SetFullscreen(bool value) {
    SDL_SetWindowFullscreen(handle, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    modeSettlesAt = std::chrono::steady_clock::now() + ModeSettleTime;
}

void Window::Swap() {
    AwaitTurn();
    SDL_GL_SwapWindow(handle);
    isSwapDue = false;
    EndTurn();
}

void Window::ShowPart(glm::ivec4 pixels) {
#if defined(SDL_VIDEO_DRIVER_X11)
    using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);
    AwaitTurn();
    // The X server refuses a part that lies outside the back buffer with a "BadValue", which Xlib's own
    // handler answers by ending the program; the copy's errors alone are caught, its requests being
    // bracketed by syncs, and any other error is handed on as it would have been.
    Display* display = static_cast<Display*>(x11Display);
    XSync(display, False);
    partError.reset();
    const XErrorHandler previous = XSetErrorHandler(NotePartError);
    reinterpret_cast<CopySubBuffer>(copySubBuffer)(display, x11Window, pixels.x, pixels.y,
                                                   pixels.z - pixels.x, pixels.w - pixels.y);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (partError) {
        if (partError->error_code != BadValue && previous) {
            previous(display, &*partError);
        }
        isPictureLost = true;
        isSwapDue = true;
    }
    EndTurn();
#else
    (void)pixels;
#endif
}

void Window::ShowNothingNew() {
    AwaitTurn();
    EndTurn();
}

void Window::AwaitTurn() const {
    std::this_thread::sleep_until(nextSwap);
}

void Window::EndTurn() {
    // A late picture moves the schedule, so that a 60 Hz display sets the pace by itself.
    nextSwap = std::max(nextSwap + PictureInterval, std::chrono::steady_clock::now());
}

std::optional<std::string> Window::FindKeyName(const std::string& written) {
    const SDL_Keycode key = SDL_GetKeyFromName(written.c_str());
    return key == SDLK_UNKNOWN ? std::nullopt : std::optional<std::string>(SDL_GetKeyName(key));
}

// The box is shown by a helper process, in a process group of its own with whatever it starts in turn (the
// desktop's box may well be a process of its own). The game waits for it, but a quit signal takes the box
// down and ends the wait; and should the game itself be killed, the kernel tells the helper, which ends its
// group.
void Window::ShowError(const std::string& title, const std::string& message) {
    const pid_t game = getpid();
    const pid_t helper = fork();
    if (helper < 0) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
        return;
    }
    if (helper == 0) {
        setpgid(0, 0);
        struct sigaction ending = {};
        ending.sa_handler = [](int) { kill(0, SIGKILL); };
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            sigaction(signal, &ending, nullptr);
        }
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != game) {
            _exit(EXIT_FAILURE);  // The game was gone before the helper was told to follow it.
        }
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
        kill(0, SIGKILL);  // Whatever the box left running goes with it.
    }
    setpgid(helper, helper);  // Set on both sides, so that it holds before either goes on.
    int status = 0;
    while (waitpid(helper, &status, WNOHANG) == 0) {
        if (WasSignalled()) {
            kill(-helper, SIGKILL);
            waitpid(helper, &status, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void Window::MatchScreenSize() {
    isSwapDue = true;
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(handle, &width, &height);
    Global<Screen>().Resize(width, height);
}

// SDL keeps the size it asked for, on entering full screen and on leaving it, even when the window never
// changed. A window that is not the size SDL believes is taken back to a plain window of its real size, so
// that the game, the pointer and the next F11 all start from the truth.
void Window::MatchRealSize() {
    const std::optional<glm::ivec2> real = RealWindowSize(handle);
    glm::ivec2 believed;
    SDL_GetWindowSize(handle, &believed.x, &believed.y);
    if (!real || *real == believed) {
        return;
    }
    if (IsFullscreen()) {
        SDL_SetWindowFullscreen(handle, 0);
    }
    SDL_SetWindowSize(handle, real->x, real->y);
    MatchScreenSize();
}

Vec2 Window::ToScreen(int x, int y) const {
    glm::ivec2 points;
    glm::ivec2 pixels;
    SDL_GetWindowSize(handle, &points.x, &points.y);
    SDL_GL_GetDrawableSize(handle, &pixels.x, &pixels.y);
    return Vec2(x, points.y - y) * (Vec2(pixels) / Vec2(points));
}

int Window::FingerId(std::int64_t finger, bool isLifted) {
    auto known = std::ranges::find(fingers, finger, &std::pair<std::int64_t, int>::first);
    if (known == fingers.end()) {
        known = fingers.insert(known, {finger, fingers.empty() ? 1 : fingers.back().second + 1});
    }
    const int id = known->second;
    if (isLifted) {
        fingers.erase(known);
    }
    return id;
}

}  // namespace engine

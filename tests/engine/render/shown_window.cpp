/*
 * Opens windows for tests and works on the shown window through Xlib, past the engine and SDL. The
 * pixel, exposure and resize functions find their window through the GL context current on the
 * calling thread, so a window must be open and its context current before they are called.
 */
#include "engine/render/shown_window.h"

#include <GL/glx.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdio>
#include <string_view>

#include "engine/core/global.h"
#include "engine/render/graphics.h"

namespace engine {

Window& OpenTestWindow(const WindowSettings& settings) {
    constexpr int Tries = 5;
    for (int attempt = 1;; ++attempt) {
        try {
            return Global<Graphics>().OpenWindow(settings);
        } catch (const DisplayError& error) {
            // Only the X driver's failing start is tried again: any other fault fails the test at once.
            if (attempt == Tries || !std::string_view(error.what()).ends_with("x11 not available")) {
                // The fifth failure, or one of another kind, goes on to the caller unchanged.
                throw;
            }
            std::fprintf(stderr, "The test's window did not open (%s); trying again.\n", error.what());
        }
    }
}

std::optional<std::vector<std::uint8_t>> ShownWindowPixels(int width, int height) {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (!display || !window) {
        return std::nullopt;
    }
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) {
        return std::nullopt;
    }
    // Moves a colour's bits down to the lowest place: under the mask 0xff0000 the shift is 16, so
    // pixel 0x336699 gives 0x33.
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        return static_cast<std::uint8_t>((pixel & mask) >> std::countr_zero(mask));
    };
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height * 4);
    // An X image counts its rows from the top, so the last is taken first.
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, row);
            pixels.insert(pixels.end(), {channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                                         channel(pixel, image->blue_mask), 255});
        }
    }
    XDestroyImage(image);
    return pixels;
}

bool LoseShownWindowPixels() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (!display || !window) {
        return false;
    }
    // A width and height of zero reach to the window's far edges, and True asks for Expose events.
    XClearArea(display, window, 0, 0, 0, 0, True);
    XSync(display, False);
    return true;
}

bool ResizeShownWindow(int width, int height) {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (!display || !window) {
        return false;
    }
    XResizeWindow(display, window, width, height);
    // Waits until the server has handled the resize; False leaves the events it caused in the
    // queue for SDL to read.
    XSync(display, False);
    return true;
}

}  // namespace engine

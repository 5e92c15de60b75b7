#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/window.h"

namespace engine {

// Opens the window for a test. SDL's X driver, started again and again in one process as the tests start
// it, now and then fails to open its display ("x11 not available"), which the game, which starts it once,
// has not been seen to meet; that failure alone is tried again a few times, each told on standard error.
Window& OpenTestWindow(const WindowSettings& settings);

// What the X server shows of the window that the current GL context draws into, for the tests of what a
// player sees. Nothing where that context is not GLX's.

// The window's pixels laid out as a captured picture: rows from the bottom, bytes of red, green, blue and an
// opaque alpha.
std::optional<std::vector<std::uint8_t>> ShownWindowPixels(int width, int height);
// Makes the server lose what the window shows, as an uncovered window with no backing store does; the
// server then asks the window for its pixels again. Whether there was such a window.
bool LoseShownWindowPixels();
// Gives the window another size at the server alone, as another client can, so that SDL learns of it only
// from the server's event, once its events are next read. Whether there was such a window.
bool ResizeShownWindow(int width, int height);

}  // namespace engine

/*
 * Holds the picture's size in pixels, seeded from the engine's options, and announces a resize
 * that really changes it.
 */
#include "engine/render/screen.h"

#include "engine/engine.h"

namespace engine {

Screen::Screen()
    : width(Engine::Current().Options().screenWidth), height(Engine::Current().Options().screenHeight) {}

void Screen::Resize(int newWidth, int newHeight) {
    if (newWidth > 0 && newHeight > 0 && (newWidth != width || newHeight != height)) {
        width = newWidth;
        height = newHeight;
        // Raised after both fields are set, so listeners read the new size.
        OnResized.Raise();
    }
}

}  // namespace engine

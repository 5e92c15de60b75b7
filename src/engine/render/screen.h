#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {

// The size of the picture in pixels: the window's, or whatever a headless run asks for. Reached as
// `Global<Screen>()`.
class Screen {
public:
    Event<> OnResized;

    Screen();

    int Width() const { return width; }
    int Height() const { return height; }
    Vec2 Size() const { return Vec2(width, height); }
    float Aspect() const { return Size().x / Size().y; }
    // The part that no notch or rounded corner hides: on a desktop, all of it.
    Rect SafeArea() const { return Rect::FromMinMax({0, 0}, Size()); }

    void Resize(int newWidth, int newHeight);

private:
    int width;
    int height;
};

}  // namespace engine

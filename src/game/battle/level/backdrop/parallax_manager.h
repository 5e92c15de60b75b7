#pragma once

#include <stdexcept>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Camera;
}

namespace game::arena {
struct ColorScheme;
}  // namespace game::arena

namespace game::level {

class CameraController;

// clang-format off
struct BackgroundException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// One picture plane of a backdrop. A speed of 1 follows the camera; 0 stays put.
struct ParallaxLayer {
    engine::Ref<engine::SceneObject> layerTransform;
    engine::Vec2 speedMultiplier{1};
    float scaleMultiplier = 1;  // 0 keeps the authored scale at any zoom.
    engine::Vec2 baseScale{1};  // Taken when the backdrop is initialized.

    static void Describe(engine::Schema<ParallaxLayer>& schema);
};

// Moves and scales a backdrop's layers after every move of the battle's camera, so that farther layers
// drift more slowly and grow with the zoom.
class ParallaxManager final : public engine::Component {
public:
    static void Describe(engine::Schema<ParallaxManager>& schema);

    void Initialize(CameraController& controller);
    void Deinitialize();

    engine::Camera& GameplayCamera() const;
    const std::vector<ParallaxLayer>& Layers() const { return layers; }
    // Places every layer for a camera of that size at that place.
    void Follow(float cameraSize, engine::Vec2 cameraPosition);

private:
    void OnCameraUpdated();

    float baseCameraScale = 35;  // The camera size at which the layers have their authored scale.
    engine::Vec2 globalOffset{0};
    std::vector<ParallaxLayer> layers;
    engine::Ref<CameraController> cameraController;
};

// Hangs the colour scheme's backdrop behind the battle, and shows or hides it as the developer overrides
// say.
class BackgroundController final : public engine::Component {
public:
    // Throws BackgroundException when the backdrop has no ParallaxManager.
    void Initialize(CameraController& cameraController, const arena::ColorScheme& colorScheme);
    void Deinitialize();

    ParallaxManager* CreatedBackground() const { return createdBackground.Get(); }

private:
    void ShowAsOverridden();

    engine::Ref<ParallaxManager> createdBackground;
};

void RegisterBackdropTypes(engine::TypeRegistry& types);

}  // namespace game::level

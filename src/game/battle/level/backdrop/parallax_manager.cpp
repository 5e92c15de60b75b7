/*
 * Places a backdrop's layers anew each time the battle's camera has moved, and creates and tears
 * down the backdrop that holds them. BackgroundController builds the backdrop from the colour
 * scheme's template and hands the camera controller to the ParallaxManager found on it. From then
 * on the camera controller's event leads through OnCameraUpdated to Follow. Layers are placed from
 * the current camera and their stored base scale, not from their last place, so no error builds up
 * from move to move.
 */
#include "game/battle/level/backdrop/parallax_manager.h"

#include "engine/render/camera.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/level/camera/camera_controller.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/object_creator.h"

namespace game::level {

void ParallaxLayer::Describe(engine::Schema<ParallaxLayer>& schema) {
    schema.Field("layerTransform", &ParallaxLayer::layerTransform)
        .Field("speedMultiplier", &ParallaxLayer::speedMultiplier)
        .Field("scaleMultiplier", &ParallaxLayer::scaleMultiplier);
}

void ParallaxManager::Describe(engine::Schema<ParallaxManager>& schema) {
    schema.Field("baseCameraScale", &ParallaxManager::baseCameraScale)
        .Field("globalOffset", &ParallaxManager::globalOffset)
        .Field("layers", &ParallaxManager::layers);
}

void ParallaxManager::Initialize(CameraController& controller) {
    cameraController = &controller;
    controller.OnCameraUpdated.Add(this, &ParallaxManager::OnCameraUpdated);
    // Follow overwrites the local scale, so the authored one has to be read here, before the first
    // camera update.
    for (ParallaxLayer& layer : layers) {
        layer.baseScale = layer.layerTransform->LocalScale();
    }
}

void ParallaxManager::Deinitialize() {
    if (cameraController) {
        cameraController->OnCameraUpdated.RemoveAll(this);
    }
}

engine::Camera& ParallaxManager::GameplayCamera() const {
    return cameraController->MainCamera();
}

void ParallaxManager::OnCameraUpdated() {
    const engine::Camera& camera = GameplayCamera();
    Follow(camera.OrthographicSize(), camera.Object().Position2());
}

void ParallaxManager::Follow(float cameraSize, engine::Vec2 cameraPosition) {
    for (const ParallaxLayer& layer : layers) {
        // At a camera size of 70 against a base of 35, a scaleMultiplier of 0.5 gives 0.5 * (2 -
        // 1) + 1 = 1.5. The base is a divisor and must not be 0.
        const float scale = layer.scaleMultiplier * (cameraSize / baseCameraScale - 1) + 1;
        // This scales the layer about the camera's centre. With speed 0.8, scale 1.5 and the
        // camera at x = 100, the unscaled layer would sit at 80, 20 short of the centre; scaled,
        // the gap is 30, and -0.2 * 1.5 + 1 = 0.7 puts it at 70.
        const engine::Vec2 follow = (layer.speedMultiplier - 1.f) * scale + 1.f;
        engine::SceneObject& target = *layer.layerTransform;
        target.SetPosition(engine::Vec3(follow * cameraPosition + globalOffset, target.Position().z));
        target.SetLocalScale(scale * layer.baseScale);
    }
}

void BackgroundController::Initialize(CameraController& cameraController,
                                      const arena::ColorScheme& colorScheme) {
    const engine::Ref<engine::SceneObject> backdrop =
        services::ObjectCreator::CreateObject<engine::SceneObject>(colorScheme.backgroundTemplate, &Object());
    createdBackground = backdrop ? backdrop->GetComponent<ParallaxManager>() : nullptr;
    if (!createdBackground) {
        // Copied before the object is destroyed, since the message still needs it.
        const std::string name = backdrop ? backdrop->Name() : std::string();
        if (backdrop) {
            services::ObjectCreator::DestroyObject(*backdrop);
        }
        throw BackgroundException("There is no ParallaxManager attached to the background " + name);
    }
    createdBackground->Initialize(cameraController);
    // The event tells only of later changes, so the present state is applied once by hand.
    ShowAsOverridden();
    overrides::DevOverrides().enableBackground.OnStateChanged.Add(this,
                                                                  &BackgroundController::ShowAsOverridden);
}

void BackgroundController::Deinitialize() {
    overrides::DevOverrides().enableBackground.OnStateChanged.RemoveAll(this);
    if (createdBackground) {
        // Unsubscribes from the camera before its object goes, so that the event keeps no handler
        // of a destroyed component.
        createdBackground->Deinitialize();
        services::ObjectCreator::DestroyObject(createdBackground->Object());
    }
    createdBackground = nullptr;
}

void BackgroundController::ShowAsOverridden() {
    if (createdBackground) {
        createdBackground->Object().SetActive(overrides::DevOverrides().enableBackground.IsOn());
    }
}

void RegisterBackdropTypes(engine::TypeRegistry& types) {
    types.Add<ParallaxManager>("ParallaxManager").Add<BackgroundController>("BackgroundController");
}

}  // namespace game::level

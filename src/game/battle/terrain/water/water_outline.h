#pragma once

#include <optional>
#include <vector>

#include "engine/scene/template.h"
#include "game/battle/terrain/water/camera_effects.h"

namespace game::terrain {

// What a RenderObjects draws, and into which global texture.
struct RenderObjectsSettings {
    std::string keyword;                      // On for every shader while the pass exists.
    engine::Ref<engine::SceneObject> holder;  // The camera's parent; by default the source camera.
    engine::LayerMask mask;
    engine::Color backgroundColor = engine::Color::Clear();
    bool clearBuffers = true;  // Whether to drop the passes copied from the source camera.
    std::string textureName;
    int resolutionDivider = 0;  // Halvings of the screen's size.
    engine::TextureFormat colorFormat = engine::TextureFormat::Rgba8;
    engine::Asset<engine::Shader> replacement;
    std::vector<engine::Template<CameraEffect>> effectTemplates;

    static void Describe(engine::Schema<RenderObjectsSettings>& schema);
};

// For as long as it lives, draws some layers through a twin of a camera into a global texture, just before
// that camera draws.
class RenderObjects {
public:
    RenderObjects(engine::Camera& source, RenderObjectsSettings renderSettings);
    RenderObjects(const RenderObjects&) = delete;
    ~RenderObjects();

    bool IsEnabled() const { return camera->IsEnabled(); }
    void SetEnable(bool enable) { camera->SetEnabled(enable); }
    const std::vector<engine::Ref<CameraEffect>>& Effects() const { return effects; }

private:
    void CreateCamera(engine::Camera& source, std::shared_ptr<engine::Texture> target);

    RenderObjectsSettings settings;
    engine::Ref<engine::Camera> camera;
    std::vector<engine::Ref<CameraEffect>> effects;
};

// Draws the water's silhouette off screen, blurs it and lays it over the main camera's backdrop: a haze
// that hugs the waves.
class WaterOutline final : public DirtableBehaviour {
public:
    static void Describe(engine::Schema<WaterOutline>& schema);

    void SetPause(bool pause);

private:
    void EnableInternal() override;
    void DisableInternal() override;

    engine::Template<BlitToCameraEffect> blitToCameraTemplate;
    engine::Asset<engine::Material> waterVertical;
    RenderObjectsSettings renderSettings;

    std::optional<RenderObjects> renderer;
    engine::Ref<BlitToCameraEffect> effect;
};

}  // namespace game::terrain

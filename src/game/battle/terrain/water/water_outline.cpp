/*
 * Draws chosen layers into an off-screen texture and lays that texture over the main camera's
 * picture. WaterOutline creates a RenderObjects when enabled, which builds a twin of the main
 * camera, publishes its target as a global texture and attaches the effects; a separate blit
 * effect on the main camera then reads the texture by the same name. Disabling takes both down
 * again, the reader before the texture.
 */
#include "game/battle/terrain/water/water_outline.h"

#include "engine/engine.h"
#include "engine/render/graphics.h"
#include "engine/scene/schema.h"

namespace game::terrain {
namespace {

// Destruction waits for the end of the step; the picture must change at once.
void Discard(engine::SceneObject& object) {
    // The object may already be going, for instance along with its parent, and is then left alone.
    if (!object.IsDoomed()) {
        object.SetActive(false);
        object.Destroy();
    }
}

}  // namespace

void RenderObjectsSettings::Describe(engine::Schema<RenderObjectsSettings>& schema) {
    schema.Field("keyword", &RenderObjectsSettings::keyword)
        .Field("holder", &RenderObjectsSettings::holder)
        .Field("mask", &RenderObjectsSettings::mask)
        .Field("backgroundColor", &RenderObjectsSettings::backgroundColor)
        .Field("clearBuffers", &RenderObjectsSettings::clearBuffers)
        .Field("textureName", &RenderObjectsSettings::textureName)
        .Field("resolutionDivider", &RenderObjectsSettings::resolutionDivider)
        .Field("colorFormat", &RenderObjectsSettings::colorFormat)
        .Field("replacement", &RenderObjectsSettings::replacement)
        .Field("effectTemplates", &RenderObjectsSettings::effectTemplates);
}

RenderObjects::RenderObjects(engine::Camera& source, RenderObjectsSettings renderSettings)
    : settings(std::move(renderSettings)) {
    // The divider is a shift, so it must not be negative: 2 turns 1920 x 1080 into 480 x 270. The
    // lower bound of 1 keeps a large divider from asking for an empty texture.
    const auto target = engine::Texture::RenderTarget(
        std::max(source.PixelWidth() >> settings.resolutionDivider, 1),
        std::max(source.PixelHeight() >> settings.resolutionDivider, 1), {.format = settings.colorFormat});
    CreateCamera(source, target);
    auto& graphics = engine::Global<engine::Graphics>();
    graphics.Globals().SetTexture(settings.textureName, target);
    if (!settings.keyword.empty()) {
        graphics.EnableKeyword(settings.keyword);
    }
    for (const engine::Template<CameraEffect>& effectTemplate : settings.effectTemplates) {
        if (effectTemplate) {
            effects.emplace_back(effectTemplate.Instantiate(&camera->Object()))->SetCamera(camera.Get());
        }
    }
    camera->Object().SetActive(true);
}

RenderObjects::~RenderObjects() {
    // Graphics may be gone before this object is, so the lookup here is the one that can return
    // null.
    if (auto* graphics = engine::FindGlobal<engine::Graphics>()) {
        graphics->DisableKeyword(settings.keyword);
        graphics->Globals().Remove(settings.textureName);
    }
    if (camera) {
        Discard(camera->Object());
    }
}

// It starts inactive, so that each effect builds once, with the camera ready.
void RenderObjects::CreateCamera(engine::Camera& source, std::shared_ptr<engine::Texture> target) {
    engine::SceneObject& object = engine::SceneObject::Create(
        settings.textureName + " Camera", settings.holder ? settings.holder.Get() : &source.Object());
    object.SetActive(false);
    camera = object.AddComponent<engine::Camera>();
    // The copy has to come before the setters below, or it would overwrite them with the source's
    // values.
    camera->CopyFrom(source);
    if (settings.clearBuffers) {
        camera->RemoveAllCommandBuffers();
    }
    camera->SetClears(true);
    camera->SetBackgroundColor(settings.backgroundColor);
    // A lower depth draws earlier, so the texture is filled before the source camera's effects
    // read it.
    camera->SetDepth(source.Depth() - 1);
    camera->SetTarget(std::move(target));
    camera->SetCullingMask(settings.mask);
    camera->SetReplacementShader(settings.replacement.Shared());
    // The source zooms all through a battle, and the two pictures must stay in register.
    engine::Engine::Current()
        .On(engine::Phase::EndOfFrame)
        .Add(camera.Get(), [twin = camera, original = engine::Ref(&source)] {
            // The source can be destroyed before its twin. Only the size is carried over each
            // frame; the other settings stay as they were copied at creation.
            if (original) {
                twin->SetOrthographicSize(original->OrthographicSize());
            }
        });
}

void WaterOutline::Describe(engine::Schema<WaterOutline>& schema) {
    schema.Field("blitToCameraTemplate", &WaterOutline::blitToCameraTemplate)
        .Field("waterVertical", &WaterOutline::waterVertical)
        .Field("renderSettings", &WaterOutline::renderSettings)
        .Action("SetPause", &WaterOutline::SetPause);
}

void WaterOutline::SetPause(bool pause) {
    if (renderer) {
        // This stops the twin camera only, so the blit effect goes on showing whatever the texture
        // holds. The pause is not remembered: enabling again builds a new, running renderer.
        renderer->SetEnable(!pause);
    }
}

void WaterOutline::EnableInternal() {
    const engine::Ref<engine::Camera> mainCamera = engine::Camera::Main();
    if (!mainCamera) {
        return;
    }
    // Any earlier renderer is destroyed before the new one is built, so its destructor cannot
    // remove the texture and keyword that the new one sets. The settings are passed as a copy and
    // stay usable for the next time.
    renderer.emplace(*mainCamera, renderSettings);
    if (blitToCameraTemplate && !effect) {
        effect = blitToCameraTemplate.Instantiate(&mainCamera->Object());
        // The effect is held off until its texture, stage, target and material are all set.
        effect->SetEnabled(false);
        effect->SetTextureName(renderSettings.textureName);
        effect->SetEvent(engine::CameraStage::AfterOpaque);
        effect->SetTarget(engine::CommandBuffer::CameraTarget);
        effect->SetMaterial(waterVertical);
        effect->SetEnabled(true);
    }
}

void WaterOutline::DisableInternal() {
    if (effect) {
        // Clearing the reference first lets the next EnableInternal create a new effect, since it
        // does so only when there is none.
        Discard(std::exchange(effect, nullptr)->Object());
    }
    renderer.reset();
}

}  // namespace game::terrain

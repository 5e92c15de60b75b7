/*
 * Records rendering commands into a buffer and keeps that buffer attached to a camera while the
 * component is enabled. DirtableBehaviour drives the cycle: setters mark it dirty, and the next
 * Update tears the old build down and makes a new one. CameraEffect finds the camera and owns the
 * attaching and detaching, and its subclasses only record their passes in EnableEffect.
 */
#include "game/battle/terrain/water/camera_effects.h"

#include "engine/core/text.h"
#include "engine/scene/schema.h"

namespace game::terrain {

void DirtableBehaviour::Enable() {
    EnableInternal();
    isBuilt = true;
}

void DirtableBehaviour::Disable() {
    DisableInternal();
    isBuilt = false;
}

// Tearing down first makes this serve as a rebuild too; on a first enable isBuilt is false and
// nothing is torn down.
void DirtableBehaviour::OnEnabled() {
    OnDisabled();
    // This build sees every change so far.
    isDirty = false;
    // With the flag cleared beforehand, a SetDirty made during the build survives and causes
    // another one.
    Enable();
}

void DirtableBehaviour::OnDisabled() {
    if (isBuilt) {
        Disable();
    }
}

void DirtableBehaviour::Update(float) {
    if (isDirty) {
        OnEnabled();
    }
}

void CameraEffect::Describe(engine::Schema<CameraEffect>& schema) {
    schema.Property("event", &CameraEffect::Event, &CameraEffect::SetEvent)
        .Field("camera", &CameraEffect::pendingCamera);
}

void CameraEffect::SetEvent(engine::CameraStage value) {
    stage = value;
    SetDirty();
}

void CameraEffect::SetCamera(engine::Camera* value) {
    pendingCamera = value;
    SetDirty();
}

void CameraEffect::EnableInternal() {
    attachedCamera = pendingCamera ? pendingCamera.Get() : Object().GetComponentInParent<engine::Camera>();
    pendingCamera = nullptr;
    if (!attachedCamera) {
        SetEnabled(false);
        return;
    }
    // SetEvent changes `stage` at once, but the buffer must later be removed from the stage it was
    // added to, so that one is remembered.
    attachedStage = stage;
    buffer = std::make_shared<engine::CommandBuffer>();
    buffer->name = EffectName();
    EnableEffect(*buffer, *attachedCamera);
    attachedCamera->AddCommandBuffer(attachedStage, buffer);
}

void CameraEffect::DisableInternal() {
    if (buffer && attachedCamera) {
        attachedCamera->RemoveCommandBuffer(attachedStage, *buffer);
    }
    buffer.reset();
}

void BlurEffect::Describe(engine::Schema<BlurEffect>& schema) {
    schema.Base<CameraEffect>()
        .Field("filterMode", &BlurEffect::filterMode)
        .Field("format", &BlurEffect::format)
        .Field("blurMaterial", &BlurEffect::blurMaterial)
        .Field("count", &BlurEffect::count)
        .Field("radius", &BlurEffect::radius);
}

// Level 0 is the camera's target, and each further level halves the size. With count 2 and a
// target of 1920 by 1080, the passes go from the target to 960 by 540, to 480 by 270, and back the
// same way. A count of 0 records nothing.
void BlurEffect::EnableEffect(engine::CommandBuffer& commands, const engine::Camera& target) {
    const auto nameOf = [](int level) {
        return level == 0 ? engine::CommandBuffer::CameraTarget : engine::Format("BlurTemp {0}", level - 1);
    };
    const auto sizeOf = [&target](int level) {
        // The shift can reach zero on deep levels, so a side is kept at one pixel or more.
        return glm::ivec2(std::max(target.PixelWidth() >> level, 1),
                          std::max(target.PixelHeight() >> level, 1));
    };
    const auto setOffsetsFor = [&](int level) {
        commands.SetGlobalVector("_MainTex_Offsets", {radius / 2 / engine::Vec2(sizeOf(level)), 0, 0});
    };
    for (int level = 1; level <= count; ++level) {
        commands.GetTemporaryTarget(nameOf(level), sizeOf(level).x, sizeOf(level).y,
                                    {.filter = filterMode, .format = format});
        setOffsetsFor(level - 1);
        commands.Blit(nameOf(level - 1), nameOf(level), blurMaterial.Shared(), 0);
    }
    for (int level = count; level >= 1; --level) {
        commands.Blit(nameOf(level), nameOf(level - 1), blurMaterial.Shared(), 1);
        setOffsetsFor(level);
        // Nothing reads this level again once it has been drawn into the larger one.
        commands.ReleaseTemporaryTarget(nameOf(level));
    }
}

void BlitToCameraEffect::Describe(engine::Schema<BlitToCameraEffect>& schema) {
    schema.Base<CameraEffect>()
        .Property("target", &BlitToCameraEffect::Target, &BlitToCameraEffect::SetTarget)
        .Property("textureName", &BlitToCameraEffect::TextureName, &BlitToCameraEffect::SetTextureName)
        .Property("material", &BlitToCameraEffect::GetMaterial, &BlitToCameraEffect::SetMaterial);
}

void BlitToCameraEffect::SetTarget(std::string value) {
    destination = std::move(value);
    SetDirty();
}

void BlitToCameraEffect::SetTextureName(std::string value) {
    textureName = std::move(value);
    SetDirty();
}

void BlitToCameraEffect::SetMaterial(engine::Asset<engine::Material> value) {
    material = std::move(value);
    SetDirty();
}

void BlitToCameraEffect::EnableEffect(engine::CommandBuffer& commands, const engine::Camera&) {
    // Without a texture name the attached buffer stays empty; setting one later marks the effect
    // dirty and records the blit.
    if (!engine::IsBlank(textureName)) {
        commands.Blit(textureName, destination, material.Shared());
    }
}

}  // namespace game::terrain

#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/render/camera.h"
#include "engine/render/command_buffer.h"

namespace game::terrain {

// A component whose state is built when it is enabled, torn down when it is disabled, and built afresh in
// the frame after it is marked dirty.
class DirtableBehaviour : public engine::Component {
public:
    bool IsDirty() const { return isDirty; }
    void SetDirty() { isDirty = true; }

    void Enable();
    void Disable();

protected:
    virtual void EnableInternal() = 0;
    virtual void DisableInternal() = 0;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void Update(float deltaTime) override;

    bool isBuilt = false;
    bool isDirty = false;
};

// Attaches recorded passes to a camera: the one last set, for one build, or else the nearest above it.
// With no camera it disables itself.
class CameraEffect : public DirtableBehaviour {
public:
    static void Describe(engine::Schema<CameraEffect>& schema);

    engine::CameraStage Event() const { return stage; }
    void SetEvent(engine::CameraStage value);
    void SetCamera(engine::Camera* value);

protected:
    virtual std::string EffectName() const = 0;
    virtual void EnableEffect(engine::CommandBuffer& commands, const engine::Camera& target) = 0;

private:
    void EnableInternal() override;
    void DisableInternal() override;

    engine::CameraStage stage = engine::CameraStage::AfterEverything;
    engine::Ref<engine::Camera> pendingCamera;

    engine::CameraStage attachedStage = engine::CameraStage::AfterEverything;
    engine::Ref<engine::Camera> attachedCamera;
    // Shared with the camera, which runs it while it is attached.
    std::shared_ptr<engine::CommandBuffer> buffer;
};

// Blurs its camera's target by halving it `count` times and doubling it back.
class BlurEffect final : public CameraEffect {
public:
    static void Describe(engine::Schema<BlurEffect>& schema);

private:
    std::string EffectName() const override { return "BlurEffect"; }
    void EnableEffect(engine::CommandBuffer& commands, const engine::Camera& target) override;

    engine::TextureFilter filterMode = engine::TextureFilter::Bilinear;
    engine::TextureFormat format = engine::TextureFormat::R8;
    engine::Asset<engine::Material> blurMaterial;  // Pass 0 on the way down, pass 1 on the way up.
    int count = 0;
    float radius = 16;  // Pixels.
};

// Draws a global texture over a target, its camera's own by default.
class BlitToCameraEffect final : public CameraEffect {
public:
    static void Describe(engine::Schema<BlitToCameraEffect>& schema);

    const std::string& Target() const { return destination; }
    void SetTarget(std::string value);
    const std::string& TextureName() const { return textureName; }
    void SetTextureName(std::string value);
    const engine::Asset<engine::Material>& GetMaterial() const { return material; }
    void SetMaterial(engine::Asset<engine::Material> value);

private:
    std::string EffectName() const override { return "BlitToCameraEffect"; }
    void EnableEffect(engine::CommandBuffer& commands, const engine::Camera& target) override;

    std::string destination = engine::CommandBuffer::CameraTarget;
    std::string textureName;
    engine::Asset<engine::Material> material;
};

}  // namespace game::terrain

/*
 * Keeps the list of enabled cameras and works out which part of the world a camera shows. Enabling
 * and disabling maintain one shared list, which Main searches and All copies and sorts. The point
 * conversions all rest on ViewRect, which is computed afresh from the object's position, the lens
 * settings and the pixel size of the target or screen, so nothing has to be refreshed when those
 * change.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/global.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

constexpr float MinSize = 1e-3f;

struct EnabledCameras {
    std::vector<Ref<Camera>> inOrderEnabled;
};

}  // namespace

void Camera::Describe(Schema<Camera>& schema) {
    schema.Field("orthographicSize", &Camera::orthographicSize)
        .Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("clears", &Camera::clears)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("isMain", &Camera::isMain);
}

Ref<Camera> Camera::Main() {
    Ref<Camera> main;
    for (const Ref<Camera>& camera : Global<EnabledCameras>().inOrderEnabled) {
        main = camera->isMain ? camera : main;
    }
    return main;
}

std::vector<Ref<Camera>> Camera::All() {
    std::vector<Ref<Camera>> cameras = Global<EnabledCameras>().inOrderEnabled;
    // The sort is stable, so cameras of equal depth keep the order they were enabled in: A, B, C
    // with depths 1, 0, 1 draw as B, A, C.
    std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->depth; });
    return cameras;
}

void Camera::OnEnabled() {
    Global<EnabledCameras>().inOrderEnabled.emplace_back(this);
}

void Camera::OnDisabled() {
    std::erase(Global<EnabledCameras>().inOrderEnabled, this);
}

void Camera::AddCommandBuffer(CameraStage stage, std::shared_ptr<const CommandBuffer> buffer) {
    attachments.push_back({stage, std::move(buffer)});
}

void Camera::RemoveCommandBuffer(CameraStage stage, const CommandBuffer& buffer) {
    // Matches by address, so another buffer with the same commands stays. One added twice at this
    // stage goes entirely.
    std::erase_if(attachments, [&](const Attachment& attachment) {
        return attachment.stage == stage && attachment.buffer.get() == &buffer;
    });
}

void Camera::CopyFrom(const Camera& other) {
    Object().SetPosition(other.Object().Position());
    orthographicSize = other.orthographicSize;
    orthographic = other.orthographic;
    fieldOfView = other.fieldOfView;
    depth = other.depth;
    cullingMask = other.cullingMask;
    clears = other.clears;
    backgroundColor = other.backgroundColor;
    target = other.target;
    replacementShader = other.replacementShader;
    attachments = other.attachments;
}

int Camera::PixelWidth() const {
    return target ? target->Width() : Global<Screen>().Width();
}

int Camera::PixelHeight() const {
    return target ? target->Height() : Global<Screen>().Height();
}

float Camera::Aspect() const {
    return float(PixelWidth()) / float(PixelHeight());
}

Rect Camera::ViewRect() const {
    // At z = -10 with a field of view of 60 degrees, half the height is 10 * tan(30°), about 5.77.
    // The clamp keeps the tangent positive and finite.
    const float halfHeight = orthographic ? orthographicSize
                                          : std::abs(Object().Position().z) *
                                                std::tan(Clamp(fieldOfView, 1.f, 179.f) * DegToRad / 2);
    // A size of zero or less, or a perspective camera at z = 0, would otherwise make
    // WorldToViewportPoint divide by zero.
    const float height = 2 * std::max(halfHeight, MinSize);
    return Rect::FromCenter(Object().Position2(), {height * Aspect(), height});
}

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
    const Rect view = ViewRect();
    return (world - view.Min()) / view.Size();
}

Vec2 Camera::ViewportToWorldPoint(Vec2 viewport) const {
    const Rect view = ViewRect();
    return view.Min() + viewport * view.Size();
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    return WorldToViewportPoint(world) * Vec2(PixelWidth(), PixelHeight());
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return ViewportToWorldPoint(screen / Vec2(PixelWidth(), PixelHeight()));
}

}  // namespace engine

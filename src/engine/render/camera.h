#pragma once

#include <boost/describe/enum.hpp>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class CommandBuffer;
class Texture;
struct Shader;

// When a camera runs a command buffer. The opaque part of a picture is its Background sorting layer.
enum class CameraStage { BeforeDrawing, AfterOpaque, AfterEverything };
BOOST_DESCRIBE_ENUM(CameraStage, BeforeDrawing, AfterOpaque, AfterEverything)

// An upright view centred on its object, orthographic unless told otherwise. Enabled cameras draw in rising
// `Depth`, each over the whole screen or into its target. Screen points are pixels from the bottom left;
// viewport points run from (0, 0) to (1, 1).
class Camera final : public Component {
public:
    struct Attachment {
        CameraStage stage;
        std::shared_ptr<const CommandBuffer> buffer;
    };

    // "orthographicSize", "orthographic", "fieldOfView", "depth", "cullingMask", "clears", "backgroundColor"
    // and "isMain".
    static void Describe(Schema<Camera>& schema);

    // The enabled camera marked "isMain" (of several, the one enabled last), or none.
    static Ref<Camera> Main();
    void SetMain(bool value) { isMain = value; }
    // The enabled cameras in drawing order.
    static std::vector<Ref<Camera>> All();

    // Half the height of the view, in world units.
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value) { orthographicSize = value; }
    // The world is flat, so a perspective camera shows the plane z = 0 as seen from its own depth: its view
    // is as high as its field of view opens over that distance, and moving it nearer zooms in.
    bool IsOrthographic() const { return orthographic; }
    void SetOrthographic(bool value) { orthographic = value; }
    float FieldOfView() const { return fieldOfView; }  // Vertical, in degrees.
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    LayerMask CullingMask() const { return cullingMask; }
    void SetCullingMask(LayerMask value) { cullingMask = value; }
    // Whether it starts from its background colour, hiding what earlier cameras drew.
    bool Clears() const { return clears; }
    void SetClears(bool value) { clears = value; }
    Color BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(Color value) { backgroundColor = value; }

    const std::shared_ptr<Texture>& Target() const { return target; }
    void SetTarget(std::shared_ptr<Texture> value) { target = std::move(value); }
    // Shades all that this camera draws, in place of the materials' own shaders.
    const std::shared_ptr<const Shader>& ReplacementShader() const { return replacementShader; }
    void SetReplacementShader(std::shared_ptr<const Shader> value) { replacementShader = std::move(value); }

    void AddCommandBuffer(CameraStage stage, std::shared_ptr<const CommandBuffer> buffer);
    void RemoveCommandBuffer(CameraStage stage, const CommandBuffer& buffer);
    void RemoveAllCommandBuffers() { attachments.clear(); }
    const std::vector<Attachment>& CommandBuffers() const { return attachments; }

    // Takes the other's position and every setting, but never becomes the main camera.
    void CopyFrom(const Camera& other);

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    Rect ViewRect() const;  // In world space.

    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToViewportPoint(Vec2 world) const;
    Vec2 ViewportToWorldPoint(Vec2 viewport) const;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    float orthographicSize = 5;
    bool orthographic = true;
    float fieldOfView = 60;
    float depth = 0;
    LayerMask cullingMask = LayerMask::Everything();
    bool clears = true;
    Color backgroundColor{0, 0, 0, 1};
    bool isMain = false;
    std::shared_ptr<Texture> target;
    std::shared_ptr<const Shader> replacementShader;
    std::vector<Attachment> attachments;
};

}  // namespace engine

#pragma once

#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Camera;

// Draws the renderers on and below its object in tree order, later on top, and lets them be touched.
//
// The topmost canvas of a tree is its root. It fills the screen, in front of its camera or, without one, over
// all cameras, and is scaled so that the reference resolution just fits: a wider or a taller screen gives it
// more room, never less. A world-space root stays where it is put instead. A nested canvas matters only while
// it overrides sorting; it then takes its own place in the order, for drawing and for touches alike.
class Canvas final : public Renderer {
public:
    static void Describe(Schema<Canvas>& schema);
    // Fits and lays out every canvas now, rather than at the end of the step.
    static void ForceUpdateCanvases();

    Canvas();

    const Canvas& RootCanvas() const;
    bool IsRootCanvas() const { return &RootCanvas() == this; }
    // The root's; none for an overlay.
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* value);
    Vec2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vec2 value);
    // Pixels per layout unit.
    float ScaleFactor() const;
    Affine WorldToScreen() const;

    bool DrawsDescendants() const override { return true; }
    bool IsScreenOverlay() const override;
    bool IsSeenBy(const Camera& viewer) const override;

private:
    friend class CanvasList;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Draw(DrawList& list) const override;

    void FitToScreen();

    Ref<Camera> camera;
    bool isWorldSpace = false;
    Vec2 referenceResolution{1920, 1080};
};

// Fades, disables or lets touches through everything on and below its object.
class CanvasGroup final : public Component {
public:
    static void Describe(Schema<CanvasGroup>& schema);
    // False if a group on the object or above it is not interactable.
    static bool AllowsInteraction(const SceneObject& object);

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = Clamp01(value); }
    // Controls that are not interactable still stop a touch; they just ignore it.
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksTouches() const { return blocksTouches; }
    void SetBlocksTouches(bool value) { blocksTouches = value; }

private:
    float alpha = 1;
    bool interactable = true;
    bool blocksTouches = true;
};

// Clips what is below its object to its rectangle, for drawing and for touches. With `usesShape` the drawing
// is clipped to the shape of the object's own graphic, which costs two draw calls.
class ClipMask final : public Component {
public:
    static void Describe(Schema<ClipMask>& schema);

    Rect WorldRect() const;
    bool UsesShape() const { return usesShape; }

private:
    Margins padding;
    bool usesShape = false;
};

// The enabled canvases, which it fits and lays out once a step. Reached as `Global<CanvasList>()`.
class CanvasList final : public Owner {
public:
    CanvasList();

    // In the order of the scene tree.
    std::vector<Canvas*> Roots() const;
    // For a run that nobody sees or touches: the canvases are then fitted and laid out only when asked
    // (`Canvas::ForceUpdateCanvases`, `RectTransform::RebuildLayout`), not at the end of every step.
    void SetLayoutEveryStep(bool value) { laysOutEveryStep = value; }

private:
    friend class Canvas;

    void Refresh();
    void RefreshAtStep();

    std::vector<Ref<Canvas>> canvases;
    bool laysOutEveryStep = true;
};

}  // namespace engine

/*
 * Draws a canvas as a walk of the scene tree and keeps root canvases fitted to the screen. Drawing
 * first climbs through the ancestors to gather their fades and clips, then descends from the
 * canvas's own object. Enabled canvases enter themselves in the global `CanvasList`, which fits
 * them in the layout phase and then lays out the trees below the roots. Questions about camera,
 * scale and overlay go to the root, so a nested canvas gives its root's answer.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace engine {
namespace {

// A disabled component gives null just like an absent one, so callers need only one check.
template <class T>
const T* EnabledOn(const SceneObject& object) {
    const T* component = object.GetComponent<T>();
    return component && component->IsEnabled() ? component : nullptr;
}

void DrawTree(const SceneObject& object, const Canvas& canvas, DrawList& list);

void DrawChildren(const SceneObject& object, const Canvas& canvas, DrawList& list) {
    for (const SceneObject* child : object.Children()) {
        if (child->IsActiveSelf()) {
            DrawTree(*child, canvas, list);
        }
    }
}

// The object's own renderers are already in the list, so the mask clips only its children. With no
// graphic on the object, `usesShape` falls back to the rectangle.
void DrawClippedChildren(const ClipMask& mask, const Canvas& canvas, DrawList& list) {
    const Graphic* shape = mask.UsesShape() ? mask.GetComponent<Graphic>() : nullptr;
    if (shape) {
        list.BeginMask();
        shape->Emit(list);
        list.EndMask();
    } else {
        list.PushClip(mask.WorldRect());
    }
    DrawChildren(mask.Object(), canvas, list);
    shape ? list.PopMask() : list.PopClip();
}

// Returns whether one of them has taken care of the object's descendants.
bool DrawRenderers(const SceneObject& object, DrawList& list) {
    // An enabled sorting group ends the walk here even when it emits nothing, because one that
    // overrides sorting is not part of this tree's order.
    if (const auto* sortingGroup = EnabledOn<SortingGroup>(object)) {
        if (!sortingGroup->OverridesSorting()) {
            sortingGroup->Emit(list);
        }
        return true;
    }
    for (const auto& component : object.Components()) {
        const Renderer* renderer = component->AsRenderer();
        // A renderer that draws its descendants, as a canvas does, is skipped: `DrawTree` is
        // already walking them.
        if (renderer && renderer->IsEnabled() && !renderer->OverridesSorting() &&
            !renderer->DrawsDescendants()) {
            renderer->Emit(list);
        }
    }
    return false;
}

void DrawTree(const SceneObject& object, const Canvas& canvas, DrawList& list) {
    const auto* nested = object.GetComponent<Canvas>();
    // The canvas being drawn must pass even if it overrides sorting, or nothing of it would
    // appear. Any other canvas that is disabled or overrides sorting is left out with its whole
    // subtree.
    if (nested && nested != &canvas && (!nested->IsEnabled() || nested->OverridesSorting())) {
        return;
    }
    const auto* group = EnabledOn<CanvasGroup>(object);
    const float alpha = group ? group->Alpha() : 1;
    if (alpha <= 0) {
        return;
    }
    list.PushTint(Color::White().WithAlpha(alpha));
    if (!DrawRenderers(object, list)) {
        const auto* mask = EnabledOn<ClipMask>(object);
        mask ? DrawClippedChildren(*mask, canvas, list) : DrawChildren(object, canvas, list);
    }
    list.PopTint();
}

// A canvas with a place of its own in the order still fades and clips with its ancestors.
void DrawUnder(const SceneObject* ancestor, const Canvas& canvas, DrawList& list) {
    if (!ancestor) {
        return DrawTree(canvas.Object(), canvas, list);
    }
    const auto* group = EnabledOn<CanvasGroup>(*ancestor);
    const auto* mask = EnabledOn<ClipMask>(*ancestor);
    list.PushTint(Color::White().WithAlpha(group ? group->Alpha() : 1));
    if (mask) {
        // Unlike in `DrawClippedChildren`, the rectangle is used here even with `usesShape`.
        list.PushClip(mask->WorldRect());
    }
    // The canvas's own tree is drawn where the recursion ends, above the topmost ancestor, while
    // every tint and clip is still pushed.
    DrawUnder(ancestor->Parent(), canvas, list);
    if (mask) {
        list.PopClip();
    }
    list.PopTint();
}

// Sibling indices from the top of the tree down. Vectors compare element by element and a prefix
// comes first, so {0, 2} sorts before its descendant {0, 2, 1}, and both before {1}.
std::vector<int> PlaceInTree(const Canvas* canvas) {
    std::vector<int> place;
    for (const SceneObject* object = &canvas->Object(); object; object = object->Parent()) {
        place.insert(place.begin(), object->SiblingIndex());
    }
    return place;
}

}  // namespace

void Canvas::Describe(Schema<Canvas>& schema) {
    schema.Base<Renderer>()
        .Field("camera", &Canvas::camera)
        .Field("worldSpace", &Canvas::isWorldSpace)
        .Field("referenceResolution", &Canvas::referenceResolution);
}

void Canvas::ForceUpdateCanvases() {
    Global<CanvasList>().Refresh();
}

Canvas::Canvas() {
    SetSortingLayer(SortingLayer::UI);
}

void Canvas::OnCreated() {
    FitToScreen();
}

void Canvas::OnEnabled() {
    Global<PointerRouter>();
    Global<CanvasList>().canvases.emplace_back(this);
    FitToScreen();
}

void Canvas::OnDisabled() {
    std::erase(Global<CanvasList>().canvases, Ref(this));
}

// The search starts at the parent and includes inactive objects, so a nested canvas does not
// become a root when an ancestor is switched off.
const Canvas& Canvas::RootCanvas() const {
    const SceneObject* parent = Object().Parent();
    const Canvas* above = parent ? parent->GetComponentInParent<Canvas>(Inactive::Include) : nullptr;
    return above ? above->RootCanvas() : *this;
}

Camera* Canvas::WorldCamera() const {
    const Canvas& root = RootCanvas();
    // Null stands for an overlay. A world-space root without a camera of its own uses the main
    // one.
    return root.camera || !root.isWorldSpace ? root.camera.Get() : Camera::Main().Get();
}

void Canvas::SetWorldCamera(Camera* value) {
    camera = value;
    FitToScreen();
}

void Canvas::SetReferenceResolution(Vec2 value) {
    referenceResolution = value;
    FitToScreen();
}

float Canvas::ScaleFactor() const {
    const Vec2 ratio = Global<Screen>().Size() / RootCanvas().referenceResolution;
    return std::min(ratio.x, ratio.y);
}

Affine Canvas::WorldToScreen() const {
    const Camera* viewer = WorldCamera();
    if (!viewer) {
        return {};
    }
    const Rect view = viewer->ViewRect();
    const Vec2 scale = Global<Screen>().Size() / view.Size();
    // A view from (-8, -4.5) of size 16 by 9 on a 1920 by 1080 screen gives a scale of 120 and an
    // offset of (960, 540), which is where the world's origin lands.
    return Affine::From(-view.Min() * scale, 0, scale);
}

bool Canvas::IsScreenOverlay() const {
    const Canvas& root = RootCanvas();
    return !root.isWorldSpace && !root.camera;
}

bool Canvas::IsSeenBy(const Camera& viewer) const {
    const Canvas& root = RootCanvas();
    // An overlay root has a null camera, which equals no viewer.
    return root.isWorldSpace ? Renderer::IsSeenBy(viewer) : root.camera == &viewer;
}

void Canvas::Draw(DrawList& list) const {
    DrawUnder(Object().Parent(), *this, list);
}

void Canvas::FitToScreen() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) {
        return;
    }
    SceneObject& root = Object();
    if (isWorldSpace || !IsRootCanvas()) {
        // A stored screen size means that the canvas was fitted as a screen root before. That fit
        // is undone once; afterwards the canvas is left where it is put.
        if (std::exchange(rect->screenSize, std::nullopt)) {
            root.SetLocalScale({1, 1});
            rect->placedAt = root.LocalPosition();
            rect->PlaceWithDescendants();
        }
        return;
    }
    const Vec2 pixels = Global<Screen>().Size();
    // At 2560 by 1080 pixels and a 1920 by 1080 reference the factor is min(1.33, 1) = 1, so the
    // layout is 2560 by 1080 units: the extra width becomes room.
    const Vec2 size = pixels / ScaleFactor();
    const Rect view = camera ? camera->ViewRect() : Rect::FromMinMax({0, 0}, pixels);
    // The local scale is multiplied by the parent's, so the parent's is divided out.
    const Vec2 parentScale = root.Parent() ? root.Parent()->Scale() : Vec2(1, 1);
    if (const Vec2 scale = view.Size() / size / parentScale; scale != root.LocalScale()) {
        root.SetLocalScale(scale);
    }
    if (const Vec2 position = view.Min() + view.Size() * rect->Pivot(); position != root.Position2()) {
        root.SetPosition(position);
    }
    // Descendants are placed again only when the layout size changed; the first fit counts, as an
    // empty optional equals no size.
    if (std::exchange(rect->screenSize, size) != size) {
        rect->PlaceWithDescendants();
    }
}

void CanvasGroup::Describe(Schema<CanvasGroup>& schema) {
    schema.Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
        .Property("interactable", &CanvasGroup::IsInteractable, &CanvasGroup::SetInteractable)
        .Property("blocksTouches", &CanvasGroup::BlocksTouches, &CanvasGroup::SetBlocksTouches);
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    const auto* group = EnabledOn<CanvasGroup>(object);
    // One enabled group that is not interactable, anywhere up to the top, decides; a group further
    // down cannot lift it.
    return (!group || group->interactable) && (!object.Parent() || AllowsInteraction(*object.Parent()));
}

void ClipMask::Describe(Schema<ClipMask>& schema) {
    schema.Field("padding", &ClipMask::padding).Field("usesShape", &ClipMask::usesShape);
}

Rect ClipMask::WorldRect() const {
    const Rect rect = Object().RequireComponent<RectTransform>().LocalRect();
    return BoundsOf(padding.Inside(rect), Object().LocalToWorld());
}

CanvasList::CanvasList() {
    Engine::Current().On(Phase::Layout).Add(this, &CanvasList::RefreshAtStep);
}

void CanvasList::RefreshAtStep() {
    if (laysOutEveryStep) {
        Refresh();
    }
}

std::vector<Canvas*> CanvasList::Roots() const {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& canvas : canvases) {
        if (canvas && canvas->IsRootCanvas()) {
            roots.push_back(canvas.Get());
        }
    }
    std::ranges::sort(roots, {}, PlaceInTree);
    return roots;
}

void CanvasList::Refresh() {
    // All canvases are fitted before any layout is built, since the layouts depend on the fitted
    // sizes.
    for (const Ref<Canvas>& canvas : canvases) {
        canvas->FitToScreen();
    }
    for (const Ref<Canvas>& canvas : canvases) {
        auto* rect = canvas->GetComponent<RectTransform>();
        if (rect && canvas->IsRootCanvas()) {
            Guarded(canvas.Get(), [rect] { rect->RebuildLayout(); });
        }
    }
}

}  // namespace engine

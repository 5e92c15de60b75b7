/*
 * Walks the active objects under each root canvas and tells what is visible and what a touch would
 * hit. Survey() makes an entry for each rectangle with some part in view, together with what it
 * takes over from its ancestors, and sorts the entries from back to front. The queries read that
 * list: touches search it from the front, and texts are tested against the entries that come after
 * them. Each public call surveys anew, and the results point at live scene objects.
 */
#include "engine/ui/survey.h"

#include <algorithm>
#include <glm/common.hpp>
#include <ranges>
#include <tuple>

#include "engine/core/global.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// Overlay or not, camera depth, sorting layer, sorting order, nearness, and place in the tree.
using CanvasRank = std::tuple<bool, float, SortingLayer, int, float, std::size_t>;

// What an object takes over from its ancestors.
struct Surroundings {
    // Compared field by field from the left: overlays sort last and so in front, and the place in
    // the tree only settles ties.
    CanvasRank rank;
    Affine worldToScreen;
    Rect clip;
    float alpha = 1;
    bool blocksTouches = true;
};

// A rectangle of which some part is on the screen.
struct Entry {
    RectTransform* rect;
    Surroundings around;
    Rect visible;

    SceneObject& Object() const { return rect->Object(); }
};

// Rectangles that do not meet give an empty one, not a negative size: 0 to 10 against 20 to 30
// becomes 20 to 20.
Rect Intersection(const Rect& a, const Rect& b) {
    const Vec2 min = glm::max(a.Min(), b.Min());
    return Rect::FromMinMax(min, glm::max(min, glm::min(a.Max(), b.Max())));
}

CanvasRank RankOf(const Canvas& canvas, std::size_t place) {
    const Camera* camera = canvas.WorldCamera();
    // Negating z makes the smaller one rank higher: -5 for z 5 sorts after -10 for z 10.
    return {canvas.IsScreenOverlay(), camera ? camera->Depth() : 0,  canvas.GetSortingLayer(),
            canvas.SortingOrder(),    -canvas.Object().Position().z, place};
}

// The surroundings are passed as a copy, so what an object changes reaches its descendants but not
// its siblings. Returning early leaves out the whole subtree.
void Gather(const SceneObject& object, Surroundings around, std::vector<Entry>& entries) {
    if (!object.IsActiveSelf()) {
        return;
    }
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->IsEnabled()) {
            return;
        }
        if (canvas->OverridesSorting()) {
            around.rank = RankOf(*canvas, entries.size());
        }
    }
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->IsEnabled()) {
        // Nested groups multiply: 0.5 within 0.5 leaves 0.25. Once a group lets touches through,
        // no group below it can block them again.
        around.alpha *= group->Alpha();
        around.blocksTouches &= group->BlocksTouches();
    }
    if (auto* rect = object.GetComponent<RectTransform>()) {
        const Rect whole = BoundsOf(rect->LocalRect(), around.worldToScreen * object.LocalToWorld());
        // A rectangle out of view gets no entry, yet its children are still visited, since they
        // may reach beyond it.
        if (whole.Overlaps(around.clip)) {
            entries.push_back({rect, around, Intersection(whole, around.clip)});
        }
    }
    // Comes after the object's own entry, so a mask cuts its descendants and not itself.
    if (const auto* mask = object.GetComponent<ClipMask>(); mask && mask->IsEnabled()) {
        around.clip = Intersection(around.clip, BoundsOf(mask->WorldRect(), around.worldToScreen));
    }
    for (const SceneObject* child : object.Children()) {
        Gather(*child, around, entries);
    }
}

std::vector<Entry> Survey() {
    std::vector<Entry> entries;
    const Rect screen = Rect::FromMinMax({0, 0}, Global<Screen>().Size());
    for (const Canvas* root : Global<CanvasList>().Roots()) {
        Gather(root->Object(), {RankOf(*root, entries.size()), root->WorldToScreen(), screen}, entries);
    }
    // The sort has to be stable: entries of one canvas share a rank and must stay in tree order,
    // parents behind children.
    std::ranges::stable_sort(entries, {}, [](const Entry& entry) { return entry.around.rank; });
    return entries;
}

// A component that takes only the wheel does not count, nor does a disabled one.
bool TakesTouches(const Component& component) {
    const auto* handler = dynamic_cast<const IPointerHandler*>(&component);
    const Gestures gestures = handler && component.IsEnabled() ? handler->TakenGestures() : Gestures{};
    return gestures.press || gestures.drag;
}

// A touchable graphic or a handler is enough, unless a group on the object or above it lets
// touches through.
bool StopsTouches(const Entry& entry) {
    return entry.around.blocksTouches &&
           std::ranges::any_of(entry.Object().Components(), [](const auto& component) {
               const auto* graphic = dynamic_cast<const Graphic*>(component.get());
               return (graphic && graphic->IsEnabled() && graphic->IsTouchable()) || TakesTouches(*component);
           });
}

SceneObject* TouchedAmong(const std::vector<Entry>& entries, Vec2 point) {
    for (const Entry& entry : entries | std::views::reverse) {
        // The visible part is a bounding box, whose corners can lie outside a turned rectangle, so
        // the rectangle itself is asked last.
        if (entry.visible.Contains(point) && StopsTouches(entry) && entry.rect->ContainsScreenPoint(point)) {
            return &entry.Object();
        }
    }
    return nullptr;
}

// A handler that is not a Control needs only to take touches; a Control must also be able to
// interact.
bool Answers(const SceneObject& object) {
    return std::ranges::any_of(object.Components(), [](const auto& component) {
        const auto* control = dynamic_cast<const Control*>(component.get());
        return TakesTouches(*component) && (!control || control->CanInteract());
    });
}

// The middle, or else one of the eight points around it.
std::optional<Vec2> FindReachingPoint(const std::vector<Entry>& entries, const Entry& target) {
    for (const float y : {0.5f, 0.15f, 0.85f}) {
        for (const float x : {0.5f, 0.15f, 0.85f}) {
            // For a visible part at (100, 200) sized 200 by 100, the middle is (200, 250); next
            // come (130, 250) and (270, 250).
            const Vec2 point = target.visible.Min() + target.visible.Size() * Vec2(x, y);
            SceneObject* touched = TouchedAmong(entries, point);
            // The object hit may be another one, such as a label on a button; the point counts if
            // the press or drag ends up at the target.
            if (FindPointerTarget(touched, &Gestures::press) == &target.Object() ||
                FindPointerTarget(touched, &Gestures::drag) == &target.Object()) {
                return point;
            }
        }
    }
    return std::nullopt;
}

// Whether what is drawn there leaves what lies behind it readable, as a tutorial's light shade does, where a
// popup's dimmer hides the screen behind it.
bool IsSeenThrough(const Entry& entry) {
    constexpr float HidingAlpha = 2.f / 3;
    const auto* graphic = entry.Object().GetComponent<Graphic>();
    // A colour alpha of 0.8 hides by itself, but in a group at 0.8 it comes to 0.64 and does not.
    // Without an enabled graphic the answer is no, so such an object still counts as cover.
    return graphic && graphic->IsEnabled() && graphic->GetColor().a * entry.around.alpha < HidingAlpha;
}

// The visible texts, back to front; only those over whose middle nothing that stops touches and hides them is
// drawn when asked.
std::vector<VisibleText> TextsAmong(const std::vector<Entry>& entries, bool uncoveredOnly) {
    constexpr float FaintestAlpha = 0.05f;
    std::vector<VisibleText> texts;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const Entry& entry = entries[index];
        const auto* text = entry.Object().GetComponent<Text>();
        // The determinant is 0 when a scale of 0 flattens the text to nothing.
        if (!text || !text->IsEnabled() || text->GetText().empty() ||
            text->Alpha() * entry.around.alpha < FaintestAlpha ||
            entry.Object().LocalToWorld().Determinant() == 0) {
            continue;
        }
        // The middle of the part in view, since the middle of the whole rectangle may be clipped
        // away.
        const Vec2 middle = entry.visible.Min() + entry.visible.Size() / 2.f;
        // Only later entries can cover a text, as they are drawn in front of it; a button behind
        // its own label does not.
        if (uncoveredOnly &&
            std::ranges::any_of(entries | std::views::drop(index + 1), [&](const Entry& above) {
                return above.visible.Contains(middle) && StopsTouches(above) && !IsSeenThrough(above) &&
                       above.rect->ContainsScreenPoint(middle);
            })) {
            continue;
        }
        const std::string& written = text->GetText();
        texts.push_back({&entry.Object(), text->Style().richText ? TextLayout::PlainText(written) : written,
                         entry.visible, text->Overflows()});
    }
    return texts;
}

}  // namespace

SceneObject* TouchedAt(Vec2 screenPoint) {
    return TouchedAmong(Survey(), screenPoint);
}

std::vector<VisibleText> VisibleTexts() {
    return TextsAmong(Survey(), false);
}

std::vector<VisibleText> UncoveredTexts() {
    return TextsAmong(Survey(), true);
}

std::vector<Touchable> Touchables() {
    const std::vector<Entry> entries = Survey();
    std::vector<Touchable> touchables;
    for (const Entry& entry : entries) {
        if (const auto point = Answers(entry.Object()) ? FindReachingPoint(entries, entry) : std::nullopt) {
            touchables.push_back({&entry.Object(), entry.visible, *point});
        }
    }
    return touchables;
}

std::optional<Rect> VisibleRectOf(const SceneObject& object) {
    for (const Entry& entry : Survey()) {
        if (&entry.Object() == &object) {
            return entry.visible;
        }
    }
    return std::nullopt;
}

}  // namespace engine

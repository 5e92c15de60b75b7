/*
 * Turns the words of a script into objects and points on the screen, and prints the screen in the
 * same terms. A target keeps only its word: Matches() resolves it afresh on each call, as a whole
 * visible text if quoted, as a point if it reads as X,Y, and otherwise as a path, and the other
 * queries build on that. Scripts count y from the top and the engine from the bottom, so
 * DescribeRect flips it on the way out and Point on the way in.
 */
#include "tools/script/target.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>

#include "engine/core/global.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/survey.h"

namespace tools {
namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vec2;

// Whether the last name is the object's, and the others are among its ancestors' in that order.
bool FitsPath(const SceneObject& object, std::span<const std::string> names) {
    if (names.empty() || object.Name() != names.back()) {
        return false;
    }
    // Counts the names still to be found, matched from the last to the first. Taking the nearest
    // ancestor that fits is enough, as it leaves the most ancestors for the rest: A/C fits an
    // object C under B under A, with B passed over.
    std::size_t unmatched = names.size() - 1;
    for (const SceneObject* above = object.Parent(); above && unmatched > 0; above = above->Parent()) {
        unmatched -= above->Name() == names[unmatched - 1];
    }
    return unmatched == 0;
}

void FindByPath(const std::vector<SceneObject*>& objects, std::span<const std::string> names,
                std::vector<SceneObject*>& found) {
    // Parents come before their children, and an inactive object hides its whole subtree. The
    // search goes on below a match, so nested objects of one name are all found.
    for (SceneObject* object : objects) {
        if (object->IsActiveInHierarchy()) {
            if (FitsPath(*object, names)) {
                found.push_back(object);
            }
            FindByPath(object->Children(), names, found);
        }
    }
}

// A touch on a button's label is a touch on the button, and so is one on the picture behind the label.
bool Reaches(const SceneObject& touched, const SceneObject& target,
             const std::vector<engine::Touchable>& touchables) {
    return touched.IsWithin(target) || target.IsWithin(touched) ||
           std::ranges::any_of(touchables, [&](const engine::Touchable& control) {
               return touched.IsWithin(*control.object) && target.IsWithin(*control.object);
           });
}

// The middle of a rectangle of the interface, or where the main camera shows an object of the world.
std::optional<Vec2> MiddleOf(const SceneObject& object) {
    // An interface object without a visible rectangle has no middle; it never falls through to the
    // camera.
    if (object.GetComponent<engine::RectTransform>()) {
        const std::optional<Rect> rect = engine::VisibleRectOf(object);
        return rect ? std::optional(rect->Center()) : std::nullopt;
    }
    if (const auto camera = engine::Camera::Main()) {
        const Vec2 point = camera->WorldToScreenPoint(object.Position2());
        return ScreenRect().Contains(point) ? std::optional(point) : std::nullopt;
    }
    return std::nullopt;
}

std::string DescribeRect(const Rect& rect) {
    // The top edge becomes the script's y: on a screen 1080 high, a rectangle from 100 to 150
    // prints as 930.
    return fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", rect.x, ScreenRect().height - rect.YMax(), rect.width,
                       rect.height);
}

}  // namespace

Rect ScreenRect() {
    return Rect::FromMinMax({0, 0}, engine::Global<engine::Screen>().Size());
}

std::string DescribeScreen() {
    std::string lines;
    for (const engine::VisibleText& text : engine::VisibleTexts()) {
        lines += fmt::format("text  {:<18} {} {}{}\n", DescribeRect(text.rect), text.object->Path(),
                             Quote(text.text), text.overflows ? " overflows" : "");
    }
    for (const engine::Touchable& touchable : engine::Touchables()) {
        lines += fmt::format("touch {:<18} {}\n", DescribeRect(touchable.rect), touchable.object->Path());
    }
    return lines.empty() ? "There is no text on the screen and nothing to touch.\n" : lines;
}

Target::Target(ScriptWord written) : word(std::move(written)) {}

std::string Target::Name() const {
    return word.isQuoted ? Quote(word.text) : word.text;
}

std::optional<Vec2> Target::Point() const {
    const std::vector<std::string> halves = engine::Split(word.text, ',');
    // A name that merely contains a comma also ends up without a point, here or after the parsing
    // below, and is then looked up as a path.
    if (word.isQuoted || halves.size() != 2) {
        return std::nullopt;
    }
    const std::optional<float> x = engine::ParseFloat(halves[0]);
    const std::optional<float> y = engine::ParseFloat(halves[1]);
    if (!x || !y) {
        return std::nullopt;
    }
    const Rect screen = ScreenRect();
    // Both edges count as on the screen. The negated form also turns away a NaN, for which every
    // comparison is false.
    if (!(*x >= 0 && *x <= screen.width && *y >= 0 && *y <= screen.height)) {
        throw ScriptError(
            fmt::format("{} is off the screen, which is {}x{}", word.text, screen.width, screen.height));
    }
    return Vec2(*x, screen.height - *y);
}

bool Target::IsPresent() const {
    return !Matches().empty();
}

std::optional<Spot> Target::Locate() const {
    const std::vector<engine::Touchable> touchables = engine::Touchables();
    std::optional<Spot> covered;
    for (const SceneObject* object : Matches()) {
        // A touchable object brings its own point, so the middle is tried only for the others.
        if (const auto control = std::ranges::find(touchables, object, &engine::Touchable::object);
            control != touchables.end()) {
            return Spot{control->point};
        }
        if (const std::optional<Vec2> middle = MiddleOf(*object)) {
            SceneObject* touched = engine::TouchedAt(*middle);
            // A middle where nothing takes touches counts as free, not as covered.
            if (!touched || Reaches(*touched, *object, touchables)) {
                return Spot{*middle};
            }
            // Keeps the first covered match, which is returned with its cover only if no later
            // match is free.
            covered = covered.value_or(Spot{*middle, touched});
        }
    }
    return covered;
}

std::vector<std::string> Target::Texts() const {
    const std::optional<Vec2> point = Point();
    const std::vector<SceneObject*> matches = Matches();
    std::vector<std::string> texts;
    for (const engine::VisibleText& text : engine::VisibleTexts()) {
        const auto holdsText = [&](const SceneObject* match) { return text.object->IsWithin(*match); };
        // A point is tested against the rectangles of the texts, so it finds a text even where
        // nothing can be touched.
        if (point ? text.rect.Contains(*point) : std::ranges::any_of(matches, holdsText)) {
            texts.push_back(text.text);
        }
    }
    return texts;
}

std::vector<SceneObject*> Target::Matches() const {
    std::vector<SceneObject*> found;
    if (word.isQuoted) {
        for (const engine::VisibleText& text : engine::VisibleTexts()) {
            if (text.text == word.text) {
                found.insert(found.begin(), text.object);  // The frontmost first.
            }
        }
    } else if (const std::optional<Vec2> point = Point()) {
        if (SceneObject* touched = engine::TouchedAt(*point)) {
            found.push_back(touched);
        }
    } else {
        // Empty pieces are dropped, so /A//B means A/B. A word of slashes alone leaves no names
        // and matches nothing.
        FindByPath(engine::GetScene().Roots(), engine::Split(word.text, '/', engine::EmptyPieces::Remove),
                   found);
    }
    return found;
}

}  // namespace tools

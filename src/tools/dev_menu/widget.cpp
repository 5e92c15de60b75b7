/*
 * Holds what all widgets share: the tolerant comparison that decides whether a value changed, the
 * label with its saving, and the tie between a model and its view. Setters store first and then
 * look up the view, which is null until Bind or the menu sets it.
 */
#include "tools/dev_menu/widget.h"

#include <nlohmann/json.hpp>

#include "engine/scene/schema.h"
#include "engine/ui/text.h"

namespace tools::dev_menu {
namespace {

// Compared with a squared distance, which spares the root. Points 3e-6 and 4e-6 apart on two axes
// give 2.5e-11 and count as the same.
constexpr float EqualitySquaredDistance = 9.9999994e-11f;

}  // namespace

bool IsSameValue(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 d = a - b;
    return d.x * d.x + d.y * d.y < EqualitySquaredDistance;
}

bool IsSameValue(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < EqualitySquaredDistance;
}

bool IsSameValue(engine::Color a, engine::Color b) {
    const float dr = a.r - b.r;
    const float dg = a.g - b.g;
    const float db = a.b - b.b;
    const float da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < EqualitySquaredDistance;
}

WidgetView* WidgetModel::Instance() const {
    return widgetInstance.Get();
}

engine::Json WidgetModel::Save() const {
    return engine::Json::object();
}

void WidgetModel::Load(const engine::Json&) {}

void LabelledModel::SetLabel(std::string value) {
    label = std::move(value);
    if (WidgetView* view = Instance()) {
        view->ShowLabel(label);
    }
}

engine::Json LabelledModel::Save() const {
    engine::Json members = engine::Json::object();
    members["Label"] = label;
    return members;
}

// A missing label, or one that is not a string, leaves the current one in place.
void LabelledModel::Load(const engine::Json& members) {
    if (const auto found = members.find("Label"); found != members.end() && found->is_string()) {
        SetLabel(found->get<std::string>());
    }
}

void WidgetView::Describe(engine::Schema<WidgetView>& schema) {
    schema.Field("label", &WidgetView::label);
}

void WidgetView::Init(const std::shared_ptr<WidgetModel>&) {}

void WidgetView::ShowLabel(const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

// None of this menu's templates gives a view an outline of its own.
void WidgetView::SetOutline(engine::Color, engine::Vec2) {}

void Bind(const std::shared_ptr<WidgetModel>& model, WidgetView& view) {
    // Set before Init, so the view can already be reached through the model while it initializes.
    // The model must not be null.
    model->widgetInstance = &view;
    view.Init(model);
}

}  // namespace tools::dev_menu

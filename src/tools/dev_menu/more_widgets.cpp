/*
 * Keeps the state of radio buttons, 3D vectors, placements and groups in models and mirrors it in
 * views. Code calls a model's setter, which stores the value and refreshes the bound view; a
 * user's input reaches the same setter through the view. The round trip ends because views write
 * to toggles without notifying and the vector setters ignore an unchanged value. Loading uses the
 * setters too, so a loaded value acts like one that was set.
 */
#include "tools/dev_menu/more_widgets.h"

#include <nlohmann/json.hpp>

#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/entry_controls.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tools/dev_menu/widget_views.h"

namespace tools::dev_menu {
namespace {

engine::Json VectorToJson(engine::Vec3 vector) {
    return engine::Json{{"x", vector.x}, {"y", vector.y}, {"z", vector.z}};
}

// Throws when x, y or z is missing or is not a number; LoadVector checks only that the value is an
// object.
engine::Vec3 VectorFromJson(const engine::Json& json) {
    return {json.at("x").get<float>(), json.at("y").get<float>(), json.at("z").get<float>()};
}

// An absent name, or one that holds something other than an object, leaves the current vector as
// it is.
void LoadVector(const engine::Json& members, const char* name, const engine::Action<engine::Vec3>& set) {
    if (const auto found = members.find(name); found != members.end() && found->is_object()) {
        set(VectorFromJson(*found));
    }
}

// Sets both the preferred height that a parent layout reads and the rect's own height. A view may
// lack either component, which is then skipped.
void SetHeight(engine::Component& view, float height) {
    if (auto* element = view.GetComponent<engine::LayoutElement>()) {
        element->SetPreferredHeight(height);
    }
    if (auto* rect = view.GetComponent<engine::RectTransform>()) {
        rect->SetHeight(height);
    }
}

}  // namespace

void RadioModel::SetOptions(std::vector<std::string> value) {
    ChangeSetting(options, std::move(value), &RadioView::BuildToggles);
}

void RadioModel::SetValue(int index) {
    ChangeValue<RadioView>(value, index, onChange);
}

engine::Json RadioModel::Save() const {
    engine::Json members = LabelledModel::Save();
    members["Value"] = value;
    return members;
}

void RadioModel::Load(const engine::Json& members) {
    LabelledModel::Load(members);
    // A missing or non-numeric value keeps the current choice. A fraction passes the check and is
    // cut to an integer, so 1.9 selects option 1.
    if (const auto found = members.find("Value"); found != members.end() && found->is_number()) {
        SetValue(found->get<int>());
    }
}

void RadioView::Describe(engine::Schema<RadioView>& schema) {
    schema.Base<WidgetView>()
        .Field("toggleTemplate", &RadioView::toggleTemplate)
        .Field("toggleGroup", &RadioView::toggleGroup);
}

// The order matters: BuildToggles switches every toggle off, and ShowValue then switches the
// chosen one on.
void RadioView::Show() {
    ShowLabel(model->Label());
    BuildToggles();
    ShowValue();
}

// Fits the toggles to the options by index: existing ones are reused with a new text, missing ones
// are made and surplus ones destroyed.
void RadioView::BuildToggles() {
    const auto& options = model->Options();
    for (int i = 0; i < std::ssize(options); ++i) {
        if (i >= std::ssize(toggles)) {
            engine::Toggle& made = toggleTemplate.Instantiate(toggleGroup.Get());
            // Added only when a toggle is made, so a reused toggle does not get a second listener.
            made.OnValueChanged.Add(this, &RadioView::OnToggleChanged);
            toggles.emplace_back(made);
        }
        toggles[i]->SetOnWithoutNotify(false);
        // The search includes inactive children, so a hidden text still gets its option.
        if (auto* text =
                toggles[i]->Object().GetComponentInChildren<engine::Text>(engine::Inactive::Include)) {
            text->SetText(options[i]);
        }
    }
    while (std::ssize(toggles) > std::ssize(options)) {
        // The object is destroyed first, because pop_back drops only the reference to it.
        toggles.back()->Object().Destroy();
        toggles.pop_back();
    }
    constexpr float RowHeight = 100;
    constexpr float OptionHeight = 88;  // A toggle and the space under it.
    // Three options give 3 * 88 + 12 = 276. With one option the sum is exactly 100, and with none
    // it is 12, which the minimum raises to 100.
    SetHeight(*this, std::max(RowHeight, static_cast<float>(options.size()) * OptionHeight + 12));
}

// Setting without notifying keeps this from calling OnToggleChanged again. An index that matches
// no toggle, such as -1, leaves all of them off.
void RadioView::ShowValue() {
    for (int i = 0; i < std::ssize(toggles); ++i) {
        toggles[i]->SetOnWithoutNotify(i == model->Value());
    }
}

// The toggle just switched on wins; switching the chosen one off leaves it on, as a group of radio buttons
// does.
void RadioView::OnToggleChanged() {
    for (int i = 0; i < std::ssize(toggles); ++i) {
        // With option 0 chosen and 2 just switched on, both are on for a moment; skipping the
        // model's current value finds 2. If 0 was switched off instead, nothing is found and
        // ShowValue below switches it on again.
        if (toggles[i]->IsOn() && i != model->Value()) {
            model->SetValue(i);
            return;
        }
    }
    ShowValue();
}

void Vector3Model::SetValue(engine::Vec3 vector) {
    ChangeValue<Vector3View>(value, vector, onChange);
}

engine::Json Vector3Model::Save() const {
    engine::Json members = LabelledModel::Save();
    members["Value"] = VectorToJson(value);
    members["DefaultValue"] = VectorToJson(defaultValue);
    return members;
}

void Vector3Model::Load(const engine::Json& members) {
    LabelledModel::Load(members);
    LoadVector(members, "Value", [this](engine::Vec3 vector) { SetValue(vector); });
    LoadVector(members, "DefaultValue", [this](engine::Vec3 vector) { SetDefaultValue(vector); });
}

void Vector3View::Describe(engine::Schema<Vector3View>& schema) {
    schema.Base<WidgetView>()
        .Field("xInputField", &Vector3View::xInputField)
        .Field("yInputField", &Vector3View::yInputField)
        .Field("zInputField", &Vector3View::zInputField)
        .Field("dragAreas", &Vector3View::dragAreas)
        .Field("dragMultiplier", &Vector3View::dragMultiplier)
        .Field("dragStep", &Vector3View::dragStep);
}

// The object is stored first, so the setters below also write to it, which gives it back its own
// values. Null detaches the model and keeps the three vectors as they were.
void TransformModel::SetTransform(engine::SceneObject* object) {
    transform = object;
    if (object) {
        SetLocalPosition(object->LocalPosition());
        SetLocalRotation({0, 0, object->LocalRotation()});
        // The object's scale has only x and y, so the model's z is carried over: an object scaled
        // {2, 3} gives {2, 3, 1} while z is 1.
        SetLocalScale({object->LocalScale(), localScale.z});
    }
}

// The check for an equal value ends the round trip with the view: an edit in an inner vector calls
// this, Changed calls ShowValues, and that sets the inner vector to the value it already has. The
// field must be stored before Changed, since ShowValues reads it back.
void TransformModel::SetLocalPosition(engine::Vec3 value) {
    if (IsSameValue(value, localPosition)) {
        return;
    }
    localPosition = value;
    if (auto* object = transform.Get()) {
        object->SetLocalPosition(value);
    }
    Changed();
}

void TransformModel::SetLocalRotation(engine::Vec3 value) {
    if (IsSameValue(value, localRotation)) {
        return;
    }
    localRotation = value;
    if (auto* object = transform.Get()) {
        object->SetLocalRotation(value.z);
    }
    Changed();
}

void TransformModel::SetLocalScale(engine::Vec3 value) {
    if (IsSameValue(value, localScale)) {
        return;
    }
    localScale = value;
    if (auto* object = transform.Get()) {
        object->SetLocalScale({value.x, value.y});
    }
    Changed();
}

// Without a bound view no listener hears of the change, though the setter has already stored the
// value and moved the object.
void TransformModel::Changed() {
    if (auto* view = BoundView<TransformView>()) {
        view->ShowValues();
        onChange();
        onWidgetValueChanged();
    }
}

engine::Json TransformModel::Save() const {
    engine::Json members = LabelledModel::Save();
    members["LocalPosition"] = VectorToJson(localPosition);
    members["LocalRotation"] = VectorToJson(localRotation);
    members["LocalScale"] = VectorToJson(localScale);
    return members;
}

// Going through the setters also moves the attached object, if there is one. The object itself is
// not saved, only its three vectors.
void TransformModel::Load(const engine::Json& members) {
    LabelledModel::Load(members);
    LoadVector(members, "LocalPosition", [this](engine::Vec3 vector) { SetLocalPosition(vector); });
    LoadVector(members, "LocalRotation", [this](engine::Vec3 vector) { SetLocalRotation(vector); });
    LoadVector(members, "LocalScale", [this](engine::Vec3 vector) { SetLocalScale(vector); });
}

void TransformView::Describe(engine::Schema<TransformView>& schema) {
    schema.Base<WidgetView>()
        .Field("positionView", &TransformView::positionView)
        .Field("rotationView", &TransformView::rotationView)
        .Field("scaleView", &TransformView::scaleView)
        .Field("headerButton", &TransformView::headerButton)
        .Field("editorObject", &TransformView::editorObject)
        .Field("initialHeight", &TransformView::initialHeight)
        .Field("expandedHeight", &TransformView::expandedHeight);
}

void TransformView::Show() {
    ShowLabel(model->Label());
    // Makes one inner vector model, which this view owns, and ties it to its inner view and to one
    // setter of the placement model.
    const auto inner = [this](std::shared_ptr<Vector3Model>& vector, Vector3View& view, const char* label,
                              engine::Vec3 start, engine::Vec3 defaultValue,
                              void (TransformModel::*set)(engine::Vec3)) {
        vector = Labelled<Vector3Model>(label);
        vector->SetValue(start);
        vector->SetDefaultValue(defaultValue);
        Bind(vector, view);
        // Assigned last, so that filling in the starting value and binding the view do not call
        // back into the placement model.
        vector->onChange = [this, set](engine::Vec3 value) { (model.get()->*set)(value); };
    };
    inner(position, *positionView, "Локальная позиция", model->LocalPosition(), {0, 0, 0},
          &TransformModel::SetLocalPosition);
    inner(rotation, *rotationView, "Локальный поворот", model->LocalRotation(), {0, 0, 0},
          &TransformModel::SetLocalRotation);
    inner(scale, *scaleView, "Локальный масштаб", model->LocalScale(), {1, 1, 1},
          &TransformModel::SetLocalScale);
    // Each click reads the editor's own active flag and flips it, so no separate open state has to
    // be kept in step.
    headerButton->OnClick.Add(this, [this] { SetEditorState(!editorObject->IsActiveSelf()); });
    SetEditorState(false);
}

// Needs the inner models that Show creates. All three are set, but one whose value is unchanged
// does nothing, so a change of position does not disturb the rotation or scale.
void TransformView::ShowValues() {
    position->SetValue(model->LocalPosition());
    rotation->SetValue(model->LocalRotation());
    scale->SetValue(model->LocalScale());
}

// The row's height changes along with the editor's visibility, so that the open editor gets room
// in the list; by default it goes from 100 to 420.
void TransformView::SetEditorState(bool open) {
    editorObject->SetActive(open);
    SetHeight(*this, open ? expandedHeight : initialHeight);
}

// Before the group is bound, this only stores the state, which the view picks up in Show.
void WidgetGroupModel::SetCollapsed(bool value) {
    isCollapsed = value;
    if (auto* view = BoundView<WidgetGroupView>()) {
        view->ShowState();
        onChange(isCollapsed);
    }
}

// The container belongs to the view, so there is none until the group has been added and bound.
engine::SceneObject& WidgetGroupModel::Container() const {
    auto* view = BoundView<WidgetGroupView>();
    if (!view) {
        throw std::logic_error("A group takes widgets only once it is in the menu itself.");
    }
    return view->Container();
}

void WidgetGroupView::Describe(engine::Schema<WidgetGroupView>& schema) {
    schema.Base<WidgetView>()
        .Field("header", &WidgetGroupView::header)
        .Field("container", &WidgetGroupView::container)
        .Field("groupObject", &WidgetGroupView::groupObject)
        .Action("SetActive", &WidgetGroupView::SetActive);
}

void WidgetGroupView::Show() {
    ShowLabel(model->Label());
    ShowState();
}

void WidgetGroupView::ShowState() {
    // The header is on when the group is open, the inverse of the stored flag. Not notifying
    // matters here, as a header change calls SetActive, which leads back to this method.
    header->SetOnWithoutNotify(!model->IsCollapsed());
    groupObject->SetActive(!model->IsCollapsed());
}

void WidgetGroupView::SetActive(bool state) {
    model->SetCollapsed(!state);
}

}  // namespace tools::dev_menu

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/template.h"
#include "tools/dev_menu/dev_content.h"
#include "tools/dev_menu/widget_models.h"
#include "tools/dev_menu/widget_views.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

// The kinds that the cheat panel does not use: radio buttons, 3D vectors, an object's placement, and groups
// that open and close, with the nullable widget built on them.
namespace tools::dev_menu {

// A choice among texts, by index, shown as one toggle per option.
class RadioModel final : public LabelledModel {
public:
    const std::vector<std::string>& Options() const { return options; }
    // Rebuilds the bound view's toggles.
    void SetOptions(std::vector<std::string> value);
    int Value() const { return value; }
    void SetValue(int index);

    engine::Json Save() const override;
    void Load(const engine::Json& members) override;

    engine::Action<int> onChange;

private:
    std::vector<std::string> options;
    int value = 0;
};

// One toggle per option, of which one is on.
class RadioView final : public ViewOf<RadioModel> {
public:
    static void Describe(engine::Schema<RadioView>& schema);
    void Show() override;
    void BuildToggles();
    void ShowValue();

private:
    void OnToggleChanged();

    engine::Template<engine::Toggle> toggleTemplate;  // Holds a text for its option.
    engine::Ref<engine::SceneObject> toggleGroup;
    std::vector<engine::Ref<engine::Toggle>> toggles;
};

// A 3D vector, with a default to go back to; a change closer than 1e-5 is none.
class Vector3Model final : public LabelledModel {
public:
    engine::Vec3 Value() const { return value; }
    void SetValue(engine::Vec3 vector);
    engine::Vec3 DefaultValue() const { return defaultValue; }
    void SetDefaultValue(engine::Vec3 vector) { defaultValue = vector; }
    void DropToDefault() { SetValue(defaultValue); }

    engine::Json Save() const override;
    void Load(const engine::Json& members) override;

    engine::Action<engine::Vec3> onChange;

private:
    engine::Vec3 value{0, 0, 0};
    engine::Vec3 defaultValue{0, 0, 0};
};

// Three number fields.
class Vector3View final : public VectorView<Vector3View, Vector3Model, 3> {
public:
    static void Describe(engine::Schema<Vector3View>& schema);
    std::array<engine::InputField*, 3> InputFields() { return {&*xInputField, &*yInputField, &*zInputField}; }

private:
    engine::Ref<engine::InputField> xInputField;
    engine::Ref<engine::InputField> yInputField;
    engine::Ref<engine::InputField> zInputField;
};

// An object's local placement, as three vectors. The scene is two-dimensional: the rotation's z turns it,
// and the scale's z is kept but not applied.
class TransformModel final : public LabelledModel {
public:
    engine::SceneObject* Transform() const { return transform.Get(); }
    // Copies the object's placement into the three vectors.
    void SetTransform(engine::SceneObject* object);
    engine::Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(engine::Vec3 value);
    engine::Vec3 LocalRotation() const { return localRotation; }  // Euler angles in degrees.
    void SetLocalRotation(engine::Vec3 value);
    engine::Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(engine::Vec3 value);

    engine::Json Save() const override;
    void Load(const engine::Json& members) override;

    engine::Action<> onChange;

private:
    void Changed();

    engine::Ref<engine::SceneObject> transform;
    engine::Vec3 localPosition{0, 0, 0};
    engine::Vec3 localRotation{0, 0, 0};
    engine::Vec3 localScale{1, 1, 1};
};

// The three vectors of a placement as three inner vector views, under a header that opens and closes them.
class TransformView final : public ViewOf<TransformModel> {
public:
    static void Describe(engine::Schema<TransformView>& schema);
    void Show() override;
    void ShowValues();
    void SetEditorState(bool open);

private:
    engine::Ref<Vector3View> positionView;
    engine::Ref<Vector3View> rotationView;
    engine::Ref<Vector3View> scaleView;
    engine::Ref<engine::Button> headerButton;  // Opens and closes the editor.
    engine::Ref<engine::SceneObject> editorObject;
    float initialHeight = 100;
    float expandedHeight = 420;
    std::shared_ptr<Vector3Model> position;
    std::shared_ptr<Vector3Model> rotation;
    std::shared_ptr<Vector3Model> scale;
};

// A header that opens and closes the widgets added into it.
class WidgetGroupModel final : public LabelledModel {
public:
    WidgetGroupModel() : LabelledModel(false) {}

    bool IsCollapsed() const { return isCollapsed; }
    // Raises onChange whenever bound, changed or not.
    void SetCollapsed(bool value);

    // Into the group's container; the group must have been added itself.
    template <class T>
    std::shared_ptr<T> AddWidget(std::shared_ptr<T> widget) {
        return DevContent::Instance().AddWidget(std::move(widget), Container());
    }

    engine::Action<bool> onChange;

private:
    engine::SceneObject& Container() const;

    bool isCollapsed = false;
};

// The group's header toggle, and the container that holds its widgets.
class WidgetGroupView final : public ViewOf<WidgetGroupModel> {
public:
    static void Describe(engine::Schema<WidgetGroupView>& schema);
    void Show() override;
    void ShowState();
    // Bound to the group's header: open or not.
    void SetActive(bool state);
    engine::SceneObject& Container() const { return *container; }

private:
    engine::Ref<engine::Toggle> header;  // Its changes call SetActive.
    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::SceneObject> groupObject;  // Shown while the group is open.
};

// A widget whose value may be absent: it sits in a group, and a closed group means no value.
template <class T>
class NullableWidget {
public:
    NullableWidget(std::string label, bool nullAtStart, std::shared_ptr<T> widgetModel,
                   engine::Action<> onChange, int tabIndex)
        : group(std::make_shared<WidgetGroupModel>()) {
        group->SetLabel(std::move(label));
        group->SetCollapsed(nullAtStart);
        group->onChange = [onChange](bool) { onChange(); };
        DevContent::Instance().AddWidget(group, tabIndex);
        widgetModel->onWidgetValueChanged = onChange;
        widget = group->AddWidget(std::move(widgetModel));
    }

    // None while the group is closed.
    std::shared_ptr<T> TryGetWidget() const { return group->IsCollapsed() ? nullptr : widget; }

private:
    std::shared_ptr<WidgetGroupModel> group;
    std::shared_ptr<T> widget;
};

}  // namespace tools::dev_menu

#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/function.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace tools::dev_menu {

class WidgetView;

// Whether a new value counts as no change: vectors and colours closer than 1e-5 do, other kinds must be
// equal.
bool IsSameValue(engine::Vec2 a, engine::Vec2 b);
bool IsSameValue(engine::Vec3 a, engine::Vec3 b);
bool IsSameValue(engine::Color a, engine::Color b);
template <class T>
bool IsSameValue(const T& a, const T& b) {
    return a == b;
}

// The data of one control of the developer menu. Its creator configures it and keeps it; once added to the
// menu it is bound to a view, for good. A value setter stores, and only when bound also shows the value and
// raises the kind's callbacks, so values given before the widget is added never reach them.
class WidgetModel {
public:
    virtual ~WidgetModel() = default;

    // The widget's key in "ua_data.json": empty until added, then generated unless set before.
    const std::string& Id() const { return id; }
    void SetId(std::string value) { id = std::move(value); }
    WidgetView* Instance() const;

    // Whether "ua_data.json" keeps its values.
    virtual bool ShouldBeSerialized() const { return shouldBeSerialized; }
    virtual void SetShouldBeSerialized(bool value) { shouldBeSerialized = value; }
    // After values were restored.
    virtual void OnDataPopulated() {}

    // The saved members, named as the properties. Reading goes through the ordinary setters, so a restored
    // value that differs raises the callbacks as a change by hand would.
    virtual engine::Json Save() const;
    virtual void Load(const engine::Json& members);

    // Raised by every value setter after the kind's own callbacks; a group listens to it.
    engine::Action<> onWidgetValueChanged;

protected:
    WidgetModel() = default;
    explicit WidgetModel(bool serialized) : shouldBeSerialized(serialized) {}

    // The bound view, when it is of kind V and still alive.
    template <class V>
    V* BoundView() const {
        return dynamic_cast<V*>(Instance());
    }
    bool IsBound() const { return Instance() != nullptr; }
    // Keeps a new setting that is not the value: no callback hears of it, and a bound view of kind V shows it
    // through `show`.
    template <class V, class T>
    void ChangeSetting(T& field, T newValue, void (V::*show)()) {
        field = std::move(newValue);
        if (auto* view = BoundView<V>()) {
            (view->*show)();
        }
    }
    // Keeps a new value; while a view of kind V is bound it shows the value, and the kind's listener and then
    // the group hear of it, each given its own copy.
    template <class V, class T, class Listener>
    void ChangeValue(T& field, T newValue, const Listener& onChange) {
        if (IsSameValue(newValue, field)) {
            return;
        }
        field = std::move(newValue);
        if (auto* view = BoundView<V>()) {
            view->ShowValue();
            onChange(T(field));
            onWidgetValueChanged();
        }
    }

private:
    friend class DevContent;
    friend void Bind(const std::shared_ptr<WidgetModel>& model, WidgetView& view);

    std::string id;
    engine::Ref<WidgetView> widgetInstance;
    bool shouldBeSerialized = true;
};

// A model whose only saved member besides the value is its label.
class LabelledModel : public WidgetModel {
public:
    const std::string& Label() const { return label; }
    void SetLabel(std::string value);

    engine::Json Save() const override;
    void Load(const engine::Json& members) override;

protected:
    using WidgetModel::WidgetModel;

private:
    std::string label;
};

// A new model of kind T with its label; its other values are the caller's to set before it is added.
template <class T>
std::shared_ptr<T> Labelled(std::string label) {
    auto model = std::make_shared<T>();
    model->SetLabel(std::move(label));
    return model;
}

// The component that shows one model; made from the kind's template when the model is added.
class WidgetView : public engine::Component {
public:
    static void Describe(engine::Schema<WidgetView>& schema);

    // Binds the view to the model and shows it. A model of another kind is ignored.
    virtual void Init(const std::shared_ptr<WidgetModel>& model);
    void ShowLabel(const std::string& text);
    // Only for views whose object has an outline effect; the others ignore it.
    void SetOutline(engine::Color color, engine::Vec2 distance);

private:
    engine::Ref<engine::Text> label;
};

// A view of one kind of model: it binds only to a model of that kind, ignores any other, and then shows it.
template <class Model>
class ViewOf : public WidgetView {
public:
    void Init(const std::shared_ptr<WidgetModel>& widget) final {
        model = std::dynamic_pointer_cast<Model>(widget);
        if (model) {
            Show();
        }
    }

protected:
    // Shows the bound model and listens to the view's controls.
    virtual void Show() = 0;

    // The creator keeps the model as well, to read and set its values.
    std::shared_ptr<Model> model;
};

// Ties a model to a view made without the menu (the inner controls of a compound widget), then
// initializes the view.
void Bind(const std::shared_ptr<WidgetModel>& model, WidgetView& view);

}  // namespace tools::dev_menu

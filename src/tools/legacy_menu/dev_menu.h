#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "engine/ui/pointer.h"
#include "framework/singletons.h"
#include "tools/legacy_menu/widgets.h"

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace tools::color_scheme_editor {
class UIColorSchemesWidget;
}  // namespace tools::color_scheme_editor

// The first-version developer menu: one list of widgets, in the order a content adds them, on a canvas that a
// draggable button or four fingers lifted together open. Nothing is stored: values reach the program only
// through the callbacks of the widget descriptions.
namespace tools::legacy_menu {

class UIButtonWidget;
class UIColorWidget;
class UIDropdownWidget;
class UIInputWidget;
class UIRadioButtonsWidget;
class UISeparatorWidget;
class UISliderWidget;
class UISwitchWidget;
class UITumblerWidget;
class UICameraUtilsWidget;

// The menu's process-wide announcements.
struct LegacyMenuEvents {
    engine::Event<bool> OnChangeDebugButtonVisibility;  // Shows or hides the open button's image.
    engine::Event<float> OnChangeMenuOpacity;           // The backdrop's alpha.
    engine::Event<bool> OnDevContentEnable;             // The menu was shown (true) or hidden.
    engine::Event<> OnOutlineColorChanged;              // DevMenuSettings changed its outline.
};

LegacyMenuEvents& MenuEvents();

// What a menu shows: the widget descriptions, in order, starting with the opacity slider. Add operations
// chain. The content listens to the menu's announcements for as long as it lives.
class BaseDevContent : public engine::Owner {
public:
    BaseDevContent();
    ~BaseDevContent() override;

    const std::vector<std::unique_ptr<Widget>>& Widgets() const { return widgets; }

    BaseDevContent& AddButtonWidget(std::string label, std::string text, engine::Action<> onClick);
    BaseDevContent& AddColorWidget(std::string label, engine::Color currentColor,
                                   engine::Action<engine::Color> onChange);
    BaseDevContent& AddDropdownWidget(std::string label, std::vector<std::string> options,
                                      engine::Action<int> onChange, int selected = 0,
                                      std::string widgetName = {});
    BaseDevContent& AddRadiobuttonsWidget(std::string label, std::vector<std::string> options,
                                          engine::Action<int> onChange, int selected = 0);
    BaseDevContent& AddColorSchemeWidget(engine::Action<engine::Color, int> onChange = nullptr);
    BaseDevContent& AddStaticCameraPresetsWidget();
    BaseDevContent& AddInputWidget(std::string label, engine::Action<const std::string&> setValue);
    BaseDevContent& AddInputWidget(std::string label, std::string defaultText,
                                   engine::Action<const std::string&> setValue);
    BaseDevContent& AddInputIntWidget(std::string label, engine::Action<int> setValue);
    BaseDevContent& AddInputIntWidget(std::string label, int defaultValue, engine::Action<int> setValue);
    BaseDevContent& AddInputFloatWidget(std::string label, engine::Action<float> setValue);
    BaseDevContent& AddInputFloatWidget(std::string label, float defaultValue,
                                        engine::Action<float> setValue);
    BaseDevContent& AddSwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                                    engine::Action<const std::string&> onValueChange);
    BaseDevContent& AddSwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                                    engine::Action<int> onIndexChange);
    BaseDevContent& AddSwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                                    engine::Action<int, const std::string&> onChange);
    BaseDevContent& AddTumblerWidget(std::string label, bool isOn, engine::Action<bool> onChange);
    BaseDevContent& AddSeparator(std::string label);
    BaseDevContent& AddSlider(std::string label, float value, float minValue, float maxValue,
                              engine::Action<float> onChange);

    // The view of the first description of that instance name (only drop-downs have one; an empty name
    // matches the first description without one), or none before the view exists.
    template <class T>
    T* GetWidget(const std::string& widgetInstanceName) const {
        engine::SceneObject* view = FindView(widgetInstanceName);
        return view ? view->GetComponent<T>() : nullptr;
    }

    virtual void DevMenuSettings_OnOutlineColorChanged();
    virtual void ChangeMenuOpacity(float value);
    virtual void DevCanvas_OnDevContentEnable(bool isShowing) {}

private:
    engine::SceneObject* FindView(const std::string& widgetInstanceName) const;
    BaseDevContent& Append(std::unique_ptr<Widget> widget);

    std::vector<std::unique_ptr<Widget>> widgets;
};

// A content with the common switches of a game's look; a game supplies the four handlers.
class OptionalDevContent : public BaseDevContent {
public:
    OptionalDevContent(std::vector<std::string> backgrounds, int currentIndex, engine::Color currentColor);

    virtual void OnUnlockAll() = 0;
    virtual void OnChangeUIUX(bool isActive) = 0;
    virtual void OnChangeBackground(const std::string& backgroundName) = 0;
    virtual void OnChangeBackgroundColor(engine::Color backgroundColor) = 0;
};

// The colour-scheme editor alone.
class TestCanvas : public BaseDevContent {
public:
    TestCanvas();
};

// The look of the menu's text outlines, from content/settings/dev_menu_settings.json.
struct DevMenuSettings : framework::ScriptableSingleton<DevMenuSettings> {
    static void Describe(engine::Schema<DevMenuSettings>& schema);

    // Raises OnOutlineColorChanged, for whoever tunes the record while the menu runs.
    static void UpdateOutlineColor();

    engine::Color outlineColor{255, 189, 0, 1};  // Stored components, as the record's default has them.
    engine::Vec2 outlineDistance{2, -3};         // Layout units along each axis.
};

// The floating button that opens the menu. Dragging moves it, and the release that ends a drag is no click.
class DraggableButton final : public engine::Component {
public:
    engine::Event<> OnClick;

    static void Describe(engine::Schema<DraggableButton>& schema);

    void ShowImage();
    // Invisible, but still where it was and still clickable.
    void HideImage();
    void Click();

private:
    void OnCreated() override;
    void OnDrag(const engine::PointerEvent& event);
    void OnEndDrag();
    engine::Image& GetImage();

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;  // By default its own; a button's face may hold it instead.
    engine::Color imageStartColor;
    bool isDragging = false;
};

// A handle whose drag moves the lower edge of a panel.
class AnchorResizeHandle final : public engine::Component {
public:
    static void Describe(engine::Schema<AnchorResizeHandle>& schema);

private:
    void OnCreated() override;
    void OnDrag(const engine::PointerEvent& event);

    engine::Ref<engine::RectTransform> panel;
};

// The panel: its views, in creation order, under `widgetsParent`.
class DevMenu final : public engine::Component {
public:
    engine::Event<> OnClose;

    static void Describe(engine::Schema<DevMenu>& schema);

    // The backdrop's alpha; its colour stays.
    void SetOpacity(float value);

    void AddButton(ButtonWidget& widget);
    void AddColor(ColorWidget& widget);
    void AddInputField(InputWidget& widget);
    void AddSwitcher(SwitchWidget& widget);
    void AddTumbler(TumblerWidget& widget);
    void AddSeparator(SeparatorWidget& widget);
    void AddSlider(SliderWidget& widget);
    void AddCameraPreset(StaticCameraPresetWidget& widget);
    void AddColorScheme(ColorSchemeWidget& widget);
    void AddDropdown(DropdownWidget& widget);
    void AddRadioButtons(RadioButtonsWidget& widget);

private:
    void OnCreated() override;
    template <class View>
    View& Create(const engine::Template<View>& view, Widget& widget);

    engine::Ref<engine::Button> buttonClose;
    engine::Ref<engine::SceneObject> widgetsParent;
    engine::Ref<engine::Image> menuOpacityImage;
    engine::Template<UIButtonWidget> buttonTemplate;
    engine::Template<UISwitchWidget> switchTemplate;
    engine::Template<UIColorWidget> colorTemplate;
    engine::Template<UIInputWidget> inputTemplate;
    engine::Template<UITumblerWidget> tumblerTemplate;
    engine::Template<UISeparatorWidget> separatorTemplate;
    engine::Template<UISliderWidget> sliderTemplate;
    engine::Template<UICameraUtilsWidget> cameraUtilsTemplate;
    engine::Template<color_scheme_editor::UIColorSchemesWidget> colorSchemesTemplate;
    engine::Template<UIDropdownWidget> dropdownTemplate;
    engine::Template<UIRadioButtonsWidget> radioButtonsTemplate;
};

// The menu's canvas, made once from "tools/legacy_menu/dev_canvas": the panel, or the button that opens it.
class DevCanvas final : public engine::Component {
public:
    static constexpr std::string_view TemplatePath = "tools/legacy_menu/dev_canvas";

    static void Describe(engine::Schema<DevCanvas>& schema);

    // The live canvas, made at the scene root when there is none.
    static DevCanvas& Instance();

    DevMenu& GetDevMenu() const { return *devMenu; }
    void ShowDevMenuIfHidden();
    void ChangeDevMenuVisibility(bool isDevMenuVisible);

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void LateUpdate(float deltaTime) override;
    void OnChangeDebugButtonVisibility(bool isVisible);

    engine::Ref<DraggableButton> buttonDevMenu;
    engine::Ref<DevMenu> devMenu;
};

// Builds and hides the menu.
namespace DevMenuManager {
// Makes the canvas if need be and adds one view per description, in order. Throws std::logic_error at a
// description of no known kind, keeping the views made before it.
void Initialize(BaseDevContent& baseDevContent);
void HideDevMenu();
}  // namespace DevMenuManager

// Placed in a scene, shows the menu with the colour-scheme editor at its start.
class ColorSchemeTestMain final : public engine::Component {
private:
    void Start() override;

    std::unique_ptr<TestCanvas> content;
};

// What the developers' program shows in the legacy menu: the colour-scheme editor and the camera utilities.
class LegacyDevContent : public BaseDevContent {
public:
    LegacyDevContent();
};

// Placed by the developers' program on an object that survives scene changes: builds the menu with a
// LegacyDevContent at its start and keeps the canvas across scenes.
class LegacyDevMenuEntry final : public engine::Component {
private:
    void Start() override;

    std::unique_ptr<LegacyDevContent> content;
};

void RegisterLegacyMenuTypes(engine::TypeRegistry& types);

}  // namespace tools::legacy_menu

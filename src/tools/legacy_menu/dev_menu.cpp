/*
 * Builds a developer menu from lists of widget descriptions and shows or hides it on a shared
 * canvas. A content object fills its list in its constructor; DevMenuManager::Initialize then
 * walks the list, and each widget's AddTo calls the matching DevMenu method, which creates a view
 * from a template and hands it back to the widget. Contents, canvas and settings talk through the
 * events in MenuEvents, so objects that subscribe there must unsubscribe before they go. The
 * content owns its widgets and has to outlive the views' use of their callbacks.
 */
#include "tools/legacy_menu/dev_menu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/global.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/singletons.h"
#include "tools/color_scheme_editor/color_scheme_widget.h"
#include "tools/color_scheme_editor/color_schemes.h"
#include "tools/legacy_menu/camera_utils.h"
#include "tools/legacy_menu/widget_views.h"

namespace tools::legacy_menu {

namespace {

// The live canvas; it lives until its object is destroyed, and the next use makes another.
struct CanvasSlot {
    engine::Ref<DevCanvas> instance;
};

// Compared for equality in LateUpdate, so three or five touches don't open the menu.
constexpr int GestureFingers = 4;

}  // namespace

// One set of events for the whole program. It lets a content's slider reach the canvas, and a
// settings change reach the widgets, without either side holding a reference to the other.
LegacyMenuEvents& MenuEvents() {
    return engine::Global<LegacyMenuEvents>();
}

// Null until DevMenu::Create has made the view, so callers have to check it.
engine::SceneObject* Widget::InstantiatedWidget() const {
    return instantiatedWidget.Get();
}

// Colours the view at once, because an outline change raised before the view existed had nothing
// to act on.
void Widget::SetInstantiatedWidget(engine::SceneObject& view) {
    instantiatedWidget = &view;
    UpdateOutlineColor();
}

void Widget::UpdateOutlineColor() const {
    // Contents listen for outline changes from their construction on, which is before Initialize
    // creates any view.
    if (!instantiatedWidget) {
        return;
    }
    const DevMenuSettings& settings = DevMenuSettings::Instance();
    // Inactive texts are included because the menu may be hidden when the colour changes; they
    // would otherwise reappear with the old outline.
    for (engine::Text* text :
         instantiatedWidget->GetComponentsInChildren<engine::Text>(engine::Inactive::Include)) {
        // Texts without an outline are left alone, so this restyles outlines but adds none.
        if (text->OutlineWidth() > 0) {
            text->SetOutlineColor(settings.outlineColor);
            // Our outline goes all round the glyphs, so the offset's longer axis becomes its thickness.
            const float thickness =
                std::max(std::abs(settings.outlineDistance.x), std::abs(settings.outlineDistance.y));
            // The width is relative to the font size: a distance of (1, -2) gives a thickness of
            // 2, and at font size 40 a width of 0.05. The test avoids a division by zero, and it
            // keeps a zero distance from setting the width to 0, after which the check above would
            // skip this text for good.
            if (text->FontSize() > 0 && thickness > 0) {
                text->SetOutlineWidth(thickness / text->FontSize());
            }
        }
    }
}

// Without a setter the text goes to DefaultChangeValue, which is how the typed inputs come to
// parse it. The lambda captures this, so the widget must stay at its address while its view can
// report text; the content's unique_ptr sees to that even when the list grows.
InputWidget::InputWidget(std::string label, std::string defaultText,
                         engine::Action<const std::string&> setValue)
    : Widget(std::move(label)), SetValue(std::move(setValue)), defaultValue(std::move(defaultText)) {
    if (!SetValue) {
        SetValue = [this](const std::string& text) { DefaultChangeValue(text); };
    }
}

// Passing nullptr makes the base install its default setter, which leads to DefaultChangeValue
// below. A setter given to the base instead would bypass the parsing and IntSetValue.
InputIntWidget::InputIntWidget(std::string label, std::string defaultText, engine::Action<int> setValue)
    : InputWidget(std::move(label), std::move(defaultText), nullptr), IntSetValue(std::move(setValue)) {}

// Text that doesn't parse keeps the last value and reports nothing. "12" stores 12 and calls
// IntSetValue(12); "abc" does neither.
void InputIntWidget::DefaultChangeValue(const std::string& text) {
    if (const std::optional<int> parsed = engine::ParseInt(text)) {
        value = *parsed;
        IntSetValue(value);
    }
}

InputFloatWidget::InputFloatWidget(std::string label, std::string defaultText, engine::Action<float> setValue)
    : InputWidget(std::move(label), std::move(defaultText), nullptr), FloatSetValue(std::move(setValue)) {}

// Works as the integer version does: "0.5" stores and reports 0.5, while rejected text leaves the
// last value in place.
void InputFloatWidget::DefaultChangeValue(const std::string& text) {
    if (const std::optional<float> parsed = engine::ParseFloat(text)) {
        value = *parsed;
        FloatSetValue(value);
    }
}

// Runs before the constructor of a derived content, so the opacity slider comes first in every
// menu. Its range of 0 to 1 is passed on unchanged as the alpha of the menu's image.
BaseDevContent::BaseDevContent() {
    AddSlider("Прозрачность меню", 0, 0, 1, {this, &BaseDevContent::ChangeMenuOpacity});
    MenuEvents().OnDevContentEnable.Add(this, &BaseDevContent::DevCanvas_OnDevContentEnable);
    MenuEvents().OnOutlineColorChanged.Add(this, &BaseDevContent::DevMenuSettings_OnOutlineColorChanged);
}

// The events outlive the content, so both subscriptions have to go here; a later raise would
// otherwise call a destroyed object.
BaseDevContent::~BaseDevContent() {
    MenuEvents().OnDevContentEnable.RemoveAll(this);
    MenuEvents().OnOutlineColorChanged.RemoveAll(this);
}

// Takes ownership and returns the content so that calls can be chained. The order of the calls is
// the order in which Initialize creates the views.
BaseDevContent& BaseDevContent::Append(std::unique_ptr<Widget> widget) {
    widgets.push_back(std::move(widget));
    return *this;
}

BaseDevContent& BaseDevContent::AddButtonWidget(std::string label, std::string text,
                                                engine::Action<> onClick) {
    return Append(std::make_unique<ButtonWidget>(std::move(label), std::move(text), std::move(onClick)));
}

BaseDevContent& BaseDevContent::AddColorWidget(std::string label, engine::Color currentColor,
                                               engine::Action<engine::Color> onChange) {
    return Append(std::make_unique<ColorWidget>(std::move(label), currentColor, std::move(onChange)));
}

BaseDevContent& BaseDevContent::AddDropdownWidget(std::string label, std::vector<std::string> options,
                                                  engine::Action<int> onChange, int selected,
                                                  std::string widgetName) {
    return Append(std::make_unique<DropdownWidget>(std::move(label), std::move(options), std::move(onChange),
                                                   selected, std::move(widgetName)));
}

BaseDevContent& BaseDevContent::AddRadiobuttonsWidget(std::string label, std::vector<std::string> options,
                                                      engine::Action<int> onChange, int selected) {
    return Append(std::make_unique<RadioButtonsWidget>(std::move(label), std::move(options),
                                                       std::move(onChange), selected));
}

BaseDevContent& BaseDevContent::AddColorSchemeWidget(engine::Action<engine::Color, int> onChange) {
    return Append(std::make_unique<ColorSchemeWidget>(std::move(onChange)));
}

BaseDevContent& BaseDevContent::AddStaticCameraPresetsWidget() {
    return Append(std::make_unique<StaticCameraPresetWidget>());
}

// Passes an empty default text on to the overload below.
BaseDevContent& BaseDevContent::AddInputWidget(std::string label,
                                               engine::Action<const std::string&> setValue) {
    return AddInputWidget(std::move(label), {}, std::move(setValue));
}

BaseDevContent& BaseDevContent::AddInputWidget(std::string label, std::string defaultText,
                                               engine::Action<const std::string&> setValue) {
    return Append(
        std::make_unique<InputWidget>(std::move(label), std::move(defaultText), std::move(setValue)));
}

BaseDevContent& BaseDevContent::AddInputIntWidget(std::string label, engine::Action<int> setValue) {
    return Append(std::make_unique<InputIntWidget>(std::move(label), std::string(), std::move(setValue)));
}

// The base class keeps its default as text, so the number is converted here: 5 becomes "5".
BaseDevContent& BaseDevContent::AddInputIntWidget(std::string label, int defaultValue,
                                                  engine::Action<int> setValue) {
    return Append(std::make_unique<InputIntWidget>(std::move(label), engine::ToText(defaultValue),
                                                   std::move(setValue)));
}

BaseDevContent& BaseDevContent::AddInputFloatWidget(std::string label, engine::Action<float> setValue) {
    return Append(std::make_unique<InputFloatWidget>(std::move(label), std::string(), std::move(setValue)));
}

BaseDevContent& BaseDevContent::AddInputFloatWidget(std::string label, float defaultValue,
                                                    engine::Action<float> setValue) {
    return Append(std::make_unique<InputFloatWidget>(std::move(label), engine::ToText(defaultValue),
                                                     std::move(setValue)));
}

// The three overloads differ in the callback they set: the chosen item's text, its index, or both.
// The other two callbacks aren't assigned here, and AddSwitcher hands all three to the view.
BaseDevContent& BaseDevContent::AddSwitchWidget(std::string label, std::vector<std::string> items,
                                                int currentIndex,
                                                engine::Action<const std::string&> onValueChange) {
    auto widget = std::make_unique<SwitchWidget>(std::move(label), std::move(items), currentIndex);
    widget->OnValueChange = std::move(onValueChange);
    return Append(std::move(widget));
}

BaseDevContent& BaseDevContent::AddSwitchWidget(std::string label, std::vector<std::string> items,
                                                int currentIndex, engine::Action<int> onIndexChange) {
    auto widget = std::make_unique<SwitchWidget>(std::move(label), std::move(items), currentIndex);
    widget->OnIndexChange = std::move(onIndexChange);
    return Append(std::move(widget));
}

BaseDevContent& BaseDevContent::AddSwitchWidget(std::string label, std::vector<std::string> items,
                                                int currentIndex,
                                                engine::Action<int, const std::string&> onChange) {
    auto widget = std::make_unique<SwitchWidget>(std::move(label), std::move(items), currentIndex);
    widget->OnChange = std::move(onChange);
    return Append(std::move(widget));
}

BaseDevContent& BaseDevContent::AddTumblerWidget(std::string label, bool isOn,
                                                 engine::Action<bool> onChange) {
    return Append(std::make_unique<TumblerWidget>(std::move(label), isOn, std::move(onChange)));
}

BaseDevContent& BaseDevContent::AddSeparator(std::string label) {
    return Append(std::make_unique<SeparatorWidget>(std::move(label)));
}

BaseDevContent& BaseDevContent::AddSlider(std::string label, float value, float minValue, float maxValue,
                                          engine::Action<float> onChange) {
    return Append(
        std::make_unique<SliderWidget>(std::move(label), value, minValue, maxValue, std::move(onChange)));
}

// Returns the view of the first widget with this name, so a later widget of the same name can't be
// reached. Null means either that no name matched or that the matching widget has no view yet.
engine::SceneObject* BaseDevContent::FindView(const std::string& widgetInstanceName) const {
    for (const std::unique_ptr<Widget>& widget : widgets) {
        if (widget->InstanceName() == widgetInstanceName) {
            return widget->InstantiatedWidget();
        }
    }
    return nullptr;
}

// Each widget reads the settings again for itself, so the event needs to carry no colour.
void BaseDevContent::DevMenuSettings_OnOutlineColorChanged() {
    for (const std::unique_ptr<Widget>& widget : widgets) {
        widget->UpdateOutlineColor();
    }
}

// Raises an event rather than calling the menu, which the content doesn't know. For a slider value
// of 0.5, DevCanvas receives the event and calls SetOpacity(0.5).
void BaseDevContent::ChangeMenuOpacity(float value) {
    MenuEvents().OnChangeMenuOpacity.Raise(value);
}

OptionalDevContent::OptionalDevContent(std::vector<std::string> backgrounds, int currentIndex,
                                       engine::Color currentColor) {
    AddButtonWidget("Unlock all", "UNLOCK", {this, &OptionalDevContent::OnUnlockAll});
    AddTumblerWidget("UI/UX", true, {this, &OptionalDevContent::OnChangeUIUX});
    // The Action type is spelled out to select the overload that reports the item's text; a bare
    // braced list wouldn't say which of the three is meant.
    AddSwitchWidget("Background", std::move(backgrounds), currentIndex,
                    engine::Action<const std::string&>{this, &OptionalDevContent::OnChangeBackground});
    AddColorWidget("BackgroundColor", currentColor, {this, &OptionalDevContent::OnChangeBackgroundColor});
    // Comes last, so that widgets added after construction stand under this heading.
    AddSeparator("Game settings");
}

TestCanvas::TestCanvas() {
    AddColorSchemeWidget();
}

void DevMenuSettings::Describe(engine::Schema<DevMenuSettings>& schema) {
    schema.Field("outlineColor", &DevMenuSettings::outlineColor)
        .Field("outlineDistance", &DevMenuSettings::outlineDistance);
}

// Widgets read the colour and distance from DevMenuSettings::Instance() when this is raised, so
// change those fields first and call this afterwards.
void DevMenuSettings::UpdateOutlineColor() {
    MenuEvents().OnOutlineColorChanged.Raise();
}

void DraggableButton::Describe(engine::Schema<DraggableButton>& schema) {
    schema.Field("image", &DraggableButton::image).Field("onClick", &DraggableButton::OnClick);
}

void DraggableButton::OnCreated() {
    // Has to be read before HideImage can run, since ShowImage restores this colour and would
    // otherwise bring back a clear one.
    imageStartColor = GetImage().GetColor();
    button = &Object().RequireComponent<engine::Button>();
    // The engine button's click is relayed through Click instead of being exposed directly, so
    // that a drag can detach it while listeners of OnClick stay subscribed.
    button->OnClick.Add(this, &DraggableButton::Click);
    auto& trigger = Object().RequireComponent<engine::EventTrigger>();
    trigger.On(engine::PointerEventType::Drag).Add(this, &DraggableButton::OnDrag);
    trigger.On(engine::PointerEventType::EndDrag).Add(this, &DraggableButton::OnEndDrag);
}

// Falls back to the Image on the same object when the template sets none, and keeps the result for
// later calls.
engine::Image& DraggableButton::GetImage() {
    if (!image) {
        image = &Object().RequireComponent<engine::Image>();
    }
    return *image;
}

void DraggableButton::ShowImage() {
    GetImage().SetColor(imageStartColor);
}

// Changes the colour and leaves the object active, because ChangeDevMenuVisibility uses the active
// state for its own purpose.
void DraggableButton::HideImage() {
    GetImage().SetColor(engine::Color::Clear());
}

void DraggableButton::Click() {
    OnClick.Raise();
}

void DraggableButton::OnDrag(const engine::PointerEvent& event) {
    // The first drag event detaches Click, so that letting go after a drag doesn't count as a
    // press. The flag keeps later events of the same drag from detaching it again.
    if (!isDragging) {
        isDragging = true;
        button->OnClick.Remove(this, &DraggableButton::Click);
    }
    auto& rect = Object().RequireComponent<engine::RectTransform>();
    if (const engine::RectTransform* parent = rect.ParentRect()) {
        // Both ends of the move are converted and then subtracted, which cancels the parent's
        // offset and leaves the movement in its units. If a parent unit covers 2 pixels, a drag of
        // 10 pixels moves the button by 5. Without a parent rectangle the button stays where it
        // is.
        const engine::Vec2 moved =
            parent->ScreenToLocal(event.position) - parent->ScreenToLocal(event.position - event.delta);
        rect.SetAnchoredPosition(rect.AnchoredPosition() + moved);
    }
}

void DraggableButton::OnEndDrag() {
    // Tests and clears the flag in one step. Click is attached again only if a drag had detached
    // it; a second subscription would raise OnClick twice for each press.
    if (std::exchange(isDragging, false)) {
        button->OnClick.Add(this, &DraggableButton::Click);
    }
}

void AnchorResizeHandle::Describe(engine::Schema<AnchorResizeHandle>& schema) {
    schema.Field("panel", &AnchorResizeHandle::panel);
}

void AnchorResizeHandle::OnCreated() {
    Object()
        .RequireComponent<engine::EventTrigger>()
        .On(engine::PointerEventType::Drag)
        .Add(this, &AnchorResizeHandle::OnDrag);
}

void AnchorResizeHandle::OnDrag(const engine::PointerEvent& event) {
    if (panel) {
        const float height = float(engine::Global<engine::Screen>().Height());
        // Anchors are fractions of the parent, so the pointer's height is divided by the screen's:
        // 270 on a screen 1080 high gives 0.25. The lower edge follows the pointer, and the x
        // anchor keeps its value.
        panel->SetAnchorMin({panel->AnchorMin().x, event.position.y / height});
    }
}

// The keys differ from the member names in places, such as "button" for buttonTemplate, so a
// member can be renamed without touching the key.
void DevMenu::Describe(engine::Schema<DevMenu>& schema) {
    schema.Field("buttonClose", &DevMenu::buttonClose)
        .Field("widgetsParent", &DevMenu::widgetsParent)
        .Field("menuOpacityImage", &DevMenu::menuOpacityImage)
        .Field("button", &DevMenu::buttonTemplate)
        .Field("switch", &DevMenu::switchTemplate)
        .Field("color", &DevMenu::colorTemplate)
        .Field("input", &DevMenu::inputTemplate)
        .Field("tumbler", &DevMenu::tumblerTemplate)
        .Field("separator", &DevMenu::separatorTemplate)
        .Field("slider", &DevMenu::sliderTemplate)
        .Field("cameraUtils", &DevMenu::cameraUtilsTemplate)
        .Field("colorSchemes", &DevMenu::colorSchemesTemplate)
        .Field("dropdown", &DevMenu::dropdownTemplate)
        .Field("radioButtons", &DevMenu::radioButtonsTemplate)
        .Field("onClose", &DevMenu::OnClose);
}

void DevMenu::OnCreated() {
    // Reports the wish to close and hides nothing itself; DevCanvas listens, since it also has to
    // bring the open button back.
    buttonClose->OnClick.Add(this, [this] { OnClose.Raise(); });
}

void DevMenu::SetOpacity(float value) {
    if (menuOpacityImage) {
        menuOpacityImage->SetAlpha(value);
    }
}

// The step shared by all the Add methods: makes the view under widgetsParent and links it to its
// widget, which also applies the outline. It returns the view with its own type, so that the
// caller can pass the matching arguments to Init.
template <class View>
View& DevMenu::Create(const engine::Template<View>& view, Widget& widget) {
    View& created = view.Instantiate(widgetsParent.Get());
    widget.SetInstantiatedWidget(created.Object());
    return created;
}

void DevMenu::AddButton(ButtonWidget& widget) {
    Create(buttonTemplate, widget).Init(widget.Label, widget.Text, widget.OnClick);
}

void DevMenu::AddColor(ColorWidget& widget) {
    Create(colorTemplate, widget).Init(widget.Label, widget.CurrentColor, widget.OnChange);
}

// Integer and float inputs arrive here too, through InputWidget::AddTo. They share one template
// and differ in what their SetValue does with the text.
void DevMenu::AddInputField(InputWidget& widget) {
    Create(inputTemplate, widget).Init(widget.Label, widget.defaultValue, widget.SetValue);
}

void DevMenu::AddSwitcher(SwitchWidget& widget) {
    Create(switchTemplate, widget)
        .Init(widget.Label, widget.Items, widget.CurrentIndex, widget.OnValueChange, widget.OnIndexChange,
              widget.OnChange);
}

void DevMenu::AddTumbler(TumblerWidget& widget) {
    Create(tumblerTemplate, widget).Init(widget.Label, widget.IsOn, widget.OnChange);
}

void DevMenu::AddSeparator(SeparatorWidget& widget) {
    Create(separatorTemplate, widget).Init(widget.Label);
}

void DevMenu::AddSlider(SliderWidget& widget) {
    Create(sliderTemplate, widget)
        .Init(widget.Label, widget.Value, widget.MinValue, widget.MaxValue, widget.OnChange);
}

// The widget carries no data for this view. Init subscribes the view's own controls and reads the
// presets from their shared storage.
void DevMenu::AddCameraPreset(StaticCameraPresetWidget& widget) {
    Create(cameraUtilsTemplate, widget).Init();
}

void DevMenu::AddColorScheme(ColorSchemeWidget& widget) {
    Create(colorSchemesTemplate, widget).Init(widget.OnChange);
}

void DevMenu::AddDropdown(DropdownWidget& widget) {
    Create(dropdownTemplate, widget)
        .Init(widget.Label, widget.Options, widget.OnChange, widget.SelectedIndex);
}

void DevMenu::AddRadioButtons(RadioButtonsWidget& widget) {
    Create(radioButtonsTemplate, widget)
        .Init(widget.Label, widget.Options, widget.OnChange, widget.SelectedIndex);
}

// Each AddTo passes itself under its own type, which selects the DevMenu method without a cast or
// a type switch. A new kind of widget needs an AddTo like these, a DevMenu method and a template
// listed in DevMenu::Describe.
void ButtonWidget::AddTo(DevMenu& menu) {
    menu.AddButton(*this);
}

void ColorWidget::AddTo(DevMenu& menu) {
    menu.AddColor(*this);
}

void InputWidget::AddTo(DevMenu& menu) {
    menu.AddInputField(*this);
}

void SwitchWidget::AddTo(DevMenu& menu) {
    menu.AddSwitcher(*this);
}

void TumblerWidget::AddTo(DevMenu& menu) {
    menu.AddTumbler(*this);
}

void SeparatorWidget::AddTo(DevMenu& menu) {
    menu.AddSeparator(*this);
}

void SliderWidget::AddTo(DevMenu& menu) {
    menu.AddSlider(*this);
}

void StaticCameraPresetWidget::AddTo(DevMenu& menu) {
    menu.AddCameraPreset(*this);
}

void ColorSchemeWidget::AddTo(DevMenu& menu) {
    menu.AddColorScheme(*this);
}

void DropdownWidget::AddTo(DevMenu& menu) {
    menu.AddDropdown(*this);
}

void RadioButtonsWidget::AddTo(DevMenu& menu) {
    menu.AddRadioButtons(*this);
}

void DevCanvas::Describe(engine::Schema<DevCanvas>& schema) {
    schema.Field("buttonDevMenu", &DevCanvas::buttonDevMenu).Field("devMenu", &DevCanvas::devMenu);
}

// Creates the canvas on first use and again once the previous one is destroyed. Widgets that
// Initialize added to the old canvas aren't carried over, so a new one has to be filled again.
DevCanvas& DevCanvas::Instance() {
    engine::Ref<DevCanvas>& instance = engine::Global<CanvasSlot>().instance;
    if (!instance) {
        instance = &engine::Template<DevCanvas>(std::string(TemplatePath)).Instantiate();
    }
    return *instance;
}

void DevCanvas::OnCreated() {
    buttonDevMenu->OnClick.Add(this, [this] { ChangeDevMenuVisibility(true); });
    devMenu->OnClose.Add(this, [this] { ChangeDevMenuVisibility(false); });
    // These two events belong to the shared set and outlive the canvas. They are registered under
    // this, the lambda included, so that RemoveAll(this) in OnDestroyed finds both.
    MenuEvents().OnChangeDebugButtonVisibility.Add(this, &DevCanvas::OnChangeDebugButtonVisibility);
    MenuEvents().OnChangeMenuOpacity.Add(this, [this](float value) { devMenu->SetOpacity(value); });
}

void DevCanvas::OnDestroyed() {
    MenuEvents().OnChangeDebugButtonVisibility.RemoveAll(this);
    MenuEvents().OnChangeMenuOpacity.RemoveAll(this);
}

// Works through the image's colour, not the active state, so the choice survives opening and
// closing the menu.
void DevCanvas::OnChangeDebugButtonVisibility(bool isVisible) {
    if (isVisible) {
        buttonDevMenu->ShowImage();
    } else {
        buttonDevMenu->HideImage();
    }
}

void DevCanvas::ShowDevMenuIfHidden() {
    // Without this check the gesture would raise OnDevContentEnable(true) again for a menu that is
    // already open.
    if (!devMenu->Object().IsActiveSelf()) {
        ChangeDevMenuVisibility(true);
    }
}

// Keeps the menu and its open button opposite: after the call one is active and the other isn't.
// The event comes last, so that listeners find the new state in place.
void DevCanvas::ChangeDevMenuVisibility(bool isDevMenuVisible) {
    devMenu->Object().SetActive(isDevMenuVisible);
    buttonDevMenu->Object().SetActive(!isDevMenuVisible);
    MenuEvents().OnDevContentEnable.Raise(isDevMenuVisible);
}

// Four fingers lifted together.
void DevCanvas::LateUpdate(float) {
    const std::vector<engine::Touch>& touches = engine::Global<engine::Input>().Touches();
    // The count matters as much as the phases, since all_of is true for an empty list and would
    // open the menu with no touch at all. All four touches must be in the Ended phase in the same
    // frame; if one is still held, nothing happens.
    if (touches.size() == GestureFingers && std::ranges::all_of(touches, [](const engine::Touch& touch) {
            return touch.phase == engine::TouchPhase::Ended;
        })) {
        ShowDevMenuIfHidden();
    }
}

// Creates views for the widgets in the list at this moment; any appended later get none. It clears
// nothing, so contents add up in one menu, and a second call with the same content would create a
// second set of views, with each widget linked to its newer one.
void DevMenuManager::Initialize(BaseDevContent& baseDevContent) {
    DevMenu& menu = DevCanvas::Instance().GetDevMenu();
    for (const std::unique_ptr<Widget>& widget : baseDevContent.Widgets()) {
        widget->AddTo(menu);
    }
}

// Goes through Instance, so it creates the canvas if there is none yet.
void DevMenuManager::HideDevMenu() {
    DevCanvas::Instance().ChangeDevMenuVisibility(false);
}

void ColorSchemeTestMain::Start() {
    // Kept in a member because the widgets must live on after Start: their callbacks and view
    // links are used while the menu is open.
    content = std::make_unique<TestCanvas>();
    DevMenuManager::Initialize(*content);
}

// The inherited opacity slider is already in the list, so the menu shows it first, then the colour
// schemes, then the camera tools.
LegacyDevContent::LegacyDevContent() {
    AddColorSchemeWidget();
    AddStaticCameraPresetsWidget();
}

void LegacyDevMenuEntry::Start() {
    content = std::make_unique<LegacyDevContent>();
    DevMenuManager::Initialize(*content);
    // Initialize has already created the canvas, so Instance returns that same one here, and it
    // stays with its widgets when the scene changes.
    engine::Scenes().MarkToSurvive(DevCanvas::Instance().Object());
}

// Registers the canvas, the two entry components and the widget views under their names.
// StaticCameraPresets is listed as well although it is no view: it sits on a camera's object.
void RegisterLegacyMenuTypes(engine::TypeRegistry& types) {
    types.Add<DevCanvas>("DevCanvas")
        .Add<DevMenu>("DevMenu")
        .Add<DraggableButton>("DraggableButton")
        .Add<AnchorResizeHandle>("AnchorResizeHandle")
        .Add<ColorSchemeTestMain>("ColorSchemeTestMain")
        .Add<LegacyDevMenuEntry>("LegacyDevMenuEntry")
        .Add<UIButtonWidget>("UIButtonWidget")
        .Add<UIColorWidget>("UIColorWidget")
        .Add<UIDropdownWidget>("UIDropdownWidget")
        .Add<UIInputWidget>("UIInputWidget")
        .Add<UIRadioButtonsWidget>("UIRadioButtonsWidget")
        .Add<UISeparatorWidget>("UISeparatorWidget")
        .Add<UISliderWidget>("UISliderWidget")
        .Add<UISwitchWidget>("UISwitchWidget")
        .Add<UITumblerWidget>("UITumblerWidget")
        .Add<UICameraUtilsWidget>("UICameraUtilsWidget")
        .Add<StaticCameraPresets>("StaticCameraPresets")
        .Add<color_scheme_editor::UIColorSchemesWidget>("UIColorSchemesWidget");
    // The colour scheme editor adds its own types here, so callers need just this one function for
    // both.
    color_scheme_editor::RegisterColorSchemeEditorTypes(types);
}

}  // namespace tools::legacy_menu

/*
 * Runs the developers' menu: its tabs and pages, its popup, the table from model kinds to view
 * templates, and the file that keeps widget values. DevContent::Instance makes the menu once, and
 * AddWidget finds a template for the model's kind, places the view on a page, binds the two and
 * restores a saved value. Persistence settings and events live in a global state apart from the
 * menu, so they can be used before it exists. Enable persistence before adding widgets if they are
 * to be restored as they are added.
 */
#include "tools/dev_menu/dev_content.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/content.h"
#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/flow/app_lifecycle/application_manager.h"
#include "tools/dev_menu/color_scheme_widget.h"
#include "tools/dev_menu/more_widgets.h"
#include "tools/dev_menu/special_widgets.h"
#include "tools/dev_menu/widget_models.h"
#include "tools/dev_menu/widget_views.h"

namespace tools::dev_menu {
namespace {

// What lives for the whole run, whether the menu has been made or not.
struct DevMenuState {
    engine::Ref<DevContent> instance;
    // Governs the automatic work: restoring in AddWidget, and saving when the menu hides or the
    // game loses focus or quits. SaveData and LoadData do not look at it.
    bool isSerializationEnabled = false;
    // Read only when Instance makes the menu, so a new path has no effect while a menu exists.
    std::string devMenuTemplatePath = "tools/dev_menu/dev_menu";
    engine::Event<bool> onActiveStateChanged;
    engine::Event<float> onMenuOpacityChanged;
};

DevMenuState& State() {
    return engine::Global<DevMenuState>();
}

std::filesystem::path UaDataPath() {
    return engine::Engine::Current().Options().dataFolder / DevContent::UaDataFilename;
}

std::string ApplicationVersion() {
    return game::flow::AppInfo().version;
}

}  // namespace

void Tab::Describe(engine::Schema<Tab>& schema) {
    schema.Field("activeState", &Tab::activeState)
        .Field("inactiveState", &Tab::inactiveState)
        .Field("icons", &Tab::icons)
        .Action("OnClick", &Tab::OnClick);
}

void Tab::SetActiveTab(bool value) {
    selected = value;
    activeState->SetActive(selected);
    inactiveState->SetActive(!selected);
}

void Tab::SetIcon(const engine::Asset<engine::Sprite>& sprite) {
    if (!sprite) {
        return;
    }
    for (const engine::Ref<engine::Image>& icon : icons) {
        icon->SetSprite(sprite);
    }
}

void TabPanel::Describe(engine::Schema<TabPanel>& schema) {
    schema.Field("container", &TabPanel::container);
}

void TabsWidget::Describe(engine::Schema<TabsWidget>& schema) {
    schema.Field("tabTemplate", &TabsWidget::tabTemplate)
        .Field("container", &TabsWidget::container)
        .Field("tabHeaderTemplate", &TabsWidget::tabHeaderTemplate)
        .Field("tabsContainer", &TabsWidget::tabsContainer)
        .Field("icons", &TabsWidget::icons);
}

// The overloads narrow down to the one that takes a sprite: Gear becomes "gear", which picks the
// first icon whose path ends in "gear".
int TabsWidget::AddTab(TabIcon icon) {
    return AddTab(engine::ToLower(engine::EnumName(icon)));
}

int TabsWidget::AddTab(const std::string& spriteName) {
    const auto found = std::ranges::find_if(icons, [&](const engine::Asset<engine::Sprite>& icon) {
        return std::filesystem::path(icon.Path()).filename().string() == spriteName;
    });
    // An unknown name still adds a tab; the empty sprite leaves the header with its template's
    // icon.
    return AddTab(found != icons.end() ? *found : engine::Asset<engine::Sprite>());
}

int TabsWidget::AddTab(int tabIconIndex) {
    // With three icons, 0 to 2 are known; -1 or 3 adds a tab without a picture of its own.
    const bool isKnown = tabIconIndex >= 0 && tabIconIndex < std::ssize(icons);
    return AddTab(isKnown ? icons[tabIconIndex] : engine::Asset<engine::Sprite>());
}

// Adds one header and one page together, so that the same index means the same tab in both
// vectors. SetSelectedTab relies on this when it walks them side by side.
int TabsWidget::AddTab(const engine::Asset<engine::Sprite>& tabImage) {
    Tab& header = tabHeaderTemplate.Instantiate(tabsContainer.Get());
    header.Object().SetName(fmt::format("Tab{}", tabs.size()));  // So that a script can tap it.
    // The index is looked up at the click by the tab's identity, not captured when the header is
    // made.
    header.OnTabClicked.Add(this, [this](Tab* clicked) {
        const auto found =
            std::ranges::find_if(tabs, [&](const engine::Ref<Tab>& tab) { return tab == clicked; });
        if (found != tabs.end()) {
            SetSelectedTab(static_cast<int>(found - tabs.begin()));
        }
    });
    header.SetIcon(tabImage);
    tabs.emplace_back(header);
    TabPanel& page = tabTemplate.Instantiate(container.Get());
    page.Object().SetName(fmt::format("Page{}", tabsContainers.size()));
    page.Object().SetActive(false);
    tabsContainers.emplace_back(page);
    // Adding a tab selects the first one again and raises OnTabChanged. The new page was hidden
    // above, so it shows only if it is the first.
    SetSelectedTab(0);
    return static_cast<int>(tabs.size()) - 1;
}

engine::SceneObject& TabsWidget::GetTabContainer(int index) {
    // The fallback to 0 comes before the strip is filled, so the index is valid for the page that
    // may be added next.
    if (index < 0 || index >= std::ssize(tabsContainers)) {
        index = 0;
    }
    if (tabsContainers.empty()) {
        AddTab(engine::Asset<engine::Sprite>());
    }
    return tabsContainers[index]->Container();
}

void TabsWidget::SetSelectedTab(int index) {
    if (index < 0 || index >= std::ssize(tabs)) {
        return;
    }
    for (int i = 0; i < std::ssize(tabs); ++i) {
        tabsContainers[i]->Object().SetActive(i == index);
        tabs[i]->SetActiveTab(i == index);
    }
    selectedTab = index;
    // Raised even when the index was already selected, so a listener must not take it as proof of
    // a change.
    OnTabChanged.Raise(index);
}

void Popup::Describe(engine::Schema<Popup>& schema) {
    schema.Field("text", &Popup::text)
        .Field("dontShowTumbler", &Popup::dontShowTumbler)
        .Action("Hide", &Popup::Hide);
}

void Popup::Show(const std::string& message, engine::Action<bool> onClosed) {
    text->SetText(message);
    callback = std::move(onClosed);
    // The switch's model is made on the first Show and reused; only its value is reset, so an
    // earlier answer does not carry over to the next message.
    if (!tumblerModel) {
        tumblerModel = Labelled<TumblerModel>("Больше не показывать");
        Bind(tumblerModel, *dontShowTumbler);
    }
    tumblerModel->SetValue(false);
    Object().SetActive(true);
}

void Popup::Hide() {
    Object().SetActive(false);
    // The callback is taken out before it is called, so a second Hide does not report twice and
    // the callback may itself call Show with a new one. The popup is hidden before that, so such a
    // Show stays visible.
    if (const engine::Action<bool> closed = std::exchange(callback, {})) {
        closed(tumblerModel && tumblerModel->Value());
    }
}

WidgetsConfigStorage& WidgetsConfigStorage::Instance() {
    return engine::Global<WidgetsConfigStorage>();
}

// Fills the table with the built-in kinds; a later RegisterWidget for the same kind replaces its
// entry. The three input models share one view template, so that view has to serve text, whole and
// fractional numbers alike.
WidgetsConfigStorage::WidgetsConfigStorage() {
    const auto view = [](std::string_view name) {
        return engine::Template<WidgetView>(fmt::format("tools/dev_menu/{}", name));
    };
    RegisterWidget<AbTestModel>(view("ab_test_widget"));
    RegisterWidget<ButtonModel>(view("button_widget"));
    RegisterWidget<ColorSchemeModel>(view("color_scheme_widget"));
    RegisterWidget<ColorModel>(view("color_widget"));
    RegisterWidget<DropdownModel>(view("dropdown_widget"));
    RegisterWidget<DoubleButtonModel>(view("double_button_widget"));
    RegisterWidget<FloatInputModel>(view("input_widget"));
    RegisterWidget<InputModel>(view("input_widget"));
    RegisterWidget<IntInputModel>(view("input_widget"));
    RegisterWidget<SeparatorModel>(view("separator_widget"));
    RegisterWidget<SliderModel>(view("slider_widget"));
    RegisterWidget<SwitchModel>(view("switch_widget"));
    RegisterWidget<TumblerModel>(view("tumbler_widget"));
    RegisterWidget<Vector2Model>(view("vector2_widget"));
    RegisterWidget<BuildInfoModel>(view("build_info_widget"));
    RegisterWidget<RadioModel>(view("radio_widget"));
    RegisterWidget<Vector3Model>(view("vector3_widget"));
    RegisterWidget<TransformModel>(view("transform_widget"));
    RegisterWidget<WidgetGroupModel>(view("widget_group"));
}

const engine::Template<WidgetView>& WidgetsConfigStorage::GetTemplate(std::type_index kind) const {
    return templates.at(kind);
}

const engine::Template<WidgetView>* WidgetsConfigStorage::FindTemplate(std::type_index kind) const {
    const auto found = templates.find(kind);
    // Treats an entry with an empty template like a missing one, so AddWidget can refuse it before
    // it changes anything.
    return found != templates.end() && found->second ? &found->second : nullptr;
}

void DevContent::Describe(engine::Schema<DevContent>& schema) {
    schema.Field("menuObject", &DevContent::menuObject)
        .Field("tabsBackground", &DevContent::tabsBackground)
        .Field("tabs", &DevContent::tabs)
        .Field("popup", &DevContent::popup)
        .Field("canvas", &DevContent::canvas)
        .Action("SetActive", &DevContent::SetActive);
}

// Starts as an empty object so that PopulateWidget can look up ids before any file has been read.
DevContent::DevContent() : serializedData(std::make_unique<engine::Json>(engine::Json::object())) {}

DevContent::~DevContent() = default;

DevContent& DevContent::Instance() {
    DevMenuState& state = State();
    if (!state.instance) {
        DevContent& made = engine::Template<DevContent>(state.devMenuTemplatePath).Instantiate();
        // Keeps the menu through scene changes; the widgets and their models would otherwise go
        // with the scene that was current when it was made.
        engine::Scenes().MarkToSurvive(made.Object());
        state.instance = made;
    }
    return *state.instance;
}

bool DevContent::HasInstance() {
    return static_cast<bool>(State().instance);
}

void DevContent::SetDevMenuTemplatePath(std::string path) {
    State().devMenuTemplatePath = std::move(path);
}

bool DevContent::IsSerializationEnabled() {
    return State().isSerializationEnabled;
}

void DevContent::SetSerializationEnabled(bool value) {
    State().isSerializationEnabled = value;
    if (value) {
        // Only reads the file into serializedData. Widgets already in the menu keep their values
        // until LoadData hands the entries out; those added afterwards get theirs in AddWidget.
        Instance().LoadUaData();
    }
}

engine::Event<bool>& DevContent::OnActiveStateChanged() {
    return State().onActiveStateChanged;
}

engine::Event<float>& DevContent::OnMenuOpacityChanged() {
    return State().onMenuOpacityChanged;
}

engine::SceneObject& DevContent::GetTabContainer(int tabIndex) {
    return tabs->GetTabContainer(tabIndex < 0 ? defaultTabIndex : tabIndex);
}

bool DevContent::AddWidget(const std::shared_ptr<WidgetModel>& model, std::type_index kind,
                           engine::SceneObject& container) {
    // Looked up first, so a kind without a template leaves no view and no stored model behind.
    const engine::Template<WidgetView>* viewTemplate = WidgetsConfigStorage::Instance().FindTemplate(kind);
    if (!viewTemplate) {
        return false;
    }
    WidgetView* view = &viewTemplate->Instantiate(&container);
    // Generated ids count up from "widget_1" in the order of adding. A saved value therefore finds
    // its widget again only if the unnamed ones are added in the same order, so a model whose
    // value matters should have an id of its own.
    if (model->id.empty()) {
        model->id = GenerateWidgetId();
    }
    view->Object().SetName(model->id);  // As in "ua_data.json", and for scripts.
    Bind(model, *view);
    // views and widgets grow in step: RemoveWidgets finds a model's view by its position.
    views.emplace_back(view);
    widgets.push_back(model);
    // Comes after Bind because a model may load into its view: ColorSchemeModel drops the data
    // when no view is bound.
    if (model->ShouldBeSerialized() && IsSerializationEnabled()) {
        PopulateWidget(*model);
    }
    return true;
}

std::string DevContent::GenerateWidgetId() {
    return fmt::format("widget_{}", ++nextIndexForId);
}

void DevContent::RemoveWidgets(const std::vector<std::string>& widgetIds) {
    for (const std::string& id : widgetIds) {
        const auto found =
            std::ranges::find_if(widgets, [&](const auto& widget) { return widget->id == id; });
        if (found == widgets.end()) {
            continue;
        }
        // The position is taken before either vector changes, and both lose the same entry, which
        // keeps them aligned. The view may already be gone, in which case only the entries are
        // removed. An id that matches nothing is passed over.
        const auto index = found - widgets.begin();
        if (WidgetView* view = views[index].Get()) {
            view->Object().Destroy();
        }
        views.erase(views.begin() + index);
        widgets.erase(found);
    }
}

void DevContent::PopulateWidget(WidgetModel& model) {
    const auto found = serializedData->find(model.id);
    if (found == serializedData->end()) {
        return;
    }
    // One entry that cannot be read costs only its own widget: the error is logged and the others
    // are still restored. OnDataPopulated runs only after a complete Load.
    try {
        model.Load(*found);
        model.OnDataPopulated();
    } catch (const std::exception& error) {
        engine::LogWarning(fmt::format("{} was not restored: {}", model.id, error.what()));
    }
}

void DevContent::LoadUaData() {
    *serializedData = engine::Json::object();
    // A missing file counts as an empty one and is no error: the data simply stays the empty
    // object set above.
    const std::string text = engine::ReadFile(UaDataPath()).value_or("");
    if (text.empty()) {
        return;
    }
    try {
        // Parsed into a local first, so malformed text, or JSON that is not an object, leaves
        // serializedData empty and not half replaced.
        engine::Json parsed = engine::ParseJson(text, UaDataFilename);
        if (!parsed.is_object()) {
            throw engine::JsonError("not an object");
        }
        *serializedData = std::move(parsed);
    } catch (const std::exception&) {
        engine::LogError("UA data is malformed");
        return;
    }
    const auto version = serializedData->find(UaDataVersionKey);
    // Values saved by another version of the application are dropped as a whole, as is a file
    // whose version is not a string. A file with no version key at all is kept.
    if (version != serializedData->end() && (!version->is_string() || *version != ApplicationVersion())) {
        *serializedData = engine::Json::object();
    }
}

// Writes the widgets that are in the menu now, so saved entries of widgets that are absent leave
// the file. serializedData is not touched and still holds what was last loaded.
void DevContent::SaveUaData() {
    engine::Json data = engine::Json::object();
    data[UaDataVersionKey] = ApplicationVersion();
    for (const std::shared_ptr<WidgetModel>& model : widgets) {
        if (!model->ShouldBeSerialized()) {
            continue;
        }
        // The version key is already in the object, so a widget whose id is "appVersion" is
        // refused here as well as two widgets with the same id. Nothing has been written yet, so
        // the old file stays.
        if (data.contains(model->id)) {
            throw std::logic_error(fmt::format("Two widgets are called {}", model->id));
        }
        data[model->id] = model->Save();
    }
    const std::filesystem::path path = UaDataPath();
    // The text goes to a neighbouring ".new" file that then replaces the real one, so a failed
    // write leaves the previous data whole. The block around the stream closes it before the
    // rename, and the flush makes a write error show up while it can still be thrown.
    const std::filesystem::path written = path.string() + ".new";
    {
        std::ofstream file(written, std::ios::binary | std::ios::trunc);
        if (!(file << engine::PrintJson(data, 4) << std::flush)) {
            throw std::runtime_error(fmt::format("{} cannot be written", written.string()));
        }
    }
    std::filesystem::rename(written, path);
}

void DevContent::SaveData() {
    SaveUaData();
}

void DevContent::LoadData() {
    LoadUaData();
    // Walks a copy, so a Load or OnDataPopulated that adds or removes widgets cannot invalidate
    // the loop, and each model stays alive until its turn is over.
    for (const std::shared_ptr<WidgetModel>& model : std::vector(widgets)) {
        if (model->ShouldBeSerialized()) {
            PopulateWidget(*model);
        }
    }
}

bool DevContent::IsActive() const {
    return menuObject->Object().IsActiveSelf();
}

void DevContent::SetActive(bool state) {
    // A repeated call does nothing: no event and no second save.
    if (IsActive() == state) {
        return;
    }
    menuObject->Object().SetActive(state);
    if (!state) {
        popup->Object().SetActive(false);
    }
    // Raised before the save, so values that listeners change as the menu closes still reach the
    // file.
    State().onActiveStateChanged.Raise(state);
    if (!state && IsSerializationEnabled()) {
        SaveUaData();
    }
}

void DevContent::SetReferenceResolution(engine::Vec2 resolution) {
    canvas->SetReferenceResolution(resolution);
}

// Four fingers at once, and no other number, open the menu; F1 stands in for them on the desktop.
void DevContent::LateUpdate(float) {
    const engine::Input& input = engine::Global<engine::Input>();
    const auto fingers =
        std::ranges::count_if(input.Touches(), [](const engine::Touch& touch) { return !touch.IsLifted(); });
    // Fingers held down ask for this again on each frame, and SetActive ignores it once the menu
    // is open. Nothing here closes the menu.
    if (fingers == 4 || input.WasKeyPressed("F1")) {
        SetActive(true);
    }
}

void DevContent::OnApplicationFocus(bool focused) {
    // On phones a game in the background can be ended without a quit call, so losing the focus may
    // be the last chance to save.
    if (!focused && IsSerializationEnabled()) {
        SaveUaData();
    }
}

void DevContent::OnApplicationQuit() {
    if (IsSerializationEnabled()) {
        SaveUaData();
    }
}

// Fades the menu's and the tab strip's background images alike, then passes the value on for
// listeners to fade what they draw.
void DevContent::SetMenuOpacity(float alpha) {
    menuObject->SetAlpha(alpha);
    tabsBackground->SetAlpha(alpha);
    State().onMenuOpacityChanged.Raise(alpha);
}

void DevContent::AddTransparencySlider(int tabIndex) {
    auto slider = std::make_shared<SliderModel>();
    slider->SetId(TransparencySliderId);
    slider->SetLabel("Прозрачность меню");
    slider->SetValue(1);
    slider->onChange = {this, &DevContent::SetMenuOpacity};
    AddWidget(slider, tabIndex);
    slider->SetValue(0);
}

void DevContent::AddBuildInfoWidget(int tabIndex) {
    AddWidget(std::make_shared<BuildInfoModel>(), tabIndex);
}

void DevContent::AddSaveLoadButtons(int tabIndex) {
    auto buttons = std::make_shared<DoubleButtonModel>();
    buttons->SetId(SaveButtonId);
    buttons->SetMainButton("Сохранить");
    // Both buttons go straight to SaveData and LoadData, so they work even while persistence is
    // off.
    buttons->onMainButtonClick = {this, &DevContent::SaveData};
    buttons->SetSecondaryButton("Загрузить");
    buttons->onSecondaryButtonClick = {this, &DevContent::LoadData};
    AddWidget(buttons, tabIndex);
}

}  // namespace tools::dev_menu

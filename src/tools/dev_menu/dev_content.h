#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/enum.h"
#include "engine/core/event.h"
#include "engine/scene/template.h"
#include "tools/dev_menu/widget.h"
#include "tools/dev_menu/widget_models_fwd.h"

namespace engine {
class Canvas;
class Image;
struct Sprite;
}  // namespace engine

namespace tools::dev_menu {

class TumblerView;

BOOST_DEFINE_ENUM_CLASS(TabIcon, Cart, Cross, Dice, Flask, Gear, Home, Image, Images, Palette, Wrench)

// One header of the tab strip.
class Tab final : public engine::Component {
public:
    engine::Event<Tab*> OnTabClicked;

    static void Describe(engine::Schema<Tab>& schema);

    bool IsActive() const { return selected; }
    void SetActiveTab(bool value);
    // None leaves the icons as they are.
    void SetIcon(const engine::Asset<engine::Sprite>& sprite);
    // Bound to the header's button in its template.
    void OnClick() { OnTabClicked.Raise(this); }

private:
    engine::Ref<engine::SceneObject> activeState;
    engine::Ref<engine::SceneObject> inactiveState;
    std::vector<engine::Ref<engine::Image>> icons;
    bool selected = false;
};

// One page of the tab strip.
class TabPanel final : public engine::Component {
public:
    static void Describe(engine::Schema<TabPanel>& schema);

    engine::SceneObject& Container() const { return *container; }

private:
    engine::Ref<engine::SceneObject> container;  // Where the page's widget views go.
};

// The row of tab headers and the pages under them; exactly one page shows.
class TabsWidget final : public engine::Component {
public:
    engine::Event<int> OnTabChanged;

    static void Describe(engine::Schema<TabsWidget>& schema);

    // The icon's name in lower case is the picture's name.
    int AddTab(TabIcon icon);
    int AddTab(const std::string& spriteName);
    int AddTab(int tabIconIndex);
    int AddTab(const engine::Asset<engine::Sprite>& tabImage);
    // An index without a page falls back to the first, and a strip without tabs gets one first.
    engine::SceneObject& GetTabContainer(int index);
    int TabCount() const { return static_cast<int>(tabs.size()); }
    Tab& GetTab(int index) const { return *tabs.at(index); }

    int SelectedTab() const { return selectedTab; }
    // An index outside the tabs is ignored.
    void SetSelectedTab(int index);

private:
    engine::Template<TabPanel> tabTemplate;
    engine::Ref<engine::SceneObject> container;
    engine::Template<Tab> tabHeaderTemplate;
    engine::Ref<engine::SceneObject> tabsContainer;
    std::vector<engine::Asset<engine::Sprite>> icons;  // Known by the last part of their paths.

    std::vector<engine::Ref<Tab>> tabs;
    std::vector<engine::Ref<TabPanel>> tabsContainers;
    int selectedTab = 0;
};

// The menu's message box, with a "don't show again" switch whose state its closing reports.
class Popup final : public engine::Component {
public:
    static void Describe(engine::Schema<Popup>& schema);

    void Show(const std::string& message, engine::Action<bool> onClosed = {});
    // Bound to the popup's close control.
    void Hide();

private:
    engine::Ref<engine::Text> text;
    engine::Ref<TumblerView> dontShowTumbler;
    std::shared_ptr<TumblerModel> tumblerModel;
    engine::Action<bool> callback;
};

// Which template shows each kind of model.
class WidgetsConfigStorage {
public:
    static WidgetsConfigStorage& Instance();
    WidgetsConfigStorage();

    template <class T>
    void RegisterWidget(engine::Template<WidgetView> view) {
        templates[typeid(T)] = std::move(view);
    }
    // Throws std::out_of_range for a kind that nobody registered.
    template <class T>
    const engine::Template<WidgetView>& GetTemplate() const {
        return GetTemplate(typeid(T));
    }
    const engine::Template<WidgetView>& GetTemplate(std::type_index kind) const;
    // Null for a kind that nobody registered, or that was registered with no template.
    const engine::Template<WidgetView>* FindTemplate(std::type_index kind) const;

private:
    std::unordered_map<std::type_index, engine::Template<WidgetView>> templates;
};

// The developers' on-screen menu: a panel of tabs, each a page of widgets. It is made on first use and lives
// until the engine ends, hidden until four fingers touch the screen (or F1 is pressed). When persistence is
// on, it keeps its widgets' values in "ua_data.json" in the data folder, saved when it hides and when the
// game loses the focus or quits.
class DevContent final : public engine::Component {
public:
    static constexpr auto UaDataFilename = "ua_data.json";
    static constexpr auto UaDataVersionKey = "appVersion";
    static constexpr auto TransparencySliderId = "transparency_slider";
    static constexpr auto SaveButtonId = "save_button";

    static void Describe(engine::Schema<DevContent>& schema);

    DevContent();
    ~DevContent() override;

    // Makes the menu from its template when there is none.
    static DevContent& Instance();
    static bool HasInstance();
    static void SetDevMenuTemplatePath(std::string path);
    static bool IsSerializationEnabled();
    // Switching it on loads the file, making the menu if need be.
    static void SetSerializationEnabled(bool value);
    static engine::Event<bool>& OnActiveStateChanged();
    static engine::Event<float>& OnMenuOpacityChanged();

    // A negative index means the default tab. Returns null when no view could be made, and then the model is
    // not kept.
    template <class T>
    std::shared_ptr<T> AddWidget(std::shared_ptr<T> model, int tabIndex) {
        return AddWidget(std::move(model), GetTabContainer(tabIndex));
    }
    template <class T>
    std::shared_ptr<T> AddWidget(std::shared_ptr<T> model, engine::SceneObject& container) {
        return AddWidget(model, typeid(T), container) ? model : nullptr;
    }
    void RemoveWidgets(const std::vector<std::string>& widgetIds);
    const std::vector<std::shared_ptr<WidgetModel>>& Widgets() const { return widgets; }

    int DefaultTabIndex() const { return defaultTabIndex; }
    void SetDefaultTabIndex(int index) { defaultTabIndex = index; }
    TabsWidget& Tabs() const { return *tabs; }
    Popup& GetPopup() const { return *popup; }
    engine::SceneObject& GetTabContainer(int tabIndex);

    bool IsActive() const;
    void SetActive(bool state);
    void SetReferenceResolution(engine::Vec2 resolution);

    void AddTransparencySlider(int tabIndex);
    void AddBuildInfoWidget(int tabIndex);
    void AddSaveLoadButtons(int tabIndex);

    void SaveData();
    void LoadData();

private:
    void LateUpdate(float deltaTime) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    bool AddWidget(const std::shared_ptr<WidgetModel>& model, std::type_index kind,
                   engine::SceneObject& container);
    std::string GenerateWidgetId();
    void PopulateWidget(WidgetModel& model);
    void LoadUaData();
    void SaveUaData();
    void SetMenuOpacity(float alpha);

    engine::Ref<engine::Image> menuObject;
    engine::Ref<engine::Image> tabsBackground;
    engine::Ref<TabsWidget> tabs;
    engine::Ref<Popup> popup;
    engine::Ref<engine::Canvas> canvas;

    std::vector<engine::Ref<WidgetView>> views;
    std::vector<std::shared_ptr<WidgetModel>> widgets;  // Their creators keep them too.
    int defaultTabIndex = 0;
    int nextIndexForId = 0;
    std::unique_ptr<engine::Json> serializedData;  // What was last loaded; an empty object at first.
};

}  // namespace tools::dev_menu

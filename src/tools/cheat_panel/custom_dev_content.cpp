/*
 * Creates the panel's pages, hands them to the developer menu and sets the menu's reference
 * resolution. Initialize does this work and can be reached as a schema action or through
 * OpenWhenGameStarts, which instantiates the panel from its template, marks it to survive and
 * waits for the application-started event.
 */
#include "tools/cheat_panel/custom_dev_content.h"

#include "engine/scene/scene_manager.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "game/flow/app_lifecycle/application_manager.h"
#include "game/media/sound_config.h"
#include "tools/cheat_panel/tabs.h"
#include "tools/dev_menu/dev_content.h"

namespace tools::cheat_panel {
void CustomDevContent::Describe(engine::Schema<CustomDevContent>& schema) {
    schema.Field("referenceResolution", &CustomDevContent::referenceResolution)
        .Field("soundTestConfig", &CustomDevContent::soundTestConfig)
        .Action("Initialize", &CustomDevContent::Initialize);
}

// Defaulted here, where SoundConfig is a complete type; the header only forward-declares it.
CustomDevContent::CustomDevContent() = default;

CustomDevContent::~CustomDevContent() = default;

void CustomDevContent::Initialize() {
    using dev_menu::TabIcon;
    // Running Initialize a second time would otherwise leave fourteen pages in the list instead of
    // seven.
    tabs.clear();
    tabs.push_back(std::make_unique<DevTab>(TabIcon::Gear));
    tabs.push_back(std::make_unique<GameplayTab>(TabIcon::Dice));
    tabs.push_back(std::make_unique<ContentTab>(TabIcon::Images));
    tabs.push_back(std::make_unique<GuiTab>(TabIcon::Home));
    tabs.push_back(std::make_unique<AbTestTab>(TabIcon::Cross));
    tabs.push_back(std::make_unique<ServiceTab>(TabIcon::Wrench, soundTestConfig));
    tabs.push_back(std::make_unique<UaTab>(TabIcon::Palette));
    // A page's index is its position in the list, from 0 for Dev to 6 for UA, so reordering the
    // lines above renumbers the pages.
    for (int i = 0; i < std::ssize(tabs); ++i) {
        tabs[i]->Create(i);
    }
    SetReferenceResolution();
}

void CustomDevContent::SetReferenceResolution() {
    dev_menu::DevContent::Instance().SetReferenceResolution(referenceResolution);
}

void CustomDevContent::OpenWhenGameStarts(bool persistValues, const std::string& templatePath) {
    CustomDevContent& panel = engine::Template<CustomDevContent>(templatePath).Instantiate();
    engine::Scenes().MarkToSurvive(panel.Object());
    game::flow::AppEvents().OnApplicationStarted.Add(&panel, [&panel, persistValues] {
        game::flow::AppEvents().OnApplicationStarted.RemoveAll(&panel);
        if (persistValues) {
            // Switched on before Initialize, so it is already in force while the pages make their
            // widgets.
            dev_menu::DevContent::SetSerializationEnabled(true);
        }
        panel.Initialize();
    });
}

}  // namespace tools::cheat_panel

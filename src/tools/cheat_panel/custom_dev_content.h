#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "tools/cheat_panel/base_tab.h"

namespace game::media {
struct SoundConfig;
}

namespace tools::cheat_panel {

// The cheat panel: it fills the developer menu with its seven pages, Dev, Gameplay, Content, Gui, AB test,
// Service and UA, each on a tab of its own. The game never makes it; the developers' program does, once the
// game has started.
class CustomDevContent final : public engine::Component {
public:
    static void Describe(engine::Schema<CustomDevContent>& schema);

    CustomDevContent();
    ~CustomDevContent() override;

    void Initialize();
    void SetReferenceResolution();

    // Puts the panel's template in the world, to be initialized as soon as the game has started. With
    // persistence, the developer menu keeps its widgets' values in "ua_data.json" from run to run.
    static void OpenWhenGameStarts(bool persistValues, const std::string& templatePath = "tools/dev_content");

private:
    engine::Vec2 referenceResolution{2280, 1080};
    engine::Asset<game::media::SoundConfig> soundTestConfig;

    std::vector<std::unique_ptr<BaseTab>> tabs;  // They live as long as the panel.
};

}  // namespace tools::cheat_panel

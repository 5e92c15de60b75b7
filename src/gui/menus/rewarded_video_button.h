#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "framework/contracts/advertising.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game::services {
class IUpdaterService;
}

namespace gui::menus {

// Where a rewarded-video button asks for its video and whom it tells what came of it. Every call may be
// empty.
struct RewardedVideoButtonSettings {
    std::string placementName;
    engine::Ref<framework::IAdvertisingManager> advertisingManager;
    engine::Action<> onRewardAchieved;
    engine::Action<> onButtonClicked;
    engine::Action<framework::AdActionResultType> onRewardedVideoShown;
    engine::Action<> onNoInternetConnection;
    engine::Action<> onNoAdAvaliable;
};

// Offers a reward for a rewarded video: a press asks the advertising manager once for the placement's video,
// and the answer becomes the settings' calls and this button's events.
class RewardedVideoButton final : public engine::Component {
public:
    engine::Event<> OnRewardAchieved;
    engine::Event<framework::AdActionResultType> OnRewardedVideoShown;

    static void Describe(engine::Schema<RewardedVideoButton>& schema);

    void Initialize(const RewardedVideoButtonSettings& buttonSettings);
    void Deinitialize();
    // Throws std::out_of_range for an answer outside the enumeration.
    void HandleAnswer(framework::AdActionResultType result);

private:
    void Refresh();
    void HandlePress();

    engine::Ref<engine::Button> rewardButton;
    engine::Ref<engine::SceneObject> videoIcon;
    engine::Ref<engine::SceneObject> loadingIcon;
    engine::Ref<engine::Text> timerLabel;
    RewardedVideoButtonSettings settings;
};

}  // namespace gui::menus

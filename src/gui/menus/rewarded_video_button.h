#pragma once

#include <string>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "framework/contracts/advertising.h"
#include "game/services/updater_service.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game::meta {
class ChargesPrefs;
}

namespace gui::menus {

// Where a rewarded-video button asks for its video and whom it tells what came of it. Every call may be
// empty.
struct RewardedVideoButtonSettings {
    std::string placementName;
    engine::Ref<framework::IAdvertisingManager> advertisingManager;
    // Per-frame calls for the buttons that count down; may be absent for the others.
    engine::Ref<game::services::IUpdaterService> updaterService;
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
    // Both the component and its button.
    bool IsButtonEnabled() const;
    void SetButtonEnabled(bool value);

private:
    void Refresh();
    void HandlePress();

    engine::Ref<engine::Button> rewardButton;
    engine::Ref<engine::SceneObject> videoIcon;
    engine::Ref<engine::SceneObject> loadingIcon;
    engine::Ref<engine::Text> timerLabel;
    RewardedVideoButtonSettings settings;
};

// A rewarded-video button that refills one play charge and then blocks itself for adBlockedCooldown seconds.
// The time of the last refill lives in the charges prefs, so the block survives closing and restarts. While
// blocked its caption counts down ("mm:ss"); otherwise it reads defaultButtonName.
class CooldownRewardedVideoButton final : public engine::Component, public game::services::IUpdatable {
public:
    engine::Event<> OnRewardAchieved;
    engine::Event<framework::AdActionResultType> OnRewardedVideoShown;

    static void Describe(engine::Schema<CooldownRewardedVideoButton>& schema);

    // Both must outlive the button's initialized span.
    void Initialize(const RewardedVideoButtonSettings& buttonSettings, game::meta::ChargesPrefs& prefs);
    void Deinitialize();
    // Whether the owner allows a video at all; the cooldown blocks the button on top of it.
    void SetInteractable(bool value);
    bool IsCooldown() const { return isCooldown; }
    // Throws std::out_of_range for an answer outside the enumeration.
    void HandleAnswer(framework::AdActionResultType result);
    void CustomUpdate(float deltaTime) override;

private:
    engine::DateTime RechargeDate() const;
    void SetCooldown(bool value);
    void Refresh();
    void UpdateBlockingCooldown();
    void HandlePress();

    engine::Ref<engine::Button> rewardButton;
    engine::Ref<engine::SceneObject> videoIcon;
    engine::Ref<engine::SceneObject> loadingIcon;
    engine::Ref<engine::Text> timerLabel;
    engine::Ref<engine::Text> cooldownTimerLabel;
    float adBlockedCooldown = 300;  // Seconds of wall-clock time after each paid video.
    std::string defaultButtonName = "FREE";
    bool isCooldown = false;
    bool interactable = true;
    game::meta::ChargesPrefs* chargesPrefs = nullptr;  // None until initialized.
    RewardedVideoButtonSettings settings;
};

}  // namespace gui::menus

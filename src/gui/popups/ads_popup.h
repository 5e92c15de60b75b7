#pragma once

#include <boost/describe/enum.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "game/services/ui/ui_item.h"
#include "game/services/updater_service.h"
#include "gui/menus/rewarded_video_button.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine

namespace game::ads {
class IAdsPopupService;
}

namespace game::tutorials {
class IUiTutorialController;
}

namespace game::meta {
class Reward;
}

namespace gui::popups {

// Where a rung stands on the ladder: its reward taken, the one to take now, or one for later.
BOOST_DEFINE_ENUM_CLASS(AdsPopupSlotState, None, Received, Current, Next)

// What the ads popup reads and how it reports; the main screen's state fills it. The skip button's video
// skips the cooldown.
struct AdsPopupSettings {
    engine::Ref<game::ads::IAdsPopupService> targetService;
    engine::Ref<game::services::IUpdaterService> updaterService;
    engine::Ref<framework::IAdvertisingManager> advertisingManager;
    engine::Action<> onCloseRequested;
    engine::Action<const std::shared_ptr<game::meta::Reward>&> onRewardRequested;
    engine::Action<> onNoInternetConnection;
    menus::RewardedVideoButtonSettings skipTimerButtonSettings;
};

// What each rung's video button is given, from the popup's settings.
struct AdsPopupSlotSettings {
    engine::Ref<framework::IAdvertisingManager> advertisingManager;
    engine::Ref<game::services::IUpdaterService> updaterService;
    engine::Action<> onNoInternetConnection;
};

// One rung of the ads ladder: a video button for its reward, and an animator that shows whether the reward
// was taken, is the one to take now, or comes later.
class AdsPopupSlot final : public engine::Component {
public:
    static constexpr auto PlacementFormat = "rewarded_video_popup_slot_{0}";

    engine::Event<AdsPopupSlot&> OnRewardRequested;
    engine::Event<> OnButtonClicked;

    static void Describe(engine::Schema<AdsPopupSlot>& schema);

    void Initialize(int index, const AdsPopupSlotSettings& slotSettings);
    // Throws game::ads::AdsPopupException for None.
    void SetState(AdsPopupSlotState state);
    void Deinitialize();
    int CachedIndex() const { return cachedIndex; }
    AdsPopupSlotState CurrentState() const { return currentState; }
    menus::RewardedVideoButton& VideoButton() const { return *rvButton; }

private:
    engine::Ref<menus::RewardedVideoButton> rvButton;
    engine::Ref<engine::Animator> animator;
    std::string receivedStateTrigger = "received";
    std::string currentStateTrigger = "current";
    std::string nextStateTrigger = "next";
    int cachedIndex = 0;
    AdsPopupSlotState currentState = AdsPopupSlotState::None;
};

// "Ads_Popup": a ladder of rewards, one watched video each, taken strictly in order. Once all are taken a
// cooldown runs, shown as a countdown, and a video once a day may skip it. The ladder is the service's; the
// popup shows it and reports what the player did.
class AdsPopup final : public game::services::UiItem<AdsPopupSettings>, public game::services::IUpdatable {
public:
    static void Describe(engine::Schema<AdsPopup>& schema);

    void Initialize(const std::string& itemAlias, const std::shared_ptr<AdsPopupSettings>& settings) override;
    void Deinitialize() override;
    void CustomUpdate(float deltaTime) override;
    // Fills the slots from the popup's own children, in their order; for authoring.
    void FillFields();
    const std::vector<engine::Ref<AdsPopupSlot>>& Slots() const { return slots; }

private:
    void RefreshContent();
    void RefreshTimer();
    // Throws game::ads::AdsPopupException for a slot that is not the current one.
    void HandleSlotRewardRequested(AdsPopupSlot& slot);
    void CloseButton_OnClicked();

    std::vector<engine::Ref<engine::Button>> closeButtons;
    std::vector<engine::Ref<AdsPopupSlot>> slots;  // In ladder order.
    engine::Ref<engine::SceneObject> timerRoot;
    engine::Ref<engine::Text> timerLabel;
    engine::Ref<menus::RewardedVideoButton> skipTimerButton;
    int rewardButtonShow = 0;  // Counted per showing, for analytics.
    int rewardButtonTap = 0;
};

// A button for the main screen that opens the ads popup, and may count down the ladder's cooldown.
class AdsButton final : public engine::Component, public game::services::IUpdatable {
public:
    static void Describe(engine::Schema<AdsButton>& schema);

    void Initialize(game::ads::IAdsPopupService& adsPopupService, game::services::IUpdaterService& updater,
                    game::tutorials::IUiTutorialController* tutorial);
    void Deinitialize();
    void RefreshContent() { RefreshTimer(); }
    void CustomUpdate(float deltaTime) override;
    void SetClickedCallback(engine::Action<> callback) { clickedCallback = std::move(callback); }

private:
    void RefreshTimer();
    void Button_OnClicked();

    engine::Ref<engine::Button> button;
    bool useTimer = false;
    engine::Ref<engine::Text> timerLabel;
    // Optional, and its owner's: a tap hides the tutorial it is showing.
    game::tutorials::IUiTutorialController* tutorialController = nullptr;
    engine::Action<> clickedCallback;
    game::ads::IAdsPopupService* targetService = nullptr;  // Services, which outlive the screen.
    game::services::IUpdaterService* updaterService = nullptr;
};

// Shows the ads button only once the ladder is available (after two battles).
class AdsButtonController final : public engine::Component {
public:
    static void Describe(engine::Schema<AdsButtonController>& schema);

    void Initialize(game::ads::IAdsPopupService& adsPopupService, game::services::IUpdaterService& updater,
                    engine::Action<> clickedCallback, game::tutorials::IUiTutorialController* tutorial);
    void Deinitialize();

private:
    engine::Ref<AdsButton> adsButton;
    bool isAvailable = false;
};

}  // namespace gui::popups

#pragma once

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "framework/contracts/advertising.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The older rewarded-video buttons that templates of the interface kit carry. The engine drives them when
// they are enabled, disabled and each frame; no screen of the game uses them.
namespace game::ui {

// Asks for a rewarded video of its placement when pressed. When none can be shown it counts down from 9,
// hides the count and keeps asking every frame until one is available.
class UiKitSingleRewardedVideoButton : public engine::Component {
public:
    static constexpr float ButtonTimerValue = 10.0f;
    static constexpr int ButtonLabelCounterValue = 9;

    static void Describe(engine::Schema<UiKitSingleRewardedVideoButton>& schema);

    engine::Event<framework::AdActionResultType> OnRewardedVideoShown;

    virtual void Initialize(const std::string& placementName);
    virtual void SetInteractable(bool isOn);
    virtual void ResetButtonCondition();
    bool IsTimerStarted() const { return isTimerStarted; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    virtual void OnRewardedVideoShow(framework::AdActionResultType result);
    framework::IAdvertisingManager* AdvertisingManager();

    engine::Ref<engine::SceneObject> videoImageComponent;
    engine::Ref<engine::SceneObject> advertisingLoaderComponent;
    engine::Ref<engine::Text> counter;
    bool isTimerStarted = false;
    std::string placement;

private:
    void Update(float deltaTime) override;
    void Press();
    void ShowCounter();

    engine::Ref<engine::Button> rewardButton;
    std::optional<engine::Ref<framework::IAdvertisingManager>> advertisingManager;  // Looked up once.
    int currentCounterValue = ButtonLabelCounterValue;
    float remainingTime = ButtonTimerValue;
};

// Adds a skip button beside the video's.
class UiKitBaseRewardVideoButton : public UiKitSingleRewardedVideoButton {
public:
    static void Describe(engine::Schema<UiKitBaseRewardVideoButton>& schema);

    engine::Event<> OnSkipButtonClick;

    void SetInteractable(bool isOn) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Ref<engine::Button> skipButton;  // Optional.
};

// Tells what each answer was after handling it, and can stop asking.
class UiKitRewardedVideoAdvertisingButton : public UiKitBaseRewardVideoButton {
public:
    static void Describe(engine::Schema<UiKitRewardedVideoAdvertisingButton>& schema);

    engine::Event<framework::AdActionResultType> OnRewardedVideoButtonShow;

    void ResetButtonCondition() override;
    void StopRewardRequest() { isTimerStarted = false; }

protected:
    void OnRewardedVideoShow(framework::AdActionResultType result) override;
};

// Also tells when a video was watched to the end.
class CustomRewardedVideoAdvertisingButton : public UiKitRewardedVideoAdvertisingButton {
public:
    static void Describe(engine::Schema<CustomRewardedVideoAdvertisingButton>& schema);

    engine::Event<> OnSuccessShown;

protected:
    void OnRewardedVideoShow(framework::AdActionResultType result) override;
};

// Offers a video, a free reward or nothing, as the placement's settings say, and tells which was taken
// with the reward.
class UiKitRewardedVideoButton : public UiKitBaseRewardVideoButton {
public:
    static void Describe(engine::Schema<UiKitRewardedVideoButton>& schema);

    engine::Event<framework::RewardedVideoShowingAdsState, framework::AdActionResultType, float>
        OnRewardedVideoButtonShow;

    void Initialize(const std::string& placementName) override;
    void SetInteractable(bool isOn) override;
    void ResetButtonCondition() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnRewardedVideoShow(framework::AdActionResultType result) override;
    // The settings that the button shows now.
    virtual framework::RewardedVideoPlacementSettings CurrentPlacementSettings() { return placementSettings; }

    framework::RewardedVideoPlacementSettings placementSettings;

private:
    engine::Ref<engine::Button> freeRewardButton;
    engine::Ref<engine::SceneObject> rewardButtonComponent;
    engine::Ref<engine::SceneObject> secondaryButtonComponent;
    engine::Ref<engine::SceneObject> freeRewardButtonComponent;
};

// Takes what it offers from the A/B test's list for its placement, by how many times it was offered.
class CustomCounterRewardedVideoButton : public UiKitRewardedVideoButton {
public:
    void Initialize(const std::string& placementName) override;

protected:
    // How many times the placement was offered, 1 or more.
    virtual int Counter() const = 0;
    virtual const framework::AbTestRewardSettingsData& AbTestData() const = 0;
    framework::RewardedVideoPlacementSettings CurrentPlacementSettings() override;

private:
    std::optional<framework::RewardedVideoPlacementSettings> customPlacementSettings;  // Made once.
};

}  // namespace game::ui

#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "framework/errors.h"
#include "game/enums.h"
#include "game/services/asset_link.h"
#include "game/services/ui/ui_lifecycle_followers.h"
#include "gui/menus/rewarded_video_button.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace game::meta {
class ResultScreenPrefs;
}

namespace game::services {
class FormattedTextField;
}

namespace gui::battle::results {

// clang-format off
struct ResultScreenException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// What the result chest offers now.
struct ResultScreenChestSettings {
    std::string chestId;
    bool chestIsAvailable = false;
    bool freeChestIsAvailable = false;
    game::services::AssetLink chestIconAssetLink;  // A sprite, or none.
    std::string contentId;
};

// The chest rules of one battle result.
class IResultScreenRewardService {
public:
    virtual ~IResultScreenRewardService() = default;
    virtual ResultScreenChestSettings GetCurrentChestRewardSettings() = 0;
    virtual void Open(engine::Action<> exitCallback) = 0;
    virtual engine::Event<>& OnRewardCollected() = 0;
};

// For a loss or a draw: there is never a chest.
class EmptyResultScreenRewardService final : public IResultScreenRewardService {
public:
    ResultScreenChestSettings GetCurrentChestRewardSettings() override { return {}; }
    // Its settings never offer a chest, so nothing opens one.
    void Open(engine::Action<>) override { throw framework::NotImplementedError(); }
    engine::Event<>& OnRewardCollected() override { return onRewardCollected; }

private:
    engine::Event<> onRewardCollected;
};

// The x2 button: the video's placement and by how much a watched one multiplies the battle's rewards.
struct ResultStatsRvButtonSettings {
    menus::RewardedVideoButtonSettings rvButtonSettings;
    // The player's prefs, which outlive the screen.
    game::meta::ResultScreenPrefs* resultScreenPrefs = nullptr;
    bool showingMinBattlesCountReached = false;  // More than two battles played; the button ignores it.
    int multiplier = 2;
};

// Offers the doubling once: a watched video hides the button and reports the reward.
class ResultStatsRvButton final : public engine::Component {
public:
    engine::Event<> OnRewardAchieved;

    static void Describe(engine::Schema<ResultStatsRvButton>& schema);

    void Initialize(const ResultStatsRvButtonSettings& buttonSettings);
    void Enable();
    void Disable();
    void Deinitialize();
    int Multiplier() const { return settings.multiplier; }

private:
    void HandleRewardAchieved();

    engine::Ref<menus::RewardedVideoButton> rewardedVideoButton;
    engine::Ref<engine::Text> multiplierLabel;
    ResultStatsRvButtonSettings settings;
};

// What a result screen gives its stats panel. The panel reads the soft currency, the chest and the reward
// service; the other entries are filled for completeness of the battle's record.
struct ResultStatsPanelSettings {
    engine::Action<int> onRewardAchieved;  // Takes the multiplier.
    engine::Action<> onChestOpen;
    game::LevelResultType currentLevelResultType = game::LevelResultType::None;
    engine::Function<std::optional<int>()> getTotalMedals;
    // No value when the battle earned no coins: the row is then hidden.
    engine::Function<std::optional<int>()> getSoftCurrencyBonus;
    engine::Function<int()> getResultExperienceCount;
    engine::Function<int()> getDestructionExperienceCount;
    engine::Function<int()> getPerfectShotsExperienceCount;
    engine::Function<std::optional<int>()> getResistanceExperienceCount;
    engine::Function<std::optional<int>()> getTotalExperienceCount;
    game::meta::ResultScreenPrefs* resultScreenPrefs = nullptr;
    ResultStatsRvButtonSettings resultStatsRvButtonSettings;
    engine::Function<ResultScreenChestSettings()> getResultScreenChestSettings;
    IResultScreenRewardService* rewardService = nullptr;  // The result state's, which outlives the screen.
};

// What one row reads: its bonus and, where it has a modifier badge, the modifier that lights it.
struct ResultStatsElementSettings {
    engine::Action<int> onRewardAchieved;
    engine::Action<> onRewardsUpdated;  // After each refresh.
    engine::Function<std::optional<int>()> getElementBonus;
    engine::Function<std::optional<int>()> getElementModifier;
};

// One row of the panel: shown only when its bonus has a value, whose label's own text is the format.
class ResultStatsElement final : public engine::Component {
public:
    static void Describe(engine::Schema<ResultStatsElement>& schema);

    void Initialize(ResultStatsElementSettings settings);
    void Configure();
    void RebuildLayouts();
    void Refresh();

private:
    engine::Ref<engine::SceneObject> elementContainer;
    engine::Ref<game::services::FormattedTextField> elementCountLabel;
    engine::Ref<engine::SceneObject> modifier;
    std::vector<engine::Ref<engine::RectTransform>> layouts;
    ResultStatsElementSettings resultStatsElementSettings;
};

// A label shown for one result, as the template lists them.
struct ResultTypeLabel {
    static void Describe(engine::Schema<ResultTypeLabel>& schema);

    void SetActive(bool value) const;

    game::LevelResultType levelType = game::LevelResultType::None;
    engine::Ref<engine::SceneObject> label;
};

// The result chest: shown while one is offered and not yet opened; the video badge says what it costs.
class ResultScreenChest final : public engine::Component {
public:
    engine::Event<> OnChestOpen;

    static void Describe(engine::Schema<ResultScreenChest>& schema);

    // The callback runs whenever an update finds no chest to offer.
    void Initialize(engine::Action<> onNotAvailableChests);
    void UpdateChest(const ResultScreenChestSettings& settings);
    void Deinitialize();
    bool IsAlreadyOpened() const { return isAlreadyOpened; }

private:
    void OnCollectClicked();
    void ReleaseIcon();

    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Image> chestIcon;
    engine::Ref<engine::SceneObject> videoIcon;
    ResultScreenChestSettings chestSettings;
    engine::Action<> onNotAvailableChests;
    bool isAlreadyOpened = false;
};

// The coins won, the x2 button and the chest; the two are never shown together. It lives with its result
// screen, subscribed while the screen is shown.
class ResultStatsPanel final : public engine::Component,
                               public game::services::IUiShowable,
                               public game::services::IUiHiddenable {
public:
    engine::Event<> OnChestOpened;
    engine::Event<> OnGetReward;

    static void Describe(engine::Schema<ResultStatsPanel>& schema);

    void Initialize(const ResultStatsPanelSettings& settings);
    void OnShow() override;
    void OnHidden() override;

private:
    void ConfigureSoftCurrency();
    void RebuildLayouts();
    void HandleChestOpen();
    void HandleRewardCollected();
    void HandleNoChest();
    void HandleRvRewardAchieved();

    engine::Ref<ResultStatsElement> totalExperienceElement;  // Listed for the template; not configured.
    engine::Ref<ResultStatsElement> softCurrencyElement;
    engine::Ref<ResultStatsRvButton> rewardedVideoButton;
    std::vector<ResultTypeLabel> resultLabels;
    engine::Ref<ResultScreenChest> rewardChest;
    std::vector<engine::Ref<engine::RectTransform>> layouts;
    const ResultStatsPanelSettings* resultStatsPanelSettings = nullptr;  // The screen's settings hold it.
};

}  // namespace gui::battle::results

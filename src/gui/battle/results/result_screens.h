#pragma once

#include <memory>
#include <optional>

#include "engine/animation/animator.h"
#include "engine/core/function.h"
#include "game/enums.h"
#include "game/services/ui/ui_item.h"
#include "gui/battle/prematch_screen.h"
#include "gui/battle/results/result_stats_panel.h"
#include "gui/menus/ship_selection_screen.h"

namespace engine {
class Button;
}

namespace game::flow {
struct CommonLevelResultData;
}

namespace game::flow::tutorials {
class IUiTutorialController;
struct TutorialSettings;
}  // namespace game::flow::tutorials

namespace game::media {
class RandomSoundPlayer;
class SoundPlayer;
}  // namespace game::media

namespace gui::battle::results {

// On the opening state of a result screen's animator: raised on every update from exitNormalizedTime of the
// state on, so a listener that wants one call unsubscribes at the first.
class ResultScreenOpenedDispatcher final : public engine::StateBehaviour {
public:
    engine::Event<> OnOpened;

    static void Describe(engine::Schema<ResultScreenOpenedDispatcher>& schema);
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

private:
    float exitNormalizedTime = 0.7f;
};

// What a result screen reads and how it reports back; the result state that builds it owns it.
class IResultScreenSettings : public game::services::IUiItemSettings {
public:
    virtual const engine::Action<>& OnClose() const = 0;
    virtual const engine::Action<>& OnNextBattle() const = 0;
    virtual const ResultStatsPanelSettings& GetResultStatsPanelSettings() = 0;
    // The two sides' progress panels: the winner's and the loser's (after a draw, the left and the right).
    virtual const menus::ShipProgressPanelSettings& WinSideProgressPanelSettings() = 0;
    virtual const menus::ShipProgressPanelSettings& FailedSideProgressPanelSettings() = 0;
    // Where the two sides' card pictures come from, in the same order.
    virtual const UiShipIconLoaderSettings& WinSideIconLoaderSettings() = 0;
    virtual const UiShipIconLoaderSettings& FailedSideIconLoaderSettings() = 0;
};

class IWinResultScreenSettings : public IResultScreenSettings {
public:
    virtual const engine::Action<>& OnResultAnimationCompleted() const = 0;
    virtual const engine::Action<>& OnChestClicked() const = 0;
    // Set only inside the first-win tutorial.
    virtual const std::shared_ptr<game::flow::tutorials::TutorialSettings>& TutorialSettings() const = 0;
};

class IFailResultScreenSettings : public IResultScreenSettings {};
class IDrawResultScreenSettings : public IResultScreenSettings {};

// The common mode's records: the panel reads the battle's rewards, and the x2 doubling multiplies and grants
// the medals, coins and experience that the battle earned (a reward it did not earn is skipped).
template <class Interface>
class BaseCommonResultScreenSettings : public Interface {
public:
    BaseCommonResultScreenSettings(engine::Action<> onClose, engine::Action<> onNextBattle,
                                   std::shared_ptr<game::flow::CommonLevelResultData> levelResultData,
                                   std::shared_ptr<IResultScreenRewardService> rewardService,
                                   game::LevelResultType resultType)
        : onClose(std::move(onClose)),
          onNextBattle(std::move(onNextBattle)),
          levelResultData(std::move(levelResultData)),
          rewardService(std::move(rewardService)),
          resultType(resultType) {}

    const engine::Action<>& OnClose() const override { return onClose; }
    const engine::Action<>& OnNextBattle() const override { return onNextBattle; }
    const ResultStatsPanelSettings& GetResultStatsPanelSettings() override;
    const menus::ShipProgressPanelSettings& WinSideProgressPanelSettings() override;
    const menus::ShipProgressPanelSettings& FailedSideProgressPanelSettings() override;
    const UiShipIconLoaderSettings& WinSideIconLoaderSettings() override;
    const UiShipIconLoaderSettings& FailedSideIconLoaderSettings() override;
    int GetResultStatsRvMultiplier() const { return 2; }
    // The card picture of the catalogue's ship of that id, looked up when the loader asks.
    static UiShipIconLoaderSettings GetShipIconLoaderSetting(const std::string& tankId);
    // The player is always on the left. Its experience earned is read once, when the settings are built.
    menus::ShipProgressPanelSettings GetTankInfoPanelSettings(game::TeamType team) const;
    IResultScreenRewardService& RewardService() const { return *rewardService; }

protected:
    virtual engine::Action<> ChestCallback() const { return {}; }
    game::TeamType WinSide() const;
    game::TeamType FailedSide() const;
    // The coins the battle earned; none when it earned none.
    std::optional<int> SoftCurrencyBonus() const;
    void Double(int multiplier);

    engine::Action<> onClose;
    engine::Action<> onNextBattle;
    std::shared_ptr<game::flow::CommonLevelResultData> levelResultData;
    std::shared_ptr<IResultScreenRewardService> rewardService;
    game::LevelResultType resultType;
    std::optional<ResultStatsPanelSettings> statsPanelSettings;
    std::optional<menus::ShipProgressPanelSettings> winSidePanelSettings;
    std::optional<menus::ShipProgressPanelSettings> failedSidePanelSettings;
    std::optional<UiShipIconLoaderSettings> winSideIconSettings;
    std::optional<UiShipIconLoaderSettings> failedSideIconSettings;
};

class WinResultScreenSettings final : public BaseCommonResultScreenSettings<IWinResultScreenSettings> {
public:
    WinResultScreenSettings(engine::Action<> onClose, engine::Action<> onNextBattle,
                            engine::Action<> onResultAnimationCompleted, engine::Action<> onChestClicked,
                            std::shared_ptr<game::flow::CommonLevelResultData> levelResultData,
                            std::shared_ptr<IResultScreenRewardService> rewardService,
                            std::shared_ptr<game::flow::tutorials::TutorialSettings> tutorialSettings = {});

    const engine::Action<>& OnResultAnimationCompleted() const override { return onResultAnimationCompleted; }
    const engine::Action<>& OnChestClicked() const override { return onChestClicked; }
    const std::shared_ptr<game::flow::tutorials::TutorialSettings>& TutorialSettings() const override {
        return tutorialSettings;
    }

protected:
    engine::Action<> ChestCallback() const override { return onChestClicked; }

private:
    engine::Action<> onResultAnimationCompleted;
    engine::Action<> onChestClicked;
    std::shared_ptr<game::flow::tutorials::TutorialSettings> tutorialSettings;
};

class FailResultScreenSettings final : public BaseCommonResultScreenSettings<IFailResultScreenSettings> {
public:
    FailResultScreenSettings(engine::Action<> onClose, engine::Action<> onNextBattle,
                             std::shared_ptr<game::flow::CommonLevelResultData> levelResultData,
                             std::shared_ptr<IResultScreenRewardService> rewardService)
        : BaseCommonResultScreenSettings(std::move(onClose), std::move(onNextBattle),
                                         std::move(levelResultData), std::move(rewardService),
                                         game::LevelResultType::Fail) {}
};

class DrawResultScreenSettings final : public BaseCommonResultScreenSettings<IDrawResultScreenSettings> {
public:
    DrawResultScreenSettings(engine::Action<> onClose, engine::Action<> onNextBattle,
                             std::shared_ptr<game::flow::CommonLevelResultData> levelResultData,
                             std::shared_ptr<IResultScreenRewardService> rewardService)
        : BaseCommonResultScreenSettings(std::move(onClose), std::move(onNextBattle),
                                         std::move(levelResultData), std::move(rewardService),
                                         game::LevelResultType::Draw) {}
};

// What the three screens share: the buttons, the stats panel and the sounds on showing. The next-battle
// button works only with a play charge in hand.
class BaseResultScreen : public game::services::UiItem<IResultScreenSettings> {
public:
    static void Describe(engine::Schema<BaseResultScreen>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<IResultScreenSettings>& settings) override;

protected:
    void OnShow() override;
    void OnHidden() override;
    virtual bool CanStartNextBattle() const;
    virtual void HandleMainMenuClicked();
    // The x2 video paid out: the player's panel shows the doubled experience.
    virtual void RefreshPlayerPanel();
    template <class Screen>
    static void DescribePanels(engine::Schema<Screen>& schema, const char* winSide, const char* failedSide,
                               const char* winIcon, const char* failedIcon);

    engine::Ref<UiShipIconLoader> winSideIconLoader;
    engine::Ref<UiShipIconLoader> failedSideIconLoader;
    engine::Ref<menus::BaseShipProgressPanel> winSideProgressPanel;
    engine::Ref<menus::BaseShipProgressPanel> failedSideProgressPanel;
    engine::Ref<ResultStatsPanel> resultStatsPanel;

private:
    void HandleNextClicked();
    void HandleGetReward();
    void HandleOpened();

    ResultScreenOpenedDispatcher* openedDispatcher = nullptr;  // On this screen's animator, which owns it.

    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> mainMenuButton;
    engine::Ref<game::media::SoundPlayer> showSoundPlayer;
    engine::Ref<game::media::RandomSoundPlayer> announceSoundPlayer;
};

// After a win the next battle also waits for the whole tutorial to be done.
// The first-win tutorial points at its chest and its main-menu button.
class WinResultScreen final : public BaseResultScreen {
public:
    static void Describe(engine::Schema<WinResultScreen>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<IResultScreenSettings>& settings) override;

protected:
    void OnShow() override;
    void OnShown() override;
    void OnHidden() override;
    bool CanStartNextBattle() const override;
    void HandleMainMenuClicked() override;

private:
    void HandleChestOpened();

    std::shared_ptr<game::flow::tutorials::IUiTutorialController> tutorialController;
};

// The player lost, so the player's panel is the failed side's.
class FailResultScreen final : public BaseResultScreen {
public:
    static void Describe(engine::Schema<FailResultScreen>& schema);

protected:
    void RefreshPlayerPanel() override;
};

class DrawResultScreen final : public BaseResultScreen {
public:
    static void Describe(engine::Schema<DrawResultScreen>& schema);
};

}  // namespace gui::battle::results

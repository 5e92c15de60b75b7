#pragma once

#include <memory>
#include <optional>

#include "engine/animation/animator.h"
#include "engine/core/function.h"
#include "game/enums.h"
#include "game/services/ui/ui_item.h"
#include "gui/battle/prematch_screen.h"
#include "gui/battle/results/result_screen_settings.h"
#include "gui/battle/results/result_stats_panel.h"
#include "gui/menus/ship_selection_screen.h"

namespace engine {
class Button;
class Image;
struct Sprite;
}  // namespace engine

namespace game::arena {
class ColorSchemeLoader;
}  // namespace game::arena

namespace game::tutorials {
class IUiTutorialController;
}  // namespace game::tutorials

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
    float exitNormalizedTime = 0.7f;  // A share of the state's length.
};

// A backdrop of the battle's location behind a result screen: the colour scheme's interface background,
// made under backgroundRoot. It follows its screen's hide, which unloads the scheme and destroys the
// backdrop.
class UiBackgroundLoader final : public engine::Component, public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<UiBackgroundLoader>& schema);

    // Throws ResultScreenException when a backdrop exists already or the scheme has no interface background.
    void Initialize(const UiBackgroundLoaderSettings& settings);
    // Throws ResultScreenException "Background was not created" when nothing was initialized.
    void OnHidden() override;

private:
    engine::Ref<game::arena::ColorSchemeLoader> colorSchemeLoader;
    engine::Ref<engine::SceneObject> backgroundRoot;
    std::optional<UiBackgroundLoaderSettings> uiBackgroundLoaderSettings;
    engine::Ref<engine::SceneObject> createdBackground;
};

// Puts a sunk ship's grave picture into its image while the screen is shown, and lets it go when hidden.
class UiTankGraveIconLoader final : public engine::Component, public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<UiTankGraveIconLoader>& schema);

    // Throws ResultScreenException for a missing link or a second load.
    void Initialize(const UiTankGraveIconLoaderSettings& settings);
    void OnHidden() override;

private:
    engine::Ref<engine::Image> graveIcon;
    std::optional<UiTankGraveIconLoaderSettings> uiTankGraveIconLoaderSettings;
    game::services::AssetLink tankGraveAssetsLink;
    engine::Asset<engine::Sprite> loadedSprite;
};

// What the three screens share: the buttons, the stats panel and the sounds on showing. The next-battle
// button works only with a play charge in hand.
class BaseResultScreen : public game::services::UiBaseItem {
public:
    static void Describe(engine::Schema<BaseResultScreen>& schema);

protected:
    // What all three read of the screen's own settings.
    virtual const ResultScreenSettings& ResultSettings() const = 0;
    // Once the settings are in: works the content out from them and fills the panels with it.
    template <class Settings>
    void InitializeContent(const Settings& settings) {
        content.emplace(settings);
        InitializePanels();
    }
    void OnShow() override;
    void OnHidden() override;
    virtual bool CanStartNextBattle() const;
    virtual void HandleMainMenuClicked();
    // After the sounds of showing and before the opening animation is awaited.
    virtual void ShowTutorial() {}
    // The x2 video paid out: the player's panel shows the doubled experience.
    virtual void RefreshPlayerPanel();
    // The failed side's panel, for the screens whose player is on that side.
    void RefreshFailedSidePanel();
    ResultStatsPanel& StatsPanel() const { return *resultStatsPanel; }
    template <class Screen>
    static void DescribePanels(engine::Schema<Screen>& schema, const char* winSide, const char* failedSide,
                               const char* winIcon, const char* failedIcon);
    // Each screen names its sounds after its result; the draw has no announcer.
    template <class Screen>
    static void DescribeSounds(engine::Schema<Screen>& schema, const char* showSound,
                               const char* announceSound);

private:
    void InitializePanels();
    void HandleNextClicked();
    void HandleGetReward();
    void HandleOpened();

    engine::Ref<UiShipIconLoader> winSideIconLoader;
    engine::Ref<UiShipIconLoader> failedSideIconLoader;
    engine::Ref<menus::BaseShipProgressPanel> winSideProgressPanel;
    engine::Ref<menus::BaseShipProgressPanel> failedSideProgressPanel;
    engine::Ref<ResultStatsPanel> resultStatsPanel;
    std::optional<ResultScreenContent> content;

    ResultScreenOpenedDispatcher* openedDispatcher = nullptr;  // On this screen's animator, which owns it.

    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> mainMenuButton;
    engine::Ref<game::media::SoundPlayer> showSoundPlayer;
    engine::Ref<game::media::RandomSoundPlayer> announceSoundPlayer;
};

// A result screen over its own settings record.
template <class S>
class ResultScreen : public game::services::UiItem<S, BaseResultScreen> {
public:
    void Initialize(const std::string& itemAlias, const std::shared_ptr<S>& settings) override {
        game::services::UiItem<S, BaseResultScreen>::Initialize(itemAlias, settings);
        this->InitializeContent(this->ItemSettings());
    }

protected:
    const ResultScreenSettings& ResultSettings() const override { return this->ItemSettings(); }
};

// After a win the next battle also waits for the whole tutorial to be done.
// The first-win tutorial points at its chest and its main-menu button.
class WinResultScreen final : public ResultScreen<WinResultScreenSettings> {
public:
    static void Describe(engine::Schema<WinResultScreen>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<WinResultScreenSettings>& settings) override;

protected:
    void ShowTutorial() override;
    void OnShown() override;
    void OnHidden() override;
    bool CanStartNextBattle() const override;
    void HandleMainMenuClicked() override;

private:
    void HandleChestOpened();

    // From the tutorial's settings, shared with them, or one with no parts.
    std::shared_ptr<game::tutorials::IUiTutorialController> tutorialController;
};

// The player lost, so the player's panel is the failed side's.
class FailResultScreen final : public ResultScreen<FailResultScreenSettings> {
public:
    static void Describe(engine::Schema<FailResultScreen>& schema);

protected:
    void RefreshPlayerPanel() override;
};

// Nobody won: the left team's panel is the win side's, the right team's the failed side's.
class DrawResultScreen final : public ResultScreen<DrawResultScreenSettings> {
public:
    static void Describe(engine::Schema<DrawResultScreen>& schema);
};

}  // namespace gui::battle::results

#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "game/battle/level/matchmaking/matchmaking_data.h"
#include "game/enums.h"
#include "game/services/asset_link.h"
#include "game/services/ui/ui_item.h"
#include "gui/battle/prematch_screen.h"
#include "gui/battle/results/result_stats_panel.h"
#include "gui/menus/ship_selection_screen.h"

namespace framework {
class IAdvertisingManager;
}

namespace game::content {
class ReferencesStorageString;
}

namespace game::tutorials {
struct TutorialSettings;
}

namespace game::level {
enum class CommonRewardType;
struct BaseLevelInitData;
struct CommonLevelResultData;
struct RandomInsanityLevelResultData;
struct TankCreationData;
struct VehicleCreationData;
}  // namespace game::level

namespace game::media {
class ILocalizationService;
class IParticleSystemsManager;
}  // namespace game::media

namespace game::meta {
class IChargesService;
class IChestService;
class ICustomVehiclesService;
class IExperienceBonusService;
class IPlayerPrefsService;
class ITanksService;
class ITanksUpgradeService;
}  // namespace game::meta

namespace game::services {
class IUpdaterService;
}

namespace game::vehicles {
class CustomTankConfig;
}

namespace gui::battle::results {

// The services that the result screens' settings read, taken once when the result state builds them.
struct ResultScreenServices {
    static std::shared_ptr<ResultScreenServices> CreateInstance();

    engine::Ref<game::meta::ITanksService> tanks;
    engine::Ref<game::meta::ICustomVehiclesService> customVehiclesService;
    engine::Ref<game::meta::ITanksUpgradeService> tanksUpgradeService;
    engine::Ref<game::media::ILocalizationService> localization;
    engine::Ref<framework::IAdvertisingManager> advertising;
    engine::Ref<game::services::IUpdaterService> updater;
    engine::Ref<game::meta::IPlayerPrefsService> playerPrefs;
    engine::Ref<game::media::IParticleSystemsManager> particleSystemsManager;
    engine::Ref<game::meta::IExperienceBonusService> experienceBonusService;
    engine::Ref<game::meta::IChargesService> chargesService;
};

// The battle's location, for a backdrop behind a result screen.
struct UiBackgroundLoaderSettings {
    std::string currentColorSchemeId;
    // The level type's colour schemes; borrowed from the level's config, which outlives the screen.
    const game::content::ReferencesStorageString* colorSchemeTitlesStorage = nullptr;
};

struct UiTankGraveIconLoaderSettings {
    engine::Function<game::services::AssetLink()> getTankGraveAssetLink;  // A VehicleGraveAssets.
};

// What a result screen reads and how it reports back; the result state that builds it owns it.
class IResultScreenSettings {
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

// Each screen takes its own interface, which the common and the random insanity record of that result
// implement; the loss and the draw screens read nothing beyond the shared part.
class IWinResultScreenSettings : public IResultScreenSettings {
public:
    virtual const engine::Action<>& OnResultAnimationCompleted() const = 0;
    virtual const engine::Action<>& OnChestClicked() const = 0;
    // Set only inside the first-win tutorial.
    virtual const std::shared_ptr<game::tutorials::TutorialSettings>& TutorialSettings() const = 0;
    // The battle's location; no screen shows it yet.
    virtual const UiBackgroundLoaderSettings& BackgroundLoaderSettings() = 0;
};

class IFailResultScreenSettings : public IResultScreenSettings {};
class IDrawResultScreenSettings : public IResultScreenSettings {};

using VehicleRecords = std::vector<std::shared_ptr<game::level::VehicleCreationData>>;

// What the six records share, over one screen's interface and one mode's battle record. The left team is
// always the player. Every derived settings record is built on its first request and kept, so the screen's
// panels all read the same one; only the x2 doubling replaces the player's panel settings.
template <class Interface, class ResultData>
class BaseResultScreenSettings : public Interface {
public:
    BaseResultScreenSettings(engine::Action<> onClose, engine::Action<> onNextBattle,
                             engine::Action<> onNoInternetConnection,
                             std::shared_ptr<ResultScreenServices> services,
                             std::shared_ptr<ResultData> levelResultData, game::LevelResultType resultType);

    const engine::Action<>& OnClose() const override { return onClose; }
    const engine::Action<>& OnNextBattle() const override { return onNextBattle; }
    const engine::Action<>& OnNoInternetConnection() const { return onNoInternetConnection; }
    const ResultScreenServices& Services() const { return *services; }
    const std::shared_ptr<ResultData>& LevelResultData() const { return levelResultData; }
    const game::level::BaseLevelInitData& CurrentLevelInitData() const;

    const ResultStatsPanelSettings& GetResultStatsPanelSettings() override;
    const menus::ShipProgressPanelSettings& WinSideProgressPanelSettings() override;
    const menus::ShipProgressPanelSettings& FailedSideProgressPanelSettings() override;
    const UiShipIconLoaderSettings& WinSideIconLoaderSettings() override;
    const UiShipIconLoaderSettings& FailedSideIconLoaderSettings() override;

    virtual VehicleRecords LeftTankData() const = 0;
    virtual VehicleRecords RightTankData() const = 0;
    virtual menus::ShipProgressPanelSettings GetTankInfoPanelSettings(game::TeamType team) const = 0;
    virtual UiTankGraveIconLoaderSettings GetTankGraveSettings(const std::string& tankId) const = 0;
    virtual int GetResultStatsRvMultiplier() const { return 2; }
    // The card picture of the ship of that id, looked up when the loader asks.
    virtual UiShipIconLoaderSettings GetShipIconLoaderSetting(const std::string& tankId) const = 0;

    UiBackgroundLoaderSettings GetUiBackgroundLoaderSettings() const;
    ResultStatsRvButtonSettings GetResultStatsRvButtonSettings(game::LevelResultType resultType) const;
    // The placement is "success_result_screen_rv_button", "fail_…" or "draw_…".
    menus::RewardedVideoButtonSettings GetRewardVideoButtonSettings(game::LevelResultType resultType) const;

    // The win side is the right team's only after a loss; a draw's two sides are the left and the right.
    game::TeamType WinTeam() const;
    game::TeamType FailedTeam() const;
    std::string WinTankId() const;
    std::string FailedTankId() const;

protected:
    // The team's records as the battle had them.
    VehicleRecords TeamRecords(game::TeamType team) const;
    // LeftTankData or RightTankData.
    VehicleRecords TankData(game::TeamType team) const;
    // What differs between the modes in the stats panel's record.
    virtual void FillModeStatsPanelSettings(ResultStatsPanelSettings& settings) = 0;
    // The x2 video paid out: grant the earned rewards again, times the multiplier.
    virtual void Double(int multiplier) = 0;
    // The coins the battle earned; none when it earned none, which hides the row.
    std::optional<int> SoftCurrencyBonus() const;
    // Multiplies and grants each of these rewards that the battle earned, under the "ads" source.
    void MultiplyAndApply(std::initializer_list<game::level::CommonRewardType> types, int multiplier);
    void ReplacePlayerPanelSettings(menus::ShipProgressPanelSettings settings);

    engine::Action<> onClose;
    engine::Action<> onNextBattle;
    engine::Action<> onNoInternetConnection;
    std::shared_ptr<ResultScreenServices> services;
    std::shared_ptr<ResultData> levelResultData;
    game::LevelResultType resultType;

private:
    std::optional<ResultStatsPanelSettings> statsPanelSettings;
    std::optional<menus::ShipProgressPanelSettings> winSidePanelSettings;
    std::optional<menus::ShipProgressPanelSettings> failedSidePanelSettings;
    std::optional<UiShipIconLoaderSettings> winSideIconSettings;
    std::optional<UiShipIconLoaderSettings> failedSideIconSettings;
};

// The common mode's records: the panel reads the battle's rewards and its experience rows, and the x2
// doubling multiplies and grants the medals, coins and experience that the battle earned (a reward it did
// not earn is skipped).
template <class Interface>
class BaseCommonResultScreenSettings
    : public BaseResultScreenSettings<Interface, game::level::CommonLevelResultData> {
    using Base = BaseResultScreenSettings<Interface, game::level::CommonLevelResultData>;

public:
    BaseCommonResultScreenSettings(engine::Action<> onClose, engine::Action<> onNextBattle,
                                   engine::Action<> onNoInternetConnection,
                                   std::shared_ptr<ResultScreenServices> services,
                                   std::shared_ptr<game::level::CommonLevelResultData> levelResultData,
                                   std::shared_ptr<IResultScreenRewardService> rewardService,
                                   game::LevelResultType resultType);

    VehicleRecords LeftTankData() const override {
        return GetTankCreationDataOrDefault(this->TeamRecords(game::TeamType::Left));
    }
    VehicleRecords RightTankData() const override {
        return GetTankCreationDataOrDefault(this->TeamRecords(game::TeamType::Right));
    }
    // The player's experience earned is read once, when the settings are built; the computer earns none.
    menus::ShipProgressPanelSettings GetTankInfoPanelSettings(game::TeamType team) const override;
    UiTankGraveIconLoaderSettings GetTankGraveSettings(const std::string& tankId) const override;
    UiShipIconLoaderSettings GetShipIconLoaderSetting(const std::string& tankId) const override;

    // The first garage ship's record of the list as a one-record list, or the default ship at level 1.
    VehicleRecords GetTankCreationDataOrDefault(const VehicleRecords& records) const;
    std::shared_ptr<game::level::TankCreationData> GetTankCreationDataOrDefault(
        const std::shared_ptr<game::level::VehicleCreationData>& record) const;
    const game::services::AssetLink& GetUiTankSkinAssetLink(
        const game::level::TankCreationData& record) const;
    IResultScreenRewardService& RewardService() const { return *rewardService; }

protected:
    void FillModeStatsPanelSettings(ResultStatsPanelSettings& settings) override;
    void Double(int multiplier) override;
    virtual engine::Action<> ChestCallback() const { return {}; }

    std::shared_ptr<IResultScreenRewardService> rewardService;
};

// The random insanity mode's records: its ships are the custom vehicles', it earns no experience and
// offers no chest, and the x2 doubling grants its medals and coins again.
template <class Interface>
class BaseRandomInsanityResultScreenSettings
    : public BaseResultScreenSettings<Interface, game::level::RandomInsanityLevelResultData> {
    using Base = BaseResultScreenSettings<Interface, game::level::RandomInsanityLevelResultData>;

public:
    using Base::Base;

    VehicleRecords LeftTankData() const override { return this->TeamRecords(game::TeamType::Left); }
    VehicleRecords RightTankData() const override { return this->TeamRecords(game::TeamType::Right); }
    // Name and level only.
    menus::ShipProgressPanelSettings GetTankInfoPanelSettings(game::TeamType team) const override;
    UiTankGraveIconLoaderSettings GetTankGraveSettings(const std::string& tankId) const override;
    // The drafted ships are not in the garage's catalogue: their cards come from their own definitions.
    UiShipIconLoaderSettings GetShipIconLoaderSetting(const std::string& tankId) const override;

    // Throws ResultScreenException "Wrong vehicle config" for a custom vehicle that is not a ship.
    engine::Asset<game::vehicles::CustomTankConfig> GetCustomTankConfig(const std::string& tankId) const;
    const game::services::AssetLink& GetUiTankSkinAssetLink(
        const game::level::VehicleCreationData& record) const;

protected:
    void FillModeStatsPanelSettings(ResultStatsPanelSettings& settings) override;
    void Double(int multiplier) override;
};

class WinResultScreenSettings final : public BaseCommonResultScreenSettings<IWinResultScreenSettings> {
public:
    WinResultScreenSettings(engine::Action<> onClose, engine::Action<> onNextBattle,
                            engine::Action<> onResultAnimationCompleted,
                            engine::Action<> onNoInternetConnection, engine::Action<> onChestClicked,
                            std::shared_ptr<ResultScreenServices> services,
                            std::shared_ptr<game::level::CommonLevelResultData> levelResultData,
                            engine::Ref<game::meta::IChestService> chestService,
                            std::shared_ptr<game::tutorials::TutorialSettings> tutorialSettings,
                            std::shared_ptr<IResultScreenRewardService> rewardService);

    const engine::Action<>& OnResultAnimationCompleted() const override { return onResultAnimationCompleted; }
    const engine::Action<>& OnChestClicked() const override { return onChestClicked; }
    const std::shared_ptr<game::tutorials::TutorialSettings>& TutorialSettings() const override {
        return tutorialSettings;
    }
    const UiBackgroundLoaderSettings& BackgroundLoaderSettings() override;
    const engine::Ref<game::meta::IChestService>& ChestService() const { return chestService; }

protected:
    engine::Action<> ChestCallback() const override { return onChestClicked; }

private:
    engine::Action<> onResultAnimationCompleted;
    engine::Action<> onChestClicked;
    engine::Ref<game::meta::IChestService> chestService;
    std::shared_ptr<game::tutorials::TutorialSettings> tutorialSettings;
    std::optional<UiBackgroundLoaderSettings> backgroundLoaderSettings;
};

class FailResultScreenSettings final : public BaseCommonResultScreenSettings<IFailResultScreenSettings> {
public:
    FailResultScreenSettings(engine::Action<> onClose, engine::Action<> onNextBattle,
                             engine::Action<> onNoInternetConnection,
                             std::shared_ptr<ResultScreenServices> services,
                             std::shared_ptr<game::level::CommonLevelResultData> levelResultData,
                             std::shared_ptr<IResultScreenRewardService> rewardService)
        : BaseCommonResultScreenSettings(std::move(onClose), std::move(onNextBattle),
                                         std::move(onNoInternetConnection), std::move(services),
                                         std::move(levelResultData), std::move(rewardService),
                                         game::LevelResultType::Fail) {}

    // The winner, the computer, as a garage ship's record.
    std::shared_ptr<game::level::TankCreationData> WinTankData() const;
};

class DrawResultScreenSettings final : public BaseCommonResultScreenSettings<IDrawResultScreenSettings> {
public:
    DrawResultScreenSettings(engine::Action<> onClose, engine::Action<> onNextBattle,
                             engine::Action<> onNoInternetConnection,
                             std::shared_ptr<ResultScreenServices> services,
                             std::shared_ptr<game::level::CommonLevelResultData> levelResultData,
                             std::shared_ptr<IResultScreenRewardService> rewardService)
        : BaseCommonResultScreenSettings(std::move(onClose), std::move(onNextBattle),
                                         std::move(onNoInternetConnection), std::move(services),
                                         std::move(levelResultData), std::move(rewardService),
                                         game::LevelResultType::Draw) {}

    game::TeamType LeftTeam() const { return game::TeamType::Left; }
    game::TeamType RightTeam() const { return game::TeamType::Right; }
    std::string LeftTankId() const { return WinTankId(); }
    std::string RightTankId() const { return FailedTankId(); }
};

class RandomInsanityWinResultScreenSettings final
    : public BaseRandomInsanityResultScreenSettings<IWinResultScreenSettings> {
public:
    RandomInsanityWinResultScreenSettings(
        engine::Action<> onClose, engine::Action<> onNextBattle, engine::Action<> onResultAnimationCompleted,
        engine::Action<> onNoInternetConnection, engine::Action<> onChestClicked,
        std::shared_ptr<ResultScreenServices> services,
        std::shared_ptr<game::level::RandomInsanityLevelResultData> levelResultData,
        std::shared_ptr<game::tutorials::TutorialSettings> tutorialSettings = {});

    const engine::Action<>& OnResultAnimationCompleted() const override { return onResultAnimationCompleted; }
    const engine::Action<>& OnChestClicked() const override { return onChestClicked; }
    const std::shared_ptr<game::tutorials::TutorialSettings>& TutorialSettings() const override {
        return tutorialSettings;
    }
    const UiBackgroundLoaderSettings& BackgroundLoaderSettings() override;
    // The winner, the player.
    std::shared_ptr<game::level::VehicleCreationData> WinTankData() const;

private:
    engine::Action<> onResultAnimationCompleted;
    engine::Action<> onChestClicked;
    std::shared_ptr<game::tutorials::TutorialSettings> tutorialSettings;
    std::optional<UiBackgroundLoaderSettings> backgroundLoaderSettings;
};

class RandomInsanityFailResultScreenSettings final
    : public BaseRandomInsanityResultScreenSettings<IFailResultScreenSettings> {
public:
    RandomInsanityFailResultScreenSettings(
        engine::Action<> onClose, engine::Action<> onNextBattle, engine::Action<> onNoInternetConnection,
        std::shared_ptr<ResultScreenServices> services,
        std::shared_ptr<game::level::RandomInsanityLevelResultData> levelResultData)
        : BaseRandomInsanityResultScreenSettings(std::move(onClose), std::move(onNextBattle),
                                                 std::move(onNoInternetConnection), std::move(services),
                                                 std::move(levelResultData), game::LevelResultType::Fail) {}

    // The winner, the computer.
    std::shared_ptr<game::level::VehicleCreationData> WinTankData() const;
};

class RandomInsanityDrawResultScreenSettings final
    : public BaseRandomInsanityResultScreenSettings<IDrawResultScreenSettings> {
public:
    RandomInsanityDrawResultScreenSettings(
        engine::Action<> onClose, engine::Action<> onNextBattle, engine::Action<> onNoInternetConnection,
        std::shared_ptr<ResultScreenServices> services,
        std::shared_ptr<game::level::RandomInsanityLevelResultData> levelResultData)
        : BaseRandomInsanityResultScreenSettings(std::move(onClose), std::move(onNextBattle),
                                                 std::move(onNoInternetConnection), std::move(services),
                                                 std::move(levelResultData), game::LevelResultType::Draw) {}

    game::TeamType LeftTeam() const { return game::TeamType::Left; }
    game::TeamType RightTeam() const { return game::TeamType::Right; }
    std::string LeftTankId() const { return WinTankId(); }
    std::string RightTankId() const { return FailedTankId(); }
};

}  // namespace gui::battle::results

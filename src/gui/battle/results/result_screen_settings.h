#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <variant>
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
struct LevelResultData;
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
    static ResultScreenServices CreateInstance();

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

// Where a sunk ship's grave picture comes from: a `VehicleGraveAssets` record, looked up when the loader
// asks.
struct UiTankGraveIconLoaderSettings {
    engine::Function<game::services::AssetLink()> getTankGraveAssetLink;
};

using VehicleRecords = std::vector<std::shared_ptr<game::level::VehicleCreationData>>;

// The common mode's battle: its ships are the garage's, it earns experience and may offer a chest.
struct CommonResult {
    // Shared with the level manager, which keeps the last result.
    std::shared_ptr<game::level::CommonLevelResultData> levelResultData;
    // Shared with the result state, which opens the chest through it.
    std::shared_ptr<IResultScreenRewardService> rewardService;
};

// The random insanity mode's battle: its ships are the custom vehicles', it earns no experience and offers
// no chest.
struct RandomInsanityResult {
    // Shared with the level manager, which keeps the last result.
    std::shared_ptr<game::level::RandomInsanityLevelResultData> levelResultData;
};

using ResultMode = std::variant<CommonResult, RandomInsanityResult>;

// What every result screen is given; the result state that builds it owns it. The left team is always the
// player.
struct ResultScreenSettings {
    engine::Action<> onClose;
    engine::Action<> onNextBattle;
    engine::Action<> onNoInternetConnection;
    // None: the services current when the screen is shown.
    std::optional<ResultScreenServices> services;
    ResultMode result;
};

// "Result_Screen_Win"'s record: the common settings, the chest and the first-win tutorial.
struct WinResultScreenSettings : ResultScreenSettings {
    static constexpr game::LevelResultType resultType = game::LevelResultType::Success;

    engine::Action<> onResultAnimationCompleted;
    engine::Action<> onChestClicked;
    // The first-win tutorial state's, shared with it; set only inside that tutorial.
    std::shared_ptr<game::tutorials::TutorialSettings> tutorialSettings;
    // The common mode's; random insanity offers no chest.
    engine::Ref<game::meta::IChestService> chestService;
};

// The loss screen's record adds nothing but its result.
struct FailResultScreenSettings : ResultScreenSettings {
    static constexpr game::LevelResultType resultType = game::LevelResultType::Fail;
};

// Nor does the draw screen's.
struct DrawResultScreenSettings : ResultScreenSettings {
    static constexpr game::LevelResultType resultType = game::LevelResultType::Draw;
};

// What a result screen shows, worked out from its settings: every panel's record is built on its first
// request and kept, so the screen's panels all read the same one; only the x2 doubling replaces the player's
// panel settings. The screen owns it; the stats panel's callbacks point back at it.
class ResultScreenContent {
public:
    explicit ResultScreenContent(const WinResultScreenSettings& settings);
    explicit ResultScreenContent(const FailResultScreenSettings& settings);
    explicit ResultScreenContent(const DrawResultScreenSettings& settings);

    const ResultStatsPanelSettings& GetResultStatsPanelSettings();
    // The two sides' progress panels: the winner's and the loser's (after a draw, the left and the right).
    const menus::ShipProgressPanelSettings& WinSideProgressPanelSettings();
    const menus::ShipProgressPanelSettings& FailedSideProgressPanelSettings();
    // Where the two sides' card pictures come from, in the same order.
    const UiShipIconLoaderSettings& WinSideIconLoaderSettings();
    const UiShipIconLoaderSettings& FailedSideIconLoaderSettings();
    // The battle's location; no screen shows it yet.
    UiBackgroundLoaderSettings GetUiBackgroundLoaderSettings() const;

    // The left team's records and the right's: in the common mode the first garage ship's record of the
    // team, or the default ship at level 1; in random insanity the team's records as the battle had them.
    VehicleRecords LeftTankData() const { return TankData(game::TeamType::Left); }
    VehicleRecords RightTankData() const { return TankData(game::TeamType::Right); }
    // In the common mode the player's experience earned is read now; the computer earns none. In random
    // insanity, name and level only.
    menus::ShipProgressPanelSettings GetTankInfoPanelSettings(game::TeamType team) const;
    UiTankGraveIconLoaderSettings GetTankGraveSettings(const std::string& tankId) const;
    int GetResultStatsRvMultiplier() const { return 2; }
    // The card picture of the ship of that id, looked up when the loader asks. The drafted ships of random
    // insanity are not in the garage's catalogue: their cards come from their own definitions.
    UiShipIconLoaderSettings GetShipIconLoaderSetting(const std::string& tankId) const;
    ResultStatsRvButtonSettings GetResultStatsRvButtonSettings(game::LevelResultType type) const;
    // The placement is "success_result_screen_rv_button", "fail_…" or "draw_…".
    menus::RewardedVideoButtonSettings GetRewardVideoButtonSettings(game::LevelResultType type) const;
    // Throws ResultScreenException "Wrong vehicle config" for a custom vehicle that is not a ship.
    engine::Asset<game::vehicles::CustomTankConfig> GetCustomTankConfig(const std::string& tankId) const;
    // The showcase skin of the record's ship: the garage's in the common mode, the custom vehicles' in
    // random insanity. No screen shows it yet.
    const game::services::AssetLink& GetUiTankSkinAssetLink(
        const game::level::VehicleCreationData& record) const;

    // The win side is the right team's only after a loss; a draw's two sides are the left and the right.
    game::TeamType WinTeam() const;
    game::TeamType FailedTeam() const;
    std::string WinTankId() const;
    std::string FailedTankId() const;
    // The winner's first record: in the common mode as a garage ship's record, through the one-record form
    // of GetTankCreationDataOrDefault.
    std::shared_ptr<game::level::VehicleCreationData> WinTankData() const;
    // A draw's two sides.
    game::TeamType LeftTeam() const { return game::TeamType::Left; }
    game::TeamType RightTeam() const { return game::TeamType::Right; }
    std::string LeftTankId() const { return FirstIdOf(LeftTankData()); }
    std::string RightTankId() const { return FirstIdOf(RightTankData()); }

private:
    static std::string FirstIdOf(const VehicleRecords& records);
    // The chest callback is the win screen's alone; the common mode's stats panel offers it.
    ResultScreenContent(const ResultScreenSettings& settings, game::LevelResultType resultType,
                        engine::Action<> onChestClicked);

    const game::level::LevelResultData& LevelResultData() const;
    const game::level::BaseLevelInitData& CurrentLevelInitData() const;
    // The team's records as the battle had them.
    VehicleRecords TeamRecords(game::TeamType team) const;
    VehicleRecords TankData(game::TeamType team) const;
    // The first garage ship's record of the list as a one-record list, or the default ship at level 1.
    VehicleRecords GetTankCreationDataOrDefault(const VehicleRecords& records) const;
    std::shared_ptr<game::level::TankCreationData> GetTankCreationDataOrDefault(
        const std::shared_ptr<game::level::VehicleCreationData>& record) const;
    // What differs between the modes in the stats panel's record.
    void FillModeStatsPanelSettings(ResultStatsPanelSettings& settings);
    // The x2 video paid out: grant the earned rewards again, times the multiplier. The common mode grants
    // the medals, coins and experience that the battle earned (a reward it did not earn is skipped);
    // random insanity its medals and coins.
    void Double(int multiplier);
    // The coins the battle earned; none when it earned none, which hides the row.
    std::optional<int> SoftCurrencyBonus() const;
    // Multiplies and grants each of these rewards that the battle earned, under the "ads" source.
    void MultiplyAndApply(std::initializer_list<game::level::CommonRewardType> types, int multiplier);
    void ReplacePlayerPanelSettings(menus::ShipProgressPanelSettings settings);

    engine::Action<> onNoInternetConnection;
    ResultScreenServices services;
    ResultMode result;
    engine::Action<> onChestClicked;
    game::LevelResultType resultType;

    std::optional<ResultStatsPanelSettings> statsPanelSettings;
    std::optional<menus::ShipProgressPanelSettings> winSidePanelSettings;
    std::optional<menus::ShipProgressPanelSettings> failedSidePanelSettings;
    std::optional<UiShipIconLoaderSettings> winSideIconSettings;
    std::optional<UiShipIconLoaderSettings> failedSideIconSettings;
};

}  // namespace gui::battle::results

#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/asset.h"
#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/battle/level/level_init_data.h"
#include "game/content/storages.h"
#include "game/services/asset_link.h"
#include "game/services/ui/ui_item.h"
#include "game/services/ui/ui_lifecycle_followers.h"
#include "gui/menus/ship_selection_screen.h"
#include "gui/widgets/upgrade_widgets.h"

namespace engine {
class Image;
class SceneObject;
struct Sprite;
}  // namespace engine

namespace game::media {
class SoundPlayer;
}

namespace gui::battle {

// clang-format off
struct PrematchScreenException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// Where a side's card picture comes from: a `TankCardAssets` record.
struct UiShipIconLoaderSettings {
    engine::Function<game::services::AssetLink()> getTankAssetLink;
};

// Where a side's captain portrait comes from: a `CaptainIconAssets` record.
struct UiCaptainIconLoaderSettings {
    engine::Function<game::services::AssetLink()> getCaptainAssetLink;
};

// The two names of the place a battle is fought: its colour scheme's and its battlefield's. The storages
// map ids to title templates and belong to the level type's catalogues, which outlive the screen.
struct UiLocationTitleLoaderSettings {
    std::string currentColorSchemeId;
    std::string currentTerrainId;
    const game::content::ReferencesStorageString* colorSchemeTitlesStorage = nullptr;
    const game::content::ReferencesStorageString* terrainTitlesStorage = nullptr;
};

// What the versus screen shows. "Acting" is the left team, the player; "opponent" the right one.
struct PrematchScreenSettings {
    engine::Action<> onShown;
    UiLocationTitleLoaderSettings uiLocationTitleLoaderSettings;
    UiShipIconLoaderSettings actingShipIconLoaderSettings;
    UiShipIconLoaderSettings opponentShipIconLoaderSettings;
    menus::ShipProgressPanelSettings actingShipProgressPanelSettings;
    menus::ShipProgressPanelSettings opponentShipProgressPanelSettings;
    UiCaptainIconLoaderSettings actingCaptainIconLoaderSettings;
    UiCaptainIconLoaderSettings opponentCaptainIconLoaderSettings;
    game::services::AssetLink levelBackgroundAssetLink;  // A template: the battlefield's backdrop.
    // The mode's gun strip of a side. The screen shows none, so it is made only when asked for.
    engine::Function<widgets::WeaponsPanelSettings(game::TeamType)> getTankWeaponsInfoPanelSettings;

    // Made on the first request and kept. Throw as getTankWeaponsInfoPanelSettings does.
    const widgets::WeaponsPanelSettings& ActingTankWeaponsPanelSettings();
    const widgets::WeaponsPanelSettings& OpponentTankWeaponsPanelSettings();

private:
    std::optional<widgets::WeaponsPanelSettings> actingTankWeaponsPanelSettings;
    std::optional<widgets::WeaponsPanelSettings> opponentTankWeaponsPanelSettings;
};

// A side's guns in the common mode: those its ship has equipped in the garage. Throws
// PrematchScreenException "Wrong tan data" when the side's first record is not a tank's.
widgets::WeaponsPanelSettings GetTankWeaponsInfoPanelSettings(
    const game::level::MatchmakingData& matchmakingData, game::TeamType team);
// A side's guns in the drafted mode: those its record carries.
widgets::WeaponsPanelSettings GetRandomInsanityTankWeaponsInfoPanelSettings(
    const game::level::MatchmakingData& matchmakingData, game::TeamType team);

// The common mode's record: every ship from the garage's catalogue. Throws PrematchScreenException
// "Tank data is null" when a side's first record is not a tank's.
std::shared_ptr<PrematchScreenSettings> MakeCommonPrematchScreenSettings(
    engine::Action<> onShown, const game::level::LevelConfigData& levelConfigData,
    const game::level::MatchmakingData& matchmakingData);

// The drafted mode's record: the ships come from the custom vehicles' definitions, and the progress panels
// show only names and levels.
std::shared_ptr<PrematchScreenSettings> MakeRandomInsanityPrematchScreenSettings(
    engine::Action<> onShown, const game::level::LevelConfigData& levelConfigData,
    const game::level::MatchmakingData& matchmakingData);

// Puts a side's card picture into its image while the screen is shown, and lets it go when hidden.
class UiShipIconLoader final : public engine::Component, public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<UiShipIconLoader>& schema);

    // Throws PrematchScreenException for a missing link or a second load.
    void Initialize(const UiShipIconLoaderSettings& settings);
    void OnHidden() override;

private:
    engine::Ref<engine::Image> shipIcon;
    bool opponentSide = false;  // Shows the ship in the opponent's colours, as it sails on the right.
    game::services::AssetLink shipAssetsLink;
    engine::Asset<engine::Sprite> loadedSprite;
};

// As the ship icon loader, for the captain's portrait.
class UiCaptainIconLoader final : public engine::Component, public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<UiCaptainIconLoader>& schema);

    void Initialize(const UiCaptainIconLoaderSettings& settings);
    void OnHidden() override;

private:
    engine::Ref<engine::Image> captainIcon;
    game::services::AssetLink captainAssetsLink;
    engine::Asset<engine::Sprite> loadedSprite;
};

// Sets the battlefield's backdrop behind the screen; the screen releases it first when hidden.
class UiBackgroundLoader final : public engine::Component {
public:
    static void Describe(engine::Schema<UiBackgroundLoader>& schema);

    void Initialize(const game::services::AssetLink& link);
    void Release();

private:
    engine::Ref<engine::SceneObject> backgroundRoot;
    game::services::AssetLink backgroundAssetLink;
    engine::Ref<engine::SceneObject> background;
};

// The two location titles: the colour scheme's and the battlefield's, or those the developer overrides name.
class UiLocationTitleLoader final : public engine::Component, public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<UiLocationTitleLoader>& schema);

    // Throws PrematchScreenException, and the storages' not-found exceptions for an id without a title.
    void Initialize(const UiLocationTitleLoaderSettings& settings);
    void OnHidden() override;

    const std::string& CurrentColorSchemeId() const { return currentColorSchemeId; }
    const std::string& CurrentTerrainId() const { return currentTerrainId; }

private:
    engine::Ref<engine::SceneObject> colorSchemeTitleRoot;
    engine::Ref<engine::SceneObject> terrainTitleRoot;
    game::services::AssetLink colorSchemeTitleLink;
    game::services::AssetLink terrainTitleLink;
    std::optional<engine::Template<>> currentColorSchemeTitle;
    std::optional<engine::Template<>> currentTerrainTitle;
    std::string currentColorSchemeId;
    std::string currentTerrainId;
    engine::Ref<engine::SceneObject> colorSchemeTitle;
    engine::Ref<engine::SceneObject> terrainTitle;
};

// The versus screen shown while a battle loads: both sides' cards, captains, names and levels over the
// battlefield's backdrop. It has no controls and reports only that it is shown.
class PrematchScreen : public game::services::UiItem<PrematchScreenSettings> {
public:
    static void Describe(engine::Schema<PrematchScreen>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<PrematchScreenSettings>& settings) override;

protected:
    void OnShow() override;
    void OnShown() override;
    void OnHidden() override;

private:
    engine::Ref<UiShipIconLoader> actingShipIconLoader;
    engine::Ref<UiShipIconLoader> opponentShipIconLoader;
    engine::Ref<UiCaptainIconLoader> actingCaptainIconLoader;
    engine::Ref<UiCaptainIconLoader> opponentCaptainIconLoader;
    engine::Ref<menus::BaseShipProgressPanel> actingTankProgressPanel;
    engine::Ref<menus::BaseShipProgressPanel> opponentTankProgressPanel;
    engine::Ref<UiBackgroundLoader> backgroundLoader;
    engine::Ref<game::media::SoundPlayer> prematchSoundPlayer;
};

// The common mode's screen adds the location's titles.
class CommonPrematchScreen final : public PrematchScreen {
public:
    static void Describe(engine::Schema<CommonPrematchScreen>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<PrematchScreenSettings>& settings) override;

private:
    engine::Ref<UiLocationTitleLoader> uiLocationTitleLoader;
};

}  // namespace gui::battle

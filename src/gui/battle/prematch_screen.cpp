/*
 * Builds the settings of the screen shown before a battle and fills the screen from them. Two
 * factories, one for garage tanks and one for custom vehicles, share a base and add their own ship
 * pictures, progress panels and gun strips, largely as callbacks that ask the garage services when
 * called. PrematchScreen::Initialize then hands each piece to its loader or panel. The loaders
 * keep the asset link beside what they made from it and drop both on hiding, so that they can be
 * filled again. Left is the acting side throughout, and Right the opponent.
 */
#include "gui/battle/prematch_screen.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/terrain/terrain_managers.h"
#include "game/battle/vehicles/data/tank_assets.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/media/sound_players.h"
#include "game/meta/garage/custom_vehicles_service.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/garage/weapons_service.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"
#include "gui/battle/battle_gui_helpers.h"

namespace gui::battle {

using game::services::AssetLink;
namespace CachedServices = game::services::CachedServices;
using game::services::ObjectCreator;

namespace {

// Null stands for both a team without an entry and one with an empty list. Only the first record
// of a side reaches this screen, however many it has.
std::shared_ptr<game::level::VehicleCreationData> FirstRecordOf(const game::level::MatchmakingData& data,
                                                                game::TeamType team) {
    const auto records = data.find(team);
    if (records == data.end() || records->second.empty()) {
        return nullptr;
    }
    return records->second.front();
}

std::shared_ptr<game::level::TankCreationData> TankRecordOf(const game::level::MatchmakingData& data,
                                                            game::TeamType team) {
    return AsTankRecord(FirstRecordOf(data, team));
}

// The title storages are passed by address, so the configs that hold them must live until
// UiLocationTitleLoader::Initialize has read them.
UiLocationTitleLoaderSettings LocationTitlesOf(const game::level::LevelConfigData& config) {
    UiLocationTitleLoaderSettings titles;
    titles.currentColorSchemeId = config.currentColorSchemeId;
    titles.currentTerrainId = config.currentTerrainId;
    titles.colorSchemeTitlesStorage = &config.colorSchemeConfig->colorSchemesTitlesStorage;
    titles.terrainTitlesStorage = &config.terrainConfig->terrainTitlesStorage;
    return titles;
}

// Copies the id into the callback; the tank's config is looked up only when the captain's loader
// calls it.
UiCaptainIconLoaderSettings CaptainOf(const std::string& vehicleId) {
    return {
        [vehicleId] { return CachedServices::Tanks()->GetTankConfig(vehicleId)->CaptainIconAssetLink(); }};
}

menus::ShipProgressPanelSettings CommonProgressPanelOf(const game::level::MatchmakingData& data,
                                                       game::TeamType team) {
    const auto record = TankRecordOf(data, team);
    if (!record) {
        throw PrematchScreenException("Tank data is null");
    }
    // The id and the service handles are copied into the callbacks below, which run after this
    // function has returned and so must not refer to its locals.
    const std::string id = record->id;
    const auto tanks = CachedServices::Tanks();
    const auto upgrades = CachedServices::TanksUpgrade();
    const auto config = tanks->GetTankConfig(id);
    menus::ShipProgressPanelSettings panel;
    // The callback keeps its own `config` handle, because it returns a reference to the object
    // behind it.
    panel.getVehicleConfig = [config]() -> const game::meta::VehicleConfig& { return *config; };
    // The level is fixed from the battle's record, while the experience below is asked of the
    // upgrades service at each call.
    panel.getTankLevel = [level = record->level] { return level; };
    panel.getTankExperience = [upgrades, id] { return upgrades->GetTankExperience(id); };
    // Constant, as there is no battle reward to count yet.
    panel.getTankRewardExperience = [] { return 0; };
    panel.getTankLevelByExperience = [upgrades, id](int experience) {
        return upgrades->GetLevelByExperience(id, experience);
    };
    panel.getTankExperienceByLevel = [upgrades, id](int level) {
        return upgrades->GetTankExperienceByLevel(id, level);
    };
    panel.localizationService = CachedServices::Localization();
    return panel;
}

// The shared part of both modes' records; the ship pictures and panels are each mode's own.
std::shared_ptr<PrematchScreenSettings> MakeBaseSettings(engine::Action<> onShown,
                                                         const game::level::LevelConfigData& config,
                                                         const game::level::MatchmakingData& data) {
    auto settings = std::make_shared<PrematchScreenSettings>();
    settings->onShown = std::move(onShown);
    settings->uiLocationTitleLoaderSettings = LocationTitlesOf(config);
    // The drafted mode's ships sail without a garage captain, so their corners show none.
    const auto tanks = CachedServices::Tanks();
    for (const auto team : {game::TeamType::Left, game::TeamType::Right}) {
        const auto record = FirstRecordOf(data, team);
        // Each side is tested on its own, so one may show a captain while the other does not. A
        // side that fails keeps an empty callback, which makes UiCaptainIconLoader switch its
        // object off.
        if (record && tanks->IsTankValid(record->id)) {
            (team == game::TeamType::Left ? settings->actingCaptainIconLoaderSettings
                                          : settings->opponentCaptainIconLoaderSettings) =
                CaptainOf(record->id);
        }
    }
    // Takes just the link for the current terrain; its asset is requested later, in
    // UiBackgroundLoader::Initialize.
    settings->levelBackgroundAssetLink =
        config.terrainConfig->terrainBackgroundsStorage.TakeAssetLink(config.currentTerrainId);
    return settings;
}

// A side's gun strip, with the guns `weapons` answers.
widgets::WeaponsPanelSettings WeaponsPanelOf(
    engine::Function<std::vector<game::meta::WeaponEquipmentData>()> weapons) {
    widgets::WeaponsPanelSettings panel;
    panel.weaponsService = CachedServices::Weapons();
    // Captures a copy of the service, not `panel`, which is a local that is about to be returned.
    panel.getWeaponConfig = [service = panel.weaponsService](const std::string& weaponId) {
        return service->GetConfig(weaponId);
    };
    // Kept as a callback, so each mode decides whether the guns are read afresh or fixed in
    // advance.
    panel.getPreviewWeaponsInfo = std::move(weapons);
    return panel;
}

}  // namespace

const widgets::WeaponsPanelSettings& PrematchScreenSettings::ActingTankWeaponsPanelSettings() {
    // Built on the first request and then kept, so later calls return the same object. The
    // function that builds it must be set by then, as both factories do. The reference returned
    // lives as long as these settings.
    if (!actingTankWeaponsPanelSettings) {
        actingTankWeaponsPanelSettings = getTankWeaponsInfoPanelSettings(game::TeamType::Left);
    }
    return *actingTankWeaponsPanelSettings;
}

const widgets::WeaponsPanelSettings& PrematchScreenSettings::OpponentTankWeaponsPanelSettings() {
    if (!opponentTankWeaponsPanelSettings) {
        opponentTankWeaponsPanelSettings = getTankWeaponsInfoPanelSettings(game::TeamType::Right);
    }
    return *opponentTankWeaponsPanelSettings;
}

widgets::WeaponsPanelSettings GetTankWeaponsInfoPanelSettings(
    const game::level::MatchmakingData& matchmakingData, game::TeamType team) {
    const auto record = TankRecordOf(matchmakingData, team);
    // A gun strip of the common mode needs a garage tank, so a side without a tank record fails
    // here, when the strip is built, and not later in the callback.
    if (!record) {
        throw PrematchScreenException("Wrong tan data");
    }
    // Only the id is captured: the guns come from the equipment service at each call, so the strip
    // follows what is equipped at that moment.
    return WeaponsPanelOf(
        [id = record->id] { return CachedServices::EquipmentService()->GetEquippedWeapons(id); });
}

widgets::WeaponsPanelSettings GetRandomInsanityTankWeaponsInfoPanelSettings(
    const game::level::MatchmakingData& matchmakingData, game::TeamType team) {
    const auto record = FirstRecordOf(matchmakingData, team);
    // The guns are copied from the battle's record and stay fixed, since this mode does not ask
    // the equipment service. A side without a record gets an empty strip instead of an exception.
    return WeaponsPanelOf(
        [weapons = record ? record->weapons : std::vector<game::meta::WeaponEquipmentData>()] {
            return weapons;
        });
}

std::shared_ptr<PrematchScreenSettings> MakeCommonPrematchScreenSettings(
    engine::Action<> onShown, const game::level::LevelConfigData& levelConfigData,
    const game::level::MatchmakingData& matchmakingData) {
    auto settings = MakeBaseSettings(std::move(onShown), levelConfigData, matchmakingData);
    for (const auto team : {game::TeamType::Left, game::TeamType::Right}) {
        // CommonProgressPanelOf, called for each side in this loop, throws for a side without a
        // tank record, so no half-filled settings are returned.
        const auto record = FirstRecordOf(matchmakingData, team);
        const bool acting = team == game::TeamType::Left;
        (acting ? settings->actingShipIconLoaderSettings
                : settings->opponentShipIconLoaderSettings) = {[id = record ? record->id : std::string()] {
            // Runs when the ship's loader asks, not while the settings are built.
            return CachedServices::Tanks()->GetTankConfig(id)->ShipCardAssets();
        }};
        (acting ? settings->actingShipProgressPanelSettings : settings->opponentShipProgressPanelSettings) =
            CommonProgressPanelOf(matchmakingData, team);
    }
    // Captures the matchmaking data by value, because the strips are built on first request, after
    // this function has returned; a captured reference could dangle by then.
    settings->getTankWeaponsInfoPanelSettings = [matchmakingData](game::TeamType team) {
        return GetTankWeaponsInfoPanelSettings(matchmakingData, team);
    };
    return settings;
}

std::shared_ptr<PrematchScreenSettings> MakeRandomInsanityPrematchScreenSettings(
    engine::Action<> onShown, const game::level::LevelConfigData& levelConfigData,
    const game::level::MatchmakingData& matchmakingData) {
    auto settings = MakeBaseSettings(std::move(onShown), levelConfigData, matchmakingData);
    const auto customVehicles = CachedServices::CustomVehicles();
    for (const auto team : {game::TeamType::Left, game::TeamType::Right}) {
        // A missing record is not rejected in this function itself: it leaves the id empty and the
        // level below at 0.
        const auto record = FirstRecordOf(matchmakingData, team);
        const std::string id = record ? record->id : std::string();
        const bool acting = team == game::TeamType::Left;
        (acting ? settings->actingShipIconLoaderSettings : settings->opponentShipIconLoaderSettings) = {
            [customVehicles, id] { return customVehicles->GetCustomVehicleConfig(id)->CardAssets(); }};
        menus::ShipProgressPanelSettings panel;
        // The panel's config is fetched at once, while the picture's callback above fetches it
        // when the loader runs.
        const auto config = customVehicles->GetCustomVehicleConfig(id);
        panel.getVehicleConfig = [config]() -> const game::meta::VehicleConfig& { return *config; };
        // Unlike the common mode's panel, this one gets no experience callbacks, only the config,
        // the level and the localization.
        panel.getTankLevel = [level = record ? record->level : 0] { return level; };
        panel.localizationService = CachedServices::Localization();
        (acting ? settings->actingShipProgressPanelSettings : settings->opponentShipProgressPanelSettings) =
            std::move(panel);
    }
    // By value for the same reason as in the common mode: the strips are requested later.
    settings->getTankWeaponsInfoPanelSettings = [matchmakingData](game::TeamType team) {
        return GetRandomInsanityTankWeaponsInfoPanelSettings(matchmakingData, team);
    };
    return settings;
}

void UiShipIconLoader::Describe(engine::Schema<UiShipIconLoader>& schema) {
    schema.Field("shipIcon", &UiShipIconLoader::shipIcon)
        .Field("opponentSide", &UiShipIconLoader::opponentSide);
}

void UiShipIconLoader::Initialize(const UiShipIconLoaderSettings& settings) {
    // A missing callback gives an empty link, so both cases end in the exception below; for a
    // ship, unlike a captain, the picture is required.
    shipAssetsLink = settings.getTankAssetLink ? settings.getTankAssetLink() : AssetLink();
    if (!shipAssetsLink) {
        throw PrematchScreenException("Assets link is null");
    }
    // A sprite still held means that Initialize ran twice with no OnHidden between, and the second
    // run is refused.
    if (loadedSprite) {
        throw PrematchScreenException("Sprite is already loaded");
    }
    const auto cardAssets = shipAssetsLink.GetAsset<game::vehicles::TankCardAssets>();
    // The opponent's picture is used only on the opponent's side and only if the card has one.
    // With `opponentSide` set and no such picture, the loader falls back to `tankIcon`.
    loadedSprite =
        opponentSide && cardAssets->opponentTankIcon ? cardAssets->opponentTankIcon : cardAssets->tankIcon;
    shipIcon->SetSprite(loadedSprite);
}

void UiShipIconLoader::OnHidden() {
    // The link is held while the sprite is in use and dropped together with it; the cleared sprite
    // lets Initialize run again.
    shipAssetsLink = {};
    loadedSprite = {};
}

void UiCaptainIconLoader::Describe(engine::Schema<UiCaptainIconLoader>& schema) {
    schema.Field("captainIcon", &UiCaptainIconLoader::captainIcon);
}

void UiCaptainIconLoader::Initialize(const UiCaptainIconLoaderSettings& settings) {
    // An empty callback means a side without a captain: the object is switched off and nothing is
    // loaded. Setting the state in both cases also brings the object back when the next settings
    // do have a captain.
    Object().SetActive(static_cast<bool>(settings.getCaptainAssetLink));
    if (!settings.getCaptainAssetLink) {
        return;
    }
    captainAssetsLink = settings.getCaptainAssetLink ? settings.getCaptainAssetLink() : AssetLink();
    // A callback that is set but gives no link is an error, unlike a callback that is absent.
    if (!captainAssetsLink) {
        throw PrematchScreenException("Assets link is null");
    }
    if (loadedSprite) {
        throw PrematchScreenException("Sprite is already loaded");
    }
    loadedSprite = captainAssetsLink.GetAsset<game::vehicles::CaptainIconAssets>()->captainIcon;
    captainIcon->SetSprite(loadedSprite);
}

void UiCaptainIconLoader::OnHidden() {
    // As with the ship's picture, clearing both fields readies the loader for the next Initialize.
    captainAssetsLink = {};
    loadedSprite = {};
}

void UiBackgroundLoader::Describe(engine::Schema<UiBackgroundLoader>& schema) {
    schema.Field("backgroundRoot", &UiBackgroundLoader::backgroundRoot);
}

void UiBackgroundLoader::Initialize(const AssetLink& link) {
    // Kept in a field because Release has to dispose of this link once the screen hides.
    backgroundAssetLink = link;
    // The loaded scene object serves as a template; what appears under the root is a new object
    // made from it, and that is the one Release destroys.
    const engine::Template<> backdrop(backgroundAssetLink.GetAsset<engine::SceneObject>());
    background = ObjectCreator::CreateObject(backdrop, backgroundRoot.Get());
}

void UiBackgroundLoader::Release() {
    backgroundAssetLink.Dispose();
    // Together with the null set below, this lets Release run when there is no backdrop to
    // destroy.
    if (background) {
        ObjectCreator::DestroyObject(*background);
    }
    background = nullptr;
}

void UiLocationTitleLoader::Describe(engine::Schema<UiLocationTitleLoader>& schema) {
    schema.Field("colorSchemeTitleRoot", &UiLocationTitleLoader::colorSchemeTitleRoot)
        .Field("terrainTitleRoot", &UiLocationTitleLoader::terrainTitleRoot);
}

namespace {

// The developer's id when the storage has a title for it, else the battle's own. An id the storage does not
// know at all is the developer's mistake, and fails as the storage does.
std::pair<std::string, AssetLink> TitleLinkOf(const game::content::ReferencesStorageString& storage,
                                              const std::string& overriddenId, const std::string& id) {
    if (!overriddenId.empty()) {
        if (const AssetLink* link = storage.TryGetAssetLink(overriddenId)) {
            return {overriddenId, *link};
        }
        // Reached when the storage gives no link for the override. An id listed among the keys
        // falls through to the battle's own title, and only an unlisted one throws.
        if (const auto keys = storage.Keys(); std::ranges::find(keys, overriddenId) == keys.end()) {
            throw game::content::AssetReferenceNotFoundException(overriddenId);
        }
    }
    // Also the plain path without an override. The id is returned beside the link, so the caller
    // knows which title was chosen.
    return {id, storage.TakeAssetLink(id)};
}

}  // namespace

void UiLocationTitleLoader::Initialize(const UiLocationTitleLoaderSettings& settings) {
    const auto& overrides = game::overrides::DevOverrides();
    // The tie assigns the chosen id and its link together, so the stored id names the title really
    // loaded, even when an override replaced the battle's own.
    std::tie(currentColorSchemeId, colorSchemeTitleLink) = TitleLinkOf(
        *settings.colorSchemeTitlesStorage, overrides.colorSchemeId, settings.currentColorSchemeId);
    currentColorSchemeTitle.emplace(colorSchemeTitleLink.GetAsset<engine::SceneObject>());
    std::tie(currentTerrainId, terrainTitleLink) = TitleLinkOf(
        *settings.terrainTitlesStorage, overrides.preAssembledTerrainId, settings.currentTerrainId);
    currentTerrainTitle.emplace(terrainTitleLink.GetAsset<engine::SceneObject>());

    if (colorSchemeTitle && terrainTitle) {
        throw PrematchScreenException("Location titles is already created");
    }
    if (!currentColorSchemeTitle) {
        throw PrematchScreenException("Color scheme title was not loaded");
    }
    if (!currentTerrainTitle) {
        throw PrematchScreenException("Terrain title was not loaded");
    }
    // Both titles are created only after both assets have been requested, so a failure in either
    // lookup leaves no single title on the screen.
    colorSchemeTitle = ObjectCreator::CreateObject(*currentColorSchemeTitle, colorSchemeTitleRoot.Get());
    terrainTitle = ObjectCreator::CreateObject(*currentTerrainTitle, terrainTitleRoot.Get());
}

void UiLocationTitleLoader::OnHidden() {
    colorSchemeTitleLink = {};
    terrainTitleLink = {};
    currentColorSchemeId.clear();
    currentTerrainId.clear();
    currentColorSchemeTitle.reset();
    currentTerrainTitle.reset();
    // Hiding with neither title created is an error. The links, ids and templates above are
    // cleared first, so they are empty even when this throws.
    if (!colorSchemeTitle && !terrainTitle) {
        throw PrematchScreenException("Location title was not created");
    }
    // Loops over the addresses of the fields, so that the fields themselves are set to null. Each
    // is tested, as one title may exist without the other.
    for (auto* title : {&colorSchemeTitle, &terrainTitle}) {
        if (*title) {
            ObjectCreator::DestroyObject(**title);
        }
        *title = nullptr;
    }
}

void PrematchScreen::Describe(engine::Schema<PrematchScreen>& schema) {
    schema.Base<UiBaseItem>()
        .Field("actingShipIconLoader", &PrematchScreen::actingShipIconLoader)
        .Field("opponentShipIconLoader", &PrematchScreen::opponentShipIconLoader)
        .Field("actingCaptainIconLoader", &PrematchScreen::actingCaptainIconLoader)
        .Field("opponentCaptainIconLoader", &PrematchScreen::opponentCaptainIconLoader)
        .Field("actingTankProgressPanel", &PrematchScreen::actingTankProgressPanel)
        .Field("opponentTankProgressPanel", &PrematchScreen::opponentTankProgressPanel)
        .Field("backgroundLoader", &PrematchScreen::backgroundLoader)
        .Field("prematchSoundPlayer", &PrematchScreen::prematchSoundPlayer);
}

void PrematchScreen::Initialize(const std::string& itemAlias,
                                const std::shared_ptr<PrematchScreenSettings>& screenSettings) {
    // Must come first, since ItemSettings() below reads the settings handed over here.
    UiItem::Initialize(itemAlias, screenSettings);
    const PrematchScreenSettings& settings = ItemSettings();
    actingShipIconLoader->Initialize(settings.actingShipIconLoaderSettings);
    opponentShipIconLoader->Initialize(settings.opponentShipIconLoaderSettings);
    actingCaptainIconLoader->Initialize(settings.actingCaptainIconLoaderSettings);
    opponentCaptainIconLoader->Initialize(settings.opponentCaptainIconLoaderSettings);
    actingTankProgressPanel->Initialize(settings.actingShipProgressPanelSettings);
    opponentTankProgressPanel->Initialize(settings.opponentShipProgressPanelSettings);
    // Each panel is configured only after it has its settings, as Initialize supplies the
    // callbacks.
    actingTankProgressPanel->Configure();
    opponentTankProgressPanel->Configure();
    backgroundLoader->Initialize(settings.levelBackgroundAssetLink);
}

void PrematchScreen::OnShow() {
    UiItem::OnShow();
    // The sound is optional: a screen without a player shows in silence.
    if (prematchSoundPlayer) {
        prematchSoundPlayer->PlaySound();
    }
}

void PrematchScreen::OnShown() {
    UiItem::OnShown();
    // Both the settings and the callback may be absent. The base class handles the event first, so
    // the callback runs on an item that has finished its own step.
    if (const auto& settings = SharedItemSettings(); settings && settings->onShown) {
        settings->onShown();
    }
}

void PrematchScreen::OnHidden() {
    // The backdrop is released before the base class handles the hiding, while the item is still
    // set up.
    backgroundLoader->Release();
    UiItem::OnHidden();
}

void CommonPrematchScreen::Describe(engine::Schema<CommonPrematchScreen>& schema) {
    schema.Base<PrematchScreen>().Field("uiLocationTitleLoader",
                                        &CommonPrematchScreen::uiLocationTitleLoader);
}

void CommonPrematchScreen::Initialize(const std::string& itemAlias,
                                      const std::shared_ptr<PrematchScreenSettings>& settings) {
    PrematchScreen::Initialize(itemAlias, settings);
    // Runs after the base Initialize, which makes ItemSettings() available. Both factories fill
    // the title settings, but only this kind of screen loads them.
    uiLocationTitleLoader->Initialize(ItemSettings().uiLocationTitleLoaderSettings);
}

}  // namespace gui::battle

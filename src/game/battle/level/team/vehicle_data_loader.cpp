/*
 * Loads what one creation record names and packs it for the derived loader. LoadAssets goes from
 * ids to configs, from configs to links and from links to assets, keeping the lists parallel so
 * that one index means the same item in each. A derived FetchData can then draw on GetWeaponsData
 * and GetArtifactsData, and its result is what FetchedData returns until ReleaseAssets drops it.
 */
#include "game/battle/level/team/vehicle_data_loader.h"

#include <typeinfo>

#include "engine/core/owner.h"
#include "engine/core/text.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/level/team/team_errors.h"
#include "game/battle/vehicles/data/vehicle_data.h"
#include "game/battle/weapons/weapon.h"
#include "game/battle/weapons/weapon_data.h"
#include "game/content/configs/artifacts.h"
#include "game/content/external_game_settings_service.h"
#include "game/meta/garage/vehicles_service.h"
#include "game/meta/garage/weapons_service.h"
#include "game/services/cached_services.h"

namespace game::level {
namespace {

// Gives one asset per link, in the same order and with repeats kept, because the assets are later
// matched to their configs by index.
template <class T>
std::vector<engine::Asset<T>> LoadAll(const std::vector<services::AssetLink>& links) {
    std::vector<engine::Asset<T>> assets;
    assets.reserve(links.size());
    for (const services::AssetLink& link : links) {
        assets.push_back(link.GetAsset<T>());
    }
    return assets;
}

std::vector<std::string> IdsOf(const auto& equipment) {
    std::vector<std::string> ids;
    for (const auto& item : equipment) {
        ids.push_back(item.Id());
    }
    return ids;
}

}  // namespace

VehicleDataLoader::VehicleDataLoader(std::shared_ptr<const vehicles::VehicleCommonData> commonData,
                                     std::shared_ptr<const VehicleCreationData> creationData,
                                     meta::IVehiclesService& vehiclesService)
    : commonData(std::move(commonData)),
      creationData(std::move(creationData)),
      vehiclesService(vehiclesService) {}

VehicleDataLoader::~VehicleDataLoader() = default;

void VehicleDataLoader::LoadAssets() {
    if (!commonData) {
        // The dynamic type is named here, so the message tells which derived loader lacks its
        // common data.
        throw VehicleConfigurationException(
            engine::Format("Important not set to {0}", engine::ShortTypeName(typeid(*this))));
    }
    // Configs come first because they carry the links to the weapons' and artifacts' other assets.
    weaponConfigs = services::CachedServices::Weapons()->GetConfigs(IdsOf(creationData->weapons));
    artifactConfigs =
        services::CachedServices::ArtifactsService()->GetConfigs(IdsOf(creationData->artifacts));
    skinTemplateLink = vehiclesService->GetSkinTemplateReference(creationData->skin.Id());

    // Emptied before refilling, since a second LoadAssets would otherwise append the same links
    // again and leave more assets than configs.
    weaponAssetsLinks.clear();
    weaponGuiAssetsLinks.clear();
    for (const auto& config : weaponConfigs) {
        weaponAssetsLinks.push_back(config->assetsLink);
        weaponGuiAssetsLinks.push_back(config->guiAssetsLink);
    }
    artifactsGuiAssetsLinks.clear();
    for (const auto& config : artifactConfigs) {
        artifactsGuiAssetsLinks.push_back(config->guiAssetsLink);
    }

    skinTemplate = skinTemplateLink.GetAsset<engine::SceneObject>();
    weaponsAssets = LoadAll<weapons::WeaponAssets>(weaponAssetsLinks);
    weaponsGuiAssets = LoadAll<content::WeaponGuiAssets>(weaponGuiAssetsLinks);
    artifactsGuiAssets = LoadAll<content::ArtifactGuiAssets>(artifactsGuiAssetsLinks);
}

const std::shared_ptr<vehicles::VehicleData>& VehicleDataLoader::FetchedData() const {
    // The pointer is empty both before a derived FetchData has stored its result and after a
    // release, so either case ends here instead of handing out null.
    if (!fetchedData) {
        throw VehicleConfigurationException("Data not loaded.");
    }
    return fetchedData;
}

// The configs stay behind. A later GetWeaponsData would therefore find, say, 3 configs against 0
// assets and throw, until LoadAssets has run again. Resetting the data gives up this loader's
// share alone; an entity that holds it keeps it alive.
void VehicleDataLoader::ReleaseAssets() {
    skinTemplateLink = {};
    skinTemplate = {};
    weaponAssetsLinks.clear();
    weaponGuiAssetsLinks.clear();
    artifactsGuiAssetsLinks.clear();
    weaponsAssets.clear();
    weaponsGuiAssets.clear();
    artifactsGuiAssets.clear();
    fetchedData.reset();
}

std::vector<std::shared_ptr<weapons::WeaponData>> VehicleDataLoader::GetWeaponsData() const {
    // A vehicle must have a weapon, whereas a record without artifacts is accepted and yields an
    // empty list.
    if (creationData->weapons.empty()) {
        throw VehicleConfigurationException("Weapons collection is null or empty");
    }
    // The loop below indexes all three lists with one counter, so a shorter list would be read
    // past its end.
    if (weaponConfigs.size() != weaponsAssets.size() || weaponConfigs.size() != weaponsGuiAssets.size()) {
        throw VehicleConfigurationException("Wrong count of weapons configs or assets");
    }
    std::vector<std::shared_ptr<weapons::WeaponData>> data;
    for (std::size_t i = 0; i < weaponConfigs.size(); ++i) {
        // The template is set up before its assets go into the weapon's data, so a prefab without
        // a Weapon component stops the whole assembly.
        InitializeWeaponTemplate(weaponsAssets[i]->gameplayWeaponTemplate);
        auto weapon = std::make_shared<weapons::WeaponData>();
        weapon->config = weaponConfigs[i];
        weapon->assets = weaponsAssets[i];
        weapon->guiAssets = weaponsGuiAssets[i];
        weapon->rarity = weaponConfigs[i]->Rarity();
        data.push_back(std::move(weapon));
    }
    return data;
}

// Works on the template's prototype object, not on a copy made for this vehicle, so loaders that
// share a template write to the same component.
void VehicleDataLoader::InitializeWeaponTemplate(const engine::TemplateBase& weaponTemplate) const {
    weapons::Weapon* weapon =
        weaponTemplate ? weaponTemplate.PrototypeObject().GetComponent<weapons::Weapon>() : nullptr;
    if (!weapon) {
        throw VehicleConfigurationException("Prefab '" + weaponTemplate.Id() +
                                            "' does not contain 'Weapon' component");
    }
    // The settings info is validated before its id is used for the lookup, and the settings are
    // handed over after Prepare.
    weapon->ValidateExternalSettingsInfo();
    const auto& settings = services::CachedServices::ExternalGameSettingsService()->GetWeaponSettings(
        weapon->ExternalSettingsId(), weapon->UseDevExternalSettings());
    weapon->Prepare();
    weapon->SetExternalSettings(settings);
}

std::vector<content::ArtifactData> VehicleDataLoader::GetArtifactsData() const {
    // Two empty lists match and pass; a mismatch would pair a config with another artifact's
    // assets or run past the end.
    if (artifactConfigs.size() != artifactsGuiAssets.size()) {
        throw VehicleConfigurationException("Wrong count of artifacts configs or assets");
    }
    std::vector<content::ArtifactData> data;
    for (std::size_t i = 0; i < artifactConfigs.size(); ++i) {
        data.push_back({.config = artifactConfigs[i], .assets = artifactsGuiAssets[i]});
    }
    return data;
}

}  // namespace game::level

/*
 * Answers questions about the vehicles and skins listed in its serialized configs, and builds the
 * loader and the entity of a battle vehicle. Single-vehicle lookups end in a search of configs by
 * id, which throws when nothing matches; the validity checks go through the id list instead and
 * return false. Loaders and entities are made by the config found for the creation data's id,
 * except that a garage tank's loader is built here directly. At initialization the service also
 * subscribes to the settings event that collects vehicle text readers.
 */
#include "game/battle/vehicles/data/custom_vehicles_services.h"

#include <algorithm>
#include <iterator>

#include "engine/core/random.h"
#include "engine/scene/schema.h"
#include "framework/util/collections.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/level/team/vehicle_data_loader.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/vehicles/data/tank_data_loader.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/settings_container.h"
#include "game/meta/garage/tanks_service.h"
#include "game/services/cached_services.h"

namespace game::vehicles {

using framework::Contains;

void CustomVehiclesService::Describe(engine::Schema<CustomVehiclesService>& schema) {
    schema.Field("debugVehicleIds", &CustomVehiclesService::debugVehicleIds)
        .Field("configs", &CustomVehiclesService::configs)
        .Field("skinsStorage", &CustomVehiclesService::skinsStorage)
        .Field("uiSkinsStorage", &CustomVehiclesService::uiSkinsStorage)
        .Field("captainUiSkinsStorage", &CustomVehiclesService::captainUiSkinsStorage);
}

// Completes within the call, right after subscribing; the error callback is left unnamed because
// nothing here reports through it.
void CustomVehiclesService::InitializeService(framework::IServiceContainer&, OnComplete onComplete, OnError) {
    content::SettingsEvents().OnVehicleTextReadersAsked.Add(this,
                                                            &CustomVehiclesService::AddVehicleTextReaders);
    onComplete();
}

// Appends to whatever the list already holds. The dynamic_cast gives null for a config that isn't
// also a deserializer, and its entry is added all the same.
void CustomVehiclesService::AddVehicleTextReaders(std::vector<content::VehicleTextReader>& readers) {
    for (const engine::Asset<CustomVehicleConfig>& config : GetAllCustomVehicleConfigs()) {
        readers.push_back(
            {config->GetVehicleType(), dynamic_cast<const content::IContainerDeserializer*>(config.Get())});
    }
}

const services::AssetLink& CustomVehiclesService::GetSkinTemplateReference(const std::string& skinId) const {
    return skinsStorage.TakeAssetLink(skinId);
}

const services::AssetLink& CustomVehiclesService::GetUiSkinTemplateReference(
    const std::string& skinId) const {
    return uiSkinsStorage.TakeAssetLink(skinId);
}

const services::AssetLink& CustomVehiclesService::GetCaptainUiSkinTemplateReference(
    const std::string& skinId) const {
    return captainUiSkinsStorage.TakeAssetLink(skinId);
}

// Keeps the order of configs. With configs a, b, c and b listed as debug, true gives a, c and
// false gives a, b, c.
std::vector<std::string> CustomVehiclesService::GetAllVehicleIds(bool exceptDebug) const {
    std::vector<std::string> ids;
    for (const auto& config : configs) {
        if (!exceptDebug || !Contains(debugVehicleIds, config->Id())) {
            ids.push_back(config->Id());
        }
    }
    return ids;
}

engine::Asset<meta::VehicleConfig> CustomVehiclesService::GetConfig(const std::string& id) const {
    return GetCustomVehicleConfig(id);
}

// Looks each id up again, so two configs sharing an id would both come out as the first of them.
std::vector<engine::Asset<meta::VehicleConfig>> CustomVehiclesService::GetAllConfigs(bool exceptDebug) const {
    std::vector<engine::Asset<meta::VehicleConfig>> all;
    std::ranges::transform(GetAllVehicleIds(exceptDebug), std::back_inserter(all),
                           [this](const std::string& id) { return GetConfig(id); });
    return all;
}

std::string CustomVehiclesService::GetCurrentSkinId(const std::string& vehicleId) const {
    // Makes an unknown vehicle throw VehiclesServiceException; without it the lookup below would
    // throw ConfigNotFoundException.
    ValidateId(vehicleId);
    const auto& skins = GetConfig(vehicleId)->AvailableSkinIds();
    return skins.empty() ? std::string() : skins.front();
}

// An unknown vehicle throws ConfigNotFoundException from the lookup. The empty check comes first
// so that an index is drawn only from a list that has entries.
std::string CustomVehiclesService::GetRandomSkinId(const std::string& vehicleId) const {
    const auto& skins = GetConfig(vehicleId)->AvailableSkinIds();
    return skins.empty() ? std::string() : skins[engine::Random().Index(skins)];
}

// Passes false, so debug vehicles count as valid too.
bool CustomVehiclesService::IsValid(const std::string& vehicleId) const {
    return Contains(GetAllVehicleIds(false), vehicleId);
}

// Asks only the main skin storage, neither of the UI ones, and not whether any vehicle offers the
// skin.
bool CustomVehiclesService::IsSkinValid(const std::string& skinId) const {
    return skinsStorage.TryGetAssetLink(skinId) != nullptr;
}

bool CustomVehiclesService::IsSkinValid(const std::string& id, const std::string& skinId) const {
    // Needed because GetConfig throws for an unknown id, while this check has to answer false.
    if (!IsValid(id)) {
        return false;
    }
    return Contains(GetConfig(id)->AvailableSkinIds(), skinId);
}

void CustomVehiclesService::ValidateId(const std::string& id) const {
    if (!IsValid(id)) {
        throw meta::VehiclesServiceException("Vehicles storage is not contain  " + id + ".");
    }
}

void CustomVehiclesService::ValidateSkin(const std::string& id, const std::string& skinId) const {
    // Runs first so that an unknown vehicle is reported as such and not as a missing skin.
    ValidateId(id);
    if (!Contains(GetConfig(id)->AvailableSkinIds(), skinId)) {
        throw meta::VehiclesServiceException(" " + id + " doesn't contain skin " + skinId + ".");
    }
}

// A linear search in which the first config with the id wins.
engine::Asset<CustomVehicleConfig> CustomVehiclesService::GetCustomVehicleConfig(
    const std::string& id) const {
    const auto config = std::ranges::find(configs, id, &meta::VehicleConfig::Id);
    if (config == configs.end()) {
        throw content::ConfigNotFoundException(id, "VehiclesStorage");
    }
    return *config;
}

// Null means that the vehicle exists but isn't a tank; an unknown id still throws. The cast
// pointer shares ownership with the found config, and the new asset keeps its path.
engine::Asset<CustomTankConfig> CustomVehiclesService::FindCustomTankConfig(const std::string& id) const {
    const auto config = GetCustomVehicleConfig(id);
    auto tank = std::dynamic_pointer_cast<const CustomTankConfig>(config.Shared());
    return tank ? engine::Asset<CustomTankConfig>(std::move(tank), config.Path()) : nullptr;
}

const std::vector<engine::Asset<CustomVehicleConfig>>& CustomVehiclesService::GetAllCustomVehicleConfigs() {
    // Copied on the first call only, so later changes to configs wouldn't show up in this list.
    if (!customVehicleConfigs) {
        customVehicleConfigs = configs;
    }
    return *customVehicleConfigs;
}

std::shared_ptr<IAiBehaviour> CustomVehiclesService::GetAiBehaviour(
    const std::string& id, const AiBehaviourParameters& parameters) const {
    return GetCustomVehicleConfig(id)->GetAiBehaviour(parameters);
}

std::unique_ptr<level::VehicleDataLoader> CustomVehiclesService::CreateVehicleLoader(
    std::shared_ptr<const VehicleCommonData> vehicleCommonData,
    std::shared_ptr<level::VehicleCreationData> creationData) {
    if (!creationData) {
        throw meta::VehiclesServiceException("No loader for the vehicle (none)");
    }
    // A garage ship comes from the tanks' catalogue; everything else from its own definition.
    if (creationData->RecordKind() == level::VehicleCreationData::Kind::GarageTank) {
        // This path never searches configs, so a garage tank's id needn't be there to get a
        // loader. Both the loading and the fetching are called before the loader is handed out, in
        // this order.
        auto loader = std::make_unique<TankDataLoader>(std::move(vehicleCommonData), creationData,
                                                       *services::CachedServices::Tanks());
        loader->LoadAssets();
        loader->FetchData();
        return loader;
    }
    return GetCustomVehicleConfig(creationData->id)
        ->GetVehicleLoader(std::move(vehicleCommonData), creationData, *this);
}

// Has no separate case for garage tanks: whatever the kind, the id must be found in configs or the
// lookup throws.
std::unique_ptr<level::VehicleEntity> CustomVehiclesService::CreateVehicleEntity(
    int teamId, int orderInTeam, std::shared_ptr<VehicleData> vehicleData,
    std::shared_ptr<level::VehicleCreationData> creationData,
    const level::VehicleInitializationData& vehicleInitializationData, level::Team& team) {
    if (!creationData) {
        throw meta::VehiclesServiceException("No entity for the vehicle (none)");
    }
    // Fetched before creationData is moved into the call below, since the id is read from it.
    const engine::Asset<CustomVehicleConfig> config = GetCustomVehicleConfig(creationData->id);
    // A copy, because the caller's data is const; only the controller template is replaced with
    // the config's own, and the rest passes through unchanged.
    level::VehicleInitializationData initializationData = vehicleInitializationData;
    initializationData.controllerTemplate = config->ControllerTemplate();
    return config->GetVehicleEntity(teamId, orderInTeam, std::move(vehicleData), initializationData,
                                    std::move(creationData),
                                    *services::CachedServices::ExternalGameSettingsService(), team);
}

}  // namespace game::vehicles

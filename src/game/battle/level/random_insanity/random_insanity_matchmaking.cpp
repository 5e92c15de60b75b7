/*
 * Turns the finished draft into the vehicles that start the battle. For each side of the default
 * layout the manager picks the player's or the computer's generator, and both go through MakeData,
 * which gathers the side's parameters and fills one creation record from them. The two kinds
 * differ only in difficulty, rank and rank counter; level, promotion, weapons and artifacts come
 * from the same sources for both.
 */
#include "game/battle/level/random_insanity/random_insanity_matchmaking.h"

#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "framework/util/collections.h"
#include "game/battle/level/matchmaking/matchmaking_teams_helper.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/level/random_insanity/random_insanity_data.h"
#include "game/battle/level/random_insanity/random_insanity_mode_config.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/content/configs/artifacts.h"
#include "game/content/configs/weapon_config.h"
#include "game/meta/garage/custom_vehicles_service.h"
#include "game/meta/garage/power_service.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/meta/progression/progression_service.h"

namespace game::level {

// Collects what one side's vehicle needs, whoever drives it. The vehicle is the one configured for
// the side, its weapons are the drafted ones, and its artifacts and skin come from its own config.
// A returned value always has a non-null customTankConfig, which MakeData relies on.
RandomInsanityDataGeneratorParameters RandomInsanityTankCreationDataGenerator::GetParameters(
    TeamType team) const {
    RandomInsanityDataGeneratorParameters parameters;
    parameters.tankLevel = modeConfig.DefaultTankLevel();
    parameters.tankPromotion = modeConfig.DefaultTankPromotion();
    // Looked up by the player's tank id for either side, not by `parameters.tankId`, so the stored
    // difficulty does not depend on which side the computer takes.
    parameters.aiDifficulty = services.modePrefs.GetBattleData(modeConfig.PlayerTankId()).aiDifficulty;
    parameters.tankId = modeConfig.GetTankId(team);
    parameters.customTankConfig = services.customVehicles.FindCustomTankConfig(parameters.tankId).Shared();
    // The picks come interleaved and keep that order in `parameters.weapons`: with A, B picked by
    // the player and C, D by the computer, the vehicle gets A, C, B, D. An incomplete draft throws
    // here, before the config check below.
    const std::vector<std::string> weaponIds = randomInsanityData.GetTeamWeapons(team);
    // Has to precede the artifact and skin steps, which dereference the config.
    if (!parameters.customTankConfig) {
        throw MatchmakingException("Wrong vehicle config");
    }
    for (const std::string& id : weaponIds) {
        // Each drafted weapon gets the same fixed level, whatever level the player has it at; only
        // the rarity is taken from the weapon's config.
        parameters.weapons.push_back(meta::EquipmentDataFactory::CreateWeaponEquipmentData(
            id, RandomInsanityWeaponsLevel, services.weapons.GetConfig(id)->Rarity()));
    }
    for (const std::string& id : parameters.customTankConfig->Artifacts()) {
        parameters.artifacts.push_back(meta::EquipmentDataFactory::CreateArtifactEquipmentData(
            id, services.artifacts.GetConfig(id)->Rarity()));
    }
    // Drawn anew on each call, so two calls for the same side may give different skins.
    parameters.skin = meta::EquipmentDataFactory::CreateSkinEquipmentData(
        framework::RandomObject(parameters.customTankConfig->AvailableSkinIds()));
    // Computed once the weapon list is complete, because the vehicle's power is calculated from
    // it.
    parameters.weaponsDamage = services.weapons.ConstructWeaponsDamage(parameters.weapons);
    return parameters;
}

// The computer's rank depends on the player's current rank and the maximum rank as well as on the
// mode's range.
int RandomInsanityTankCreationDataGenerator::GetRandomAiRank() const {
    return MatchmakingTeamsHelper::GetAiRank(modeConfig.AiRankRange().MinValue(),
                                             modeConfig.AiRankRange().MaxValue(), services.progression.Rank(),
                                             services.progression.MaxRank());
}

// Builds the record first and lets the vehicle's config turn it into the final creation data, so a
// field must be set before GetCreationData to have an effect there.
std::unique_ptr<VehicleCreationData> RandomInsanityTankCreationDataGenerator::MakeData(
    TeamType team, ActorType actorType) const {
    RandomInsanityDataGeneratorParameters p = GetParameters(team);
    // The reference stays valid because `p` shares ownership of the config until the function
    // returns.
    const vehicles::CustomTankConfig& config = *p.customTankConfig;
    TankCreationData record;
    record.id = p.tankId;
    record.level = p.tankLevel;
    record.tankPromotion = p.tankPromotion;
    record.weapons = std::move(p.weapons);
    record.artifacts = std::move(p.artifacts);
    record.skin = std::move(p.skin);
    record.actorType = actorType;
    record.tankRarity = config.Rarity();
    record.tankType = config.GetTankType();
    // `p.weapons` has been moved away by now; the power uses the damage that GetParameters
    // computed from the list beforehand.
    record.power = services.power.CalculatePower(config.GetHealthForLevel(p.tankLevel), p.tankLevel,
                                                 p.weaponsDamage, config.ArmorMultiplier());
    // A computer's vehicle gets a difficulty and a derived rank, while the player's gets the real
    // rank and the endless level counter. The fields of the other branch keep their defaults.
    if (actorType == ActorType::Ai) {
        record.aiDifficulty = p.aiDifficulty;
        record.rank = GetRandomAiRank();
    } else {
        record.rank = services.progression.Rank();
        record.rankCounter = services.progression.EndlessLevelCounter();
    }
    record.spawnDirection = MatchmakingTeamsHelper::GetTankDirection(team);
    // The mode's config needs a position for the side, since at() does not add a missing one.
    record.spawnSplinePositionNormalized = modeConfig.TankPositionsByTeam().at(team);
    auto data = config.GetCreationData(record);
    // The copy starts the promotion afresh.
    if (data->IsTank()) {
        // The cast is valid only after the IsTank check; a vehicle of another kind keeps what
        // GetCreationData gave it.
        static_cast<TankCreationData&>(*data).tankPromotion = p.tankPromotion;
    }
    return data;
}

std::unique_ptr<VehicleCreationData> RandomInsanityPlayerTankCreationDataGenerator::GenerateData(
    TeamType team) {
    return MakeData(team, ActorType::Player);
}

RandomInsanityAiTankCreationDataGenerator::RandomInsanityAiTankCreationDataGenerator(
    const RandomInsanityData& randomInsanityData, const RandomInsanityModeConfig& modeConfig,
    Services services)
    : RandomInsanityTankCreationDataGenerator(randomInsanityData, modeConfig, services),
      logger(engine::Color{1, 0, 1, 1}, "[Random insanity]") {}

std::unique_ptr<VehicleCreationData> RandomInsanityAiTankCreationDataGenerator::GenerateData(TeamType team) {
    auto data = MakeData(team, ActorType::Ai);
    // Logs the value carried by the finished data, so it shows what the battle will receive.
    logger.Log(engine::Format("Ai difficulty is {0}", data->aiDifficulty));
    return data;
}

RandomInsanityMatchmakingManager::RandomInsanityMatchmakingManager(
    const RandomInsanityData& randomInsanityData, const RandomInsanityModeConfig& modeConfig,
    const meta::ICustomVehiclesService& customVehiclesService, const meta::IPowerService& powerService,
    const meta::IWeaponsService& weaponsService, const meta::IProgressionService& progressionService,
    const meta::RandomInsanityModePrefs& modePrefs, const meta::IArtifactsService& artifactsService)
    : playerTankCreationDataGenerator(randomInsanityData, modeConfig,
                                      {customVehiclesService, powerService, weaponsService,
                                       progressionService, modePrefs, artifactsService}),
      aiTankCreationDataGenerator(randomInsanityData, modeConfig,
                                  {customVehiclesService, powerService, weaponsService, progressionService,
                                   modePrefs, artifactsService}) {}

MatchmakingData RandomInsanityMatchmakingManager::GetMatchmakingData() {
    MatchmakingData data;
    for (const auto& [team, defaultActorType] : MatchmakingTeamsHelper::DefaultVehicleActorsLayout) {
        // The override may replace the layout's actor type, so the generator is chosen by the
        // result and not by the default.
        const ActorType actorType = MatchmakingTeamsHelper::OverrideActorType(team, defaultActorType);
        RandomInsanityTankCreationDataGenerator* generator = nullptr;
        switch (actorType) {
            case ActorType::Ai:
                generator = &aiTankCreationDataGenerator;
                break;
            case ActorType::Player:
                generator = &playerTankCreationDataGenerator;
                break;
            default:
                // Throwing here also guarantees that `generator` is set when the switch is left.
                throw MatchmakingException(
                    engine::Format("Unexpected actor type passed {0}", engine::EnumName(actorType)));
        }
        // Each side gets a list with a single vehicle.
        data[team] = {generator->GenerateData(team)};
    }
    return data;
}

}  // namespace game::level

/*
 * Builds the records from which the two sides of a battle are created. GetMatchmakingData
 * generates the left team and then the right; for each team one prototype is generated, adjusted
 * by the developer overrides and copied to the team's size. With the battle emulator active the
 * team decides which generator runs, otherwise the actor type does. The player's record comes from
 * the garage services, the opponent's from an override entry for the current battle or, without
 * one, from random choices measured against the player's record. Missing emulator values and
 * unexpected teams or actor types end the generation with an exception.
 */
#include "game/battle/level/matchmaking/common_matchmaking.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/enum.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "framework/util/collections.h"
#include "game/battle/level/matchmaking/matchmaking_config.h"
#include "game/battle/level/matchmaking/matchmaking_teams_helper.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/content/configs/artifacts.h"
#include "game/content/configs/weapon_config.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/matchmaking_settings.h"
#include "game/meta/equipment_data.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/garage/power_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/weapons_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/meta/progression/progression_service.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
#include "game/tutorials/tutorial_configs.h"
#include "game/tutorials/tutorial_service.h"

namespace game::level {
namespace {

namespace CachedServices = services::CachedServices;

// Gives a reference into the live overrides, not a snapshot, so a later change to them shows
// through it. Teams other than left and right have no side here and throw.
const overrides::OverrideDevContentProperties::Side& OverridesOf(TeamType team) {
    overrides::OverrideDevContentProperties& overrides = overrides::DevOverrides();
    switch (team) {
        case TeamType::Left:
            return overrides.left;
        case TeamType::Right:
            return overrides.right;
        default:
            throw MatchmakingException(engine::Format("Unknown team value: {0}", engine::EnumName(team)));
    }
}

// Keeps the order of the ship config's list, and an id listed twice gives two artifacts. The
// rarity is looked up in the artifact's own config, as the ship config supplies just ids.
std::vector<meta::ArtifactEquipmentData> ArtifactsOf(const meta::TankConfig& config) {
    std::vector<meta::ArtifactEquipmentData> artifacts;
    for (const std::string& id : config.Artifacts()) {
        artifacts.push_back(meta::EquipmentDataFactory::CreateArtifactEquipmentData(
            id, CachedServices::ArtifactsService()->GetConfig(id)->Rarity()));
    }
    return artifacts;
}

// Draws anew at each call, so the result has to be stored once per record; a second call for the
// same ship may give another skin.
meta::SkinEquipmentData RandomSkinOf(const meta::TankConfig& config) {
    return meta::EquipmentDataFactory::CreateSkinEquipmentData(
        framework::RandomObject(config.AvailableSkinIds()));
}

// Level 1 is fixed here whatever the ship's level. The override and emulator generators take their
// weapons from this, while the normal opponent gets levels copied from the player's weapons in
// CreateWeaponsData.
std::vector<meta::WeaponEquipmentData> FirstLevelWeapons(const std::vector<std::string>& ids) {
    std::vector<meta::WeaponEquipmentData> weapons;
    for (const std::string& id : ids) {
        weapons.push_back(meta::EquipmentDataFactory::CreateWeaponEquipmentData(
            id, 1, CachedServices::Weapons()->GetConfig(id)->Rarity()));
    }
    return weapons;
}

// The record's model fields, which every generator sets alike.
void SetModel(TankCreationData& record, const meta::TankConfig& config) {
    // Only these three fields depend on the model alone. Level, equipment, power and actor type
    // differ between generators, and each of them sets its own after this call.
    record.id = config.Id();
    record.tankRarity = config.Rarity();
    record.tankType = config.GetTankType();
}

}  // namespace

// Draws a ship model and avoids giving the same one twice running. The last choice is kept in the
// player's matchmaking preferences, so the memory does not depend on any object here. The normal
// opponent and an override entry without a tank id both draw through this method and so share that
// memory.
std::shared_ptr<const meta::TankConfig> MatchmakingTankConfigSelector::GetRandomTankConfig(
    const MatchmakingLogger& logger) {
    const auto all = CachedServices::Tanks()->GetAllTankConfigs(true);
    if (all.empty()) {
        throw MatchmakingException("No tank configs to choose from");
    }
    meta::MatchmakingPrefs& prefs = CachedServices::PlayerPrefs()->GetMatchmakingPrefs();
    // A player with no stored choice yields an empty id, which the test below treats as nothing to
    // avoid.
    const std::string lastId = prefs.LastSelectedTankId().value_or("");
    auto pick = framework::RandomObject(all);
    logger.LogMessage("Picking up random tank config: " + pick->Id());
    if (!lastId.empty() && pick->Id() == lastId) {
        // The second draw is made from a list without the last model, so one redraw is enough and
        // no loop is needed. With models a, b and c and a last choice of a, a first pick of a
        // leads to a draw between b and c.
        std::vector<engine::Asset<meta::TankConfig>> others;
        std::ranges::copy_if(all, std::back_inserter(others),
                             [&](const auto& config) { return config->Id() != lastId; });
        // With a single model in the catalogue the first pick stands.
        if (!others.empty()) {
            pick = framework::RandomObject(others);
            logger.LogMessage(
                "Selected tank config is similar to the previous selected config. Picking up random except "
                "previous selected: Last - " +
                lastId + ", New - " + pick->Id());
        }
    }
    // Stored after the redraw, so that the next call avoids the model really used and not the
    // rejected first pick.
    prefs.SetLastSelectedTankId(pick->Id());
    return pick.Shared();
}

// Describes the player's ship as it stands in the garage: the level, promotion and equipment are
// those of vehicleId, and rank comes from the progression. Without an equipped skin the record's
// skin keeps its default.
std::unique_ptr<TankCreationData> PlayerTankCreationDataGenerator::GenerateData(const std::string& vehicleId,
                                                                                int wave) {
    const auto tanks = CachedServices::Tanks();
    const int level = tanks->GetLevel(vehicleId);
    const auto config = tanks->GetTankConfig(vehicleId);
    const auto equipment = CachedServices::EquipmentService();
    auto record = std::make_unique<TankCreationData>();
    SetModel(*record, *config);
    record->level = level;
    record->tankPromotion = tanks->GetTankPromotion(vehicleId);
    record->weapons = equipment->GetEquippedWeapons(vehicleId);
    record->artifacts = equipment->GetEquippedArtifacts(vehicleId);
    if (auto skin = equipment->GetEquippedSkin(vehicleId)) {
        record->skin = *skin;
    }
    record->actorType = ActorType::Player;
    // Power is worked out from the weapons in the record, so they have to be filled in before
    // this. The health is taken at the same level that the record carries.
    record->power = CachedServices::PowerService()->CalculatePower(
        config->GetHealthForLevel(level), level,
        CachedServices::Weapons()->ConstructWeaponsDamage(record->weapons), config->ArmorMultiplier());
    record->wave = wave;
    const auto progression = CachedServices::ProgressionService();
    record->rank = progression->Rank();
    record->rankCounter = progression->EndlessLevelCounter();
    record->armorMultiplier = config->ArmorMultiplier();
    record->canUseLockedWeapons = false;
    return record;
}

// Needs the left team to be generated already, with at least one record: at() throws when the team
// is missing, and front() on an empty team is undefined. The first left record is the one the
// opponent is measured against.
NormalAiTankCreationDataGenerator::NormalAiTankCreationDataGenerator(
    const MatchmakingConfig& config, const MatchmakingLogger& logger,
    const MatchmakingData& generatedTanksData)
    : matchmakingConfig(config),
      logger(logger),
      playerTankCreationData(generatedTanksData.at(TeamType::Left).front()) {}

// Starts at the bottom of the configured range and adds the three impacts, then clamps. With a
// range of 1 to 10, impacts of 2, 3 and -1 give 1 + 2 + 3 - 1 = 5; impacts adding up to 15 give
// 16, cut to 10, and a negative sum ends at 1. An opponent is therefore never weaker than the
// minimum, however badly the player is doing.
int NormalAiTankCreationDataGenerator::CalculateAiLevel() const {
    const meta::BattleStatisticPrefs& statistics = CachedServices::PlayerPrefs()->BattleStatistic();
    const int winRateImpact = matchmakingConfig.GetWinRateAiLevelImpact(statistics.WinRate());
    const int winStreakImpact = matchmakingConfig.GetWinStreakAiLevelImpact(statistics.WinStreak());
    const int loseStreakImpact = matchmakingConfig.GetLoseStreakAiLevelImpact(statistics.LoseStreak());
    const services::MinMaxInt& range = matchmakingConfig.aiLevelRange;
    const int aiLevel = std::clamp(range.MinValue() + winRateImpact + winStreakImpact + loseStreakImpact,
                                   range.MinValue(), range.MaxValue());
    logger.LogAiLevelImpact(aiLevel, winRateImpact, winStreakImpact, loseStreakImpact);
    return aiLevel;
}

// Places the opponent near the player's level by a random difference, then keeps it between 1 and
// the chosen model's maximum. A player at level 9 with a difference of 2 and a maximum of 10 meets
// level 10; a player at level 1 with -2 meets level 1.
int NormalAiTankCreationDataGenerator::CalculateShipLevel(int maxLevel) const {
    const services::MinMaxInt& delta = matchmakingConfig.botDisplayedLevelDelta;
    const int spread = engine::Random().Range(delta.MinValue(), delta.MaxValue() + 1);
    // std::clamp needs its lower bound not to exceed the upper one, so a maximum below 1 is raised
    // to 1 first.
    return std::clamp(playerTankCreationData->level + spread, 1, std::max(1, maxLevel));
}

namespace {

// A first weapon that can fire from the first turn, then the rest of the computer's weapons.
std::pair<std::string, std::vector<std::string>> GetAvailableWeaponIds() {
    std::vector<engine::Asset<content::WeaponConfig>> usable;
    for (const auto& config : CachedServices::Weapons()->AllConfigs()) {
        if (config->canBeUsedByAi) {
            usable.push_back(config);
        }
    }
    std::vector<std::string> ready;
    for (const auto& config : usable) {
        if (config->CommonStartCooldown() == 0) {
            ready.push_back(config->id);
        }
    }
    // Drawn only from weapons with a start cooldown of 0, while the pool below takes in those that
    // begin on cooldown as well.
    const std::string first = framework::RandomObject(ready);
    std::vector<std::string> pool;
    bool skipped = false;
    for (const auto& config : usable) {
        // Leaves out one entry, the first with the chosen id; a second entry with that id would
        // stay in the pool. Usable weapons a, b and c with b chosen leave a and c. A lone usable
        // weapon leaves the pool empty and throws.
        if (!skipped && config->id == first) {
            skipped = true;
            continue;
        }
        pool.push_back(config->id);
    }
    if (pool.empty()) {
        throw MatchmakingException("Available weapons not found");
    }
    return {first, pool};
}

// Gives the opponent as many weapons as the player has, starting with the one that can fire at
// once. The rest are preferably weapons the player does not carry; the first is not held to that
// preference.
std::vector<std::string> GetRandomWeaponIds(const std::string& first, const std::vector<std::string>& pool,
                                            const std::vector<std::string>& playerWeaponIds) {
    std::vector<std::string> ids{first};
    // The cast comes before the subtraction, because an unsigned 0 - 1 would wrap to a huge count.
    // A player without weapons gives -1, and the opponent still gets its first weapon here.
    const int wanted = static_cast<int>(playerWeaponIds.size()) - 1;
    if (wanted <= 0) {
        // A player with a single weapon meets an opponent with a single weapon.
        return ids;
    }
    std::vector<std::string> fresh;
    for (const std::string& id : pool) {
        if (!framework::Contains(playerWeaponIds, id) && !framework::Contains(fresh, id)) {
            fresh.push_back(id);
        }
    }
    std::vector<std::string> distinctPool;
    for (const std::string& id : pool) {
        if (!framework::Contains(distinctPool, id)) {
            distinctPool.push_back(id);
        }
    }
    // The weapons new to the player are used only if they can fill every remaining slot; otherwise
    // the draw is from the whole pool, not from a mixture that favours them. For a player with a,
    // b and c two are wanted: a pool of a, d and e gives d and e, while a pool of a and d falls
    // back to both of those.
    const std::vector<std::string>& source =
        !fresh.empty() && static_cast<int>(fresh.size()) >= wanted ? fresh : distinctPool;
    if (source.empty()) {
        throw MatchmakingException("No available weapons");
    }
    for (const std::string& id : framework::RandomObjects(source, wanted)) {
        ids.push_back(id);
    }
    return ids;
}

}  // namespace

// The opponent's weapon i sails at the level and rarity of the player's weapon i.
std::vector<meta::WeaponEquipmentData> NormalAiTankCreationDataGenerator::CreateWeaponsData(
    const std::vector<std::string>& weaponIds) const {
    // Keeps the index into the player's weapons in range. Fewer ids than the player has weapons
    // are accepted; a player with none fails here, as at least the first weapon is always passed
    // in.
    if (weaponIds.size() > playerTankCreationData->weapons.size()) {
        throw MatchmakingException("Wrong weapons count");
    }
    std::vector<meta::WeaponEquipmentData> weapons;
    for (std::size_t i = 0; i < weaponIds.size(); ++i) {
        const meta::WeaponEquipmentData& mirrored = playerTankCreationData->weapons[i];
        weapons.push_back(meta::EquipmentDataFactory::CreateWeaponEquipmentData(
            weaponIds[i], mirrored.WeaponLevel(), mirrored.GetWeaponRarity()));
    }
    return weapons;
}

// Makes an opponent to match the player: a random model with its own artifacts, and weapons, level
// and power taken from or placed around the player's. Both parameters are ignored, since the model
// is drawn here.
std::unique_ptr<TankCreationData> NormalAiTankCreationDataGenerator::GenerateData(const std::string&, int) {
    const std::shared_ptr<const meta::TankConfig> config =
        MatchmakingTankConfigSelector::GetRandomTankConfig(logger);
    const auto [first, pool] = GetAvailableWeaponIds();
    std::vector<std::string> playerWeaponIds;
    for (const auto& weapon : playerTankCreationData->weapons) {
        playerWeaponIds.push_back(weapon.Id());
    }
    auto record = std::make_unique<TankCreationData>();
    SetModel(*record, *config);
    record->weapons = CreateWeaponsData(GetRandomWeaponIds(first, pool, playerWeaponIds));
    record->artifacts = ArtifactsOf(*config);
    record->skin = RandomSkinOf(*config);
    record->level = CalculateShipLevel(config->MaxLevel());
    record->aiDifficulty = CalculateAiLevel();
    // Looked up by the difficulty just stored, so the line above has to come first.
    record->healthMultiplier = matchmakingConfig.GetHealthImpactByAiLevel(record->aiDifficulty);
    record->actorType = ActorType::Ai;
    record->canUseLockedWeapons = true;
    // Copied from the player's record instead of being calculated from the opponent's own ship and
    // weapons.
    record->power = playerTankCreationData->power;
    return record;
}

// Builds the opponent from the entry written for the current battle number. Level, difficulty,
// multipliers and power are taken as they stand, without clamping and without looking at the
// player's record. AiTankCreationDataGenerator comes here only after checking that an entry
// exists.
std::unique_ptr<TankCreationData> LevelOverrideAiTankCreationDataDataGenerator::GenerateData(
    const std::string&, int) {
    const int battle = CachedServices::PlayerPrefs()->BattleStatistic().CurrentBattleNumber();
    logger.LogMessage(engine::Format("Current battle: {0}. Using override mode", battle));
    const content::MatchmakingLevelOverride& entry = CachedServices::ExternalGameSettingsService()
                                                         ->GetMatchmakingLevelOverridesContainer()
                                                         .GetOverrideByLevel(battle);
    std::shared_ptr<const meta::TankConfig> config;
    // An entry may leave the model open and still fix everything else; the skin is random in both
    // cases.
    if (entry.OverrideTankId().empty()) {
        logger.LogMessage("Override id is empty, searching for random tank config");
        config = MatchmakingTankConfigSelector::GetRandomTankConfig(logger);
    } else {
        logger.LogMessage("Using override tank id: " + entry.OverrideTankId());
        config = CachedServices::Tanks()->GetTankConfig(entry.OverrideTankId()).Shared();
    }
    auto record = std::make_unique<TankCreationData>();
    SetModel(*record, *config);
    record->level = entry.ShipLevel();
    // A copy, so the weapon added for the tutorial does not end up in the settings entry and pile
    // up from battle to battle.
    std::vector<std::string> weaponIds = entry.WeaponIds();
    // A tutorial battle's opponent also carries the weapon that the tutorial's first shot is about.
    const auto tutorial = CachedServices::TutorialService();
    // The name config is declared a second time here and hides the ship's config inside this if
    // only; the artifacts and skin below use the ship's again. A missing tutorial service or
    // config simply adds no weapon.
    if (const tutorials::TutorialGameConfig* config = tutorial ? tutorial->GetTutorialGameConfig() : nullptr;
        config && !config->tutorialFirstShotWeapon.empty()) {
        weaponIds.push_back(config->tutorialFirstShotWeapon);
    }
    record->weapons = FirstLevelWeapons(weaponIds);
    record->artifacts = ArtifactsOf(*config);
    record->skin = RandomSkinOf(*config);
    record->actorType = ActorType::Ai;
    record->aiDifficulty = entry.AiLevel();
    record->healthMultiplier = entry.HealthMultiplier();
    record->damageMultiplier = entry.DamageMultiplier();
    record->armorMultiplier = entry.ArmorMultiplier();
    record->power = entry.Power();
    record->canUseLockedWeapons = true;
    return record;
}

AiTankCreationDataGenerator::AiTankCreationDataGenerator(const MatchmakingConfig& config,
                                                         const MatchmakingLogger& logger,
                                                         const MatchmakingData& generatedTanksData)
    : matchmakingConfig(config), logger(logger), generatedTanksData(generatedTanksData) {}

// An entry for the battle number takes precedence over the normal generator, and its presence is
// the whole condition.
bool AiTankCreationDataGenerator::ShouldUseOverride(int currentBattleNumber) {
    return CachedServices::ExternalGameSettingsService()
        ->GetMatchmakingLevelOverridesContainer()
        .OverrideExists(currentBattleNumber);
}

// Reads the battle number at each call, so the choice follows the player's progress. The empty id
// and the 0 passed on are placeholders, as both generators ignore their parameters.
std::unique_ptr<TankCreationData> AiTankCreationDataGenerator::GenerateData(const std::string&, int) {
    const int battle = CachedServices::PlayerPrefs()->BattleStatistic().CurrentBattleNumber();
    if (ShouldUseOverride(battle)) {
        return LevelOverrideAiTankCreationDataDataGenerator(logger).GenerateData({}, 0);
    }
    // Made anew for each call because its constructor reads the left team at once. When this
    // object is constructed by the manager, no team has been generated yet.
    return NormalAiTankCreationDataGenerator(matchmakingConfig, logger, generatedTanksData)
        .GenerateData({}, 0);
}

namespace {

// Tests whether a value is present, not what it is, so a configured 0 passes. The text in missing
// becomes the message of the exception.
int Required(const std::optional<int>& value, const char* missing) {
    if (!value) {
        throw MatchmakingException(missing);
    }
    return *value;
}

std::string RequiredId(const std::string& id, const char* missing) {
    if (id.empty()) {
        throw MatchmakingException(missing);
    }
    return id;
}

// Returns a reference into the optional it was given, so it stays usable only while those
// overrides keep their equipment.
const overrides::EmulatorEquipment& RequiredEquipment(
    const std::optional<overrides::EmulatorEquipment>& value, const char* missing) {
    if (!value) {
        throw MatchmakingException(missing);
    }
    return *value;
}

// Reads the overrides at each call and keeps nothing, so values changed between two battles count
// from the next generation on.
const overrides::OverrideDevContentProperties::Side& Left() {
    return overrides::DevOverrides().left;
}

const overrides::OverrideDevContentProperties::Side& Right() {
    return overrides::DevOverrides().right;
}

}  // namespace

// These getters are what tells the left emulator generator from the right one:
// BaseEmulatorTankCreationDataGenerator::GenerateData asks for each value through them and does
// the rest alike for both sides. Each throws a message naming the side and the value left unset.
int EmulatorLeftTankCreationDataGenerator::AiDifficulty() const {
    return Required(Left().aiDifficulty, "Left Ai difficulty was not set");
}

int EmulatorLeftTankCreationDataGenerator::AiRank() const {
    return Required(Left().aiRank, "Left Ai rank was not set");
}

int EmulatorLeftTankCreationDataGenerator::TankLevel() const {
    return Required(Left().tankUpgradesLevel, "Left Ai tank upgrade level was not set");
}

int EmulatorLeftTankCreationDataGenerator::TankPromotion() const {
    return Required(Left().tankPromotion, "Left Ai tank promotion was not set");
}

std::string EmulatorLeftTankCreationDataGenerator::TankId() const {
    return RequiredId(Left().tankId, "Left tank id is null");
}

const overrides::EmulatorEquipment& EmulatorLeftTankCreationDataGenerator::EmulatorEquipment() const {
    return RequiredEquipment(Left().emulatorEquipment, "Left emulator equipment is null");
}

// The same set of getters over the right side's overrides. A value added to the base generator
// needs a getter in both classes.
int EmulatorRightTankCreationDataGenerator::AiDifficulty() const {
    return Required(Right().aiDifficulty, "Right Ai difficulty was not set");
}

int EmulatorRightTankCreationDataGenerator::AiRank() const {
    return Required(Right().aiRank, "Right Ai rank was not set");
}

int EmulatorRightTankCreationDataGenerator::TankLevel() const {
    return Required(Right().tankUpgradesLevel, "Right Ai tank upgrade level was not set");
}

int EmulatorRightTankCreationDataGenerator::TankPromotion() const {
    return Required(Right().tankPromotion, "Right Ai tank promotion was not set");
}

std::string EmulatorRightTankCreationDataGenerator::TankId() const {
    return RequiredId(Right().tankId, "Right tank id is null");
}

const overrides::EmulatorEquipment& EmulatorRightTankCreationDataGenerator::EmulatorEquipment() const {
    return RequiredEquipment(Right().emulatorEquipment, "Right emulator equipment is null");
}

// Builds a ship wholly from one side's emulator settings. The vehicle id passed in is ignored in
// favour of the configured one, while the wave is kept.
std::unique_ptr<TankCreationData> BaseEmulatorTankCreationDataGenerator::GenerateData(const std::string&,
                                                                                      int wave) {
    // Every value is read before anything is made, so a configuration that leaves one out fails whole.
    const int aiDifficulty = AiDifficulty();
    const int aiRank = AiRank();
    const int level = TankLevel();
    const int promotion = TankPromotion();
    const std::string tankId = TankId();
    const overrides::EmulatorEquipment& equipment = EmulatorEquipment();
    const auto config = CachedServices::Tanks()->GetTankConfig(tankId);

    auto record = std::make_unique<TankCreationData>();
    SetModel(*record, *config);
    record->weapons = FirstLevelWeapons(equipment.weaponsIds);
    for (const std::string& id : equipment.artifactsIds) {
        record->artifacts.push_back(meta::EquipmentDataFactory::CreateArtifactEquipmentData(
            id, CachedServices::ArtifactsService()->GetConfig(id)->Rarity()));
    }
    record->skin = meta::EquipmentDataFactory::CreateSkinEquipmentData(equipment.skinId);
    // Uses the record's weapons, which are at level 1, together with the ship's health at the
    // configured level, so the weapons have to be in place by now.
    record->power = CachedServices::PowerService()->CalculatePower(
        config->GetHealthForLevel(level), level,
        CachedServices::Weapons()->ConstructWeaponsDamage(record->weapons), config->ArmorMultiplier());
    record->level = level;
    record->tankPromotion = promotion;
    // Set for the left side too: with the emulator running, neither side is generated as the
    // player's. OverrideCreationData may still change it.
    record->actorType = ActorType::Ai;
    record->wave = wave;
    record->aiDifficulty = aiDifficulty;
    record->rank = aiRank;
    record->canUseLockedWeapons = true;
    return record;
}

// The opponent generator is handed this manager's own logger and team data, which is how it comes
// to see the left team that GetMatchmakingData stores later.
CommonMatchmakingManager::CommonMatchmakingManager(const MatchmakingConfig& config)
    : aiTankCreationDataGenerator(config, logger, generatedTanksData) {}

// Returns a copy of the container, but the records in it are held by shared pointers, so the
// caller and this manager refer to the same ones until the next call clears the manager's side.
MatchmakingData CommonMatchmakingManager::GetMatchmakingData() {
    // If generating a team throws, no team from an earlier battle is left behind to be read as the
    // current one.
    generatedTanksData.clear();
    const meta::BattleStatisticPrefs& statistics = CachedServices::PlayerPrefs()->BattleStatistic();
    logger.LogPlayerStats(CachedServices::ProgressionService()->Rank(), statistics.WinRate(),
                          statistics.WinStreak(), statistics.LoseStreak());
    // The opponent reads the player's side, so the left comes first.
    generatedTanksData[TeamType::Left] = GenerateTeam(TeamType::Left, ActorType::Player, TeamSize);
    generatedTanksData[TeamType::Right] = GenerateTeam(TeamType::Right, ActorType::Ai, TeamSize);
    logger.LogMatchmakingData(generatedTanksData);
    return generatedTanksData;
}

// Generates once and copies, so the members of a team are alike but each has a record of its own.
// Generating per member would draw a different random opponent every time and overwrite the last
// selected model with each draw.
std::vector<std::shared_ptr<VehicleCreationData>> CommonMatchmakingManager::GenerateTeam(TeamType team,
                                                                                         ActorType actorType,
                                                                                         int size) {
    // The current vehicle's id is passed for either team, but only the player's generator uses it.
    const std::unique_ptr<TankCreationData> prototype =
        GenerateTankData(team, actorType, CachedServices::Tanks()->CurrentPlayerVehicleId(), 0);
    std::vector<std::shared_ptr<VehicleCreationData>> records;
    for (int i = 0; i < size; ++i) {
        records.push_back(std::make_shared<TankCreationData>(*prototype));
    }
    return records;
}

std::unique_ptr<TankCreationData> CommonMatchmakingManager::GenerateTankData(TeamType team,
                                                                             ActorType actorType,
                                                                             const std::string& vehicleId,
                                                                             int wave) {
    logger.LogMessage(engine::Format("Generating {0} tank data for team {1}", engine::EnumName(actorType),
                                     engine::EnumName(team)));
    // Points to one of the manager's own generators and owns nothing. Every branch below either
    // sets it or throws, so it is not null when it is used.
    ITankCreationDataGenerator* generator = nullptr;
    if (overrides::DevOverrides().isBattleEmulatorActive) {
        switch (team) {
            case TeamType::Left:
                generator = &emulatorLeftTankCreationDataGenerator;
                break;
            case TeamType::Right:
                generator = &emulatorRightTankCreationDataGenerator;
                break;
            default:
                throw MatchmakingException(
                    engine::Format("Unexpected acting team type passed {0}", engine::EnumName(team)));
        }
    } else {
        switch (actorType) {
            case ActorType::Ai:
                generator = &aiTankCreationDataGenerator;
                break;
            case ActorType::Player:
                generator = &tankCreationDataGenerator;
                break;
            default:
                throw MatchmakingException(
                    engine::Format("Unexpected actor type passed {0}", engine::EnumName(actorType)));
        }
    }
    std::unique_ptr<TankCreationData> record = generator->GenerateData(vehicleId, wave);
    // Applied whichever generator ran. Because the left record is finished, overrides included,
    // before the right one is generated, a normal opponent is measured against the overridden
    // player: a level of 5 overridden to 12 places the opponent around 12.
    OverrideCreationData(*record, team);
    return record;
}

// Lays the developer overrides of one side over a generated record. Unset values leave the record
// alone, and set ones are taken as they are, 0 included, with no check against the model's maximum
// level. An unexpected team is refused before anything in the record changes.
void CommonMatchmakingManager::OverrideCreationData(TankCreationData& record, TeamType team) const {
    if (team != TeamType::Left && team != TeamType::Right) {
        throw std::out_of_range(engine::Format("Unknown team value: {0}", engine::EnumName(team)));
    }
    record.actorType = MatchmakingTeamsHelper::OverrideActorType(team, record.actorType);
    const overrides::OverrideDevContentProperties::Side& overrides = OverridesOf(team);
    const bool right = team == TeamType::Right;
    if (overrides.tankUpgradesLevel) {
        logger.LogMessage(right ? "Cheat override RightTankUpgradesLevel"
                                : "Cheat override LeftTankUpgradesLevel");
        // With the emulator active this changes nothing, since the generator has already read its
        // level from the same field; the difficulty below is likewise the same.
        record.level = *overrides.tankUpgradesLevel;
    }
    if (overrides.aiDifficulty) {
        logger.LogMessage(right ? "Cheat override RightAiDifficulty" : "Cheat override LeftAiDifficulty");
        record.aiDifficulty = *overrides.aiDifficulty;
    }
    if (overrides.tankPromotion) {
        logger.LogMessage(right ? "Cheat override RightTankPromotion" : "Cheat override LeftTankPromotion");
        record.promotion = *overrides.tankPromotion;
    }
}

}  // namespace game::level

/*
 * Collects the figures that analytics events report, partly from the player's stored progress and
 * partly from the running battle. Most getters ask a service or the current level at the moment of
 * the call and answer zero or empty text when it is absent. The battle counters are fed by events
 * instead: start-up hooks the level manager, a created level is subscribed to and the counters
 * cleared, and its end takes the subscriptions off. Within a battle, a turn's start switches the
 * vehicle events on; a completed shot switches them off, takes the player's readings and, on his
 * own turn, clears the per-turn values.
 */
#include "game/flow/analytics/data_collector_service.h"

#include "engine/core/clock.h"
#include "engine/core/enum.h"
#include "engine/core/math.h"
#include "framework/container/service_container.h"
#include "framework/services.h"
#include "game/analytics/analytics_ids.h"
#include "game/analytics/custom_analytics_service.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/level.h"
#include "game/battle/level/level_manager.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/objects/bonus_box/bonus_box_events.h"
#include "game/battle/vehicles/inventory/weapons_inventory.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/weapons/damage/damage.h"
#include "game/battle/weapons/shot_data.h"
#include "game/battle/weapons/weapon.h"
#include "game/meta/garage/experience_bonus_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/garage_prefs.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/progression/progression_service.h"
#include "game/services/cached_services.h"
#include "game/tutorials/tutorial_analytics.h"

namespace game::analytics {
namespace {

namespace CachedServices = services::CachedServices;

// Null while the preferences service is absent, so callers must test the pointer before use.
meta::IPlayerPrefsService* Prefs() {
    const auto prefs = CachedServices::PlayerPrefs();
    return prefs ? &*prefs : nullptr;
}

// Null in two cases that callers need not tell apart: there is no level manager, or it has no
// level now.
level::BaseLevel* CurrentLevel() {
    const auto levels = CachedServices::LevelManager();
    return levels ? levels->CurrentLevel() : nullptr;
}

}  // namespace

// Needs both services, since one gives the ids and the other their progress. The flag passed here
// is the opposite of the one in TanksAmount, so the two lists of ids need not match.
std::vector<meta::TankProgressData> DataCollectorService::TanksProgressData() const {
    const auto tanks = CachedServices::Tanks();
    const auto upgrades = CachedServices::TanksUpgrade();
    if (!tanks || !upgrades) {
        return {};
    }
    return upgrades->GetTanksProgressData(tanks->GetAllUnlockedTankIds(true));
}

int DataCollectorService::IncomeCurrency() const {
    meta::IPlayerPrefsService* prefs = Prefs();
    return prefs ? prefs->SoftCurrency().IncomeCurrencyCount() : 0;
}

int DataCollectorService::SoftCurrency() const {
    meta::IPlayerPrefsService* prefs = Prefs();
    return prefs ? prefs->SoftCurrency().CurrencyCount() : 0;
}

int DataCollectorService::HardCurrency() const {
    meta::IPlayerPrefsService* prefs = Prefs();
    return prefs ? prefs->HardCurrency().CurrencyCount() : 0;
}

int DataCollectorService::UpgradeShellCount() const {
    meta::IPlayerPrefsService* prefs = Prefs();
    return prefs ? prefs->Weapon().GetAllWeaponsUpgradeCount() : 0;
}

int DataCollectorService::UpgradeTanksCount() const {
    meta::IPlayerPrefsService* prefs = Prefs();
    return prefs ? prefs->Tank().GetAllTanksUpgradeCount() : 0;
}

int DataCollectorService::TanksAmount() const {
    const auto tanks = CachedServices::Tanks();
    return tanks ? static_cast<int>(tanks->GetAllUnlockedTankIds(false).size()) : 0;
}

// A service rank of 0 is reported as 1, which keeps it apart from the 0 given when there is no
// service.
int DataCollectorService::Rank() const {
    const auto progression = CachedServices::ProgressionService();
    return progression ? progression->Rank() + 1 : 0;
}

int DataCollectorService::RewardWatcher() const {
    meta::IPlayerPrefsService* prefs = Prefs();
    return prefs && prefs->Ads().IsRewardWatcher() ? 1 : 0;
}

int DataCollectorService::ProgressionLoopRewardCount() const {
    const auto progression = CachedServices::ProgressionService();
    return progression ? progression->CollectedLoopRewardsCount() : 0;
}

int DataCollectorService::ResultExp() const {
    const auto bonus = CachedServices::ExperienceBonusService();
    return bonus ? bonus->CurrentLevelExperienceBonus() : 0;
}

int DataCollectorService::PerfectShots() const {
    const auto bonus = CachedServices::ExperienceBonusService();
    return bonus ? bonus->GetPerfectShotsCounter() : 0;
}

// Live while a level exists; afterwards the copy that OnLevelEnded kept, until the next
// OnLevelCreated clears it.
int DataCollectorService::TotalTerrainObjectsDestroyed() const {
    level::BaseLevel* level = CurrentLevel();
    return level ? level->TotalTerrainObjectsDestroyed() : terrainObjectsDestroyed;
}

std::string DataCollectorService::TanksFavorite() const {
    return FavoriteTankDefineHelper::TankId();
}

// Scaled to percent: a stored rate of 0.25 is reported as 25.
float DataCollectorService::MatchWinrate() const {
    meta::IPlayerPrefsService* prefs = Prefs();
    return prefs ? prefs->BattleStatistic().WinRate() * 100 : 0;
}

int DataCollectorService::MatchCount() const {
    meta::IPlayerPrefsService* prefs = Prefs();
    return prefs ? prefs->BattleStatistic().TotalBattlesCount() : 0;
}

// Whole seconds since OnLevelCreated, with the fraction cut off: 75.9 becomes 75. The end of a
// level does not freeze it, so the answer depends on when it is asked.
int DataCollectorService::LevelTime() const {
    return engine::TruncateToInt(engine::Time().GameSeconds() - levelStartTime);
}

std::string DataCollectorService::MapId() const {
    level::BaseLevel* level = CurrentLevel();
    return level ? level->CurrentColorSchemeId() : std::string();
}

std::string DataCollectorService::MapType() const {
    level::BaseLevel* level = CurrentLevel();
    return level ? level->TerrainId() : std::string();
}

std::string DataCollectorService::MatchType() const {
    level::BaseLevel* level = CurrentLevel();
    return level ? level->Type() : std::string();
}

// A manager that is absent at this moment is skipped and not asked for again here, so both must
// exist before this runs. Completion is reported either way, and the error callback is not used.
void DataCollectorService::InitializeService(framework::IServiceContainer&, OnComplete onComplete, OnError) {
    if (const auto ads = framework::Services::AdvertisingManager()) {
        ads->OnAdShow.Add(this, &DataCollectorService::OnAdShown);
    }
    if (const auto levels = CachedServices::LevelManager()) {
        levels->OnLevelCreated.Add(this, &DataCollectorService::OnLevelCreated);
        // A level that finishes and is then destroyed passes through OnLevelEnded twice, so that
        // method must bear a second call.
        levels->OnLevelFinished.Add(
            this, [this](level::BaseLevel& level, LevelResultType) { OnLevelEnded(level); });
        levels->OnLevelDestroyed.Add(this, [this](level::BaseLevel& level) {
            OnLevelEnded(level);
            // The counters stay readable; the sides' values went with the level's teams.
            dataMediator.Initialize({});
        });
    }
    onComplete();
}

void DataCollectorService::OnLevelCreated(level::BaseLevel& level) {
    // The mediator gets the new level's teams first; the handlers below and the player readings
    // depend on it.
    dataMediator.Initialize({&level.GetTeamManager()});
    dataMediator.OnOpponentVehicleDamaged.Add(this, &DataCollectorService::OnOpponentVehicleDamaged);
    dataMediator.OnActingVehicleDamaged.Add(this, &DataCollectorService::OnActingVehicleDamaged);
    dataMediator.OnActingVehicleMoveStarted.Add(this, &DataCollectorService::OnActingVehicleMoveStarted);
    levelStartTime = engine::Time().GameSeconds();
    // The level owns both event objects. Their addresses are kept only so that OnLevelEnded can
    // unsubscribe, and it must do so before the level is gone.
    levelFlowEvents = &level.GetLevelFlowEvents();
    levelFlowEvents->OnTurnStarted.Add(this, &DataCollectorService::OnTurnStarted);
    levelFlowEvents->OnShootCompleted.Add(this, &DataCollectorService::OnShootCompleted);
    levelFlowEvents->OnShotStarted.Add(this, &DataCollectorService::OnShotStarted);
    bonusBoxEvents = &level.GetBonusBoxEvents();
    bonusBoxEvents->OnBonusBoxLanded.Add(
        this, [this](const objects::BonusBoxEvents::Data&) { ++boxesLandedCount; });
    bonusBoxEvents->OnBonusBoxCollected.Add(
        this, [this](const objects::BonusBoxEvents::Data&) { OnBonusBoxCollected(); });
    // These run for the whole battle and are cleared only here, apart from hitsPerTurn, which each
    // turn's start also clears. The per-turn values are left to ResetTurn.
    currentWeaponSwitchedCount = 0;
    boxesGrabbedTotalCount = 0;
    currentTurnsCount = 0;
    currentMovementsCount = 0;
    currentShotsWithoutDamageCount = 0;
    turnNumber = 0;
    hitsPerTurn = 0;
    currentFuelAmount = 0;
    currentTankAimAngle = 0;
    // The power stays as the player's last shot left it, until his next one.
    terrainObjectsDestroyed = 0;
    ResetTurn();
    // Vehicle events stay off until the first OnTurnStarted asks for them.
    dataMediator.SubscribeVehicleEvents(false);
}

void DataCollectorService::OnLevelEnded(level::BaseLevel& level) {
    // Only the manager's current level may write the copy. If the manager has already let go of
    // this level, the count from an earlier call stands.
    if (CurrentLevel() == &level) {
        // Kept for the events sent once the battle's objects are gone.
        terrainObjectsDestroyed = level.TotalTerrainObjectsDestroyed();
    }
    dataMediator.OnOpponentVehicleDamaged.RemoveAll(this);
    dataMediator.OnActingVehicleDamaged.RemoveAll(this);
    dataMediator.OnActingVehicleMoveStarted.RemoveAll(this);
    dataMediator.SubscribeVehicleEvents(false);
    // Setting the pointers to null makes a second call skip these blocks instead of reaching into
    // a level that may be gone.
    if (levelFlowEvents) {
        levelFlowEvents->OnTurnStarted.RemoveAll(this);
        levelFlowEvents->OnShootCompleted.RemoveAll(this);
        levelFlowEvents->OnShotStarted.RemoveAll(this);
        levelFlowEvents = nullptr;
    }
    if (bonusBoxEvents) {
        bonusBoxEvents->OnBonusBoxLanded.RemoveAll(this);
        bonusBoxEvents->OnBonusBoxCollected.RemoveAll(this);
        bonusBoxEvents = nullptr;
    }
}

// Runs at a level's creation and after the player's completed shot, not at each turn's start, so
// what the computer's turn adds carries into the player's next one. If two boxes land in the
// computer's turn and one in the player's, the count stands at 3 until his shot completes.
void DataCollectorService::ResetTurn() {
    currentDamageDoneEnemy = 0;
    currentDamageDonePlayer = 0;
    boxesLandedCount = 0;
    boxesGrabbedCount = 0;
    currentWeaponSwitchedPerTurnCount = 0;
    currentWeaponId.clear();
    lastShotWeaponId.clear();
    selectedWeaponId.clear();
}

void DataCollectorService::OnTurnStarted(level::Team& team) {
    // Counts the turns of both sides, while currentTurnsCount leaves out the computer's.
    ++turnNumber;
    level::VehicleEntity* acting = team.ActingVehicleEntity();
    // Only the Ai actor counts as the computer; a turn without an acting vehicle falls on the
    // other side.
    const bool isComputer = acting && acting->GetActorType() == ActorType::Ai;
    if (!isComputer) {
        // hitsPerTurn still holds the hits of the turn before, so it must be tested before it is
        // cleared below. If the player's turn hit nothing, the computer's next turn adds one shot
        // without damage; after two hits it adds none.
        ++currentTurnsCount;
    } else if (hitsPerTurn == 0) {
        ++currentShotsWithoutDamageCount;
    }
    hitsPerTurn = 0;
    // A vehicle may have no controller yet, and then the weapon id becomes empty instead of
    // keeping the previous turn's.
    const weapons::Weapon* weapon = acting && acting->HasController()
                                        ? acting->Controller().WeaponsInventory().SelectedWeapon()
                                        : nullptr;
    currentWeaponId = weapon ? weapon->ExternalSettingsId() : std::string();
    dataMediator.SubscribeVehicleEvents(true);
}

// Remembers the player's shots alone; OnShootCompleted falls back on this id when he chose no
// weapon during the turn.
void DataCollectorService::OnShotStarted(const std::shared_ptr<weapons::ShotData>& shot) {
    if (shot && dataMediator.IsPlayerVehicleShotStarted(*shot)) {
        lastShotWeaponId = shot->WeaponId();
    }
}

void DataCollectorService::OnShootCompleted(level::Team&) {
    dataMediator.SubscribeVehicleEvents(false);
    // A weapon chosen this turn wins over the one last fired. Without a choice, the fired weapon's
    // id is used.
    currentWeaponId = selectedWeaponId.empty() ? lastShotWeaponId : selectedWeaponId;
    currentFuelAmount = dataMediator.GetPlayerFuelPercent();
    currentTankPower = dataMediator.GetPlayerPowerPercent();
    currentTankAimAngle = dataMediator.GetPlayerAimAngle();
    const bool isPlayer = dataMediator.IsActingVehiclePlayer();
    // Sent before the reset below, while the turn's damage, boxes and weapon id still stand. An
    // empty turn id means that there is no tutorial event to send.
    if (const std::string turnId = tutorials::TutorialEventDefineHelper::GetFightTurnIdByLevel();
        !turnId.empty() && isPlayer) {
        SendAnalyticsEvent(turnId);
    }
    if (isPlayer) {
        ResetTurn();
    }
}

void DataCollectorService::OnOpponentVehicleDamaged(const weapons::DamageData& damage) {
    // Hits are counted for either side, since OnTurnStarted judges the previous turn by them;
    // damage is summed only on the player's turn. Every damage event adds one, so a single shot
    // can add several hits.
    ++hitsPerTurn;
    if (dataMediator.IsActingVehiclePlayer()) {
        currentDamageDoneEnemy += damage.clampedDamage;
    }
}

void DataCollectorService::OnActingVehicleDamaged(const weapons::DamageData& damage) {
    // The mediator decides whether the damaged vehicle is the player's, so damage to a computer's
    // acting vehicle is left out.
    if (dataMediator.IsPlayerVehicleDamaged(damage)) {
        currentDamageDonePlayer += damage.clampedDamage;
    }
}

void DataCollectorService::OnActingVehicleMoveStarted() {
    if (!dataMediator.IsActingVehiclePlayer()) {
        return;
    }
    ++currentMovementsCount;
    meta::IPlayerPrefsService* prefs = Prefs();
    // Only for a player with no battle played yet. The flag is raised before sending and is not
    // cleared with the battle counters, so a later move or level does not send the event again.
    if (prefs && prefs->Common().PlayedBattlesCount() == 0 && !sentTutorPlayerMovementEvent) {
        sentTutorPlayerMovementEvent = true;
        SendAnalyticsEvent(TutorialAnalyticsEvents::TutorFight2PlayerMovement);
    }
}

void DataCollectorService::OnBonusBoxCollected() {
    if (dataMediator.IsActingVehiclePlayer()) {
        // The first count is cleared by ResetTurn, the second lasts the battle: one box in each of
        // two turns leaves the total at 2.
        ++boxesGrabbedCount;
        ++boxesGrabbedTotalCount;
    }
}

void DataCollectorService::IncreaseWeaponSwitchedCount(const std::string& weaponId) {
    // Choosing the same weapon again within a turn is no switch, but going a, b, a counts three.
    // ResetTurn empties the remembered id, so the first choice after it counts even if the weapon
    // is the same as before.
    if (weaponId == selectedWeaponId) {
        return;
    }
    currentWeaponId = selectedWeaponId = weaponId;
    ++currentWeaponSwitchedCount;
    ++currentWeaponSwitchedPerTurnCount;
}

void DataCollectorService::OnAdShown(framework::AdModule module, framework::AdActionResultType result) {
    meta::IPlayerPrefsService* prefs = Prefs();
    // The mark is set before the event goes out, so RewardWatcher already answers 1 for the
    // player's first rewarded video. Without preferences the mark is skipped, but the event is
    // still sent.
    if (module == framework::AdModule::RewardedVideo && prefs && !prefs->Ads().IsRewardWatcher()) {
        prefs->Ads().SetRewardWatcher();
    }
    DataObject data;
    data.Add(EventParamIds::AdType, std::string(engine::EnumName(module)));
    data.Add(EventParamIds::AdResult, std::string(engine::EnumName(result)));
    SendAnalyticsEvent(AnalyticsEvents::AdShown, data);
}

// Keeps the running totals that UpgradeTanksCount and UpgradeShellCount read back, and hands a
// finished match to the helper behind TanksFavorite. An upgrade event that comes without
// preferences is not counted, and other event names change nothing.
void DataCollectorService::UpdateEventsCount(const std::string& eventName, const DataObject& dataToSend) {
    meta::IPlayerPrefsService* prefs = Prefs();
    if (eventName == AnalyticsEvents::UpgradeTank && prefs) {
        prefs->Tank().IncreaseAllTanksUpgradeCount();
    } else if (eventName == AnalyticsEvents::UpgradeShell && prefs) {
        prefs->Weapon().IncreaseAllWeaponsUpgradeCount();
    } else if (eventName == AnalyticsEvents::MatchFinish) {
        FavoriteTankDefineHelper::Process(dataToSend);
    }
}

}  // namespace game::analytics

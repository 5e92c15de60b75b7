/*
 * Plays a new save through its first battles without a person and measures how each common battle
 * went. PlayFirstHour drives the menus with script commands, hands the player's side to the
 * computer, and steps the main loop until the save's battle count rises. During a battle
 * VolleyWatch looks at the level after each step and fills in the FirstHourBattle from changes in
 * hull. Between battles prizes are collected, a new ship may be chosen and a gun upgraded, in that
 * order, before Play is tapped again.
 */
#include "tools/probe/first_hour_probe.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <stdexcept>

#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/engine.h"
#include "engine/main_loop.h"
#include "game/analytics/analytics_ids.h"
#include "game/battle/level/level.h"
#include "game/battle/level/level_manager.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/vehicles/ai/ai_config.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/matchmaking_settings.h"
#include "game/content/settings/progression_settings.h"
#include "game/meta/charges_service.h"
#include "game/meta/equipment_data.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/meta/progression/progression_service.h"
#include "game/meta/rewards/content_service.h"
#include "game/meta/rewards/reward.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
#include "tools/script/script_line.h"
#include "tools/script/script_runner.h"
#include "tools/script/target.h"
#include "tools/script/tutorial_battles.h"

namespace tools::probe {
namespace {

namespace CachedServices = game::services::CachedServices;

// The computer's difficulty that stands for the player's aim; the game's own run from 1 to 15.
constexpr int PlayerModelDifficulty = 100;

// Adds the player model's aim to the computer's table, as the lowest difficulty with another spread. The
// table stays loaded, and every battle shares it, while the asset returned is held.
engine::Asset<game::vehicles::AiConfigs> AddPlayerModel(float spread) {
    auto configs = engine::LoadAsset<game::vehicles::AiConfigs>("ships/ai/ai_configs");
    // The probe's own row is one that no battle of the game asks for.
    auto& rows = const_cast<game::vehicles::AiConfigs&>(*configs).aiConfigs;
    // Clears the row of an earlier call if the table stayed loaded since; otherwise two rows would
    // share difficulty 100 and the older spread could be the one found.
    std::erase_if(rows, [](const auto& row) { return row.aiDifficulty == PlayerModelDifficulty; });
    // A copy, so the changes below leave the game's own row for difficulty 1 as it is.
    game::vehicles::AiConfig model = configs->GetConfig(1);
    model.aiDifficulty = PlayerModelDifficulty;
    model.strengthSpread = spread;
    model.spreadReductionAfterMiss = 1;
    // A player fires the best gun that is ready: any but the first slot's, the gun that is always ready.
    model.weaponSlotsWeights = {1, 20, 20, 20, 20};
    rows.push_back(model);
    return configs;
}

// Longer than any battle of the first hour lasts, in game seconds.
constexpr double BattleSeconds = 1800;

// Looks once, without stepping the game or waiting. `quoted` has the meaning it has in a script:
// with it the name is a visible text such as "Collect", without it a path such as
// Main_Screen/Bottom/Play.
bool IsPresent(std::string_view name, bool quoted = false) {
    return Target(ScriptWord{std::string(name), quoted}).IsPresent();
}

int BattlesPlayed() {
    return CachedServices::PlayerPrefs()->BattleStatistic().TotalBattlesCount();
}

int Coins() {
    return CachedServices::PlayerPrefs()->SoftCurrency().CurrencyCount();
}

// Steps the game until `condition` holds, and returns false once the game clock has passed
// `seconds` or a quit is requested. The condition is tested before the first step, so one that
// already holds costs nothing. `eachStep` runs after a step and before the next test, so it also
// sees the step that fulfils the condition.
bool AdvanceUntil(engine::MainLoop& loop, double seconds, const std::function<bool()>& condition,
                  const std::function<void()>& eachStep = {}) {
    const double end = engine::Time().GameSeconds() + seconds;
    while (!condition()) {
        if (engine::Time().GameSeconds() > end || engine::Engine::Current().IsQuitRequested()) {
            return false;
        }
        loop.Advance();
        if (eachStep) {
            eachStep();
        }
        // Ends the run at the step that went wrong, rather than letting a broken battle go on
        // until its time is up.
        if (!engine::Engine::Current().UnhandledErrors().empty()) {
            throw std::runtime_error("The game left an exception unhandled");
        }
    }
    return true;
}

// What the player takes between battles: every prize the road holds for it.
void CollectRoadPrizes() {
    const auto rewards = CachedServices::ProgressionRewardsService();
    const auto progression = CachedServices::ProgressionService();
    for (const int level : rewards->GetUncollectedRewardLevels()) {
        const auto& config = progression->GetProgressConfig(level);
        CachedServices::Content()
            ->GenerateReward(config.RewardId(), config.RewardCount())
            ->ApplyPrizes(game::analytics::EventSourceTypes::Progression);
        // Follows the applying of the prize, so a level is marked as collected only once its prize
        // was given; an exception in between leaves it unmarked.
        rewards->CollectReward(level);
    }
}

// "Upgrade all" in the gun's popup: level after level while the coins last.
void UpgradeAll(const std::string& weaponId) {
    // `find` looks the gun up afresh before each upgrade, so TryUpgradeWeapon gets the data of the
    // level just reached and not of the one before. The loop ends when an upgrade is refused, or
    // at once when the current ship does not carry the gun.
    const std::string ship = CachedServices::Tanks()->CurrentPlayerVehicleId();
    const auto find = [&]() -> std::optional<game::meta::WeaponEquipmentData> {
        for (const auto& weapon : CachedServices::EquipmentService()->GetEquippedWeapons(ship)) {
            if (weapon.Id() == weaponId) {
                return weapon;
            }
        }
        return std::nullopt;
    };
    while (const auto weapon = find()) {
        if (!CachedServices::WeaponsUpgrade()->TryUpgradeWeapon(*weapon, ship)) {
            break;
        }
    }
}

// Watches the player's turns of one battle by the opponents' hulls, step by step.
class VolleyWatch {
public:
    // Called after each step of a battle. It compares whose turn it is with what the last call
    // saw, and acts only when that changes. Until there is a level with opponents in it there is
    // nothing to watch, and it returns early.
    void Step(FirstHourBattle& battle) {
        const auto levelManager = CachedServices::LevelManager();
        game::level::BaseLevel* level = levelManager ? levelManager->CurrentLevel() : nullptr;
        if (!level) {
            return;
        }
        game::level::TeamManager& teams = level->GetTeamManager();
        const auto& opponents = teams.RightTeamEntities();
        if (opponents.empty()) {
            return;
        }
        // An empty id means the battle is not described yet, so the ships are noted when opponents
        // first appear.
        if (battle.opponentShipId.empty()) {
            Describe(teams, battle);
        }
        const bool playerActs = teams.LeftTeamIsActive();
        // Both sides' hulls are stored as the player's turn begins and compared as it passes on.
        // Damage done in the opponents' turn falls outside that span, so it is not credited to the
        // player.
        if (playerActs && !inPlayerTurn) {
            before = Hulls(opponents);
            ownBefore = Hulls(teams.LeftTeamEntities());
            inPlayerTurn = true;
        } else if (!playerActs && inPlayerTurn) {
            inPlayerTurn = false;
            CountVolley(opponents, battle);
            CountOwnDamage(teams.LeftTeamEntities(), battle);
        }
    }

    // A battle can end within the player's turn, and then no step sees the turn pass on. This
    // counts that last volley if the level is still there. Clearing the flag keeps a second call
    // from counting it twice.
    void Finish(FirstHourBattle& battle) {
        const auto levelManager = CachedServices::LevelManager();
        game::level::BaseLevel* level = levelManager ? levelManager->CurrentLevel() : nullptr;
        if (inPlayerTurn && level) {
            CountVolley(level->GetTeamManager().RightTeamEntities(), battle);
        }
        inPlayerTurn = false;
    }

private:
    struct Hull {
        int current = 0;
        int max = 0;
    };

    static std::vector<Hull> Hulls(const std::vector<game::level::VehicleEntity*>& entities) {
        std::vector<Hull> hulls;
        for (const game::level::VehicleEntity* entity : entities) {
            if (entity && entity->HasController()) {
                hulls.push_back(
                    {entity->Controller().CurrentHealthPoints(), entity->Controller().MaxHealthPoints()});
            } else {
                // An entity without a controller still takes a place, so that an index means the
                // same entity in both snapshots. It reads as 0 of 0: a ship at 50 of 100 before
                // the volley and without a controller after it counts as sunk.
                hulls.push_back({});
            }
        }
        return hulls;
    }

    // Describes the first vehicle of either side only, so both sides need at least one. An
    // opponent without a hull multiplier of its own is noted with 1.
    static void Describe(const game::level::TeamManager& teams, FirstHourBattle& battle) {
        const auto& data = teams.GetMatchmakingData();
        const auto& player = *data.at(game::TeamType::Left).front();
        const auto& opponent = *data.at(game::TeamType::Right).front();
        battle.playerShipId = player.id;
        battle.playerLevel = player.level;
        battle.opponentShipId = opponent.id;
        battle.opponentLevel = opponent.level;
        battle.opponentAiLevel = opponent.aiDifficulty;
        battle.opponentHealthMultiplier = opponent.healthMultiplier.value_or(1.0f);
    }

    void CountVolley(const std::vector<game::level::VehicleEntity*>& opponents,
                     FirstHourBattle& battle) const {
        const std::vector<Hull> after = Hulls(opponents);
        bool struck = false;
        int sunkOrCrippled = 0;
        // Stops at the shorter list, so entities that joined or left during the turn cannot lead
        // past the end of either.
        for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) {
            if (after[i].current < before[i].current) {
                struck = true;
                // A ship counts when it is sunk, or when this volley took it from half its hull or
                // more to under half. With a maximum of 100, 60 to 40 counts (80 < 100 and 120 >=
                // 100), while 40 to 20 does not, as it was under half already. Doubling the hull
                // avoids the rounding of an integer half.
                if (after[i].current <= 0 ||
                    (after[i].current * 2 < after[i].max && before[i].current * 2 >= before[i].max)) {
                    ++sunkOrCrippled;
                }
                if (after[i].current <= 0) {
                    ++battle.opponentsSunk;
                }
            }
        }
        // A turn that ends the battle fired too; one spent only sailing is not a volley.
        ++battle.volleys;
        battle.volleysOnTarget += struck ? 1 : 0;
        battle.mostStruckInOneVolley = std::max(battle.mostStruckInOneVolley, sunkOrCrippled);
    }

    // Adds at most one for a turn, however many of the player's ships lost hull, hence the return
    // at the first one found.
    void CountOwnDamage(const std::vector<game::level::VehicleEntity*>& own, FirstHourBattle& battle) const {
        const std::vector<Hull> after = Hulls(own);
        for (std::size_t i = 0; i < after.size() && i < ownBefore.size(); ++i) {
            if (after[i].current < ownBefore[i].current) {
                ++battle.volleysOnSelf;
                return;
            }
        }
    }

    // The two snapshots below have meaning only while this is true; Step fills them just before
    // setting it.
    bool inPlayerTurn = false;
    std::vector<Hull> before;
    std::vector<Hull> ownBefore;
};

// Back from a result screen to the harbour, taking whatever prize or new ship is offered on the way.
void ReturnToHarbour(ScriptRunner& runner, engine::MainLoop& loop) {
    // The button has to come up: after the wait, the tap looks for it a few seconds more and then
    // throws.
    runner.Run("wait 2\ntap \"HARBOUR\"");
    // Each round lets two game seconds pass and then makes at most one tap, so that the next
    // screen can come up before the choice is made again.
    for (int attempt = 0; attempt < 40; ++attempt) {
        AdvanceUntil(loop, 2, [] { return false; });
        // The Play button may be found while a popup is still open, so the harbour counts as
        // reached only when no prize or level popup is present and the "Battle!" text is there
        // too.
        if (IsPresent("Main_Screen/Bottom/Play") && !IsPresent("Collect", true) &&
            !IsPresent("Reward_Popup") && !IsPresent("Level_Up_Popup")) {
            if (IsPresent("Battle!", true)) {
                return;
            }
        }
        // The order matters: what gives a prize is tapped first, and the ways out, Back and
        // HARBOUR, only when no prize is on offer.
        if (IsPresent("Chest_Open_Popup/Open")) {
            runner.Run("tap Chest_Open_Popup/Open");
        } else if (IsPresent("Collect", true)) {
            runner.Run("tap \"Collect\"");
        } else if (IsPresent("Claim", true)) {
            runner.Run("tap \"Claim\"");
        } else if (IsPresent("Progression_Screen/Overlay/Top/Back")) {
            runner.Run("tap Progression_Screen/Overlay/Top/Back");
        } else if (IsPresent("HARBOUR", true)) {
            runner.Run("tap \"HARBOUR\"");
        }
    }
    throw std::runtime_error(fmt::format("The harbour never came back:\n{}", DescribeScreen()));
}

// The number is padded to two places and "won " to the length of "lost", so that the lines of a
// run align.
std::string Describe(const FirstHourBattle& battle) {
    return fmt::format(
        "battle {:2}: {} {} {} L{} vs {} L{} AI {} hull x{:.2f}{}; volleys {} on target {}, sunk {}, most "
        "struck by one volley {}; coins {}; on itself {}",
        battle.number, battle.isWon ? "won " : "lost", battle.isScripted ? "scripted" : "adaptive",
        battle.playerShipId, battle.playerLevel, battle.opponentShipId, battle.opponentLevel,
        battle.opponentAiLevel, battle.opponentHealthMultiplier, "", battle.volleys, battle.volleysOnTarget,
        battle.opponentsSunk, battle.mostStruckInOneVolley, battle.coinsAfter, battle.volleysOnSelf);
}

}  // namespace

std::vector<FirstHourBattle> PlayFirstHour(engine::MainLoop& loop, const FirstHourPlayer& player,
                                           std::ostream& output) {
    ScriptRunner runner(loop, output);
    std::vector<FirstHourBattle> battles;
    runner.Run(TutorialBattles());
    // The tutorial battles are not watched, so their entries carry fixed values and their counts
    // stay zero. With `battles` at 1 the whole tutorial script still runs, but only one entry is
    // added.
    for (int number = 1; number <= 2 && number <= player.battles; ++number) {
        FirstHourBattle tutorial;
        tutorial.number = number;
        tutorial.isWon = true;
        tutorial.isScripted = true;
        tutorial.playerShipId = "tutorial";
        battles.push_back(tutorial);
        output << Describe(tutorial) << "\n";
    }
    game::overrides::OverrideDevContentProperties& overrides = game::overrides::DevOverrides();
    const auto model = player.aimSpread ? AddPlayerModel(*player.aimSpread) : nullptr;
    // With a spread given, difficulty 100 picks the row added above, and `aiDifficulty` is not
    // used. `model` has to live as long as the battles do, since it keeps that row loaded.
    const int aim = player.aimSpread ? PlayerModelDifficulty : player.aiDifficulty;
    // The ships owned after the tutorial are the baseline; only one that turns up later is a
    // reason to switch.
    std::vector<std::string> ownedShips = CachedServices::Tanks()->GetAllUnlockedTankIds(true);
    // The save's own count drives the loop. If it stands at 2 after the tutorial and `battles` is
    // 10, eight more are played.
    while (BattlesPlayed() < player.battles) {
        CollectRoadPrizes();
        const std::vector<std::string> owned = CachedServices::Tanks()->GetAllUnlockedTankIds(true);
        for (const std::string& id : owned) {
            // If several ships came at once, each is chosen in turn and the last one listed is
            // sailed.
            if (player.switchShip && std::ranges::find(ownedShips, id) == ownedShips.end()) {
                CachedServices::Tanks()->SetCurrentPlayerVehicleId(id);
                output << fmt::format("switch to {} before battle {}\n", id, BattlesPlayed() + 1);
            }
        }
        ownedShips = owned;
        FirstHourBattle battle;
        battle.number = BattlesPlayed() + 1;
        // Comes after the prizes and the switch, so that coins just collected can be spent and the
        // gun is upgraded on the ship about to sail.
        if (player.upgradeBefore && *player.upgradeBefore == battle.number) {
            const int coins = Coins();
            UpgradeAll(player.upgradeWeaponId);
            output << fmt::format("upgrade all of {} before battle {}: {} coins spent\n",
                                  player.upgradeWeaponId, battle.number, coins - Coins());
        }
        // A battle is called scripted when the matchmaking settings hold an override for its
        // number.
        battle.isScripted = CachedServices::ExternalGameSettingsService()
                                ->GetMatchmakingLevelOverridesContainer()
                                .OverrideExists(battle.number);
        CachedServices::ChargesService()->AddMaxCharges();
        overrides.left.isPlayerControlled = false;
        overrides.left.aiDifficulty = aim;
        // The save holds a running total, so a win shows only as a change: 4 before and 5 after is
        // a win, 4 and 4 a loss.
        const int wonBefore = CachedServices::PlayerPrefs()->BattleStatistic().TotalBattlesWon();
        runner.Run("tap Main_Screen/Bottom/Play\nwait-for In_Game_Screen 120");
        VolleyWatch watch;
        // The battle is over when the saved count reaches its number, so battle 3 ends as the
        // count goes from 2 to 3.
        if (!AdvanceUntil(
                loop, BattleSeconds, [&] { return BattlesPlayed() >= battle.number; },
                [&] { watch.Step(battle); })) {
            throw std::runtime_error(fmt::format("Battle {} never ended", battle.number));
        }
        // Must come before the return to the harbour, since it reads the hulls from the current
        // level.
        watch.Finish(battle);
        // Returns the player's side to its normal control; the next pass sets both overrides again
        // before its battle.
        overrides.left.isPlayerControlled.reset();
        overrides.left.aiDifficulty.reset();
        battle.isWon = CachedServices::PlayerPrefs()->BattleStatistic().TotalBattlesWon() > wonBefore;
        ReturnToHarbour(runner, loop);
        // Read in the harbour, so prizes taken on the way back are included; the road's prizes are
        // collected in the next pass and are not.
        battle.coinsAfter = Coins();
        output << Describe(battle) << "\n";
        output.flush();
        battles.push_back(battle);
    }
    return battles;
}

}  // namespace tools::probe

/*
 * Checks the mode in which weapons are drafted before the battle, from the random pool to the
 * result screen. A pool is drawn from the config, the two sides pick from it, matchmaking turns
 * the picks into one ship a side, and the level plays them out. The first tests take these steps
 * one by one with real services and no screens; the flow tests drive the same road through the
 * game's states, pressing buttons and forcing timers. The memory of recently offered weapons is
 * static and shared by all of them, so the fixture clears it before and after a test. Nothing
 * advances by itself: loading, turns and screens move on while the test steps the engine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "engine/core/clock.h"
#include "engine/core/task.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/level/game_mode_services.h"
#include "game/battle/level/level_configs.h"
#include "game/battle/level/level_init_data.h"
#include "game/battle/level/level_manager.h"
#include "game/battle/level/level_result_data.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/level/random_insanity/random_insanity_data.h"
#include "game/battle/level/random_insanity/random_insanity_level.h"
#include "game/battle/level/random_insanity/random_insanity_matchmaking.h"
#include "game/battle/level/random_insanity/random_insanity_mode_config.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/terrain/terrain_managers.h"
#include "game/battle/vehicles/data/custom_vehicles_services.h"
#include "game/battle/vehicles/data/tank_assets.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/battle/vehicles/data/vehicle_data.h"
#include "game/battle/vehicles/data/vehicle_upgrade_data_factory.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/vehicles/vehicle_errors.h"
#include "game/content/assets_loader.h"
#include "game/content/content_errors.h"
#include "game/content/settings/vehicle_settings.h"
#include "game/content/settings_service.h"
#include "game/flow/game_flow_transition.h"
#include "game/flow/helpers/user_progress_helper.h"
#include "game/flow/level_sequence/random_insanity_level_sequence.h"
#include "game/flow/states/common_states.h"
#include "game/media/dummy_sound_manager.h"
#include "game/media/localization_service.h"
#include "game/media/particle_systems_manager.h"
#include "game/media/sound_manager.h"
#include "game/media/taptic_service.h"
#include "game/media/touch_service.h"
#include "game/meta/charges_service.h"
#include "game/meta/garage/catalogue_services.h"
#include "game/meta/garage/equipment_services.h"
#include "game/meta/garage/experience_bonus_services.h"
#include "game/meta/garage/power_services.h"
#include "game/meta/garage/tanks_services.h"
#include "game/meta/meta_test.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/meta/progression/progression_services.h"
#include "game/meta/timers/timer.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
#include "game/services/fades/cross_fade_service.h"
#include "game/services/object_creator.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "game/services/start_order.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/updater_service.h"
#include "gui/battle/results/result_screens.h"
#include "gui/helpers/gui_helper.h"
#include "gui/popups/settings_popups.h"
#include "gui/random_insanity/weapon_selection_flows.h"
#include "gui/random_insanity/weapon_selection_screen.h"
#include "support/game/battle_services.h"

namespace game::level {
namespace {

namespace CachedServices = services::CachedServices;

// The mode's services as the game starts them, without the screens.
class RandomInsanity : public support::MetaTest {
protected:
    // The queue starts the services over several engine steps, so the constructor keeps stepping
    // until the completion callback raises the flag or the limit runs out. The flag is a local
    // captured by reference, which works because the wait ends inside this constructor.
    RandomInsanity() {
        bool started = false;
        support::QueueBattleServices()
            .AddService<vehicles::CustomVehiclesService>(
                engine::Template<>("services/custom_vehicles_service"))
            .AddService<level::RandomInsanityModeService>(
                engine::Template<>("services/random_insanity_mode_service"))
            .AddService<services::CrossFadeService>(engine::Template<>("services/cross_fade_service"))
            .AddService<media::LocalizationService>(engine::Template<>("services/localization_service"))
            .SetOnComplete([&] { started = true; })
            .Apply();
        EXPECT_TRUE(RunUntil([&] { return started; }, 10));
        support::StepUpdaterWithEngine(GetEngine(), this);
        // The cache outlives a single test. Pools remembered from an earlier one would change the
        // weights, and with them the weapons drawn here.
        RandomInsanityWeaponsCache::Clear();
    }

    ~RandomInsanity() override { RandomInsanityWeaponsCache::Clear(); }

    // This is the config the running service holds, handed out as const. A test that needs other
    // values copies it and edits the copy.
    static const RandomInsanityModeConfig& Config() {
        return *CachedServices::RandomInsanityModeService()->Config();
    }

    // The pool is drawn while the data is being constructed, so a config whose slots cannot be
    // filled throws from this call and not at the first read.
    static std::shared_ptr<RandomInsanityData> Draft(const RandomInsanityModeConfig& config) {
        return std::make_shared<RandomInsanityData>(config, *CachedServices::Tanks(),
                                                    *CachedServices::Weapons());
    }

    // Every selection as the draft screen records it: the player's pair goes one to each side, and so does
    // the computer's.
    static void DraftAll(RandomInsanityData& draft) {
        const auto& pool = draft.AvailableWeapons();
        // Weapons are handed out in groups of four, and the bound i + 3 keeps the last index of a
        // group inside the pool. With 8 weapons the groups start at 0 and 4; with 10 a third would
        // need index 11, so the last two stay undrafted. From a pool of 8 the left side ends up
        // with 0, 3, 4 and 7, and the right side with 1, 2, 5 and 6.
        for (std::size_t i = 0; i + 3 < pool.size(); i += 4) {
            draft.SelectWeaponByPlayer(TeamType::Left, pool[i]);
            draft.SelectWeaponByPlayer(TeamType::Right, pool[i + 1]);
            draft.SelectWeaponByEnemy(TeamType::Right, pool[i + 2]);
            draft.SelectWeaponByEnemy(TeamType::Left, pool[i + 3]);
        }
    }

    // The draft supplies the weapons, while the rules come from the service's own config. A test
    // that drew its pool from an edited copy would still be matched by the unedited rules.
    static RandomInsanityMatchmakingManager Matchmaking(const RandomInsanityData& draft) {
        return RandomInsanityMatchmakingManager(
            draft, Config(), *CachedServices::CustomVehicles(), *CachedServices::PowerService(),
            *CachedServices::Weapons(), *CachedServices::ProgressionService(),
            CachedServices::PlayerPrefs()->GetRandomInsanityModePrefs(), *CachedServices::ArtifactsService());
    }

    // Both indexes are inclusive positions in a ship's list of weapons. An iteration stands for a
    // pair of cells, so 2 iterations add four weapons to the pool.
    static RandomInsanityWeaponSlotData Slot(int start, int end, int iterations, bool box = false) {
        return {.startIndex = start, .endIndex = end, .iterations = iterations, .includeBoxWeapons = box};
    }
};

// Builds the set that a slot may draw from: the weapons found at the given positions on the ships,
// both ends included. Being a set, it counts a weapon carried by several ships once. A ship with
// too few weapons makes at() throw instead of being passed over.
std::set<std::string> TierWeapons(int start, int end) {
    std::set<std::string> ids;
    for (const auto& tank : CachedServices::Tanks()->GetAllTankConfigs(true)) {
        for (int position = start; position <= end; ++position) {
            ids.insert(tank->Weapons().at(position).id);
        }
    }
    return ids;
}

TEST_F(RandomInsanity, PoolFillsEachSlotsCellsFromItsOwnTierWithoutRepeats) {
    RandomInsanityModeConfig config = Config();
    // The iterations 1 + 2 + 1 make four pairs, eight cells in slot order: cells 0 and 1 come from
    // position 1, cells 2 to 5 from positions 2 to 4, and cells 6 and 7 from positions 3 and 4.
    config.weaponSlotsData = {Slot(1, 1, 1), Slot(2, 4, 2), Slot(3, 4, 1)};
    // With no chances for box weapons, whatever is in the pool has to come from the ships, which
    // is what the tier sets describe.
    config.boxWeaponsAppearProbabilities.clear();
    const auto pool = Draft(config)->AvailableWeapons();
    ASSERT_EQ(pool.size(), 8u);
    const auto first = TierWeapons(1, 1);
    const auto second = TierWeapons(2, 4);
    EXPECT_TRUE(first.contains(pool[0]) && first.contains(pool[1]));
    EXPECT_NE(pool[0], pool[1]);
    const std::set<std::string> middle(pool.begin() + 2, pool.begin() + 6);
    EXPECT_EQ(middle.size(), 4u) << "a tier gives each weapon once";
    for (const auto& id : middle) {
        EXPECT_TRUE(second.contains(id)) << id;
    }
    EXPECT_TRUE(TierWeapons(3, 4).contains(pool[7]));
    // The last slot's positions overlap those of the middle one, so its cells are compared with
    // one another and not with the middle cells.
    EXPECT_NE(pool[6], pool[7]);

    // Every ship carries the same first weapon: a tier of it cannot fill two cells.
    config.weaponSlotsData = {Slot(0, 0, 1)};
    EXPECT_THROW(Draft(config), std::out_of_range);
}

TEST_F(RandomInsanity, CacheWeighsWhatRecentPoolsOffered) {
    // Three pools are remembered, and the weight grows with the time since a weapon was last
    // offered: 0 for the newest pool, 0.5 for the one before, 1 for the oldest, and 100 for a
    // weapon in none of them. The weapon b is in two pools, and the more recent one decides, so it
    // weighs 0.5 and not 1.
    RandomInsanityWeaponsCache::CacheWeapons({"a", "b"});
    RandomInsanityWeaponsCache::CacheWeapons({"b", "c"});
    RandomInsanityWeaponsCache::CacheWeapons({"d"});
    struct Case {
        const char* id;
        float weight;
    };
    for (const Case& c : {Case{"d", 0}, Case{"b", 0.5F}, Case{"c", 0.5F}, Case{"a", 1}, Case{"e", 100}}) {
        EXPECT_FLOAT_EQ(RandomInsanityWeaponsCache::GetWeaponsWithWeight({c.id}).front().Weight(), c.weight)
            << c.id;
    }
    // A fourth pool pushes out the first. With it a is forgotten and weighs 100 again, while b is
    // still known through the second pool. The cached query keeps the weapons that are remembered
    // out of those asked about, so a drops out.
    RandomInsanityWeaponsCache::CacheWeapons({"e"});
    EXPECT_FLOAT_EQ(RandomInsanityWeaponsCache::GetWeaponsWithWeight({"a"}).front().Weight(), 100)
        << "a pool four drafts old is forgotten";
    EXPECT_EQ(RandomInsanityWeaponsCache::GetCachedWeapons({"a", "b", "e"}),
              (std::vector<std::string>{"b", "e"}));
}

TEST_F(RandomInsanity, WeightlessWeaponIsDrawnOnlyWhenNothingElseWeighs) {
    for (int i = 0; i < 50; ++i) {
        // A draw removes the chosen item from the list, so three draws empty it. While anything
        // else has weight, the item of weight 0 is passed over; on the third draw it is alone, the
        // total is 0, and it must be returned all the same. Otherwise a pool made up entirely of
        // recent weapons could not be filled.
        std::vector<WeightedWeapon> list{{"last", 0}, {"old", 0.5F}, {"new", 100}};
        EXPECT_NE(ListRandomHelper::GetWeightedRandomListItemOnce(list).value, "last");
        EXPECT_NE(ListRandomHelper::GetWeightedRandomListItemOnce(list).value, "last");
        EXPECT_EQ(ListRandomHelper::GetWeightedRandomListItemOnce(list).value, "last");
        EXPECT_TRUE(list.empty());
    }
}

TEST_F(RandomInsanity, BoxCellsComeByTheirChancesAndNeverRepeatABoxWeapon) {
    RandomInsanityModeConfig config = Config();
    // One slot of four iterations gives eight cells, open to box weapons. Three chances of 100
    // must then bring exactly three of them, on each of the ten tries.
    config.weaponSlotsData = {Slot(1, 4, 4, true)};
    config.boxWeaponsAppearProbabilities = {100, 100, 100};
    const std::set<std::string> box(config.BoxWeapons().begin(), config.BoxWeapons().end());
    for (int i = 0; i < 10; ++i) {
        // Without clearing, the pool of the previous round would weigh on this one. Each round is
        // meant to start from equal weights.
        RandomInsanityWeaponsCache::Clear();
        const auto pool = Draft(config)->AvailableWeapons();
        const auto fromBoxes = std::ranges::count_if(pool, [&](const auto& id) { return box.contains(id); });
        EXPECT_EQ(fromBoxes, 3);
        // A set drops duplicates, so equal sizes mean that no weapon, from a ship or from a box,
        // came up twice.
        EXPECT_EQ(std::set<std::string>(pool.begin(), pool.end()).size(), pool.size());
    }
    // The chances are not fractions of one: 100 above is certain, and values as small as 0.05 are
    // expected to bring no box weapon.
    config.boxWeaponsAppearProbabilities = {0.05F, 0.05F};
    const auto pool = Draft(config)->AvailableWeapons();
    EXPECT_EQ(std::ranges::count_if(pool, [&](const auto& id) { return box.contains(id); }), 0);
}

TEST_F(RandomInsanity, TeamWeaponsAlternateThePlayersAndTheComputersPicks) {
    // This constructor takes the pool as given instead of drawing it. The pool is empty, yet the
    // picks below are accepted, so recording a pick does not check it against the pool.
    RandomInsanityData draft(std::vector<std::string>{});
    EXPECT_THROW(draft.GetTeamWeapons(TeamType::Left), GameModeException);
    for (const char* id : {"p1", "p2", "p3"}) {
        draft.SelectWeaponByPlayer(TeamType::Left, id);
    }
    EXPECT_THROW(draft.GetTeamWeapons(TeamType::Left), GameModeException) << "the computer picked nothing";
    for (const char* id : {"c1", "c2"}) {
        draft.SelectWeaponByEnemy(TeamType::Left, id);
    }
    // Three picks by the player and two by the computer cannot be paired off. The list is refused
    // as a whole rather than cut short or left with a gap.
    try {
        draft.GetTeamWeapons(TeamType::Left);
        ADD_FAILURE();
    } catch (const GameModeException& error) {
        EXPECT_NE(std::string(error.what()).find("Wrong weapons count"), std::string::npos);
    }
    draft.SelectWeaponByEnemy(TeamType::Left, "c3");
    // The pairs follow the order of selection, and the player's weapon comes first in each.
    // Matchmaking arms the ship in this same order.
    EXPECT_EQ(draft.GetTeamWeapons(TeamType::Left),
              (std::vector<std::string>{"p1", "c1", "p2", "c2", "p3", "c3"}));
}

// A win raises the opponent's difficulty for the mode's ship by the config's step, within its range; a
// streak of losses as long as the config's resets it to the range's floor.
TEST_F(RandomInsanity, TheOpponentsDifficultyFollowsThePlayersResults) {
    const RandomInsanityAiDifficultyParameters rules = Config().AiDifficultyParameters();
    // Reads the preferences again on each call, so it shows the value as stored after the latest
    // result.
    const auto difficulty = [&] {
        return CachedServices::PlayerPrefs()
            ->GetRandomInsanityModePrefs()
            .GetBattleData(rules.playerTankId)
            .aiDifficulty;
    };
    const int start = difficulty();
    flow::UserProgressHelper::TryIncrementRandomInsanityStats(LevelResultType::Success);
    // The expected value is worked out from the config's own step and range, so the check holds
    // for other tuning too. If the start is already at the top of the range, a win leaves it
    // there.
    EXPECT_EQ(difficulty(),
              std::clamp(start + rules.winAiDifficultyImpact, rules.aiDifficultyRange.MinValue(),
                         rules.aiDifficultyRange.MaxValue()));
    // Plays exactly as many losses as the config asks for, after a win has had the chance to lift
    // the difficulty off the floor.
    for (int i = 0; i < rules.loseStreakForResetDifficulty; ++i) {
        flow::UserProgressHelper::TryIncrementRandomInsanityStats(LevelResultType::Fail);
    }
    EXPECT_EQ(difficulty(), rules.aiDifficultyRange.MinValue());
}

TEST_F(RandomInsanity, ModeConfigPaysByRankAndNamesBothShips) {
    RandomInsanityModeConfig config;
    // The rank is the index into these lists and is kept inside them: rank 9 takes the last entry,
    // 30, and rank -3 the first, 1. A draw is paid from the losing list, so rank 1 gets 2, and
    // leaving the battle pays nothing.
    config.winSoftCurrencyBonus = {10, 20, 30};
    config.loseSoftCurrencyBonus = {1, 2};
    EXPECT_EQ(config.TryGetSoftCurrencyBonus(LevelResultType::Success, 1), 20);
    EXPECT_EQ(config.TryGetSoftCurrencyBonus(LevelResultType::Success, 9), 30);
    EXPECT_EQ(config.TryGetSoftCurrencyBonus(LevelResultType::Fail, -3), 1);
    EXPECT_EQ(config.TryGetSoftCurrencyBonus(LevelResultType::Draw, 1), 2);
    EXPECT_EQ(config.TryGetSoftCurrencyBonus(LevelResultType::Exit, 1), 0);
    EXPECT_THROW(config.TryGetSoftCurrencyBonus(LevelResultType::None, 1), GameModeException);
    // An empty list has no entry for the rank to be kept to, so the call throws instead of paying
    // 0.
    config.loseSoftCurrencyBonus.clear();
    EXPECT_THROW(config.TryGetSoftCurrencyBonus(LevelResultType::Fail, 1), GameModeException);

    EXPECT_EQ(config.GetTankId(TeamType::Left), "random_insanity_player");
    EXPECT_EQ(config.GetTankId(TeamType::Right), "random_insanity_ai");
    try {
        config.GetTankId(TeamType::None);
        ADD_FAILURE();
    } catch (const GameModeException& error) {
        EXPECT_NE(std::string(error.what()).find("Wrong acting team : None"), std::string::npos);
    }
}

// The ships' places are read from the config as it stands, so an edited copy answers its edit, and a side
// listed twice is refused on every read.
TEST_F(RandomInsanity, ShipPlacesAreTheConfigsOwnWithEachSideOnce) {
    RandomInsanityModeConfig config = Config();
    // The places are read once before the edit. If the map were built on the first read and then
    // kept, the edited places below would not show.
    config.TankPositionsByTeam();
    config.tankPositionsByTeam = {{TeamType::Left, 0.25F}, {TeamType::Right, 0.75F}};
    EXPECT_EQ(config.TankPositionsByTeam(),
              (std::map<TeamType, float>{{TeamType::Left, 0.25F}, {TeamType::Right, 0.75F}}));
    // The config keeps the places as a list, which can name a side twice, while the result is a
    // map with room for one. The repeat has to be reported, or one of the two places would be
    // dropped without a word.
    config.tankPositionsByTeam.push_back({TeamType::Left, 0.5F});
    // The second read must fail like the first, so a refused read may not leave behind a
    // half-built map that later passes as good.
    for (int read = 0; read < 2; ++read) {
        EXPECT_THAT([&] { config.TankPositionsByTeam(); },
                    testing::ThrowsMessage<GameModeException>(
                        "RandomInsanity: Repeated team in tank positions: Left"));
    }
}

TEST_F(RandomInsanity, MatchmakingArmsOneShipASideWithItsDraftedWeapons) {
    const auto draft = Draft(Config());
    // Eight weapons are two full groups of four, which gives each ship four weapons and leaves
    // none over.
    ASSERT_EQ(draft->AvailableWeapons().size(), 8u);
    EXPECT_THROW(Matchmaking(*draft).GetMatchmakingData(), GameModeException) << "nothing drafted yet";
    DraftAll(*draft);
    const MatchmakingData data = Matchmaking(*draft).GetMatchmakingData();
    ASSERT_EQ(data.at(TeamType::Left).size(), 1u);
    ASSERT_EQ(data.at(TeamType::Right).size(), 1u);
    const VehicleCreationData& left = *data.at(TeamType::Left).front();
    const VehicleCreationData& right = *data.at(TeamType::Right).front();
    EXPECT_EQ(left.id, "random_insanity_player");
    EXPECT_EQ(right.id, "random_insanity_ai");
    EXPECT_EQ(left.actorType, ActorType::Player);
    EXPECT_EQ(right.actorType, ActorType::Ai);
    EXPECT_EQ(left.spawnDirection, vehicles::VehicleDirection::Right);
    EXPECT_EQ(right.spawnDirection, vehicles::VehicleDirection::Left);
    EXPECT_FLOAT_EQ(left.spawnSplinePositionNormalized, Config().TankPositionsByTeam().at(TeamType::Left));
    EXPECT_FLOAT_EQ(right.spawnSplinePositionNormalized, Config().TankPositionsByTeam().at(TeamType::Right));
    // The difficulty belongs to the computer's ship, and the player's record keeps 0.
    EXPECT_EQ(left.aiDifficulty, 0);
    EXPECT_EQ(right.aiDifficulty, 1) << "nothing stored: the preferences' default";
    EXPECT_GE(right.rank, 0);
    EXPECT_LE(right.rank, 1) << "rank 0 and a range of -2 to 2";
    EXPECT_GT(left.power, 0);
    for (const auto& [team, record] :
         {std::pair{TeamType::Left, &left}, std::pair{TeamType::Right, &right}}) {
        std::vector<std::string> ids;
        for (const auto& weapon : record->weapons) {
            ids.push_back(weapon.Id());
            EXPECT_EQ(weapon.WeaponLevel(), RandomInsanityWeaponsLevel);
        }
        // The lists are compared with their order, so the weapons must sit on the ship just as the
        // draft alternates them.
        EXPECT_EQ(ids, draft->GetTeamWeapons(team));
        // Matchmaking hands out records of the base type, while the permission for locked weapons
        // is kept on a tank's record, hence the cast before it is read.
        const auto* tank = dynamic_cast<const TankCreationData*>(record);
        ASSERT_NE(tank, nullptr);
        EXPECT_TRUE(tank->canUseLockedWeapons);
    }
}

// The mode's ship makes its own record from a tank's of either kind, keeping the promotion that a copy
// would drop, and refuses any other vehicle's.
TEST_F(RandomInsanity, TheModesShipTakesItsRecordFromATanksAlone) {
    const auto config = CachedServices::CustomVehicles()->GetCustomVehicleConfig("random_insanity_ai");
    TankCreationData garageTank;
    CustomTankCreationData customTank;
    // The second pointer is cast to the base type because a braced list in a range-based for needs
    // all its elements to have one type. Both records then go through the same call, and the ship
    // has to recognise the kind by itself.
    for (TankCreationData* given : {&garageTank, static_cast<TankCreationData*>(&customTank)}) {
        given->id = "random_insanity_ai";
        given->level = 3;
        given->tankPromotion = 2;
        const std::unique_ptr<VehicleCreationData> made = config->GetCreationData(*given);
        // The kind is checked first, as the static_cast below makes no check of its own and would
        // be undefined for a record of another type.
        ASSERT_EQ(made->RecordKind(), VehicleCreationData::Kind::CustomTank);
        const auto& tank = static_cast<const CustomTankCreationData&>(*made);
        EXPECT_EQ(tank.id, "random_insanity_ai");
        EXPECT_EQ(tank.level, 3);
        EXPECT_EQ(tank.tankPromotion, 2);
        EXPECT_TRUE(tank.canUseLockedWeapons);
    }
    try {
        // A plain vehicle record carries no tank fields to take over, so it is refused rather than
        // filled with defaults.
        config->GetCreationData(VehicleCreationData{});
        ADD_FAILURE() << "a record of no tank";
    } catch (const vehicles::VehicleDataException& error) {
        EXPECT_STREQ(error.what(), "Wrong creation data");
    }
}

// A ship's data keeps its definition as the kind it is, and refuses the other kind.
TEST_F(RandomInsanity, ShipDataKeepsADefinitionOfItsOwnKindOnly) {
    const auto config = CachedServices::CustomVehicles()->FindCustomTankConfig("random_insanity_ai");
    ASSERT_NE(config.Get(), nullptr);
    vehicles::CustomTankData custom;
    EXPECT_THROW(custom.CustomTankConfig(), vehicles::VehicleDataException) << "none set yet";
    custom.SetConfig(config.Shared());
    // The addresses are compared: the data has to share the definition it was given and not hold a
    // copy of it.
    EXPECT_EQ(&custom.CustomTankConfig(), config.Get());
    vehicles::TankData garage;
    EXPECT_THROW(garage.SetConfig(config.Shared()), vehicles::VehicleDataException);
    // The refused call must leave the data as it was, so reading the definition still throws as if
    // none had been set.
    EXPECT_THROW(garage.TankConfig(), vehicles::VehicleDataException);
}

// Battle health of the mode's ships comes from their own definitions; the kamikaze boat is no ship.
TEST_F(RandomInsanity, UpgradeDataTakesACustomShipsHealthFromItsOwnDefinition) {
    const auto draft = Draft(Config());
    DraftAll(*draft);
    const MatchmakingData data = Matchmaking(*draft).GetMatchmakingData();
    const VehicleCreationData& right = *data.at(TeamType::Right).front();
    ASSERT_NE(dynamic_cast<const CustomTankCreationData*>(&right), nullptr);
    const auto config = CachedServices::CustomVehicles()->GetCustomVehicleConfig(right.id);
    const auto& tank = dynamic_cast<const vehicles::CustomTankConfig&>(*config);
    // The upgrade data is made from the record alone. The two checks below then compare its health
    // with what the ship's own definition gives for the record's level, and its level with that of
    // the record.
    const auto upgrade = vehicles::VehicleUpgradeDataFactory::CreateUpgradeData(right);
    EXPECT_EQ(meta::CalculateHealth(upgrade), tank.GetHealthForLevel(right.level));
    EXPECT_EQ(meta::CurrentTankLevel(upgrade), right.level);

    // The kamikaze is found among the custom vehicles but is no custom ship, so the call made for
    // ships throws. The general call accepts it, and at level 0 its health is the first entry of
    // its list.
    EXPECT_THAT([] { vehicles::VehicleUpgradeDataFactory::CreateCustomTankUpgradeData("kamikaze", 1, {}); },
                testing::ThrowsMessage<meta::VehicleUpgradeException>("Wrong vehicle config"));
    const auto boat = CachedServices::CustomVehicles()->GetCustomVehicleConfig("kamikaze");
    EXPECT_EQ(vehicles::VehicleUpgradeDataFactory::CreateVehicleUpgradeData("kamikaze", 0).CalculateHealth(),
              boat->ExternalConfig().HealthPoints().front());
}

// Every definition names the card that the battle screens show, whatever its kind; only the mode's ships
// are found as custom ships.
TEST_F(RandomInsanity, DefinitionsAnswerTheirCardAndOnlyTheModesShipsAreCustomShips) {
    // The handles are kept in locals because the list below holds raw pointers taken from them.
    const auto garageShip = CachedServices::Tanks()->GetTankConfig("junk");
    const auto modeShip = CachedServices::CustomVehicles()->GetCustomVehicleConfig("random_insanity_ai");
    const auto boat = CachedServices::CustomVehicles()->GetCustomVehicleConfig("kamikaze");
    for (const auto& [config, card] : std::vector<std::pair<const meta::VehicleConfig*, std::string>>{
             {garageShip.Get(), "ships/junk/assets/card"},
             {modeShip.Get(), "ships/random_insanity_ai/assets/card"},
             {boat.Get(), "ships/kamikaze/assets/card"}}) {
        const auto link = config->CardAssetLink();
        ASSERT_TRUE(link) << config->Id();
        EXPECT_EQ(link->AssetGUID(), card);
    }

    const meta::ICustomVehiclesService& vehicles = *CachedServices::CustomVehicles();
    EXPECT_EQ(vehicles.FindCustomTankConfig("random_insanity_ai").Get(), modeShip.Get());
    // An id that exists but names another kind of vehicle gives an empty result, while an unknown
    // id throws. Callers have to expect both answers.
    EXPECT_FALSE(vehicles.FindCustomTankConfig("kamikaze"));
    EXPECT_THROW(vehicles.FindCustomTankConfig("no_such_ship"), content::ConfigNotFoundException);
}

TEST_F(RandomInsanity, TheCustomVehiclesServiceValidatesASkinAgainstItsOwnVehicle) {
    const auto& vehicles =
        dynamic_cast<const vehicles::CustomVehiclesService&>(*CachedServices::CustomVehicles());
    // The skin is taken from the ship's own definition, so the test does not depend on what its
    // skins are called.
    const std::string skin = vehicles.GetConfig("random_insanity_ai")->AvailableSkinIds().front();
    EXPECT_NO_THROW(vehicles.ValidateSkin("random_insanity_ai", skin));
    // Turns the exception into its text so that it can be compared. When nothing is thrown, the
    // fallback text makes the comparison fail with a readable message.
    const auto failure = [&](const std::string& id, const std::string& skinId) {
        try {
            vehicles.ValidateSkin(id, skinId);
        } catch (const meta::VehiclesServiceException& error) {
            return std::string(error.what());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(failure("random_insanity_ai", "gold"), " random_insanity_ai doesn't contain skin gold.");
    // The skin passed here is a real one, yet the message speaks of the vehicle: the vehicle is
    // looked up before its skins.
    EXPECT_EQ(failure("no_such_ship", skin), "Vehicles storage is not contain  no_such_ship.");
}

TEST_F(RandomInsanity, BattleRunsTheModesTurnsToItsResult) {
    overrides::DevOverrides().left.isPlayerControlled = false;  // The computer sails both ships.
    const auto draft = Draft(Config());
    DraftAll(*draft);
    LevelManager& levels = static_cast<LevelManager&>(*CachedServices::LevelManager());
    LevelConfigData config{
        .currentColorSchemeId = "RandomInsanity",
        .currentTerrainId = "RandomInsanity",
        .colorSchemeConfig =
            engine::Asset<arena::ColorSchemeConfig>(std::make_shared<arena::ColorSchemeConfig>(
                *levels.GetColorSchemesStorage().GetConfig(LevelType::RandomInsanity))),
        .terrainConfig = levels.GetTerrainsStorage().GetConfig(LevelType::RandomInsanity),
    };
    auto initData = std::make_shared<RandomInsanityLevelInitData>(
        config, Matchmaking(*draft).GetMatchmakingData(), draft, std::make_shared<LevelCallbackSettings>());
    engine::Task<> creation = levels.CreateLevel(initData, {});
    // The level is created by a task that moves on with the engine's steps, so the test steps
    // until it is done and takes the result afterwards. The current level is read after that, once
    // creation has finished.
    ASSERT_TRUE(RunUntil([&]() -> bool { return creation.IsDone(); }, 20));
    creation.Result();
    auto* level = dynamic_cast<RandomInsanityLevel*>(levels.CurrentLevel());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelName(), "RandomInsanityLevel");
    std::vector<std::string> states;
    std::vector<LevelResultType> results;
    // The handlers are attached once the level exists, so the list holds the states entered from
    // here on. They write into locals of the test.
    level->TurnFlow()->OnEnterState.Add(
        this, [&](services::SequencerState& state) { states.push_back(state.StateAlias()); });
    levels.OnLevelFinished.Add(this, [&](BaseLevel&, LevelResultType result) { results.push_back(result); });
    TeamManager& teams = level->GetTeamManager();
    ASSERT_EQ(teams.LeftTeamEntities().size(), 1u);
    ASSERT_EQ(teams.RightTeamEntities().size(), 1u);
    EXPECT_EQ(teams.LeftTeamEntity()->GetVehicleCreationData().weapons.size(), 4u);

    // A turn or two of the computer's own play, then the right ship sinks.
    ASSERT_TRUE(RunUntil([&] { return std::ranges::count(states, "switch_player") >= 1; }, 90));
    // The result is told from the left side, so sinking the right ship makes it a success. Waiting
    // for the switch of players first makes sure that at least one turn has run its course.
    teams.RightTeamEntity()->Controller().ApplyFatalDamage();
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 60));
    EXPECT_EQ(results, std::vector<LevelResultType>{LevelResultType::Success});
    EXPECT_EQ(states.back(), "final");
    // Dropping bonus boxes and refreshing weapons are not part of this mode's turns, so neither
    // state may have been entered.
    for (const char* common : {"drop_bonus_box", "refresh_weapons"}) {
        EXPECT_EQ(std::ranges::count(states, common), 0) << common;
    }
    // The result data is made by the level itself, so it is asked for while the level still
    // exists.
    const auto result = level->GetResultData(LevelResultType::Success);
    ASSERT_NE(std::dynamic_pointer_cast<game::level::RandomInsanityLevelResultData>(result), nullptr);

    // Destruction is a task as well and needs engine steps to finish. The level and team
    // references taken above must not be used from here on.
    engine::Task<> destruction = levels.DestroyCurrentLevel(LevelResultType::Success, {});
    ASSERT_TRUE(RunUntil([&]() -> bool { return destruction.IsDone(); }, 20));
    destruction.Result();
    EXPECT_EQ(levels.CurrentLevel(), nullptr);
}

// Where the flow waits between battles.
class MainMenu final : public services::SequencerState {};

// The mode's whole road through the game flow: the draft on its screen, the battle and the way out.
class RandomInsanityFlow : public RandomInsanity {
protected:
    RandomInsanityFlow() : flow(services::FlowSequencer::Create("Game Flow")) {
        auto callbacks = std::make_shared<LevelCallbackSettings>();
        // This callback joins the level to the flow: when the level asks to finish, the result is
        // noted and the matching transition is run. Without it the battle would end and the flow
        // would stay in the gameplay state.
        callbacks->OnFinishRequested = {flow.get(), [this](LevelResultType result) {
                                            results.push_back(result);
                                            flow->ExecuteTransition(ResultTransition(result));
                                        }};
        auto& menu = flow->CreateState<MainMenu>("main_menu");
        // The sequence is built over the flow and needs the callbacks, so it is an optional that
        // is filled here instead of in the initializer list.
        sequence.emplace(*flow, services::PoolHolder::MainMenuPool(), services::PoolHolder::GameplayPool(),
                         callbacks);
        // The way in has a named transition, which the tests run themselves. The way back has no
        // name and is taken when the sequence comes to its end.
        menu.GoesTo(*sequence, flow::GameFlowTransition::ToRandomInsanityLevel);
        sequence->GoesTo(menu);
        // The handler is attached before the first state is set, so the record of entered states
        // starts with the menu.
        flow->OnEnterState.Add(
            this, [this](services::SequencerState& state) { entered.push_back(state.StateAlias()); });
        flow->SetState(menu);
    }

    static const char* ResultTransition(LevelResultType result) {
        switch (result) {
            case LevelResultType::Success:
                return flow::GameFlowTransition::ToLevelWinResult;
            case LevelResultType::Fail:
                return flow::GameFlowTransition::ToLevelFailResult;
            case LevelResultType::Draw:
                return flow::GameFlowTransition::ToLevelDrawResult;
            // Whatever is not a win, a loss or a draw leaves through the exit without a result
            // screen.
            default:
                return flow::GameFlowTransition::ToLevelExit;
        }
    }

    // A flow without a current state gives an empty text, so the waiting loops can compare names
    // without checking for null.
    std::string Current() const { return flow->CurrentState() ? flow->CurrentState()->StateAlias() : ""; }

    // The scene is searched on each call, so the answer is null until the screen has appeared, and
    // a wait can poll it.
    gui::random_insanity::RandomInsanityWeaponSelectionScreen* Screen() const {
        return engine::GetScene().FindComponent<gui::random_insanity::RandomInsanityWeaponSelectionScreen>();
    }

    // Members are destroyed in reverse order, so the sequence, which is built over this flow, goes
    // before it.
    std::shared_ptr<services::FlowSequencer> flow;
    std::optional<flow::RandomInsanityLevelSequence> sequence;
    std::vector<std::string> entered;
    std::vector<LevelResultType> results;
};

TEST_F(RandomInsanityFlow, DraftOnTheScreenThenPlayTheBattleToItsResult) {
    overrides::DevOverrides().left.isPlayerControlled = false;  // The computer sails both ships.
    flow->ExecuteTransition(flow::GameFlowTransition::ToRandomInsanityLevel);
    ASSERT_EQ(Current(), "weapon_selection_random_insanity");
    ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr; }, 5));
    auto* screen = Screen();
    // The draft is made by the sequence's first state, and the test shares that object. The picks
    // made on the screen can therefore be read from it directly.
    const std::shared_ptr<RandomInsanityData> draft =
        dynamic_cast<flow::PrepareRandomInsanityLevelState&>(sequence->StartState()).RandomInsanityData();
    const auto pool = draft->AvailableWeapons();
    ASSERT_EQ(pool.size(), 8u);

    // Each selection the player takes the second card of the pair; the computer picks its own meanwhile.
    std::vector<std::string> taken;
    // Eight weapons make two selections of four. In a group the first two cards are the player's
    // pair, so the second card sits at 4 x selection + 1, which is index 1 and then 5.
    for (int selection = 0; selection < 2; ++selection) {
        gui::random_insanity::RandomInsanityWeaponCell* cell = screen->TryGetCell(pool[selection * 4 + 1]);
        ASSERT_NE(cell, nullptr);
        // The cards of a selection become active when its turn comes, so the second round has to
        // wait for the first to end. The extra steps let the card settle before the button is
        // asked whether it can be pressed.
        ASSERT_TRUE(RunUntil([&] { return cell->Object().IsActiveInHierarchy(); }, 5))
            << "selection " << selection;
        Step(20);
        engine::Button* button = cell->Object().GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->CanInteract());
        button->OnClick.Raise();
        taken.push_back(pool[selection * 4 + 1]);
    }
    ASSERT_TRUE(RunUntil([&] { return Current() != "weapon_selection_random_insanity"; }, 20)) << Current();
    EXPECT_EQ(draft->TeamWeaponsByPlayer().at(TeamType::Left), taken);
    // The card the player leaves goes to the opponent: with 1 and 5 taken, the right side gets 0
    // and 4.
    EXPECT_EQ(draft->TeamWeaponsByPlayer().at(TeamType::Right), (std::vector<std::string>{pool[0], pool[4]}));
    EXPECT_EQ(draft->TeamWeaponsByEnemy().at(TeamType::Left).size(), 2u);
    EXPECT_EQ(draft->TeamWeaponsByEnemy().at(TeamType::Right).size(), 2u);

    // Leaving the draft and entering the battle are waited for separately, because the level is
    // prepared in between.
    ASSERT_TRUE(RunUntil([&] { return Current() == "gameplay_random_insanity"; }, 30)) << Current();
    auto* level = dynamic_cast<RandomInsanityLevel*>(CachedServices::LevelManager()->CurrentLevel());
    ASSERT_NE(level, nullptr);
    std::vector<std::string> leftWeapons;
    for (const auto& weapon : level->GetTeamManager().LeftTeamEntity()->GetVehicleCreationData().weapons) {
        leftWeapons.push_back(weapon.Id());
    }
    EXPECT_EQ(leftWeapons, draft->GetTeamWeapons(TeamType::Left)) << "the level sails the drafted weapons";
    // The level's own pool is drawn after the draft's, so it is the newest the next draft weighs against.
    const auto& levelPool =
        dynamic_cast<const RandomInsanityLevelInitData&>(*level->InitData()).RandomInsanityData();
    ASSERT_NE(levelPool, nullptr);
    EXPECT_NE(levelPool.get(), draft.get());
    // Weight 0 marks the weapons of the newest remembered pool, so zeros throughout show that no
    // later pool has been stored.
    for (const auto& weighted :
         RandomInsanityWeaponsCache::GetWeaponsWithWeight(levelPool->AvailableWeapons())) {
        EXPECT_EQ(weighted.Weight(), 0) << weighted.value;
    }

    // The left ship is the player's side, so sinking it makes the battle a loss.
    level->GetTeamManager().LeftTeamEntity()->Controller().ApplyFatalDamage();
    // The loss screen waits for the player; its main menu button leads out.
    ASSERT_TRUE(RunUntil([&] { return Current() == "random_insanity_fail_result"; }, 90)) << Current();
    gui::battle::results::FailResultScreen* lost = nullptr;
    // The flow enters the result state before the screen is ready, so finding the screen and
    // seeing it active is a wait of its own.
    ASSERT_TRUE(RunUntil(
        [&] {
            lost = engine::GetScene().FindComponent<gui::battle::results::FailResultScreen>();
            return lost != nullptr && lost->Object().IsActiveInHierarchy();
        },
        10));
    // These steps pass without any input. The state must still be the same afterwards, which shows
    // that the screen does not close on its own.
    Step(120);
    EXPECT_EQ(Current(), "random_insanity_fail_result");
    lost->Object().Find("Bottom/MainMenu")->GetComponent<engine::Button>()->OnClick.Raise();
    ASSERT_TRUE(RunUntil([&] { return Current() == "main_menu"; }, 30)) << Current();
    EXPECT_EQ(results, std::vector<LevelResultType>{LevelResultType::Fail});
    // The states are looked up one by one, so the check is that they were entered, not in which
    // order.
    for (const char* step :
         {"random_insanity_fail_pre_result", "random_insanity_fail_level_destroy",
          "random_insanity_fail_result", "random_insanity_fail_post_result", "random_insanity_level_exit"}) {
        EXPECT_NE(std::ranges::find(entered, step), entered.end()) << step;
    }
    EXPECT_EQ(CachedServices::LevelManager()->CurrentLevel(), nullptr);
}

TEST_F(RandomInsanityFlow, ADrawClosesTheBattlesExitPopupAndEndsOnTheDrawScreen) {
    overrides::DevOverrides().left.isPlayerControlled = false;
    flow->ExecuteTransition(flow::GameFlowTransition::ToRandomInsanityLevel);
    ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr; }, 5));
    // Ending the countdown drafts the rest at random, a short way to the battle without pressing
    // any cards.
    Screen()->TimerController()->SelectionTimer()->CompleteForced();
    ASSERT_TRUE(RunUntil([&] { return Current() == "gameplay_random_insanity"; }, 30)) << Current();
    const auto exitPopup = [] {
        return engine::GetScene().FindComponent<gui::popups::CustomExitConfirmationPopup>();
    };
    gui::helpers::GuiHelper::ShowExitConfirmationPopup({}, {}, {});
    ASSERT_TRUE(RunUntil([&] { return exitPopup() != nullptr; }, 5));

    TeamManager& teams =
        static_cast<LevelManager&>(*CachedServices::LevelManager()).CurrentLevel()->GetTeamManager();
    // Both ships are sunk with no engine step between them. A step after the first could let the
    // battle be decided as a loss before the second goes down.
    teams.LeftTeamEntity()->Controller().ApplyFatalDamage();
    teams.RightTeamEntity()->Controller().ApplyFatalDamage();
    ASSERT_TRUE(RunUntil([&] { return Current() == "random_insanity_draw_result"; }, 90)) << Current();
    EXPECT_EQ(results, std::vector<LevelResultType>{LevelResultType::Draw});
    EXPECT_EQ(exitPopup(), nullptr) << "the popup went with the battle";
    gui::battle::results::DrawResultScreen* draw = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            draw = engine::GetScene().FindComponent<gui::battle::results::DrawResultScreen>();
            return draw != nullptr && draw->Object().IsActiveInHierarchy();
        },
        10));
    Step(120);
    draw->Object().Find("Bottom/MainMenu")->GetComponent<engine::Button>()->OnClick.Raise();
    ASSERT_TRUE(RunUntil([&] { return Current() == "main_menu"; }, 30)) << Current();
    EXPECT_NE(std::ranges::find(entered, "random_insanity_draw_post_result"), entered.end());
}

TEST_F(RandomInsanity, TheDraftScreenNamesEachWeaponsSourceAndOffersWholeGroupsOfFour) {
    // Two ships' first weapons and a supply box's, ten in all: the last two are never offered.
    const auto tanks = CachedServices::Tanks()->GetAllTankConfigs(true);
    std::vector<std::string> pool;
    for (const auto& tank : tanks) {
        for (const std::string& id : tank->WeaponIds()) {
            // Collects nine different weapons; with the one added below there are ten. Repeats are
            // skipped because the screen finds its cells by weapon id.
            if (pool.size() < 9 && std::ranges::find(pool, id) == pool.end()) {
                pool.push_back(id);
            }
        }
    }
    pool.push_back("sea_hound");  // No garage ship carries it.
    ASSERT_EQ(pool.size(), 10u);
    auto draft = std::make_shared<RandomInsanityData>(pool);
    bool closed = false;
    auto settings = std::make_shared<gui::random_insanity::RandomInsanityWeaponSelectionScreenSettings>();
    settings->randomInsanityData = draft;
    settings->onClose = {this, [&] { closed = true; }};
    settings->weaponsService = CachedServices::Weapons();
    settings->tanksService = CachedServices::Tanks();
    settings->localizationService = CachedServices::Localization();
    settings->updaterService = CachedServices::Updater();
    settings->particleSystemsManager = CachedServices::ParticleSystemsManager();
    settings->uiCamera = CachedServices::UiManager()->UiCamera();
    auto screen =
        CachedServices::UiManager()->Show<gui::random_insanity::RandomInsanityWeaponSelectionScreen>(
            flow::RandomInsanityWeaponSelectionState::ScreenAlias, settings);
    ASSERT_TRUE(screen);

    const auto sourceOf = [&](const std::string& id) {
        return screen->TryGetCell(id)
            ->Object()
            .Find("Face/Source/Icon")
            ->GetComponent<engine::Image>()
            ->GetSprite();
    };
    // Several ships can carry the same weapon, and the screen names the first of them in catalogue
    // order. The search runs over the same list to arrive at the same ship.
    const auto firstCarrier = std::ranges::find_if(
        tanks, [&](const auto& tank) { return std::ranges::count(tank->WeaponIds(), pool[0]) > 0; });
    EXPECT_EQ(sourceOf(pool[0]), services::AssetLink((*firstCarrier)->ShipCardAssets())
                                     .GetAsset<vehicles::TankCardAssets>()
                                     ->tankIcon);
    // A weapon that no ship carries has no ship card to show, so its source is the supply box.
    EXPECT_EQ(sourceOf("sea_hound").Path(), "objects/supply_box/weapon");

    screen->TimerController()->SelectionTimer()->CompleteForced();
    ASSERT_TRUE(RunUntil([&] { return closed; }, 20));
    for (const TeamType team : {TeamType::Left, TeamType::Right}) {
        const auto weapons = draft->GetTeamWeapons(team);
        EXPECT_EQ(weapons.size(), 4u);
        // Two groups of four use up indexes 0 to 7. The weapons at 8 and 9 must be on neither
        // side, even though the countdown fills in whatever is left open.
        EXPECT_EQ(std::ranges::count(weapons, pool[8]) + std::ranges::count(weapons, pool[9]), 0);
    }
    CachedServices::UiManager()->Hide(flow::RandomInsanityWeaponSelectionState::ScreenAlias);
    // Hiding takes some steps to finish, and the handle turns false once the screen is gone. The
    // links are checked after that, since until then the screen may still hold what it loaded.
    ASSERT_TRUE(RunUntil([&] { return !screen; }, 5));
    // What the screen loaded went with it: the catalogues' own links hold nothing for it.
    for (const auto& config : CachedServices::Weapons()->GetConfigs(pool)) {
        EXPECT_FALSE(config->guiAssetsLink.IsLoaded()) << config->id;
    }
    for (const auto& tank : tanks) {
        EXPECT_FALSE(tank->ShipCardAssets().IsLoaded()) << tank->ShipCardAssets().AssetGUID();
    }
}

TEST(RandomInsanityCountdown, ShowsMinutesWithinTheHourAndTwoDigitSeconds) {
    using gui::random_insanity::RandomInsanitySelectionTimerPresenter;
    // Hours are dropped rather than added to the minutes: 3661 seconds are 1 hour, 1 minute and 1
    // second and show as 1:01, the same as 61. Time below zero shows as 0:00, so a late tick
    // prints no minus sign.
    for (const auto& [seconds, text] : std::vector<std::pair<int, std::string>>{
             {0, "0:00"}, {9, "0:09"}, {61, "1:01"}, {3599, "59:59"}, {3661, "1:01"}, {-3, "0:00"}}) {
        EXPECT_EQ(RandomInsanitySelectionTimerPresenter::FormatRemaining(seconds), text) << seconds;
    }
}

TEST_F(RandomInsanityFlow, CountdownDraftsWhatIsLeftAtRandom) {
    flow->ExecuteTransition(flow::GameFlowTransition::ToRandomInsanityLevel);
    ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr; }, 5));
    auto* screen = Screen();
    const auto draft =
        dynamic_cast<flow::PrepareRandomInsanityLevelState&>(sequence->StartState()).RandomInsanityData();
    // The countdown has to be running before it is forced to its end, or the test would not show
    // that the countdown did the drafting.
    ASSERT_TRUE(screen->TimerController()->SelectionTimer()->IsTimerWorking());
    screen->TimerController()->SelectionTimer()->CompleteForced();
    // When the wait fails, the message names the state in which the player's and the computer's
    // selection stopped, and whether the timer was still running.
    ASSERT_TRUE(RunUntil([&] { return Current() != "weapon_selection_random_insanity"; }, 20))
        << screen->FlowController()->PlayerFlow()->Sequencer()->CurrentState()->StateAlias() << " "
        << screen->FlowController()->AiFlow()->Sequencer()->CurrentState()->StateAlias() << " "
        << screen->TimerController()->SelectionTimer()->IsTimerWorking();
    for (const TeamType team : {TeamType::Left, TeamType::Right}) {
        EXPECT_EQ(draft->GetTeamWeapons(team).size(), 4u);
    }
    std::vector<std::string> all = draft->GetTeamWeapons(TeamType::Left);
    for (const auto& id : draft->GetTeamWeapons(TeamType::Right)) {
        all.push_back(id);
    }
    // Who gets which weapon is random, so both lists are sorted before they are compared. Equal
    // lists mean that no weapon was lost and none was given out twice.
    std::ranges::sort(all);
    auto pool = draft->AvailableWeapons();
    std::ranges::sort(pool);
    EXPECT_EQ(all, pool) << "every weapon of the pool went to one side";
}

}  // namespace
}  // namespace game::level

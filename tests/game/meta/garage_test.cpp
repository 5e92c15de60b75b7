/*
 * Drives the started garage services through a player's actions, such as unlocking, levelling,
 * merging weapons and ending a battle, and compares levels, coins, equipment and analytics
 * afterwards. Tests of the fixture reach the services through CachedServices, and write the saves
 * through Prefs() when a state is quicker to set than to earn. Cases written with plain TEST build
 * a config, helper or list by hand and need no services. Weapon values are snapshots whose
 * equality ignores the level, so a test reads the lists again after a change and can still find
 * the same copy in them.
 */
#include <map>
#include <set>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/codec.h"
#include "engine/core/text.h"
#include "framework/custom_player_prefs.h"
#include "game/analytics/analytics_ids.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/battle/weapons/weapon_data.h"
#include "game/content/configs/artifacts.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/tank_economy_settings.h"
#include "game/content/settings/weapon_settings.h"
#include "game/content/settings/weapon_upgrade_settings.h"
#include "game/flow/helpers/user_progress_helper.h"
#include "game/meta/garage/catalogue_services.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/garage/experience_bonus_services.h"
#include "game/meta/garage/experience_config.h"
#include "game/meta/garage/game_service.h"
#include "game/meta/garage/power_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/tanks_services.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/garage/weapons_service.h"
#include "game/meta/garage_fixture.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/garage_prefs.h"
#include "game/meta/prefs/player_prefs_keys.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/services/cached_services.h"

namespace game::meta {
namespace {

namespace CachedServices = services::CachedServices;
using testing::ElementsAre;
using testing::ThrowsMessage;

// The accessors look the service up on each call, so they reach the new services after a restart.
// They are static so that lambdas without a capture, as used with ThrowsMessage, can call them.
class Garage : public support::GarageTest {
protected:
    static ITanksService& Tanks() { return *CachedServices::Tanks(); }
    static ITanksUpgradeService& Upgrades() { return *CachedServices::TanksUpgrade(); }
    static IEquipmentService& Equipment() { return *CachedServices::EquipmentService(); }
    static IEquipmentMergeService& Merge() { return *CachedServices::MergeService(); }
    static IWeaponsUpgradeService& WeaponUpgrades() { return *CachedServices::WeaponsUpgrade(); }
    static IPlayerPrefsService& Prefs() { return *CachedServices::PlayerPrefs(); }
    static const content::IExternalGameSettingsService& Settings() {
        return *CachedServices::ExternalGameSettingsService();
    }

    // The last argument validates the coins at once. Unvalidated coins would show in the balance,
    // but taking them would fail with "Not enough currency."
    static void GiveCoins(int count) {
        Prefs().SoftCurrency().AddCurrency(count, game::analytics::EventSourceTypes::None, true);
    }
    static int Coins() { return Prefs().SoftCurrency().CurrencyCount(); }
    // The total experience at which a ship may leave this level, counted from zero and not from
    // the level before: reaching ExperienceOf(3) allows level 4.
    static int ExperienceOf(int level) {
        return Settings().GetTankUpgradeExperienceContainer().GetConfigByLevel(level).Experience();
    }
    // The price of the step from this level to the next, so going from 2 to 4 costs LevelPrice 2
    // plus LevelPrice 3.
    static int LevelPrice(const std::string& tank, int level) {
        return Settings()
            .GetTanksUpgradeContainer()
            .GetConfigsByTankId(tank)
            .GetConfigByLevel(level)
            .CoinsCount();
    }
    static std::vector<std::string> Ids(const std::vector<WeaponEquipmentData>& weapons) {
        std::vector<std::string> ids;
        for (const auto& weapon : weapons) {
            ids.push_back(weapon.Id());
        }
        return ids;
    }
    // Adds a new copy to the inventory without equipping it on a ship. Two calls with the same
    // arguments give two different copies, and the returned value keeps its level when the stored
    // record is upgraded later.
    static WeaponEquipmentData Owned(const std::string& id, int level, WeaponRarity rarity) {
        auto weapon = EquipmentDataFactory::CreateWeaponEquipmentData(id, level, rarity);
        Equipment().AddWeapon(weapon);
        return weapon;
    }
};

TEST_F(Garage, UnlockingAShipEquipsItsDefaultsOnce) {
    EXPECT_FALSE(Tanks().IsTankUnlocked("sloop"));
    ASSERT_TRUE(Tanks().TryUnlockTank("sloop"));
    EXPECT_FALSE(Tanks().TryUnlockTank("sloop"));
    EXPECT_EQ(Tanks().GetLevel("sloop"), 1);

    const auto equipped = Equipment().GetEquippedWeapons("sloop");
    EXPECT_THAT(Ids(equipped), ElementsAre("deck_gun", "hailstorm"));
    EXPECT_EQ(equipped[0].WeaponLevel(), 1);
    EXPECT_EQ(equipped[0].GetWeaponRarity(), WeaponRarity::Common);
    EXPECT_EQ(Ids(Equipment().GetAllWeapons()), Ids(equipped));
    EXPECT_EQ(Equipment().GetAllSkins("sloop").size(), 2u);
    EXPECT_EQ(Equipment().GetEquippedSkin("sloop")->Id(), "sloop_blue");
    EXPECT_TRUE(Prefs().Tank().IsTankDefaultEquipped("sloop"));

    // The ship already has its defaults, so validating again must not hand out a second set: the
    // inventory stays at two weapons.
    Tanks().ValidateUnlockedTanksEquipment();
    EXPECT_EQ(Equipment().GetAllWeapons().size(), 2u);
    // This list is wider than the inventory: gull_raid is in it although no copy is owned.
    // Unlocking the tug then appends shatterpot, and no id appears twice.
    EXPECT_THAT(Tanks().GetAllUnlockedWeaponsIds(), ElementsAre("deck_gun", "hailstorm", "gull_raid"));
    Tanks().TryUnlockTank("tug");
    EXPECT_THAT(Tanks().GetAllUnlockedWeaponsIds(),
                ElementsAre("deck_gun", "hailstorm", "gull_raid", "shatterpot"));
}

TEST_F(Garage, ListsLeaveOutDebugShipsOnlyWhenAsked) {
    EXPECT_THAT(Tanks().GetAllVehicleIds(true), ElementsAre("sloop", "tug"));
    EXPECT_THAT(Tanks().GetAllVehicleIds(false), ElementsAre("sloop", "tug", "viking"));
    // A debug ship is left out of the filtered list but remains a valid id; only an id without a
    // config, such as ghost, is refused.
    EXPECT_TRUE(Tanks().IsTankValid("viking"));
    EXPECT_THAT([] { Tanks().ValidateTankId("ghost"); },
                ThrowsMessage<TanksServiceException>("Tanks storage is not contain tank ghost."));
    EXPECT_FALSE(Tanks().IsProgressionTank("sloop"));
    EXPECT_TRUE(Tanks().GetAllProgressionTankLevels(false).empty());
}

TEST_F(Garage, ExcludingTheDebugShipsDropsThemForGood) {
    TanksStorage storage;
    for (const char* ship : {"ships/sloop/config", "ships/tug/config", "ships/viking/config"}) {
        storage.configs.push_back(engine::LoadAsset<meta::TankConfig>(ship));
    }
    // Of these ids ghost matches no config and is passed over, while viking and sloop lose theirs.
    // The storage is built here, so the running service keeps its ships.
    storage.debugTankIds = {"viking", "ghost", "sloop"};
    std::vector<std::string> lines;
    GetEngine().OnLog.Add(this, [&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    GetEngine().SetLogEnabled(true);
    storage.ExcludeDebugTanks();
    ASSERT_EQ(storage.configs.size(), 1u);
    EXPECT_EQ(storage.configs.front()->Id(), "tug");
    EXPECT_TRUE(storage.debugTankIds.empty());
    EXPECT_EQ(lines, std::vector<std::string>{"=== Debug tanks was successfully excluded ==="});
    // The handler writes into the local lines, so it must be gone before that vector is.
    GetEngine().OnLog.RemoveAll(this);
}

TEST_F(Garage, AShipsWeaponIsUnlockedFromLevelOne) {
    Prefs().Weapon().SetWeaponLevel("sloop", "deck_gun", 1);
    Prefs().Weapon().SetWeaponLevel("sloop", "hailstorm", 3);
    // The concrete class is needed for the overloads below. A dynamic_cast to a reference throws
    // std::bad_cast if another class is bound, so a wrong binding fails here.
    const auto& weapons = dynamic_cast<const WeaponsService&>(*CachedServices::Weapons());
    EXPECT_FALSE(WeaponsService::IsWeaponUnlocked(0));
    EXPECT_TRUE(WeaponsService::IsWeaponUnlocked(1));
    EXPECT_TRUE(weapons.IsWeaponUnlocked("sloop", "deck_gun"));
    EXPECT_FALSE(weapons.IsWeaponUnlocked("sloop", "gull_raid"));
    // A weapon with no stored level, here gull_raid, counts as locked. The others come back in the
    // order in which they were asked for.
    EXPECT_THAT(weapons.GetUnlockedWeaponsIds("sloop", {"deck_gun", "gull_raid", "hailstorm"}),
                ElementsAre("deck_gun", "hailstorm"));
}

TEST_F(Garage, AStoredShipThatNoLongerExistsGivesWayToTheDefault) {
    Prefs().Tank().SetCurrentTankId("ghost");
    // The restart keeps the saves, so the services start with an id that has no config and must
    // fall back while resolving it.
    RestartGame();
    StartServices();
    EXPECT_EQ(Tanks().CurrentPlayerVehicleId(), "sloop");
}

TEST_F(Garage, AShipIsReadyToUnlockAtItsBlockingShipsLevel) {
    const int needed = Tanks().GetUnlockConfig("tug").BlockTankLevel();
    ASSERT_EQ(Tanks().GetUnlockConfig("tug").BlockTankId(), "sloop");
    // Despite its name the call answers ships that could be unlocked now, not those that already
    // are. The sloop is absent both before and after its own unlocking, and the tug waits for the
    // sloop's level.
    EXPECT_TRUE(Tanks().GetUnlockedTank().empty());
    Tanks().TryUnlockTank("sloop");
    // Setting the level directly skips experience and coins. It also needs a required level of at
    // least 2, since the prefs refuse to store a level below 1.
    Prefs().Tank().SetTankLevel("sloop", needed - 1);
    EXPECT_TRUE(Tanks().GetUnlockedTank().empty());
    Prefs().Tank().SetTankLevel("sloop", needed);
    EXPECT_THAT(Tanks().GetUnlockedTank(), ElementsAre("tug"));
}

TEST_F(Garage, ExperienceRaisesLevelsFreeOrForCoins) {
    Tanks().TryUnlockTank("sloop");
    Upgrades().AddTankExperience("sloop", ExperienceOf(1) - 1);
    // With false the upgrade is free and depends on experience alone: one point short refuses it,
    // and the exact amount is enough.
    EXPECT_FALSE(Upgrades().TryUpgradeTankLevel("sloop", false));
    Upgrades().AddTankExperience("sloop", 1);
    EXPECT_TRUE(Upgrades().TryUpgradeTankLevel("sloop", false));
    EXPECT_EQ(Tanks().GetLevel("sloop"), 2);

    // The total becomes exactly ExperienceOf(3), so two levels, 2 to 3 and 3 to 4, are open at
    // once and the paid upgrade takes both in one call.
    Upgrades().AddTankExperience("sloop", ExperienceOf(3) - ExperienceOf(1));
    const int price = LevelPrice("sloop", 2) + LevelPrice("sloop", 3);
    EXPECT_EQ(Upgrades().GetCoinsCountToLevelUp("sloop", 4), price);
    GiveCoins(price - 1);
    // The paid upgrade is all or nothing: one coin short of the full price leaves the ship at
    // level 2 instead of buying the first step.
    EXPECT_FALSE(Upgrades().TryUpgradeTankLevel("sloop", true));
    EXPECT_EQ(Tanks().GetLevel("sloop"), 2);
    GiveCoins(1);
    EXPECT_TRUE(Upgrades().TryUpgradeTankLevel("sloop", true));
    EXPECT_EQ(Tanks().GetLevel("sloop"), 4);
    EXPECT_EQ(Coins(), 0);
    int levelEvents = 0;
    for (const auto& entry : Journal().entries) {
        levelEvents += entry.eventId == "upgrade_tank" ? 1 : 0;
    }
    // One event per level gained and not per call: 1 to 2 from the free upgrade, then 2 to 3 and 3
    // to 4 from the single paid one. The refused attempts report none.
    EXPECT_EQ(levelEvents, 3);
    EXPECT_EQ(Upgrades().GetTankLevelStartExperience("sloop"), ExperienceOf(3));
    const int maxLevel = Tanks().GetTankConfig("sloop")->MaxLevel();
    EXPECT_EQ(Upgrades().GetLevelByExperience("sloop", 1'000'000), maxLevel);
}

// A hand-edited save: a level out of the ship's range is read as the nearest valid one, and stays stored.
TEST_F(Garage, AStoredLevelOutOfRangeIsReadWithinIt) {
    const std::string key = PlayerPrefsHelper::GetFinalKey(PlayerPrefsKeys::TankLevel, "sloop");
    const int maxLevel = Tanks().GetTankConfig("sloop")->MaxLevel();
    // Writing under the final key goes round the range check that the prefs make on setting a
    // level, as an edited save would.
    framework::CustomPlayerPrefs::SetInt(key, 30);
    EXPECT_EQ(Tanks().GetLevel("sloop"), maxLevel);
    EXPECT_TRUE(Tanks().IsMaxLevelReached("sloop"));
    Upgrades().AddTankExperience("sloop", 1'000'000);
    EXPECT_FALSE(Upgrades().TryUpgradeTankLevel("sloop", false));
    // Neither reading the level nor the refused upgrade writes the corrected value back.
    EXPECT_EQ(framework::CustomPlayerPrefs::GetInt(key), 30);
    framework::CustomPlayerPrefs::SetInt(key, -3);
    // The lower end for reading is 0, which means locked, although the prefs accept 1 as the
    // smallest level to store.
    EXPECT_EQ(Tanks().GetLevel("sloop"), 0);
    EXPECT_FALSE(Tanks().IsTankUnlocked("sloop"));
}

TEST_F(Garage, BooksAddExperienceAndCannotBeOverspent) {
    Tanks().TryUnlockTank("sloop");
    Prefs().GetExperienceBookPrefs().AddBooks(ExperienceBookType::Rare, 2);
    const int bonus = Upgrades().GetExperienceBookBonus(ExperienceBookType::Rare);
    // Books in hand count towards the answer before they are used. The comparison is computed from
    // the shipped numbers, so the test holds whether or not two books are enough for level 2.
    EXPECT_EQ(Upgrades().IsUpgradePossible("sloop"), 2 * bonus >= ExperienceOf(1));
    EXPECT_THAT([] { Upgrades().UseBooks("sloop", ExperienceBookType::Rare, 3); },
                ThrowsMessage<TanksUpgradeServiceException>("Invalid using books count"));
    // Both books can still be used, which shows that the refused call for three took none of them.
    Upgrades().UseBooks("sloop", ExperienceBookType::Rare, 2);
    EXPECT_EQ(Upgrades().GetTankExperience("sloop"), 2 * bonus);
    EXPECT_EQ(Prefs().GetExperienceBookPrefs().GetBooksCount(ExperienceBookType::Rare), 0);
}

// The first entry of a type counts; a type without one is named in the failure.
TEST(ExperienceBookConfigTable, AnswersTheFirstEntryOfATypeAndNamesAMissingOne) {
    // Rare is listed twice on purpose: a table filled by overwriting would answer 9, while the
    // search from the front answers 150.
    const auto config = engine::FromJsonText<ExperienceBookConfig>(R"({ "booksExperienceBonusList": [
        { "bookType": "Rare", "experience": 150 }, { "bookType": "Epic", "experience": 500 },
        { "bookType": "Rare", "experience": 9 } ] })");
    EXPECT_EQ(config.GetExperienceBonus(ExperienceBookType::Rare), 150);
    EXPECT_EQ(config.GetExperienceBonus(ExperienceBookType::Epic), 500);
    EXPECT_THAT([&] { config.GetExperienceBonus(ExperienceBookType::Legendary); },
                ThrowsMessage<VehicleUpgradeException>("Experience bonus for book Legendary wasn't set"));
}

// The helper adds to what the table holds: a second fill without emptying sets the result again and counts
// the deeds once more. Damage counts only when the battle was not won; the first win doubles the rest.
TEST(ExperienceBonusHelperTable, AddsTheDeedsToWhatTheTableHolds) {
    ExperienceConfig config;
    config.winBonus = 50;
    config.loseBonus = 10;
    config.perfectShotBonus = 10;
    config.deconstructionAnimalBonus = 2;
    config.deconstructionBonusLimit = 3;
    config.enableFirstBattleWinMultiplier = true;
    config.firstBattleWinMultiplier = 2;
    const ExperienceBonusHelper helper(config);
    // The actions cover one animal, one perfect shot and damage of 50 out of 100, which is 50 per
    // cent.
    const std::vector<meta::ProgressionAction> actions{meta::DeconstructionProgressionAction{true},
                                                       meta::PerfectShotProgressionAction{},
                                                       meta::EnemyDamagedAction{50, 100}};
    using Type = ExperienceBonusType;

    std::map<Type, int> table;
    helper.FillLevelExperienceBonuses(table, actions, LevelResultType::Success, false);
    EXPECT_EQ(table, (std::map<Type, int>{
                         {Type::ResultWin, 50}, {Type::Deconstruction, 2}, {Type::PerfectShot, 10}}));
    // The win is set again and stays 50. Deconstruction would be 2 + 2 = 4 but stops at the limit
    // of 3, and the perfect shots add up to 20. The first win then adds (2 - 1) times 50 + 3 + 20,
    // which is 73.
    helper.FillLevelExperienceBonuses(table, actions, LevelResultType::Success, true);
    EXPECT_EQ(table, (std::map<Type, int>{{Type::ResultWin, 50},
                                          {Type::Deconstruction, 3},
                                          {Type::PerfectShot, 20},
                                          {Type::FirstVictoryPerDay, 73}}));

    std::map<Type, int> lost;
    // The first-win flag is passed as true here too, and must have no effect on a lost battle.
    helper.FillLevelExperienceBonuses(lost, actions, LevelResultType::Fail, true);
    EXPECT_EQ(lost.at(Type::ResultLose), 10);
    EXPECT_FALSE(lost.contains(Type::ResultWin));
    EXPECT_FALSE(lost.contains(Type::FirstVictoryPerDay));
    EXPECT_EQ(lost.at(Type::EnemyDamaged), 5);  // Five whole chunks of 10 per cent.
}

TEST_F(Garage, PromotionTakesCardsAndCoinsUpToSeven) {
    Tanks().TryUnlockTank("sloop");
    const auto cards = Upgrades().GetCardsCountToPromote("sloop");
    const int coins = Upgrades().GetCoinsCountToPromote("sloop");
    ASSERT_TRUE(cards);
    Upgrades().AddTankCards("sloop", *cards, game::analytics::EventSourceTypes::None);
    // The cards are there but the coins are not. The refusal must keep the cards, because the next
    // attempt succeeds without adding more.
    EXPECT_FALSE(Upgrades().TryPromoteTank("sloop"));
    GiveCoins(coins);
    EXPECT_TRUE(Upgrades().TryPromoteTank("sloop"));
    EXPECT_EQ(Tanks().GetTankPromotion("sloop"), 1);
    EXPECT_EQ(Upgrades().GetTankCardsCount("sloop"), 0);
    EXPECT_EQ(Coins(), 0);
    Prefs().Tank().SetTankPromotion("sloop", 6);
    EXPECT_FALSE(Tanks().IsMaxPromotionReached("sloop"));
    Prefs().Tank().SetTankPromotion("sloop", 7);
    EXPECT_TRUE(Tanks().IsMaxPromotionReached("sloop"));
    // At the highest promotion there is no next price, so the card count is empty. Callers have to
    // test it before reading it, as the ASSERT_TRUE above does.
    EXPECT_EQ(Upgrades().GetCardsCountToPromote("sloop"), std::nullopt);
    EXPECT_FALSE(Upgrades().TryPromoteTank("sloop"));
}

TEST_F(Garage, AWeaponsPriceFollowsItsLevelThroughTheRarities) {
    const auto& costs = Settings().GetWeaponUpgradeCostContainer().GetConfigById("deck_gun");
    const int commonMax = CachedServices::Weapons()->GetMaxLevel(WeaponRarity::Common);
    // The level picks the price list, not the rarity of the copy: a rare copy at level 2 still
    // pays the common price for level 2. Only above the common maximum does the rare list apply.
    const auto rareLow = Owned("deck_gun", 2, WeaponRarity::Rare);
    EXPECT_EQ(WeaponUpgrades().GetCoinsCountToLevelUp(rareLow),
              costs.GetConfigByRarity(WeaponRarity::Common).GetUpgradePrice(2));
    const auto rareHigh = Owned("deck_gun", commonMax + 1, WeaponRarity::Rare);
    EXPECT_EQ(WeaponUpgrades().GetCoinsCountToLevelUp(rareHigh),
              costs.GetConfigByRarity(WeaponRarity::Rare).GetUpgradePrice(commonMax + 1));
    const auto all = costs.GetAllCostsForLevels();
    EXPECT_EQ(WeaponUpgrades().GetCoinsCountSpentOnUpgradeWeapon(Owned("deck_gun", 1, WeaponRarity::Common)),
              0);
    // The flat list starts with the step from level 1 to 2 at index 0, so a copy at level 3 has
    // cost the first two entries and one at level 1 nothing.
    EXPECT_EQ(WeaponUpgrades().GetCoinsCountSpentOnUpgradeWeapon(Owned("deck_gun", 3, WeaponRarity::Common)),
              all[0] + all[1]);

    const auto atMax = Owned("deck_gun", commonMax, WeaponRarity::Common);
    GiveCoins(100000);
    // With coins in plenty, only the maximum level can be the reason for the refusal.
    EXPECT_FALSE(WeaponUpgrades().IsAvailableToUpgrade(atMax));
}

// An upgraded copy is rewritten on every ship that carries it, so that no stale level can be upgraded again
// over the owned record.
TEST_F(Garage, AnUpgradeRewritesTheCopyOnEveryShip) {
    Tanks().TryUnlockTank("sloop");
    Tanks().TryUnlockTank("tug");
    const WeaponEquipmentData shared = Equipment().GetEquippedWeapons("sloop")[0];
    auto tugWeapons = Equipment().GetEquippedWeapons("tug");
    // Both ships now carry the same copy, with one unique id, and not two similar weapons.
    tugWeapons[0] = shared;
    Equipment().EquipWeapons(tugWeapons, "tug");

    GiveCoins(WeaponUpgrades().GetCoinsCountToLevelUp(shared));
    ASSERT_TRUE(WeaponUpgrades().TryUpgradeWeapon(shared, "sloop"));
    EXPECT_EQ(Coins(), 0);
    for (const char* ship : {"sloop", "tug"}) {
        EXPECT_EQ(Equipment().GetEquippedWeapons(ship)[0].WeaponLevel(), 2) << ship;
    }
    // The list needs a name, since std::ranges::find on a temporary vector returns no usable
    // iterator. The search by shared works although that snapshot still says level 1, because the
    // level takes no part in equality.
    const auto owned = Equipment().GetAllWeapons();
    EXPECT_EQ(std::ranges::find(owned, shared)->WeaponLevel(), 2);

    GiveCoins(100000);
    // This upgrade starts from the tug's copy, which must already say 2 to arrive at 3. Had the
    // tug kept level 1, the same call would have written level 2 over the owned record.
    ASSERT_TRUE(WeaponUpgrades().TryUpgradeWeapon(Equipment().GetEquippedWeapons("tug")[0], "tug"));
    const auto ownedAfter = Equipment().GetAllWeapons();
    EXPECT_EQ(std::ranges::find(ownedAfter, shared)->WeaponLevel(), 3);
    EXPECT_EQ(Equipment().GetEquippedWeapons("sloop")[0].WeaponLevel(), 3);
}

TEST_F(Garage, ThreeEqualCopiesMergeIntoTheNextRarityAndRefundTheirUpgrades) {
    Tanks().TryUnlockTank("sloop");
    // Different levels do not stand in the way of a merge; id and rarity have to match. The levels
    // matter only for the refund.
    const std::vector copies{Owned("gull_raid", 1, WeaponRarity::Rare),
                             Owned("gull_raid", 4, WeaponRarity::Rare),
                             Owned("gull_raid", 7, WeaponRarity::Rare)};
    // The shipped prices of the gull raid's levels run 50, 80, 120, 170, 230 and then 300: the level-4 copy
    // cost 50 + 80 + 120 = 250 and the level-7 copy 250 + 170 + 230 + 300 = 950.
    const int refund = 250 + 950;
    auto equipped = Equipment().GetEquippedWeapons("sloop");
    equipped.push_back(copies[1]);
    equipped.push_back(copies[2]);
    Equipment().EquipWeapons(equipped, "sloop");
    const std::size_t ownedBefore = Equipment().GetAllWeapons().size();

    std::optional<WeaponEquipmentData> merged;
    ASSERT_TRUE(Merge().TryMergeWeapons(copies, merged));
    EXPECT_EQ(merged->GetWeaponRarity(), WeaponRarity::Epic);
    EXPECT_EQ(merged->WeaponLevel(), 1);
    EXPECT_EQ(Coins(), refund);
    const auto owned = Equipment().GetAllWeapons();
    // Three copies leave and one new copy comes in, so the inventory shrinks by two.
    EXPECT_EQ(owned.size(), ownedBefore - 2);
    for (const auto& copy : copies) {
        EXPECT_EQ(std::ranges::find(owned, copy), owned.end());
    }
    // The merged copy takes the first consumed copy's place, and the other goes.
    EXPECT_THAT(Ids(Equipment().GetEquippedWeapons("sloop")),
                ElementsAre("deck_gun", "hailstorm", "gull_raid"));
    EXPECT_EQ(Equipment().GetEquippedWeapons("sloop")[2], *merged);
}

// Each list of copies, and whether it may merge.
TEST_F(Garage, OnlyThreeOwnedDistinctEqualCopiesMayMerge) {
    const auto a = Owned("barnacle", 1, WeaponRarity::Common);
    const auto b = Owned("barnacle", 2, WeaponRarity::Common);
    const auto c = Owned("barnacle", 3, WeaponRarity::Common);
    const auto rare = Owned("barnacle", 1, WeaponRarity::Rare);
    const auto other = Owned("hailstorm", 1, WeaponRarity::Common);
    const auto stranger =
        EquipmentDataFactory::CreateWeaponEquipmentData("barnacle", 1, WeaponRarity::Common);
    const auto legendary = {Owned("barnacle", 1, WeaponRarity::Legendary),
                            Owned("barnacle", 1, WeaponRarity::Legendary),
                            Owned("barnacle", 1, WeaponRarity::Legendary)};
    // The first row differs only in level and may merge. The refused rows are, in order: too few
    // copies, another rarity, another weapon, a copy that was not added to the inventory, the same
    // copy twice, four entries, and legendary copies, which have no higher rarity to become.
    struct Case {
        std::vector<WeaponEquipmentData> copies;
        bool available;
    } cases[] = {
        {{a, b, c}, true},         {{a, b}, false},    {{a, b, rare}, false}, {{a, b, other}, false},
        {{a, b, stranger}, false}, {{a, a, b}, false}, {{a, b, c, a}, false}, {legendary, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Merge().IsWeaponsMergeAvailable(cases[i].copies), cases[i].available) << i;
    }
    std::optional<WeaponEquipmentData> merged;
    // Copy b is at level 2, so a refund for it would show in the coins. The refusal must leave
    // both the coins and the result untouched.
    EXPECT_FALSE(Merge().TryMergeWeapons({a, a, b}, merged));
    EXPECT_FALSE(merged);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(Garage, PowerGrowsWithHealthAndDamage) {
    const IPowerService& power = *CachedServices::PowerService();
    // A rare deck gun adds 0.15 of its damage, and level 3 multiplies by 1.2, in single precision and
    // rounding up: 0.15f * 100 lands just above 15, so the bonus is 16, and 1.2f * 116 = 139.2 gives 140.
    EXPECT_EQ(power.CalculateDamage(100, "deck_gun", 3, WeaponRarity::Rare), 140);

    EXPECT_EQ(power.CalculateHealth(1000, 1, {}), 1000);  // The first level's factor is 1.
    // Without weapons there is no damage, and the product under the root is zero.
    EXPECT_EQ(power.CalculatePower(1000, 1, {}, 0), 0);
    const WeaponsDamage weapons{
        {100, EquipmentDataFactory::CreateWeaponEquipmentData("deck_gun", 1, WeaponRarity::Common)}};
    EXPECT_EQ(power.CalculateDamage(weapons), 100);
    EXPECT_EQ(power.CalculateHealth(1000, 1, weapons), 1000);
    // sqrt(1000 / (1 - 0.2) * 100) = 353.553, times the service's 2.371 is 838.28.
    EXPECT_EQ(power.CalculatePower(1000, 1, weapons, 0.2f), 838);
    EXPECT_EQ(CustomVehicleUpgradeData({10, 20, 30}, 0).CalculateHealth(), 10);
    EXPECT_EQ(CustomVehicleUpgradeData({10, 20, 30}, 1).CalculateHealth(), 20);
    // The second argument is an index from 0 into the list, and one past the end answers the last
    // entry: index 9 of three values gives 30.
    EXPECT_EQ(CustomVehicleUpgradeData({10, 20, 30}, 9).CalculateHealth(), 30);
}

// The level calculates at its completion and again at its destruction: the second calculation must give the
// same, and an exit must not keep the earlier result.
TEST_F(Garage, EachExperienceCalculationStartsAfresh) {
    auto& bonus = *CachedServices::ExperienceBonusService();
    // Config() is reached through the concrete class, so that the expected sums follow the loaded
    // values. The static_cast relies on that class being the one bound.
    const auto& config = static_cast<const ExperienceBonusService&>(bonus).Config();
    Tanks().TryUnlockTank("sloop");
    Prefs().BattleStatistic().IncrementBattleStatistics("sloop",
                                                        LevelResultType::Success);  // Not the first win.
    bonus.RegisterLevelAction(meta::PerfectShotProgressionAction{});
    bonus.CalculateLevelExperienceBonus(LevelResultType::Success, "sloop");
    const int first = bonus.CurrentLevelExperienceBonus();
    EXPECT_EQ(first, config.winBonus + config.perfectShotBonus);
    // The registered actions outlive a calculation, while its result is replaced. Adding to the
    // old table would count the perfect shot twice.
    bonus.CalculateLevelExperienceBonus(LevelResultType::Success, "sloop");
    EXPECT_EQ(bonus.CurrentLevelExperienceBonus(), first);
    // An exit is paid like a defeat. The win bonus from the calculation before must be gone, and
    // the registered shot must still count.
    bonus.CalculateLevelExperienceBonus(LevelResultType::Exit, "sloop");
    EXPECT_EQ(bonus.GetWinExperienceBonus(), 0);
    EXPECT_EQ(bonus.GetLoseExperienceBonus(), config.loseBonus);
    EXPECT_EQ(bonus.GetPerfectShotsCounter(), 1);

    // Resetting drops the registered actions as well, so the next battle starts without the
    // perfect shot.
    bonus.ResetLevelExperienceBonus();
    for (int i = 0; i < 12; ++i) {
        bonus.RegisterLevelAction(meta::DeconstructionProgressionAction{true});
    }
    bonus.CalculateLevelExperienceBonus(LevelResultType::Draw, "sloop");
    EXPECT_EQ(bonus.GetDestructionExperienceBonus(), config.deconstructionBonusLimit);
    bonus.ResetLevelExperienceBonus();
    // After a reset there is no calculated bonus to multiply, so a calculation has to come first.
    EXPECT_THROW(bonus.MultiplyLevelExperienceBonus(2), ExperienceBonusServiceException);
}

TEST_F(Garage, TheBattlesExperienceCanBeGrantedAtOnce) {
    auto& bonus = *CachedServices::ExperienceBonusService();
    const std::string ship = Tanks().CurrentPlayerVehicleId();
    bonus.CalculateLevelExperienceBonus(LevelResultType::Fail, ship);
    const int earned = bonus.CurrentLevelExperienceBonus();
    // A bonus of zero would let the checks below pass without any grant.
    ASSERT_GT(earned, 0);
    const int before = CachedServices::TanksUpgrade()->GetTankExperience(ship);
    flow::GameFlowHelper::ApplyLevelExperience();
    EXPECT_EQ(CachedServices::TanksUpgrade()->GetTankExperience(ship), before + earned);
    // Granting also clears the bonus, so the same battle is not paid again from it.
    EXPECT_EQ(bonus.CurrentLevelExperienceBonus(), 0);
}

TEST_F(Garage, TheFirstWinOfTheDayCountsTwice) {
    auto& bonus = *CachedServices::ExperienceBonusService();
    const auto& config = static_cast<const ExperienceBonusService&>(bonus).Config();
    ASSERT_TRUE(config.enableFirstBattleWinMultiplier);
    // No victory is stored yet, so the multiplier is ready. Only the part above 1 is added as an
    // extra, rounded up: a multiplier of 1.5 on a win bonus of 25 would give 25 + 13 = 38.
    bonus.CalculateLevelExperienceBonus(LevelResultType::Success, "sloop");
    EXPECT_EQ(bonus.CurrentLevelExperienceBonus(),
              config.winBonus +
                  static_cast<int>(std::ceil((config.firstBattleWinMultiplier - 1) * config.winBonus)));
}

// A config loads whatever its reset times say; they are read, and found wanting, only when a win asks.
TEST(ExperienceConfigTimes, AreSortedOnFirstUseAndFailOnlyThen) {
    // The later time comes first here, and sorting the texts would keep it there, since "18" sorts
    // before "6". The order must come from the parsed times.
    const auto sorted = engine::FromJsonText<ExperienceConfig>(
        R"({ "multipliedRewardResetTimeSpans": ["18:00:00", "6:30:00"] })");
    EXPECT_THAT(sorted.MultipliedRewardResetTimeSpans(),
                ElementsAre(engine::TimeSpan(6, 30, 0), engine::TimeSpan(18, 0, 0)));

    const auto empty = engine::FromJsonText<ExperienceConfig>(R"({ "multipliedRewardResetTimeSpans": [] })");
    EXPECT_THROW(empty.MultipliedRewardResetTimeSpans(), ProgressionException);
    // One valid entry does not save the list: the first use fails and names the text that could
    // not be read.
    const auto wrong = engine::FromJsonText<ExperienceConfig>(
        R"({ "multipliedRewardResetTimeSpans": ["6:00:00", "dawn"] })");
    EXPECT_THAT(
        [&] { wrong.MultipliedRewardResetTimeSpans(); },
        ThrowsMessage<engine::FormatException>("String 'dawn' was not recognized as a valid TimeSpan."));
}

TEST_F(Garage, PausingStopsTimeUntilTheResume) {
    auto& game = *CachedServices::Game();
    game.PauseGame(true, "Tutorial");
    Step();
    EXPECT_TRUE(game.IsGamePaused());
    EXPECT_EQ(engine::Time().Scale(), 0);
    // The resume gives a different text from the pause and still ends it, so the text does not
    // pair the two calls.
    game.PauseGame(false, "Show InGame exit popup");
    Step();
    EXPECT_FALSE(game.IsGamePaused());
    EXPECT_EQ(engine::Time().Scale(), 1);
}

}  // namespace
}  // namespace game::meta

namespace game::meta {
namespace {

// The lists hold 3, 2 and 4 entries, so the shortest decides and two are made. The maker passed in
// ignores its arguments, which lets empty assets stand for loaded ones, and its counter shows one
// call per result.
TEST(WeaponData, IsMadeAsFarAsAllThreeListsReach) {
    const std::vector<engine::Asset<content::WeaponConfig>> configs(3);
    const std::vector<engine::Asset<weapons::WeaponAssets>> assets(2);
    const std::vector<engine::Asset<content::WeaponGuiAssets>> icons(4);
    int made = 0;
    const auto data =
        IWeaponsService::LoadWeaponData(configs, assets, icons, [&](const auto&, const auto&, const auto&) {
            ++made;
            return std::make_shared<weapons::WeaponData>();
        });
    EXPECT_EQ(data.size(), 2u);
    EXPECT_EQ(made, 2);
}

}  // namespace
}  // namespace game::meta

/*
 * Checks the classes that keep the player's progress in CustomPlayerPrefs: their keys, limits,
 * defaults and failures. Most tests change a value through one prefs class and read it back
 * through the same class, or read the raw key to pin down the stored form. Raw writes set up
 * states that the classes themselves would refuse or take long to reach. Time comes from the
 * engine's wall clock, which tests set or advance, and balance changes are read from the analytics
 * journal.
 */
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/storage/preference_store.h"
#include "framework/custom_player_prefs.h"
#include "game/analytics/analytics_ids.h"
#include "game/meta/meta_test.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/garage_prefs.h"
#include "game/meta/prefs/player_prefs_keys.h"
#include "game/meta/prefs/progression_prefs.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/progression/progression_service.h"
#include "game/meta/timers/timer.h"

namespace game::meta {
namespace {

using framework::CustomPlayerPrefs;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The base gives these tests the journal, the restart and the clock; no garage services are
// started.
class Prefs : public support::MetaTest {};

TEST_F(Prefs, KeysCarryThePrefixAndTheEntityId) {
    // The arguments are the highest experience and the highest promotion, which cap or refuse
    // later changes.
    TankPrefs tanks(100, 7);
    tanks.SetTankLevel("brig", 3);
    WeaponPrefs weapons;
    weapons.SetWeaponLevel("brig", "skipper", 2);
    weapons.SetFriendlyFireEnabled(true);
    ExperienceBookPrefs books;
    books.AddBooks(ExperienceBookType::Epic, 2);
    // The arguments are the mode, the cooldown in minutes and the number of tiers. Tiers are
    // numbered from 0, so 2 is the last of three.
    LevelResultRewardPrefs results(GameMode::RandomInsanity, 60, 3);
    results.CollectTier(2);

    EXPECT_EQ(CustomPlayerPrefs::GetInt("ferrowind_tank_level_brig"), 3);
    EXPECT_EQ(CustomPlayerPrefs::GetInt("ferrowind_weapon_level_brig_skipper"), 2);
    // This key has no game prefix, unlike the others here. The literal names guard existing saves:
    // a changed key would make stored progress read as missing.
    EXPECT_TRUE(CustomPlayerPrefs::GetBool("weapons_enable_friendly_fire"));
    EXPECT_EQ(CustomPlayerPrefs::GetInt("ferrowind_experience_book_count_Epic"), 2);
    EXPECT_TRUE(
        CustomPlayerPrefs::HasKey("ferrowind_level_result_reward_tier_available_date_RandomInsanity_tier2"));
}

TEST_F(Prefs, AnAdditionWaitsUntilItIsValidated) {
    SoftCurrencyPrefs coins;
    coins.AddCurrency(10, game::analytics::EventSourceTypes::CommonLevel, false);

    // The waiting coins already show in the balance, yet they cannot be taken. The flag of
    // IsEnoughCurrency decides whether they are counted.
    EXPECT_EQ(coins.CurrencyCount(), 10);
    EXPECT_THAT([&] { coins.TakeCurrency(10); },
                ThrowsMessage<std::invalid_argument>("Not enough currency."));
    EXPECT_TRUE(coins.IsEnoughCurrency(10, true));
    EXPECT_FALSE(coins.IsEnoughCurrency(10, false));

    // Invalidating drops the waiting coins from the balance but leaves the income total at 10.
    coins.InvalidateCurrency();
    EXPECT_EQ(coins.CurrencyCount(), 0);
    EXPECT_EQ(coins.IncomeCurrencyCount(), 10);

    coins.AddCurrency(7, game::analytics::EventSourceTypes::CommonLevel, false);
    coins.ValidateCurrency();
    coins.TakeCurrency(7);
    EXPECT_EQ(coins.CurrencyCount(), 0);
    // Income adds up what came in, 10 + 7, and neither invalidating nor spending reduces it.
    EXPECT_EQ(CustomPlayerPrefs::GetInt("ferrowind_income_soft_currency_count"), 17);
}

TEST_F(Prefs, EveryBalanceChangeIsReportedOnceWithItsCurrency) {
    HardCurrencyPrefs gems;
    ChargesPrefs charges;
    int raised = 0;
    gems.OnCurrencyCountChanged().Add(this, [&] { ++raised; });

    // An addition of 0 still raises the event and is reported, with a count of 0.
    gems.AddCurrency(0, game::analytics::EventSourceTypes::Store, true);
    charges.AddCurrency(3, game::analytics::EventSourceTypes::Controller, true);
    charges.TakeCurrency(1);

    ASSERT_EQ(Journal().entries.size(), 3u);
    // Only the gems have a listener, so the two changes of the charges reach the journal but not
    // this counter.
    EXPECT_EQ(raised, 1);
    const auto& first = Journal().entries[0];
    EXPECT_EQ(first.eventId, "values_receive");
    EXPECT_EQ(std::get<std::string>(*first.data.Find("values_source")), "store");
    EXPECT_EQ(std::get<std::string>(*first.data.Find("values_type")), "hard");
    EXPECT_EQ(std::get<int>(*first.data.Find("values_count")), 0);
    EXPECT_EQ(std::get<std::string>(*Journal().entries[1].data.Find("values_type")), "charges");
    EXPECT_EQ(Journal().entries[2].eventId, "values_spend");
}

TEST_F(Prefs, ANegativeAmountIsRefusedAndChangesNothing) {
    SoftCurrencyPrefs coins;
    coins.AddCurrency(5, game::analytics::EventSourceTypes::CommonLevel, false);
    int raised = 0;
    coins.OnCurrencyCountChanged().Add(this, [&] { ++raised; });
    // The waiting addition may already have been reported, so the check below compares against
    // this size and not against zero.
    const std::size_t sent = Journal().entries.size();

    // A validated addition that went through would also validate the 5 that wait.
    EXPECT_THAT([&] { coins.AddCurrency(-3, game::analytics::EventSourceTypes::CommonLevel, true); },
                ThrowsMessage<std::invalid_argument>("Argument cannot be less than zero."));
    EXPECT_THAT([&] { coins.TakeCurrency(-1); },
                ThrowsMessage<std::invalid_argument>("Argument cannot be less than zero."));

    EXPECT_EQ(coins.CurrencyCount(), 5);
    EXPECT_EQ(coins.NotValidatedCurrencyCount(), 5);
    EXPECT_EQ(coins.IncomeCurrencyCount(), 5);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Journal().entries.size(), sent);
}

// A pack bought on a balance near the largest int leaves it there; a wrapped sum would read as a debt.
TEST_F(Prefs, SumsOfBalancesAndCountsStopAtTheLargestInt) {
    constexpr int Largest = 2147483647;
    // Written directly to start 647 below the limit, so that adding 1000 would pass it by 353.
    CustomPlayerPrefs::SetInt("ferrowind_soft_currency_count", 2147483000);
    CustomPlayerPrefs::SetInt("ferrowind_income_soft_currency_count", 2147483000);
    SoftCurrencyPrefs coins;
    coins.AddCurrency(1000, game::analytics::EventSourceTypes::Store, false);
    EXPECT_EQ(coins.CurrencyCount(), Largest);
    EXPECT_TRUE(coins.IsEnoughCurrency(Largest, true));
    // A validated addition also takes in the 1000 that wait, so the stored balance itself must
    // stop at the limit.
    coins.AddCurrency(Largest, game::analytics::EventSourceTypes::Store, true);
    EXPECT_EQ(coins.CurrencyCount(), Largest);
    EXPECT_EQ(CustomPlayerPrefs::GetInt("ferrowind_soft_currency_count"), Largest);
    EXPECT_EQ(coins.IncomeCurrencyCount(), Largest);
    // What went over the limit is lost and not remembered: taking 500 lowers the balance by the
    // full 500.
    coins.TakeCurrency(500);
    EXPECT_EQ(coins.CurrencyCount(), Largest - 500);

    ExperienceBookPrefs books;
    books.AddBooks(ExperienceBookType::Epic, Largest);
    books.AddBooks(ExperienceBookType::Epic, 2);
    EXPECT_EQ(books.GetBooksCount(ExperienceBookType::Epic), Largest);
    WeaponPrefs weapons;
    weapons.AddWeaponCards("skipper", Largest, game::analytics::EventSourceTypes::Store);
    weapons.AddWeaponCards("skipper", 1, game::analytics::EventSourceTypes::Store);
    EXPECT_EQ(weapons.GetCardsCount("skipper"), Largest);
}

TEST_F(Prefs, ShipValuesKeepTheirLimits) {
    TankPrefs tanks(500, 7);
    // A ship without a stored level counts from 0, so the first increase gives level 1.
    tanks.IncreaseTankLevel("brig");
    EXPECT_EQ(tanks.GetTankLevel("brig"), 1);
    EXPECT_THAT([&] { tanks.SetTankLevel("brig", 0); },
                ThrowsMessage<PlayerPrefsException>(
                    "Tank level (0) cannot be less than min tank level (1). Id: brig"));

    // Adding zero experience is accepted, and only a negative amount is refused. Above the maximum
    // the value is cut: 900 becomes 500.
    tanks.AddTankExperience("brig", 0);
    EXPECT_EQ(tanks.GetTankExperience("brig"), 0);
    tanks.AddTankExperience("brig", 900);
    EXPECT_EQ(tanks.GetTankExperience("brig"), 500);
    EXPECT_THAT([&] { tanks.AddTankExperience("brig", -1); },
                ThrowsMessage<PlayerPrefsException>("Invalid experience to add: -1"));

    tanks.SetTankPromotion("brig", 7);
    int promoted = 0;
    tanks.onPromotionIncreased = [&] { ++promoted; };
    // The new promotion is checked before it is stored or announced, so the failure leaves 7 in
    // place and the callback silent.
    EXPECT_THAT([&] { tanks.IncreaseTankPromotion("brig"); },
                ThrowsMessage<PlayerPrefsException>("Tank promotion (8) is invalid. Tank id: brig"));
    EXPECT_EQ(tanks.GetTankPromotion("brig"), 7);
    EXPECT_EQ(promoted, 0);

    tanks.AddTankCards("brig", 3);
    // Taking too many cards fails as a whole and does not empty the stock.
    EXPECT_THAT([&] { tanks.ReduceTankCards("brig", 4); },
                ThrowsMessage<PlayerPrefsException>(
                    "Tank cards (was 3, reduced by 4) cannot become less than zero. Id: brig"));
    EXPECT_EQ(tanks.GetTankCardsCount("brig"), 3);
}

TEST_F(Prefs, TheUnlockQueueKeepsItsOrderAndForgetsWhatWasShown) {
    TankPrefs tanks(100, 7);
    EXPECT_EQ(tanks.TryGetNextQueuedUnlockedTank(), std::nullopt);
    tanks.QueueUnlockedTank("brig");
    tanks.QueueUnlockedTank("sloop");
    // Queued a second time, but one removal below is enough to be rid of the ship, so it is not
    // shown twice.
    tanks.QueueUnlockedTank("brig");
    EXPECT_EQ(tanks.TryGetNextQueuedUnlockedTank(), "brig");
    tanks.UnqueueUnlockedTank("brig");
    tanks.UnqueueUnlockedTank("sloop");
    EXPECT_EQ(tanks.TryGetNextQueuedUnlockedTank(), std::nullopt);
    // The argument is the answer for a save that has no current ship; once one is stored, it is
    // ignored.
    EXPECT_EQ(tanks.GetCurrentTankId("sloop"), "sloop");
    tanks.SetCurrentTankId("brig");
    EXPECT_EQ(tanks.GetCurrentTankId("sloop"), "brig");
}

TEST_F(Prefs, BooksCannotGoBelowZero) {
    ExperienceBookPrefs books;
    // Zero is refused here, unlike with tank experience, so a caller with nothing to give must not
    // make the call.
    EXPECT_THAT([&] { books.AddBooks(ExperienceBookType::Rare, 0); },
                ThrowsMessage<PlayerPrefsException>("Can't add negative experience books. Count: 0"));
    books.AddBooks(ExperienceBookType::Rare, 2);
    EXPECT_THAT(
        [&] { books.TakeBooks(ExperienceBookType::Rare, 3); },
        ThrowsMessage<PlayerPrefsException>("Can't take more books than on balance. Taking: 3, balance: 2"));
    books.TakeBooks(ExperienceBookType::Rare, 2);
    EXPECT_EQ(books.GetBooksCount(ExperienceBookType::Rare), 0);
}

TEST_F(Prefs, EquipmentIsStoredWholeAndReadBackEqual) {
    EquipmentPrefs equipment;
    const auto weapon = EquipmentDataFactory::CreateWeaponEquipmentData("skipper", 4, WeaponRarity::Rare);
    equipment.SetAllWeapons({weapon});
    EXPECT_EQ(equipment.GetEquippedSkin("brig"), std::nullopt);
    EXPECT_TRUE(equipment.GetAllSkins("brig").empty());

    const auto stored = equipment.GetAllWeapons();
    ASSERT_EQ(stored.size(), 1u);
    // Equality does not cover the level, so level and rarity are compared on their own to prove
    // that they were stored.
    EXPECT_EQ(stored[0], weapon);
    EXPECT_EQ(stored[0].WeaponLevel(), 4);
    EXPECT_EQ(stored[0].GetWeaponRarity(), WeaponRarity::Rare);
    // The rarity is saved as a number, with Rare as 2. Renumbering the enumerators would change
    // the meaning of existing saves.
    EXPECT_THAT(CustomPlayerPrefs::GetString("ferrowind_all_weapons"), HasSubstr("\"WeaponRarity\":2"));

    // A record without level and rarity still loads; the failure comes only when the missing level
    // is read.
    CustomPlayerPrefs::SetString("ferrowind_all_weapons", R"([{"Id":"skipper","UniqId":"u"}])");
    const auto partial = equipment.GetAllWeapons();
    EXPECT_THAT([&] { (void)partial[0].WeaponLevel(); },
                ThrowsMessage<EquipmentDataException>("Weapon level not set"));
}

TEST_F(Prefs, CopiesAreDistinctAndStopAtTheirLimits) {
    auto first = EquipmentDataFactory::CreateWeaponEquipmentData("skipper", 4, WeaponRarity::Common);
    const auto second = EquipmentDataFactory::CreateWeaponEquipmentData("skipper", 4, WeaponRarity::Common);
    EXPECT_NE(first, second);
    // The pattern is that of a random UUID: the third group starts with the version, 4, and the
    // fourth with 8, 9, a or b. Otherwise equal weapons are told apart by this id.
    EXPECT_THAT(first.UniqId(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    // The argument is the highest level allowed and not the number of levels to add: 4 becomes 5,
    // and the next call is refused.
    first.IncreaseLevel(5);
    EXPECT_EQ(first.WeaponLevel(), 5);
    EXPECT_THAT([&] { first.IncreaseLevel(5); },
                ThrowsMessage<EquipmentDataException>("Max weapon level is already reached"));
}

// A restarted seeded run draws the same numbers again, at the same moment if nothing stepped in between.
TEST_F(Prefs, ARestartedRunMakesNewCopies) {
    const auto before = EquipmentDataFactory::CreateWeaponEquipmentData("skipper", 1, WeaponRarity::Common);
    // The saves survive a restart, so an id drawn a second time could match a copy that the player
    // already owns.
    RestartGame();
    const auto after = EquipmentDataFactory::CreateWeaponEquipmentData("skipper", 1, WeaponRarity::Common);
    EXPECT_NE(before.UniqId(), after.UniqId());
}

TEST_F(Prefs, MedalsBeyondTheLastLevelFillTheEndlessLoop) {
    // The road ends at 60 medals. Those beyond it go to the endless loop, which gives a reward for
    // every 25.
    ProgressionPrefs road({.maxLevel = 2,
                           .maxRank = 2,
                           .maxMedals = 60,
                           .maxEndlessCounter = 10,
                           .maxEndlessMedals = 1000,
                           .endlessMedalsPerReward = 25});
    EXPECT_EQ(road.AddMedals(35), 35);
    EXPECT_EQ(road.EndlessMedalsCount(), 0);
    road.CollectEndlessReward();  // Counts, though nothing was there.
    // The sum is 35 + 40 = 75. The road keeps 60, which is also the answer, and the other 15 go to
    // the loop.
    EXPECT_EQ(road.AddMedals(40), 60);
    EXPECT_EQ(road.EndlessMedalsCount(), 15);
    EXPECT_EQ(road.EndlessLevelCounter(), 1);  // (15 + 25) / 25.
    EXPECT_THAT([&] { road.AddMedals(-1); },
                ThrowsMessage<ProgressionException>("Can't add negative medals. Value: -1"));

    // A reward id can be collected once, until Reset forgets it together with the medals.
    road.CollectReward("001coins");
    EXPECT_THAT([&] { road.CollectReward("001coins"); },
                ThrowsMessage<ProgressionException>("Reward 001coins is already collected"));
    EXPECT_EQ(road.CollectedLoopRewardsCount(), 1) << "the level rewards, not the endless one";
    road.Reset();
    EXPECT_EQ(road.MedalsCount(), 0);
    EXPECT_FALSE(road.IsRewardCollected("001coins"));
    EXPECT_EQ(road.CollectedLoopRewardsCount(), 0);
    // The collected endless reward survives the reset: one medal past the end counts (1 + 25) / 25.
    road.AddMedals(61);
    EXPECT_EQ(road.EndlessMedalsCount(), 1);
    EXPECT_EQ(road.EndlessLevelCounter(), 1);
}

TEST_F(Prefs, StatisticsCountStreaksAndTheWinRate) {
    BattleStatisticPrefs statistics;
    // With no battles played the rate is 0 and not a division by zero.
    EXPECT_EQ(statistics.WinRate(), 0);
    for (const auto result : {LevelResultType::Success, LevelResultType::Success, LevelResultType::Draw,
                              LevelResultType::Success}) {
        statistics.IncrementBattleStatistics("brig", result);
    }
    // Three wins in four battles, since the draw counts as played. The draw also ends the streak
    // of two, so only the last win is in the current one.
    EXPECT_FLOAT_EQ(statistics.WinRate(), 0.75f);
    EXPECT_EQ(statistics.WinStreak(), 1);
    EXPECT_EQ(statistics.LoseStreak(), 0);
    // Leaving a battle counts as a defeat: it ends the winning streak and starts a losing one.
    statistics.IncrementBattleStatistics("brig", LevelResultType::Exit);
    EXPECT_EQ(statistics.WinStreak(), 0);
    EXPECT_EQ(statistics.LoseStreak(), 1);
    EXPECT_EQ(statistics.GetTankBattlesCount("brig"), 5);
    EXPECT_EQ(statistics.GetTankBattlesCount("sloop"), 0);
}

// A save whose count of battles is lost or too low still shows, ship by ship, that it has played, and counts
// on from there.
TEST_F(Prefs, ALostCountOfBattlesIsTakenFromEachShipsRecord) {
    BattleStatisticPrefs statistics;
    EXPECT_EQ(statistics.TotalBattlesCount(), 0);
    statistics.IncrementBattleStatistics("brig", LevelResultType::Success);
    statistics.IncrementBattleStatistics("sloop", LevelResultType::Fail);
    statistics.IncrementBattleStatistics("brig", LevelResultType::Fail);
    CustomPlayerPrefs::DeleteKey("ferrowind_battle_statistic_total_battles_count");
    // The ships' own records give 2 for the brig and 1 for the sloop. The current battle is the
    // one after those played, hence 4.
    EXPECT_EQ(statistics.TotalBattlesCount(), 3);
    EXPECT_EQ(statistics.CurrentBattleNumber(), 4);
    statistics.IncrementBattleStatistics("sloop", LevelResultType::Success);
    // The next battle continues from the recovered 3 and stores 4, which repairs the lost key.
    EXPECT_EQ(CustomPlayerPrefs::GetInt("ferrowind_battle_statistic_total_battles_count"), 4);
    // A count below the ships' is not taken, one above is.
    statistics.SetTotalBattlesCount(0);
    EXPECT_EQ(statistics.TotalBattlesCount(), 4);
    statistics.SetTotalBattlesCount(9);
    EXPECT_EQ(statistics.TotalBattlesCount(), 9);
}

// The last victory at a time of day, then the instant from which the multiplier is ready again.
TEST_F(Prefs, TheFirstWinMultiplierReturnsAtTheNextResetTime) {
    // The multiplier comes back at 6:00 and at 18:00. The second case wins at 19:00, after both,
    // and so has to wait for 6:00 on the next day, written as one day and six hours.
    const std::vector spans{engine::TimeSpan(6, 0, 0), engine::TimeSpan(18, 0, 0)};
    const engine::DateTime day(2026, 3, 10, 0, 0, 0, engine::DateTimeKind::Utc);
    struct Case {
        engine::TimeSpan victory;
        engine::DateTime reset;
    } cases[] = {
        {engine::TimeSpan(10, 0, 0), day + engine::TimeSpan(18, 0, 0)},
        {engine::TimeSpan(19, 0, 0), day + engine::TimeSpan(1, 6, 0, 0)},
        {engine::TimeSpan(18, 0, 0), day + engine::TimeSpan(18, 0, 0)},
    };
    BattleStatisticPrefs statistics;
    for (const Case& c : cases) {
        // The victory is stamped with the clock, so the clock is set before the battle is counted.
        // The third case goes back in time, and its victory still replaces the later one.
        engine::Time().SetWallClock(day + c.victory);
        statistics.IncrementBattleStatistics("brig", LevelResultType::Success);
        engine::Time().SetWallClock(c.reset);
        // The reset instant itself is still too early, and one second later is enough. This also
        // covers a victory at exactly 18:00, which would otherwise be ready again at once.
        EXPECT_FALSE(statistics.IsMultipliedRewardReady("brig", spans));
        engine::Time().SetWallClock(c.reset.AddSeconds(1));
        EXPECT_TRUE(statistics.IsMultipliedRewardReady("brig", spans));
    }
    EXPECT_TRUE(statistics.IsMultipliedRewardReady("sloop", spans));
    // A ship without a victory has its multiplier ready, and a defeat does not use it up.
    statistics.IncrementBattleStatistics("sloop", LevelResultType::Fail);
    EXPECT_TRUE(statistics.IsMultipliedRewardReady("sloop", spans));
}

TEST_F(Prefs, RandomInsanityDifficultyFollowsTheResults) {
    RandomInsanityModePrefs mode;
    const RandomInsanityDifficultyParameters parameters{"brig", +1, -1, 3, 1, 5};
    // Starts the brig at difficulty 3 with no defeats in a row, written under the key that the
    // prefs read.
    CustomPlayerPrefs::SetObjectValue("ferrowind_random_insanity_tanks_battle_data_brig",
                                      RandomInsanityTankBattleData{3, 0});
    std::vector<std::pair<int, int>> seen;
    for (const auto result :
         {LevelResultType::Fail, LevelResultType::Fail, LevelResultType::Fail, LevelResultType::Success}) {
        mode.IncrementBattle(parameters, result);
        const auto data = mode.GetBattleData("brig");
        seen.emplace_back(data.aiDifficulty, data.loseStreak);
    }
    // A defeat lowers the difficulty by 1 and a win raises it by 1: 3 goes to 2, then 1, where the
    // minimum holds it, and the win brings it to 2. The streak keeps growing at the minimum and
    // drops to 0 with the win.
    EXPECT_THAT(seen, ElementsAre(std::pair(2, 1), std::pair(1, 2), std::pair(1, 3), std::pair(2, 0)));
    EXPECT_EQ(mode.GetBattleData("sloop").aiDifficulty, 1);
}

TEST_F(Prefs, OffersRememberTheirActivationAndCooldownsCanBeCleared) {
    StorePrefs store;
    // The second argument is the answer for an offer that has no record yet.
    EXPECT_TRUE(store.IsOfferAvailable("pack", true));
    EXPECT_FALSE(store.IsOfferAvailable("pack", false));
    EXPECT_FALSE(store.HasOfferBeenActivated("pack"));
    // Storing false also leaves a record, so an offer that was switched off still counts as once
    // activated.
    store.SetOfferActive("pack", false);
    EXPECT_TRUE(store.HasOfferBeenActivated("pack"));

    store.SetLastCooldownUsageDate("pack", engine::Time().Now());
    EXPECT_TRUE(store.GetLastCooldownUsageDate("pack"));
    store.SetLastCooldownUsageDate("pack", std::nullopt);
    EXPECT_EQ(store.GetLastCooldownUsageDate("pack"), std::nullopt);
    // With no refresh stored the rank is the smallest int, so no rank can compare as lower.
    EXPECT_EQ(AdsPopupPrefs().LastRewardsRefreshPlayerRank(), -2147483648);

    RewardPoolPrefs pools;
    // The given 40 answers only until a value is stored. Storing the gems afterwards must not
    // disturb the coins.
    EXPECT_EQ(pools.GetProbability("coins", 40), 40);
    pools.SetProbability("coins", 55);
    pools.SetProbability("gems", 5);
    EXPECT_EQ(pools.GetProbability("coins", 40), 55);
}

TEST_F(Prefs, ResultRewardTiersComeBackAfterTheirCooldown) {
    LevelResultRewardPrefs tiers(GameMode::Common, 60, 3);
    // Read before collecting; the exact comparison below holds because the wall clock does not
    // move between the two calls.
    const engine::DateTime collected = engine::Time().UtcNow();
    tiers.CollectTier(1);
    EXPECT_EQ(tiers.GetAvailableTiersCount(), 2);
    EXPECT_EQ(tiers.GetNearestTierAvailableDate(), collected.AddMinutes(60));
    tiers.ResetTiersAvailability();
    EXPECT_EQ(tiers.GetAvailableTiersCount(), 3);
    // A reset tier must no longer lie in the future. Past that moment no tier is waiting, and the
    // largest date stands for "none".
    Advance(1);
    EXPECT_EQ(tiers.GetNearestTierAvailableDate(), engine::DateTime::MaxValue());
}

TEST_F(Prefs, TheStandInResultRewardPrefsRefuseEveryOperation) {
    DummyLevelResultRewardPrefs dummy;
    ILevelResultRewardPrefs& tiers = dummy;
    EXPECT_THROW(tiers.GetRewardTier(), std::logic_error);
    EXPECT_THROW(tiers.SetRewardTier(1), std::logic_error);
    EXPECT_THROW(tiers.GetRewardId(), std::logic_error);
    EXPECT_THROW(tiers.SetRewardId("chest"), std::logic_error);
    EXPECT_THROW(tiers.IsTierAvailable(0), std::logic_error);
    EXPECT_THROW(tiers.CollectTier(0), std::logic_error);
    EXPECT_THROW(tiers.GetAvailableTiersCount(), std::logic_error);
    EXPECT_THROW(tiers.GetNearestTierAvailableDate(), std::logic_error);
    EXPECT_THROW(tiers.ResetTiersAvailability(), std::logic_error);
}

TEST_F(Prefs, TheFirstLaunchIsTrueForTheWholeFirstRunOnly) {
    {
        // The block ends this object before the restart, so that the second run reads the store
        // through a new one.
        CommonPrefs common;
        EXPECT_TRUE(common.IsFirstLaunch());
        // Battles are numbered from 1, so with none played the current one is the first.
        EXPECT_EQ(common.CurrentBattle(), 1);
        EXPECT_FALSE(common.IsVibrationEnabled());
        EXPECT_TRUE(common.IsMusicEnabled());
        EXPECT_TRUE(common.IsSoundEnabled());
        int raised = 0;
        common.OnPlayedBattlesCountChanged.Add(this, [&](int) { ++raised; });
        // Setting the count to the value it already has still raises the event.
        common.SetPlayedBattlesCount(0);
        EXPECT_EQ(raised, 1);
    }
    // The saved preferences are what the restarted run reads, so they are written out first.
    engine::Preferences().Save();
    Restart();
    EXPECT_FALSE(CommonPrefs().IsFirstLaunch());
}

TEST_F(Prefs, TimersAreKeptUnderTheirIdsUntilCleared) {
    TimerPrefs timers;
    EXPECT_FALSE(timers.TryGetTimerById("timer_ad_chest_cooldown"));
    timers.SaveTimer("timer_ad_chest_cooldown",
                     {engine::Time().Now(), engine::Time().Now().AddHours(6), true, false});
    // The id starts with timer_ itself, which is why the word stands twice in the key.
    EXPECT_TRUE(CustomPlayerPrefs::HasKey("ferrowind_timer_timer_ad_chest_cooldown"));
    const std::optional<meta::TimerData> stored = timers.TryGetTimerById("timer_ad_chest_cooldown");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->finishTime, engine::Time().Now().AddHours(6));
    EXPECT_TRUE(stored->isStarted);
    timers.ClearTimer("timer_ad_chest_cooldown");
    EXPECT_FALSE(timers.TryGetTimerById("timer_ad_chest_cooldown"));
    // A key whose text was emptied holds no record.
    CustomPlayerPrefs::SetString("ferrowind_timer_timer_ad_chest_cooldown", "");
    EXPECT_FALSE(timers.TryGetTimerById("timer_ad_chest_cooldown"));
}

TEST_F(Prefs, TutorialsKnowTheirCompletedParts) {
    TutorialPrefs tutorials;
    const std::vector<std::string> parts{"a", "b", "a"};
    // With an empty list of parts the question is whether anything of the tutorial was completed,
    // so it turns true below after b alone.
    EXPECT_FALSE(tutorials.IsTutorialComplete("upgrade", {}));
    // With nothing stored the list comes back as given, with its repeated a. Once b is stored, the
    // same list gives a only once.
    EXPECT_EQ(tutorials.GetIncompleteTutorialIds("upgrade", parts), parts);
    // Taking back a part that was not completed must not create an empty record.
    tutorials.MarkTutorialsIncomplete("upgrade", {"a"});
    EXPECT_FALSE(CustomPlayerPrefs::HasKey("ferrowind_tutorial_completed_tutorials"));

    // Completing a part twice is allowed and changes nothing more.
    tutorials.MarkTutorialComplete("upgrade", "b");
    tutorials.MarkTutorialComplete("upgrade", "b");
    EXPECT_TRUE(tutorials.IsTutorialComplete("upgrade", {}));
    EXPECT_THAT(tutorials.GetIncompleteTutorialIds("upgrade", parts), ElementsAre("a"));
    tutorials.MarkTutorialComplete("upgrade", "a");
    EXPECT_TRUE(tutorials.IsTutorialComplete("upgrade", parts));
    // Only the named part is taken back, which is enough to leave the whole list incomplete.
    tutorials.MarkTutorialsIncomplete("upgrade", {"a"});
    EXPECT_FALSE(tutorials.IsTutorialComplete("upgrade", parts));
}

}  // namespace
}  // namespace game::meta

/*
 * Checks the content of analytics events, from the records that build them to the small helpers
 * that turn game values into event texts. A fixed collector stands in for the live battle, and the
 * event containers draw on it whenever GetData is called. Containers need Register before their
 * events are asked for. Most checks compare key names and their order rather than values, since
 * those decide which fields an event carries. The favourite ship is the one piece that keeps state
 * between calls, and it does so in the player preferences.
 */
#include <string>
#include <vector>

#include "framework/custom_player_prefs.h"
#include "game/analytics/analytics_ids.h"
#include "game/analytics/custom_analytics_service.h"
#include "game/analytics/data_collector_service.h"
#include "game/analytics/event_records.h"
#include "game/flow/analytics/event_data_mediator.h"
#include "game/flow/analytics/event_extensions.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/rewards/content_items.h"
#include "game/meta/rewards/reward.h"
#include "game/tutorials/tutorial_analytics.h"
#include "support/game/game_test.h"

namespace game::analytics {
namespace {

// A collector whose battle values are set by the test.
class FixedCollector final : public engine::Owner, public IDataCollectorService {
public:
    // The one value that tests change; it is public so that a single collector can play through
    // every outcome of a match.
    std::string result = EventResultValue::Win;

    bool IsTester() const override { return false; }
    void UpdateEventsCount(const std::string&, const DataObject&) override {}
    std::vector<meta::TankProgressData> TanksProgressData() const override { return {}; }
    int IncomeCurrency() const override { return 10; }
    int SoftCurrency() const override { return 20; }
    int HardCurrency() const override { return 3; }
    std::string WeaponId() const override { return "deck_gun"; }
    int UpgradeShellCount() const override { return 0; }
    void IncreaseWeaponSwitchedCount(const std::string&) override {}
    int TanksAmount() const override { return 1; }
    int UpgradeTanksCount() const override { return 0; }
    int FuelAmountPercent() const override { return 40; }
    int AimAngle() const override { return 30; }
    int Power() const override { return 80; }
    int BotDifficulty() const override { return 2; }
    int Rank() const override { return 1; }
    int RewardWatcher() const override { return 0; }
    int ProgressionLoopRewardCount() const override { return 0; }
    int Turns() const override { return 7; }
    int TurnNumber() const override { return 14; }
    int WeaponSwitch() const override { return 1; }
    int WeaponSwitchPerTurn() const override { return 0; }
    int BoxesFetched() const override { return 2; }
    int ResultExp() const override { return 30; }
    int PerfectShots() const override { return 1; }
    int Movements() const override { return 4; }
    int ShotsWithoutDamage() const override { return 3; }
    int TotalTerrainObjectsDestroyed() const override { return 5; }
    int DamageDoneEnemy() const override { return 0; }
    int DamageDonePlayer() const override { return 0; }
    int PlayerHP() const override { return 66; }
    int EnemyHP() const override { return 12; }
    int PlayerTankPower() const override { return 900; }
    int EnemyTankPower() const override { return 950; }
    std::string PlayerTank() const override { return "sloop"; }
    std::string EnemyTank() const override { return "viking"; }
    std::string TanksFavorite() const override { return "none"; }
    float MatchWinrate() const override { return 50; }
    int MatchCount() const override { return 4; }
    int LevelTime() const override { return 95; }
    int BoxDrop() const override { return 0; }
    int BoxGrab() const override { return 0; }
    std::string Result() const override { return result; }
    std::string MapId() const override { return "Canyon"; }
    std::string MapType() const override { return "Canyon"; }
    std::string MatchType() const override { return "CommonLevel"; }
};

// Keeps the order in which the data yields its entries and would keep a repeated key too, so a
// comparison of the result checks order and duplicates as well as presence.
std::vector<std::string> Keys(const DataObject& data) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : data) {
        keys.push_back(key);
    }
    return keys;
}

class GameAnalytics : public support::GameTest {};

TEST_F(GameAnalytics, AFinishedMatchCarriesTheHealthOfTheSideThatDidNotLose) {
    FixedCollector collector;
    CommonEventsContainer events(collector);
    events.Register();
    // Each row names the outcome and which side's health belongs in the event. A win carries the
    // player's, a loss or a draw the enemy's, and leaving the match carries neither.
    const struct {
        const char* result;
        bool hasPlayerHp;
        bool hasEnemyHp;
    } cases[] = {{"win", true, false}, {"lose", false, true}, {"draw", false, true}, {"exit", false, false}};
    for (const auto& c : cases) {
        // The container was built and registered before this assignment, yet the next GetData
        // reports the new outcome. Results are therefore asked of the collector at each call and
        // not captured by Register, so the collector has to outlive the container.
        collector.result = c.result;
        const std::vector<std::string> keys = Keys(events.GetData(AnalyticsEvents::MatchFinish, {}));
        // Counting, rather than searching, makes a key that was added twice fail as well as one
        // that is missing.
        EXPECT_EQ(std::ranges::count(keys, "player_hp"), c.hasPlayerHp ? 1 : 0) << c.result;
        EXPECT_EQ(std::ranges::count(keys, "enemy_hp"), c.hasEnemyHp ? 1 : 0) << c.result;
        // The first and last keys pin the order of the record, and the text is compared letter for
        // letter, so a changed spelling fails here.
        EXPECT_EQ(keys.front(), "match_lenght");
        EXPECT_EQ(keys.back(), "shots_without_damage");
    }
}

TEST_F(GameAnalytics, RecordsCopyOnlyTheCallersValuesTheyName) {
    FixedCollector collector;
    CommonEventsContainer events(collector);
    events.Register();
    const DataObject caller{{"values_source", std::string("chest")},
                            {"values_type", std::string("soft")},
                            {"values_count", 5},
                            {"extra", 1}};
    // Of the four values the caller passes, this record takes two: the source is dropped although
    // it is a values key, and so is the extra one.
    EXPECT_EQ(Keys(events.GetData(AnalyticsEvents::ValuesSpend, caller)),
              (std::vector<std::string>{"values_type", "values_count"}));
    // Nothing of the caller's is used for a shot; the weapon comes from the collector.
    EXPECT_EQ(Keys(events.GetData(AnalyticsEvents::PlayerShot, caller)),
              std::vector<std::string>{"weapon_id"});
    EXPECT_TRUE(events.GetData(AnalyticsEvents::AppStart, caller).empty());
    // Two different answers for an id that cannot be served: one that this container has not
    // registered gives false, while an empty one throws.
    EXPECT_FALSE(events.IsEventExists(AnalyticsEvents::PromoteTank));
    EXPECT_THROW(events.IsEventExists(""), LostEventException);

    TutorialEventsContainer tutorial(collector);
    tutorial.Register();
    // Only the keys are compared, so the two fights must share a layout but may differ in values.
    EXPECT_EQ(Keys(tutorial.GetData(TutorialAnalyticsEvents::TutorFight4End, {})),
              Keys(tutorial.GetData(TutorialAnalyticsEvents::TutorFight3End, {})));
}

TEST_F(GameAnalytics, AShipBecomesTheFavouriteAfterThreeMatches) {
    const DataObject sloop{{"player_tank", std::string("sloop")}};
    const DataObject viking{{"player_tank", std::string("viking")}};
    FavoriteTankDefineHelper::Process(sloop);
    FavoriteTankDefineHelper::Process(sloop);
    // Two matches are below the threshold of three, so the answer is still the placeholder "none"
    // and not the ship leading so far.
    EXPECT_EQ(FavoriteTankDefineHelper::TankId(), "none");
    for (int i = 0; i < 3; ++i) {
        FavoriteTankDefineHelper::Process(viking);
    }
    // viking gets to three matches first, and this third sloop match levels the two at 3 to 3; the
    // expected answer is then sloop.
    FavoriteTankDefineHelper::Process(sloop);
    EXPECT_EQ(FavoriteTankDefineHelper::TankId(), "sloop") << "The first to reach the count keeps a tie";
    // An empty ship id must pass without a throw. The check after it looks only for the stored
    // key, not for what it holds.
    FavoriteTankDefineHelper::Process({{"player_tank", std::string("")}});
    EXPECT_TRUE(framework::CustomPlayerPrefs::HasKey("ferrowind_favorite_tanks"));
}

TEST_F(GameAnalytics, TutorialSituationsNameTheirEvents) {
    // Levels count from 0 while the event names count from 1, so level 1 gives
    // "tutor_fight_2_start".
    EXPECT_EQ(tutorials::TutorialEventDefineHelper::GetFightStartEndIdByLevel(1, true),
              "tutor_fight_2_start");
    // An empty text means that the situation has no event. It must not be handed on as an id,
    // because IsEventExists throws for an empty one.
    EXPECT_EQ(tutorials::TutorialEventDefineHelper::GetFightStartEndIdByLevel(2, false), "");
    EXPECT_EQ(tutorials::TutorialEventDefineHelper::GetAttributionId("move"), "tutor_fight_2_box_grab");
    EXPECT_EQ(tutorials::TutorialEventDefineHelper::GetClosePopupId("aim"),
              "tutor_fight_1_shooting_popup_ok");
    EXPECT_EQ(tutorials::TutorialEventDefineHelper::GetClosePopupId("shoot"), "");
    EXPECT_EQ(tutorials::TutorialEventDefineHelper::GetUiEventId("main_screen_progression_button"),
              "tutor_progression_window");
    // A tutorial battle's shot is reported as its turn.
    EXPECT_STREQ(tutorials::TutorialEventDefineHelper::FightsShotByLevel[1], "tutor_fight_2_shoot");
    EXPECT_STREQ(tutorials::TutorialEventDefineHelper::FightsTurnByLevel[1], "tutor_fight_2_shoot");
}

TEST_F(GameAnalytics, UserPropertiesAreAMapOfTheirOwn) {
    FixedCollector collector;
    const DataObject caller{{"screen_id", std::string("store")}};
    // ElementsAre wants exactly these keys in this order, so the caller's screen_id must not slip
    // in.
    EXPECT_THAT(Keys(UserPropertiesEventData().GetData(collector, caller)),
                testing::ElementsAre("is_tester", "rank", "coins_balance", "coins_income", "tanks_amount",
                                     "tanks_favorite", "match_winrate", "match_count", "reward_watcher",
                                     "upgrade_shell_count", "upgrade_tanks_count"));
}

TEST_F(GameAnalytics, ResultsAndRewardsHaveTheirEventTexts) {
    const std::pair<LevelResultType, const char*> results[] = {{LevelResultType::Success, "win"},
                                                               {LevelResultType::Fail, "lose"},
                                                               {LevelResultType::Draw, "draw"},
                                                               {LevelResultType::Exit, "exit"},
                                                               {LevelResultType::None, "draw"}};
    for (const auto& [result, text] : results) {
        EXPECT_EQ(ResultNameExtension::Validate(result), text) << text;
    }

    const auto entry = [](std::shared_ptr<meta::IContentItem> item, int count) {
        // The lambda returns by value, so the reward is copied out and does not depend on the
        // temporary that EntryOf gives back.
        return *meta::EntryOf(item, count);
    };
    const meta::ContentReward cards = entry(std::make_shared<meta::TankCardItem>(), 4);
    const meta::ContentReward coins = entry(std::make_shared<meta::SoftCurrencyItem>(), 30);
    const meta::ContentReward gems = entry(std::make_shared<meta::HardCurrencyItem>(), 2);
    const meta::ContentReward book = entry(std::make_shared<meta::ExperienceBookItem>(), 1);
    // Built with a count of 1, just like the book, so the 0 expected for it below comes from the
    // kind of item and not from its count.
    const meta::ContentReward unlock = entry(std::make_shared<meta::TankUnlockItem>(), 1);
    EXPECT_EQ(CurrencyTypeExtension::GetCurrencyType(cards), "tank_cards");
    EXPECT_EQ(CurrencyTypeExtension::GetCurrencyType(coins), "soft");
    // Hard currency has no currency text here, just like the book, which is no currency at all; an
    // empty text therefore does not prove that a reward is not money.
    EXPECT_EQ(CurrencyTypeExtension::GetCurrencyType(gems), "");
    EXPECT_EQ(CurrencyTypeExtension::GetCurrencyType(book), "");
    EXPECT_EQ(ContentRewardExtension::GetCount(coins), 30);
    EXPECT_EQ(ContentRewardExtension::GetCount(book), 1);
    EXPECT_EQ(ContentRewardExtension::GetCount(unlock), 0) << "An unlock is not counted";
}

}  // namespace
}  // namespace game::analytics

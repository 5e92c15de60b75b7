/*
 * Plays scripted battles through the menus, then reads the analytics log back to check which
 * battle events were written, in what order and with what values. Both readers of the fixture open
 * the log afresh on each call and parse it line by line, so a test has to finish its play before
 * it reads. One test looks at whole events with their parameters, the other only at names.
 */
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "gui/menus/menu_test.h"

namespace game::analytics {
namespace {

// What the desktop wrote of the game's own battle events, in order.
struct LoggedEvent {
    std::string name;
    engine::Json parameters;
};

class PlayedBattleAnalytics : public gui::menus::MenuTest {
protected:
    std::vector<LoggedEvent> BattleEvents() const {
        std::vector<LoggedEvent> events;
        std::ifstream log(DataFolder() / "analytics.jsonl");
        for (std::string line; std::getline(log, line);) {
            const engine::Json record = engine::ParseJson(line, "analytics.jsonl");
            const std::string name = record.value("name", "");
            // A record without one of these fields reads as an empty string here and is passed
            // over instead of throwing.
            if (record.value("service", "") == "cloud" && record.value("kind", "") == "event" &&
                (name == "match_start" || name == "match_finish" || name == "level_finish")) {
                events.push_back({name, record.value("parameters", engine::Json::object())});
            }
        }
        return events;
    }

    // The game's own events whose names begin so, in order.
    std::vector<std::string> EventNames(const std::string& prefix) const {
        std::vector<std::string> names;
        std::ifstream log(DataFolder() / "analytics.jsonl");
        for (std::string line; std::getline(log, line);) {
            const engine::Json record = engine::ParseJson(line, "analytics.jsonl");
            const std::string name = record.value("name", "");
            if (record.value("service", "") == "cloud" && record.value("kind", "") == "event" &&
                name.starts_with(prefix)) {
                names.push_back(name);
            }
        }
        return names;
    }
};

// The two tutorial battles won, then a common one left through its exit button.
TEST_F(PlayedBattleAnalytics, EveryBattleStartsAndFinishesWithItsOwnValuesAndALeftOneSaysSo) {
    // The exit script is appended to the tutorial's, so the third battle starts from the menu
    // where the second one ended. Each wait holds back the next tap until its target exists.
    Play(gui::menus::TutorialBattles() + R"(
tap "Battle!"
wait-for In_Game_Screen 90
tap In_Game_Screen/Top/Exit
wait-for Exit_Confirmation_Popup 10
tap "Leave"
wait-for Main_Screen 60)");
    const std::vector<LoggedEvent> events = BattleEvents();
    std::vector<std::string> names;
    for (const LoggedEvent& event : events) {
        names.push_back(event.name);
    }
    // A won battle writes level_finish before match_finish, a left one the other way round. This
    // is an ASSERT because the fixed indices below need all nine events.
    ASSERT_EQ(names, (std::vector<std::string>{"match_start", "level_finish", "match_finish", "match_start",
                                               "level_finish", "match_finish", "match_start", "match_finish",
                                               "level_finish"}));
    for (const std::size_t finish : {2U, 5U, 7U}) {
        // The matching match_start lies two events before a won finish and one before the left
        // one: 2 gives 0, 5 gives 3 and 7 gives 6.
        const engine::Json& start = events[finish - (finish == 7 ? 1 : 2)].parameters;
        const engine::Json& end = events[finish].parameters;
        for (const char* key : {"map_id", "match_type", "player_tank", "enemy_tank", "bot_difficulty"}) {
            // The two defaults differ on purpose: a key missing from both events compares "?" with
            // "!" and fails instead of passing as equal.
            EXPECT_EQ(end.value(key, "?"), start.value(key, "!")) << key << " of battle " << finish;
        }
    }
    EXPECT_EQ(events[2].parameters.value("result", ""), "win");
    EXPECT_TRUE(events[2].parameters.contains("player_hp"));
    EXPECT_EQ(events[1].parameters.value("status", ""), "Complete");
    const engine::Json& left = events[7].parameters;
    EXPECT_EQ(left.value("result", ""), "exit");
    EXPECT_FALSE(left.contains("player_hp") || left.contains("enemy_hp"));
    // The exact count catches a parameter that is added or dropped without this test naming it.
    EXPECT_EQ(left.size(), 17U);
    EXPECT_EQ(events[8].parameters.value("status", ""), "Exit");
}

// Each scripted step of the first tutorial battle reports that the player got through it.
TEST_F(PlayedBattleAnalytics, TheFirstTutorialBattleReportsEachStepDone) {
    Play(gui::menus::FirstTutorialBattle);
    const std::vector<std::string> names = EventNames("tutor_fight_1");
    const auto aim = std::find(names.begin(), names.end(), "tutor_fight_1_aim_adjust");
    ASSERT_NE(aim, names.end());
    // The search starts at the aim step, not at the beginning, so the weapon step counts only if
    // it was reported after it.
    EXPECT_NE(std::find(aim, names.end(), "tutor_fight_1_activate_weapon"), names.end());
}

}  // namespace
}  // namespace game::analytics

#include "tools/probe/first_hour_probe.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/game_setup.h"
#include "engine/main_loop.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
#include "support/game/game_test.h"

namespace tools::probe {
namespace {

class FirstHourProbe : public support::GameTest {};

// The tutorials as a player plays them, then a common battle that the computer fights for the player, who is
// back in the harbour with the battle counted and the player's side given back.
TEST_F(FirstHourProbe, PlaysTheTutorialsAndACommonBattleForThePlayer) {
    app::StartGame();
    FirstHourPlayer player;
    player.battles = 3;
    player.aimSpread = 0.12f;
    player.upgradeBefore = 3;
    std::ostringstream output;
    engine::MainLoop loop;
    const std::vector<FirstHourBattle> battles = PlayFirstHour(loop, player, output);

    ASSERT_EQ(battles.size(), 3u) << output.str();
    EXPECT_TRUE(battles[0].isWon && battles[1].isWon) << "both tutorials are won";
    const FirstHourBattle& common = battles[2];
    EXPECT_EQ(common.number, 3);
    EXPECT_TRUE(common.isScripted);
    EXPECT_EQ(common.playerShipId, "sloop");
    EXPECT_FALSE(common.opponentShipId.empty());
    EXPECT_EQ(common.opponentAiLevel, 1);
    EXPECT_GT(common.volleys, 0);
    EXPECT_LE(common.volleysOnTarget, common.volleys);
    EXPECT_EQ(game::services::CachedServices::PlayerPrefs()->BattleStatistic().TotalBattlesCount(), 3);
    EXPECT_FALSE(game::overrides::DevOverrides().left.isPlayerControlled.has_value());
    EXPECT_NE(output.str().find("upgrade all of hailstorm before battle 3"), std::string::npos)
        << output.str();
    EXPECT_NE(output.str().find("battle  3: "), std::string::npos) << output.str();
}

}  // namespace
}  // namespace tools::probe

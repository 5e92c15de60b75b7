#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class MainLoop;
}

namespace tools::probe {

// How the player of a first hour plays: both tutorial battles by hand, then each common battle with the
// player's own side aimed by the computer at `aiDifficulty` or with `aimSpread`, as a stand-in for a player's
// skill. Between battles it collects the road's prizes, takes the charges a wait would bring, sails a newly
// given ship once it is offered, and before battle `upgradeBefore` spends its coins on "Upgrade all" of one
// gun.
struct FirstHourPlayer {
    int battles = 10;
    int aiDifficulty = 1;
    // In place of a difficulty's own aim: the lowest difficulty's, with every volley's strength off by up
    // to this share, not narrowed after a miss, and the best gun that is ready. Sets how often the
    // player's volleys strike.
    std::optional<float> aimSpread;
    bool switchShip = true;
    std::optional<int> upgradeBefore;
    std::string upgradeWeaponId = "hailstorm";
};

// One battle as the player met it.
struct FirstHourBattle {
    int number = 0;  // The battles played before it, plus one.
    bool isWon = false;
    bool isScripted = false;
    std::string playerShipId;
    int playerLevel = 0;
    std::string opponentShipId;
    int opponentLevel = 0;
    int opponentAiLevel = 0;
    float opponentHealthMultiplier = 1;
    int volleys = 0;          // The player's turns that fired.
    int volleysOnTarget = 0;  // Of those, the ones that damaged an opponent,
    int volleysOnSelf = 0;    // and the ones that damaged the player's own column.
    int opponentsSunk = 0;
    int mostStruckInOneVolley = 0;  // Opponents sunk or brought under half their hull by one volley.
    int coinsAfter = 0;
};

// Plays a new save from its start, writing a line a battle to `output`. Throws on a screen that never came.
std::vector<FirstHourBattle> PlayFirstHour(engine::MainLoop& loop, const FirstHourPlayer& player,
                                           std::ostream& output);

}  // namespace tools::probe

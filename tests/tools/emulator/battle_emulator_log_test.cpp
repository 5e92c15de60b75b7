/*
 * Checks the emulator's text output and the limits on its settings without fighting a battle. The
 * logger is fed events in the order of a run, and its file is then compared as a whole; the stats
 * are fed wins and shots, and their printed averages compared. The settings are tried one change
 * at a time. The logger needs its file created first and gets the summary last, though it ends up
 * on top.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/date_time.h"
#include "support/game/game_test.h"
#include "tools/emulator/battle_emulator_config.h"
#include "tools/emulator/battle_emulator_logger.h"
#include "tools/emulator/battle_emulator_stats.h"

namespace {

using tools::emulator::BattleEmulatorConfig;
using tools::emulator::BattleEmulatorLogger;
using tools::emulator::TankStats;

std::string ReadAll(const std::filesystem::path& path) {
    // Binary mode keeps the line ends as they are on disk, so the comparison sees exactly what the
    // logger wrote.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class EmulatorLog : public support::GameTest {};

TEST_F(EmulatorLog, NamesTheFileForTheMomentAndTheSides) {
    BattleEmulatorConfig config;
    config.leftTankId = "sloop";
    config.leftAiDifficulty = 2;
    config.rightTankId = "galleon";
    config.rightAiDifficulty = 3;
    // Day, month, hour and minute are single digits here, which shows that the name pads them with
    // zeros.
    const engine::DateTime now(2026, 1, 5, 9, 7, 0);
    EXPECT_EQ(BattleEmulatorLogger::FileName(config, now), "05.01.2026_09h07m_sloop_2_vs_galleon_3.txt");
}

TEST_F(EmulatorLog, PutsTheSummaryAboveTheBattles) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "ferrowind_emulator_log_test";
    // The folder has a fixed name, so files left by a run that broke off are cleared before the
    // test begins.
    std::filesystem::remove_all(folder);
    BattleEmulatorLogger logger;
    logger.CreateLogFile(BattleEmulatorConfig{}, folder, engine::DateTime(2026, 1, 5, 12, 0, 0));
    EXPECT_EQ(logger.Path().parent_path(), folder / "BattleEmulatorLogs");

    logger.LogLevelStart(0);
    // Amounts are written as whole numbers: 41.5 appears as "42".
    logger.LogShoot("Tank1", "cannonball", 41.5f);
    logger.LogDamage("Tank2", "fire", 9.f);
    logger.LogLevelResult("Tank1", 300);
    logger.LogLevelStart(1);
    logger.LogDrawResult();
    // Comes after both battles, yet its text must stand above the lines already written, including
    // "Started emulation."
    logger.LogAggregatedStats(2, "LEFT\n", "RIGHT\n");

    EXPECT_EQ(ReadAll(logger.Path()),
              "Fight result.\nBattles: 2\n\nLEFT\n\nRIGHT\n\nStarted emulation.\n"
              "StartBattle 0\n"
              "Tank1: \"cannonball\", \"42\"\n"
              "Tank2 damaged: \"fire\", \"9\"\n"
              "Tank1: \"win\", \"HP 300\"\n-------\n"
              "StartBattle 1\n"
              "Battle ended: \"draw\"\n-------\n\n");
    std::filesystem::remove_all(folder);
}

// Two battles: the left side wins the first with 300 health after 7 turns begun, the right side the second.
TEST_F(EmulatorLog, AveragesWinsOverTheRun) {
    TankStats left("sloop", 3, {"cannonball", "skipper"}, 500, 1, "Tank1");
    TankStats right("galleon", 2, {"cannonball"}, 800, 2, "Tank2");
    // Integer division: 7 / 2 + 1 is 4, the left side's share of the seven turns. The right side
    // gets 4 / 2, which is 2.
    left.RecordWin(300, 7 / 2 + 1);
    right.RecordWin(120, 4 / 2);
    left.RecordShot("cannonball", 40);
    // Still counts as a shot, so the average is (40 + 0) / 2 = 20.
    left.RecordShot("cannonball", 0);  // Only its own side was hit.
    // Not among the shells given at the start, so its line is added after theirs, while the unused
    // "skipper" keeps a line of zeros.
    left.RecordShot("mine", 12);

    // One win in two battles gives 0.50. Health and shots are averaged over the wins, not the
    // battles: 300 / 1 and 4 / 1. "AvgShot" comes from the number given to RecordWin, not from the
    // three shots recorded.
    EXPECT_EQ(left.ToString(2),
              "Tank1: sloop, Lvl 3, HP 500, Difficulty 1\n"
              "AvgWin 0.50\n"
              "AvgHP 300\n"
              "AvgShot 4.00\n"
              "cannonball: ShotsCount 2, AvgDmg 20\n"
              "skipper: ShotsCount 0, AvgDmg 0\n"
              "mine: ShotsCount 1, AvgDmg 12\n");
    EXPECT_EQ(right.ToString(2),
              "Tank2: galleon, Lvl 2, HP 800, Difficulty 2\n"
              "AvgWin 0.50\n"
              "AvgHP 120\n"
              "AvgShot 2.00\n"
              "cannonball: ShotsCount 0, AvgDmg 0\n");
}

TEST_F(EmulatorLog, RefusesARunThatCannotBeFought) {
    // Applies one change to a fresh default config, so the cases cannot affect each other.
    const auto check = [](auto change) {
        BattleEmulatorConfig config;
        change(config);
        config.Validate();
    };
    // The defaults must pass, or the throws below would not prove that the changed setting was the
    // cause.
    EXPECT_NO_THROW(check([](BattleEmulatorConfig&) {}));
    EXPECT_THROW(check([](BattleEmulatorConfig& c) { c.battlesCount = 0; }), std::invalid_argument);
    EXPECT_THROW(check([](BattleEmulatorConfig& c) { c.maxRoundsInBattle = -1; }), std::invalid_argument);
    EXPECT_THROW(check([](BattleEmulatorConfig& c) { c.timeScale = 0; }), std::invalid_argument);
}

}  // namespace

/*
 * Writes the text log of an emulator run as a series of small, separate file operations.
 * CreateLogFile has to come first, since it fixes the path that the later writes go to; the event
 * methods then format one entry each and pass it through AppendLine to Write. No stream stays open
 * between calls. LogAggregatedStats does not append: it rewrites the file with the summary above
 * the earlier text.
 */
#include "tools/emulator/battle_emulator_logger.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/date_time.h"
#include "tools/emulator/battle_emulator_config.h"

namespace tools::emulator {
namespace {

// The explicit flush makes a failed open or write surface here as an exception, where the stream's
// destructor would drop the error silently. Binary mode keeps a newline a single byte on every
// platform.
void Write(const std::filesystem::path& path, std::string_view text, std::ios::openmode mode) {
    std::ofstream file(path, std::ios::binary | mode);
    if (!(file << text << std::flush)) {
        throw std::runtime_error(fmt::format("{} cannot be written", path.string()));
    }
}

}  // namespace

// Day 5, month 3 at 7:09 gives "05.03." ahead of the year and "07h09m" after it. Seconds are left
// out, so two runs within one minute with the same ids and difficulties share a name.
std::string BattleEmulatorLogger::FileName(const BattleEmulatorConfig& config, const engine::DateTime& now) {
    return fmt::format("{:02}.{:02}.{}_{:02}h{:02}m", now.Day(), now.Month(), now.Year(), now.Hour(),
                       now.Minute()) +
           fmt::format("_{}_{}_vs", config.leftTankId, config.leftAiDifficulty) +
           fmt::format("_{}_{}", config.rightTankId, config.rightAiDifficulty) + ".txt";
}

void BattleEmulatorLogger::CreateLogFile(const BattleEmulatorConfig& config,
                                         const std::filesystem::path& dataFolder,
                                         const engine::DateTime& now) {
    const std::filesystem::path folder = dataFolder / LogsPath;
    std::filesystem::create_directories(folder);
    path = folder / FileName(config, now);
    Write(path, "", std::ios::trunc);
}

void BattleEmulatorLogger::AppendLine(std::string_view line) const {
    Write(path, fmt::format("{}\n", line), std::ios::app);
}

void BattleEmulatorLogger::LogLevelStart(int battleNumber) const {
    AppendLine(fmt::format("StartBattle {}", battleNumber));
}

void BattleEmulatorLogger::LogShoot(std::string_view actingSide, std::string_view usedWeaponId,
                                    float damage) const {
    AppendLine(fmt::format("{}: \"{}\", \"{:.0f}\"", actingSide, usedWeaponId, damage));
}

void BattleEmulatorLogger::LogDamage(std::string_view tankName, std::string_view damageSourceId,
                                     float fullDamage) const {
    AppendLine(fmt::format("{} damaged: \"{}\", \"{:.0f}\"", tankName, damageSourceId, fullDamage));
}

void BattleEmulatorLogger::LogLevelResult(std::string_view winningTankName, int winningTankHp) const {
    AppendLine(fmt::format("{}: \"win\", \"HP {}\"\n-------", winningTankName, winningTankHp));
}

void BattleEmulatorLogger::LogDrawResult() const {
    AppendLine("Battle ended: \"draw\"\n-------");
}

void BattleEmulatorLogger::LogAggregatedStats(int totalBattlesCount, std::string_view leftTankStatsLog,
                                              std::string_view rightTankStatsLog) const {
    std::ifstream file(path, std::ios::binary);
    std::stringstream earlier;
    // The earlier text must be in memory before the Write below, whose trunc mode empties the file
    // on opening.
    earlier << file.rdbuf();
    file.close();
    const std::string summary = fmt::format("Fight result.\nBattles: {}\n\n{}\n{}\nStarted emulation.",
                                            totalBattlesCount, leftTankStatsLog, rightTankStatsLog);
    Write(path, fmt::format("{}\n{}\n", summary, earlier.str()), std::ios::trunc);
}

}  // namespace tools::emulator

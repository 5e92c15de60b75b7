#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class DateTime;
}

namespace tools::emulator {

struct BattleEmulatorConfig;

// One text file per emulator run, in "BattleEmulatorLogs" of the data folder. Every line is appended on its
// own, so a run that dies leaves what it had; the summary is put on top at the end.
class BattleEmulatorLogger {
public:
    static constexpr auto LogsPath = "BattleEmulatorLogs";

    // Named for the moment and the two sides; an existing file of that name is emptied.
    void CreateLogFile(const BattleEmulatorConfig& config, const std::filesystem::path& dataFolder,
                       const engine::DateTime& now);
    const std::filesystem::path& Path() const { return path; }

    void LogLevelStart(int battleNumber) const;
    void LogShoot(std::string_view actingSide, std::string_view usedWeaponId, float damage) const;
    void LogDamage(std::string_view tankName, std::string_view damageSourceId, float fullDamage) const;
    void LogLevelResult(std::string_view winningTankName, int winningTankHp) const;
    void LogDrawResult() const;
    void LogAggregatedStats(int totalBattlesCount, std::string_view leftTankStatsLog,
                            std::string_view rightTankStatsLog) const;

    static std::string FileName(const BattleEmulatorConfig& config, const engine::DateTime& now);

private:
    void AppendLine(std::string_view line) const;

    std::filesystem::path path;
};

}  // namespace tools::emulator

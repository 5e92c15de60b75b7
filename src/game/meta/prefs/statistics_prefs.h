#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/schema_fwd.h"
#include "game/enums.h"

// The player's record, from which matchmaking picks opponents and the first win of a day earns more.
namespace game::meta {

// One ship's battles. A stored record may lack members; reading one that is missing throws
// PlayerPrefsException.
class TankBattleData {
public:
    static void Describe(engine::Schema<TankBattleData>& schema);

    static TankBattleData Reset() {
        return {0, 0, engine::DateTime::MinValue().WithKind(engine::DateTimeKind::Utc)};
    }

    TankBattleData() = default;
    TankBattleData(int wins, int battlesCount, engine::DateTime lastVictoryDate)
        : wins(wins), battlesCount(battlesCount), lastVictoryDate(lastVictoryDate) {}

    bool IsValid() const { return wins && battlesCount && lastVictoryDate; }
    int Wins() const;
    int BattlesCount() const;
    engine::DateTime LastVictoryDate() const;  // Universal time.

    void AddBattle(bool isVictory, engine::DateTime now);

private:
    std::optional<int> wins;
    std::optional<int> battlesCount;
    std::optional<engine::DateTime> lastVictoryDate;
};

// Battles played and won, the streaks, and each ship's record; the player prefs service owns it.
class BattleStatisticPrefs {
public:
    int TotalBattlesCount() const;
    void SetTotalBattlesCount(int value);
    int TotalBattlesWon() const;
    void SetTotalBattlesWon(int value);
    int CurrentBattleNumber() const { return TotalBattlesCount() + 1; }
    float WinRate() const;  // 0 before the first battle.
    int WinStreak() const;
    void SetWinStreak(int value);
    int LoseStreak() const;
    void SetLoseStreak(int value);

    void IncrementBattleStatistics(std::string_view tankId, LevelResultType levelResult);
    // Whether the ship's last victory came before the latest of the reset times of day, which are sorted.
    bool IsMultipliedRewardReady(std::string_view tankId,
                                 const std::vector<engine::TimeSpan>& resetTimeSpans) const;
    int GetTankBattlesCount(std::string_view tankId) const;

    std::map<std::string, TankBattleData, std::less<>> GetBattleStatisticByTank() const;

private:
    void SetBattleStatisticByTank(const std::map<std::string, TankBattleData, std::less<>>& map);
};

// One ship's progress through its easier matchmaking, stored as one value.
struct UnlockTankModeData {
    int playedBattle = 0;
    bool isActive = false;

    static void Describe(engine::Schema<UnlockTankModeData>& schema);
};

// The easier matchmaking of a newly unlocked ship.
class UnlockTankModePrefs {
public:
    void ApplyMode(std::string_view tankId);
    void IncrementBattle(std::string_view tankId);
    void CompleteMode(std::string_view tankId);
    UnlockTankModeData GetData(std::string_view tankId) const;

private:
    void SetData(std::string_view tankId, const UnlockTankModeData& data);
};

// What matchmaking remembers between battles; the player prefs service owns it.
class MatchmakingPrefs {
public:
    // The opponent ship that matchmaking picked last.
    std::optional<std::string> LastSelectedTankId() const;
    void SetLastSelectedTankId(std::string_view tankId);
    UnlockTankModePrefs& UnlockTankMode() { return unlockTankMode; }

private:
    UnlockTankModePrefs unlockTankMode;
};

// One ship's standing in the random insanity mode, stored as one value.
struct RandomInsanityTankBattleData {
    int aiDifficulty = 1;
    int loseStreak = 0;

    static void Describe(engine::Schema<RandomInsanityTankBattleData>& schema);
};

// How the opponent's difficulty follows the player's results in the random insanity mode.
struct RandomInsanityDifficultyParameters {
    std::string tankId;  // The player's ship.
    int winChange = 0;
    int loseChange = 0;
    int resettingLoseStreak = 0;
    int minDifficulty = 0;
    int maxDifficulty = 0;
};

// The random insanity mode's difficulty by ship; the player prefs service owns it.
class RandomInsanityModePrefs {
public:
    void IncrementBattle(const RandomInsanityDifficultyParameters& parameters,
                         LevelResultType levelResultType);
    RandomInsanityTankBattleData GetBattleData(std::string_view tankId) const;
};

}  // namespace game::meta

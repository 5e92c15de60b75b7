/*
 * Records battle results and the state of the matchmaking modes in the preference store, with
 * structured values read and written as whole objects. IncrementBattleStatistics updates the
 * total, the ship's record, the wins and the streaks in turn; the win rate and the reward check
 * read them later. The total is also drawn from the ship records, which fixes the order of those
 * steps. The mode classes share one pattern: read a ship's object, change the copy and store it
 * back.
 */
#include "game/meta/prefs/statistics_prefs.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/describe.h"
#include "engine/core/math.h"
#include "framework/custom_player_prefs.h"
#include "game/meta/prefs/player_prefs_keys.h"
#include "game/meta/progression/progression_service.h"

namespace game::meta {
namespace {

using Prefs = framework::CustomPlayerPrefs;
using TankBattleMap = std::map<std::string, TankBattleData, std::less<>>;

std::string Key(std::string_view root) {
    return PlayerPrefsHelper::GetFinalKey(root);
}
std::string Key(std::string_view root, std::string_view id) {
    return PlayerPrefsHelper::GetFinalKey(root, id);
}

// Turns a field missing from a stored record into an exception that names it, where reading the
// empty optional would be undefined. Callers that have to go on despite a damaged record ask
// IsValid first.
template <class T>
const T& Member(const std::optional<T>& value, std::string_view name) {
    if (!value) {
        throw PlayerPrefsException("TankBattleData's member " + std::string(name) + " is null");
    }
    return *value;
}

}  // namespace

void TankBattleData::Describe(engine::Schema<TankBattleData>& schema) {
    schema.Field("Wins", &TankBattleData::wins)
        .Field("BattlesCount", &TankBattleData::battlesCount)
        .Field("LastVictoryDate", &TankBattleData::lastVictoryDate);
}

int TankBattleData::Wins() const {
    return Member(wins, "Wins");
}
int TankBattleData::BattlesCount() const {
    return Member(battlesCount, "BattlesCount");
}
engine::DateTime TankBattleData::LastVictoryDate() const {
    return Member(lastVictoryDate, "LastVictoryDate");
}

// A defeat raises only the battle count and keeps the last victory's date, so losing doesn't put
// off the next multiplied reward.
void TankBattleData::AddBattle(bool isVictory, engine::DateTime now) {
    battlesCount = BattlesCount() + 1;
    if (isVictory) {
        wins = Wins() + 1;
        lastVictoryDate = now;
    }
}

int BattleStatisticPrefs::TotalBattlesCount() const {
    // Each battle is counted here and in its ship's record at once, so the count is never below their sum.
    // A save whose count is lost, dropped as unreadable or meddled with still shows that it has played, and
    // is not taken for a new player's and sent through the tutorial battles, which begin the progression
    // afresh.
    int ships = 0;
    for (const auto& [tankId, battles] : GetBattleStatisticByTank()) {
        // BattlesCount throws on a missing field, so a damaged record is passed over and doesn't
        // stop the whole count.
        if (battles.IsValid()) {
            ships = engine::SaturatingAdd(ships, std::max(battles.BattlesCount(), 0));
        }
    }
    // With 3 stored and ship records of 4 and 6 battles, the result is 10.
    return std::max(Prefs::GetInt(Key(PlayerPrefsKeys::TotalBattlesCount)), ships);
}
void BattleStatisticPrefs::SetTotalBattlesCount(int value) {
    Prefs::SetInt(Key(PlayerPrefsKeys::TotalBattlesCount), value);
}
int BattleStatisticPrefs::TotalBattlesWon() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::TotalBattlesWon));
}
void BattleStatisticPrefs::SetTotalBattlesWon(int value) {
    Prefs::SetInt(Key(PlayerPrefsKeys::TotalBattlesWon), value);
}
int BattleStatisticPrefs::WinStreak() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::WinStreak));
}
void BattleStatisticPrefs::SetWinStreak(int value) {
    Prefs::SetInt(Key(PlayerPrefsKeys::WinStreak), value);
}
int BattleStatisticPrefs::LoseStreak() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::LoseStreak));
}
void BattleStatisticPrefs::SetLoseStreak(int value) {
    Prefs::SetInt(Key(PlayerPrefsKeys::LoseStreak), value);
}

float BattleStatisticPrefs::WinRate() const {
    const int total = TotalBattlesCount();
    // The wins are taken as stored, while the total may come from the ship records. No battles
    // give 0 and not a division by zero; 3 wins in 4 battles give 0.75.
    return total == 0 ? 0.0f : static_cast<float>(TotalBattlesWon()) / static_cast<float>(total);
}

TankBattleMap BattleStatisticPrefs::GetBattleStatisticByTank() const {
    return Prefs::GetObjectValue<TankBattleMap>(Key(PlayerPrefsKeys::BattleStatisticByTank));
}

void BattleStatisticPrefs::SetBattleStatisticByTank(const TankBattleMap& map) {
    Prefs::SetObjectValue(Key(PlayerPrefsKeys::BattleStatisticByTank), map);
}

void BattleStatisticPrefs::IncrementBattleStatistics(std::string_view tankId, LevelResultType levelResult) {
    // Has to come before the ship's record is stored, because the total reads those records. With
    // 10 stored and 10 in the records this writes 11; after the map is stored, the records would
    // already make 11 and the battle would count twice, as 12.
    SetTotalBattlesCount(TotalBattlesCount() + 1);

    // Every result other than Success counts as a defeat and ends the win streak.
    const bool isVictory = levelResult == LevelResultType::Success;
    auto map = GetBattleStatisticByTank();
    auto found = map.find(tankId);
    if (found == map.end()) {
        found = map.emplace(std::string(tankId), TankBattleData::Reset()).first;
    } else if (!found->second.IsValid()) {
        // AddBattle would throw on a damaged record, so the ship starts a new one and its earlier
        // counts are given up.
        found->second = TankBattleData::Reset();
    }
    found->second.AddBattle(isVictory, engine::Time().UtcNow());
    SetBattleStatisticByTank(map);

    if (isVictory) {
        SetTotalBattlesWon(TotalBattlesWon() + 1);
        SetLoseStreak(0);
        SetWinStreak(WinStreak() + 1);
    } else {
        SetWinStreak(0);
        SetLoseStreak(LoseStreak() + 1);
    }
}

bool BattleStatisticPrefs::IsMultipliedRewardReady(
    std::string_view tankId, const std::vector<engine::TimeSpan>& resetTimeSpans) const {
    const auto map = GetBattleStatisticByTank();
    const auto found = map.find(tankId);
    if (found == map.end()) {
        return true;
    }
    const engine::DateTime lastVictory = found->second.LastVictoryDate();
    if (resetTimeSpans.empty()) {
        throw ProgressionException("multipliedRewardResetTimeSpans is empty");
    }
    const auto timeOfDay = [](engine::TimeSpan span) {
        return engine::TimeSpan(span.Hours(), span.Minutes(), span.Seconds());
    };
    // Takes the first match in list order, so the times have to be in ascending order for this to
    // be the nearest reset.
    const auto sameDay = std::ranges::find_if(
        resetTimeSpans, [&](engine::TimeSpan span) { return span >= lastVictory.TimeOfDay(); });
    // With resets at 06:00 and 18:00, a victory at 10:00 waits until 18:00 that day and one at
    // 20:00 until 06:00 the next day. A victory at exactly 18:00 also gets 18:00, and the reward
    // is ready once the clock has passed it.
    const engine::DateTime nextReset =
        sameDay != resetTimeSpans.end()
            ? lastVictory.Date() + timeOfDay(*sameDay)
            : lastVictory.Date() + timeOfDay(resetTimeSpans.front()) + engine::TimeSpan(1, 0, 0, 0);
    return engine::Time().UtcNow() > nextReset;
}

int BattleStatisticPrefs::GetTankBattlesCount(std::string_view tankId) const {
    const auto map = GetBattleStatisticByTank();
    const auto found = map.find(tankId);
    // A record without a battle count throws here, whereas TotalBattlesCount skips damaged
    // records.
    return found == map.end() ? 0 : found->second.BattlesCount();
}

void UnlockTankModeData::Describe(engine::Schema<UnlockTankModeData>& schema) {
    schema.Field("PlayedBattle", &UnlockTankModeData::playedBattle)
        .Field("IsActive", &UnlockTankModeData::isActive);
}

// Replaces the ship's whole record, so applying the mode again starts its battles from 0.
void UnlockTankModePrefs::ApplyMode(std::string_view tankId) {
    SetData(tankId, {0, true});
}

// Counts without looking at isActive, so it is for the caller to know that the battle belongs to
// the mode.
void UnlockTankModePrefs::IncrementBattle(std::string_view tankId) {
    UnlockTankModeData data = GetData(tankId);
    ++data.playedBattle;
    SetData(tankId, data);
}

// Clears only the flag; the number of battles played stays readable.
void UnlockTankModePrefs::CompleteMode(std::string_view tankId) {
    UnlockTankModeData data = GetData(tankId);
    data.isActive = false;
    SetData(tankId, data);
}

UnlockTankModeData UnlockTankModePrefs::GetData(std::string_view tankId) const {
    return Prefs::GetObjectValue<UnlockTankModeData>(Key(PlayerPrefsKeys::MatchmakingUnlockTankMode, tankId));
}

void UnlockTankModePrefs::SetData(std::string_view tankId, const UnlockTankModeData& data) {
    Prefs::SetObjectValue(Key(PlayerPrefsKeys::MatchmakingUnlockTankMode, tankId), data);
}

std::optional<std::string> MatchmakingPrefs::LastSelectedTankId() const {
    const std::string key = Key(PlayerPrefsKeys::LastSelectedTankConfig);
    if (!Prefs::HasKey(key)) {
        return std::nullopt;
    }
    return Prefs::GetString(key);
}

void MatchmakingPrefs::SetLastSelectedTankId(std::string_view tankId) {
    Prefs::SetString(Key(PlayerPrefsKeys::LastSelectedTankConfig), tankId);
}

void RandomInsanityTankBattleData::Describe(engine::Schema<RandomInsanityTankBattleData>& schema) {
    schema.Field("AiDifficulty", &RandomInsanityTankBattleData::aiDifficulty)
        .Field("LoseStreak", &RandomInsanityTankBattleData::loseStreak);
}

void RandomInsanityModePrefs::IncrementBattle(const RandomInsanityDifficultyParameters& parameters,
                                              LevelResultType levelResultType) {
    RandomInsanityTankBattleData data = GetBattleData(parameters.tankId);
    // Raises the upper bound to the lower one if the parameters are reversed, as std::clamp needs.
    // It also brings a stored difficulty back in when the range has changed.
    const auto clamp = [&](int difficulty) {
        return std::clamp(difficulty, parameters.minDifficulty,
                          std::max(parameters.minDifficulty, parameters.maxDifficulty));
    };
    if (levelResultType == LevelResultType::Success) {
        data.aiDifficulty = clamp(data.aiDifficulty + parameters.winChange);
        data.loseStreak = 0;
    } else {
        // Raised before the test, so this defeat counts. With a resetting streak of 3, a change of
        // -1, a minimum of 1 and a difficulty of 5, three defeats give 4, 3 and then 1. The streak
        // isn't cleared there, so further defeats keep the minimum until a victory.
        ++data.loseStreak;
        data.aiDifficulty = data.loseStreak < parameters.resettingLoseStreak
                                ? clamp(data.aiDifficulty + parameters.loseChange)
                                : parameters.minDifficulty;
    }
    Prefs::SetObjectValue(Key(PlayerPrefsKeys::RandomInsanityTanksBattleData, parameters.tankId), data);
}

RandomInsanityTankBattleData RandomInsanityModePrefs::GetBattleData(std::string_view tankId) const {
    return Prefs::GetObjectValue<RandomInsanityTankBattleData>(
        Key(PlayerPrefsKeys::RandomInsanityTanksBattleData, tankId));
}

}  // namespace game::meta

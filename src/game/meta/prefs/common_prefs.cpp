/*
 * Turns the player's launch flag, battle counter, settings, tutorial progress and timer records
 * into reads and writes of framework::CustomPlayerPrefs. The classes keep no copy of a stored
 * value, so each getter goes back to the store and separate objects see the same data. Most keys
 * pass through Key(), while the GDPR flag uses its bare name. Tutorial progress is one map under
 * one key: a change reads the whole map, edits it and writes the whole map back. The CommonPrefs
 * constructor has to run before IsFirstLaunch() can answer for the current run.
 */
#include "game/meta/prefs/common_prefs.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/core/describe.h"
#include "framework/contracts/statistics_manager.h"
#include "framework/custom_player_prefs.h"
#include "framework/util/collections.h"
#include "game/meta/prefs/player_prefs_keys.h"
#include "game/meta/timers/timer.h"
#include "game/services/cached_services.h"
#include "game/services/fades/fade_controllers.h"

namespace game::meta {
namespace {

using framework::Contains;
using Prefs = framework::CustomPlayerPrefs;
using CompletedTutorials = std::map<std::string, std::vector<std::string>, std::less<>>;

std::string Key(std::string_view root) {
    return PlayerPrefsHelper::GetFinalKey(root);
}

// The timers' own ids begin with "timer_" too: "ferrowind_timer_timer_ad_chest_cooldown".
std::string TimerKey(std::string_view timerId) {
    return Key(std::string(PlayerPrefsKeys::Timer) + std::string(timerId));
}

// Maps a sequence id to the ids of its completed parts. The std::less<> comparator lets callers
// search with a string_view without building a std::string.
CompletedTutorials GetCompleted() {
    return Prefs::GetObjectValue<CompletedTutorials>(Key(PlayerPrefsKeys::TutorialCompletedTutorials));
}

// Replaces the whole stored map, so pass a map that came from GetCompleted(); one built from
// scratch would drop the progress of the other sequences.
void SetCompleted(const CompletedTutorials& map) {
    Prefs::SetObjectValue(Key(PlayerPrefsKeys::TutorialCompletedTutorials), map);
}

// The kit keeps a copy of the settings of its own.
template <class Setter>
void TellStatisticsManager(Setter setter, bool value) {
    // With no manager at hand the call does nothing, and the setting is still kept because the
    // setters write the preference first.
    if (const auto statistics = services::CachedServices::StatisticsManager()) {
        ((*statistics).*setter)(value);
    }
}

}  // namespace

CommonPrefs::CommonPrefs() {
    const std::string key = Key(PlayerPrefsKeys::IsFirstLaunch);
    // The key's absence marks the first run: the first construction finds no key and stores true,
    // the next one finds the key and stores false. Construct this once per run, since a second
    // object would turn the flag to false while the first run is still going on.
    Prefs::SetBool(key, !Prefs::HasKey(key));
}

bool CommonPrefs::IsFirstLaunch() const {
    return Prefs::GetBool(Key(PlayerPrefsKeys::IsFirstLaunch), true);
}

engine::DateTime CommonPrefs::LastBattleCompletedDate() const {
    return Prefs::GetDateTime(Key(PlayerPrefsKeys::LastBattleCompletedDate));
}
void CommonPrefs::SetLastBattleCompletedDate(engine::DateTime value) {
    Prefs::SetDateTime(Key(PlayerPrefsKeys::LastBattleCompletedDate), value);
}

int CommonPrefs::PlayedBattlesCount() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::PlayedBattlesCount));
}
void CommonPrefs::SetPlayedBattlesCount(int value) {
    Prefs::SetInt(Key(PlayerPrefsKeys::PlayedBattlesCount), value);
    // The new count is stored before the event is raised, so a listener that reads
    // PlayedBattlesCount() or CurrentBattle() sees it. The event is raised even when the value
    // equals the old one.
    OnPlayedBattlesCountChanged.Raise(value);
}

unsigned CommonPrefs::CurrentLoaderIndex() {
    return services::LoaderController::CurrentLoaderIndex();
}
void CommonPrefs::SetCurrentLoaderIndex(unsigned value) {
    services::LoaderController::SetCurrentLoaderIndex(value);
}

bool CommonPrefs::IsGdprDataDeleted() {
    return Prefs::GetBool(PlayerPrefsKeys::GdprDataDeleted);
}

void CommonPrefs::SetGdprDataDeleted(bool value) {
    // Only the step from true to false is refused, and before anything is written. Storing false
    // while the flag is unset, or true twice, goes through.
    if (!value && IsGdprDataDeleted()) {
        throw std::invalid_argument("Unlocking app after GDPR data deleting is not available.");
    }
    Prefs::SetBool(PlayerPrefsKeys::GdprDataDeleted, value);
}

bool CommonPrefs::IsVibrationEnabled() const {
    return Prefs::GetBool(Key(PlayerPrefsKeys::IsVibrationEnabled));
}
void CommonPrefs::SetVibrationEnabled(bool value) {
    Prefs::SetBool(Key(PlayerPrefsKeys::IsVibrationEnabled), value);
    TellStatisticsManager(&framework::IStatisticsManager::SetIsVibrationEnabled, value);
}
bool CommonPrefs::IsMusicEnabled() const {
    // Music and sound pass true as the fallback, so they are on until the player turns them off;
    // vibration passes no fallback of its own.
    return Prefs::GetBool(Key(PlayerPrefsKeys::IsMusicEnabled), true);
}
void CommonPrefs::SetMusicEnabled(bool value) {
    Prefs::SetBool(Key(PlayerPrefsKeys::IsMusicEnabled), value);
    TellStatisticsManager(&framework::IStatisticsManager::SetIsMusicEnabled, value);
}
bool CommonPrefs::IsSoundEnabled() const {
    return Prefs::GetBool(Key(PlayerPrefsKeys::IsSoundEnabled), true);
}
void CommonPrefs::SetSoundEnabled(bool value) {
    Prefs::SetBool(Key(PlayerPrefsKeys::IsSoundEnabled), value);
    TellStatisticsManager(&framework::IStatisticsManager::SetIsSoundEnabled, value);
}

bool TutorialPrefs::WasUpgradeMergeHintShown() const {
    return Prefs::GetBool(Key(PlayerPrefsKeys::UpgradeMergeHint));
}
void TutorialPrefs::SetUpgradeMergeHintShown(bool value) {
    Prefs::SetBool(Key(PlayerPrefsKeys::UpgradeMergeHint), value);
}

// Asks whether every listed part is stored as completed. With "a" and "b" stored, the list "a",
// "b" gives true and "a", "b", "c" gives false. A part that is stored but not listed has no
// influence.
bool TutorialPrefs::IsTutorialComplete(std::string_view sequenceId,
                                       const std::vector<std::string>& allSequenceIds) const {
    const auto map = GetCompleted();
    const auto found = map.find(sequenceId);
    // A sequence without an entry is incomplete even for an empty list; once it has an entry, an
    // empty list counts as complete.
    if (found == map.end()) {
        return false;
    }
    return std::ranges::all_of(allSequenceIds,
                               [&](const std::string& id) { return Contains(found->second, id); });
}

void TutorialPrefs::MarkTutorialComplete(std::string_view sequenceId, std::string_view tutorialId) {
    auto map = GetCompleted();
    // Creates an empty list for a sequence seen for the first time. This is a reference into the
    // map, so the addition below changes the map that is saved.
    auto& parts = map[std::string(sequenceId)];
    // Keeps each part id at most once, so marking the same part again leaves the list as it was.
    if (!Contains(parts, tutorialId)) {
        parts.emplace_back(tutorialId);
    }
    SetCompleted(map);
}

std::vector<std::string> TutorialPrefs::GetIncompleteTutorialIds(
    std::string_view sequenceId, const std::vector<std::string>& allSequenceIds) const {
    const auto map = GetCompleted();
    const auto found = map.find(sequenceId);
    if (found == map.end()) {
        return allSequenceIds;
    }
    std::vector<std::string> incomplete;
    for (const std::string& id : allSequenceIds) {
        // The second test drops repeats in the caller's list while its order is kept: with "a"
        // stored, the list "a", "b", "b", "c" gives "b", "c".
        if (!Contains(found->second, id) && !Contains(incomplete, id)) {
            incomplete.push_back(id);
        }
    }
    return incomplete;
}

void TutorialPrefs::MarkTutorialsIncomplete(std::string_view sequenceId,
                                            const std::vector<std::string>& partIds) {
    auto map = GetCompleted();
    const auto found = map.find(sequenceId);
    if (found == map.end()) {
        return;
    }
    // Ids that were not stored are ignored. The sequence keeps its entry even if its list becomes
    // empty, and IsTutorialComplete() then still gives false for any non-empty list.
    std::erase_if(found->second, [&](const std::string& id) { return Contains(partIds, id); });
    SetCompleted(map);
}

void TimerPrefs::SaveTimer(std::string_view timerId, const TimerData& timerData) {
    Prefs::SetObjectValue(TimerKey(timerId), timerData);
}

void TimerPrefs::ClearTimer(std::string_view timerId) {
    Prefs::DeleteKey(TimerKey(timerId));
}

std::optional<TimerData> TimerPrefs::TryGetTimerById(std::string_view timerId) const {
    const std::string key = TimerKey(timerId);
    // Tells a timer that was never saved, or was cleared by ClearTimer(), from a stored one before
    // any text is read.
    if (!Prefs::HasKey(key)) {
        return std::nullopt;
    }
    return Prefs::GetObjectValue<std::optional<TimerData>>(key);
}

// The property name is part of the key, so a renamed property no longer finds the value stored
// under its old name.
std::string CheatsPrefs::GetPrefsKey(std::string_view propertyName) {
    return Key(std::string(PlayerPrefsKeys::OverrideDevContent) + std::string(propertyName));
}

}  // namespace game::meta

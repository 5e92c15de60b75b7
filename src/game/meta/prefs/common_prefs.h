#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/event.h"

namespace game::meta {

struct TimerData;

// First launch, the battle counter, the loader's rotation and the player's settings.
class CommonPrefs {
public:
    // Stores whether this run is the first.
    CommonPrefs();

    engine::Event<int> OnPlayedBattlesCountChanged;

    bool IsFirstLaunch() const;
    // The local calendar date on which the last battle finished.
    engine::DateTime LastBattleCompletedDate() const;
    void SetLastBattleCompletedDate(engine::DateTime value);
    int PlayedBattlesCount() const;
    void SetPlayedBattlesCount(int value);
    int CurrentBattle() const { return PlayedBattlesCount() + 1; }
    // The loader shows the variant at this counter modulo their number, then raises it. Static, because the
    // first loader shows before the player preferences service has started; the loader keeps it.
    static unsigned CurrentLoaderIndex();
    static void SetCurrentLoaderIndex(unsigned value);
    // The application manager's flag that the player's personal data was deleted, stored bare, as a start-up
    // key. Once set, it can never be cleared: clearing it throws std::invalid_argument.
    static bool IsGdprDataDeleted();
    static void SetGdprDataDeleted(bool value);

    // Each setter also tells the kit's statistics manager, when there is one.
    bool IsVibrationEnabled() const;
    void SetVibrationEnabled(bool value);
    bool IsMusicEnabled() const;
    void SetMusicEnabled(bool value);
    bool IsSoundEnabled() const;
    void SetSoundEnabled(bool value);
};

// The completed parts of every screen tutorial.
class TutorialPrefs {
public:
    bool WasUpgradeMergeHintShown() const;
    void SetUpgradeMergeHintShown(bool value);

    bool IsTutorialComplete(std::string_view sequenceId,
                            const std::vector<std::string>& allSequenceIds) const;
    void MarkTutorialComplete(std::string_view sequenceId, std::string_view tutorialId);
    std::vector<std::string> GetIncompleteTutorialIds(std::string_view sequenceId,
                                                      const std::vector<std::string>& allSequenceIds) const;
    void MarkTutorialsIncomplete(std::string_view sequenceId, const std::vector<std::string>& partIds);
};

// The stored records of the persistent timers, whose ids begin with "timer_".
class TimerPrefs {
public:
    void SaveTimer(std::string_view timerId, const TimerData& timerData);
    void ClearTimer(std::string_view timerId);
    // The stored record; nothing when none is stored or the stored text is empty.
    std::optional<TimerData> TryGetTimerById(std::string_view timerId) const;
};

// A marker of the developer overrides.
class CheatsPrefs {
public:
    static std::string GetPrefsKey(std::string_view propertyName);
};

}  // namespace game::meta

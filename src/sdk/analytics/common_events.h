#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "engine/storage/preference_key.h"
#include "framework/contracts/analytics.h"

namespace sdk::analytics {

// The kit's standard events: sessions, levels, unlocks and the life of every ad. Each goes to every
// bridge, and all but "ad_impression" carry the current session's id.
class CommonEvents {
public:
    enum class LevelResult { Complete, Fail, Exit, Reload, Skip };
    enum class UnlockType { Free, InApp, Ads, Progress, Roulette, DailyGift, Other };

    static const std::string& SessionId();

    static void SendAdRequest(const std::string& serviceName, const std::string& adModule,
                              const std::string& adIdentifier);
    static void SendAdRespond(const std::string& serviceName, const std::string& adModule, int delay,
                              const std::string& responseResultType, const std::string& errorDescription,
                              const std::string& adIdentifier);
    static void SendImpressionData(const std::string& serviceName, const std::string& impressionJsonData,
                                   const std::string& adIdentifier, float revenue);
    static void SendAdShow(const std::string& serviceName, const std::string& adModule,
                           const std::string& responseResultType, int delay,
                           const std::string& errorDescription, const std::string& adIdentifier,
                           const std::string& placement);
    static void SendAdClick(const std::string& serviceName, const std::string& adModule,
                            const std::string& adIdentifier, const std::string& placement);
    static void SendAdExpire(const std::string& serviceName, const std::string& adModule, int delay,
                             const std::string& adIdentifier);
    static void SendAdAvailabilityCheck(const std::string& serviceName, const std::string& adModule,
                                        bool adAvailabilityStatus, const std::string& adPlacement,
                                        const std::string& errorDescription);
    static void SendSessionStart();
    static void SendSessionFinish(int sessionLengthInSeconds);
    // Optional parameters come after the event's own; their names must differ from them.
    static void SendLevelStart(int levelNumber, const std::string& levelId,
                               const framework::EventParameters* optionalParameters = nullptr);
    static void SendLevelFinish(int levelNumber, int levelTimeInSeconds, LevelResult levelResult,
                                const std::string& levelId,
                                const framework::EventParameters* optionalParameters = nullptr);
    static void SendSubLevelStart(int levelNumber, int subLevelNumber, const std::string& levelId);
    static void SendSubLevelFinish(int levelNumber, int subLevelNumber, int matchTimeInSeconds,
                                   LevelResult matchResult, const std::string& levelId);
    [[deprecated("Deprecated")]] static void SendUnlockContent(int levelNumber, UnlockType unlockType,
                                                               const std::string& contentCategory,
                                                               const std::string& contentName);
};

// Started once, when the analytics bridges have reported: the retention event of the day, then sessions
// that close in the background and open again on return.
namespace CommonGameAnalyticsTracker {
inline constexpr std::array<int, 5> RetentionsDays{1, 2, 3, 5, 7};
inline constexpr double FirstDayRetentionHoursOffset = 4;
inline constexpr auto RetentionEventFormat = "retention_{0}";
inline constexpr engine::PreferenceKey FirstLaunchKey = engine::StoredDate("first_launch");

void Initialize();
// Local time; absent before the first start of the installation.
std::optional<engine::DateTime> FirstLaunchDate();
void SetFirstLaunchDate(engine::DateTime value);
// -1 when today has no retention event.
int CurrentRetentionDay();
void TrySendRetentionEvent();
std::string RetentionEventName(int day);
bool IsRetentionEventAvailable(const std::string& eventName);
void SaveRetentionEvent(const std::string& eventName);
}  // namespace CommonGameAnalyticsTracker

}  // namespace sdk::analytics

#pragma once

#include <array>
#include <string>

#include "game/analytics/analytics_ids.h"

namespace game::tutorials {

// The tutorial's situations, as analytics ids; the empty text where none applies.
namespace TutorialEventDefineHelper {
// The tutorial battles' ids, by the number of battles played before them.
using IdsByLevel = std::array<const char*, 2>;
inline constexpr IdsByLevel FightsStartByLevel{analytics::TutorialAnalyticsEvents::TutorFight1Start,
                                               analytics::TutorialAnalyticsEvents::TutorFight2Start};
inline constexpr IdsByLevel FightsAttributionByLevel{
    analytics::TutorialAnalyticsEvents::TutorFight1AimAdjust,
    analytics::TutorialAnalyticsEvents::TutorFight2AimAdjust};
inline constexpr IdsByLevel FightsActivateWeaponByLevel{
    analytics::TutorialAnalyticsEvents::TutorFight1ActivateWeapon,
    analytics::TutorialAnalyticsEvents::TutorFight2ActivateWeapon};
// The shots of the tutorial battles. The analytics report each as the turn's (FightsTurnByLevel), so the
// game reads none of them here.
inline constexpr IdsByLevel FightsShotByLevel{analytics::TutorialAnalyticsEvents::TutorFight1Shoot,
                                              analytics::TutorialAnalyticsEvents::TutorFight2Shoot};
inline constexpr IdsByLevel FightsEndByLevel{analytics::TutorialAnalyticsEvents::TutorFight1End,
                                             analytics::TutorialAnalyticsEvents::TutorFight2End};
inline constexpr IdsByLevel FightsTurnByLevel{analytics::TutorialAnalyticsEvents::TutorFight1Shoot,
                                              analytics::TutorialAnalyticsEvents::TutorFight2Shoot};

std::string GetFightStartEndIdByLevel(int levelId, bool isStart);
// Absent when the battle has none.
std::string GetFightTurnIdByLevel();
std::string GetClosePopupId(const std::string& stateId);
std::string GetAttributionId(const std::string& stateId);
std::string GetFightAttributionById(int levelNumber);
std::string GetActivateWeaponAttributionById(int levelNumber);
std::string GetUiEventId(const std::string& alias);
}  // namespace TutorialEventDefineHelper

}  // namespace game::tutorials

#pragma once

#include <string>

namespace game::tutorials {

// The tutorial's situations, as analytics ids; the empty text where none applies.
namespace TutorialEventDefineHelper {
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

/*
 * Turns a battle number, a tutorial state or an interface alias into the analytics id to report.
 * Battle ids come from two-entry tables read through TableEntry, indexed by the caller's number or
 * by the played battles in the player's preferences. Input without an id gives the empty text
 * instead of an error.
 */
#include "game/tutorials/tutorial_analytics.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "game/analytics/analytics_ids.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/services/cached_services.h"
#include "game/tutorials/tutorial_configs.h"

namespace game::tutorials {
namespace {

// Without the preferences service the count is 0, which selects the first battle's ids.
int PlayedBattlesCount() {
    const auto prefs = services::CachedServices::PlayerPrefs();
    return prefs ? prefs->Common().PlayedBattlesCount() : 0;
}

// The id of the tutorial battle after `index` battles played; the empty text after the tutorial's.
std::string TableEntry(const TutorialEventDefineHelper::IdsByLevel& table, int index) {
    // Both ends are checked before the table is read: 0 and 1 give an id, -1 and 2 give the empty
    // text.
    return index >= 0 && index < static_cast<int>(table.size()) ? std::string(table[index]) : std::string();
}

}  // namespace

std::string TutorialEventDefineHelper::GetFightStartEndIdByLevel(int levelId, bool isStart) {
    return TableEntry(isStart ? FightsStartByLevel : FightsEndByLevel, levelId);
}

// The count is read at the moment of the call, so the answer moves on as soon as the battle is
// counted: 0 gives TutorFight1Shoot, 1 gives TutorFight2Shoot, 2 gives nothing.
std::string TutorialEventDefineHelper::GetFightTurnIdByLevel() {
    return TableEntry(FightsTurnByLevel, PlayedBattlesCount());
}

std::string TutorialEventDefineHelper::GetClosePopupId(const std::string& stateId) {
    namespace Step = TutorialGameFlowStateNames;
    if (stateId == Step::AimState) {
        return analytics::TutorialAnalyticsEvents::TutorFight1ShootingPopupOk;
    }
    return stateId == Step::MoveState ? analytics::TutorialAnalyticsEvents::TutorFight2MovementPopup : "";
}

// The aim and weapon steps depend on the battles played, while the move step has one fixed id.
// Aiming after one played battle gives TutorFight2AimAdjust.
std::string TutorialEventDefineHelper::GetAttributionId(const std::string& stateId) {
    namespace Step = TutorialGameFlowStateNames;
    if (stateId == Step::AimState) {
        return GetFightAttributionById(PlayedBattlesCount());
    }
    if (stateId == Step::MoveState) {
        return analytics::TutorialAnalyticsEvents::TutorFight2BoxGrab;
    }
    return stateId == Step::ActivateWeaponState ? GetActivateWeaponAttributionById(PlayedBattlesCount()) : "";
}

std::string TutorialEventDefineHelper::GetFightAttributionById(int levelNumber) {
    return TableEntry(FightsAttributionByLevel, levelNumber);
}

std::string TutorialEventDefineHelper::GetActivateWeaponAttributionById(int levelNumber) {
    return TableEntry(FightsActivateWeaponByLevel, levelNumber);
}

std::string TutorialEventDefineHelper::GetUiEventId(const std::string& alias) {
    constexpr std::pair<const char*, const char*> UiByAlias[] = {
        {"main_screen_ship_selection_button", analytics::TutorialAnalyticsEvents::TutorTankSelectWindow1},
        {"ship_selection_screen_upgrades_button",
         analytics::TutorialAnalyticsEvents::TutorTankUpgradeWindow1},
        {"upgrade_screen_select_slot_button", analytics::TutorialAnalyticsEvents::TutorUpgradeSlotSelected},
        {"upgrade_screen_select_weapon_button",
         analytics::TutorialAnalyticsEvents::TutorUpgradeWeaponSelected},
        {"upgrade_screen_pick_ship_button", analytics::TutorialAnalyticsEvents::TutorTankPick},
        {"main_screen_progression_button", analytics::TutorialAnalyticsEvents::TutorProgressionWindow},
        {"progression_screen_first_reward_button",
         analytics::TutorialAnalyticsEvents::TutorProgressionRewardGrab},
    };
    // The alias is a std::string, so == compares the characters and not the pointers. The match is
    // exact, case included.
    const auto* found =
        std::ranges::find_if(UiByAlias, [&alias](const auto& entry) { return alias == entry.first; });
    return found == std::end(UiByAlias) ? std::string() : found->second;
}

}  // namespace game::tutorials

/*
 * Names the flow's transitions as string constants, so that the code linking two states and the
 * code requesting the move share one key.
 */
#pragma once

namespace game::flow {

// The named transitions of the application's flow.
namespace GameFlowTransition {
inline constexpr auto ToCommonLevel = "to_common_level";
inline constexpr auto ToRandomInsanityLevel = "to_random_insanity_level";
inline constexpr auto ToUpgrade = "to_upgrade";
inline constexpr auto ToTankSelection = "to_tank_selection";
inline constexpr auto ToLevelExit = "to_level_exit";
inline constexpr auto ToLevelWinResult = "to_level_win_result";
inline constexpr auto ToLevelFailResult = "to_level_fail_result";
inline constexpr auto ToLevelDrawResult = "to_level_draw_result";
inline constexpr auto ToProgression = "to_progression";
inline constexpr auto ToStore = "to_store";
inline constexpr auto ToSurvivalMode = "to_survival_mode";
// The text says mode where the constant says level, so anything compared with this transition must
// use the constant or exactly this text.
inline constexpr auto ToCampaignLevel = "to_campaign_mode";
inline constexpr auto ToGameModeSelect = "to_game_mode_select";
inline constexpr auto ToMainMenu = "to_main_menu";
}  // namespace GameFlowTransition

}  // namespace game::flow

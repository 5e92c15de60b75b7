#pragma once

namespace game::flow {

// The named transitions of the application's flow.
struct GameFlowTransition {
    static constexpr auto ToCommonLevel = "to_common_level";
    static constexpr auto ToRandomInsanityLevel = "to_random_insanity_level";
    static constexpr auto ToUpgrade = "to_upgrade";
    static constexpr auto ToTankSelection = "to_tank_selection";
    static constexpr auto ToLevelExit = "to_level_exit";
    static constexpr auto ToLevelWinResult = "to_level_win_result";
    static constexpr auto ToLevelFailResult = "to_level_fail_result";
    static constexpr auto ToLevelDrawResult = "to_level_draw_result";
    static constexpr auto ToProgression = "to_progression";
    static constexpr auto ToStore = "to_store";
    static constexpr auto ToSurvivalMode = "to_survival_mode";
    static constexpr auto ToCampaignLevel = "to_campaign_mode";
    static constexpr auto ToGameModeSelect = "to_game_mode_select";
    static constexpr auto ToMainMenu = "to_main_menu";
};

}  // namespace game::flow

#pragma once

#include <string_view>

// The game's analytics vocabulary: event ids, parameter names and values, as the analytics back ends know
// them.
namespace game::analytics {

// The ids of the events that the game sends.
struct AnalyticsEvents {
    static constexpr auto ValuesReceive = "values_receive";
    static constexpr auto ValuesSpend = "values_spend";
    static constexpr auto AppStart = "app_start";
    static constexpr auto MatchStart = "match_start";
    static constexpr auto MatchFinish = "match_finish";
    static constexpr auto ChestWin = "chest_win";
    static constexpr auto UpgradeTank = "upgrade_tank";
    static constexpr auto UpgradeShell = "upgrade_shell";
    static constexpr auto RewardDoubleExp = "reward_double_exp";
    static constexpr auto RewardPopupClose = "reward_popup_close";
    static constexpr auto TankPick = "tank_pick";
    static constexpr auto ProgressionTankGet = "progression_tank_get";
    static constexpr auto ProgressionLoopRewardGet = "progression_loop_reward_get";
    static constexpr auto PlayerShot = "player_shot";
    static constexpr auto PlayerActivatedWeapon = "player_activated_weapon";
    static constexpr auto ChestOpened = "chest_opened";
    static constexpr auto ChestWeaponClicked = "chest_weapon_clicked";
    static constexpr auto ScreenShown = "screen_shown";
    static constexpr auto ItemPurchased = "item_purchased";
    static constexpr auto AdShown = "ad_shown";
    static constexpr auto PromoteTank = "promote_tank";  // Not registered, so never sent.
};

// The names of the events' parameters.
struct EventParamIds {
    static constexpr auto ChestWinId = "chest_win_id";
    static constexpr auto RewardButtonShow = "reward_button_show";
    static constexpr auto RewardButtonTap = "reward_button_tap";
    static constexpr auto TankId = "tank_id";
    static constexpr auto RewardDoubleExpShow = "reward_double_exp_show";
    static constexpr auto RewardDoubleExpTap = "reward_double_exp_tap";
    static constexpr auto MatchLenght = "match_lenght";
    static constexpr auto ObjectsDestroyed = "objects_destroyed";
    static constexpr auto ShellId = "shell_id";
    static constexpr auto ShellLvl = "shell_lvl";
    static constexpr auto TankLvl = "tank_lvl";
    static constexpr auto PromotionLvl = "promotion_lvl";
    static constexpr auto ValuesSource = "values_source";
    static constexpr auto ValuesType = "values_type";
    static constexpr auto ValuesCount = "values_count";
    static constexpr auto MapId = "map_id";
    static constexpr auto MapType = "map_type";
    static constexpr auto MatchType = "match_type";
    static constexpr auto PlayerTank = "player_tank";
    static constexpr auto PlayerTankPower = "player_tank_power";
    static constexpr auto EnemyTank = "enemy_tank";
    static constexpr auto EnemyTankPower = "enemy_tank_power";
    static constexpr auto BotDifficulty = "bot_difficulty";
    static constexpr auto Result = "result";
    static constexpr auto Turns = "turns";
    static constexpr auto BoxesFetched = "boxes_fetched";
    static constexpr auto PlayerHp = "player_hp";
    static constexpr auto EnemyHp = "enemy_hp";
    static constexpr auto ResultExp = "result_exp";
    static constexpr auto PerfectShots = "perfect_shots";
    static constexpr auto WeaponSwitch = "weapon_switch";
    static constexpr auto WeaponSwitchTotal = "weapon_switch_total";
    static constexpr auto Movements = "movements";
    static constexpr auto ShotsWithoutDamage = "shots_without_damage";
    static constexpr auto MatchCount = "match_count";
    static constexpr auto MatchWinrate = "match_winrate";
    static constexpr auto ProgressionLoopRewardCount = "progression_loop_reward_count";
    static constexpr auto CoinsBalance = "coins_balance";
    static constexpr auto CoinsIncom = "coins_income";
    static constexpr auto TanksAmount = "tanks_amount";
    static constexpr auto TanksFavorite = "tanks_favorite";
    static constexpr auto Rank = "rank";
    static constexpr auto RewardWatcher = "reward_watcher";
    static constexpr auto WeaponCardsLightBalance = "weapon_cards_light_balance";
    static constexpr auto WeaponCardsMediumBalance = "weapon_cards_medium_balance";
    static constexpr auto WeaponCardsHeavyBalance = "weapon_cards_heavy_balance";
    static constexpr auto UpgradeShellCount = "upgrade_shell_count";
    static constexpr auto UpgradeTanksCount = "upgrade_tanks_count";
    static constexpr auto IsTester = "is_tester";
    static constexpr auto TurnNumber = "turn_number";
    static constexpr auto DamageDoneEnemy = "damage_done_enemy";
    static constexpr auto DamageDonePlayer = "damage_done_player";
    static constexpr auto WeaponId = "weapon_id";
    static constexpr auto Power = "power";
    static constexpr auto Angle = "angle";
    static constexpr auto Movement = "movement";
    static constexpr auto BoxDrop = "box_drop";
    static constexpr auto BoxGrab = "box_grab";
    static constexpr auto ScreenId = "screen_id";
    static constexpr auto StoreId = "store_id";
    static constexpr auto AdType = "ad_type";
    static constexpr auto AdResult = "ad_result";
};

// How a battle ended, as the battle events say it.
struct EventResultValue {
    static constexpr auto Win = "win";
    static constexpr auto Exit = "exit";
    static constexpr auto Lose = "lose";
    static constexpr auto Draw = "draw";
};

// What paid for or granted an amount; sent as "values_source" in the texts below. None sends an empty text.
enum class EventSourceTypes {
    None,
    Ads,
    Chest,
    Progression,
    Store,
    SurvivalMode,
    CheatPanel,
    MergeWeapons,
    RandomInsanityMode,
    CommonLevel,
    Controller,  // The play charges' own regeneration.
};

constexpr std::string_view EventSourceText(EventSourceTypes source) {
    switch (source) {
        case EventSourceTypes::None:
            return "";
        case EventSourceTypes::Ads:
            return "ads";
        case EventSourceTypes::Chest:
            return "chest";
        case EventSourceTypes::Progression:
            return "progression";
        case EventSourceTypes::Store:
            return "store";
        case EventSourceTypes::SurvivalMode:
            return "survival_mode";
        case EventSourceTypes::CheatPanel:
            return "cheat_panel";
        case EventSourceTypes::MergeWeapons:
            return "merge_weapons";
        case EventSourceTypes::RandomInsanityMode:
            return "shell_draft_mode";
        case EventSourceTypes::CommonLevel:
            return "common_level";
        case EventSourceTypes::Controller:
            return "controller";
    }
    return "";
}

// The values of "values_type": what was received or spent.
struct UserCurrencyTypes {
    static constexpr auto Soft = "soft";
    static constexpr auto Hard = "hard";
    static constexpr auto TankCards = "tank_cards";
    static constexpr auto WeaponCards = "weapon_cards";
    static constexpr auto ExperienceBooks = "experience_book";
    static constexpr auto Charges = "charges";
};

// The events of the first start and the tutorial battles.
struct TutorialAnalyticsEvents {
    static constexpr int MaxTutorLevelsAvailable = 5;
    static constexpr auto AppFirstStart = "app_first_start";  // Not registered, so never sent.
    static constexpr auto TutorFight1Start = "tutor_fight_1_start";
    static constexpr auto TutorFight1ShootingPopupOk = "tutor_fight_1_shooting_popup_ok";
    static constexpr auto TutorFight1AimAdjust = "tutor_fight_1_aim_adjust";
    static constexpr auto TutorFight1Shoot = "tutor_fight_1_shoot";
    static constexpr auto TutorFight1End = "tutor_fight_1_end";
    static constexpr auto TutorFight2Start = "tutor_fight_2_start";
    static constexpr auto TutorFight2MovementPopup = "tutor_fight_2_movement_popup";
    static constexpr auto TutorFight2PlayerMovement = "tutor_fight_2_player_movement";
    static constexpr auto TutorFight2BoxGrab = "tutor_fight_2_box_grab";
    static constexpr auto TutorFight1ActivateWeapon = "tutor_fight_1_activate_weapon";
    static constexpr auto TutorFight2ActivateWeapon = "tutor_fight_2_activate_weapon";
    static constexpr auto TutorFight2AimAdjust = "tutor_fight_2_aim_adjust";
    static constexpr auto TutorFight2Shoot = "tutor_fight_2_shoot";
    static constexpr auto TutorFight2Turn = "tutor_fight_2_turn";
    static constexpr auto TutorFight2End = "tutor_fight_2_end";
    static constexpr auto TutorTankSelectWindow1 = "tutor_tank_select_window_1";
    static constexpr auto TutorTankUpgradeWindow1 = "tutor_tank_upgrade_window_1";
    static constexpr auto TutorUpgradeSlotSelected = "tutor_upgrade_slot_selected";
    static constexpr auto TutorUpgradeWeaponSelected = "tutor_upgrade_weapon_selected";
    static constexpr auto TutorTankPick = "tutor_tank_pick";
    static constexpr auto TutorFight3Start = "tutor_fight_3_start";
    static constexpr auto TutorFight3Turn = "tutor_fight_3_turn";
    static constexpr auto TutorFight3End = "tutor_fight_3_end";
    static constexpr auto TutorProgressionWindow = "tutor_progression_window";
    static constexpr auto TutorProgressionRewardGrab = "tutor_progression_reward_grab";
    static constexpr auto TutorFight4Start = "tutor_fight_4_start";
    static constexpr auto TutorFight4Turn = "tutor_fight_4_turn";
    static constexpr auto TutorFight4End = "tutor_fight_4_end";
    static constexpr auto TutorFight5Start = "tutor_fight_5_start";
    static constexpr auto TutorFight5Turn = "tutor_fight_5_turn";
    static constexpr auto TutorFight5End = "tutor_fight_5_end";
};

}  // namespace game::analytics

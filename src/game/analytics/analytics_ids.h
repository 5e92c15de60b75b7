/*
 * Fixes the texts under which the game reports its events, so that senders name a constant instead
 * of repeating a literal. An event takes its id from one group and its parameter names from
 * another; for the source, the currency and the battle result, the values are fixed here too.
 * Sources are an enum that EventSourceText turns into text, while the other groups are plain
 * constants. Nothing here holds state or depends on an order of calls.
 */
#pragma once

#include <string_view>

// The game's analytics vocabulary: event ids, parameter names and values, as the analytics back ends know
// them.
namespace game::analytics {

// The ids of the events that the game sends.
namespace AnalyticsEvents {
// With auto these constants are of type const char*, so == between two of them compares addresses,
// not letters; wrap one in std::string_view to compare texts. The text is what the back ends know:
// a constant can be renamed freely, but a changed text starts a new event there.
inline constexpr auto ValuesReceive = "values_receive";
inline constexpr auto ValuesSpend = "values_spend";
inline constexpr auto AppStart = "app_start";
// Tutorial battles have ids of their own further down, and those say "end" where the next id says
// "finish".
inline constexpr auto MatchStart = "match_start";
inline constexpr auto MatchFinish = "match_finish";
inline constexpr auto ChestWin = "chest_win";
// Tanks and shells have separate upgrade events, so a count of upgrades of both kinds has to add
// the two ids.
inline constexpr auto UpgradeTank = "upgrade_tank";
inline constexpr auto UpgradeShell = "upgrade_shell";
// This id is also the beginning of two parameter names, "reward_double_exp_show" and
// "reward_double_exp_tap"; match it as a whole, not as a prefix.
inline constexpr auto RewardDoubleExp = "reward_double_exp";
inline constexpr auto RewardPopupClose = "reward_popup_close";
inline constexpr auto TankPick = "tank_pick";
inline constexpr auto ProgressionTankGet = "progression_tank_get";
inline constexpr auto ProgressionLoopRewardGet = "progression_loop_reward_get";
inline constexpr auto PlayerShot = "player_shot";
inline constexpr auto PlayerActivatedWeapon = "player_activated_weapon";
inline constexpr auto ChestOpened = "chest_opened";
inline constexpr auto ChestWeaponClicked = "chest_weapon_clicked";
inline constexpr auto ScreenShown = "screen_shown";
inline constexpr auto ItemPurchased = "item_purchased";
inline constexpr auto AdShown = "ad_shown";
inline constexpr auto PromoteTank = "promote_tank";  // Not registered, so never sent.
}  // namespace AnalyticsEvents

// The names of the events' parameters.
namespace EventParamIds {
inline constexpr auto ChestWinId = "chest_win_id";
inline constexpr auto RewardButtonShow = "reward_button_show";
inline constexpr auto RewardButtonTap = "reward_button_tap";
inline constexpr auto TankId = "tank_id";
inline constexpr auto RewardDoubleExpShow = "reward_double_exp_show";
inline constexpr auto RewardDoubleExpTap = "reward_double_exp_tap";
inline constexpr auto MatchLenght = "match_lenght";
inline constexpr auto ObjectsDestroyed = "objects_destroyed";
// Not interchangeable with "weapon_id" below: the two are separate parameters, and a query for one
// does not find the other.
inline constexpr auto ShellId = "shell_id";
inline constexpr auto ShellLvl = "shell_lvl";
inline constexpr auto TankLvl = "tank_lvl";
inline constexpr auto PromotionLvl = "promotion_lvl";
// Takes its value from EventSourceText, not from the enum's number.
inline constexpr auto ValuesSource = "values_source";
// Takes one of the texts in UserCurrencyTypes.
inline constexpr auto ValuesType = "values_type";
inline constexpr auto ValuesCount = "values_count";
inline constexpr auto MapId = "map_id";
inline constexpr auto MapType = "map_type";
inline constexpr auto MatchType = "match_type";
inline constexpr auto PlayerTank = "player_tank";
inline constexpr auto PlayerTankPower = "player_tank_power";
inline constexpr auto EnemyTank = "enemy_tank";
inline constexpr auto EnemyTankPower = "enemy_tank_power";
inline constexpr auto BotDifficulty = "bot_difficulty";
// Takes one of the texts in EventResultValue.
inline constexpr auto Result = "result";
inline constexpr auto Turns = "turns";
inline constexpr auto BoxesFetched = "boxes_fetched";
inline constexpr auto PlayerHp = "player_hp";
inline constexpr auto EnemyHp = "enemy_hp";
inline constexpr auto ResultExp = "result_exp";
inline constexpr auto PerfectShots = "perfect_shots";
inline constexpr auto WeaponSwitch = "weapon_switch";
inline constexpr auto WeaponSwitchTotal = "weapon_switch_total";
inline constexpr auto Movements = "movements";
inline constexpr auto ShotsWithoutDamage = "shots_without_damage";
inline constexpr auto MatchCount = "match_count";
inline constexpr auto MatchWinrate = "match_winrate";
inline constexpr auto ProgressionLoopRewardCount = "progression_loop_reward_count";
inline constexpr auto CoinsBalance = "coins_balance";
inline constexpr auto CoinsIncom = "coins_income";
inline constexpr auto TanksAmount = "tanks_amount";
inline constexpr auto TanksFavorite = "tanks_favorite";
inline constexpr auto Rank = "rank";
inline constexpr auto RewardWatcher = "reward_watcher";
// The card balance is split over three parameters, light, medium and heavy, so a total has to be
// summed from them.
inline constexpr auto WeaponCardsLightBalance = "weapon_cards_light_balance";
inline constexpr auto WeaponCardsMediumBalance = "weapon_cards_medium_balance";
inline constexpr auto WeaponCardsHeavyBalance = "weapon_cards_heavy_balance";
inline constexpr auto UpgradeShellCount = "upgrade_shell_count";
inline constexpr auto UpgradeTanksCount = "upgrade_tanks_count";
inline constexpr auto IsTester = "is_tester";
inline constexpr auto TurnNumber = "turn_number";
inline constexpr auto DamageDoneEnemy = "damage_done_enemy";
inline constexpr auto DamageDonePlayer = "damage_done_player";
inline constexpr auto WeaponId = "weapon_id";
inline constexpr auto Power = "power";
inline constexpr auto Angle = "angle";
inline constexpr auto Movement = "movement";
inline constexpr auto BoxDrop = "box_drop";
inline constexpr auto BoxGrab = "box_grab";
inline constexpr auto ScreenId = "screen_id";
inline constexpr auto StoreId = "store_id";
inline constexpr auto AdType = "ad_type";
inline constexpr auto AdResult = "ad_result";
}  // namespace EventParamIds

// How a battle ended, as the battle events say it.
namespace EventResultValue {
inline constexpr auto Win = "win";
// Kept apart from "lose", so that a battle the player left can be told from one that was lost.
inline constexpr auto Exit = "exit";
inline constexpr auto Lose = "lose";
inline constexpr auto Draw = "draw";
}  // namespace EventResultValue

// What paid for or granted an amount; sent as "values_source" in the texts below. None sends an empty text.
enum class EventSourceTypes {
    // The first enumerator is zero, so a value-initialized source is None and gives the empty
    // text. The numbers follow the order of the list: Store is 4, and a new entry above it would
    // make it 5. The sent texts do not depend on these numbers.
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

// The views point to string literals, which live as long as the program, so a caller may keep
// them. The switch has no default, which lets a compiler warn when a new enumerator has no text.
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
            // The sent text differs from the enumerator's name, so look for "shell_draft_mode" in
            // the collected data.
            return "shell_draft_mode";
        case EventSourceTypes::CommonLevel:
            return "common_level";
        case EventSourceTypes::Controller:
            return "controller";
    }
    // Reached only by a number cast to the enum from outside the list, such as 11; it then reads
    // the same as None.
    return "";
}

// The values of "values_type": what was received or spent.
namespace UserCurrencyTypes {
inline constexpr auto Soft = "soft";
inline constexpr auto Hard = "hard";
inline constexpr auto TankCards = "tank_cards";
inline constexpr auto WeaponCards = "weapon_cards";
// Singular in the sent text, unlike the two card types above.
inline constexpr auto ExperienceBooks = "experience_book";
inline constexpr auto Charges = "charges";
}  // namespace UserCurrencyTypes

// The events of the first start and the tutorial battles.
namespace TutorialAnalyticsEvents {
// The ids below are written out by hand for fights 1 to 5; a sixth fight would need its own ids as
// well as a higher number here.
inline constexpr int MaxTutorLevelsAvailable = 5;
inline constexpr auto AppFirstStart = "app_first_start";  // Not registered, so never sent.
// Fight 1 has a start and an end but no turn event, unlike fights 2 to 5.
inline constexpr auto TutorFight1Start = "tutor_fight_1_start";
inline constexpr auto TutorFight1ShootingPopupOk = "tutor_fight_1_shooting_popup_ok";
inline constexpr auto TutorFight1AimAdjust = "tutor_fight_1_aim_adjust";
inline constexpr auto TutorFight1Shoot = "tutor_fight_1_shoot";
inline constexpr auto TutorFight1End = "tutor_fight_1_end";
inline constexpr auto TutorFight2Start = "tutor_fight_2_start";
// Movement and box steps exist for this fight alone, while aiming, shooting and activating a
// weapon have ids in both fight 1 and fight 2.
inline constexpr auto TutorFight2MovementPopup = "tutor_fight_2_movement_popup";
inline constexpr auto TutorFight2PlayerMovement = "tutor_fight_2_player_movement";
inline constexpr auto TutorFight2BoxGrab = "tutor_fight_2_box_grab";
// Belongs to fight 1 although it stands among the ids of fight 2; the number in the text tells the
// fight.
inline constexpr auto TutorFight1ActivateWeapon = "tutor_fight_1_activate_weapon";
inline constexpr auto TutorFight2ActivateWeapon = "tutor_fight_2_activate_weapon";
inline constexpr auto TutorFight2AimAdjust = "tutor_fight_2_aim_adjust";
inline constexpr auto TutorFight2Shoot = "tutor_fight_2_shoot";
inline constexpr auto TutorFight2Turn = "tutor_fight_2_turn";
inline constexpr auto TutorFight2End = "tutor_fight_2_end";
// From here to the tank pick the texts lack the "tutor_fight_" prefix, so a filter on that prefix
// passes over them.
inline constexpr auto TutorTankSelectWindow1 = "tutor_tank_select_window_1";
inline constexpr auto TutorTankUpgradeWindow1 = "tutor_tank_upgrade_window_1";
inline constexpr auto TutorUpgradeSlotSelected = "tutor_upgrade_slot_selected";
inline constexpr auto TutorUpgradeWeaponSelected = "tutor_upgrade_weapon_selected";
inline constexpr auto TutorTankPick = "tutor_tank_pick";
// From the third fight on, a fight is reported by its start, turn and end ids alone.
inline constexpr auto TutorFight3Start = "tutor_fight_3_start";
inline constexpr auto TutorFight3Turn = "tutor_fight_3_turn";
inline constexpr auto TutorFight3End = "tutor_fight_3_end";
// The two progression steps also stand outside the "tutor_fight_" prefix.
inline constexpr auto TutorProgressionWindow = "tutor_progression_window";
inline constexpr auto TutorProgressionRewardGrab = "tutor_progression_reward_grab";
inline constexpr auto TutorFight4Start = "tutor_fight_4_start";
inline constexpr auto TutorFight4Turn = "tutor_fight_4_turn";
inline constexpr auto TutorFight4End = "tutor_fight_4_end";
// The last fight that MaxTutorLevelsAvailable counts.
inline constexpr auto TutorFight5Start = "tutor_fight_5_start";
inline constexpr auto TutorFight5Turn = "tutor_fight_5_turn";
inline constexpr auto TutorFight5End = "tutor_fight_5_end";
}  // namespace TutorialAnalyticsEvents

}  // namespace game::analytics

/*
 * Names the interface items by the strings that UiItemManager uses as keys. A caller passes one of
 * these constants to the UI manager, which looks for an equal key among the item templates and
 * compares it with the aliases of the active items. The constants are plain character pointers, so
 * two of them must be compared as strings and not with ==, which would compare addresses.
 * AllConstantValues repeats the constants in the order of their declaration and has to be extended
 * by hand when one is added.
 */
#pragma once

#include <array>

namespace game::services {

// The aliases of the screens and popups.
namespace UiItemType {
// The value, not the constant's name, is what has to equal a template's key, letter for letter: a
// key "MainScreen" would not match "Main_Screen", and showing the item would throw UiException.
// Change a value only together with that key.
inline constexpr auto MainScreen = "Main_Screen";
inline constexpr auto UpgradeScreen = "Upgrade_Screen";
inline constexpr auto PrematchScreenCommon = "Prematch_Screen_Common";
inline constexpr auto PrematchScreenRandomInsanity = "Prematch_Screen_Random_Insanity";
inline constexpr auto InGameScreen = "In_Game_Screen";
// Each result has an alias of its own, so each needs its own template entry, even if several
// entries lead to the same resource.
inline constexpr auto ResultScreenWin = "Result_Screen_Win";
inline constexpr auto ResultScreenLose = "Result_Screen_Lose";
inline constexpr auto ResultScreenDraw = "Result_Screen_Draw";
inline constexpr auto TankSelectionScreen = "Tank_Selection_Screen";
inline constexpr auto ProgressionScreen = "Progression_Screen";
inline constexpr auto StoreScreen = "Store_Screen";
inline constexpr auto SurvivalModeScreen = "Survival_Mode_Screen";
// Screen or Popup in an alias changes nothing in UiItemManager: both kinds share one list and one
// run of sorting orders, and HideLast takes whichever was shown last.
inline constexpr auto SurvivalTankSelectionPopup = "Survival_Tank_Selection_Popup";
inline constexpr auto MessagePopup = "Message_Popup";
inline constexpr auto NoInternetPopup = "No_Internet_Popup";
inline constexpr auto RateUsPopup = "Rate_Us_Popup";
inline constexpr auto ChestOpenPopup = "Chest_Open_Popup";
inline constexpr auto CardRewardPopup = "Card_Reward_Popup";
inline constexpr auto CurrencySoftRewardPopup = "Currency_Soft_Reward_Popup";
inline constexpr auto CurrencyHardRewardPopup = "Currency_Hard_Reward_Popup";
inline constexpr auto TankUnlockRewardPopup = "Tank_Unlock_Reward_Popup";
inline constexpr auto RankTankRewardPopup = "Rank_Tank_Reward_Popup";
inline constexpr auto ExperienceBookRewardPopup = "Experience_Book_Reward_Popup";
inline constexpr auto DefaultRewardPopup = "Default_Reward_Popup";
inline constexpr auto MainSettingsPopup = "Main_Settings_Popup";
inline constexpr auto ChargesStorePopup = "Charges_Store_Popup";
inline constexpr auto InGameSettingsPopup = "In_Game_Settings_Popup";
inline constexpr auto ExitConfirmationPopup = "Exit_Confirmation_Popup";
inline constexpr auto AdsPopup = "Ads_Popup";
inline constexpr auto StoreConfirmationPopup = "Store_Confirmation_Popup";
inline constexpr auto NoAdsPopup = "No_Ads_Popup";
inline constexpr auto HealVehiclePopup = "Heal_Vehicle_Popup";
inline constexpr auto UnlockVehiclePopup = "Unlock_Vehicle_Popup";
inline constexpr auto UnlockTwoVehiclesPopup = "Unlock_Two_Vehicles_Popup";
inline constexpr auto MultipleRewardPopup = "Multiple_Reward_Popup";
inline constexpr auto OfferWarningPopup = "Offer_Warning_Popup";
inline constexpr auto TutorialHintPopup = "Tutorial_Hint_Popup";
inline constexpr auto TutorialMoveAnimationPopup = "Tutorial_Move_Animation_Popup";
inline constexpr auto TutorialAimAnimationPopup = "Tutorial_Aim_Animation_Popup";
inline constexpr auto TutorialWeaponActivationAnimationPopup = "Tutorial_Weapon_Activation_Animation_Popup";
inline constexpr auto TutorialMergePopup = "Tutorial_Merge_Popup";
inline constexpr auto UpgradeWeaponPopup = "Upgrade_Weapon_Popup";
inline constexpr auto UpgradeArtifactPopup = "Upgrade_Artifact_Popup";
inline constexpr auto UpgradeMergePopup = "Upgrade_Merge_Popup";
// A new constant belongs in the array below as well; nothing fails to compile when it is left out,
// and code that walks the array would just not see it.
inline constexpr auto RandomInsanityWeaponSelectionScreen = "Random_Insanity_Weapon_Selection_Screen";

// clang-format off
inline constexpr std::array AllConstantValues{
    MainScreen, UpgradeScreen, PrematchScreenCommon, PrematchScreenRandomInsanity, InGameScreen,
    ResultScreenWin, ResultScreenLose, ResultScreenDraw, TankSelectionScreen, ProgressionScreen,
    StoreScreen, SurvivalModeScreen, SurvivalTankSelectionPopup, MessagePopup, NoInternetPopup,
    RateUsPopup, ChestOpenPopup, CardRewardPopup, CurrencySoftRewardPopup, CurrencyHardRewardPopup,
    TankUnlockRewardPopup, RankTankRewardPopup, ExperienceBookRewardPopup, DefaultRewardPopup,
    MainSettingsPopup, ChargesStorePopup, InGameSettingsPopup, ExitConfirmationPopup, AdsPopup,
    StoreConfirmationPopup, NoAdsPopup, HealVehiclePopup, UnlockVehiclePopup, UnlockTwoVehiclesPopup,
    MultipleRewardPopup, OfferWarningPopup, TutorialHintPopup, TutorialMoveAnimationPopup,
    TutorialAimAnimationPopup, TutorialWeaponActivationAnimationPopup, TutorialMergePopup,
    UpgradeWeaponPopup, UpgradeArtifactPopup, UpgradeMergePopup, RandomInsanityWeaponSelectionScreen};
// clang-format on
}  // namespace UiItemType

}  // namespace game::services

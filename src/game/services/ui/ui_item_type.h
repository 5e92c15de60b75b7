#pragma once

#include <array>

namespace game::services {

// The aliases of the screens and popups.
struct UiItemType {
    static constexpr auto MainScreen = "Main_Screen";
    static constexpr auto UpgradeScreen = "Upgrade_Screen";
    static constexpr auto PrematchScreenCommon = "Prematch_Screen_Common";
    static constexpr auto PrematchScreenRandomInsanity = "Prematch_Screen_Random_Insanity";
    static constexpr auto InGameScreen = "In_Game_Screen";
    static constexpr auto ResultScreenWin = "Result_Screen_Win";
    static constexpr auto ResultScreenLose = "Result_Screen_Lose";
    static constexpr auto ResultScreenDraw = "Result_Screen_Draw";
    static constexpr auto TankSelectionScreen = "Tank_Selection_Screen";
    static constexpr auto ProgressionScreen = "Progression_Screen";
    static constexpr auto StoreScreen = "Store_Screen";
    static constexpr auto SurvivalModeScreen = "Survival_Mode_Screen";
    static constexpr auto SurvivalTankSelectionPopup = "Survival_Tank_Selection_Popup";
    static constexpr auto MessagePopup = "Message_Popup";
    static constexpr auto NoInternetPopup = "No_Internet_Popup";
    static constexpr auto RateUsPopup = "Rate_Us_Popup";
    static constexpr auto ChestOpenPopup = "Chest_Open_Popup";
    static constexpr auto CardRewardPopup = "Card_Reward_Popup";
    static constexpr auto CurrencySoftRewardPopup = "Currency_Soft_Reward_Popup";
    static constexpr auto CurrencyHardRewardPopup = "Currency_Hard_Reward_Popup";
    static constexpr auto TankUnlockRewardPopup = "Tank_Unlock_Reward_Popup";
    static constexpr auto RankTankRewardPopup = "Rank_Tank_Reward_Popup";
    static constexpr auto ExperienceBookRewardPopup = "Experience_Book_Reward_Popup";
    static constexpr auto DefaultRewardPopup = "Default_Reward_Popup";
    static constexpr auto MainSettingsPopup = "Main_Settings_Popup";
    static constexpr auto ChargesStorePopup = "Charges_Store_Popup";
    static constexpr auto InGameSettingsPopup = "In_Game_Settings_Popup";
    static constexpr auto ExitConfirmationPopup = "Exit_Confirmation_Popup";
    static constexpr auto AdsPopup = "Ads_Popup";
    static constexpr auto StoreConfirmationPopup = "Store_Confirmation_Popup";
    static constexpr auto NoAdsPopup = "No_Ads_Popup";
    static constexpr auto HealVehiclePopup = "Heal_Vehicle_Popup";
    static constexpr auto UnlockVehiclePopup = "Unlock_Vehicle_Popup";
    static constexpr auto UnlockTwoVehiclesPopup = "Unlock_Two_Vehicles_Popup";
    static constexpr auto MultipleRewardPopup = "Multiple_Reward_Popup";
    static constexpr auto OfferWarningPopup = "Offer_Warning_Popup";
    static constexpr auto TutorialHintPopup = "Tutorial_Hint_Popup";
    static constexpr auto TutorialMoveAnimationPopup = "Tutorial_Move_Animation_Popup";
    static constexpr auto TutorialAimAnimationPopup = "Tutorial_Aim_Animation_Popup";
    static constexpr auto TutorialWeaponActivationAnimationPopup =
        "Tutorial_Weapon_Activation_Animation_Popup";
    static constexpr auto TutorialMergePopup = "Tutorial_Merge_Popup";
    static constexpr auto UpgradeWeaponPopup = "Upgrade_Weapon_Popup";
    static constexpr auto UpgradeArtifactPopup = "Upgrade_Artifact_Popup";
    static constexpr auto UpgradeMergePopup = "Upgrade_Merge_Popup";
    static constexpr auto RandomInsanityWeaponSelectionScreen = "Random_Insanity_Weapon_Selection_Screen";

    // clang-format off
    static constexpr std::array AllConstantValues{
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
};

}  // namespace game::services

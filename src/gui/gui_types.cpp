/*
 * Enters the GUI's classes, from widgets, menus and popups to the battle and result screens, into
 * the engine's type registry under string names. One function does it in a single chain of calls,
 * so a class is included above and then named once in the chain. No state is kept here: everything
 * goes into the registry that the caller passes in. Two sorts of entry are made: plain ones
 * through Add, and classes of the engine's StateBehaviour kind through AddKind, which names that
 * kind as well as the class.
 */
#include "gui/gui_types.h"

#include "engine/scene/schema.h"
#include "gui/battle/aim_controller.h"
#include "gui/battle/battle_indicators.h"
#include "gui/battle/battle_overlays.h"
#include "gui/battle/hp_info_overlay.h"
#include "gui/battle/in_game_screen.h"
#include "gui/battle/inventory_cell_animator.h"
#include "gui/battle/move_controller.h"
#include "gui/battle/perfect_controller.h"
#include "gui/battle/prematch_screen.h"
#include "gui/battle/results/result_screens.h"
#include "gui/battle/results/result_stats_panel.h"
#include "gui/battle/tutorial_hint_popup.h"
#include "gui/battle/weapons_inventory_panel.h"
#include "gui/menus/content_item_view.h"
#include "gui/menus/currency_purchase_button.h"
#include "gui/menus/hangar.h"
#include "gui/menus/main_screen.h"
#include "gui/menus/progression_screen.h"
#include "gui/menus/rewarded_video_button.h"
#include "gui/menus/ship_experience_progress_panel.h"
#include "gui/menus/ship_selection_screen.h"
#include "gui/menus/store_card.h"
#include "gui/menus/store_card_cooldown.h"
#include "gui/menus/store_screen.h"
#include "gui/menus/upgrade/equipment_panels.h"
#include "gui/menus/upgrade/equipment_slot.h"
#include "gui/menus/upgrade/upgrade_screen.h"
#include "gui/menus/upgrade/upgrade_status.h"
#include "gui/popups/ads_popup.h"
#include "gui/popups/charges_store_popup.h"
#include "gui/popups/chest_popup.h"
#include "gui/popups/loader_screen.h"
#include "gui/popups/merge_panels.h"
#include "gui/popups/message_popups.h"
#include "gui/popups/offer_popups.h"
#include "gui/popups/payment_popups.h"
#include "gui/popups/rate_us_popup.h"
#include "gui/popups/reward_cards.h"
#include "gui/popups/reward_popups.h"
#include "gui/popups/reward_views.h"
#include "gui/popups/settings_popups.h"
#include "gui/popups/store_popups.h"
#include "gui/popups/ui_effects.h"
#include "gui/popups/upgrade_merge_popup.h"
#include "gui/popups/upgrade_popups.h"
#include "gui/random_insanity/weapon_selection_screen.h"
#include "gui/widgets/button_feedback.h"
#include "gui/widgets/common_widgets.h"
#include "gui/widgets/image_fill_progress_bar.h"
#include "gui/widgets/info_panels.h"
#include "gui/widgets/upgrade_widgets.h"

namespace gui {

// The caller owns the registry, and this function only fills it through the reference. The weapons
// inventory shows which classes get an entry: the concrete StaticCell, CooldownCell,
// StaticInventoryController and CooldownInventoryController are listed, while their bases
// BaseInventoryCell and BaseInventoryController are not. ShellRarity and InventoryControllerByType
// have a Describe too but no entry, as they are plain structs held in the vectors of CooldownCell
// and WeaponsInventoryLoader rather than components. A new concrete panel or cell therefore needs
// its own entry here, even when its base is already in use.
void RegisterGuiTypes(engine::TypeRegistry& types) {
    // Each call works on the result of the one before, so entries are made in the order written,
    // and the one semicolon stands after the last AddKind; an entry added at the end must take it
    // over. The string leaves out the namespace, so two classes with the same short name need
    // different strings: battle::UiBackgroundLoader keeps its own name and
    // battle::results::UiBackgroundLoader becomes "ResultUiBackgroundLoader". Likewise
    // menus::ColorChanger is entered as "CardColorChanger". The compiler doesn't tie a string to
    // its class, so renaming a class leaves the registered name as it was, and a mistyped string
    // still compiles.
    types.Add<widgets::ImageFillProgressBar>("ImageFillProgressBar")
        .Add<widgets::RankView>("RankView")
        .Add<widgets::RankLoader>("RankLoader")
        .Add<widgets::RedCrossController>("RedCrossController")
        .Add<widgets::ProgressBarTextView>("ProgressBarTextView")
        .Add<widgets::BusyOverlay>("BusyOverlay")
        .Add<widgets::CustomSafeArea>("CustomSafeArea")
        .Add<widgets::RaritySwitcher>("RaritySwitcher")
        .Add<widgets::DifficultyInfoElement>("DifficultyInfoElement")
        .Add<widgets::DifficultyInfoPanel>("DifficultyInfoPanel")
        .Add<widgets::WeaponInfoCell>("WeaponInfoCell")
        .Add<widgets::WeaponsInfoPanel>("WeaponsInfoPanel")
        .Add<widgets::WeaponCell>("WeaponCell")
        .Add<widgets::WeaponsPanel>("WeaponsPanel")
        .Add<widgets::DiscreteValueIndicator>("DiscreteValueIndicator")
        .Add<widgets::TankUpgradeProgressBar>("TankUpgradeProgressBar")
        .Add<battle::PrematchScreen>("PrematchScreen")
        .Add<battle::Pointer>("Pointer")
        .Add<battle::PointersController>("PointersController")
        .Add<battle::ScreenAffectsController>("ScreenAffectsController")
        .Add<battle::ActivateWeaponHelperOverlay>("ActivateWeaponHelperOverlay")
        .Add<battle::CommonPrematchScreen>("CommonPrematchScreen")
        .Add<battle::UiShipIconLoader>("UiShipIconLoader")
        .Add<battle::UiCaptainIconLoader>("UiCaptainIconLoader")
        .Add<battle::UiBackgroundLoader>("UiBackgroundLoader")
        .Add<battle::UiLocationTitleLoader>("UiLocationTitleLoader")
        .Add<popups::LoaderScreen>("LoaderScreen")
        .Add<popups::RewardPopup>("RewardPopup")
        .Add<popups::MultipleRewardPopup>("MultipleRewardPopup")
        .Add<popups::CustomRewardPopup>("CustomRewardPopup")
        .Add<popups::ChestPopup>("ChestPopup")
        .Add<popups::ChestAnimation>("ChestAnimation")
        .Add<popups::ChestPopupSoundsPlayer>("ChestPopupSoundsPlayer")
        .Add<popups::CardTemplateHolder>("CardTemplateHolder")
        .Add<widgets::UIButtonFeedbackPlayer>("UIButtonFeedbackPlayer")
        .Add<widgets::UIButtonStateFeedbackPlayer>("UIButtonStateFeedbackPlayer")
        .Add<widgets::UiItemSounds>("UiItemSounds")
        .Add<popups::UiEffectsController>("UiEffectsController")
        .Add<popups::RateUsPopup>("RateUsPopup")
        .Add<popups::RewardCardView>("RewardCardView")
        .Add<popups::RewardTankUnlockView>("RewardTankUnlockView")
        .Add<popups::RewardWeaponCardView>("RewardWeaponCardView")
        .Add<popups::RewardItemNameView>("RewardItemNameView")
        .Add<popups::RewardCurrencyView>("RewardCurrencyView")
        .Add<popups::RewardTankRankUnlockView>("RewardTankRankUnlockView")
        .Add<popups::RewardExperienceBookView>("RewardExperienceBookView")
        .Add<popups::RewardAdsDisabledView>("RewardAdsDisabledView")
        .Add<popups::CurrencyRewardCard>("CurrencyRewardCard")
        .Add<popups::CurrencyGroupRewardCard>("CurrencyGroupRewardCard")
        .Add<popups::ExperienceBookRewardCard>("ExperienceBookRewardCard")
        .Add<popups::LockAdsRewardCard>("LockAdsRewardCard")
        .Add<popups::WeaponRewardCard>("WeaponRewardCard")
        .Add<popups::ShipRewardCard>("ShipRewardCard")
        .Add<popups::ArtifactRewardCard>("ArtifactRewardCard")
        .Add<popups::TankUnlockRewardCard>("TankUnlockRewardCard")
        .Add<popups::TankRewardCard>("TankRewardCard")
        .Add<popups::ShipUnlockRewardCard>("ShipUnlockRewardCard")
        .Add<popups::FeedbackButtonsGroup>("FeedbackButtonsGroup")
        .Add<popups::CustomMainSettingsPopup>("CustomMainSettingsPopup")
        .Add<popups::CustomInGameSettingsPopup>("CustomInGameSettingsPopup")
        .Add<popups::CustomExitConfirmationPopup>("CustomExitConfirmationPopup")
        .Add<popups::MessagePopup>("MessagePopup")
        .Add<popups::ChargesStorePopup>("ChargesStorePopup")
        .Add<popups::StoreConfirmationPopup>("StoreConfirmationPopup")
        .Add<popups::StorePopupCard>("StorePopupCard")
        .Add<popups::UnlockVehiclePopup>("UnlockVehiclePopup")
        .Add<popups::UpgradeMergePopup>("UpgradeMergePopup")
        .Add<popups::MergeSelectPanel>("MergeSelectPanel")
        .Add<popups::MergePresenterPanel>("MergePresenterPanel")
        .Add<popups::MergeEffectsHelper>("MergeEffectsHelper")
        .Add<popups::EquipmentSlotCreator>("EquipmentSlotCreator")
        .Add<popups::RepairVehiclePopup>("RepairVehiclePopup")
        .Add<popups::CommonPopup>("CommonPopup")
        .Add<popups::NoChargesPopup>("NoChargesPopup")
        .Add<popups::AdsPopup>("AdsPopup")
        .Add<popups::OfferPopup>("OfferPopup")
        .Add<popups::TankOfferPopup>("TankOfferPopup")
        .Add<popups::OfferWarningPopup>("OfferWarningPopup")
        .Add<popups::OfferButton>("OfferButton")
        .Add<popups::AdsPopupSlot>("AdsPopupSlot")
        .Add<popups::AdsButton>("AdsButton")
        .Add<popups::AdsButtonController>("AdsButtonController")
        .Add<menus::CurrencyPurchaseButton>("CurrencyPurchaseButton")
        .Add<battle::CommonInGameScreen>("CommonInGameScreen")
        .Add<battle::AimController>("AimController")
        .Add<battle::AimInfoOverlay>("AimInfoOverlay")
        .Add<battle::MotionJoystickController>("MotionJoystickController")
        .Add<battle::MoveController>("MoveController")
        .Add<battle::CooldownCell>("CooldownCell")
        .Add<battle::StaticCell>("StaticCell")
        .Add<battle::CellAnimatorController>("CellAnimatorController")
        .Add<battle::InventoryScaleFitter>("InventoryScaleFitter")
        .Add<battle::CooldownInventoryController>("CooldownInventoryController")
        .Add<battle::StaticInventoryController>("StaticInventoryController")
        .Add<battle::WeaponsInventoryLoader>("WeaponsInventoryLoader")
        .Add<battle::HealthBar>("HealthBar")
        .Add<battle::HpBarController>("HpBarController")
        .Add<battle::FuelBarController>("FuelBarController")
        .Add<battle::XRayIndicatorController>("XRayIndicatorController")
        .Add<battle::PerfectController>("PerfectController")
        .Add<battle::PerfectRegularPresenter>("PerfectRegularPresenter")
        .Add<battle::PerfectComboPresenter>("PerfectComboPresenter")
        .Add<battle::HpInfoOverlay>("HpInfoOverlay")
        .Add<battle::HpInfoOverlayLayer>("HpInfoOverlayLayer")
        .Add<battle::DamageNumbersLayer>("DamageNumbersLayer")
        .Add<battle::TutorialHintPopup>("TutorialHintPopup")
        .Add<battle::results::ResultStatsElement>("ResultStatsElement")
        .Add<battle::results::ResultScreenChest>("ResultScreenChest")
        .Add<battle::results::ResultStatsRvButton>("ResultStatsRvButton")
        .Add<battle::results::ResultStatsPanel>("ResultStatsPanel")
        .Add<battle::results::WinResultScreen>("WinResultScreen")
        .Add<battle::results::FailResultScreen>("FailResultScreen")
        .Add<battle::results::DrawResultScreen>("DrawResultScreen")
        // The prematch screen's loader has the short name.
        .Add<battle::results::UiBackgroundLoader>("ResultUiBackgroundLoader")
        .Add<battle::results::UiTankGraveIconLoader>("UiTankGraveIconLoader")
        .Add<random_insanity::RandomInsanityWeaponCell>("RandomInsanityWeaponCell")
        .Add<random_insanity::RandomInsanitySelectedSlot>("RandomInsanitySelectedSlot")
        .Add<random_insanity::RandomInsanitySelectedSlotsContainer>("RandomInsanitySelectedSlotsContainer")
        .Add<random_insanity::RandomInsanityFlyingCell>("RandomInsanityFlyingCell")
        .Add<random_insanity::RandomInsanityFlyingCellsController>("RandomInsanityFlyingCellsController")
        .Add<random_insanity::RandomInsanitySelectionTimerPresenter>("RandomInsanitySelectionTimerPresenter")
        .Add<random_insanity::RandomInsanityWeaponSelectionScreen>("RandomInsanityWeaponSelectionScreen")
        .Add<menus::MainScreen>("MainScreen")
        .Add<menus::CurrenciesPresenter>("CurrenciesPresenter")
        .Add<menus::CurrencyPresenter>("CurrencyPresenter")
        .Add<menus::ChargesPresenter>("ChargesPresenter")
        .Add<menus::ProgressionPanel>("ProgressionPanel")
        .Add<menus::HangarTankLoader>("HangarTankLoader")
        .Add<menus::HangarCaptainLoader>("HangarCaptainLoader")
        .Add<menus::HangarTankController>("HangarTankController")
        .Add<menus::TankUiSkin>("TankUiSkin")
        .Add<menus::TankUiSkinSoundsPlayer>("TankUiSkinSoundsPlayer")
        .Add<menus::TankUiSkinTaptic>("TankUiSkinTaptic")
        .Add<menus::ShipSelectionScreen>("ShipSelectionScreen")
        .Add<menus::ShipSelectionPanel>("ShipSelectionPanel")
        .Add<menus::ShipSelectionCell>("ShipSelectionCell")
        .Add<menus::CellProgressBarController>("CellProgressBarController")
        .Add<menus::ShipScrollSwipe>("ShipScrollSwipe")
        .Add<menus::ShipLevelProgressPanel>("ShipLevelProgressPanel")
        .Add<menus::ShipExperienceProgressPanel>("ShipExperienceProgressPanel")
        .Add<menus::TankInfoElement>("TankInfoElement")
        .Add<menus::ShipProgressPanelController>("ShipProgressPanelController")
        .Add<menus::ProgressSoundsPlayer>("ProgressSoundsPlayer")
        .Add<menus::ContentItemView>("ContentItemView")
        .Add<menus::ContentItemNameView>("ContentItemNameView")
        .Add<menus::ContentItemIconView>("ContentItemIconView")
        .Add<menus::TankContentItemView>("TankContentItemView")
        .Add<menus::ProgressionScreen>("ProgressionScreen")
        .Add<menus::ProgressionScreenContent>("ProgressionScreenContent")
        .Add<menus::ProgressionTemplatesHelper>("ProgressionTemplatesHelper")
        .Add<menus::ProgressionSegment>("ProgressionSegment")
        .Add<menus::EndlessProgressionSegment>("EndlessProgressionSegment")
        .Add<menus::NormalProgressionPrize>("NormalProgressionPrize")
        .Add<menus::BigProgressionPrize>("BigProgressionPrize")
        .Add<menus::EndlessProgressionPrize>("EndlessProgressionPrize")
        .Add<menus::ProgressionMedalsCountEndpointLimiter>("ProgressionMedalsCountEndpointLimiter")
        .Add<menus::ProgressionMedalsCountLabel>("ProgressionMedalsCountLabel")
        .Add<menus::ProgressionMedalsCountLabelsController>("ProgressionMedalsCountLabelsController")
        .Add<menus::ProgressionScreenOverlay>("ProgressionScreenOverlay")
        .Add<menus::StoreScreen>("StoreScreen")
        .Add<menus::DefaultStoreTab>("DefaultStoreTab")
        .Add<menus::ChestStoreTab>("ChestStoreTab")
        .Add<menus::DailyStoreTab>("DailyStoreTab")
        .Add<menus::OffersStoreTab>("OffersStoreTab")
        .Add<menus::MultipleContainerStoreTab>("MultipleContainerStoreTab")
        .Add<menus::RewardShopStoreTab>("RewardShopStoreTab")
        .Add<menus::StoreTabsController>("StoreTabsController")
        .Add<menus::StoreScrollController>("StoreScrollController")
        .Add<menus::NavigationButtonController>("NavigationButtonController")
        .Add<menus::StorePurchaseStatusController>("StorePurchaseStatusController")
        .Add<menus::DefaultStoreCard>("DefaultStoreCard")
        .Add<menus::ChestStoreCard>("ChestStoreCard")
        .Add<menus::DailyStoreCard>("DailyStoreCard")
        .Add<menus::OfferStoreCard>("OfferStoreCard")
        .Add<menus::AdChestStoreCard>("AdChestStoreCard")
        .Add<menus::CardPricePanel>("CardPricePanel")
        .Add<menus::RewardItem>("RewardItem")
        .Add<menus::ColorChanger>("CardColorChanger")
        .Add<menus::StoreCardPaymentIcon>("StoreCardPaymentIcon")
        .Add<menus::NavigationButton>("NavigationButton")
        .Add<menus::StoreButtonController>("StoreButtonController")
        .Add<menus::StoreCardCooldownController>("StoreCardCooldownController")
        .Add<menus::RewardedVideoButton>("RewardedVideoButton")
        .Add<menus::CooldownRewardedVideoButton>("CooldownRewardedVideoButton")
        .Add<menus::UpgradeScreen>("UpgradeScreen")
        .Add<menus::ShipInfoPanel>("ShipInfoPanel")
        .Add<menus::EquipmentPanel>("EquipmentPanel")
        .Add<menus::UpgradePanel>("UpgradePanel")
        .Add<menus::EquipmentSlot>("EquipmentSlot")
        .Add<menus::UpgradeNotification>("UpgradeNotification")
        .Add<menus::UpgradeNotificationController>("UpgradeNotificationController")
        .Add<menus::StatusLabel>("StatusLabel")
        .Add<menus::UpgradeStatusController>("UpgradeStatusController")
        .AddKind<engine::StateBehaviour, menus::UpgradeStatusLabelStateMachineBehaviour>(
            "UpgradeStatusLabelStateMachineBehaviour")
        .Add<popups::UpgradeWeaponPopup>("UpgradeWeaponPopup")
        .Add<popups::UpgradeWeaponInfo>("UpgradeWeaponInfo")
        .Add<popups::RarityBonusPresenter>("RarityBonusPresenter")
        .Add<popups::RarityBonusItem>("RarityBonusItem")
        .Add<popups::UpgradeArtifactPopup>("UpgradeArtifactPopup")
        .Add<popups::UpgradeArtifactInfo>("UpgradeArtifactInfo")
        .AddKind<engine::StateBehaviour, battle::CellHideStateMachineBehaviour>(
            "CellHideStateMachineBehaviour")
        .AddKind<engine::StateBehaviour, battle::results::ResultScreenOpenedDispatcher>(
            "ResultScreenOpenedDispatcher")
        .AddKind<engine::StateBehaviour, popups::ChestAppearedDispatcher>("ChestAppearedDispatcher")
        .AddKind<engine::StateBehaviour, popups::ChestOpenedDispatcher>("ChestOpenedDispatcher")
        .AddKind<engine::StateBehaviour, popups::ChestDisappearedDispatcher>("ChestDisappearedDispatcher")
        .AddKind<engine::StateBehaviour, popups::RewardAppearedDispatcher>("RewardAppearedDispatcher")
        .AddKind<engine::StateBehaviour, popups::RewardDisappearedDispatcher>("RewardDisappearedDispatcher");
}

}  // namespace gui

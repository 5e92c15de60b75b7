#pragma once

namespace game::ads {

// The placements that the game's screens request. "{0}" is a slot number or a lower-case result name.
namespace AdPlacementType {
inline constexpr auto Default = "default";
inline constexpr auto DebugInterstitial = "debug_interstitial";
inline constexpr auto DebugRewardedVideo = "debug_rewarded_video";
inline constexpr auto RvPopupSlotFormat = "rewarded_video_popup_slot_{0}";
inline constexpr auto ResultScreenRvButtonFormat = "{0}_result_screen_rv_button";
inline constexpr auto ResultScreenInterstitial = "result_screen_interstitial";
inline constexpr auto AdsPopupSkipTimer = "ads_popup_skip_timer";
inline constexpr auto Store = "ads_popup_store_daily_offer";
inline constexpr auto FreeCharge = "free_charge";
inline constexpr auto ResultScreenChestRvButton = "result_screen_Chest_rv_button";
}  // namespace AdPlacementType

// The game's own availability rules.
namespace AdAvailabilityParameterType {
inline constexpr auto DebugInterstitial = "debug_interstitial_available";
inline constexpr auto ResultScreenInterstitial = "result_screen_interstitial_available";
}  // namespace AdAvailabilityParameterType

}  // namespace game::ads

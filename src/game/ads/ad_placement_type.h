#pragma once

namespace game::ads {

// The placements that the game's screens request. "{0}" is a slot number or a lower-case result name.
struct AdPlacementType {
    static constexpr auto Default = "default";
    static constexpr auto DebugInterstitial = "debug_interstitial";
    static constexpr auto DebugRewardedVideo = "debug_rewarded_video";
    static constexpr auto RvPopupSlotFormat = "rewarded_video_popup_slot_{0}";
    static constexpr auto ResultScreenRvButtonFormat = "{0}_result_screen_rv_button";
    static constexpr auto ResultScreenInterstitial = "result_screen_interstitial";
    static constexpr auto AdsPopupSkipTimer = "ads_popup_skip_timer";
    static constexpr auto Store = "ads_popup_store_daily_offer";
    static constexpr auto FreeCharge = "free_charge";
    static constexpr auto ResultScreenChestRvButton = "result_screen_Chest_rv_button";
};

// The game's own availability rules.
namespace AdAvailabilityParameterType {
inline constexpr auto DebugInterstitial = "debug_interstitial_available";
inline constexpr auto ResultScreenInterstitial = "result_screen_interstitial_available";
}  // namespace AdAvailabilityParameterType

}  // namespace game::ads

/*
 * Answers the ad rules from the store, the privacy manager and the player preferences, with a
 * fallback for each while it is absent. It also passes two things on as events: changes of the
 * battle count and the deletion of personal data.
 */
#include "game/ads/custom_advertising_necessary_info.h"

#include <algorithm>

#include "framework/contracts/privacy.h"
#include "framework/event_aggregator.h"
#include "framework/services.h"
#include "game/meta/garage/game_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/meta/store/store_service.h"
#include "game/services/cached_services.h"
#include "game/services/fades/cross_fade_service.h"
#include "sdk/privacy/privacy_manager.h"

namespace game::ads {
namespace {

constexpr auto GdprPauseReason = "GDPR";

}  // namespace

CustomAdvertisingNecessaryInfo::CustomAdvertisingNecessaryInfo() {
    framework::EventDispatcher::Subscribe<sdk::privacy::PrivacyPersonalDataDeletingDetected>(
        this, &CustomAdvertisingNecessaryInfo::OnPersonalDataDeleted);
}

bool CustomAdvertisingNecessaryInfo::IsNoAdsActive() const {
    const auto store = services::CachedServices::StoreService();
    return store && store->IsNoAdsActive();
}

bool CustomAdvertisingNecessaryInfo::IsPersonalDataDeleted() const {
    const auto privacy = framework::Services::PrivacyManager();
    return privacy && privacy->WasPersonalDataDeleted();
}

int CustomAdvertisingNecessaryInfo::CurrentPlayerLevel() const {
    const auto prefs = services::CachedServices::PlayerPrefs();
    if (!prefs) {
        return -1;
    }
    meta::CommonPrefs& common = prefs->Common();
    // The subscription list itself shows whether this object already listens, so repeated reads
    // add one handler, and a new preferences object gets its own.
    const auto subscriptions = common.OnPlayedBattlesCountChanged.Subscriptions();
    const bool heard = std::ranges::any_of(
        subscriptions, [this](const auto& subscription) { return subscription.owner == GetLifetime(); });
    if (!heard) {
        // Capturing the preferences by reference holds because the handler is stored inside them
        // and ends with them.
        common.OnPlayedBattlesCountChanged.Add(
            this, [this, &common] { OnPlayerLevelUpdate.Raise(common.PlayedBattlesCount()); });
    }
    return common.PlayedBattlesCount();
}

// Locks the game before raising the event, so listeners find it already covered and paused.
void CustomAdvertisingNecessaryInfo::OnPersonalDataDeleted() {
    DeleteGdprData();
    OnPersonalDataDeletingDetect.Raise();
}

// Fade and pause are skipped when their service is absent; the flag is set regardless.
void CustomAdvertisingNecessaryInfo::DeleteGdprData() {
    if (const auto fade = services::CachedServices::CrossFade()) {
        fade->FadeInForced();
    }
    if (const auto game = services::CachedServices::Game()) {
        game->PauseGame(true, GdprPauseReason);
    }
    meta::CommonPrefs::SetGdprDataDeleted(true);  // The application manager's flag.
}

}  // namespace game::ads

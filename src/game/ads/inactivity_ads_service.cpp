/*
 * Asks the advertising manager for its inactivity timer at start-up, and reports completion even
 * when there is no manager.
 */
#include "game/ads/inactivity_ads_service.h"

#include "framework/contracts/advertising.h"
#include "framework/services.h"

namespace game::ads {

void InactivityAdsService::InitializeService(framework::IServiceContainer&, OnComplete onComplete, OnError) {
    if (const auto manager = framework::Services::AdvertisingManager()) {
        manager->CreateInactivityTimer();
    }
    onComplete();
}

}  // namespace game::ads

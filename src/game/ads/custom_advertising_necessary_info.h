#pragma once

#include "engine/core/owner.h"
#include "framework/contracts/advertising.h"

namespace game::meta {
class CommonPrefs;
}

namespace game::ads {

// The player's state as the ad rules read it: the level is the number of battles played. When the privacy
// layer reports the player's personal data deleted, the game is covered, paused and locked for good.
class CustomAdvertisingNecessaryInfo final : public engine::Owner,
                                             public framework::IAdvertisingNecessaryInfo {
public:
    // Hears the privacy layer's deletion from now on, so that none is missed before the first rule reads it.
    CustomAdvertisingNecessaryInfo();

    bool IsSubscriptionActive() const override { return false; }  // No entitlement service in this build.
    bool IsNoAdsActive() const override;
    bool IsPersonalDataDeleted() const override;
    // −1 until the player preferences have started.
    int CurrentPlayerLevel() const override;

    void DeleteGdprData();

private:
    void OnPersonalDataDeleted();

    mutable meta::CommonPrefs* commonPrefs = nullptr;
};

}  // namespace game::ads

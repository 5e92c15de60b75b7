#pragma once

#include "engine/core/owner.h"
#include "framework/contracts/advertising.h"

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
    // −1 until the player preferences have started. The first read that finds them starts passing each change
    // of their battle count on as a level update; the prefs own that subscription and end it with themselves.
    int CurrentPlayerLevel() const override;

    void DeleteGdprData();

private:
    void OnPersonalDataDeleted();
};

}  // namespace game::ads

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/owner.h"
#include "game/content/settings/store_settings.h"

namespace framework {
class IAdvertisingManager;
}

namespace game::meta {

class BattleStatisticPrefs;
class StorePrefs;

// A timed offer and the popup that presents it.
struct OfferPopupData {
    content::OfferPopupSettings offerPopupSettings;
    content::OffersStoreSettings offerStoreSettings;
};

// Decides when an offer may be switched on. It hears whether an interstitial was shown to the end in this
// run.
class OfferPopupHelper final : public engine::Owner {
public:
    OfferPopupHelper(const content::OffersStoreSettingsContainer& offers, BattleStatisticPrefs& statistics,
                     StorePrefs& prefs);

    bool IsAvailableByCondition(content::OfferAvailabilityType type, const std::string& parameter) const;
    bool WasInterstitialViewed() const { return wasInterstitialViewed; }

private:
    const content::OffersStoreSettingsContainer& offers;
    BattleStatisticPrefs& statistics;
    StorePrefs& prefs;
    bool wasInterstitialViewed = false;
};

// Which timed offers to switch on and off, which popups to present and which buttons to show. Its decisions
// are kept in the store's preferences; what it presented in this run is not.
class StoreOffersPopupModule {
public:
    StoreOffersPopupModule(bool isAvailable, const content::OfferPopupSettingsContainer& popups,
                           const content::OffersStoreSettingsContainer& offers, StorePrefs& prefs,
                           BattleStatisticPrefs& statistics);

    bool IsAvailable() const { return isAvailable; }
    void SetIsAvailable(bool value) { isAvailable = value; }

    // Nothing when there is nothing to present.
    std::optional<std::vector<OfferPopupData>> GetActiveOffers();
    std::optional<std::vector<OfferPopupData>> GetActiveButtons();
    // Throws StoreException for an offer that is not active.
    bool TryDeactivateOffer(const OfferPopupData& data);
    void CacheShownOffer(const content::OfferPopupSettings& settings);

private:
    bool ShouldActivate(const content::OfferPopupSettings& popup,
                        const content::OffersStoreSettings& offer) const;
    bool ShouldDeactivate(const content::OfferPopupSettings& popup,
                          const content::OffersStoreSettings& offer) const;
    void Activate(const content::OfferPopupSettings& popup);
    void Deactivate(const content::OfferPopupSettings& popup);
    bool IsShown(const content::OfferPopupSettings& popup) const;
    void Log(const std::string& message) const;

    bool isAvailable;
    const content::OfferPopupSettingsContainer& popups;
    const content::OffersStoreSettingsContainer& offers;
    StorePrefs& prefs;
    std::vector<std::string> shownOffers;  // Store ids presented in this run.
    OfferPopupHelper helper;
};

}  // namespace game::meta

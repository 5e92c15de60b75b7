/*
 * Switches popup offers on and off in the store prefs and picks which ones to present now.
 * GetActiveOffers does both in one call: it selects by the conditions OfferPopupHelper answers,
 * writes the changes, then reads the resulting flags to build its list. The caller must report
 * what it showed through CacheShownOffer, since nothing here marks a returned offer as shown.
 * TryDeactivateOffer ends a single offer outside that pass, by the same ShouldDeactivate rule.
 */
#include "game/meta/store/offers_popup_module.h"

#include <algorithm>

#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "framework/contracts/advertising.h"
#include "framework/custom_debug.h"
#include "framework/services.h"
#include "framework/util/collections.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/store/store_modules.h"
#include "game/meta/store/tutorial_completion.h"

namespace game::meta {
namespace {

using content::OfferAvailabilityType;
using content::OfferPopupSettings;
using content::OffersStoreSettings;

std::string JoinIds(const std::vector<const OfferPopupSettings*>& popups) {
    std::string text;
    for (const OfferPopupSettings* popup : popups) {
        text += (text.empty() ? "" : ",") + popup->StoreId();
    }
    return text;
}

// Same joining as above for the copies handed to callers: ids "a" and "b" give "a,b", and an empty
// list gives an empty text.
std::string JoinIds(const std::vector<OfferPopupData>& data) {
    std::string text;
    for (const OfferPopupData& each : data) {
        text += (text.empty() ? "" : ",") + each.offerPopupSettings.StoreId();
    }
    return text;
}

}  // namespace

OfferPopupHelper::OfferPopupHelper(const content::OffersStoreSettingsContainer& offers,
                                   BattleStatisticPrefs& statistics, StorePrefs& prefs)
    : offers(offers), statistics(statistics), prefs(prefs) {
    if (const auto ads = framework::Services::AdvertisingManager()) {
        // Only an interstitial that ended in success sets the flag. Nothing clears it, so one
        // viewing satisfies the condition for as long as this helper lives; without an advertising
        // manager it stays false.
        ads->OnAdHide.Add(this, [this](framework::AdModule module, framework::AdActionResultType result) {
            if (module == framework::AdModule::Interstitial &&
                result == framework::AdActionResultType::Success) {
                wasInterstitialViewed = true;
            }
        });
    }
}

bool OfferPopupHelper::IsAvailableByCondition(OfferAvailabilityType type,
                                              const std::string& parameter) const {
    switch (type) {
        case OfferAvailabilityType::FromStart:
            return statistics.TotalBattlesCount() == 3;
        // The parameter is the store id of another offer, which must have been activated once, be
        // off now, and have been switched off in an earlier session. If that offer ended in
        // session 7, this is false throughout session 7 and true from session 8 on.
        case OfferAvailabilityType::OnNewSessionAfterOfferDeactivated:
            if (parameter.empty()) {
                throw StoreException(
                    engine::Format("Parameter for condition {0} is null or empty", engine::EnumName(type)));
            }
            // An id that no offer has is a settings error, so it is raised here rather than
            // answered from the prefs as an offer that was never activated.
            if (!offers.Contains(parameter)) {
                throw StoreException(engine::Format("There are no store items by id {0} for condition {1}",
                                                    parameter, engine::EnumName(type)));
            }
            return prefs.HasOfferBeenActivated(parameter) && !prefs.IsOfferActive(parameter) &&
                   prefs.GetOfferDeactivateSession(parameter) < prefs.CurrentSession();
        case OfferAvailabilityType::Always:
            return true;
        case OfferAvailabilityType::InterstitialViewedOnceAfterTutorialCompleted: {
            return framework::Services::GetRequiredService<ITutorialCompletion>()
                       ->IsTutorialTotalCompleted() &&
                   wasInterstitialViewed;
        }
        default:
            throw StoreException(
                engine::Format("Invalid offers availability type {0}", engine::EnumName(type)));
    }
}

StoreOffersPopupModule::StoreOffersPopupModule(bool isAvailable,
                                               const content::OfferPopupSettingsContainer& popups,
                                               const content::OffersStoreSettingsContainer& offers,
                                               StorePrefs& prefs, BattleStatisticPrefs& statistics)
    : isAvailable(isAvailable),
      popups(popups),
      offers(offers),
      prefs(prefs),
      helper(offers, statistics, prefs) {}

void StoreOffersPopupModule::Log(const std::string& message) const {
    framework::CustomDebug::Log("[Offers_Module] " + message);
}

// An offer is switched on at most once: after its first activation HasOfferBeenActivated blocks it
// for good, even when the condition still holds. The condition is evaluated first, so a bad popup
// parameter throws whatever state the offer is in.
bool StoreOffersPopupModule::ShouldActivate(const OfferPopupSettings& popup,
                                            const OffersStoreSettings& offer) const {
    return helper.IsAvailableByCondition(popup.AvailabilityType(), popup.AvailabilityParameter()) &&
           !prefs.IsOfferActive(offer.StoreId()) && !prefs.IsStoreItemPurchased(offer.StoreId()) &&
           !StoreOffersModule::IsTimerOver(offer, prefs) && !prefs.HasOfferBeenActivated(offer.StoreId());
}

// Popups in rotation and those of type Always are exempt, so neither a finished timer nor a
// purchase switches them off here. Because this needs an active offer and ShouldActivate an
// inactive one, a popup cannot pass both tests on the same prefs.
bool StoreOffersPopupModule::ShouldDeactivate(const OfferPopupSettings& popup,
                                              const OffersStoreSettings& offer) const {
    return prefs.IsOfferActive(offer.StoreId()) &&
           (StoreOffersModule::IsTimerOver(offer, prefs) || prefs.IsStoreItemPurchased(offer.StoreId())) &&
           !popup.InRotation() && popup.AvailabilityType() != OfferAvailabilityType::Always;
}

// Two separate flags are set: active drives the popups and buttons of this module, while available
// is what StoreOffersModule checks when it lists offers. Excluded offers lose only the second, so
// their own active state is untouched.
void StoreOffersPopupModule::Activate(const OfferPopupSettings& popup) {
    prefs.SetOfferActive(popup.StoreId(), true);
    prefs.SetOfferAvailable(popup.StoreId(), true);
    Log(" Offer " + popup.StoreId() + " is activated");
    for (const std::string& excluded : popup.ExcludesStoreIds()) {
        prefs.SetOfferAvailable(excluded, false);
        Log(" Offer " + excluded + " is excluded");
    }
}

// Mirrors Activate and makes the excluded offers available again. The stored session number is
// what OnNewSessionAfterOfferDeactivated compares, so an offer waiting on this one cannot start
// until a later session.
void StoreOffersPopupModule::Deactivate(const OfferPopupSettings& popup) {
    prefs.SetOfferActive(popup.StoreId(), false);
    prefs.SetOfferAvailable(popup.StoreId(), false);
    prefs.SetOfferDeactivateSession(popup.StoreId(), prefs.CurrentSession());
    Log(" Offer " + popup.StoreId() + " is deactivated");
    for (const std::string& excluded : popup.ExcludesStoreIds()) {
        prefs.SetOfferAvailable(excluded, true);
        Log(" Offer " + excluded + " is included");
    }
}

bool StoreOffersPopupModule::IsShown(const OfferPopupSettings& popup) const {
    return framework::Contains(shownOffers, popup.StoreId());
}

// Selection finishes before any flag is written, so each popup is judged on the same prefs and an
// exception from a condition leaves them unchanged. The presenting pass comes last because it must
// see the flags just written: an offer activated in this call can be returned by it.
std::optional<std::vector<OfferPopupData>> StoreOffersPopupModule::GetActiveOffers() {
    Log("Started determinate available offers process");
    std::vector<const OfferPopupSettings*> toActivate;
    std::vector<const OfferPopupSettings*> toDeactivate;
    for (const OfferPopupSettings& popup : popups.Settings()) {
        const OffersStoreSettings& offer = offers.TryGetSettings(popup.StoreId());
        if (ShouldActivate(popup, offer)) {
            toActivate.push_back(&popup);
        }
        if (ShouldDeactivate(popup, offer)) {
            toDeactivate.push_back(&popup);
        }
    }
    Log("Selected to activate : " + JoinIds(toActivate));
    Log("Selected to deactivate : " + JoinIds(toDeactivate));
    for (const OfferPopupSettings* popup : toActivate) {
        Activate(*popup);
    }
    for (const OfferPopupSettings* popup : toDeactivate) {
        // An unsold offer with a last chance stays active although its time is over. Forgetting
        // that it was shown lets the loop below pick it again, so the player sees it once more;
        // TryDeactivateOffer ignores the last chance and can then end it.
        if (popup->HasLastChance() && !prefs.IsStoreItemPurchased(popup->StoreId())) {
            std::erase(shownOffers, popup->StoreId());
            Log("Offer " + popup->StoreId() + " uses last chance");
        } else {
            Deactivate(*popup);
        }
    }

    std::vector<OfferPopupData> present;
    // Holds the first rotating popup, in settings order, that was not shown in this run. Its
    // active flag is not consulted, and it stays null once all rotating popups have been shown.
    const OfferPopupSettings* rotation = nullptr;
    for (const OfferPopupSettings& popup : popups.Settings()) {
        if (popup.InRotation()) {
            if (!rotation && !IsShown(popup)) {
                rotation = &popup;
            }
        } else if (prefs.IsOfferActive(popup.StoreId()) && !IsShown(popup)) {
            present.push_back({popup, offers.TryGetSettings(popup.StoreId())});
        }
    }
    Log("Configured for present: " + JoinIds(present));
    Log(rotation ? "Configured in rotation: " + rotation->StoreId() : "Configured in rotation: null");
    std::optional<std::vector<OfferPopupData>> result;
    // Regular offers take precedence: a rotating popup is returned alone, and only when no regular
    // one is waiting.
    if (!present.empty()) {
        result = std::move(present);
    } else if (rotation) {
        result = std::vector{OfferPopupData{*rotation, offers.TryGetSettings(rotation->StoreId())}};
    }
    Log("Result : " + (result ? JoinIds(*result) : std::string()));
    Log("Determination process completed");
    return result;
}

// Ignores the shown list, so an offer keeps its button after its popup has been presented, for as
// long as it is active.
std::optional<std::vector<OfferPopupData>> StoreOffersPopupModule::GetActiveButtons() {
    Log("Requested offers active buttons");
    std::vector<OfferPopupData> buttons;
    for (const OfferPopupSettings& popup : popups.Settings()) {
        if (popup.HasButton() && prefs.IsOfferActive(popup.StoreId())) {
            buttons.push_back({popup, offers.TryGetSettings(popup.StoreId())});
        }
    }
    Log("Selected buttons : " + JoinIds(buttons));
    if (buttons.empty()) {
        return std::nullopt;
    }
    return buttons;
}

bool StoreOffersPopupModule::TryDeactivateOffer(const OfferPopupData& data) {
    const std::string& id = data.offerPopupSettings.StoreId();
    if (!prefs.IsOfferActive(id)) {
        throw StoreException("Offer is already deactivated");
    }
    // False here means the offer must go on: its timer still runs and it is unsold, or its popup
    // is of a kind that is never switched off. The caller can ask again later.
    const bool shouldSwitchOff = ShouldDeactivate(data.offerPopupSettings, data.offerStoreSettings);
    if (!shouldSwitchOff) {
        return false;
    }
    Deactivate(data.offerPopupSettings);
    return true;
}

// Adds an id only once, however often the popup is reported. From then on GetActiveOffers passes
// over it, unless its last chance removes the id again.
void StoreOffersPopupModule::CacheShownOffer(const OfferPopupSettings& settings) {
    if (!IsShown(settings)) {
        shownOffers.push_back(settings.StoreId());
    }
    Log("Offer " + settings.StoreId() + " set blocked in current session");
}

}  // namespace game::meta

/*
 * Records when a card's entry was last bought, keeps the card locked while that record stands, and
 * counts the time down in a label. Configure supplies the entry, OnShow derives the lock from the
 * stored usage date, and Update redraws the timer and then clears an expired lock. TrySetCooldown
 * and TryResetCooldown write the prefs, and both finish through SetCooldownActive, which switches
 * the objects and raises the event. Initialize and Configure must come first, since Cooldown
 * dereferences both pointers.
 */
#include "gui/menus/store_card_cooldown.h"

#include "engine/core/clock.h"
#include "engine/scene/schema.h"
#include "engine/ui/text.h"
#include "framework/util/text_extensions.h"
#include "game/content/settings/store_settings.h"
#include "game/meta/prefs/store_prefs.h"
#include "gui/helpers/gui_helper.h"
#include "gui/menus/store_types.h"

namespace gui::menus {

void StoreCardCooldownController::Describe(engine::Schema<StoreCardCooldownController>& schema) {
    schema.Field("touchLockObject", &StoreCardCooldownController::touchLockObject)
        .Field("timerObject", &StoreCardCooldownController::timerObject)
        .Field("timerLabel", &StoreCardCooldownController::timerLabel)
        .Field("timerViewFormat", &StoreCardCooldownController::timerViewFormat)
        .Field("config", &StoreCardCooldownController::config);
}

// Holds the address of the settings until OnHidden, so they must live that long. An expired usage
// is cleared at once, so an OnShow that follows finds no date and leaves the card open.
void StoreCardCooldownController::Configure(const game::content::BaseStoreSettings& settings) {
    storeSettings = &settings;
    TryResetCooldown();
}

bool StoreCardCooldownController::EntryHasCooldown() const {
    return storeSettings && storeSettings->HasCooldown();
}

game::meta::StoreItemCooldown StoreCardCooldownController::Cooldown() const {
    return game::meta::StoreItemCooldown(*storePrefs, storeSettings->StoreId(), *config);
}

bool StoreCardCooldownController::HasCooldown() const {
    return LastUsage().has_value();
}

// Compares calendar days, not elapsed time: a usage at 23:50 checked at 00:10 counts as the next
// day after only 20 minutes.
bool StoreCardCooldownController::IsNextDayAfterLastCooldown() const {
    const std::optional<engine::DateTime> last = LastUsage();
    return last && engine::Time().Now().Date() > last->Date();
}

bool StoreCardCooldownController::IsNeedResetCooldown() const {
    return HasCooldown() && IsCooldownExpired();
}

bool StoreCardCooldownController::IsNeedResetCooldownUsages() const {
    return IsReachedMaxCooldownUsagesPerDay() || IsNextDayAfterLastCooldown();
}

engine::TimeSpan StoreCardCooldownController::RemainingTime() const {
    const std::optional<engine::DateTime> end = Cooldown().End();
    if (!end) {
        throw StoreScreenException("Can not get cooldown remaining time");
    }
    return *end - engine::Time().Now();
}

// Raises the event on every call, even when the value has not changed.
void StoreCardCooldownController::SetCooldownActive(bool value) {
    isCooldownActive = value;
    helpers::SetActiveIfPresent(touchLockObject, value);
    helpers::SetActiveIfPresent(timerObject, value);
    if (timerLabel) {
        timerLabel->SetEnabled(value);
    }
    OnCooldownStateChanged.Raise(value);
}

void StoreCardCooldownController::TrySetCooldown() {
    if (!EntryHasCooldown()) {
        return;
    }
    const std::string& id = storeSettings->StoreId();
    // The date goes in before RefreshTimer, which returns at once while no usage is stored.
    storePrefs->SetLastCooldownUsageDate(id, engine::Time().Now());
    storePrefs->SetCooldownUsagesPerDay(id, storePrefs->GetCooldownUsagesPerDay(id) + 1);
    RefreshTimer();
    SetCooldownActive(true);
}

void StoreCardCooldownController::TryResetCooldown() {
    if (!EntryHasCooldown() || !IsNeedResetCooldown()) {
        return;
    }
    const std::string& id = storeSettings->StoreId();
    // Decided before the date is cleared, because the next-day test reads that date and is false
    // without it.
    if (IsNeedResetCooldownUsages()) {
        storePrefs->SetCooldownUsagesPerDay(id, 0);
    }
    storePrefs->SetLastCooldownUsageDate(id, std::nullopt);
    SetCooldownActive(false);
}

void StoreCardCooldownController::RefreshTimer() {
    if (!LastUsage()) {
        return;
    }
    const engine::TimeSpan remaining = RemainingTime();
    if (remaining > engine::TimeSpan::Zero() && timerLabel) {
        timerLabel->SetText(framework::ToCountdown(remaining, timerViewFormat));
    }
}

void StoreCardCooldownController::OnShow() {
    // An entry without a cooldown is never locked, whatever an earlier setting left stored.
    SetCooldownActive(EntryHasCooldown() && LastUsage().has_value());
    // Stays false for an entry without a cooldown, which makes Update return at once.
    isShown = EntryHasCooldown();
    if (isCooldownActive) {
        RefreshTimer();
    }
}

void StoreCardCooldownController::OnHidden() {
    isShown = false;
    storeSettings = nullptr;
}

void StoreCardCooldownController::Update(float /*deltaTime*/) {
    if (!isShown || !storeSettings || !storePrefs) {
        return;
    }
    RefreshTimer();
    TryResetCooldown();
}

}  // namespace gui::menus

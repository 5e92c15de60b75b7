#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/content/settings/store_settings.h"
#include "game/meta/store/store_service.h"

namespace game::meta {

class StorePrefs;
struct StoreCardCooldownConfig;

// A section over one document of the store, whose entries are Records. An entry counts as free only while
// its card can be taken: not while it rests after a purchase (the card's cooldown, by cardCooldown).
template <class Record, class Container>
class StoreModule : public IStoreModuleOf<Record> {
public:
    StoreModule(const Container& container, StorePrefs& prefs, const StoreCardCooldownConfig& cardCooldown)
        : container(container), prefs(prefs), cardCooldown(cardCooldown) {}

    std::vector<const content::BaseStoreSettings*> Settings() const override {
        std::vector<const content::BaseStoreSettings*> all;
        for (const Record& settings : container.Settings()) {
            all.push_back(&settings);
        }
        return all;
    }

    // The section's own record of each listed entry. A running daily selection lists its deals as they were
    // stored, and the documents may have lost one since (an update of the store's content); the section keeps
    // such a record itself, the first copy of each store id, for the rest of the run.
    std::vector<const Record*> GetAvailableRecords() override;
    bool ContainsNewStoreItems() override;
    bool ContainsFreeStoreItems() override;

protected:
    virtual bool IsFree(const Record& settings) const;

    const Container& container;
    StorePrefs& prefs;

private:
    bool IsResting(const Record& settings) const;

    const StoreCardCooldownConfig& cardCooldown;      // The store service's.
    std::map<std::string, Record, std::less<>> kept;  // By store id: listed records the documents lack.
};

// The coin and gem packs: every record, in document order.
class StoreDefaultModule final
    : public StoreModule<content::BaseStoreSettings, content::DefaultStoreSettingsContainer> {
public:
    using StoreModule::StoreModule;
    std::vector<content::BaseStoreSettings> GetAvailableItems() override;
};

// Cheapest payment type first, then the lowest price.
class StoreChestsModule final
    : public StoreModule<content::ChestStoreSettings, content::ChestStoreSettingsContainer> {
public:
    using StoreModule::StoreModule;
    std::vector<content::ChestStoreSettings> GetAvailableItems() override;

protected:
    bool IsFree(const content::ChestStoreSettings& settings) const override;
};

// Offers not bought, not run out, and switched on.
class StoreOffersModule final
    : public StoreModule<content::OffersStoreSettings, content::OffersStoreSettingsContainer> {
public:
    using StoreModule::StoreModule;
    std::vector<content::OffersStoreSettings> GetAvailableItems() override;

    // An offer's timer runs from when it was first shown.
    static bool IsTimerOver(const content::OffersStoreSettings& offer, const StorePrefs& prefs);

protected:
    bool IsFree(const content::OffersStoreSettings& settings) const override;
};

// What videos buy; free while the ad-views chest can give its reward.
class StoreRewardShopModule final
    : public StoreModule<content::RewardShopStoreSettings, content::RewardShopStoreSettingsContainer> {
public:
    using StoreModule::StoreModule;
    std::vector<content::RewardShopStoreSettings> GetAvailableItems() override;

protected:
    bool IsFree(const content::RewardShopStoreSettings& settings) const override;
};

// A random selection of deals for the player's rank, kept until its period ends. A deal whose prize the
// player can no longer use (cards of a ship already owned) is neither drawn nor listed.
class StoreDailyDealsModule final
    : public StoreModule<content::DailyStoreSettings, content::DailyStoreSettingsContainer> {
public:
    using StoreModule::StoreModule;
    // Throws StoreException when no deal fits the player's rank.
    std::vector<content::DailyStoreSettings> GetAvailableItems() override;

protected:
    bool IsFree(const content::DailyStoreSettings& settings) const override;

private:
    bool IsTimerOver() const;
};

}  // namespace game::meta

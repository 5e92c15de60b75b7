#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/content/settings/store_settings.h"
#include "game/enums.h"
#include "game/services/updater_service.h"
#include "gui/menus/store_card.h"
#include "gui/menus/store_types.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game::meta {
class IAdViewsChestService;
class StorePrefs;
}  // namespace game::meta

namespace game::services {
class LayoutContentSizeFitter;
}

namespace gui::menus {

// What every tab of the store reads. The screen's settings build one record of the right kind for each tab
// and keep it as long as they live; every function asks the store of that moment.
struct StoreTabSettings {
    StoreTabType tabType = StoreTabType::None;
    game::meta::StorePrefs* storePrefs = nullptr;    // The player prefs service's.
    const BaseCardSettings* cardSettings = nullptr;  // What every card of the screen shares.
    engine::Function<std::string(const std::string&)> getLocalizedName;
    engine::Function<game::content::PriceSettings(const game::content::BaseStoreSettings&)>
        getAppropriatePriceSettings;
    engine::Function<bool()> containsNewItems;   // Whether the tab holds an entry the player has not seen.
    engine::Function<bool()> containsFreeItems;  // Whether one of its entries is free now.
};

// The entries are the store's own records, which outlive the screen.
template <class TType>
struct BaseStoreTabSettings : StoreTabSettings {
    engine::Function<std::vector<const TType*>()> getStoreItems;
};

// The coin and gem packs' tabs, which share one kind of record.
struct DefaultStoreTabSettings final : BaseStoreTabSettings<game::content::BaseStoreSettings> {};
// The chests' tab.
struct ChestStoreTabSettings final : BaseStoreTabSettings<game::content::ChestStoreSettings> {};
// The daily deals' tab, with the timer of their period.
struct DailyStoreTabSettings final : BaseStoreTabSettings<game::content::DailyStoreSettings> {
    engine::Ref<game::services::IUpdaterService> updaterService;
    engine::Function<double()> getTimerDuration;  // The daily deals' period, in minutes.
};
// The timed offers' tab.
struct OfferStoreTabSettings final : BaseStoreTabSettings<game::content::OffersStoreSettings> {};
// The ad chest's tab, with the service that counts the videos.
struct RewardShopStoreTabSettings final : BaseStoreTabSettings<game::content::RewardShopStoreSettings> {
    engine::Ref<game::meta::IAdViewsChestService> adViewsChestService;
};

// One tab's record, of one of the kinds above; the screen's settings own it.
using AnyStoreTabSettings =
    std::variant<const DefaultStoreTabSettings*, const ChestStoreTabSettings*, const DailyStoreTabSettings*,
                 const OfferStoreTabSettings*, const RewardShopStoreTabSettings*>;

// What every kind shares.
inline const StoreTabSettings& SharedPart(const AnyStoreTabSettings& settings) {
    return *std::visit([](const StoreTabSettings* record) { return record; }, settings);
}

// One group of the store's entries as a card each, with the group's name. A tap on a card runs its purchase:
// through the confirmation popup for a price in coins or gems, at once for the rest. A tab lives from the
// screen's initialization to its hiding, and destroys its cards then.
class BaseStoreTab : public engine::Component {
public:
    engine::Event<> OnFreeItemPurchased;
    engine::Event<game::StorePaymentType> OnPurchaseFailed;  // The player could not pay.
    engine::Event<const std::string&> OnPurchasingStarted;   // With the store id, until ...
    engine::Event<const std::string&> OnPurchasingFinished;  // ... the purchase has ended, either way.

    static void Describe(engine::Schema<BaseStoreTab>& schema);

    // Gives the record to the tab's kind. The tab's template and its record are matched by tab type alone,
    // so a record of another kind than the tab takes throws StoreScreenException.
    void Initialize(const AnyStoreTabSettings& settings, const std::string& localizeKey);
    void OnShow();
    virtual void OnHidden();
    // Marks every card's entry as seen, so that no badge calls it new again.
    void SetViewed();
    bool HasNewItems() const { return settings && settings->containsNewItems(); }
    bool HasFreeItems() const { return settings && settings->containsFreeItems(); }

    StoreTabType TabType() const { return settings ? settings->tabType : StoreTabType::None; }
    const std::string& TabName() const { return tabName; }
    engine::RectTransform& TabRect() const;
    const std::vector<engine::Ref<BaseStoreCard>>& CreatedCards() const { return createdCards; }

protected:
    // What every kind does first on its own Initialize.
    void InitializeShared(const StoreTabSettings& settings, const std::string& localizeKey);
    // The kind's own steps once it holds its record: it makes its cards.
    virtual void OnInitialized() = 0;

    // Makes the entry's card under root from the look the tab gives it, as a Card, whose state settings
    // take the entry, the look and then `further`. Throws StoreScreenException when the look's template makes
    // a card of another kind.
    template <class Card, class Entry, class... Further>
    Card& CreateCard(const Entry& entry, engine::SceneObject& root, const Further&... further) {
        const CardVisualSettings& look = LookOf(entry);
        Card& card = OfKind<Card>(InstantiateCard(look, entry, root));
        card.Initialize(*settings->cardSettings, typename Card::StateSettings(entry, look, further...));
        AddCard(card);
        return card;
    }
    // After a successful purchase: tells whether it was free, and lets the card show it was bought.
    virtual void HandleItemPurchased(BaseStoreCard& card);
    void DestroyCard(BaseStoreCard& card);
    // Destroys the card as on hiding and drops it from the tab.
    void RemoveCard(BaseStoreCard& card);

private:
    const CardVisualSettings& LookOf(const game::content::BaseStoreSettings& entry) const;
    BaseStoreCard& InstantiateCard(const CardVisualSettings& look,
                                   const game::content::BaseStoreSettings& entry, engine::SceneObject& root);
    // Destroys a card of another kind before throwing.
    template <class Card>
    static Card& OfKind(BaseStoreCard& card) {
        Card* typed = card.Object().GetComponent<Card>();
        if (!typed) {
            RefuseCard(card);
        }
        return *typed;
    }
    [[noreturn]] static void RefuseCard(BaseStoreCard& card);
    // Configures the card and keeps it.
    void AddCard(BaseStoreCard& card);
    void HandleCardClicked(BaseStoreCard& card);
    void Purchase(BaseStoreCard& card);

    // The cards' looks and templates, by tab and store id.
    engine::Asset<CardVisualSettingsContainer> visualSettingsContainer;
    bool useTabName = true;
    engine::Ref<engine::Text> tabNameLabel;
    std::string tabName;
    std::vector<engine::Ref<BaseStoreCard>> createdCards;
    const StoreTabSettings* settings = nullptr;
};

// A tab of the kind that takes a TabSettings record, which it holds from Initialize to OnHidden. Made for
// the five tab settings above, in the source.
template <class TabSettings>
class TypedStoreTab : public BaseStoreTab {
public:
    // The record is the screen settings', which outlive the tab.
    void Initialize(const TabSettings& settings, const std::string& localizeKey);
    void OnHidden() override;

protected:
    // Between Initialize and OnHidden.
    const TabSettings& TypedSettings() const { return *typedSettings; }
    bool IsInitialized() const { return typedSettings != nullptr; }

private:
    const TabSettings* typedSettings = nullptr;
};

// A tab whose cards stand in one row; a tab with nothing to offer takes no room in the strip, though it
// keeps its button.
template <class TabSettings>
class SingleContainerStoreTab : public TypedStoreTab<TabSettings> {
public:
    static void Describe(engine::Schema<SingleContainerStoreTab>& schema) {
        schema.template Base<BaseStoreTab>().Field("cardsRoot", &SingleContainerStoreTab::cardsRoot);
    }

protected:
    // One Card an entry.
    template <class Card, class Entry>
    void ConfigureCards(const std::vector<const Entry*>& entries) {
        if (entries.empty()) {
            this->Object().SetActive(false);
            return;
        }
        for (const Entry* entry : entries) {
            this->template CreateCard<Card>(*entry, *cardsRoot);
        }
    }

    engine::Ref<engine::SceneObject> cardsRoot;
};

// A row of one Card an entry, each entry of the tab's own kind.
template <class TabSettings, class Entry, class Card>
class RowStoreTab : public SingleContainerStoreTab<TabSettings> {
public:
    static void Describe(engine::Schema<RowStoreTab>& schema);

    void OnHidden() override;

protected:
    void OnInitialized() override;

private:
    std::vector<const Entry*> storeSettings;
};

// Coin or gem packs, in a row.
using DefaultStoreTab =
    RowStoreTab<DefaultStoreTabSettings, game::content::BaseStoreSettings, DefaultStoreCard>;
// Chests, each with the prices it may be had for.
using ChestStoreTab = RowStoreTab<ChestStoreTabSettings, game::content::ChestStoreSettings, ChestStoreCard>;

// The day's deals, with the time left in their period. The period is stored in the store prefs; it starts at
// the first showing and again at the first showing after it ran out, never while the screen stays open.
class DailyStoreTab final : public SingleContainerStoreTab<DailyStoreTabSettings>,
                            public game::services::IUpdatable {
public:
    static constexpr auto TimerViewPattern = "hh\\:mm\\:ss";

    static void Describe(engine::Schema<DailyStoreTab>& schema);

    void OnHidden() override;
    void CustomUpdate(float deltaTime) override;
    engine::DateTime TimerExpiredDate() const { return timerExpiredDate; }

protected:
    void OnInitialized() override;

private:
    void ConfigureTimer();

    engine::Ref<engine::Text> timerLabel;
    engine::DateTime timerExpiredDate;
    std::vector<const game::content::DailyStoreSettings*> storeSettings;
};

// Timed offers. One that is not sold again leaves the row once bought.
class OffersStoreTab final
    : public RowStoreTab<OfferStoreTabSettings, game::content::OffersStoreSettings, OfferStoreCard> {
public:
    static void Describe(engine::Schema<OffersStoreTab>& schema);

protected:
    void HandleItemPurchased(BaseStoreCard& card) override;
};

// Packs split over several groups: the first `rows` entries in the first group, the next in the second, and
// so on, so that the last group may hold fewer.
class MultipleContainerStoreTab final : public TypedStoreTab<DefaultStoreTabSettings> {
public:
    static void Describe(engine::Schema<MultipleContainerStoreTab>& schema);

    void OnHidden() override;

protected:
    void OnInitialized() override;

private:
    engine::Ref<engine::RectTransform> contentRoot;
    std::vector<engine::Ref<engine::SceneObject>> cardsRoots;
    engine::Ref<game::services::LayoutContentSizeFitter> sizeFitter;
    std::vector<const game::content::BaseStoreSettings*> storeSettings;
};

// The chest that rewarded videos fill; it stays in the strip even with nothing to offer.
class RewardShopStoreTab final : public TypedStoreTab<RewardShopStoreTabSettings> {
public:
    static void Describe(engine::Schema<RewardShopStoreTab>& schema);

    void OnHidden() override;

protected:
    void OnInitialized() override;

private:
    engine::Ref<engine::RectTransform> contentRoot;
    engine::Ref<engine::SceneObject> adChestRoot;
    engine::Ref<game::services::LayoutContentSizeFitter> sizeFitter;
    std::vector<const game::content::RewardShopStoreSettings*> storeSettings;
};

// Which tabs the strip has, in order, each from its template and with the key of its name.
struct StoreTabTemplateByType {
    static void Describe(engine::Schema<StoreTabTemplateByType>& schema);

    StoreTabType storeTabType = StoreTabType::None;
    engine::Template<BaseStoreTab> tabTemplate;
    std::string localizeKey;
};

// The tabs of the store, in their order, each with its template and name.
struct StoreTabsConfig {
    static void Describe(engine::Schema<StoreTabsConfig>& schema);

    std::vector<StoreTabTemplateByType> storeTabTemplates;
};

}  // namespace gui::menus

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/global.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/survey.h"
#include "engine/ui/text.h"
#include "framework/services.h"
#include "game/analytics/analytics_ids.h"
#include "game/content/settings/store_settings.h"
#include "game/content/settings_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/rewards/ad_views_chest_service.h"
#include "game/meta/rewards/content_services.h"
#include "game/meta/store/store_service.h"
#include "gui/menus/menu_test.h"
#include "gui/menus/rewarded_video_button.h"
#include "gui/menus/store_card.h"
#include "gui/menus/store_card_cooldown.h"
#include "gui/menus/store_screen.h"
#include "gui/menus/upgrade/upgrade_status.h"
#include "gui/popups/store_popups.h"

namespace gui::menus {
namespace {

// The game does not start its store service yet, so the screen is shown over this one: the game's own store
// settings, every entry available, a price in coins or gems paid from the balances.
template <class T>
class ListedModule final : public game::meta::IStoreModuleOf<T> {
public:
    explicit ListedModule(const std::vector<T>& entries) : entries(entries) {}
    std::vector<const game::content::BaseStoreSettings*> Settings() const override {
        std::vector<const game::content::BaseStoreSettings*> all;
        for (const T& entry : entries) {
            all.push_back(&entry);
        }
        return all;
    }
    bool ContainsNewStoreItems() override { return hasNew; }
    bool ContainsFreeStoreItems() override { return false; }
    std::vector<T> GetAvailableItems() override {
        return {entries.begin(), entries.begin() + std::min(shown, entries.size())};
    }
    std::vector<const T*> GetAvailableRecords() override {
        std::vector<const T*> records;
        for (std::size_t index = 0; index < std::min(shown, entries.size()); ++index) {
            records.push_back(&entries[index]);
        }
        return records;
    }

    bool hasNew = false;
    std::size_t shown = SIZE_MAX;  // How many of the entries are available.

private:
    const std::vector<T>& entries;
};

class ListedStore final : public engine::Owner, public game::meta::IStoreService {
public:
    explicit ListedStore(const game::content::IExternalGameSettingsService& settings)
        : soft(settings.SoftCurrencyStoreSettingsContainer().Settings()),
          hard(settings.HardCurrencyStoreSettingsContainer().Settings()),
          chests(settings.GetChestStoreSettingsContainer().Settings()),
          daily(settings.DailyDealsStoreSettingsContainer().Settings()),
          offers(settings.GetOffersStoreSettingsContainer().Settings()),
          rewardShop(settings.GetRewardShopStoreSettingsContainer().Settings()) {}

    bool IsStoreAvailable() const override { return true; }
    bool IsNoAdsActive() const override { return false; }
    game::meta::IStoreModuleOf<game::content::RewardShopStoreSettings>& RewardShop() override {
        return rewardShop;
    }
    game::meta::IStoreModuleOf<game::content::OffersStoreSettings>& Offers() override { return offers; }
    game::meta::IStoreModuleOf<game::content::DailyStoreSettings>& DailyDeals() override { return daily; }
    game::meta::IStoreModuleOf<game::content::ChestStoreSettings>& Chests() override { return chests; }
    game::meta::IStoreModuleOf<game::content::BaseStoreSettings>& Soft() override { return soft; }
    game::meta::IStoreModuleOf<game::content::BaseStoreSettings>& Hard() override { return hard; }
    game::meta::StoreOffersPopupModule& OffersPopup() override { throw std::logic_error("no offer popups"); }
    bool IsPurchaseAvailable(const game::content::BaseStoreSettings& settings) const override {
        const auto price = GetAppropriatePriceSettings(settings);
        auto& prefs = *game::services::CachedServices::PlayerPrefs();
        if (price.paymentType == game::StorePaymentType::Soft) {
            return prefs.SoftCurrency().IsEnoughCurrency(price.price, false);
        }
        if (price.paymentType == game::StorePaymentType::Hard) {
            return prefs.HardCurrency().IsEnoughCurrency(price.price, false);
        }
        return true;
    }
    void TryPurchaseItem(const game::content::BaseStoreSettings& settings,
                         engine::Action<bool> callback) override {
        purchased.push_back(settings.StoreId());
        if (hold) {
            hold(std::move(callback));
            return;
        }
        callback(true);
    }
    void ApplyRewards(const game::content::BaseStoreSettings&, engine::Action<const std::string&>) override {}
    bool HasAnyNewItems() override { return false; }
    bool HasAnyFreeItems() override { return false; }
    game::content::PriceSettings GetAppropriatePriceSettings(
        const game::content::BaseStoreSettings& settings) const override {
        return settings.GetPriceSettings().value_or(game::content::PriceSettings{});
    }
    const game::content::BaseStoreSettings& FindStoreSettings(const std::string& storeId) const override {
        for (const game::meta::IStoreModule* module : std::initializer_list<const game::meta::IStoreModule*>{
                 &soft, &hard, &chests, &daily, &offers, &rewardShop}) {
            for (const auto* entry : module->Settings()) {
                if (entry->StoreId() == storeId) {
                    return *entry;
                }
            }
        }
        throw std::out_of_range(storeId);
    }

    ListedModule<game::content::DailyStoreSettings>& Daily() { return daily; }
    ListedModule<game::content::OffersStoreSettings>& OfferModule() { return offers; }

    std::vector<std::string> purchased;
    // When set, takes the purchase's answer instead of giving it at once.
    engine::Action<engine::Action<bool>> hold;

private:
    ListedModule<game::content::BaseStoreSettings> soft;
    ListedModule<game::content::BaseStoreSettings> hard;
    ListedModule<game::content::ChestStoreSettings> chests;
    ListedModule<game::content::DailyStoreSettings> daily;
    ListedModule<game::content::OffersStoreSettings> offers;
    ListedModule<game::content::RewardShopStoreSettings> rewardShop;
};

// The game's services, with the store above answered by the listed one.
class WithListedStore final : public game::services::IServicesContainer {
public:
    explicit WithListedStore(game::meta::IStoreService& store) : store(store) {}
    framework::ServiceObject Resolve(framework::TypeId type) override {
        if (type == framework::TypeId::Of<game::meta::IStoreService>()) {
            return framework::ServiceObject(framework::ServiceRef<game::meta::IStoreService>(store));
        }
        return rest.Resolve(type);
    }
    std::vector<framework::ServiceObject> ResolveAll(framework::TypeId type) override {
        return rest.ResolveAll(type);
    }

private:
    game::meta::IStoreService& store;
    framework::ServiceCache rest;
};

class StoreScreenTest : public MenuTest {
protected:
    StoreScreenTest() : store(*Services::ExternalGameSettingsService()) {
        Services::OverrideServicesContainer(std::make_shared<WithListedStore>(store));
    }

    std::shared_ptr<StoreScreenSettings> MakeSettings() {
        auto settings = std::make_shared<StoreScreenSettings>();
        game::meta::IPlayerPrefsService& prefs = *Services::PlayerPrefs();
        settings->softCurrency = &prefs.SoftCurrency();
        settings->hardCurrency = &prefs.HardCurrency();
        settings->storePrefs = &prefs.Store();
        settings->localizationService = Services::Localization();
        settings->chargesService = Services::ChargesService();
        settings->storeService = store;
        settings->contentService = Services::Content();
        settings->updaterService = Services::Updater();
        settings->adViewsChestService = Services::AdViewsChestService();
        settings->externalGameSettingsService = Services::ExternalGameSettingsService();
        settings->advertisingManager = framework::Services::AdvertisingManager();
        settings->updaterService = Services::Updater();
        settings->adViewsChestService = Services::AdViewsChestService();
        settings->onNoAdAvaliable = [this] { noAds++; };
        settings->onExitClicked = [this] { exits++; };
        return settings;
    }

    engine::Ref<StoreScreen> Show() { return ShowScreen<StoreScreen>("Store_Screen", MakeSettings()); }

    static BaseStoreCard& Card(const StoreScreen& screen, std::string_view storeId) {
        for (const auto& tab : screen.CreatedTabs()) {
            for (const auto& card : tab->CreatedCards()) {
                if (card->CurrentStoreSettings().StoreId() == storeId) {
                    return *card;
                }
            }
        }
        throw std::out_of_range(std::string(storeId));
    }

    // The store shown once the battle that the game opens with is up: that battle's screen, shown over the
    // store later, would take taps on the bar with its aim pad.
    engine::Ref<StoreScreen> ShowOverTheBattle() {
        EXPECT_TRUE(RunUntil([] { return engine::GetScene().Find("In_Game_Screen") != nullptr; }, 60));
        return Show();
    }

    // The sizes that the tabs' tests look at: the usual one, and a wide and a tall screen, where the strip is
    // scaled up.
    static constexpr std::pair<int, int> TabSizes[] = {{1280, 720}, {2560, 1080}, {1024, 768}};

    // The store holding as many daily deals and offers as the game shows, shown over the battle at one size:
    // its screen, the strip of its tabs and that strip's scale.
    struct FullStore {
        engine::Ref<StoreScreen> screen;
        engine::RectTransform* strip = nullptr;
        float scale = 1;
    };
    FullStore ShowFullStoreAt(int width, int height) {
        store.Daily().shown = 3;
        store.OfferModule().shown = 1;
        engine::Global<engine::Screen>().Resize(width, height);
        FullStore shown{ShowOverTheBattle()};
        if (shown.screen) {
            Step(2);
            shown.strip = Part("Tabs/Content").GetComponent<engine::RectTransform>();
            shown.scale = shown.strip->Object().LocalScale().x;
        }
        return shown;
    }

    // Taps a tab's button at its middle: the tab's own title carries the same name.
    void TapButtonOf(const StoreScreen& screen, const BaseStoreTab& tab) {
        const NavigationButton* button = screen.NavigationButtons().ButtonOf(tab);
        ASSERT_NE(button, nullptr) << tab.TabName();
        const std::optional<engine::Rect> rect = engine::VisibleRectOf(button->Object());
        ASSERT_TRUE(rect) << tab.TabName();
        const float height = engine::Global<engine::Screen>().Size().y;
        Play(fmt::format("tap {:.0f},{:.0f}", rect->Center().x, height - rect->Center().y));
    }

    ListedStore store;
    int exits = 0;
    int noAds = 0;
};

TEST_F(StoreScreenTest, ShowsEveryGroupWithItsEntriesAndLeaves) {
    engine::Ref<StoreScreen> screen = Show();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->CreatedTabs().size(), 6u);
    const BaseStoreTab& coins = *screen->CreatedTabs()[3];
    EXPECT_EQ(coins.TabType(), StoreTabType::Soft);
    EXPECT_FALSE(coins.CreatedCards().empty());
    Play("tap Store_Screen/Top/Back");
    EXPECT_EQ(exits, 1);
}

TEST_F(StoreScreenTest, APlayerWhoCannotPaySeesWhyAndKeepsTheBalance) {
    engine::Ref<StoreScreen> screen = Show();
    ASSERT_TRUE(screen);
    // Gem packs cost coins or money; the coins packs cost gems, which a new player has none of.
    BaseStoreTab& coins = *screen->CreatedTabs()[3];
    const BaseStoreCard* priced = nullptr;
    for (const auto& card : coins.CreatedCards()) {
        if (card->CurrentStoreSettings().GetPriceSettings()->paymentType == game::StorePaymentType::Hard) {
            priced = card.Get();
            break;
        }
    }
    ASSERT_NE(priced, nullptr);
    game::meta::CurrencyPrefs& hard = Services::PlayerPrefs()->HardCurrency();
    hard.TakeCurrency(hard.CurrencyCount());
    screen->ScrollController().ScrollTo(coins);
    Step(30);
    Play("tap Store_Screen/" + priced->Object().Name() +
         "/Buy\nwait-for Store_Confirmation_Popup\ntap Store_Confirmation_Popup/Confirm\nwait-gone "
         "Store_Confirmation_Popup");
    ASSERT_NE(screen->StatusController().CurrentStatusLabel(), nullptr);
    EXPECT_EQ(Part("Status/StoreStatusLabel/Text").GetComponent<engine::Text>()->GetText(),
              "Not enough gems");
    EXPECT_EQ(hard.CurrencyCount(), 0);
}

// "coins_video" cools down after each purchase, "coins_small" never does.
TEST_F(StoreScreenTest, ABoughtEntryWithACooldownLocksItsCardUntilItEnds) {
    game::meta::StorePrefs& prefs = Services::PlayerPrefs()->Store();
    // Left over from a time when the gem-priced pack still cooled down: it must not lock the card.
    prefs.SetLastCooldownUsageDate("coins_small", engine::Time().Now());
    engine::Ref<StoreScreen> screen = Show();
    ASSERT_TRUE(screen);
    screen->ScrollController().ScrollTo(*screen->CreatedTabs()[3]);
    Step(30);
    const auto& never = *Card(*screen, "coins_small").Object().GetComponent<StoreCardCooldownController>();
    EXPECT_FALSE(never.IsCooldownActive());

    // Paid with a video: bought once it has been watched.
    Play("tap Store_Screen/coins_video/Video");
    ASSERT_TRUE(RunUntil([&] { return !store.purchased.empty() || noAds > 0; }, 20));
    EXPECT_EQ(store.purchased, std::vector<std::string>{"coins_video"});
    const auto& cooling = *Card(*screen, "coins_video").Object().GetComponent<StoreCardCooldownController>();
    EXPECT_TRUE(cooling.IsCooldownActive());
    EXPECT_EQ(prefs.GetCooldownUsagesPerDay("coins_video"), 1);
    EXPECT_TRUE(Card(*screen, "coins_video").Object().Find("Lock")->IsActiveInHierarchy());
    // The time left shows over the card's video button too, though it stands where the plain one would.
    const engine::SceneObject* timer = Card(*screen, "coins_video").Object().Find("Lock/Timer");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->IsActiveInHierarchy());
    const std::string left = timer->Find("Label")->GetComponent<engine::Text>()->GetText();
    EXPECT_TRUE(left == "10:00" || left == "09:59") << left;
    EXPECT_GT(cooling.RemainingTime().TotalMinutes(), 9.9);
    // Ten minutes later the lock is gone; the day's count stays.
    Play("clock +601");
    Step(2);
    EXPECT_FALSE(cooling.IsCooldownActive());
    EXPECT_FALSE(prefs.GetLastCooldownUsageDate("coins_video").has_value());
    EXPECT_EQ(prefs.GetCooldownUsagesPerDay("coins_video"), 1);
}

// What each answer of the advertising manager comes to.
TEST_F(StoreScreenTest, AVideoButtonRewardsOnlyAVideoWatchedToTheEnd) {
    engine::Ref<StoreScreen> screen = Show();
    ASSERT_TRUE(screen);
    using framework::AdActionResultType;
    struct Case {
        AdActionResultType result;
        bool bought;
        int noAdsCalls;
    };
    for (const Case& test :
         {Case{AdActionResultType::Skip, false, 0}, Case{AdActionResultType::Error, false, 1},
          Case{AdActionResultType::NotAvailable, false, 1}, Case{AdActionResultType::Success, true, 0}}) {
        store.purchased.clear();
        noAds = 0;
        auto& button =
            *Card(*screen, "coins_video").Object().Find("Video")->GetComponent<RewardedVideoButton>();
        button.HandleAnswer(test.result);
        EXPECT_EQ(!store.purchased.empty(), test.bought) << static_cast<int>(test.result);
        EXPECT_EQ(noAds, test.noAdsCalls) << static_cast<int>(test.result);
    }
    // An answer outside the enumeration is a programming error that says which answer came.
    auto& button = *Card(*screen, "coins_video").Object().Find("Video")->GetComponent<RewardedVideoButton>();
    try {
        button.HandleAnswer(static_cast<AdActionResultType>(7));
        ADD_FAILURE() << "an unknown answer was taken";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "resultType is no answer of the advertising manager: 7");
    }
}

// A bought daily deal is covered at once and takes no second tap, in this showing or the next; a bought offer
// that is not sold again leaves the strip. Both would otherwise be bought twice.
TEST_F(StoreScreenTest, ABoughtDailyDealOrOfferCannotBeBoughtTwice) {
    Services::PlayerPrefs()->HardCurrency().AddCurrency(1000, game::analytics::EventSourceTypes::None, true);
    engine::Ref<StoreScreen> screen = Show();
    ASSERT_TRUE(screen);
    const auto bought = [&] { return Card(*screen, "daily_coins").Object().Find("Bought")->IsActiveSelf(); };
    EXPECT_FALSE(bought());
    Play("tap Store_Screen/daily_coins/Buy");
    EXPECT_EQ(store.purchased, std::vector<std::string>{"daily_coins"});
    EXPECT_TRUE(bought());
    Play("tap Store_Screen/daily_coins/Buy");
    EXPECT_EQ(store.purchased.size(), 1u);

    BaseStoreTab& offers = *screen->CreatedTabs()[1];
    ASSERT_EQ(offers.TabType(), StoreTabType::Offer);
    const std::size_t offerCount = offers.CreatedCards().size();
    screen->ScrollController().ScrollTo(offers);
    Step(30);
    Play(
        "tap Store_Screen/offer_starter/Buy\nwait-for Store_Confirmation_Popup\ntap "
        "Store_Confirmation_Popup/Confirm\nwait-gone Store_Confirmation_Popup");
    EXPECT_EQ(store.purchased.back(), "offer_starter");
    Step(2);
    EXPECT_EQ(offers.CreatedCards().size(), offerCount - 1);
    EXPECT_THROW(Card(*screen, "offer_starter"), std::out_of_range);

    HideScreen("Store_Screen");
    screen = Show();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(bought());
}

// The daily deals' period starts at the first showing and is kept; its countdown runs while the store is
// open, and a period that ran out starts again only at the next showing.
TEST_F(StoreScreenTest, TheDailyDealsCountDownTheirPeriod) {
    game::meta::StorePrefs& prefs = Services::PlayerPrefs()->Store();
    ASSERT_EQ(prefs.GetDailyDealsRegisteredDate(), prefs.DefaultRegisteredDate());
    engine::Ref<StoreScreen> screen = Show();
    ASSERT_TRUE(screen);
    const BaseStoreTab& daily = *screen->CreatedTabs()[0];
    ASSERT_EQ(daily.TabType(), StoreTabType::DailyDeal);
    const engine::DateTime started = prefs.GetDailyDealsRegisteredDate();
    EXPECT_NE(started, prefs.DefaultRegisteredDate());
    const auto timer = [&] {
        return Part("Tabs/Content/StoreTabDaily/Timer/Label").GetComponent<engine::Text>()->GetText();
    };
    EXPECT_TRUE(Part("Tabs/Content/StoreTabDaily/Timer").IsActiveInHierarchy());
    EXPECT_EQ(timer(), "23:59:59");
    Play("clock +3600");
    Step(2);
    EXPECT_EQ(timer(), "22:59:59");
    // Past its end the label stops, and the stored start stays until the store is shown again.
    Play("clock +86400");
    Step(2);
    EXPECT_EQ(timer(), "22:59:59");
    EXPECT_EQ(prefs.GetDailyDealsRegisteredDate(), started);
    // Other tabs have no timer.
    EXPECT_EQ(screen->CreatedTabs()[1]->Object().Find("Timer"), nullptr);
}

// An offer counts down from its first showing, which is stored once, and shows its undiscounted price.
TEST_F(StoreScreenTest, AnOfferShowsItsTimeLeftAndItsFullPrice) {
    game::meta::StorePrefs& prefs = Services::PlayerPrefs()->Store();
    engine::Ref<StoreScreen> screen = Show();
    ASSERT_TRUE(screen);
    const auto& offer = dynamic_cast<const OfferStoreCard&>(
        Card(*screen, "offer_starter"));  // 40 gems at 60% off, for two days.
    const engine::DateTime started = prefs.GetOfferRegisteredDate("offer_starter");
    ASSERT_NE(started, prefs.DefaultRegisteredDate());
    EXPECT_EQ(offer.TimerExpiredDate(), started.AddMinutes(2880));
    const auto text = [&](std::string_view path) {
        return offer.Object().Find(path)->GetComponent<engine::Text>()->GetText();
    };
    EXPECT_TRUE(offer.Object().Find("OfferTimer")->IsActiveSelf());
    EXPECT_EQ(text("OfferTimer/Label"), "1d 23h 59m");  // The whole day stands in front of the format.
    EXPECT_TRUE(offer.Object().Find("FullPrice")->IsActiveSelf());
    EXPECT_EQ(text("FullPrice/Label"), "100");
    Play("clock +1800");
    Step(2);
    EXPECT_EQ(text("OfferTimer/Label"), "1d 23h 29m");
    HideScreen("Store_Screen");
    Play("clock +3600");
    screen = Show();
    EXPECT_EQ(prefs.GetOfferRegisteredDate("offer_starter"), started);
}

// The video chest fills with the videos watched anywhere: short of them its own watched video only counts;
// full, the video grants the chest and empties it; after the last chest before its rest the card is covered
// and shows the time left.
TEST_F(StoreScreenTest, TheVideoChestOpensOnceEnoughVideosWereWatched) {
    game::meta::AdChestPrefs& views = Services::PlayerPrefs()->GetAdChestPrefs();
    auto& service = dynamic_cast<game::meta::AdViewsChestService&>(*Services::AdViewsChestService());
    views.SetRegisteredAdViews(9);
    engine::Ref<StoreScreen> screen = Show();
    ASSERT_TRUE(screen);
    BaseStoreTab& shop = *screen->CreatedTabs().back();
    ASSERT_EQ(shop.TabType(), StoreTabType::RewardShop);
    screen->ScrollController().ScrollTo(shop);
    Step(30);
    auto& chest = dynamic_cast<AdChestStoreCard&>(Card(*screen, "reward_shop_chest"));
    const auto viewsText = [&] {
        return chest.Object().Find("Views/Label")->GetComponent<engine::Text>()->GetText();
    };
    auto& video = *chest.Object().Find("Video")->GetComponent<RewardedVideoButton>();
    EXPECT_EQ(viewsText(), "9/10");
    EXPECT_FALSE(chest.Object().Find("Ready")->IsActiveSelf());
    video.HandleAnswer(framework::AdActionResultType::Success);
    EXPECT_TRUE(store.purchased.empty());

    service.RegisterAdView();  // The tenth, watched anywhere.
    Step(2);
    EXPECT_EQ(viewsText(), "10/10");
    EXPECT_TRUE(chest.Object().Find("Ready")->IsActiveSelf());
    video.HandleAnswer(framework::AdActionResultType::Success);
    EXPECT_EQ(store.purchased, std::vector<std::string>{"reward_shop_chest"});
    Step(2);
    EXPECT_EQ(viewsText(), "0/10");
    EXPECT_FALSE(chest.Object().Find("Ready")->IsActiveSelf());
    EXPECT_FALSE(chest.Object().Find("Resting")->IsActiveSelf());

    // The second chest starts the rest, which the card shows within a second.
    views.SetRegisteredAdViews(9);
    service.RegisterAdView();
    video.HandleAnswer(framework::AdActionResultType::Success);
    EXPECT_EQ(store.purchased.size(), 2u);
    Step(70);
    EXPECT_TRUE(chest.Object().Find("Resting")->IsActiveSelf());
    // Six hours of rest.
    const std::string rest =
        chest.Object().Find("Resting/Timer/Label")->GetComponent<engine::Text>()->GetText();
    EXPECT_TRUE(rest == "06:00:00" || rest.starts_with("05:59")) << rest;
}

// The chest that one video buys and the one that ten videos fill go by names of their own. The first is
// bought only once its video has been watched, and then rests for ten minutes before the next.
TEST_F(StoreScreenTest, TheVideoChestIsBoughtByItsVideoAndThenRests) {
    engine::Ref<StoreScreen> screen = Show();
    ASSERT_TRUE(screen);
    const auto name = [&](std::string_view storeId) {
        return Card(*screen, storeId).Object().Find("Name/Label")->GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(name("chest_adv"), "Video Chest");
    EXPECT_EQ(name("reward_shop_chest"), "Bonus Chest");

    Play("tap \"Chests\"\nwait 1\ntap Store_Screen/chest_adv/Video\nwait-for FullScreenAdStandIn");
    EXPECT_TRUE(store.purchased.empty());
    ASSERT_TRUE(RunUntil([&] { return !store.purchased.empty(); }, 20));
    EXPECT_EQ(store.purchased, std::vector<std::string>{"chest_adv"});
    Step(2);
    const engine::SceneObject& card = Card(*screen, "chest_adv").Object();
    EXPECT_TRUE(card.Find("Lock")->IsActiveInHierarchy());
    const std::string left = card.Find("Lock/Timer/Label")->GetComponent<engine::Text>()->GetText();
    EXPECT_TRUE(left == "10:00" || left == "09:59") << left;
    // The cover takes the next tap: no second video, no second chest.
    Play("tap Store_Screen/chest_adv/Video\nwait 1");
    EXPECT_EQ(engine::GetScene().Find("FullScreenAdStandIn"), nullptr);
    EXPECT_EQ(store.purchased.size(), 1u);
    Play("clock +601");
    Step(2);
    EXPECT_FALSE(card.Find("Lock")->IsActiveInHierarchy());
}

// The strip holds the configured tabs in order, with a button each; the coin packs fill their two groups one
// after the other, three and two.
TEST_F(StoreScreenTest, LaysOutTheConfiguredTabsWithAButtonEach) {
    engine::Ref<StoreScreen> screen = Show();
    ASSERT_TRUE(screen);
    std::vector<StoreTabType> types;
    for (const auto& tab : screen->CreatedTabs()) {
        types.push_back(tab->TabType());
        ASSERT_NE(screen->NavigationButtons().ButtonOf(*tab), nullptr);
    }
    EXPECT_EQ(types, (std::vector{StoreTabType::DailyDeal, StoreTabType::Offer, StoreTabType::Chests,
                                  StoreTabType::Soft, StoreTabType::Hard, StoreTabType::RewardShop}));
    const BaseStoreTab& coins = *screen->CreatedTabs()[3];
    ASSERT_EQ(coins.CreatedCards().size(), 5u);
    std::vector<std::string> groups;
    for (const auto& card : coins.CreatedCards()) {
        groups.push_back(card->Object().Parent()->Name());
    }
    EXPECT_EQ(groups, (std::vector<std::string>{"Small", "Small", "Small", "Large", "Large"}));
    // Side by side, each tab as wide as what it holds.
    for (std::size_t index = 1; index < screen->CreatedTabs().size(); ++index) {
        const engine::RectTransform& before = screen->CreatedTabs()[index - 1]->TabRect();
        EXPECT_FLOAT_EQ(screen->CreatedTabs()[index]->TabRect().AnchoredPosition().x,
                        before.AnchoredPosition().x + before.Width() + 40);
    }
}

// A button slides the strip to its tab and stays the one selected while it slides; dragging the strip by hand
// selects the button of the tab that comes into view.
TEST_F(StoreScreenTest, TheButtonsAndTheStripFollowEachOther) {
    engine::Ref<StoreScreen> screen = Show();
    ASSERT_TRUE(screen);
    const auto& tabs = screen->CreatedTabs();
    NavigationButtonController& buttons = screen->NavigationButtons();
    const auto selected = [&] {
        std::vector<StoreTabType> on;
        for (const auto& tab : tabs) {
            if (buttons.ButtonOf(*tab)->IsSelected()) {
                on.push_back(tab->TabType());
            }
        }
        return on;
    };
    EXPECT_EQ(selected(), std::vector{StoreTabType::DailyDeal});
    engine::RectTransform& strip = *Part("Tabs/Content").GetComponent<engine::RectTransform>();
    const float scale = strip.Object().LocalScale().x;

    Play("tap \"Gems\"");
    Step(3);
    EXPECT_FALSE(screen->ScrollController().IsAvailable());  // Sliding: the tabs passed are not tracked.
    EXPECT_EQ(selected(), std::vector{StoreTabType::Hard});
    Step(30);
    EXPECT_TRUE(screen->ScrollController().IsAvailable());
    EXPECT_EQ(selected(), std::vector{StoreTabType::Hard});
    // The tab now starts where the strip's padding ends.
    EXPECT_NEAR(strip.AnchoredPosition().x, -(tabs[4]->TabRect().AnchoredPosition().x - 40) * scale, 1);

    // The same button again changes nothing.
    const float x = strip.AnchoredPosition().x;
    Play("tap \"Gems\"");
    Step(30);
    EXPECT_FLOAT_EQ(strip.AnchoredPosition().x, x);

    // Moved by hand to the chests, the strip selects their button.
    strip.SetX(-(tabs[2]->TabRect().AnchoredPosition().x - 40) * scale);
    Step(2);
    EXPECT_EQ(screen->ScrollController().CurrentVisibleTab(), tabs[2].Get());
    EXPECT_EQ(selected(), std::vector{StoreTabType::Chests});
}

// The lit button follows the strip dragged by hand: it names the first tab shown whole or filling at least
// half of the view. Dragged a little past the chests' start the strip still shows the chests, their own
// button brings their start back and the coins' button slides to the coins; the one offer shown whole is lit
// though the chests beside it fill more, and once cut it hands the light to them. On a wide or a tall screen,
// where the strip is scaled up, the same holds. The store holds as many daily deals and offers as the game
// shows.
TEST_F(StoreScreenTest, TheLitButtonFollowsTheStripDraggedByHand) {
    for (const auto& [width, height] : TabSizes) {
        const FullStore shown = ShowFullStoreAt(width, height);
        ASSERT_TRUE(shown.screen);
        const engine::Ref<StoreScreen>& screen = shown.screen;
        const auto& tabs = screen->CreatedTabs();
        NavigationButtonController& buttons = screen->NavigationButtons();
        engine::RectTransform& strip = *shown.strip;
        const float scale = shown.scale;
        const auto left = [&](std::size_t index) { return tabs[index]->TabRect().AnchoredPosition().x; };
        const auto right = [&](std::size_t index) { return left(index) + tabs[index]->TabRect().Width(); };
        ASSERT_EQ(tabs[1]->TabType(), StoreTabType::Offer);
        ASSERT_EQ(tabs[1]->CreatedCards().size(), 1u);
        // Where the view's left edge stands on the strip, and the tab lit there.
        const struct {
            const char* what;
            float viewLeft;
            std::size_t lit;
        } drags[] = {
            {"the offer whole at the left edge", left(1) - 40, 1},
            {"the offer whole after the daily deals' end", left(1) - 300, 1},
            {"the offer cut by the left edge", left(1) + tabs[1]->TabRect().Width() * 0.3f, 2},
            {"a little past the chests' start", left(2) + 150, 2},
            {"a sliver of the chests left", right(2) - 60, 3},
            {"back to the start", 0, 0},
        };
        for (const auto& drag : drags) {
            strip.SetX(-drag.viewLeft * scale);
            Step(2);
            ASSERT_NE(screen->ScrollController().CurrentVisibleTab(), nullptr);
            EXPECT_EQ(screen->ScrollController().CurrentVisibleTab()->TabName(), tabs[drag.lit]->TabName())
                << width << ": " << drag.what;
            EXPECT_TRUE(buttons.ButtonOf(*tabs[drag.lit])->IsSelected()) << width << ": " << drag.what;
        }

        // The lit chests, their start out of the view: their button brings it back.
        strip.SetX(-(left(2) + 150) * scale);
        Step(2);
        TapButtonOf(*screen, *tabs[2]);
        Step(30);
        EXPECT_NEAR(strip.AnchoredPosition().x, -(left(2) - 40) * scale, 1) << width;
        EXPECT_TRUE(buttons.ButtonOf(*tabs[2])->IsSelected()) << width;

        strip.SetX(-(left(2) + 150) * scale);
        Step(2);
        TapButtonOf(*screen, *tabs[3]);
        Step(30);
        const BaseStoreTab& coins = *tabs[3];
        EXPECT_NEAR(strip.AnchoredPosition().x, -(coins.TabRect().AnchoredPosition().x - 40) * scale, 1)
            << width;
        EXPECT_EQ(screen->ScrollController().CurrentVisibleTab(), &coins) << width;
        EXPECT_TRUE(buttons.ButtonOf(coins)->IsSelected()) << width;
        EXPECT_FALSE(buttons.ButtonOf(*tabs[4])->IsSelected()) << width;
        HideScreen("Store_Screen");
        Step(30);
    }
}

// Every tab's button slides its tab to the view's left edge and lights itself, reached from the tabs before
// it and from those after it, at every size: also the one offer between the daily deals and the chests. The
// light stays while the strip rests there.
TEST_F(StoreScreenTest, EveryTabsButtonBringsItsTabAndStaysLit) {
    for (const auto& [width, height] : TabSizes) {
        const FullStore shown = ShowFullStoreAt(width, height);
        ASSERT_TRUE(shown.screen);
        const engine::Ref<StoreScreen>& screen = shown.screen;
        const auto& tabs = screen->CreatedTabs();
        NavigationButtonController& buttons = screen->NavigationButtons();
        engine::RectTransform& strip = *shown.strip;
        const float scale = shown.scale;
        for (const std::size_t index : {1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 5, 1, 4, 0, 2}) {
            const BaseStoreTab& tab = *tabs[index];
            const std::string name = tab.TabName();
            TapButtonOf(*screen, tab);
            Step(60);
            EXPECT_NEAR(strip.AnchoredPosition().x, -(tab.TabRect().AnchoredPosition().x - 40) * scale, 1)
                << width << ": " << name;
            for (const auto& other : tabs) {
                EXPECT_EQ(buttons.ButtonOf(*other)->IsSelected(), other.Get() == &tab)
                    << width << ": " << name << " tapped, " << other->TabName();
            }
        }
        HideScreen("Store_Screen");
        Step(30);
    }
}

// The last tab, one card wide, slides to the view's left edge like the others, on a wide screen too, and its
// button stays lit: the gems beside it would otherwise fill more of the view and take the light.
TEST_F(StoreScreenTest, TheLastTabsButtonStaysLitOnceItsTabIsShown) {
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{2560, 1080}}) {
        engine::Global<engine::Screen>().Resize(width, height);
        engine::Ref<StoreScreen> screen = Show();
        ASSERT_TRUE(screen);
        Step(2);
        const BaseStoreTab& last = *screen->CreatedTabs().back();
        ASSERT_EQ(last.TabType(), StoreTabType::RewardShop);
        engine::RectTransform& strip = *Part("Tabs/Content").GetComponent<engine::RectTransform>();
        const float scale = strip.Object().LocalScale().x;
        Play("tap \"Bonus chest\"");
        Step(60);
        EXPECT_NEAR(strip.AnchoredPosition().x, -(last.TabRect().AnchoredPosition().x - 40) * scale, 1)
            << width;
        EXPECT_EQ(screen->ScrollController().CurrentVisibleTab(), &last) << width;
        EXPECT_TRUE(screen->NavigationButtons().ButtonOf(last)->IsSelected()) << width;
        HideScreen("Store_Screen");
        Step(30);
    }
}

// A chest sold for gems or coins is asked for by its name and with both its prices, as its card offers it;
// a pack with one price keeps its coin or gem beside the price.
TEST_F(StoreScreenTest, TheConfirmationNamesAChestAndEveryPriceItsCardOffers) {
    Show();
    Step(30);
    Play(
        "tap \"Chests\"\nwait 1\ntap Store_Screen/chest_silver/Buy\nwait-for "
        "Store_Confirmation_Popup\nexpect "
        "Store_Confirmation_Popup \"Silver Chest\"");
    const auto text = [](std::string_view path) {
        return engine::GetScene()
            .FindComponent<popups::StoreConfirmationPopup>()
            ->Object()
            .Find(path)
            ->GetComponent<engine::Text>()
            ->GetText();
    };
    const auto active = [](std::string_view path) {
        return engine::GetScene()
            .FindComponent<popups::StoreConfirmationPopup>()
            ->Object()
            .Find(path)
            ->IsActiveSelf();
    };
    EXPECT_EQ(text("Panel/Content/Confirm/Face/Label"), "<sprite=icons/gem> 40 or <sprite=icons/coin> 2500");
    EXPECT_FALSE(active("Panel/Content/Confirm/Face/Coin"));
    EXPECT_FALSE(active("Panel/Content/Confirm/Face/Gem"));
    Play(
        "tap Store_Confirmation_Popup/CloseButton\nwait-gone Store_Confirmation_Popup\ntap \"Coins\"\nwait "
        "1\ntap "
        "Store_Screen/coins_small/Buy\nwait-for Store_Confirmation_Popup");
    EXPECT_EQ(text("Panel/Content/Confirm/Face/Label"), "20");
    EXPECT_TRUE(active("Panel/Content/Confirm/Face/Gem"));
    EXPECT_FALSE(active("Panel/Content/Confirm/Face/Coin"));
}

// While a purchase runs, nothing on the screen takes a touch; the block ends with the purchase, whatever came
// of it.
TEST_F(StoreScreenTest, TouchesAreBlockedWhileAPurchaseRuns) {
    engine::Ref<StoreScreen> screen = Show();
    ASSERT_TRUE(screen);
    engine::Action<bool> finish;
    store.hold = [&](engine::Action<bool> callback) { finish = std::move(callback); };
    Play("tap Store_Screen/daily_coins/Buy");
    ASSERT_TRUE(finish);
    EXPECT_TRUE(Part("Blocker").IsActiveSelf());
    finish(false);
    EXPECT_FALSE(Part("Blocker").IsActiveSelf());
    EXPECT_FALSE(Card(*screen, "daily_coins").Object().Find("Bought")->IsActiveSelf());
}

// A tab's entries are seen once its button is selected, the first at once; a second refusal while the word is
// up shows nothing new, and the word goes once its animation ends.
TEST_F(StoreScreenTest, ATabIsSeenWhenSelectedAndOneRefusalIsShownAtATime) {
    game::meta::StorePrefs& prefs = Services::PlayerPrefs()->Store();
    store.Daily().hasNew = true;
    store.OfferModule().hasNew = true;
    engine::Ref<StoreScreen> screen = Show();
    ASSERT_TRUE(screen);
    const auto seen = [&](const BaseStoreTab& tab) {
        return std::ranges::all_of(tab.CreatedCards(), [&](const auto& card) {
            return prefs.IsStoreItemViewed(card->CurrentStoreSettings().StoreId());
        });
    };
    const BaseStoreTab& daily = *screen->CreatedTabs()[0];
    const BaseStoreTab& offers = *screen->CreatedTabs()[1];
    EXPECT_TRUE(seen(daily));
    EXPECT_FALSE(screen->NavigationButtons().ButtonOf(daily)->IsNewNotificationEnabled());
    EXPECT_FALSE(seen(offers));
    EXPECT_TRUE(screen->NavigationButtons().ButtonOf(offers)->IsNewNotificationEnabled());
    Play("tap \"Offers\"");
    EXPECT_TRUE(seen(offers));
    EXPECT_FALSE(screen->NavigationButtons().ButtonOf(offers)->IsNewNotificationEnabled());

    StorePurchaseStatusController& status = screen->StatusController();
    status.ShowCoinsNotEnoughLabel();
    StatusLabel* first = status.CurrentStatusLabel();
    ASSERT_NE(first, nullptr);
    status.ShowGemsNotEnoughLabel();
    EXPECT_EQ(status.CurrentStatusLabel(), first);
    EXPECT_EQ(first->Object().Find("Text")->GetComponent<engine::Text>()->GetText(), "Not enough coins");
    EXPECT_TRUE(RunUntil([&] { return status.CurrentStatusLabel() == nullptr; }, 10));
    EXPECT_THROW(status.ShowStatus("Menus/No_Such_Key"), std::exception);
}

// A tab's record is built once, when the screen starts, yet it answers from the store of the moment.
TEST_F(StoreScreenTest, ATabAsksTheStoreEachTime) {
    engine::Ref<StoreScreen> screen = Show();
    ASSERT_TRUE(screen);
    const BaseStoreTab& offers = *screen->CreatedTabs()[1];
    ASSERT_EQ(offers.TabType(), StoreTabType::Offer);
    EXPECT_FALSE(offers.HasNewItems());
    store.OfferModule().hasNew = true;
    EXPECT_TRUE(offers.HasNewItems());
    store.OfferModule().hasNew = false;
    EXPECT_FALSE(offers.HasNewItems());
}

// The balances' charges button opens the charges store here as in the harbour.
TEST_F(StoreScreenTest, TheChargesButtonOpensTheChargesStore) {
    Services::ChargesService()->TakeCharge();
    Show();
    Play("tap Store_Screen/Top/Currencies/Charges\nwait-for Charges_Store_Popup 10");
}

// Nothing of one card or tab hides under the next one or past the strip's end, with as few daily deals as
// may be left and at every width: a card's discount badge stays within its card's width, and the daily
// deals' countdown ends before the next tab's ribbon.
TEST_F(StoreScreenTest, NoBadgeOrCountdownHidesUnderTheNextCardOrTab) {
    store.Daily().shown = 2;
    engine::Ref<StoreScreen> screen = Show();
    ASSERT_TRUE(screen);
    const auto& tabs = screen->CreatedTabs();
    ASSERT_EQ(tabs[0]->CreatedCards().size(), 2u);
    const engine::SceneObject& strip = Part("Tabs/Content");
    const auto rectIn = [](const engine::SceneObject& object, const engine::SceneObject& space) {
        return object.GetComponent<engine::RectTransform>()->RectIn(space);
    };
    const engine::Rect timer = rectIn(Part("Tabs/Content/StoreTabDaily/Timer"), strip);
    const engine::Rect ribbon = rectIn(*tabs[1]->Object().Find("Title"), strip);
    EXPECT_LE(timer.XMax(), ribbon.x) << "the countdown runs under the offers' ribbon";

    int badges = 0;
    for (const auto& tab : tabs) {
        for (const auto& card : tab->CreatedCards()) {
            const engine::SceneObject* badge = card->Object().Find("Discount");
            if (!badge || !badge->IsActiveInHierarchy()) {
                continue;
            }
            ++badges;
            const engine::Rect rect = rectIn(*badge, card->Object());
            const engine::Rect bounds = card->Object().GetComponent<engine::RectTransform>()->LocalRect();
            EXPECT_GE(rect.x, bounds.x) << card->CurrentStoreSettings().StoreId();
            EXPECT_LE(rect.XMax(), bounds.XMax()) << card->CurrentStoreSettings().StoreId();
        }
    }
    EXPECT_GE(badges, 3) << "the coin packs' discounts at least";
}

TEST_F(StoreScreenTest, FitsFromFourByThreeToUltrawide) {
    Show();
    ExpectTextsFit("StoreScreenTest");
}

// Back asks for a second press in a toast, which leaves the store in sight at every size: with as few daily
// deals as a player meets, the ribbons of the next tabs stand in the middle of the strip, near the top.
TEST_F(StoreScreenTest, TheToastOfAFirstBackPressLeavesTheStoreInSight) {
    store.Daily().shown = 3;
    for (const auto size : ToastSizes) {
        ResizeTo(size);
        Show();
        const SeenPast seen = ExpectTheExitToastLeavesTheScreenInSight();
        EXPECT_GE(seen.texts, 20) << size.first;
        EXPECT_GE(seen.touchables, 10)
            << size.first;  // Back, settings, the tabs' six buttons and some "Buy".
        HideScreen("Store_Screen");
    }
}

}  // namespace
}  // namespace gui::menus

/*
 * Checks store cards and tabs made from their templates, without the store screen around them. The
 * card tests parse an entry from JSON, build a look with LookOf and hand both to Make, which
 * instantiates and initializes the card but does not configure it. A test that needs the contents
 * shown calls ConfigureCard itself, then reads the scene objects by their path under the card. The
 * tab tests pass a settings record to Initialize and look at the cards it leaves, and the last
 * test searches the container of looks without any scene object. Objects made by a test are
 * destroyed by it at its end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/codec.h"
#include "engine/core/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/content/settings/store_settings.h"
#include "game/media/localization_service.h"
#include "game/meta/player_prefs_service.h"
#include "gui/menus/menu_test.h"
#include "gui/menus/store_card.h"
#include "gui/menus/store_tabs.h"

namespace gui::menus {
namespace {

using game::content::BaseStoreSettings;
using game::content::ChestStoreSettings;
using game::content::OffersStoreSettings;

// Cards made from the store's real templates, each given a small entry and look of its own.
class StoreCardsTest : public MenuTest {
protected:
    // The localization service is looked up at each call, not captured, and turns keys into shown
    // text: "Menus/Free" becomes "Free", which is what the tests compare with.
    StoreCardsTest() {
        settings.storePrefs = &Services::PlayerPrefs()->Store();
        settings.getLocalizedName = [](const std::string& key) {
            return Services::Localization()->GetTextForKey(key);
        };
    }

    // The card type supplies its own StateSettings, so one helper serves plain, offer and chest
    // cards. Entry and look arrive by reference, and callers keep both in locals until they have
    // destroyed the card, so no test depends on whether the card copies them.
    template <class Card, class Entry>
    Card& Make(const char* cardTemplate, const Entry& entry, const CardVisualSettings& look) {
        Card& card = engine::Template<Card>(cardTemplate).Instantiate();
        card.Initialize(settings, typename Card::StateSettings(entry, look));
        return card;
    }
    // The path starts below the card's root and must lead to a child with a Text component, as
    // neither lookup is checked. A hidden child is found too.
    static std::string TextOf(const BaseStoreCard& card, std::string_view path) {
        return card.Object().Find(path)->GetComponent<engine::Text>()->GetText();
    }
    // Reads the object's own switch and not its parents': a child can count as active here while
    // the button holding it is off.
    static bool IsActive(const BaseStoreCard& card, std::string_view path) {
        return card.Object().Find(path)->IsActiveSelf();
    }
    // A look with one icon per item, named by the free text's key.
    static CardVisualSettings LookOf(int items, const std::string& colors = "null") {
        // Equal items suffice, because the tests tell rewards apart by the entry's counts. Zero
        // items would give an empty array.
        std::string list;
        for (int index = 0; index < items; ++index) {
            // The comma goes before each item but the first, since JSON takes no trailing one: two
            // items give "{...},{...}".
            list += std::string(index ? "," : "") +
                    R"({ "cardRewardItemIcon": "icons/gem", "cardRewardItemNameKey": "Menus/Free" })";
        }
        // The colours are pasted in as raw JSON, so the default is a JSON null, not the word in
        // quotes, and a caller passes a whole object.
        return engine::FromJsonText<CardVisualSettings>(R"({ "cardRewardItemsSettings": [)" + list +
                                                        R"(], "cardNameLocalizationTerm": "Menus/Store_Coins",
                                                             "cardColorsConfig": )" +
                                                        colors + "}");
    }

    // Cards are initialized with it and a tab record points to it, so it lives in the fixture,
    // longer than the objects of a test.
    BaseCardSettings settings;
};

TEST_F(StoreCardsTest, ACardShowsItsLooksIconsNamesAndColoursWithTheEntrysCountsAndDiscount) {
    const auto entry = engine::FromJsonText<OffersStoreSettings>(R"({
        "StoreId": "test_pack", "StoreItems": [{ "Field": "coins", "Count": 500 }, { "Field": "gems", "Count": 1 }],
        "PaymentType": 1, "Price": 100, "Discount": 33.7, "IsDiscountVisible": true, "HasCooldown": false })");
    // Two colours for the background: the later one wins.
    const CardVisualSettings look = LookOf(2, R"({ "colors": [
        { "alias": "background_color", "color": "#ff0000" }, { "alias": "main_color", "color": "#00ff00" },
        { "alias": "background_color", "color": "#0000ff" } ] })");
    BaseStoreCard& card = Make<OfferStoreCard>("ui/menus/store_card_offer", entry, look);
    card.ConfigureCard();

    EXPECT_EQ(TextOf(card, "Name/Label"), "Coins");
    ASSERT_EQ(card.RewardItemsData().size(), 2u);
    // Rewards are joined by position: the name comes from the look's first item, the count from
    // the entry's first item. Hence "Free" beside 500 and not a name for coins.
    EXPECT_EQ(card.RewardItemsData()[0].name, "Free");
    EXPECT_EQ(card.RewardItemsData()[0].count, 500);
    EXPECT_EQ(card.Object().Find("Items/First/Icon")->GetComponent<engine::Image>()->GetSprite(),
              engine::LoadAsset<engine::Sprite>("icons/gem"));
    EXPECT_EQ(TextOf(card, "Items/First/Count"), "500");
    EXPECT_FALSE(IsActive(card, "Items/Second/Count"));  // A single item is not counted.
    // The fraction is dropped: 33.7 shows as 33, where rounding would show 34.
    EXPECT_EQ(TextOf(card, "Discount/Label"), "-33%");
    EXPECT_EQ(TextOf(card, "Buy/Face/Price/Label"), "100");
    EXPECT_TRUE(IsActive(card, "Buy/Face/Price/Payment/Soft"));
    EXPECT_FALSE(IsActive(card, "Buy/Face/Price/Payment/Hard"));
    // The background colour tints the card's root image and the main colour the name plate below
    // it.
    EXPECT_EQ(card.Object().GetComponent<engine::Image>()->GetColor(), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(card.Object().Find("Name")->GetComponent<engine::Image>()->GetColor(),
              engine::Color(0, 1, 0, 1));
    card.Object().Destroy();
}

// The first two cases miss the look's item count from either side, so the numbers must be equal.
// The third matches in number, which leaves the zero count as the only reason to refuse.
TEST_F(StoreCardsTest, ConfigurationRefusesItemsThatDoNotMatchTheLookOrAreNotGranted) {
    struct Case {
        const char* items;
        int lookItems;
        const char* error;
    };
    for (const Case& test : {
             Case{R"([{ "Field": "coins", "Count": 5 }, { "Field": "gems", "Count": 5 }])", 1,
                  "Incorrect icons or sprites count"},
             Case{R"([{ "Field": "coins", "Count": 5 }])", 2, "Incorrect icons or sprites count"},
             Case{R"([{ "Field": "coins", "Count": 0 }])", 1, "Incorrect reward item count (count: 0)"},
         }) {
        const auto entry = engine::FromJsonText<BaseStoreSettings>(
            std::string(R"({ "StoreId": "test_pack", "PaymentType": 1, "Price": 1, "HasCooldown": false,
                             "StoreItems": )") +
            test.items + "}");
        const CardVisualSettings look = LookOf(test.lookItems);
        BaseStoreCard& card = Make<DefaultStoreCard>("ui/menus/store_card", entry, look);
        // Only ConfigureCard stands inside the try: an exception from Make would fail the test
        // instead of passing for the expected refusal.
        try {
            card.ConfigureCard();
            ADD_FAILURE() << "no failure for " << test.items;
        } catch (const StoreScreenException& error) {
            EXPECT_STREQ(error.what(), test.error);
        }
        // A refused card is still in the scene, so it is destroyed after the catch as well.
        card.Object().Destroy();
    }
}

// Type 4 is the free price and type 5 the video. Neither entry names a price, so the label has to
// come from the type.
TEST_F(StoreCardsTest, FreeAndVideoPricesShowTheirTextAndTheirButton) {
    for (const int paymentType : {4, 5}) {
        const auto entry = engine::FromJsonText<BaseStoreSettings>(
            R"({ "StoreId": "test_pack", "StoreItems": [{ "Field": "coins", "Count": 5 }], "HasCooldown": false,
                 "PaymentType": )" +
            std::to_string(paymentType) + "}");
        const CardVisualSettings look = LookOf(1);
        BaseStoreCard& card = Make<DefaultStoreCard>("ui/menus/store_card", entry, look);
        card.ConfigureCard();
        const bool video = paymentType == 5;
        EXPECT_EQ(IsActive(card, "Buy/Face/Price/Payment"), video);
        // Read for the video too, although the plain button that holds this label is then switched
        // off.
        EXPECT_EQ(TextOf(card, "Buy/Face/Price/Label"), "Free");
        EXPECT_EQ(IsActive(card, "Video"), video);
        EXPECT_EQ(IsActive(card, "Buy"), !video);
        card.Object().Destroy();
    }
}

// What clears a tab's free badge once bought: a free or video price, or for a chest any such of its prices.
TEST_F(StoreCardsTest, AnEntryIsFreeForAFreeOrVideoPriceAndAChestForAnyOfItsPrices) {
    const CardVisualSettings look = LookOf(1);
    // Ends an entry's object without its closing brace, so both loops below can put their own
    // price fields in front of it.
    const std::string items = R"("StoreItems": [{ "Field": "coins", "Count": 5 }], "HasCooldown": false)";
    // Only the first element spells out std::pair; the others take their type from it, so it must
    // stay on whichever comes first.
    for (const auto& [paymentType, free] : {std::pair{1, false}, {2, false}, {4, true}, {5, true}}) {
        const auto entry = engine::FromJsonText<BaseStoreSettings>(
            R"({ "StoreId": "test_pack", "Price": 10, "PaymentType": )" + std::to_string(paymentType) + ", " +
            items + "}");
        DefaultStoreCard& card = Make<DefaultStoreCard>("ui/menus/store_card", entry, look);
        // The price is 10 for all four types, so the type alone decides. The card was not
        // configured: the answer needs only what Initialize received.
        EXPECT_EQ(card.IsFreeEntry(), free) << paymentType;
        card.Object().Destroy();
    }
    // In the first chest the video comes after a paid price, so looking at the first price alone
    // would give the wrong answer.
    for (const auto& [prices, free] :
         {std::pair{R"([{ "PaymentType": 1, "Price": 10 }, { "PaymentType": 5, "Price": 0 }])", true},
          {R"([{ "PaymentType": 1, "Price": 10 }, { "PaymentType": 2, "Price": 3 }])", false}}) {
        const auto entry = engine::FromJsonText<ChestStoreSettings>(
            std::string(R"({ "StoreId": "test_chest", "Prices": )") + prices + ", " + items + "}");
        ChestStoreCard& card = Make<ChestStoreCard>("ui/menus/store_card_chest_prices", entry, look);
        EXPECT_EQ(card.IsFreeEntry(), free) << prices;
        card.Object().Destroy();
    }
}

// A chest at three prices shows the further two behind separators, made once and reused.
TEST_F(StoreCardsTest, AChestsFurtherPricesAreMadeOnceAndReused) {
    const auto entry = engine::FromJsonText<ChestStoreSettings>(R"({
        "StoreId": "test_chest", "StoreItems": [{ "Field": "ChestWooden", "Count": 1 }], "HasCooldown": false,
        "Prices": [{ "PaymentType": 2, "Price": 40 }, { "PaymentType": 1, "Price": 2500 }, { "PaymentType": 5, "Price": 0 }] })");
    const CardVisualSettings look = LookOf(1);
    ChestStoreCard& card = Make<ChestStoreCard>("ui/menus/store_card_chest_prices", entry, look);
    card.ConfigureCard();
    // The second call is the point of the test: if panels were made anew, the face would hold four
    // separators instead of two.
    card.ConfigureCard();
    engine::SceneObject& face = *card.Object().Find("Buy/Face");
    int separators = 0;
    for (const engine::SceneObject* child : face.Children()) {
        if (child->Name() == "Or") {
            ++separators;
            // Said in words, so that the prices read as a choice and not as a sum.
            const engine::SceneObject* word = child->Find("Label");
            ASSERT_NE(word, nullptr);
            EXPECT_EQ(word->GetComponent<engine::Text>()->GetText(), "or");
        }
    }
    EXPECT_EQ(separators, 2);
    // Three prices leave two further panels, as the first price uses the panel the card already
    // has. The size is asserted because the panels are indexed below.
    ASSERT_EQ(card.AdditionalPricePanels().size(), 2u);
    const auto label = [](const CardPricePanel& panel) {
        return panel.Object().Find("Label")->GetComponent<engine::Text>()->GetText();
    };
    // The panels follow the order of the entry's prices: 40, then 2500, then the video.
    EXPECT_EQ(TextOf(card, "Buy/Face/Price/Label"), "40");
    EXPECT_EQ(label(*card.AdditionalPricePanels()[0]), "2500");
    EXPECT_EQ(label(*card.AdditionalPricePanels()[1]), "Free");
    // One of its prices is a video, so the video button stands in for the plain one.
    EXPECT_TRUE(card.IsAdsButtonAvailable());
    card.Object().Destroy();
}

// The entry asks for its full price to be visible, yet a discount of 0 leaves none to show.
// Likewise a duration of 0 means no timer, not one that has already run out.
TEST_F(StoreCardsTest, AnOfferWithoutDurationOrDiscountShowsNoTimerAndNoFullPrice) {
    const auto entry = engine::FromJsonText<OffersStoreSettings>(R"({
        "StoreId": "test_offer", "StoreItems": [{ "Field": "coins", "Count": 5 }, { "Field": "gems", "Count": 5 }],
        "PaymentType": 2, "Price": 40, "Discount": 0, "IsFullPriceVisible": true, "Duration": 0, "HasCooldown": false })");
    const CardVisualSettings look = LookOf(2);
    OfferStoreCard& card = Make<OfferStoreCard>("ui/menus/store_card_offer", entry, look);
    card.ConfigureCard();
    EXPECT_FALSE(card.HasTimer());
    EXPECT_FALSE(IsActive(card, "OfferTimer"));
    EXPECT_FALSE(card.HasFullPrice());
    EXPECT_FALSE(IsActive(card, "FullPrice"));
    // Hiding has to work for a card without a timer too.
    card.OnHidden();
    card.Object().Destroy();
}

// The coin packs' looks make plain cards, which a tab of chests cannot show; the card it made is not left
// behind.
TEST_F(StoreCardsTest, ATabRefusesALookWhoseCardIsOfAnotherKind) {
    BaseStoreTab& tab = engine::Template<BaseStoreTab>("ui/menus/store_tab_chests").Instantiate();
    const auto entry = engine::FromJsonText<ChestStoreSettings>(
        R"({ "StoreId": "coins_small", "StoreItems": [{ "Field": "coins", "Count": 5 }], "HasCooldown": false,
             "Prices": [{ "PaymentType": 1, "Price": 10 }] })");
    ChestStoreTabSettings chests;
    // The record is of the kind this tab takes, but its type leads to the coin packs' looks, so
    // the refusal comes from the card and not from the record.
    chests.tabType = StoreTabType::Soft;
    chests.cardSettings = &settings;
    // Hands out a pointer to the local entry, which therefore has to outlive the tab.
    chests.getStoreItems = [&entry] { return std::vector<const ChestStoreSettings*>{&entry}; };
    try {
        tab.Initialize(&chests, "Menus/Store_Chests");
        ADD_FAILURE() << "a plain card was taken for a chest";
    } catch (const StoreScreenException& error) {
        EXPECT_STREQ(error.what(), "Incorrect settings was passed");
    }
    // Gives the refused card's removal a step to take effect before the children are counted.
    Step();
    EXPECT_TRUE(tab.Object().Find("Cards")->Children().empty());
    EXPECT_TRUE(tab.CreatedCards().empty());
    tab.Object().Destroy();
}

TEST_F(StoreCardsTest, ATabTakesOnlyTheRecordOfItsOwnKind) {
    BaseStoreTab& tab = engine::Template<BaseStoreTab>("ui/menus/store_tab_chests").Instantiate();
    DefaultStoreTabSettings packs;
    // The type fits the tab, so only the record's class can be the reason for refusal.
    packs.tabType = StoreTabType::Chests;
    EXPECT_THROW(tab.Initialize(&packs, "Menus/Store_Chests"), StoreScreenException);

    ChestStoreTabSettings chests;
    chests.tabType = StoreTabType::Chests;
    chests.getStoreItems = [] { return std::vector<const ChestStoreSettings*>{}; };
    // The same tab is initialized again: a refused record must leave it usable. No card settings
    // are given, as an empty list makes no cards.
    tab.Initialize(&chests, "Menus/Store_Chests");
    EXPECT_EQ(tab.TabType(), StoreTabType::Chests);
    EXPECT_TRUE(tab.CreatedCards().empty());
    tab.Object().Destroy();
}

TEST_F(StoreCardsTest, LooksAreFoundByTabAndStoreIdOrNamedWhenMissing) {
    const auto looks = engine::FromJsonText<CardVisualSettingsContainer>(
        R"({ "settingsContainer": [{ "tabType": "Soft", "wrapper": { "settings": [{ "id": "coins_small", "settings": {} }] } }] })");
    const CardVisualSettingsById& soft = looks.GetSettingsByType(StoreTabType::Soft);
    // Addresses are compared, so the lookup must return the stored look itself and not a copy.
    EXPECT_EQ(&soft.GetCardSettingsById("coins_small"), &soft.settings[0].settings);
    // Turns a refusal into its text, so each case is one comparison. Another type of exception
    // passes through and fails the test.
    const auto message = [](auto call) {
        try {
            call();
        } catch (const StoreScreenException& error) {
            return std::string(error.what());
        }
        return std::string("no failure");
    };
    // A type or id that can name nothing, None or an empty id, gets a message of its own; a usable
    // one without a look is named in the message.
    EXPECT_EQ(message([&] { looks.GetSettingsByType(StoreTabType::None); }), "Incorrect tab type was passed");
    EXPECT_EQ(message([&] { looks.GetSettingsByType(StoreTabType::Offer); }),
              "Settings by type Offer was not found");
    EXPECT_EQ(message([&] { soft.GetCardSettingsById(""); }), "Incorrect id was passed");
    EXPECT_EQ(message([&] { soft.GetCardSettingsById("coins_huge"); }),
              "Settings by id coins_huge was not found");
}

}  // namespace
}  // namespace gui::menus

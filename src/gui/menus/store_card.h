#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/enums.h"
#include "gui/menus/rewarded_video_button.h"
#include "gui/menus/store_types.h"

namespace engine {
class Animator;
class Button;
class Graphic;
class Image;
struct Sprite;
class Text;
}  // namespace engine

namespace game::content {
class BaseStoreSettings;
class ChestStoreSettings;
class DailyStoreSettings;
class OffersStoreSettings;
class RewardShopStoreSettings;
}  // namespace game::content

namespace game::meta {
class IAdViewsChestService;
class StorePrefs;
}  // namespace game::meta

namespace game::media {
struct SoundConfig;
}

namespace game::services {
class FormattedTextField;
}

namespace gui::widgets {
class ImageFillProgressBar;
}

namespace gui::menus {

class BaseStoreCard;
class StoreCardCooldownController;

// The parts of a card that a colour set paints.
namespace ColoredObjectAliases {
inline constexpr auto MainColor = "main_color";
inline constexpr auto BackgroundColor = "background_color";
inline constexpr auto BackgroundPatternColor = "background_pattern_color";
inline constexpr auto BackgroundGlowColor = "background_glow_color";
inline constexpr auto LineColor = "line_color";
inline constexpr auto MainTextColor = "main_text_color";

const std::vector<std::string>& AllAliases();
}  // namespace ColoredObjectAliases

// One colour of a card's colour set, by alias.
struct ColoredObjectData {
    static void Describe(engine::Schema<ColoredObjectData>& schema);

    std::string alias;
    engine::Color color;
};

// A colour set, chosen per store entry in its card's look.
struct CardColorsConfig {
    static void Describe(engine::Schema<CardColorsConfig>& schema);

    std::vector<ColoredObjectData> colors;
};

// A graphic of a card, painted with the colour of its alias.
struct ColoredObject {
    static void Describe(engine::Schema<ColoredObject>& schema);

    engine::Ref<engine::Graphic> graphic;
    std::string colorAlias;
};

// Paints the card's graphics by alias. Registered as "CardColorChanger", since the battle has a colour
// changer of its own.
class ColorChanger final : public engine::Component {
public:
    static void Describe(engine::Schema<ColorChanger>& schema);

    // In list order, so that the later of two entries with one alias wins; graphics whose alias is not listed
    // keep their colour.
    void SetObjectsData(const std::vector<ColoredObjectData>& colors);

private:
    std::vector<ColoredObject> coloredObjects;
};

// What a card shows of one item it grants: the icon, and a name unless the key is empty.
struct CardRewardVisualSettings {
    static void Describe(engine::Schema<CardRewardVisualSettings>& schema);

    engine::Asset<engine::Sprite> cardRewardItemIcon;
    std::string cardRewardItemNameKey;
};

// A store entry's look: the card to make, the icons and names of what it grants (the entry's item ids are not
// shown), its name and its colours.
struct CardVisualSettings {
    static void Describe(engine::Schema<CardVisualSettings>& schema);

    int ItemsCount() const { return static_cast<int>(cardRewardItemsSettings.size()); }

    engine::Template<BaseStoreCard> cardTemplate;
    std::vector<CardRewardVisualSettings> cardRewardItemsSettings;
    std::string cardNameLocalizationTerm;
    engine::Asset<CardColorsConfig> cardColorsConfig;  // May be absent: the template's own colours stay.
};

// One store entry's look.
struct CardVisualSettingsWrapper {
    static void Describe(engine::Schema<CardVisualSettingsWrapper>& schema);

    std::string id;  // A store id.
    CardVisualSettings settings;
};

// The looks of one tab, by store id.
struct CardVisualSettingsById {
    static void Describe(engine::Schema<CardVisualSettingsById>& schema);

    // Throws StoreScreenException for an empty id or one without a look.
    const CardVisualSettings& GetCardSettingsById(const std::string& id) const;

    std::vector<CardVisualSettingsWrapper> settings;
};

// The looks of one tab.
struct CardVisualSettingsByType {
    static void Describe(engine::Schema<CardVisualSettingsByType>& schema);

    StoreTabType tabType = StoreTabType::None;
    CardVisualSettingsById wrapper;
};

// Every card look of the store, by tab; a record each tab refers to.
struct CardVisualSettingsContainer {
    static void Describe(engine::Schema<CardVisualSettingsContainer>& schema);

    // Throws StoreScreenException for None and for a tab without looks.
    const CardVisualSettingsById& GetSettingsByType(StoreTabType tabType) const;

    std::vector<CardVisualSettingsByType> settingsContainer;
};

// What a card grants, as it shows it: the name may be absent.
struct RewardItemData {
    std::optional<std::string> name;
    engine::Asset<engine::Sprite> icon;
    int count = 0;
};

// One granted item on a store card or in the store's confirmation: icon, name and, above one, the count.
class RewardItem final : public engine::Component {
public:
    static void Describe(engine::Schema<RewardItem>& schema);

    // Throws StoreScreenException for a count below 1.
    void SetData(const RewardItemData& data);
    void SetName(const std::optional<std::string>& name);
    void SetSprite(const engine::Asset<engine::Sprite>& sprite);
    void SetCount(int count);

private:
    engine::Ref<engine::Text> nameLabel;
    engine::Ref<engine::Image> storeItemIcon;
    engine::Ref<engine::Text> countLabel;
};

// Whether a price is paid in coins, gems or a video; hidden for a free one.
class StoreCardPaymentIcon final : public engine::Component {
public:
    static void Describe(engine::Schema<StoreCardPaymentIcon>& schema);

    void SetHidden(bool value);
    void Configure(game::StorePaymentType paymentType);

private:
    engine::Ref<engine::SceneObject> softIcon;
    engine::Ref<engine::SceneObject> hardIcon;
    engine::Ref<engine::SceneObject> adsIcon;
};

// A price: the payment's icon and the amount, or the free text.
class CardPricePanel final : public engine::Component {
public:
    static void Describe(engine::Schema<CardPricePanel>& schema);

    void SetActive(bool value);
    void SetPriceHidden(bool value);
    void Configure(game::StorePaymentType paymentType, const std::string& text);

private:
    engine::Ref<StoreCardPaymentIcon> icon;
    engine::Ref<engine::Text> label;
};

// What every card of one store screen shares; the screen's settings build it once.
struct BaseCardSettings {
    game::meta::StorePrefs* storePrefs = nullptr;  // The player prefs service's.
    RewardedVideoButtonSettings rewardedVideoButtonSettings;
    engine::Ref<game::services::IUpdaterService> updaterService;
    engine::Function<std::string(const std::string&)> getLocalizedName;
};

// One card's entry and look; each kind of card takes its own kind. The entry is the store's and the look its
// tab's record, which both outlive the card.
template <class TType>
struct BaseStoreCardStateSettings {
    BaseStoreCardStateSettings(const TType& entry, const CardVisualSettings& look)
        : storeSettings(&entry), visualSettings(&look) {}

    const TType& StoreSettings() const { return *storeSettings; }
    const CardVisualSettings& VisualSettings() const { return *visualSettings; }

private:
    const TType* storeSettings;
    const CardVisualSettings* visualSettings;
};

using DefaultStoreCardStateSettings = BaseStoreCardStateSettings<game::content::BaseStoreSettings>;
using ChestStoreCardStateSettings = BaseStoreCardStateSettings<game::content::ChestStoreSettings>;
using DailyStoreCardStateSettings = BaseStoreCardStateSettings<game::content::DailyStoreSettings>;
using OfferStoreCardStateSettings = BaseStoreCardStateSettings<game::content::OffersStoreSettings>;

// The ad chest's card: its entry and look, and the service that counts the videos.
struct AdChestStoreCardStateSettings final
    : BaseStoreCardStateSettings<game::content::RewardShopStoreSettings> {
    AdChestStoreCardStateSettings(const game::content::RewardShopStoreSettings& entry,
                                  const CardVisualSettings& look,
                                  engine::Ref<game::meta::IAdViewsChestService> service)
        : BaseStoreCardStateSettings(entry, look), adViewsChestService(service) {}

    engine::Ref<game::meta::IAdViewsChestService> adViewsChestService;
};

// One store entry in a tab: its name, the items it grants, a discount badge, its price and a button, or the
// rewarded-video button for an entry paid by a video, which reports the card only for a video watched to the
// end. The tab makes it from the entry's look, then calls its kind's Initialize, ConfigureCard, OnShow when
// the screen shows, SetAsPurchased after a purchase and OnHidden before destroying it.
class BaseStoreCard : public engine::Component {
public:
    engine::Event<BaseStoreCard&> OnItemClicked;

    // Between Initialize and OnHidden; throws StoreScreenException outside it.
    virtual const game::content::BaseStoreSettings& CurrentStoreSettings() const = 0;
    const std::vector<RewardItemData>& RewardItemsData() const { return rewardItemsData; }
    // The card's title as shown, from its look; empty for a look without one. Set by ConfigureCard.
    const std::string& CardName() const { return cardName; }
    virtual void OnShow();
    virtual void OnHidden();
    // Throws StoreScreenException when the entry, the look and the card have unequal numbers of items, or
    // an item is granted fewer than once.
    virtual void ConfigureCard();
    // Rings the purchase and starts the card's cooldown.
    virtual void SetAsPurchased();
    // Whether the entry is had without paying: free, or for a video.
    virtual bool IsFreeEntry() const;

    CardPricePanel& GetCardPricePanel() const { return *cardPricePanel; }
    const std::string& FreeLabelLocalizationKey() const { return freeLabelLocalizationKey; }
    bool IsAdsButtonAvailable() const { return isAdsButtonAvailable; }

protected:
    template <class Card>
    static void DescribeBase(engine::Schema<Card>& schema);
    // What every kind does first on its own Initialize; the settings and the look must outlive the card's
    // shown span.
    void Initialize(const BaseCardSettings& settings, const CardVisualSettings& look);
    // The kind's own steps once it holds its state settings.
    virtual void OnInitialized() {}
    virtual bool GetAdsButtonAvailability() const;
    virtual void ConfigurePrice();
    virtual void Button_OnClicked();
    void SetAdsButtonAvailable(bool value);
    void SetHasPrice(bool value);
    const BaseCardSettings& CardSettings() const { return *cardSettings; }

private:
    engine::Ref<engine::Button> defaultButton;
    engine::Ref<RewardedVideoButton> rewardedVideoButton;
    bool hasNameLabel = true;
    engine::Ref<engine::Text> cardNameLabel;
    std::string cardName;
    engine::Ref<CardPricePanel> cardPricePanel;
    engine::Ref<engine::SceneObject> priceLoadingIndicator;  // Optional.
    std::vector<engine::Ref<RewardItem>> rewardItems;
    engine::Ref<ColorChanger> colorChanger;
    engine::Ref<engine::SceneObject> discountObject;
    engine::Ref<game::services::FormattedTextField> discountLabel;
    std::string freeLabelLocalizationKey = "Menus/Free";
    engine::Ref<StoreCardCooldownController> cooldownController;
    engine::Asset<game::media::SoundConfig> purchaseSound;  // Rung once a purchase has gone through.
    std::vector<RewardItemData> rewardItemsData;
    const BaseCardSettings* cardSettings = nullptr;      // The screen's settings'.
    const CardVisualSettings* visualSettings = nullptr;  // The tab's look for the entry.
    bool isAdsButtonAvailable = false;
};

// A card of the kind whose state settings are a Record: it holds its entry and look from Initialize to
// OnHidden. Made for the five state settings above, in the source.
template <class Record>
class TypedStoreCard : public BaseStoreCard {
public:
    using StateSettings = Record;

    const game::content::BaseStoreSettings& CurrentStoreSettings() const final;
    void Initialize(const BaseCardSettings& settings, const Record& state);
    void OnHidden() override;

protected:
    bool IsInitialized() const { return stateSettings.has_value(); }
    // Throws StoreScreenException outside the span from Initialize to OnHidden.
    const Record& State() const;

private:
    std::optional<Record> stateSettings;
};

// Coin and gem packs.
class DefaultStoreCard final : public TypedStoreCard<DefaultStoreCardStateSettings> {
public:
    static void Describe(engine::Schema<DefaultStoreCard>& schema);
};

// A chest, with each of its alternative prices side by side.
class ChestStoreCard final : public TypedStoreCard<ChestStoreCardStateSettings> {
public:
    static void Describe(engine::Schema<ChestStoreCard>& schema);

    // A chest may be had for any of its prices.
    bool IsFreeEntry() const override;
    const std::vector<engine::Ref<CardPricePanel>>& AdditionalPricePanels() const {
        return additionalPricePanels;
    }

protected:
    bool GetAdsButtonAvailability() const override;
    void ConfigurePrice() override;

private:
    engine::Template<engine::SceneObject> priceSeparatorTemplate;
    std::vector<engine::Ref<CardPricePanel>> additionalPricePanels;  // Made at the first configuration.
};

// One of the day's deals; its animator's "isPurchased" covers it once bought, and takes the touches at once,
// which is what keeps it from being bought twice.
class DailyStoreCard final : public TypedStoreCard<DailyStoreCardStateSettings> {
public:
    static constexpr auto PurchasedTriggerId = "isPurchased";

    static void Describe(engine::Schema<DailyStoreCard>& schema);

    const std::string& StoreItemId() const;
    void ConfigureCard() override;
    void SetAsPurchased() override;

private:
    void SetPurchased(bool value);

    engine::Ref<engine::Animator> animator;
};

// An offer: its time left from its first showing, and the price it would cost undiscounted.
class OfferStoreCard final : public TypedStoreCard<OfferStoreCardStateSettings>,
                             public game::services::IUpdatable {
public:
    static void Describe(engine::Schema<OfferStoreCard>& schema);

    void OnHidden() override;
    void ConfigureCard() override;
    void CustomUpdate(float deltaTime) override;
    bool HasTimer() const;
    bool HasFullPrice() const;
    engine::DateTime TimerExpiredDate() const { return timerExpiredDate; }

protected:
    void OnInitialized() override;

private:
    void ConfigureTimer();
    void ConfigureFullPrice();

    engine::Ref<engine::SceneObject> timerObject;
    engine::Ref<engine::Text> timerLabel;
    std::string timerFormat = "hh\\h\\ mm\\m";
    engine::Ref<engine::SceneObject> fullPriceObject;
    engine::Ref<engine::Text> fullPriceLabel;
    engine::DateTime timerExpiredDate;
    bool isRegistered = false;
};

// The reward shop's chest: it fills with the rewarded videos watched anywhere in the game, opens once they
// are enough, and then rests for a while. Its animator's "collect" is set while it can be opened.
class AdChestStoreCard final : public TypedStoreCard<AdChestStoreCardStateSettings> {
public:
    static constexpr auto ReadyToCollectTriggerId = "collect";

    static void Describe(engine::Schema<AdChestStoreCard>& schema);

    void OnShow() override;
    void OnHidden() override;
    void ConfigureCard() override;
    bool IsEnoughViews() const;

protected:
    void OnInitialized() override;
    void Button_OnClicked() override;
    // The updater sends no one-second calls, so the card keeps its own second.
    void Update(float deltaTime) override;

private:
    void RefreshTimer();
    void ConfigureViews();

    engine::Ref<engine::Animator> animator;
    engine::Ref<game::services::FormattedTextField> viewsLabel;
    engine::Ref<widgets::ImageFillProgressBar> currentViewsBar;
    engine::Ref<engine::SceneObject> progressBarRoot;
    engine::Ref<engine::SceneObject> touchBlocker;
    engine::Ref<engine::SceneObject> timerLabelRoot;
    engine::Ref<engine::Text> timerLabel;
    std::string timerFormat = "hh\\:mm\\:ss";
    bool isShown = false;
    float secondsToRefresh = 0;
};

}  // namespace gui::menus

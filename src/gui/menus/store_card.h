#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/enums.h"
#include "game/media/sound_config.h"
#include "gui/menus/content_item_view.h"
#include "gui/menus/store_types.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game::content {
class BaseStoreSettings;
}

namespace gui::widgets {
class ImageFillProgressBar;
}

namespace gui::menus {

class RewardedVideoButton;
class StoreCardCooldownController;
struct StoreScreenSettings;

// Whether a price is shown in coins, gems, a video or not at all.
class StoreCardPaymentIcon final : public engine::Component {
public:
    static void Describe(engine::Schema<StoreCardPaymentIcon>& schema);
    void Configure(game::StorePaymentType paymentType);

private:
    engine::Ref<engine::SceneObject> softIcon;
    engine::Ref<engine::SceneObject> hardIcon;
    engine::Ref<engine::SceneObject> adsIcon;
};

// One store entry: its name, what it grants, a discount, and its price on the button.
class StoreCard final : public engine::Component {
public:
    engine::Event<StoreCard&> OnItemClicked;

    static void Describe(engine::Schema<StoreCard>& schema);

    const game::content::BaseStoreSettings& CurrentStoreSettings() const { return *storeSettings; }
    // What the entry grants, as the card shows it.
    const std::vector<RewardItemData>& RewardItemsData() const { return rewardItemsData; }
    // Throws StoreScreenException when the entry grants more items than the card has room for. A daily
    // deal shows whether it was bought in this period.
    void Initialize(const StoreScreenSettings& settings, const game::content::BaseStoreSettings& entry,
                    StoreTabType tabType = StoreTabType::None);
    void OnShow();
    void OnHidden();
    // After a successful purchase: plays the purchase sound, starts the card's cooldown, and marks a daily
    // deal as bought.
    void SetAsPurchased();
    bool IsShownPurchased() const { return purchasedMark && purchasedMark->IsActiveSelf(); }
    // An offer's end; none for other entries and for offers that last.
    std::optional<engine::DateTime> OfferExpiredDate() const { return offerExpiredDate; }
    // The reward shop's chest: full once enough videos were watched anywhere, then cooling down for a while.
    bool IsAdChest() const { return isAdChest; }
    void ConfigureAdChest();

protected:
    void Update(float deltaTime) override;

private:
    engine::Ref<engine::Button> defaultButton;
    engine::Ref<RewardedVideoButton> rewardedVideoButton;
    engine::Ref<engine::Text> cardNameLabel;
    std::vector<engine::Ref<ContentItemView>> rewardItems;
    engine::Ref<StoreCardPaymentIcon> paymentIcon;
    engine::Ref<engine::Text> priceLabel;
    engine::Ref<engine::SceneObject> discountObject;
    engine::Ref<engine::Text> discountLabel;
    std::string freeLabelLocalizationKey = "Menus/Free";
    engine::Ref<StoreCardCooldownController> cooldownController;
    // Covers a bought daily deal, and takes the touches at once, so that it cannot be bought twice.
    engine::Ref<engine::SceneObject> purchasedMark;
    engine::Asset<game::media::SoundConfig> purchaseSound;
    bool isDailyDeal = false;
    // An offer's countdown, from its first showing, and the price it would cost undiscounted.
    engine::Ref<engine::SceneObject> timerObject;
    engine::Ref<engine::Text> timerLabel;
    std::string timerFormat = "hh\\h\\ mm\\m";
    engine::Ref<engine::SceneObject> fullPriceObject;
    engine::Ref<engine::Text> fullPriceLabel;
    std::optional<engine::DateTime> offerExpiredDate;
    engine::Ref<engine::Text> viewsLabel;
    std::string viewsFormat = "{0}/{1}";
    engine::Ref<widgets::ImageFillProgressBar> currentViewsBar;
    engine::Ref<engine::SceneObject> progressBarRoot;
    engine::Ref<engine::SceneObject> readyToCollectMark;
    engine::Ref<engine::SceneObject> adChestTouchBlocker;
    engine::Ref<engine::SceneObject> adChestTimerRoot;
    engine::Ref<engine::Text> adChestTimerLabel;
    std::string adChestTimerFormat = "hh\\:mm\\:ss";
    bool isAdChest = false;
    float secondsToRefresh = 0;  // The cooldown display is refreshed once a second.
    const game::content::BaseStoreSettings* storeSettings = nullptr;  // The store's, which outlives cards.
    std::vector<RewardItemData> rewardItemsData;
};

}  // namespace gui::menus

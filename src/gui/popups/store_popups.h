#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/function.h"
#include "engine/scene/template.h"
#include "game/content/settings/store_settings.h"
#include "game/services/ui/ui_item.h"
#include "gui/menus/store_card.h"

namespace engine {
class Button;
class Image;
class RectTransform;
struct Sprite;
class Text;
}  // namespace engine

namespace game::services {
class LayoutContentSizeFitter;
}

namespace gui::popups {

// clang-format off
struct StorePopupException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// What a store entry costs and grants, and who hears the answers.
struct StoreConfirmationPopupSettings {
    engine::Action<> onCloseRequested;
    engine::Action<> onConfirmClicked;
    game::content::PriceSettings priceSettings;
    std::vector<menus::RewardItemData> rewardItemsData;
    // Every price of an entry sold at several, in the entry's order (the first the player can pay is taken),
    // shown together as the card shows them; empty for an entry with one price, which priceSettings shows.
    std::vector<game::content::PriceSettings> priceChoices;
};

// "Store_Confirmation_Popup": what a store entry paid in coins or gems grants, one view per prize, and its
// price with the coin or the gem beside it. Confirming and closing are the caller's: the popup only reports
// them. Its width follows the number of prizes.
class StoreConfirmationPopup final : public game::services::UiItem<StoreConfirmationPopupSettings> {
public:
    static void Describe(engine::Schema<StoreConfirmationPopup>& schema);

    // Throws StoreScreenException for a prize counted below 1.
    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<StoreConfirmationPopupSettings>& settings) override;
    const std::vector<engine::Ref<menus::RewardItem>>& CreatedRewardItems() const {
        return createdRewardItems;
    }

protected:
    void OnShow() override;
    void OnHidden() override;

private:
    void CreateRewardItems();
    void ConfigurePrice();
    void RebuildLayouts();
    void DestroyRewardItems();
    void ConfirmButton_OnClicked();
    void CloseButton_OnClicked();

    std::vector<engine::Ref<engine::Button>> closeButtons;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::SceneObject> rewardItemsRoot;
    engine::Template<menus::RewardItem> rewardItemTemplate;
    engine::Ref<engine::Text> priceLabel;
    engine::Ref<engine::SceneObject> coinIcon;
    engine::Ref<engine::SceneObject> gemIcon;
    // Text tags for the coin and the gem, used where several prices share the price label.
    std::string coinTextIcon;
    std::string gemTextIcon;
    std::string priceSeparatorTerm;  // The word between two prices.
    engine::Ref<game::services::LayoutContentSizeFitter> contentSizeFitter;
    std::vector<engine::Ref<engine::RectTransform>> layoutsToRebuild;  // Innermost first.
    std::vector<engine::Ref<menus::RewardItem>> createdRewardItems;
};

// One prize as the card shows it.
struct StorePopupCardSettings {
    engine::Asset<engine::Sprite> icon;  // May be empty.
    int count = 0;
    std::string rewardName;  // May be empty.
};

// One prize as a small card: its icon, its count when above 1 and its name, each line shown only when it
// has something to show.
class StorePopupCard final : public engine::Component {
public:
    static void Describe(engine::Schema<StorePopupCard>& schema);

    void Initialize(const StorePopupCardSettings& cardSettings);
    void OnHidden();

private:
    engine::Ref<engine::SceneObject> rewardIconObject;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::SceneObject> rewardCountObject;
    engine::Ref<engine::Text> rewardCountLabel;
    engine::Ref<engine::SceneObject> rewardNameObject;
    engine::Ref<engine::Text> rewardNameLabel;
    std::optional<StorePopupCardSettings> settings;
};

}  // namespace gui::popups

#include "gui/menus/content_item_view.h"

#include <stdexcept>

#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/battle/vehicles/data/tank_assets.h"
#include "game/battle/weapons/artifacts.h"
#include "game/battle/weapons/weapon_config.h"
#include "game/meta/rewards/content_item.h"
#include "game/meta/rewards/content_items.h"
#include "game/meta/rewards/content_service.h"
#include "game/services/asset_link.h"

namespace gui::menus {

namespace {

// Each kind of prize keeps its picture in a record of its own.
engine::Asset<engine::Sprite> IconOf(const game::meta::IContentItem& item) {
    const game::services::AssetLink& link = item.IconAssetLink();
    if (!link) {
        return {};
    }
    using namespace game::meta;
    if (dynamic_cast<const TankContentItem*>(&item)) {
        return link.GetAsset<game::vehicles::TankCardAssets>()->tankIcon;
    }
    if (dynamic_cast<const WeaponUnlockItem*>(&item) ||
        dynamic_cast<const WeaponRarityGroupUnlockItem*>(&item)) {
        return link.GetAsset<game::weapons::WeaponGuiAssets>()->weaponIcon;
    }
    if (dynamic_cast<const ArtifactUnlockItem*>(&item)) {
        return link.GetAsset<game::weapons::ArtifactGuiAssets>()->icon;
    }
    if (dynamic_cast<const ChestItem*>(&item)) {
        return link.GetAsset<engine::Sprite>();
    }
    return link.GetAsset<ContentItemAssets>()->icon;
}

}  // namespace

void ContentItemView::Describe(engine::Schema<ContentItemView>& schema) {
    schema.Field("icon", &ContentItemView::icon)
        .Field("countText", &ContentItemView::countText)
        .Field("nameText", &ContentItemView::nameText);
}

void ContentItemView::Show(game::meta::IContentService& contentService, const std::string& contentItemId,
                           int count) {
    Show(*contentService.GetContentItem(contentItemId), count);
}

void ContentItemView::Show(const game::meta::IContentItem& item, int count) {
    if (icon) {
        icon->SetSprite(IconOf(item));
    }
    const bool countable = dynamic_cast<const game::meta::ICountableContentItem*>(&item) != nullptr;
    if (countText) {
        countText->Object().SetActive(countable && count > 0);
        countText->SetText("x" + std::to_string(count));
    }
    if (nameText) {
        nameText->SetText(item.Name());
    }
}

RewardItemData RewardItemData::Of(const game::meta::IContentItem& item, int count) {
    return {.name = item.Name(),
            .icon = IconOf(item),
            .count = count,
            .isCountable = dynamic_cast<const game::meta::ICountableContentItem*>(&item) != nullptr};
}

void ContentItemView::SetData(const RewardItemData& data) {
    if (data.count < 1) {
        throw std::invalid_argument(engine::Format("Incorrect reward item count (count: {0})", data.count));
    }
    if (icon) {
        icon->SetSprite(data.icon);
    }
    if (countText) {
        countText->Object().SetActive(data.isCountable);
        countText->SetText("x" + std::to_string(data.count));
    }
    if (nameText) {
        nameText->SetText(data.name);
    }
}

}  // namespace gui::menus

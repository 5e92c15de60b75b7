/*
 * Turns content item ids into icons, reward texts and hangar ships. A setter compares the id with
 * the one it cached, looks the item up in the content service and passes it to the code for its
 * kind; pictures come through a loader without state, which reads the asset that the item's icon
 * link names. An icon view holds that link while its picture shows. Hiding clears the cached id,
 * so the same id is set up afresh at the next showing. Initialize must give a view its content
 * service before an id is set.
 */
#include "gui/menus/content_item_view.h"

#include <optional>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/owner.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/battle/vehicles/data/tank_assets.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/content/configs/artifacts.h"
#include "game/content/configs/weapon_config.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/rewards/content_item.h"
#include "game/meta/rewards/content_items.h"
#include "game/meta/rewards/content_service.h"
#include "game/meta/rewards/reward.h"
#include "game/services/cached_services.h"
#include "game/services/ui/ui_exception.h"
#include "gui/menus/hangar.h"
#include "gui/widgets/common_widgets.h"

namespace gui::menus {

using game::meta::IContentItem;

namespace {

std::string TypeName(const IContentItem& item) {
    return engine::QualifiedTypeName(typeid(item));
}

// Clears the picture and lets go of the link's record.
void ForgetIcon(const engine::Ref<engine::Image>& icon, game::services::AssetLink& link) {
    // The image drops its sprite before the link is disposed, so it does not go on pointing at a
    // picture whose record has been let go. The image may be unset or gone by the time a view
    // hides, and the link is still released then.
    if (icon) {
        icon->SetSprite({});
    }
    link.Dispose();
    link = {};
}

}  // namespace

// The loaders differ in the asset type they ask the link for and the field they read from it. The
// link, not the loader, keeps that record loaded, so the caller must hold on to its link for as
// long as the sprite is in use.
engine::Asset<engine::Sprite> ArtifactContentItemIconLoader::LoadIcon(
    const game::services::AssetLink& assetLink) const {
    return assetLink.GetAsset<game::content::ArtifactGuiAssets>()->icon;
}

engine::Asset<engine::Sprite> ChestContentIconLoader::LoadIcon(
    const game::services::AssetLink& assetLink) const {
    return assetLink.GetAsset<engine::Sprite>();
}

engine::Asset<engine::Sprite> CurrencyContentItemIconLoader::LoadIcon(
    const game::services::AssetLink& assetLink) const {
    return assetLink.GetAsset<game::meta::CurrencyAssets>()->icon;
}

engine::Asset<engine::Sprite> ExperienceBookItemIconLoader::LoadIcon(
    const game::services::AssetLink& assetLink) const {
    return assetLink.GetAsset<game::meta::ExperienceBookAssets>()->icon;
}

engine::Asset<engine::Sprite> LockAdsContentItemIconLoader::LoadIcon(
    const game::services::AssetLink& assetLink) const {
    return assetLink.GetAsset<game::meta::LockAdsAssets>()->icon;
}

engine::Asset<engine::Sprite> TankContentItemIconLoader::LoadIcon(
    const game::services::AssetLink& assetLink) const {
    return assetLink.GetAsset<game::vehicles::TankCardAssets>()->tankIcon;
}

engine::Asset<engine::Sprite> WeaponContentItemIconLoader::LoadIcon(
    const game::services::AssetLink& assetLink) const {
    return assetLink.GetAsset<game::content::WeaponGuiAssets>()->weaponIcon;
}

const IContentItemIconLoader* GetIconLoader(const IContentItem& item) {
    using namespace game::meta;
    // Built on the first call and kept for the whole run, so the pointers returned below stay
    // valid and nobody has to delete them.
    static const ArtifactContentItemIconLoader artifactLoader;
    static const ChestContentIconLoader chestLoader;
    static const CurrencyContentItemIconLoader currencyLoader;
    static const ExperienceBookItemIconLoader bookLoader;
    static const LockAdsContentItemIconLoader lockAdsLoader;
    static const TankContentItemIconLoader tankLoader;
    static const WeaponContentItemIconLoader weaponLoader;
    using Loader = const IContentItemIconLoader*;
    // The overload that names the item's kind exactly wins over the last one, which takes whatever
    // is left through its base class. A new kind therefore compiles without an entry here and gets
    // null until a loader is added. Ship cards and ship unlocks share a loader, as their links
    // lead to the same type of record.
    return std::visit(Overloaded{
                          [](const ChestItem*) -> Loader { return &chestLoader; },
                          [](const CurrencyItem*) -> Loader { return &currencyLoader; },
                          [](const TankCardItem*) -> Loader { return &tankLoader; },
                          [](const TankUnlockItem*) -> Loader { return &tankLoader; },
                          [](const WeaponCardItem*) -> Loader { return &weaponLoader; },
                          [](const IWeaponUnlockItem*) -> Loader { return &weaponLoader; },
                          [](const ArtifactUnlockItem*) -> Loader { return &artifactLoader; },
                          [](const ExperienceBookItem*) -> Loader { return &bookLoader; },
                          [](const LockAdsItem*) -> Loader { return &lockAdsLoader; },
                          [](const IContentItem*) -> Loader { return nullptr; },
                      },
                      item.Kind());
}

void ContentItemView::Describe(engine::Schema<ContentItemView>& schema) {
    schema.Field("contentIcon", &ContentItemView::contentIcon);
}

void ContentItemView::TrySetContentItemId(const std::string& id) {
    if (id == cachedContentItemId) {
        return;
    }
    cachedContentItemId = id;
    const auto item = contentService->GetContentItem(id);
    // The link is the item's, shared by every view of it; only hiding lets it go.
    iconAssetLink = item->IconAssetLink();
    using namespace game::meta;
    // Gun cards, books and the end of ads have no picture here.
    if (!AsKind<ChestItem>(*item) && !AsKind<CurrencyItem>(*item) && !AsKind<TankContentItem>(*item) &&
        !AsKind<IWeaponUnlockItem>(*item) && !AsKind<ArtifactUnlockItem>(*item)) {
        throw std::out_of_range(engine::Format("Unknown content item type passed: {0}", TypeName(*item)));
    }
    // The loader is used without a null test because the kinds let through above all have one in
    // GetIconLoader. A kind added to that condition needs an entry there too.
    contentIcon->SetSprite(GetIconLoader(*item)->LoadIcon(iconAssetLink));
}

void ContentItemView::OnHidden() {
    ForgetIcon(contentIcon, iconAssetLink);
    // With the picture gone the id has to go as well: otherwise setting the same id at the next
    // showing would return early and leave the image empty.
    cachedContentItemId.clear();
}

void ContentItemNameView::Describe(engine::Schema<ContentItemNameView>& schema) {
    schema.Field("contentText", &ContentItemNameView::contentText);
}

void ContentItemNameView::TrySetContentItemId(const std::string& id, int count) {
    if (id == cachedContentItemId) {
        return;
    }
    cachedContentItemId = id;
    const auto item = contentService->GetContentItem(id);
    // The item and the count are joined into a reward entry, so the text is formatted the same way
    // as for a granted reward. A kind that makes no entry gives an empty optional, and the
    // exception names its type.
    const std::optional<game::meta::ContentReward> entry = game::meta::EntryOf(item, count);
    if (!entry) {
        throw game::meta::ContentException(engine::Format("Unknown type passed: {0}", TypeName(*item)));
    }
    contentText->SetText(game::meta::FormattedRewardString(*entry));
}

void ContentItemNameView::OnHidden() {
    // The old text stays in the label, but the next showing writes it again even for the same id,
    // with the count given then.
    cachedContentItemId.clear();
}

const IContentItemIconLoader& BaseContentItemView::GetIconLoaderByItem(const IContentItem* item) {
    using namespace game::meta;
    // This list is narrower than GetIconLoader, and null is accepted as input and refused with the
    // same exception. The result is dereferenced at once, so each kind listed here must have a
    // loader there.
    if (item && (AsKind<ChestItem>(*item) || AsKind<CurrencyItem>(*item) || AsKind<TankContentItem>(*item) ||
                 AsKind<WeaponCardItem>(*item))) {
        return *GetIconLoader(*item);
    }
    throw game::services::UiException(engine::Format("Unknown content item type passed: {0}",
                                                     item ? TypeName(*item) : std::string("null")));
}

void ContentItemViewById::TrySetContentItemId(const std::string& id) {
    if (id == cachedContentItemId) {
        return;
    }
    cachedContentItemId = id;
    // The item is looked up for this call and not stored here, so an override of SetContentItem
    // should take what it needs from the reference before it returns.
    SetContentItem(*contentService->GetContentItem(id));
}

void ContentItemViewById::OnHidden() {
    cachedContentItemId.clear();
}

void ContentItemIconView::Describe(engine::Schema<ContentItemIconView>& schema) {
    schema.Field("contentIcon", &ContentItemIconView::contentIcon);
}

void ContentItemIconView::SetContentItem(const IContentItem& item) {
    // The loader is chosen first: an item of a kind without one throws here, before the link or
    // the picture has been touched.
    const IContentItemIconLoader& loader = GetIconLoaderByItem(&item);
    iconAssetLink = item.IconAssetLink();
    contentIcon->SetSprite(loader.LoadIcon(iconAssetLink));
}

void ContentItemIconView::OnHidden() {
    // The base call forgets the id, and the next line the picture and its link. Both are needed
    // for the same id to load again later.
    ContentItemViewById::OnHidden();
    ForgetIcon(contentIcon, iconAssetLink);
}

void TankContentItemView::Describe(engine::Schema<TankContentItemView>& schema) {
    schema.Field("tankLoader", &TankContentItemView::tankLoader);
}

void TankContentItemView::SetContentItem(const IContentItem& item) {
    const auto* ship = game::meta::AsKind<game::meta::TankContentItem>(item);
    if (!ship) {
        throw widgets::GuiException(engine::Format("Incorrect content item type ({0})", TypeName(item)));
    }
    // The first skin in the list is the one shown, whatever the player has chosen or owns. A ship
    // without skins is refused here, since front() on an empty list is undefined.
    const std::vector<std::string>& skins = ship->Config()->AvailableSkinIds();
    if (skins.empty()) {
        throw widgets::GuiException("The ship " + ship->TankId() + " has no skin");
    }
    tankLoader->Initialize(
        game::services::CachedServices::Tanks()->GetUiSkinTemplateReference(skins.front()));
}

void TankContentItemView::OnHidden() {
    ContentItemViewById::OnHidden();
    if (tankLoader) {
        tankLoader->Deinitialize();
    }
}

}  // namespace gui::menus

#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "game/services/asset_link.h"
#include "game/services/ui/ui_lifecycle_followers.h"

namespace engine {
class Image;
struct Sprite;
class Text;
}  // namespace engine

namespace game::meta {
class IContentService;
class IContentItem;
}  // namespace game::meta

namespace gui::menus {

class HangarTankLoader;

// Takes an item's icon from the record its icon link names; one loader per kind of record. Loading keeps the
// record in the link until the link is disposed.
class IContentItemIconLoader {
public:
    virtual ~IContentItemIconLoader() = default;
    // Throws AssetLinkException for a link to something else.
    virtual engine::Asset<engine::Sprite> LoadIcon(const game::services::AssetLink& assetLink) const = 0;
};

// The relic's gui record's icon.
class ArtifactContentItemIconLoader final : public IContentItemIconLoader {
public:
    engine::Asset<engine::Sprite> LoadIcon(const game::services::AssetLink& assetLink) const override;
};

// A chest's link names its picture itself.
class ChestContentIconLoader final : public IContentItemIconLoader {
public:
    engine::Asset<engine::Sprite> LoadIcon(const game::services::AssetLink& assetLink) const override;
};

// Coins, gems, logbooks and the end of ads each have a small record of their own with one icon.
class CurrencyContentItemIconLoader final : public IContentItemIconLoader {
public:
    engine::Asset<engine::Sprite> LoadIcon(const game::services::AssetLink& assetLink) const override;
};

class ExperienceBookItemIconLoader final : public IContentItemIconLoader {
public:
    engine::Asset<engine::Sprite> LoadIcon(const game::services::AssetLink& assetLink) const override;
};

class LockAdsContentItemIconLoader final : public IContentItemIconLoader {
public:
    engine::Asset<engine::Sprite> LoadIcon(const game::services::AssetLink& assetLink) const override;
};

// A ship's card record's ship icon.
class TankContentItemIconLoader final : public IContentItemIconLoader {
public:
    engine::Asset<engine::Sprite> LoadIcon(const game::services::AssetLink& assetLink) const override;
};

// A gun's gui record's icon.
class WeaponContentItemIconLoader final : public IContentItemIconLoader {
public:
    engine::Asset<engine::Sprite> LoadIcon(const game::services::AssetLink& assetLink) const override;
};

// The loader for any kind of item, for views that show every kind; null for a kind without an icon. The
// loaders hold nothing, so one of each serves every lookup.
const IContentItemIconLoader* GetIconLoader(const game::meta::IContentItem& item);

// A prize's picture, by its content item id: chests, coins, gems, ships' cards and unlocks, gun and relic
// unlocks. Setting the id it shows already does nothing; every link it took is let go when it is hidden.
class ContentItemView final : public engine::Component, public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<ContentItemView>& schema);

    void Initialize(game::meta::IContentService& service) { contentService = &service; }
    // Throws the content service's exception for an unknown id, and std::out_of_range for an item of another
    // kind (gun cards, logbooks, the end of ads).
    void TrySetContentItemId(const std::string& id);
    void OnHidden() override;

private:
    engine::Ref<engine::Image> contentIcon;
    game::services::AssetLink iconAssetLink;
    game::meta::IContentService* contentService = nullptr;  // The service container's.
    std::string cachedContentItemId;
};

// A prize's reward text, by its content item id and count: "500", "Tug x3", "Wooden Chest". The text is
// written again only for another id, not for another count.
class ContentItemNameView final : public engine::Component, public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<ContentItemNameView>& schema);

    void Initialize(game::meta::IContentService& service) { contentService = &service; }
    // Throws the content service's exception for an unknown id.
    void TrySetContentItemId(const std::string& id, int count);
    void OnHidden() override;

private:
    engine::Ref<engine::Text> contentText;
    std::string cachedContentItemId;
    game::meta::IContentService* contentService = nullptr;  // The service container's.
};

// The views whose content item id is chosen in their template.
class BaseContentItemView : public engine::Component, public game::services::IUiHiddenable {
public:
    void OnHidden() override = 0;
    // Throws UiException for an item without a loader: unlocks of guns and relics, logbooks, the end of ads.
    static const IContentItemIconLoader& GetIconLoaderByItem(const game::meta::IContentItem* item);

protected:
    virtual void SetContentItem(const game::meta::IContentItem& item) = 0;
};

// A view of the content item that an id names, looked up in the content service it is given.
class ContentItemViewById : public BaseContentItemView {
public:
    void Initialize(game::meta::IContentService& service) { contentService = &service; }
    // Throws the content service's exception for an unknown id.
    void TrySetContentItemId(const std::string& id);
    void OnHidden() override;

protected:
    game::meta::IContentService* ContentService() const { return contentService; }

private:
    std::string cachedContentItemId;
    game::meta::IContentService* contentService = nullptr;  // The service container's.
};

// The icon of the item its template names.
class ContentItemIconView final : public ContentItemViewById {
public:
    static void Describe(engine::Schema<ContentItemIconView>& schema);

    void OnHidden() override;

protected:
    void SetContentItem(const game::meta::IContentItem& item) override;

private:
    engine::Ref<engine::Image> contentIcon;
    game::services::AssetLink iconAssetLink;
};

// The ship its template names, in its hangar showcase, in the first colour it comes in.
class TankContentItemView final : public ContentItemViewById {
public:
    static void Describe(engine::Schema<TankContentItemView>& schema);

    void OnHidden() override;

protected:
    // Throws GuiException for an item that is no ship.
    void SetContentItem(const game::meta::IContentItem& item) override;

private:
    engine::Ref<HangarTankLoader> tankLoader;
};

}  // namespace gui::menus

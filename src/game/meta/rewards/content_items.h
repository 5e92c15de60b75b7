#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/schema_fwd.h"
#include "game/analytics/analytics_ids.h"
#include "game/meta/rewards/content_item.h"
#include "game/services/asset_link.h"

namespace engine {
struct Sprite;
}

// The kinds of things a player can receive, as authored in the content database. Each is one shared record
// for the whole run.
namespace game::content {
enum class DamageType;
struct WeaponConfig;
}  // namespace game::content

namespace game::meta {

class PendingReward;
class TankConfig;
class WeaponEquipmentData;

// What every content item of the database has: the sound of its prize.
class ContentItem : public virtual IContentItem {
public:
    const media::SoundConfig* SoundConfig() const override { return soundConfig.Get(); }

protected:
    engine::Asset<media::SoundConfig> soundConfig;
};

// Coins or gems.
class CurrencyItem : public ContentItem, public ICountableContentItem {
public:
    static void Describe(engine::Schema<CurrencyItem>& schema);
    ContentItemKind Kind() const override { return this; }
    std::string Name() const override;
    const services::AssetLink& IconAssetLink() const override { return iconAssetLink; }
    void ApplyPrize(int count, analytics::EventSourceTypes eventSource) override;
    std::string GetFormattedRewardString(int count) const override;
    virtual CurrencyType GetCurrencyType() const = 0;

private:
    services::AssetLink iconAssetLink;  // To a CurrencyAssets.
    std::string rewardFormatLocalizationKey;
    std::string nameLocalizationKey;
};

// Coins.
class SoftCurrencyItem final : public CurrencyItem {
public:
    int SortPriority() const override { return PriorityConstants::SoftCurrencySortPriority; }
    CurrencyType GetCurrencyType() const override { return CurrencyType::Soft; }
};

// Gems.
class HardCurrencyItem final : public CurrencyItem {
public:
    int SortPriority() const override { return PriorityConstants::HardCurrencySortPriority; }
    CurrencyType GetCurrencyType() const override { return CurrencyType::Hard; }
};

// What a ship's cards and its unlock share: the ship, its name and icons.
class TankContentItem : public ContentItem {
public:
    const std::string& TankId() const { return tankId; }
    std::string TankSkinId() const;
    engine::Asset<meta::TankConfig> Config() const;
    std::string Name() const override;
    const services::AssetLink& IconAssetLink() const override;
    TankRarity Rarity() const;
    // The icon of the ship's weight class, from the assets loader's storage.
    const services::AssetLink& TankTypeIconLink() const;

protected:
    std::string tankId;
};

// Cards of a ship. Enough of them unlock it: the cards are taken and the unlock is shown, then granted.
class TankCardItem final : public TankContentItem, public ICountableContentItem, public IConditional {
public:
    static void Describe(engine::Schema<TankCardItem>& schema);
    ContentItemKind Kind() const override { return this; }
    int SortPriority() const override { return PriorityConstants::TankCardSortPriority; }
    bool IsAvailable() const override;
    void ApplyPrize(int count, analytics::EventSourceTypes eventSource) override;
    std::string GetFormattedRewardString(int count) const override { return Name(); }
    int CurrentCardsCount() const;
    int CardsCountToUnlock() const;

private:
    void TryUnlock(analytics::EventSourceTypes eventSource);

    std::string tankUnlockItemId;
    // The unlock shown and not yet collected: cards that come meanwhile stay cards.
    std::weak_ptr<PendingReward> pendingUnlock;
};

// A ship, unlocked at once.
class TankUnlockItem final : public TankContentItem, public IUncountableContentItem, public IConditional {
public:
    static void Describe(engine::Schema<TankUnlockItem>& schema);
    ContentItemKind Kind() const override { return this; }
    int SortPriority() const override { return PriorityConstants::TankUnlockSortPriority; }
    bool IsAvailable() const override;
    void ApplyPrize(analytics::EventSourceTypes eventSource) override;
    std::string GetFormattedRewardString() const override;

private:
    std::string formattedRewardLocalizationKey;
};

// Grants nothing in this game.
class WeaponCardItem final : public ContentItem, public ICountableContentItem, public IConditional {
public:
    static void Describe(engine::Schema<WeaponCardItem>& schema);
    ContentItemKind Kind() const override { return this; }
    int SortPriority() const override { return PriorityConstants::WeaponCardSortPriority; }
    std::string Name() const override;
    const services::AssetLink& IconAssetLink() const override { return iconAssetLink; }
    bool IsAvailable() const override { return true; }
    void ApplyPrize(int count, analytics::EventSourceTypes eventSource) override;
    std::string GetFormattedRewardString(int count) const override { return Name(); }
    const std::string& WeaponId() const { return weaponId; }
    WeaponRarity GetWeaponRarity() const { return weaponRarity; }
    int CurrentCardsCount() const { return 0; }
    // What the card is drawn from: the weapons service's definition, and the damage type of the gun's first
    // level.
    engine::Asset<content::WeaponConfig> WeaponsConfig() const;
    content::DamageType GetDamageType() const;

private:
    std::string weaponId;
    WeaponRarity weaponRarity = WeaponRarity::None;
    std::string nameLocalizationKey;
    services::AssetLink iconAssetLink;
};

// A new copy of one weapon, at its default level.
class WeaponUnlockItem : public ContentItem,
                         public IWeaponUnlockItem,
                         public IUncountableContentItem,
                         public IConditional {
public:
    static void Describe(engine::Schema<WeaponUnlockItem>& schema);
    ContentItemKind Kind() const override { return static_cast<const IWeaponUnlockItem*>(this); }
    int SortPriority() const override { return PriorityConstants::WeaponCardSortPriority; }
    std::string Name() const override;
    const services::AssetLink& IconAssetLink() const override;
    bool IsAvailable() const override { return IsItemAvailable(); }
    void ApplyPrize(analytics::EventSourceTypes eventSource) override;
    std::string GetFormattedRewardString() const override { return Name(); }
    std::string WeaponId() const override { return weaponId; }
    int WeaponLevel() const override { return defaultWeaponLevel; }
    WeaponRarity GetWeaponRarity() const override { return weaponRarity; }

protected:
    virtual bool IsItemAvailable() const { return true; }
    // Adds the weapon to the equipment.
    virtual void ApplyPrizeInternal(analytics::EventSourceTypes eventSource,
                                    const WeaponEquipmentData& weaponData);

private:
    std::string weaponId;
    WeaponRarity weaponRarity = WeaponRarity::Common;
    int defaultWeaponLevel = 1;
    std::string nameLocalizationKey;
};

// One weapon of a group, picked among those the player's ships can carry. What is shown before applying is
// what applying grants; then a new pick is made for the next time.
class WeaponRarityGroupUnlockItem final : public ContentItem,
                                          public IWeaponUnlockItem,
                                          public IUncountableContentItem,
                                          public IConditional {
public:
    static void Describe(engine::Schema<WeaponRarityGroupUnlockItem>& schema);
    ContentItemKind Kind() const override { return static_cast<const IWeaponUnlockItem*>(this); }
    int SortPriority() const override { return PriorityConstants::WeaponCardSortPriority; }
    std::string Name() const override { return Pick().Name(); }
    const services::AssetLink& IconAssetLink() const override { return Pick().IconAssetLink(); }
    const media::SoundConfig* SoundConfig() const override { return Pick().SoundConfig(); }
    bool IsAvailable() const override { return IsItemAvailable(); }
    // Throws ContentException when none of its weapons can be carried.
    void ApplyPrize(analytics::EventSourceTypes eventSource) override;
    std::string GetFormattedRewardString() const override { return Name(); }
    std::string WeaponId() const override { return Pick().WeaponId(); }
    int WeaponLevel() const override { return defaultWeaponLevel; }
    WeaponRarity GetWeaponRarity() const override { return weaponRarity; }

private:
    // Only while one of its weapons can be carried: otherwise there is nothing to pick.
    virtual bool IsItemAvailable() const;
    // Adds the picked weapon to the equipment, then forgets the pick.
    virtual void ApplyPrizeInternal(analytics::EventSourceTypes eventSource,
                                    const WeaponEquipmentData& weaponData);
    std::vector<std::shared_ptr<WeaponUnlockItem>> Candidates() const;
    const WeaponUnlockItem& Pick() const;

    // Read with the group; the current pick shares one of them.
    std::vector<std::shared_ptr<WeaponUnlockItem>> weapons;
    WeaponRarity weaponRarity = WeaponRarity::Common;
    int defaultWeaponLevel = 1;
    mutable std::shared_ptr<WeaponUnlockItem> randomWeapons;  // The current pick, shared with `weapons`.
};

// A new copy of one artifact.
class ArtifactUnlockItem final : public ContentItem, public IUncountableContentItem, public IConditional {
public:
    static void Describe(engine::Schema<ArtifactUnlockItem>& schema);
    ContentItemKind Kind() const override { return this; }
    int SortPriority() const override { return PriorityConstants::WeaponCardSortPriority; }
    std::string Name() const override;
    const services::AssetLink& IconAssetLink() const override;
    bool IsAvailable() const override { return true; }
    void ApplyPrize(analytics::EventSourceTypes eventSource) override;
    std::string GetFormattedRewardString() const override { return Name(); }
    const std::string& ArtifactId() const { return artifactId; }

private:
    std::string artifactId;
    WeaponRarity artifactRarity = WeaponRarity::Common;
    std::string nameLocalizationKey;
};

// Experience books of one type.
class ExperienceBookItem final : public ContentItem, public ICountableContentItem {
public:
    static void Describe(engine::Schema<ExperienceBookItem>& schema);
    ContentItemKind Kind() const override { return this; }
    int SortPriority() const override { return PriorityConstants::ExperienceBookSortPriority; }
    std::string Name() const override;
    const services::AssetLink& IconAssetLink() const override { return iconAssetLink; }
    void ApplyPrize(int count, analytics::EventSourceTypes eventSource) override;
    std::string GetFormattedRewardString(int count) const override;
    ExperienceBookType BookType() const { return bookType; }

private:
    services::AssetLink iconAssetLink;  // To an ExperienceBookAssets.
    std::string rewardFormatLocalizationKey;
    std::string nameLocalizationKey;
    ExperienceBookType bookType = ExperienceBookType::None;
};

// A chest, opened into the reward of its pool.
class ChestItem final : public ContentItem, public IChestContentItem {
public:
    static void Describe(engine::Schema<ChestItem>& schema);
    ContentItemKind Kind() const override { return this; }
    int SortPriority() const override { return PriorityConstants::ChestSortPriority; }
    std::string Name() const override;
    const services::AssetLink& IconAssetLink() const override;
    const std::string& ChestId() const override { return chestId; }
    void ApplyPrize(Reward& reward, analytics::EventSourceTypes eventSource) override;
    std::string GetFormattedRewardString() const override { return Name(); }

private:
    std::string chestId;
    std::string nameLocalizationKey;
};

// Grants nothing in this game.
class LockAdsItem final : public ContentItem, public IUncountableContentItem {
public:
    static void Describe(engine::Schema<LockAdsItem>& schema);
    ContentItemKind Kind() const override { return this; }
    int SortPriority() const override { return PriorityConstants::LockAdsSortPriority; }
    std::string Name() const override;
    const services::AssetLink& IconAssetLink() const override { return assetLink; }
    void ApplyPrize(analytics::EventSourceTypes eventSource) override;
    std::string GetFormattedRewardString() const override { return Name(); }

private:
    std::string nameLocalizationKey;
    services::AssetLink assetLink;  // To a LockAdsAssets.
};

// The item as a T when its kind is a T, else null: AsKind<TankContentItem> finds a ship's cards and its
// unlock alike.
template <class T>
const T* AsKind(const IContentItem& item) {
    return std::visit(
        []<class Kind>(const Kind* kind) -> const T* {
            if constexpr (std::is_base_of_v<T, Kind>) {
                return kind;
            }
            return nullptr;
        },
        item.Kind());
}

// The one image of a currency, book or ad-removal item: what their three records share, for the views that
// show any of them.
struct ContentItemAssets {
    engine::Asset<engine::Sprite> icon;

    static void Describe(engine::Schema<ContentItemAssets>& schema);
};

// The record that a coins' or gems' icon link names.
struct CurrencyAssets : ContentItemAssets {
    static void Describe(engine::Schema<CurrencyAssets>& schema);
};

// The record that an experience book's icon link names.
struct ExperienceBookAssets : ContentItemAssets {
    static void Describe(engine::Schema<ExperienceBookAssets>& schema);
};

// The record that the end of ads' icon link names.
struct LockAdsAssets : ContentItemAssets {
    static void Describe(engine::Schema<LockAdsAssets>& schema);
};

// Cards needed for each level of a ship and of a weapon: an authored record that nothing in the game reads,
// since neither levels up with cards.
struct UpgradeConfig {
    std::vector<int> CardsToLevelUpTank;
    std::vector<int> CardsToLevelUpWeapon;

    static void Describe(engine::Schema<UpgradeConfig>& schema);
};

}  // namespace game::meta

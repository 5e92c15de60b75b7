#pragma once

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "game/analytics/analytics_ids.h"
#include "game/enums.h"
#include "game/meta/meta_errors.h"

namespace game::media {
struct SoundConfig;
}

namespace game::services {
class AssetLink;
}

namespace game::meta {

class ArtifactUnlockItem;
class ChestItem;
class CurrencyItem;
class ExperienceBookItem;
class IConditional;
class IContentItem;
class IWeaponUnlockItem;
class LockAdsItem;
class Reward;
class TankCardItem;
class TankUnlockItem;
class WeaponCardItem;
struct CountableContentReward;
struct UncountableContentReward;
class ChestContentReward;

// One entry of a reward (reward.h).
using ContentReward = std::variant<CountableContentReward, UncountableContentReward, ChestContentReward>;

// An item as the one kind it is, for the screens that show each kind in its own way. Both weapon unlocks
// are an IWeaponUnlockItem; an item of a kind the game does not author is its IContentItem.
using ContentItemKind =
    std::variant<const CurrencyItem*, const TankCardItem*, const TankUnlockItem*, const WeaponCardItem*,
                 const IWeaponUnlockItem*, const ArtifactUnlockItem*, const ExperienceBookItem*,
                 const ChestItem*, const LockAdsItem*, const IContentItem*>;

// Lambdas in one call set, to visit a kind with one lambda for each.
template <class... Lambdas>
struct Overloaded : Lambdas... {
    using Lambdas::operator()...;
};

// Something a player can receive: how it shows itself, and how it is granted. Items are authored records
// of the content database, shared by every reward that holds them.
class IContentItem {
public:
    virtual ~IContentItem() = default;

    virtual ContentItemKind Kind() const = 0;
    // Itself if a reward pool may drop it only at times; null for an item that is always available.
    virtual const IConditional* Conditional() const { return nullptr; }

    // Rewards list the highest first.
    virtual int SortPriority() const = 0;
    virtual std::string Name() const = 0;
    virtual const services::AssetLink& IconAssetLink() const = 0;
    virtual const media::SoundConfig* SoundConfig() const = 0;  // Null when it has none.

    // The reward entry that lists this item in the quantity, holding it through `self`, which owns this item;
    // none for an item that is neither counted, once nor a chest. Defined in reward.cpp.
    virtual std::optional<ContentReward> EntryOf(const std::shared_ptr<IContentItem>& self, int count);
};

// Granted in a quantity.
class ICountableContentItem : public virtual IContentItem {
public:
    std::optional<ContentReward> EntryOf(const std::shared_ptr<IContentItem>& self, int count) final;
    virtual void ApplyPrize(int count, analytics::EventSourceTypes eventSource) = 0;
    virtual std::string GetFormattedRewardString(int count) const = 0;
};

// Granted once, without a quantity.
class IUncountableContentItem : public virtual IContentItem {
public:
    std::optional<ContentReward> EntryOf(const std::shared_ptr<IContentItem>& self, int count) final;
    virtual void ApplyPrize(analytics::EventSourceTypes eventSource) = 0;
    virtual std::string GetFormattedRewardString() const = 0;
};

// Applying a chest applies the reward generated from its pool.
class IChestContentItem : public virtual IContentItem {
public:
    std::optional<ContentReward> EntryOf(const std::shared_ptr<IContentItem>& self, int count) final;
    virtual const std::string& ChestId() const = 0;
    virtual void ApplyPrize(Reward& reward, analytics::EventSourceTypes eventSource) = 0;
    virtual std::string GetFormattedRewardString() const = 0;
};

// Whether a reward pool may drop the item now.
class IConditional : public virtual IContentItem {
public:
    const IConditional* Conditional() const final { return this; }
    virtual bool IsAvailable() const = 0;
};

// Gives one weapon copy.
class IWeaponUnlockItem {
public:
    virtual ~IWeaponUnlockItem() = default;
    virtual std::string WeaponId() const = 0;
    virtual int WeaponLevel() const = 0;
    virtual WeaponRarity GetWeaponRarity() const = 0;
};

// The order in which a reward lists its entries: lower first.
namespace PriorityConstants {
inline constexpr int LockAdsSortPriority = 0;
inline constexpr int InfiniteChargesActivationPriority = 0;
inline constexpr int SoftCurrencySortPriority = 0;
inline constexpr int HardCurrencySortPriority = 50;
inline constexpr int WeaponCardSortPriority = 500;
inline constexpr int WeaponCardByTankRateSortPriority = 500;
inline constexpr int TankCardSortPriority = 1000;
inline constexpr int ChestSortPriority = 2000;
inline constexpr int BoosterSortPriority = 2500;
inline constexpr int ExperienceBookSortPriority = 2500;
inline constexpr int TankUnlockSortPriority = 3000;
}  // namespace PriorityConstants

// Weapon cards by the weight class of the ship that carries them; no item kind hands them out by it.
enum class WeaponCardByTankRateType { None, WeaponCardLight, WeaponCardMedium, WeaponCardHeavy };

// The reward pools that the developers draw from by name.
namespace RewardIds {
inline constexpr auto CommonDrop = "CommonDrop";
inline constexpr auto KingDrop = "KingDrop";

inline constexpr std::array AllConstantValues{CommonDrop, KingDrop};
}  // namespace RewardIds

}  // namespace game::meta

#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "game/services/asset_link.h"

namespace engine {
struct Sprite;
}

namespace game::meta {

class Reward;

// How one chest looks in the interface.
struct ChestData {
    std::string id;
    services::AssetLink chestUIOpenAnimationAsset;
    services::AssetLink chestUiIconAsset;

    static void Describe(engine::Schema<ChestData>& schema);
};

// Every chest's looks, in the order that the chest ids are listed.
struct ChestStorage {
    std::vector<ChestData> chestsData;

    static void Describe(engine::Schema<ChestStorage>& schema);
};

// A chest's button, and a chest's one interface image: authored records that nothing in the game reads.
struct ChestButtonData {
    std::string id;
    services::AssetLink chestUiButtonAsset;

    static void Describe(engine::Schema<ChestButtonData>& schema);
};

struct ChestAssets {
    engine::Asset<engine::Sprite> uiIcon;

    static void Describe(engine::Schema<ChestAssets>& schema);
};

// The chests' looks, by chest id.
class IChestService {
public:
    virtual ~IChestService() = default;
    // Throws std::runtime_error "Chest data not found (id: <id>)".
    virtual const ChestData& GetData(const std::string& chestId) const = 0;
};

// The store's ad chest with its own reward and cooldown.
class IAdChestModule {
public:
    virtual ~IAdChestModule() = default;
    virtual bool IsCooldownActive() const = 0;
    virtual engine::TimeSpan CooldownRemainingTime() const = 0;
    virtual std::shared_ptr<Reward> GetReward() const = 0;
    virtual void RegisterRewardAchieved() = 0;
};

// Every rewarded video watched to the end counts one view towards a free chest; after some chests, a
// cooldown of some hours follows.
class IAdViewsChestService {
public:
    virtual ~IAdViewsChestService() = default;

    virtual engine::Event<>& OnAdViewRegistered() = 0;
    virtual int RequiredAdViews() const = 0;
    virtual int RegisteredAdViews() const = 0;
    virtual bool CanGiveReward() const = 0;
    virtual bool IsCooldownActive() const = 0;
    virtual engine::TimeSpan CooldownRemainingTime() const = 0;
    virtual IAdChestModule& AdChestModule() = 0;
    // After the chest was granted.
    virtual void RegisterRewardGiven() = 0;
};

}  // namespace game::meta

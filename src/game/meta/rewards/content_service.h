#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "game/meta/rewards/reward.h"

namespace game::meta {

// The one entry that turns content item ids and reward pool ids into rewards. Lookups throw
// ContentException.
class IContentService {
public:
    virtual ~IContentService() = default;

    // Unsorted: whoever shows it sorts it.
    virtual std::shared_ptr<Reward> GetPoolReward(const std::string& poolId) = 0;
    virtual std::shared_ptr<Reward> GetPoolReward(const std::string& poolId,
                                                  const std::vector<std::string>& unlockWeaponIds) = 0;
    // Sorted.
    virtual std::shared_ptr<Reward> GenerateReward(const std::string& contentItemId, int count) = 0;
    virtual std::shared_ptr<IContentItem> GetContentItem(const std::string& contentItemId) const = 0;
    virtual std::shared_ptr<IContentItem> FindContentItem(
        const engine::Function<bool(const IContentItem&)>& predicate) const = 0;

    // Null for an item of another kind; an unknown id still throws.
    template <class T>
    std::shared_ptr<T> TryGetContentItem(const std::string& contentItemId) const {
        return std::dynamic_pointer_cast<T>(GetContentItem(contentItemId));
    }
};

}  // namespace game::meta

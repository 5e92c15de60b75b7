#include "game/services/ui/ui_lifecycle_followers.h"

#include <algorithm>

#include "game/services/ui/ui_exception.h"

namespace game::services {
namespace {

IUiItemLifecycleFollower* AsFollower(const engine::Ref<engine::Component>& component) {
    return dynamic_cast<IUiItemLifecycleFollower*>(component.Get());
}

}  // namespace

void UiLifecycleFollowersContainer::Initialize(
    const std::vector<engine::Ref<engine::Component>>& lifecycleFollowers) {
    if (!std::ranges::all_of(lifecycleFollowers, &engine::Ref<engine::Component>::Get)) {
        throw UiException("One or more followers is null.");
    }
    if (!std::ranges::all_of(lifecycleFollowers, AsFollower)) {
        throw UiException("One or more followers is not followers.");
    }
    followers.clear();
    for (const auto& component : lifecycleFollowers) {
        AddFollower(*AsFollower(component));
    }
    if (followers.size() != lifecycleFollowers.size()) {
        throw UiException("Duplicates is not allowed");
    }
}

void UiLifecycleFollowersContainer::AddFollower(IUiItemLifecycleFollower& follower) {
    if (!ContainsFollower(follower)) {
        followers.emplace_back(follower);
    }
}

void UiLifecycleFollowersContainer::RemoveFollower(const IUiItemLifecycleFollower& follower) {
    std::erase_if(followers, [&](const auto& listed) { return listed.Get() == &follower; });
}

bool UiLifecycleFollowersContainer::ContainsFollower(const IUiItemLifecycleFollower& follower) const {
    return std::ranges::any_of(followers, [&](const auto& listed) { return listed.Get() == &follower; });
}

}  // namespace game::services

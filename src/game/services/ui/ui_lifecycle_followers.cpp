/*
 * Checks and keeps the list of followers that hear an item's phases. Initialize validates the
 * whole component list first and then fills followers through AddFollower, which can also be
 * called later, as can RemoveFollower. Identity is the object's address throughout.
 */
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
    // Nulls must be ruled out first: the cast in AsFollower turns null into null, so the next
    // check would report an absent component as an unfit one.
    if (ContainsNullFollowers(lifecycleFollowers)) {
        throw UiException("One or more followers is null.");
    }
    if (ContainsIncorrectFollowers(lifecycleFollowers)) {
        throw UiException("One or more followers is not followers.");
    }
    if (ContainsDuplicates(lifecycleFollowers)) {
        throw UiException("Duplicates is not allowed");
    }
    // Reached only when all checks have passed, so a rejected list leaves the earlier followers in
    // place.
    followers.clear();
    for (const auto& component : lifecycleFollowers) {
        AddFollower(*AsFollower(component));
    }
}

bool UiLifecycleFollowersContainer::ContainsNullFollowers(
    const std::vector<engine::Ref<engine::Component>>& list) {
    return !std::ranges::all_of(list, &engine::Ref<engine::Component>::Get);
}

bool UiLifecycleFollowersContainer::ContainsIncorrectFollowers(
    const std::vector<engine::Ref<engine::Component>>& list) {
    return !std::ranges::all_of(list, AsFollower);
}

bool UiLifecycleFollowersContainer::ContainsDuplicates(
    const std::vector<engine::Ref<engine::Component>>& list) {
    for (auto entry = list.begin(); entry != list.end(); ++entry) {
        // Searches only the entries before this one: in A, B, A the third finds the first and is a
        // repeat.
        if (std::find(list.begin(), entry, *entry) != entry) {
            return true;
        }
    }
    return false;
}

void UiLifecycleFollowersContainer::AddFollower(IUiItemLifecycleFollower& follower) {
    // Unlike Initialize, a repeat is ignored here without an exception.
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

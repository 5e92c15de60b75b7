#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace game::services {

// A part of a screen that hears the screen's phases. It implements any of the four below.
class IUiItemLifecycleFollower {
public:
    virtual ~IUiItemLifecycleFollower() = default;
};

// Told as its screen begins to show.
class IUiShowable : public virtual IUiItemLifecycleFollower {
public:
    virtual void OnShow() = 0;
};

// Told once its screen has shown.
class IUiShownable : public virtual IUiItemLifecycleFollower {
public:
    virtual void OnShown() = 0;
};

// Told as its screen begins to hide.
class IUiHideable : public virtual IUiItemLifecycleFollower {
public:
    virtual void OnHide() = 0;
};

// Told once its screen has hidden, just before the screen is deactivated.
class IUiHiddenable : public virtual IUiItemLifecycleFollower {
public:
    virtual void OnHidden() = 0;
};

// The followers of one item, which are told in the order they were added.
class UiLifecycleFollowersContainer {
public:
    // Starts again from these components. Throws UiException for an absent, unfit or repeated one.
    void Initialize(const std::vector<engine::Ref<engine::Component>>& lifecycleFollowers);
    // The three checks of Initialize, in the order it makes them.
    static bool ContainsNullFollowers(const std::vector<engine::Ref<engine::Component>>& list);
    static bool ContainsIncorrectFollowers(const std::vector<engine::Ref<engine::Component>>& list);
    static bool ContainsDuplicates(const std::vector<engine::Ref<engine::Component>>& list);

    void AddFollower(IUiItemLifecycleFollower& follower);
    void RemoveFollower(const IUiItemLifecycleFollower& follower);
    bool ContainsFollower(const IUiItemLifecycleFollower& follower) const;

    void OnShow() const { Notify(&IUiShowable::OnShow); }
    void OnShown() const { Notify(&IUiShownable::OnShown); }
    void OnHide() const { Notify(&IUiHideable::OnHide); }
    void OnHidden() const { Notify(&IUiHiddenable::OnHidden); }

private:
    template <class Listener>
    void Notify(void (Listener::*phase)()) const {
        for (const auto snapshot = followers; const auto& follower : snapshot) {
            if (auto* listener = dynamic_cast<Listener*>(follower.Get())) {
                (listener->*phase)();
            }
        }
    }

    std::vector<engine::Ref<IUiItemLifecycleFollower>> followers;
};

}  // namespace game::services

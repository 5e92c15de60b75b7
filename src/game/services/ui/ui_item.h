#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "game/services/ui/ui_item_settings.h"
#include "game/services/ui/ui_lifecycle_followers.h"

namespace engine {
template <class... Args>
class Event;
class Animator;
class Camera;
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace game::services {

class IUiManager;

// What every screen and popup is to the UI manager; derive from UiItem. An item lives from one show to the
// end of its hide. Its animator is driven by the triggers "show" and "hide", and the states that carry the
// show and hide behaviours time the four phases; without a behaviour, both its phases pass inside the call.
class UiBaseItem : public engine::Component {
public:
    // "canvas" and "animator", by default those of its own object, and "followers", by default every follower
    // below it.
    static void Describe(engine::Schema<UiBaseItem>& schema);

    const std::string& Alias() const { return alias; }
    int SortingOrder() const;
    void SetSortingOrder(int value);
    std::string_view SortingLayerName() const;
    void SetSortingLayerName(std::string_view value);
    bool IsInteractable() const;
    void SetInteractable(bool value);

    engine::CanvasGroup& GetCanvasGroup() const;
    engine::Animator* GetAnimator() const { return animator.Get(); }
    engine::Camera* UiCamera() const;
    static IUiManager& GetUiManager();

    // For the UI manager; everyone else goes through it. A later call's callbacks replace an earlier one's.
    void Show(engine::Action<> showCallback = {}, engine::Action<> shownCallback = {});
    void Hide(engine::Action<> hideCallback = {}, engine::Action<> hiddenCallback = {});
    virtual void Deinitialize() {}

    // Each runs once, the next time that phase is reached.
    void AddShowCallback(engine::Action<> callback) { AddCallback(ShowPhase, std::move(callback)); }
    void AddShownCallback(engine::Action<> callback) { AddCallback(ShownPhase, std::move(callback)); }
    void AddHideCallback(engine::Action<> callback) { AddCallback(HidePhase, std::move(callback)); }
    void AddHiddenCallback(engine::Action<> callback) { AddCallback(HiddenPhase, std::move(callback)); }

    // After Initialize, which starts the list afresh.
    void AddFollower(IUiItemLifecycleFollower& follower) { followersContainer.AddFollower(follower); }
    void RemoveFollower(IUiItemLifecycleFollower& follower) { followersContainer.RemoveFollower(follower); }

protected:
    // Overrides call these. The phase hooks tell the followers and then run the one-shot callbacks.
    virtual void OnShow();
    virtual void OnShown();
    virtual void OnHide();
    virtual void OnHidden();
    void OnCreated() override;
    void OnDisabled() override;  // Kills the tweens that have the item as their id or target.

    void InitializeBase(const std::string& itemAlias);
    [[noreturn]] static void ThrowSettingsMissing(const std::string& itemAlias);

private:
    enum Phase { ShowPhase, ShownPhase, HidePhase, HiddenPhase, PhaseCount };

    // Where one phase stands: whether it is awaited, and what runs when it ends.
    struct PhaseState {
        bool isAwaited = false;
        engine::Action<> finishCallback;
        std::vector<engine::Action<>> oneShotCallbacks;
    };

    void AddCallback(Phase phase, engine::Action<> callback);
    void Await(Phase phase, engine::Action<> finishCallback);
    void RunPhase(Phase phase);
    void RunOneShotCallbacks(Phase phase);
    template <class Behaviour>
    void RunPhasesWith(engine::Event<> Behaviour::* onEnter, Phase entering,
                       engine::Event<> Behaviour::* onExit, Phase leaving);

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Animator> animator;
    std::optional<std::vector<engine::Ref<engine::Component>>> lifecycleFollowers;
    UiLifecycleFollowersContainer followersContainer;
    std::array<PhaseState, PhaseCount> phases;
    std::string alias;
};

// A screen or popup that is shown with settings of type S: a plain record of its inputs and of the
// callbacks through which it reports back, made by whoever shows it and shared with the item until it is
// gone. Base is UiBaseItem, or a class over it that several items share.
template <class S = NoSettings, class Base = UiBaseItem>
class UiItem : public Base {
public:
    using Settings = S;

    // Overrides call this first. The settings may be null.
    virtual void Initialize(const std::string& itemAlias, const std::shared_ptr<Settings>& settings) {
        itemSettings = settings;
        this->InitializeBase(itemAlias);
    }

protected:
    // Throws UiException if it was shown without any.
    Settings& ItemSettings() const {
        if (!itemSettings) {
            UiBaseItem::ThrowSettingsMissing(this->Alias());
        }
        return *itemSettings;
    }

    const std::shared_ptr<Settings>& SharedItemSettings() const { return itemSettings; }

private:
    std::shared_ptr<Settings> itemSettings;  // Shared with whoever showed the item.
};

}  // namespace game::services

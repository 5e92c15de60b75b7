/*
 * Takes an interface item through its phases of show, shown, hide and hidden. Show and Hide mark
 * two phases as awaited and store their callbacks; the animator's state behaviours then run the
 * phases, or the call itself does if there is no such behaviour. Each phase goes through RunPhase,
 * whose hook tells the followers and runs the one-shot callbacks before the finish callback is
 * called. InitializeBase sets the alias and the follower list, so it belongs before the first
 * Show.
 */
#include "game/services/ui/ui_item.h"

#include <utility>

#include "engine/animation/tween.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "game/services/cached_services.h"
#include "game/services/ui/sorting_components.h"
#include "game/services/ui/ui_exception.h"
#include "game/services/ui/ui_state_behaviours.h"

namespace game::services {
namespace {

constexpr auto ShowTrigger = "show";
constexpr auto HideTrigger = "hide";

std::vector<engine::Ref<engine::Component>> FollowersBelow(const engine::SceneObject& root) {
    std::vector<engine::Ref<engine::Component>> found;
    for (auto* follower : root.GetComponentsInChildren<IUiItemLifecycleFollower>(engine::Inactive::Include)) {
        // Followers are searched by interface but kept as components, two types with no conversion
        // between them, hence the dynamic cast.
        found.emplace_back(dynamic_cast<engine::Component*>(follower));
    }
    return found;
}

}  // namespace

void UiBaseItem::Describe(engine::Schema<UiBaseItem>& schema) {
    schema.Field("canvas", &UiBaseItem::canvas)
        .Field("animator", &UiBaseItem::animator)
        .Field("followers", &UiBaseItem::lifecycleFollowers);
}

int UiBaseItem::SortingOrder() const {
    return canvas->SortingOrder();
}

void UiBaseItem::SetSortingOrder(int value) {
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(value);
}

std::string_view UiBaseItem::SortingLayerName() const {
    return canvas->SortingLayerName();
}

void UiBaseItem::SetSortingLayerName(std::string_view value) {
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(value);
}

bool UiBaseItem::IsInteractable() const {
    return GetCanvasGroup().IsInteractable();
}

void UiBaseItem::SetInteractable(bool value) {
    GetCanvasGroup().SetInteractable(value);
}

engine::CanvasGroup& UiBaseItem::GetCanvasGroup() const {
    return Object().RequireComponent<engine::CanvasGroup>();
}

engine::Camera* UiBaseItem::UiCamera() const {
    return canvas->WorldCamera();
}

IUiManager& UiBaseItem::GetUiManager() {
    return *CachedServices::UiManager();
}

void UiBaseItem::OnCreated() {
    if (!canvas) {
        canvas = GetComponent<engine::Canvas>();
    }
    if (!animator) {
        animator = GetComponent<engine::Animator>();
    }
    if (animator) {
        // The end of a hide deactivates the object, and the animator is to keep its state across
        // that.
        animator->SetKeepStateWhileInactive(true);
    }
}

void UiBaseItem::OnDisabled() {
    engine::KillTweens(this);
}

void UiBaseItem::InitializeBase(const std::string& itemAlias) {
    alias = itemAlias;
    // The layer and order are read from the canvas now, so they have to be set before this call; a
    // later SetSortingOrder does not reach these objects.
    for (auto* follower : Object().GetComponentsInChildren<RelativeSortingOrder>(engine::Inactive::Include)) {
        follower->Apply(SortingLayerName(), SortingOrder());
    }
    // An authored list counts even when it is empty. Only an absent one leads to the search.
    followersContainer.Initialize(lifecycleFollowers ? *lifecycleFollowers : FollowersBelow(Object()));
}

void UiBaseItem::ThrowSettingsMissing(const std::string& itemAlias) {
    throw UiException("Argument types mismatching (Ui Item: \"" + itemAlias +
                      "\"). Its settings are missing or unfit.");
}

template <class Behaviour>
void UiBaseItem::RunPhasesWith(engine::Event<> Behaviour::* onEnter, Phase entering,
                               engine::Event<> Behaviour::* onExit, Phase leaving) {
    // The handlers of an earlier call are removed before new ones are added, so showing an item
    // repeatedly does not pile them up.
    if (Behaviour* behaviour = animator ? animator->GetBehaviour<Behaviour>() : nullptr) {
        (behaviour->*onEnter).RemoveAll(this);
        (behaviour->*onEnter).Add(this, [this, entering] { RunPhase(entering); });
        (behaviour->*onExit).RemoveAll(this);
        (behaviour->*onExit).Add(this, [this, leaving] { RunPhase(leaving); });
    } else {
        // Nothing would report these phases later, so both run now, in order, before Show or Hide
        // returns.
        RunPhase(entering);
        RunPhase(leaving);
    }
}

void UiBaseItem::Show(engine::Action<> showCallback, engine::Action<> shownCallback) {
    Object().SetActive(true);
    // Both phases are marked before anything can run them, because RunPhase ignores a phase that
    // is not awaited.
    Await(ShowPhase, std::move(showCallback));
    Await(ShownPhase, std::move(shownCallback));
    if (animator) {
        // A hide trigger left over from before could otherwise still fire and undo this show.
        animator->ResetTrigger(HideTrigger);
        animator->SetTrigger(ShowTrigger);
    }
    RunPhasesWith(&UiItemShowStateBehaviour::OnUiItemShow, ShowPhase,
                  &UiItemShowStateBehaviour::OnUiItemShown, ShownPhase);
}

void UiBaseItem::Hide(engine::Action<> hideCallback, engine::Action<> hiddenCallback) {
    // True when the hide phase has passed and the hidden one has not, so an earlier Hide is still
    // playing. The new call then replaces the hidden callback and runs its hide callback at once,
    // without triggering the animator again.
    const bool isUnderWay = phases[HiddenPhase].isAwaited && !phases[HidePhase].isAwaited;
    Await(HiddenPhase, std::move(hiddenCallback));
    if (isUnderWay) {
        return hideCallback();
    }
    Await(HidePhase, std::move(hideCallback));
    if (animator) {
        animator->SetTrigger(HideTrigger);
    }
    RunPhasesWith(&UiItemHideStateBehaviour::OnUiItemHide, HidePhase,
                  &UiItemHideStateBehaviour::OnUiItemHidden, HiddenPhase);
}

void UiBaseItem::OnShow() {
    followersContainer.OnShow();
    RunOneShotCallbacks(ShowPhase);
}

void UiBaseItem::OnShown() {
    followersContainer.OnShown();
    RunOneShotCallbacks(ShownPhase);
}

void UiBaseItem::OnHide() {
    followersContainer.OnHide();
    RunOneShotCallbacks(HidePhase);
}

void UiBaseItem::OnHidden() {
    followersContainer.OnHidden();
    RunOneShotCallbacks(HiddenPhase);
}

void UiBaseItem::AddCallback(Phase phase, engine::Action<> callback) {
    phases[phase].oneShotCallbacks.push_back(std::move(callback));
}

void UiBaseItem::Await(Phase phase, engine::Action<> finishCallback) {
    phases[phase].isAwaited = true;
    phases[phase].finishCallback = std::move(finishCallback);
}

void UiBaseItem::RunPhase(Phase phase) {
    // Indexed by Phase, so the entries must keep the order of the enum. The calls stay virtual,
    // and overrides are reached.
    static constexpr std::array Hooks{&UiBaseItem::OnShow, &UiBaseItem::OnShown, &UiBaseItem::OnHide,
                                      &UiBaseItem::OnHidden};
    // Cleared before the hook runs, so a behaviour that raises its event again finds nothing to do
    // until the next Show or Hide.
    if (!std::exchange(phases[phase].isAwaited, false)) {
        return;
    }
    (this->*Hooks[phase])();
    // Comes before the finish callback, so a callback that shows the item again is not undone by
    // this deactivation.
    if (phase == HiddenPhase) {
        Object().SetActive(false);
    }
    // Emptied before the call, so the callback can start a new Show or Hide whose own callback is
    // not overwritten.
    std::exchange(phases[phase].finishCallback, nullptr)();
}

void UiBaseItem::RunOneShotCallbacks(Phase phase) {
    // The list is taken out first: a callback that adds another for the same phase puts it in the
    // emptied list, where it waits for the next time and does not disturb this loop.
    for (const engine::Action<>& callback : std::exchange(phases[phase].oneShotCallbacks, {})) {
        callback();
    }
}

}  // namespace game::services

#pragma once

#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace game::services {
class AnimatorInitializationReporter;
}

namespace gui::battle {

// On the hiding state of a cell's animator: the cell counts as hidden when the animator leaves that state.
class CellHideStateMachineBehaviour final : public engine::StateBehaviour {
public:
    engine::Event<> OnCellHidden;

    static void Describe(engine::Schema<CellHideStateMachineBehaviour>& schema) {}
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override {
        OnCellHidden.Raise();
    }
};

// Drives a weapon cell's look through its animator: the boolean "selected" and the trigger "hide". The
// animator keeps its state while the panel rests between turns, and the reporter says once it has begun
// to run, which a panel made while inactive waits for before it selects a cell.
class CellAnimatorController final : public engine::Component {
public:
    static constexpr auto SelectedParameter = "selected";
    static constexpr auto HideTrigger = "hide";

    engine::Event<> OnInitialized;
    engine::Event<> OnCellHidden;

    static void Describe(engine::Schema<CellAnimatorController>& schema);

    bool IsAnimatorInitialized() const;
    engine::Animator* Animator() const;
    // Found on first use; none when the hiding state carries no behaviour.
    CellHideStateMachineBehaviour* HideBehaviour();
    void SetSelected(bool value);
    // Raises OnCellHidden once the hiding state is left, or at once without a hide behaviour.
    void PlayHideAnimation();

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void HandleHidden();

    engine::Ref<game::services::AnimatorInitializationReporter> reporter;
    CellHideStateMachineBehaviour* hideBehaviour = nullptr;  // Owned by the animator, which lives as long.
    bool hideBehaviourSearched = false;
};

}  // namespace gui::battle

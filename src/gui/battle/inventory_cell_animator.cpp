/*
 * Forwards a weapon cell's look to the animator held by the reporter, and passes that animator's
 * start and the end of its hiding back as events. Animator() answers null without a reporter, so
 * such a cell skips the animator calls and counts as hidden at once.
 */
#include "gui/battle/inventory_cell_animator.h"

#include "engine/scene/schema.h"
#include "game/services/components/animated_components.h"

namespace gui::battle {

void CellAnimatorController::Describe(engine::Schema<CellAnimatorController>& schema) {
    schema.Field("reporter", &CellAnimatorController::reporter);
}

void CellAnimatorController::OnCreated() {
    if (engine::Animator* animator = Animator()) {
        animator->SetKeepStateWhileInactive(true);
    }
    if (reporter) {
        reporter->OnInitialized.Add(this, [this] { OnInitialized.Raise(); });
    }
}

void CellAnimatorController::OnDestroyed() {
    if (reporter) {
        reporter->OnInitialized.RemoveAll(this);
    }
    // Reads the field, not HideBehaviour(), so that destruction starts no lookup.
    if (hideBehaviour) {
        hideBehaviour->OnCellHidden.RemoveAll(this);
    }
}

engine::Animator* CellAnimatorController::Animator() const {
    return reporter ? &reporter->GetAnimator() : nullptr;
}

bool CellAnimatorController::IsAnimatorInitialized() const {
    const engine::Animator* animator = Animator();
    return animator && animator->IsInitialized();
}

CellHideStateMachineBehaviour* CellAnimatorController::HideBehaviour() {
    // The flag records the search, not its success, so a lookup that found nothing is not
    // repeated.
    if (!hideBehaviourSearched) {
        hideBehaviourSearched = true;
        if (engine::Animator* animator = Animator()) {
            hideBehaviour = animator->GetBehaviour<CellHideStateMachineBehaviour>();
        }
    }
    return hideBehaviour;
}

void CellAnimatorController::SetSelected(bool value) {
    if (engine::Animator* animator = Animator()) {
        animator->SetBool(SelectedParameter, value);
    }
}

void CellAnimatorController::PlayHideAnimation() {
    if (engine::Animator* animator = Animator()) {
        animator->SetTrigger(HideTrigger);
    }
    if (CellHideStateMachineBehaviour* behaviour = HideBehaviour()) {
        // A second call before the state is left would otherwise subscribe twice and raise
        // OnCellHidden twice for one exit.
        behaviour->OnCellHidden.RemoveAll(this);
        behaviour->OnCellHidden.Add(this, &CellAnimatorController::HandleHidden);
    } else {
        HandleHidden();
    }
}

void CellAnimatorController::HandleHidden() {
    // Unsubscribing makes the handler one-shot: later exits raise nothing until the next
    // PlayHideAnimation.
    if (hideBehaviour) {
        hideBehaviour->OnCellHidden.RemoveAll(this);
    }
    OnCellHidden.Raise();
}

}  // namespace gui::battle

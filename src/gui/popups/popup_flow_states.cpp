/*
 * Lends a parked button to a popup's visible content for one flow step: entering moves it there
 * and listens for its tap, leaving undoes both.
 */
#include "gui/popups/popup_flow_states.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/controls.h"

namespace gui::popups {

void MoveTo(engine::SceneObject& object, engine::SceneObject& parent) {
    object.SetParent(&parent, engine::Keep::Local);
}

ParkedButtonState::ParkedButtonState(engine::Ref<engine::Button> button,
                                     engine::Ref<engine::SceneObject> contentContainer,
                                     engine::Ref<engine::SceneObject> hiddenContainer)
    : button(button), contentContainer(contentContainer), hiddenContainer(hiddenContainer) {}

void ParkedButtonState::OnEnter() {
    SequencerState::OnEnter();
    MoveTo(button->Object(), *contentContainer);
    button->OnClick.Add(this, &ParkedButtonState::HandleClick);
}

void ParkedButtonState::OnExit() {
    // The button or the hidden container may be gone by now, so each is tested on its own; without
    // a container the handler still comes off.
    if (button) {
        if (hiddenContainer) {
            MoveTo(button->Object(), *hiddenContainer);
        }
        button->OnClick.Remove(this, &ParkedButtonState::HandleClick);
    }
    SequencerState::OnExit();
}

}  // namespace gui::popups

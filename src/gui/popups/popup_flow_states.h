#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/core/function.h"
#include "game/services/sequencer/sequencer_state.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace gui::popups {

// Moves a parked object into sight, or back, keeping its local placement.
void MoveTo(engine::SceneObject& object, engine::SceneObject& parent);

// A popup's flow state that shows a button parked in the hidden container while it runs, and closes on its
// tap. The exit parks the button again, where the popup's containers still stand.
class ParkedButtonState : public game::services::SequencerState {
public:
    ParkedButtonState(engine::Ref<engine::Button> button, engine::Ref<engine::SceneObject> contentContainer,
                      engine::Ref<engine::SceneObject> hiddenContainer);

    void OnEnter() override;
    void OnExit() override;

protected:
    virtual void HandleClick() { CloseState(); }

private:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::SceneObject> contentContainer;
    engine::Ref<engine::SceneObject> hiddenContainer;
};

// A flow state's subscription to one dispatcher event of an animator, looked up each time the state is
// entered. The dispatcher lives as long as its animator, which a popup's tear-down may destroy before the
// state exits: the removal asks the animator's Ref first, and the dispatcher is forgotten whenever the
// subscription ends, so that no later exit or entry can reach one that is gone.
template <class Dispatcher, engine::Event<> Dispatcher::* raised>
class DispatcherSubscription {
public:
    template <class Owner, class Handler>
    void Subscribe(const engine::Ref<engine::Animator>& on, Owner* owner, Handler handler) {
        animator = on;
        dispatcher = animator->template GetBehaviour<Dispatcher>();
        if (dispatcher) {
            (dispatcher->*raised).Add(owner, handler);
        }
    }

    template <class Owner, class Handler>
    void Unsubscribe(const Owner* owner, Handler handler) {
        if (dispatcher && animator) {
            (dispatcher->*raised).Remove(owner, handler);
        }
        dispatcher = nullptr;
    }

private:
    engine::Ref<engine::Animator> animator;
    Dispatcher* dispatcher = nullptr;
};

// The last state of a popup's flow: the animation is told to go, and the first update past its dispatcher's
// threshold asks the popup to close. It never closes itself; the flow rests here until it is stopped. A
// chest's cards, when there are any, are told to close first.
template <class Dispatcher, engine::Event<> Dispatcher::* raised>
class DisappearingState final : public game::services::SequencerState {
public:
    DisappearingState(engine::Ref<engine::Animator> animator, std::string trigger,
                      const engine::Action<>& onFinished, engine::Ref<engine::Animator> cards = {})
        : animator(animator), trigger(std::move(trigger)), onFinished(onFinished), cards(cards) {}

    void OnEnter() override {
        SequencerState::OnEnter();
        if (cards) {
            cards->SetTrigger("close");
        }
        disappeared.Subscribe(animator, this, &DisappearingState::HandleDisappeared);
        animator->SetTrigger(trigger);
    }

    void OnExit() override {
        disappeared.Unsubscribe(this, &DisappearingState::HandleDisappeared);
        SequencerState::OnExit();
    }

private:
    // Raised on every update past the threshold: only the first counts.
    void HandleDisappeared() {
        disappeared.Unsubscribe(this, &DisappearingState::HandleDisappeared);
        if (onFinished) {
            onFinished();
        }
    }

    engine::Ref<engine::Animator> animator;
    std::string trigger;
    const engine::Action<>& onFinished;  // The flow's own, which outlives its states.
    engine::Ref<engine::Animator> cards;
    DispatcherSubscription<Dispatcher, raised> disappeared;
};

}  // namespace gui::popups

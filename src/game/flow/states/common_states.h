#pragma once

#include "engine/core/function.h"
#include "game/services/sequencer/sequencer_state.h"

namespace framework {
class Pool;
}

namespace game::flow {

// Closes at once, so that the first of its transitions whose predicates hold is taken.
class EmptyState final : public services::SequencerState {
public:
    void OnEnter() override;
};

// Closes once the cross-fade covers the screen; it waits as long as that takes.
class FadeInState final : public services::SequencerState {
public:
    void OnEnter() override;
};

// Closes once the cross-fade's cover is gone.
class FadeOutState final : public services::SequencerState {
public:
    void OnEnter() override;
};

// Runs its callback, when it has one, and closes. No flow of the game makes one.
class CallbackState final : public services::SequencerState {
public:
    void Initialize(engine::Action<> value) { callback = std::move(value); }

    void OnEnter() override;

private:
    engine::Action<> callback;
};

// Clears its pool, objects in use included, and lets go of whatever nothing uses any more.
class ClearResourcesState final : public services::SequencerState {
public:
    framework::Pool* ClearingPool() const { return clearingPool; }
    void SetClearingPool(framework::Pool* value) { clearingPool = value; }

    void OnEnter() override;

private:
    framework::Pool* clearingPool = nullptr;  // One of the game's pools, which live as long as the engine.
};

// Hides the in-battle settings popup and the exit confirmation popup.
class CloseExitPopupState final : public services::SequencerState {
public:
    void OnEnter() override;
};

}  // namespace game::flow

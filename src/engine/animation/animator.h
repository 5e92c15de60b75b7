#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/stepper.h"
#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {

class AnimatedValue;
class Animator;
class Rig;
struct AnimatorController;

struct AnimatorStateInfo {
    std::string_view name;
    float normalizedTime = 0;  // 1 at the end of the clip, and growing on from there.
    bool loops = false;
};

// Code attached to one state of one animator, which owns it. Register a class with
// AddKind<StateBehaviour, T> and list it in the state's "behaviours". However long a step is, a state hears
// OnStateEnter, an update at its very end if it gets that far, and OnStateExit. A reset is not an exit.
class StateBehaviour : public Owner {
public:
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {}
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) {}

protected:
    StateBehaviour() = default;
};

// Runs state machines whose states key fields of the objects below it. Parameters can be set and behaviours
// found at any time, active or not; states change in the animation phase. Being disabled sends it back to its
// first states unless it keeps them; booleans always stay.
class Animator final : public Component {
public:
    // A named moment of a state's clip. The action of that name, on any component of this object, is called
    // too.
    Event<std::string_view> OnEvent;

    // "controller", "realTime", "speed" and "keepStateWhileInactive"; "SetTrigger" and "Rebind".
    static void Describe(Schema<Animator>& schema);

    Animator();
    ~Animator() override;

    // A controller need not use every parameter that code offers: an unknown one only logs a warning.
    // A trigger stays set until a transition uses it.
    void SetTrigger(const std::string& name) { SetFlag(name, true); }
    void ResetTrigger(std::string_view name) { SetFlag(name, false); }
    void SetBool(std::string_view name, bool value) { SetFlag(name, value); }
    bool GetBool(std::string_view name) const;

    // Changes state and poses at once. An unknown state or layer throws ContentError.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    int LayerIndex(std::string_view name) const;
    AnimatorStateInfo CurrentState(int layer = 0);
    // Back to the first states, with every parameter cleared.
    void Rebind();

    // Whether it has been stepped since it was made or reset.
    bool IsInitialized() const { return initialized; }
    void SetKeepStateWhileInactive(bool value) { keepStateWhileInactive = value; }
    void SetSpeed(float value) { speed = value; }

    // In the order of the controller's file. They live as long as the animator.
    template <class T>
    std::vector<T*> GetBehaviours() {
        Prepare();
        std::vector<T*> found;
        for (const AttachedBehaviour& attached : behaviours) {
            if (auto* match = dynamic_cast<T*>(attached.behaviour.get())) {
                found.push_back(match);
            }
        }
        return found;
    }

    template <class T>
    T* GetBehaviour() {
        const std::vector<T*> found = GetBehaviours<T>();
        return found.empty() ? nullptr : found.front();
    }

private:
    struct Machine;
    using Hook = void (StateBehaviour::*)(Animator&, const AnimatorStateInfo&);

    struct AttachedBehaviour {
        int layer;
        int state;
        std::unique_ptr<StateBehaviour> behaviour;
    };

    void OnEnabled() override;
    void OnDisabled() override;

    void SetFlag(std::string_view name, bool value);
    void Prepare();
    void Bind();
    void Reset();
    bool Step();
    bool Run(Machine& machine, double seconds, std::uint64_t& usedTriggers);
    int TakeTransition(const Machine& machine, std::uint64_t offered, std::uint64_t& used);
    bool Advance(Machine& machine, double seconds);
    bool Switch(Machine& machine, int state);
    bool Enter(Machine& machine);
    void PlayOnRig(Machine& machine);
    bool Notify(const Machine& machine, Hook hook);
    void Pose(Machine& machine);
    void RaiseEvent(std::string_view name);
    AnimatorStateInfo InfoOf(const Machine& machine) const;

    Asset<AnimatorController> controller;
    bool realTime = false;
    float speed = 1;
    bool keepStateWhileInactive = false;

    std::uint64_t flags = 0;  // The parameters that are set.
    bool initialized = false;
    bool bound = false;
    std::vector<Machine> machines;  // By layer.
    std::vector<AttachedBehaviour> behaviours;
    std::vector<AnimatedValue> values;  // By the controller's targets.
    Ref<Rig> rig;
    Stepper stepper;
};

}  // namespace engine

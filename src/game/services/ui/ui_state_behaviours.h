#pragma once

#include <stdexcept>
#include <string>

#include "engine/animation/animator.h"
#include "game/services/service_errors.h"

namespace engine {
class Rig;
struct RigDefinition;
}  // namespace engine

namespace game::services {

// Tells an item when its animator enters and leaves a state. The state needs a way out, or the item never
// counts as shown or hidden.
class UiItemStateBehaviour : public engine::StateBehaviour {
public:
    engine::Event<> OnEntered;
    engine::Event<> OnLeft;

    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&) override { OnEntered.Raise(); }
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&) override { OnLeft.Raise(); }
};

class UiItemShowStateBehaviour final : public UiItemStateBehaviour {};
class UiItemHideStateBehaviour final : public UiItemStateBehaviour {};

// Plays a rig's clip when its state is entered, looping if the state does.
class SkeletalAnimationStateBehaviour final : public engine::StateBehaviour {
public:
    static void Describe(engine::Schema<SkeletalAnimationStateBehaviour>& schema);

    // Throws SkeletalAnimationException for a rig of another definition than the expected one.
    void Initialize(engine::Rig& graphic);
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

private:
    engine::Asset<engine::RigDefinition> expectedSkeletonData;
    std::string animName;
    engine::Ref<engine::Rig> skeletalGraphic;
};

// Hands a rig to every skeletal behaviour of an animator.
class SkeletalGraphicAnimatorInitializer final : public engine::Component {
public:
    static void Describe(engine::Schema<SkeletalGraphicAnimatorInitializer>& schema);

private:
    void OnCreated() override;

    engine::Ref<engine::Rig> skeletalGraphic;
    engine::Ref<engine::Animator> animator;
};

}  // namespace game::services

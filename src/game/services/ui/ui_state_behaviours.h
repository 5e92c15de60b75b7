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

// These tell an item when its animator enters and leaves its show or hide state. The state needs a way out,
// or the item never counts as shown or hidden.
class UiItemShowStateBehaviour final : public engine::StateBehaviour {
public:
    engine::Event<> OnUiItemShow;
    engine::Event<> OnUiItemShown;

    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&) override { OnUiItemShow.Raise(); }
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&) override { OnUiItemShown.Raise(); }
};

class UiItemHideStateBehaviour final : public engine::StateBehaviour {
public:
    engine::Event<> OnUiItemHide;
    engine::Event<> OnUiItemHidden;

    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&) override { OnUiItemHide.Raise(); }
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&) override { OnUiItemHidden.Raise(); }
};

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

/*
 * Links animator states to a rig's clips. On creation, the initializer hands its rig to each
 * skeletal behaviour of its animator, and each then plays its clip whenever its state is entered.
 */
#include "game/services/ui/ui_state_behaviours.h"

#include "engine/animation/rig.h"
#include "engine/scene/schema.h"

namespace game::services {

void SkeletalAnimationStateBehaviour::Describe(engine::Schema<SkeletalAnimationStateBehaviour>& schema) {
    schema.Field("expectedSkeletonData", &SkeletalAnimationStateBehaviour::expectedSkeletonData)
        .Field("animName", &SkeletalAnimationStateBehaviour::animName);
}

void SkeletalAnimationStateBehaviour::Initialize(engine::Rig& graphic) {
    // Checked before the rig is stored, so a behaviour never keeps a rig of another definition.
    if (graphic.Definition() != expectedSkeletonData) {
        throw SkeletalAnimationException("The skeleton data is not the same as the skeletal graphic's");
    }
    skeletalGraphic = graphic;
}

void SkeletalAnimationStateBehaviour::OnStateEnter(engine::Animator&,
                                                   const engine::AnimatorStateInfo& state) {
    skeletalGraphic->Play(animName, state.loops);
}

void SkeletalGraphicAnimatorInitializer::Describe(
    engine::Schema<SkeletalGraphicAnimatorInitializer>& schema) {
    schema.Field("skeletalGraphic", &SkeletalGraphicAnimatorInitializer::skeletalGraphic)
        .Field("animator", &SkeletalGraphicAnimatorInitializer::animator);
}

void SkeletalGraphicAnimatorInitializer::OnCreated() {
    // This has to come before such a state is entered, since OnStateEnter uses the rig without a
    // null check.
    for (auto* behaviour : animator->GetBehaviours<SkeletalAnimationStateBehaviour>()) {
        behaviour->Initialize(*skeletalGraphic);
    }
}

}  // namespace game::services

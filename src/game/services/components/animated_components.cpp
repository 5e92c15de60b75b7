/*
 * Small scene components that set an object's rotation or scale, or watch an animator. The first
 * three do their work once, on creation or at Start, and leave any further motion to a tween; the
 * reporter polls its animator in Update instead.
 */
#include "game/services/components/animated_components.h"

#include <stdexcept>

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/core/random.h"
#include "engine/scene/schema.h"

namespace game::services {

void InfiniteRotator::Describe(engine::Schema<InfiniteRotator>& schema) {
    schema.Field("rotationVector", &InfiniteRotator::rotationVector)
        .Field("stepDuration", &InfiniteRotator::stepDuration);
}

void InfiniteRotator::OnCreated() {
    // Linear easing keeps the speed even across loops, and accumulating makes each loop go on from
    // the angle the last one reached. With z = 90 and stepDuration = 2, the object turns 45
    // degrees a second, a full turn in four loops.
    engine::TweenRotateBy(this, Object(), rotationVector.z, stepDuration)
        .SetEase(engine::Ease::Linear)
        .SetLoops(engine::Tween::Endless, engine::LoopMode::Accumulate)
        .SetId(this);
}

void RandomRotationBehaviour::Describe(engine::Schema<RandomRotationBehaviour>& schema) {
    schema.Field("transform", &RandomRotationBehaviour::transform);
}

void RandomRotationBehaviour::Start() {
    (transform ? *transform : Object()).SetRotation(engine::CosmeticRandom().Range(0.0F, 360.0F));
}

void ScaleAnimationBehaviour::Describe(engine::Schema<ScaleAnimationBehaviour>& schema) {
    schema.Field("transform", &ScaleAnimationBehaviour::transform)
        .Field("time", &ScaleAnimationBehaviour::time)
        .Field("curve", &ScaleAnimationBehaviour::curve);
}

void ScaleAnimationBehaviour::Start() {
    engine::SceneObject& target = transform ? *transform : Object();
    // Read before the scale is zeroed, or the tween would grow the object to nothing.
    const engine::Vec2 fullScale = target.LocalScale();
    target.SetLocalScale({0, 0});
    engine::TweenScale(this, target, fullScale, time).SetEase(curve).SetId(this);
}

void AnimatorInitializationReporter::Describe(engine::Schema<AnimatorInitializationReporter>& schema) {
    schema.Field("animator", &AnimatorInitializationReporter::animator)
        .Field("shouldResetOnEnable", &AnimatorInitializationReporter::shouldResetOnEnable)
        .Field("onInitialized", &AnimatorInitializationReporter::OnInitialized);
}

void AnimatorInitializationReporter::OnCreated() {
    if (!animator) {
        throw std::logic_error("Animator is not set");
    }
}

void AnimatorInitializationReporter::Update(float) {
    if (!isInitialized && animator && animator->IsInitialized()) {
        // Set before the event, so that a handler which disables and enables this component keeps
        // the reset made by OnEnabled, and the event can come again.
        isInitialized = true;
        OnInitialized.Raise();
    }
}

}  // namespace game::services

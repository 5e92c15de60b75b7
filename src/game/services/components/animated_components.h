#pragma once

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
}

namespace game::services {

// Turns its object for ever, by the z of `rotationVector` in degrees every `stepDuration` seconds.
class InfiniteRotator final : public engine::Component {
public:
    static void Describe(engine::Schema<InfiniteRotator>& schema);

private:
    void OnCreated() override;

    engine::Vec3 rotationVector{0};
    float stepDuration = 1;
};

// Starts an object, by default its own, at a random angle.
class RandomRotationBehaviour final : public engine::Component {
public:
    static void Describe(engine::Schema<RandomRotationBehaviour>& schema);

private:
    void Start() override;

    engine::Ref<engine::SceneObject> transform;
};

// Grows an object, by default its own, from nothing to its authored scale.
class ScaleAnimationBehaviour final : public engine::Component {
public:
    static void Describe(engine::Schema<ScaleAnimationBehaviour>& schema);

private:
    void Start() override;

    engine::Ref<engine::SceneObject> transform;
    float time = 0;  // Seconds.
    engine::Curve curve = engine::Curve::Linear(0, 0, 1, 1);
};

// Says when an animator has begun to run: once, or again after each time it is enabled.
class AnimatorInitializationReporter final : public engine::Component {
public:
    engine::Event<> OnInitialized;

    static void Describe(engine::Schema<AnimatorInitializationReporter>& schema);

    engine::Animator& GetAnimator() const { return *animator; }
    bool ShouldResetOnEnable() const { return shouldResetOnEnable; }

private:
    void OnCreated() override;
    void OnEnabled() override { isInitialized = isInitialized && !shouldResetOnEnable; }
    void Update(float deltaTime) override;

    engine::Ref<engine::Animator> animator;
    bool shouldResetOnEnable = true;
    bool isInitialized = false;
};

}  // namespace game::services

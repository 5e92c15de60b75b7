#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
struct Material;
class ParticleSystem;
}  // namespace engine

namespace framework {
class Pool;
}

namespace game::media {

// clang-format off
struct ParticleSystemException : std::runtime_error { using runtime_error::runtime_error; };
struct WrapperIdCannotBeNullException : std::invalid_argument { explicit WrapperIdCannotBeNullException(const std::string& assetId) : invalid_argument("Wrapper Id can't be null. Asset id \"" + assetId + "\".") {} };
// clang-format on

// The root of every effect's template: one set of controls for its tree of particle systems. A spawned one is
// pooled and will be somebody else's effect later, so keep an EffectHandle to it, not a Ref.
class ParticleSystemWrapper : public engine::Component {
public:
    using Callback = engine::Action<ParticleSystemWrapper&>;

    engine::Event<ParticleSystemWrapper&> OnComplete;
    engine::Event<ParticleSystemWrapper&> OnStartDestroying;

    static void Describe(engine::Schema<ParticleSystemWrapper>& schema);

    void Initialize(framework::Pool* pool);
    // Refreshes IsAlive.
    void CustomUpdate(float deltaTime);

    void Play();
    // Live particles run out.
    void Stop();
    void Clear();
    void Pause();
    void Replay();
    // Runs the complete callback, then raises OnComplete.
    void Complete();
    // Forgets the id and the callback, and makes the handles to this use stale.
    void EndUse();

    // An infinite effect never ends by itself; its owner must kill it.
    bool IsInfinite() const { return infinite; }
    bool IsAlive() const { return isAlive; }
    framework::Pool* TargetPool() const { return targetPool.Get(); }
    void SetCompleteCallback(Callback value) { completeCallback = std::move(value); }

    // What the manager can kill it by; empty when it has none.
    const std::string& Id() const { return id; }
    ParticleSystemWrapper& SetId(std::string value);
    void ResetId() { id.clear(); }

    // After Initialize.
    void SetMaterial(const engine::Asset<engine::Material>& material);

private:
    friend class EffectHandle;

    void OnDestroyed() override { OnStartDestroying.Raise(*this); }

    engine::Ref<engine::ParticleSystem> rootSystem;
    bool infinite = false;

    std::vector<engine::Ref<engine::ParticleSystem>> systems;
    Callback completeCallback;
    std::string id;
    bool isAlive = false;
    engine::Ref<framework::Pool> targetPool;
    std::uint64_t use = 0;  // Counts the uses, so that a handle can tell its own from a later one.
};

// Names one spawn of an effect. Once that has completed the handle is false, and harmless.
class EffectHandle {
public:
    EffectHandle() = default;
    explicit EffectHandle(ParticleSystemWrapper& effect) : wrapper(effect), use(effect.use) {}

    // Null when empty or stale.
    ParticleSystemWrapper* Get() const { return wrapper && wrapper->use == use ? wrapper.Get() : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    // Ends the emission and lets the live particles run out.
    void Stop() const;
    // In the world.
    void SetPosition(engine::Vec2 position) const;

    bool operator==(const EffectHandle&) const = default;

private:
    engine::Ref<ParticleSystemWrapper> wrapper;
    std::uint64_t use = 0;  // The use it names.
};

// An effect that watches itself instead of being watched by the manager. It completes in every step in which
// it is not alive, until a listener disables or removes it.
class EngineParticleSystemWrapper final : public ParticleSystemWrapper {
private:
    void OnCreated() override { Initialize(nullptr); }
    void Update(float deltaTime) override;
};

// Several effects driven as one. Their objects are active only while they play.
class ParticleSystemWrappers final : public engine::Component {
public:
    static void Describe(engine::Schema<ParticleSystemWrappers>& schema);

    const std::vector<engine::Ref<ParticleSystemWrapper>>& SystemWrappers() const { return systemWrappers; }

    void Initialize(framework::Pool* pool);
    void Play();
    void Stop();
    void Clear();
    void Pause();
    void Replay();

private:
    std::vector<engine::Ref<ParticleSystemWrapper>> systemWrappers;
};

}  // namespace game::media

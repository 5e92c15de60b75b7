#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
struct EmitParams;
}  // namespace engine

namespace framework {
class Pool;
}

namespace game::arena {

// One emitting node of an emitter tree: a place, a rate, and what it changes about the particles it asks its
// shared system for.
class BatchedParticleEmitter final : public engine::Component {
public:
    // A value that replaces the shared system's own for this node's particles, while enabled.
    template <class T>
    struct Override {
        bool enabled = false;
        T value{};

        static void Describe(engine::Schema<Override>& schema);
    };

    static void Describe(engine::Schema<BatchedParticleEmitter>& schema);

    float EmissionRate() const { return emissionRate; }  // Particles a second.
    void SetEmissionRate(float value) { emissionRate = value; }
    float emissionTimer = 0;  // Particles owed and not yet emitted.

    engine::EmitParams GetEmitParams(const engine::ParticleSystem& particleSystem) const;

private:
    float emissionRate = 0;
    bool useTransformAsEmitterPosition = true;
    bool applyEmitterShape = true;
    Override<float> angularVelocity;  // Degrees a second.
    Override<std::uint32_t> randomSeed;
    Override<float> rotation;  // Degrees.
    Override<engine::Color> startColor;
    Override<float> startLifetime;  // Seconds.
    Override<float> startSize;      // The sprite's width, in the system's units.
    Override<engine::Vec2> velocity;
};

// The root of an emitter tree: its emitting nodes by the id of the shared system that serves each.
class BatchedParticleSystemEmitter final : public engine::Component {
public:
    // One emitting node, and the id of the shared system that it asks for particles.
    struct Emitter {
        int id = 0;
        engine::Ref<BatchedParticleEmitter> emitter;

        static void Describe(engine::Schema<Emitter>& schema);
    };

    static void Describe(engine::Schema<BatchedParticleSystemEmitter>& schema);

    void AddEmitter(int id, BatchedParticleEmitter& emitter);
    void RefreshEmitters();
    // Throws std::out_of_range for an id it lacks.
    BatchedParticleEmitter& GetEmitterById(int id) const;
    const std::vector<int>& EmitterIds() const { return emitterIds; }

private:
    std::vector<Emitter> emitters;  // Copied with the tree, each entry then naming the copy's own node.
    std::map<int, engine::Ref<BatchedParticleEmitter>> emittersDictionary;
    std::vector<int> emitterIds;
};

// A particle system of a batched effect's source, which emits, every frame, the particles of every emitter
// tree attached to it. Its capacity grows by its own maximum with each tree.
class BatchedParticleSystem final : public engine::Component {
public:
    void AddEmitter(BatchedParticleEmitter& emitter);
    void RemoveEmitter(BatchedParticleEmitter& emitter);

private:
    void OnCreated() override;
    void Update(float deltaTime) override;

    engine::Ref<engine::ParticleSystem> particleSystem;
    std::vector<engine::Ref<BatchedParticleEmitter>> emitters;  // In the order they were attached.
    int defaultMaxParticlesCount = 0;
};

// An effect that appears many times at once, such as the burning spots of a fire zone. Its children are the
// source: one shared particle system per part. Each use takes a light emitter tree from a pool, places it
// and returns it, and no particle system is made for it.
class ParticleSystemBatcher final : public engine::Component {
public:
    static void Describe(engine::Schema<ParticleSystemBatcher>& schema);

    // Taken from the pool and attached; the caller places it, and may parent it.
    BatchedParticleSystemEmitter& GetEmitter();
    // Stops its emission at once; the particles already out live on.
    void ReturnEmitter(BatchedParticleSystemEmitter& emitter);

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void Mirror(engine::SceneObject& source, engine::SceneObject& mirror,
                BatchedParticleSystemEmitter& aggregator, int& nextId);

    int poolInitCapacity = 20;

    engine::Ref<BatchedParticleSystemEmitter> sourceEmitter;
    engine::Ref<framework::Pool> emittersPool;
    std::string poolName;
    std::map<int, engine::Ref<BatchedParticleSystem>> particleSystems;
};

}  // namespace game::arena

/*
 * Lets many copies of one effect share a single set of particle systems. On creation the batcher
 * mirrors its children into a light tree of emitter nodes, gives each emitting source a numeric
 * id, and makes a pool of such trees. GetEmitter takes a tree and attaches each node to the shared
 * system with the same id; ReturnEmitter detaches them and gives the tree back. In between, each
 * shared system's Update adds up what its attached nodes owe and emits it with their positions and
 * overrides.
 */
#include "game/battle/arena/effects/particle_batching.h"

#include <algorithm>
#include <cmath>

#include "engine/core/global.h"
#include "engine/core/text.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/schema.h"
#include "framework/pools/pool_manager.h"
#include "game/services/object_creator.h"

namespace game::arena {

namespace {

// Makes every batcher's pool name its own.
struct BatcherCount {
    // Raised before it is used, so the first batcher gets number 1.
    int created = 0;
};

}  // namespace

template <class T>
void BatchedParticleEmitter::Override<T>::Describe(engine::Schema<Override>& schema) {
    schema.Field("enabled", &Override::enabled).Field("value", &Override::value);
}

void BatchedParticleEmitter::Describe(engine::Schema<BatchedParticleEmitter>& schema) {
    schema.Field("emissionRate", &BatchedParticleEmitter::emissionRate)
        .Field("useTransformAsEmitterPosition", &BatchedParticleEmitter::useTransformAsEmitterPosition)
        .Field("applyEmitterShape", &BatchedParticleEmitter::applyEmitterShape)
        .Field("angularVelocity", &BatchedParticleEmitter::angularVelocity)
        .Field("randomSeed", &BatchedParticleEmitter::randomSeed)
        .Field("rotation", &BatchedParticleEmitter::rotation)
        .Field("startColor", &BatchedParticleEmitter::startColor)
        .Field("startLifetime", &BatchedParticleEmitter::startLifetime)
        .Field("startSize", &BatchedParticleEmitter::startSize)
        .Field("velocity", &BatchedParticleEmitter::velocity);
}

engine::EmitParams BatchedParticleEmitter::GetEmitParams(const engine::ParticleSystem& particleSystem) const {
    engine::EmitParams params;
    if (useTransformAsEmitterPosition) {
        // The node's place is converted to the space in which the shared system simulates, since
        // the node belongs to a different object from the system.
        params.position = particleSystem.ToSimulationSpace(Object().Position2());
    }
    params.applyShapeToPosition = applyEmitterShape;
    // Only enabled overrides are written, here and below; the other parameters stay as EmitParams
    // constructs them.
    if (angularVelocity.enabled) {
        params.spin = angularVelocity.value;
    }
    if (randomSeed.enabled) {
        params.randomSeed = randomSeed.value;
    }
    if (rotation.enabled) {
        params.rotation = rotation.value;
    }
    if (startColor.enabled) {
        params.color = startColor.value;
    }
    if (startLifetime.enabled) {
        params.lifetime = startLifetime.value;
    }
    if (startSize.enabled) {
        params.size = startSize.value;
    }
    if (velocity.enabled) {
        params.velocity = velocity.value;
    }
    return params;
}

void BatchedParticleSystemEmitter::Emitter::Describe(engine::Schema<Emitter>& schema) {
    schema.Field("id", &Emitter::id).Field("emitter", &Emitter::emitter);
}

void BatchedParticleSystemEmitter::Describe(engine::Schema<BatchedParticleSystemEmitter>& schema) {
    schema.Field("emitters", &BatchedParticleSystemEmitter::emitters);
}

void BatchedParticleSystemEmitter::AddEmitter(int id, BatchedParticleEmitter& emitter) {
    // Adds to the list only. GetEmitterById and EmitterIds do not see the entry until
    // RefreshEmitters runs.
    emitters.push_back({id, &emitter});
}

void BatchedParticleSystemEmitter::RefreshEmitters() {
    // Cleared first, because a pooled tree is refreshed at every use and would otherwise list its
    // ids again each time. Ids must be unique within a tree: a repeated one would keep only its
    // last node in the dictionary yet appear twice in the id list.
    emittersDictionary.clear();
    emitterIds.clear();
    for (const Emitter& entry : emitters) {
        emittersDictionary[entry.id] = entry.emitter;
        emitterIds.push_back(entry.id);
    }
}

BatchedParticleEmitter& BatchedParticleSystemEmitter::GetEmitterById(int id) const {
    return *emittersDictionary.at(id);
}

void BatchedParticleSystem::OnCreated() {
    particleSystem = &Object().RequireComponent<engine::ParticleSystem>();
    // Kept as the unit by which capacity later grows and shrinks. An authored maximum of 50
    // becomes 100 here, 150 with one tree attached and 200 with two.
    defaultMaxParticlesCount = particleSystem->maxParticles;
    particleSystem->maxParticles += defaultMaxParticlesCount;
}

void BatchedParticleSystem::AddEmitter(BatchedParticleEmitter& emitter) {
    emitters.emplace_back(&emitter);
    // Each tree brings room for the system's own maximum; a maximum of zero or less brings none.
    if (defaultMaxParticlesCount > 0) {
        particleSystem->maxParticles += defaultMaxParticlesCount;
    }
}

void BatchedParticleSystem::RemoveEmitter(BatchedParticleEmitter& emitter) {
    std::erase(emitters, engine::Ref<BatchedParticleEmitter>(&emitter));
    // Gives back one tree's share, for example from 150 to 100, and never goes below the system's
    // own maximum.
    particleSystem->maxParticles =
        std::max(particleSystem->maxParticles - defaultMaxParticlesCount, defaultMaxParticlesCount);
}

void BatchedParticleSystem::Update(float deltaTime) {
    // Walks a copy, so attaching or detaching a node during the loop cannot invalidate it. A
    // reference whose node is gone is skipped.
    for (const engine::Ref<BatchedParticleEmitter>& emitter : std::vector(emitters)) {
        if (!emitter) {
            continue;
        }
        // Only whole particles can be emitted: a timer of 2.25 owes 2 now.
        const int owed = static_cast<int>(std::floor(emitter->emissionTimer));
        if (owed < 1) {
            emitter->emissionTimer += emitter->EmissionRate() * deltaTime;
            continue;
        }
        for (int i = 0; i < owed; ++i) {
            particleSystem->Emit(1, emitter->GetEmitParams(*particleSystem));
        }
        // Keeps the fraction for later, so 2.25 leaves 0.25 and low rates are not rounded away.
        emitter->emissionTimer = std::fmod(emitter->emissionTimer, 1.f);
    }
}

void ParticleSystemBatcher::Describe(engine::Schema<ParticleSystemBatcher>& schema) {
    schema.Field("poolInitCapacity", &ParticleSystemBatcher::poolInitCapacity);
}

void ParticleSystemBatcher::OnCreated() {
    particleSystems.clear();
    engine::SceneObject& aggregatorObject =
        engine::SceneObject::Create(Object().Name() + " (Batched Emitter Source)");
    auto& aggregator = aggregatorObject.AddComponent<BatchedParticleSystemEmitter>();
    int nextId = 0;
    // The mirror is built before it is parented to this object. Were it already a child, the walk
    // would meet it and try to copy it into itself.
    Mirror(Object(), aggregatorObject, aggregator, nextId);
    aggregatorObject.SetParent(&Object(), engine::Keep::Local);
    sourceEmitter = &aggregator;

    // The number keeps apart batchers whose objects share a name: the first one, on an object
    // called Fire, gets the pool "Fire (Batched Emitter Source) (1)". OnDestroyed clears by this
    // name, so a shared name would let one batcher clear another's pool.
    const int number = ++engine::Global<BatcherCount>().created;
    poolName = engine::Format("{0} ({1})", aggregatorObject.Name(), number);
    emittersPool =
        &services::MakePool(framework::PoolManager::Instance(), poolName, aggregatorObject, poolInitCapacity);
}

// Depth first, children in order: one empty object for each source object, and an emitter where the source
// emits.
void ParticleSystemBatcher::Mirror(engine::SceneObject& source, engine::SceneObject& mirror,
                                   BatchedParticleSystemEmitter& aggregator, int& nextId) {
    for (engine::SceneObject* child : std::vector(source.Children())) {
        engine::SceneObject& copy = engine::SceneObject::Create(child->Name(), &mirror);
        copy.SetLocalPosition(child->LocalPosition());
        copy.SetLocalRotation(child->LocalRotation());
        copy.SetLocalScale(child->LocalScale());
        // Done before the test below, so emitting objects under one that does not emit are still
        // found. The plain copies in between carry the transforms that place the deeper nodes. It
        // also means that descendants get lower ids than their ancestors.
        Mirror(*child, copy, aggregator, nextId);
        auto* system = child->GetComponent<engine::ParticleSystem>();
        if (!child->IsActiveInHierarchy() || !system || !system->emissionEnabled) {
            continue;
        }
        const float rate = system->rate;
        // The shared system emits only for its trees, never at the source's own place.
        system->emissionEnabled = false;
        auto& shared = child->AddComponent<BatchedParticleSystem>();
        auto& emitter = copy.AddComponent<BatchedParticleEmitter>();
        emitter.SetEmissionRate(rate);
        // The same id goes into the tree and into particleSystems, and this pairing is what
        // GetEmitter and ReturnEmitter rely on. nextId is passed by reference through the
        // recursion, so no two nodes share an id.
        const int id = nextId++;
        aggregator.AddEmitter(id, emitter);
        particleSystems[id] = &shared;
        copy.SetActive(child->IsActiveSelf());
    }
}

void ParticleSystemBatcher::OnDestroyed() {
    framework::PoolManager::Instance().ClearPool(poolName, true);
}

BatchedParticleSystemEmitter& ParticleSystemBatcher::GetEmitter() {
    const engine::Ref<BatchedParticleSystemEmitter> tree =
        services::ObjectCreator::CreateObject<BatchedParticleSystemEmitter>(sourceEmitter->Object(), nullptr,
                                                                            emittersPool.Get());
    // Must come before the loop, which reads the id list that this call fills; without it a new
    // tree would attach nothing.
    tree->RefreshEmitters();
    for (const int id : tree->EmitterIds()) {
        particleSystems.at(id)->AddEmitter(tree->GetEmitterById(id));
    }
    return *tree;
}

void ParticleSystemBatcher::ReturnEmitter(BatchedParticleSystemEmitter& emitter) {
    // Detached before going back to the pool, so that a waiting tree is not asked for particles.
    // The tree must come from this batcher's GetEmitter: ids start at 0 in every batcher, so a
    // tree from another one could match the wrong systems.
    for (const int id : emitter.EmitterIds()) {
        particleSystems.at(id)->RemoveEmitter(emitter.GetEmitterById(id));
    }
    services::ObjectCreator::DestroyObject(emitter.Object(), emittersPool.Get());
}

}  // namespace game::arena

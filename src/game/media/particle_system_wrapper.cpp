/*
 * Drives effects built from a tree of particle systems and tells when they are over. Commands go
 * to the root system, while the check for life and the change of material walk the list that
 * Initialize gathers, so Initialize comes first. A use counter links wrappers to their handles:
 * EndUse raises it, and handles made earlier then find nothing. A group class passes the same
 * commands to several wrappers and switches their objects on and off around them.
 */
#include "game/media/particle_system_wrapper.h"

#include <algorithm>

#include "engine/particles/particle_system.h"
#include "engine/scene/schema.h"
#include "framework/pools/pool_manager.h"

namespace game::media {

void ParticleSystemWrapper::Describe(engine::Schema<ParticleSystemWrapper>& schema) {
    schema.Field("rootSystem", &ParticleSystemWrapper::rootSystem)
        .Field("infinite", &ParticleSystemWrapper::infinite)
        .Action("Play", &ParticleSystemWrapper::Play)
        .Action("Stop", &ParticleSystemWrapper::Stop)
        .Action("Clear", &ParticleSystemWrapper::Clear)
        .Action("Pause", &ParticleSystemWrapper::Pause)
        .Action("Replay", &ParticleSystemWrapper::Replay);
}

void ParticleSystemWrapper::Initialize(framework::Pool* pool) {
    targetPool = pool;
    // Inactive children are included, so a system that is switched off at this moment still counts
    // later for IsAlive and SetMaterial. A repeated call replaces the list instead of adding to
    // it.
    const auto found =
        rootSystem->Object().GetComponentsInChildren<engine::ParticleSystem>(engine::Inactive::Include);
    systems.assign(found.begin(), found.end());
}

// One live system is enough to keep the effect alive, and an empty list gives false. The result is
// stored, so IsAlive answers for the latest call of this method and is false before the first.
void ParticleSystemWrapper::CustomUpdate(float) {
    isAlive = std::ranges::any_of(systems, [](const auto& system) { return system && system->IsAlive(); });
}

void ParticleSystemWrapper::Play() {
    rootSystem->Play();
}

void ParticleSystemWrapper::Stop() {
    rootSystem->Stop();
}

void ParticleSystemWrapper::Clear() {
    rootSystem->Clear();
}

void ParticleSystemWrapper::Pause() {
    rootSystem->Pause();
}

// Stop alone would leave the live particles to run out, so Clear comes between it and Play to make
// the new run start empty.
void ParticleSystemWrapper::Replay() {
    Stop();
    Clear();
    Play();
}

void ParticleSystemWrapper::Complete() {
    completeCallback(*this);
    OnComplete.Raise(*this);
}

// A handle made while use was 4 no longer matches once it is 5, so Get returns null even though
// the wrapper still exists. The id and callback go too, or the next user of a pooled wrapper would
// inherit them.
void ParticleSystemWrapper::EndUse() {
    ResetId();
    completeCallback = nullptr;
    ++use;
}

// An empty string already means that there is no id, which is why it is refused here; ResetId is
// the way to remove one.
ParticleSystemWrapper& ParticleSystemWrapper::SetId(std::string value) {
    if (value.empty()) {
        throw WrapperIdCannotBeNullException(Object().Name());
    }
    id = std::move(value);
    return *this;
}

void ParticleSystemWrapper::SetMaterial(const engine::Asset<engine::Material>& material) {
    for (const auto& system : systems) {
        system->SetSharedMaterial(material);
    }
}

void EffectHandle::Stop() const {
    if (ParticleSystemWrapper* effect = Get()) {
        effect->Stop();
    }
}

void EffectHandle::SetPosition(engine::Vec2 position) const {
    if (ParticleSystemWrapper* effect = Get()) {
        effect->Object().SetPosition(position);
    }
}

void EngineParticleSystemWrapper::Update(float deltaTime) {
    // The refresh has to precede the test: isAlive starts out false, and testing first would
    // complete the effect in its first step.
    CustomUpdate(deltaTime);
    if (!IsAlive()) {
        Complete();
    }
}

void ParticleSystemWrappers::Describe(engine::Schema<ParticleSystemWrappers>& schema) {
    schema.Field("systemWrappers", &ParticleSystemWrappers::systemWrappers)
        .Action("Play", &ParticleSystemWrappers::Play)
        .Action("Stop", &ParticleSystemWrappers::Stop)
        .Action("Clear", &ParticleSystemWrappers::Clear)
        .Action("Pause", &ParticleSystemWrappers::Pause)
        .Action("Replay", &ParticleSystemWrappers::Replay);
}

void ParticleSystemWrappers::Initialize(framework::Pool* pool) {
    for (const auto& wrapper : systemWrappers) {
        wrapper->Initialize(pool);
    }
}

// Each object is activated before its effect is told to play; Stop goes the other way and
// deactivates last.
void ParticleSystemWrappers::Play() {
    for (const auto& wrapper : systemWrappers) {
        wrapper->Object().SetActive(true);
        wrapper->Play();
    }
}

void ParticleSystemWrappers::Stop() {
    for (const auto& wrapper : systemWrappers) {
        wrapper->Stop();
        wrapper->Object().SetActive(false);
    }
}

void ParticleSystemWrappers::Clear() {
    for (const auto& wrapper : systemWrappers) {
        wrapper->Clear();
    }
}

void ParticleSystemWrappers::Pause() {
    for (const auto& wrapper : systemWrappers) {
        wrapper->Pause();
    }
}

// Stop leaves the objects inactive, so Clear reaches them in that state and Play activates them
// again.
void ParticleSystemWrappers::Replay() {
    Stop();
    Clear();
    Play();
}

}  // namespace game::media

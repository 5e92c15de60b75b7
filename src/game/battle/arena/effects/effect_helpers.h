#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace engine {
class Collider;
class ParticleForceField;
class ParticleSystem;
}  // namespace engine

namespace game::media {
class ParticleSystemWrapper;
class SoundPlayer;
}  // namespace game::media

namespace game::arena {

// The base of the components that adjust, from code, the particle system on their own object.
class ParticleSystemController : public engine::Component {
public:
    engine::ParticleSystem& TargetSystem() const;
};

// Lets an effect grow with what it shows, as a gravity burst with the size of its reward: sets how often
// each burst of the system repeats. Setting it while dynamicAbundance is off throws ParticleSystemException.
class ParticleSystemBurstsController final : public ParticleSystemController {
public:
    static void Describe(engine::Schema<ParticleSystemBurstsController>& schema);

    bool IsDynamicAbundanceEnabled() const { return dynamicAbundance; }
    // From 0 to 1: how many times each of the system's "bursts" repeats, between the two limits.
    void SetAbundance(float abundance);

private:
    bool dynamicAbundance = false;
    int minBurstCycles = 0;
    int maxBurstCycles = 0;
};

// Adds a force field to the system, with which a gravity effect's target pulls the particles in.
class ParticleSystemForcesController final : public ParticleSystemController {
public:
    void SetForceField(const engine::ParticleForceField& forceField);
};

// Sets one of the system's trigger colliders, where a gravity effect's particles end.
class ParticleSystemTriggersController final : public ParticleSystemController {
public:
    void SetTriggerCollider(int index, const engine::Collider* collider);
};

// A warning light and its looping sound.
class BlinkingLightAnimationController final : public engine::Component {
public:
    static void Describe(engine::Schema<BlinkingLightAnimationController>& schema);

    void StartBlinking();
    void StopBlinking();
    void Deinitialize() { StopBlinking(); }

private:
    engine::Ref<engine::SceneObject> blinkingLight;
    engine::Ref<media::SoundPlayer> soundPlayer;
};

// Spawns effects by their place in a list, for animation events. A place with no effect spawns nothing.
class VfxSpawner final : public engine::Component {
public:
    static void Describe(engine::Schema<VfxSpawner>& schema);

    void SpawnFX(int vfxIndex) { SpawnFX(vfxIndex, rootTransform.Get()); }
    void SpawnFX(int vfxIndex, engine::SceneObject* root);

private:
    std::vector<engine::Template<media::ParticleSystemWrapper>> vfxWrapperTemplates;
    engine::Ref<engine::SceneObject> rootTransform;
};

// An authoring tool that resizes the effect below it.
class VfxScaler final : public engine::Component {
public:
    static void Describe(engine::Schema<VfxScaler>& schema);

    void Rescale();

private:
    std::string fxRootName = "FX_root";
    float newScale = 1;
};

// An authoring tool that moves the particles and trails below it to one place in the drawing order.
class VfxSortingLayerFixer final : public engine::Component {
public:
    static void Describe(engine::Schema<VfxSortingLayerFixer>& schema);

    void Fix();

private:
    std::string sortingLayerName = "Default";
    int orderInLayer = 0;
};

}  // namespace game::arena

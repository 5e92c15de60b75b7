/*
 * Scene components that adjust or trigger effects. Three of them reach the particle system on
 * their own object through the shared TargetSystem lookup and change its bursts, force fields or
 * trigger colliders. The others switch a light together with its sound, spawn an effect chosen by
 * index, or rework the size or drawing order of the effects below their object. The Describe
 * functions give the engine's schema the fields and actions by name, and the methods work from
 * those fields.
 */
#include "game/battle/arena/effects/effect_helpers.h"

#include <stdexcept>

#include "engine/particles/particle_system.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/schema.h"
#include "game/media/particle_systems_manager.h"
#include "game/media/sound_players.h"
#include "game/services/cached_services.h"

namespace game::arena {

engine::ParticleSystem& ParticleSystemController::TargetSystem() const {
    // Looked up on each call, so the controllers keep no reference to the system between calls.
    return Object().RequireComponent<engine::ParticleSystem>();
}

void ParticleSystemBurstsController::Describe(engine::Schema<ParticleSystemBurstsController>& schema) {
    schema.Field("dynamicAbundance", &ParticleSystemBurstsController::dynamicAbundance)
        .Field("minBurstCycles", &ParticleSystemBurstsController::minBurstCycles)
        .Field("maxBurstCycles", &ParticleSystemBurstsController::maxBurstCycles);
}

void ParticleSystemBurstsController::SetAbundance(float abundance) {
    if (!dynamicAbundance) {
        throw media::ParticleSystemException("Dynamic abundance disabled.");
    }
    // The result is rounded down, so with limits 2 and 6 an abundance of 0.6 gives 2 + floor(2.4)
    // = 4 cycles, 0.99 gives 5, and only 1 reaches 6. The input is not clamped here; the caller
    // keeps it between 0 and 1.
    const auto span = static_cast<float>(maxBurstCycles - minBurstCycles);
    for (engine::ParticleBurst& burst : TargetSystem().bursts) {
        // Overwrites the count instead of scaling it, so a later call does not build on an earlier
        // one.
        burst.cycles = minBurstCycles + engine::FloorToInt(span * abundance);
    }
}

void ParticleSystemForcesController::SetForceField(const engine::ParticleForceField& forceField) {
    TargetSystem().AddForceField(forceField);
}

void ParticleSystemTriggersController::SetTriggerCollider(int index, const engine::Collider* collider) {
    TargetSystem().SetTriggerCollider(index, collider);
}

void BlinkingLightAnimationController::Describe(engine::Schema<BlinkingLightAnimationController>& schema) {
    schema.Field("blinkingLight", &BlinkingLightAnimationController::blinkingLight)
        .Field("soundPlayer", &BlinkingLightAnimationController::soundPlayer)
        .Action("StartBlinking", &BlinkingLightAnimationController::StartBlinking)
        .Action("StopBlinking", &BlinkingLightAnimationController::StopBlinking);
}

void BlinkingLightAnimationController::StartBlinking() {
    blinkingLight->SetActive(true);
    soundPlayer->PlaySound();
}

void BlinkingLightAnimationController::StopBlinking() {
    blinkingLight->SetActive(false);
    soundPlayer->StopSound();
}

void VfxSpawner::Describe(engine::Schema<VfxSpawner>& schema) {
    // SpawnFX is overloaded, so the cast picks the version that takes only an index and spawns
    // under rootTransform.
    schema.Field("vfxWrapperTemplates", &VfxSpawner::vfxWrapperTemplates)
        .Field("rootTransform", &VfxSpawner::rootTransform)
        .Action("SpawnFX", static_cast<void (VfxSpawner::*)(int)>(&VfxSpawner::SpawnFX));
}

void VfxSpawner::SpawnFX(int vfxIndex, engine::SceneObject* root) {
    // The range is tested before the element is read. With three templates, -1 and 3 do nothing,
    // and neither does an index whose template is unset.
    if (vfxIndex >= 0 && vfxIndex < std::ssize(vfxWrapperTemplates) && vfxWrapperTemplates[vfxIndex]) {
        services::CachedServices::ParticleSystemsManager()->Spawn(vfxWrapperTemplates[vfxIndex], root);
    }
}

void VfxScaler::Describe(engine::Schema<VfxScaler>& schema) {
    schema.Field("fxRootName", &VfxScaler::fxRootName)
        .Field("newScale", &VfxScaler::newScale)
        .Action("Rescale", &VfxScaler::Rescale);
}

// A particle system measures everything in its own object's units, so only the trails need telling.
void VfxScaler::Rescale() {
    engine::SceneObject* fxRoot = Object().FindDescendant(fxRootName);
    // Checked before anything is changed, so a wrong name leaves the effect at its old size.
    if (!fxRoot) {
        throw std::logic_error("Couldn't find fxRoot!");
    }
    // Multiplies the present scale, so the action is cumulative: running it twice with newScale 2
    // makes the effect four times as large.
    fxRoot->SetLocalScale(fxRoot->LocalScale() * newScale);
    for (auto* trail : Object().GetComponentsInChildren<engine::TrailRenderer>()) {
        trail->SetWidthMultiplier(trail->WidthMultiplier() * newScale);
        trail->SetMinVertexDistance(trail->MinVertexDistance() * newScale);
    }
}

void VfxSortingLayerFixer::Describe(engine::Schema<VfxSortingLayerFixer>& schema) {
    schema.Field("sortingLayerName", &VfxSortingLayerFixer::sortingLayerName)
        .Field("orderInLayer", &VfxSortingLayerFixer::orderInLayer)
        .Action("Fix", &VfxSortingLayerFixer::Fix);
}

void VfxSortingLayerFixer::Fix() {
    for (auto* renderer : Object().GetComponentsInChildren<engine::Renderer>()) {
        // Other kinds of renderer below this object keep their own layer and order.
        if (dynamic_cast<engine::ParticleSystem*>(renderer) ||
            dynamic_cast<engine::TrailRenderer*>(renderer)) {
            renderer->SetSortingLayerName(sortingLayerName);
            renderer->SetSortingOrder(orderInLayer);
        }
    }
}

}  // namespace game::arena

/*
 * Spawns, stops and kills the particle effects of a vehicle's skin by id, and keeps a frost
 * overlay in place over the skin. The effects controller gathers its effects in Initialize, then
 * passes each call to those whose id matches, handing every spawn the colour scheme stored there.
 * An effect holds the handle of what it created, so a repeated spawn plays the same instance again
 * until Stop or Kill lets go of it. The overlay controller creates its overlay in Initialize,
 * moves it on each update and destroys it in Deinitialize.
 */
#include "game/battle/vehicles/skin/skin_effects.h"

#include "engine/particles/particle_system.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/vehicles/vehicle_errors.h"
#include "game/media/particle_systems_manager.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"

namespace game::vehicles {

void TankSkinBaseEffect::Describe(engine::Schema<TankSkinBaseEffect>& schema) {
    schema.Field("effectId", &TankSkinBaseEffect::effectId)
        .Field("effectTemplate", &TankSkinBaseEffect::effectTemplate)
        .Field("anchorType", &TankSkinBaseEffect::anchorType);
}

// Dropping the handle makes HasEffect false, so the next spawn creates a new instance instead of
// playing the stopped one again. Without a live effect this does nothing.
void TankSkinBaseEffect::Stop() {
    if (createdEffect) {
        createdEffect.Stop();
    }
    createdEffect = {};
}

void TankSkinBaseEffect::Kill() {
    if (createdEffect) {
        // The manager needs the handle to find the effect, so it is cleared only after this call.
        services::CachedServices::ParticleSystemsManager()->Kill(createdEffect);
    }
    createdEffect = {};
}

// The root and the importance count only when a new instance is created; a reused one keeps what
// it was spawned with.
void TankSkinBaseEffect::SpawnAt(engine::SceneObject& root, bool isImportant,
                                 const arena::ColorScheme* colorScheme) {
    if (!createdEffect) {
        createdEffect = services::CachedServices::ParticleSystemsManager()->Spawn(
            effectTemplate, &root, services::PoolHolder::GameplayPool(), {}, isImportant);
        // Throwing on an empty handle lets both Spawn overrides dereference CreatedEffect()
        // without a check.
        if (!createdEffect) {
            throw TankSkinEffectException("Effect can not be spawn");
        }
    }
    // Reused effects pass here too, so a new scheme recolours a live instance. A null scheme
    // leaves its colours alone.
    if (colorScheme) {
        TryApplyColorScheme(*colorScheme);
    }
}

void TankSkinBaseEffect::TryApplyColorScheme(const arena::ColorScheme& colorScheme) {
    media::ParticleSystemWrapper* effect = createdEffect.Get();
    if (auto* changers =
            effect ? effect->Object().GetComponent<arena::ColorSchemeChangersController>() : nullptr) {
        changers->ApplyColorScheme(colorScheme);
    }
}

void TankSkinAnchorEffect::Describe(engine::Schema<TankSkinAnchorEffect>& schema) {
    schema.Base<TankSkinBaseEffect>().Field("effectAnchor", &TankSkinAnchorEffect::effectAnchor);
}

void TankSkinAnchorEffect::Spawn(const arena::ColorScheme* colorScheme) {
    // Must be read before SpawnAt, after which HasEffect is true either way.
    const bool fresh = !HasEffect();
    SpawnAt(*effectAnchor, false, colorScheme);
    media::ParticleSystemWrapper& effect = *CreatedEffect();
    // The effect is created under the anchor to start in the right place, then detached with its
    // world position kept, so the moving ship does not drag it along. A reused instance was
    // already detached on its first spawn.
    if (fresh) {
        effect.Object().SetParent(nullptr, engine::Keep::World);
    }
    arena::AnchorsContainer::SetGlobalPositionZ(effect.Object(), anchorType);
    effect.Play();
}

void TankSkinRootEffect::Describe(engine::Schema<TankSkinRootEffect>& schema) {
    schema.Base<TankSkinBaseEffect>().Field("effectRoot", &TankSkinRootEffect::effectRoot);
}

// Unlike the anchor effect, this one stays under its root and moves with it. The depth is
// therefore set on the root, once per created instance and before the effect is made.
void TankSkinRootEffect::Spawn(const arena::ColorScheme* colorScheme) {
    if (!HasEffect()) {
        arena::AnchorsContainer::SetGlobalPositionZ(*effectRoot, anchorType);
    }
    SpawnAt(*effectRoot, true, colorScheme);
    CreatedEffect()->Play();
}

void TankSkinEffectsContainer::Describe(engine::Schema<TankSkinEffectsContainer>& schema) {
    schema.Field("tankSkinBaseEffects", &TankSkinEffectsContainer::tankSkinBaseEffects);
}

std::vector<TankSkinBaseEffect*> TankSkinEffectsContainer::GetEffectsById(std::string_view effectId) const {
    if (effectId.empty()) {
        throw TankSkinEffectException("Wrong effect type - " + std::string(effectId));
    }
    std::vector<TankSkinBaseEffect*> found;
    for (const auto& effect : tankSkinBaseEffects) {
        // Unset references are skipped, so the pointers handed out are not null and the
        // controller's loops can use them unchecked.
        if (effect && effect->EffectId() == effectId) {
            found.push_back(effect.Get());
        }
    }
    return found;
}

void TankSkinEffectsController::Describe(engine::Schema<TankSkinEffectsController>& schema) {
    schema.Field("effectsContainer", &TankSkinEffectsController::effectsContainer);
}

void TankSkinEffectsController::Initialize(const arena::ColorScheme* colorScheme,
                                           engine::SceneObject* uiEffectAnchor) {
    // Only the pointer is kept, so the scheme must outlive every later spawn.
    currentColorScheme = colorScheme;
    // A list given in the template wins; the search through the children runs only when there is
    // none.
    if (effectsContainer.TankSkinBaseEffects().empty()) {
        FillContainer();
    }
    for (const auto& effect : effectsContainer.TankSkinBaseEffects()) {
        effect->Initialize(uiEffectAnchor);
    }
}

void TankSkinEffectsController::FillContainer() {
    std::vector<engine::Ref<TankSkinBaseEffect>> effects;
    for (TankSkinBaseEffect* effect :
         Object().GetComponentsInChildren<TankSkinBaseEffect>(engine::Inactive::Include)) {
        effects.emplace_back(effect);
    }
    effectsContainer.Fill(std::move(effects));
}

void TankSkinEffectsController::SpawnEffects(const std::vector<TankSkinBaseEffect*>& effects) {
    for (TankSkinBaseEffect* effect : effects) {
        effect->Spawn(currentColorScheme);
    }
}

void TankSkinEffectsController::StopEffects(const std::vector<TankSkinBaseEffect*>& effects) {
    for (TankSkinBaseEffect* effect : effects) {
        effect->Stop();
    }
}

void TankSkinEffectsController::KillEffects(const std::vector<TankSkinBaseEffect*>& effects) {
    for (TankSkinBaseEffect* effect : effects) {
        effect->Kill();
    }
}

void FreezeOverlay::Describe(engine::Schema<FreezeOverlay>& schema) {
    schema.Field("vfx", &FreezeOverlay::vfx).Field("clearOnStopSystems", &FreezeOverlay::clearOnStopSystems);
}

void FreezeOverlay::Show() {
    // Activated first, so that the replay starts on an active object.
    Object().SetActive(true);
    if (vfx) {
        vfx->Replay();
    }
}

void FreezeOverlay::Hide() {
    if (vfx) {
        vfx->Stop();
    }
    // Stopping comes first, so that the systems are cleared after they were told to stop, and all
    // of it happens while the object is still active.
    for (const auto& system : clearOnStopSystems) {
        if (system) {
            system->Clear();
        }
    }
    Object().SetActive(false);
}

void FreezeOverlayController::Describe(engine::Schema<FreezeOverlayController>& schema) {
    schema.Field("freezeOverlayTemplate", &FreezeOverlayController::freezeOverlayTemplate)
        .Field("freezeOverlayRoot", &FreezeOverlayController::freezeOverlayRoot);
}

void FreezeOverlayController::Initialize() {
    freezeOverlay = services::ObjectCreator::CreateObject(freezeOverlayTemplate, freezeOverlayRoot.Get());
    // Registered after the overlay is created, so the first update already finds it.
    registration.Register(*this);
}

void FreezeOverlayController::Deinitialize() {
    // The reverse order of Initialize: updates end before the overlay they move is destroyed. The
    // null afterwards turns late calls to SetFrozen and CustomUpdate into no-ops.
    registration.Unregister(*this);
    if (freezeOverlay) {
        services::ObjectCreator::DestroyObject(freezeOverlay->Object());
    }
    freezeOverlay = nullptr;
}

void FreezeOverlayController::SetFrozen(bool value) {
    if (!freezeOverlay) {
        return;
    }
    if (value) {
        freezeOverlay->Show();
    } else {
        freezeOverlay->Hide();
    }
}

void FreezeOverlayController::CustomUpdate(float) {
    if (freezeOverlay) {
        // Position and rotation are copied each time because no shared parent passes them on. The
        // scale is not copied.
        freezeOverlay->Object().SetPosition(Object().Position2());
        freezeOverlay->Object().SetRotation(Object().Rotation());
    }
}

}  // namespace game::vehicles

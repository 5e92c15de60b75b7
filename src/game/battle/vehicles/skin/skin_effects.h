#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/arena/updater_registration.h"
#include "game/media/particle_system_wrapper.h"
#include "game/services/updater_service.h"

namespace engine {
class ParticleSystem;
}

namespace game::arena {
struct ColorScheme;
}  // namespace game::arena

namespace game::vehicles {

// The ids of the particle effects that a ship's skin carries.
struct TankSkinEffectsIds {
    static constexpr auto Burn_Effect = "Burn_Effect";
    static constexpr auto Smoke_Effect = "Smoke_Effect";
    static constexpr auto Dust_Left_Effect = "Dust_Left_Effect";
    static constexpr auto Dust_Right_Effect = "Dust_Right_Effect";

    static constexpr std::array AllConstantValues{Burn_Effect, Smoke_Effect, Dust_Left_Effect,
                                                  Dust_Right_Effect};
};

// One named particle effect of a skin. The created effect is reused until it is stopped or killed.
class TankSkinBaseEffect : public engine::Component {
public:
    static void Describe(engine::Schema<TankSkinBaseEffect>& schema);

    const std::string& EffectId() const { return effectId; }
    virtual void Initialize(engine::SceneObject* uiEffectAnchor) {}
    // Throws TankSkinEffectException when the particle manager refuses.
    virtual void Spawn(const arena::ColorScheme* colorScheme) = 0;
    void Stop();
    void Kill();
    bool HasEffect() const { return static_cast<bool>(createdEffect); }
    // Null when none was made, or once it was stopped or killed.
    media::ParticleSystemWrapper* CreatedEffect() const { return createdEffect.Get(); }
    // Colours the live effect, when it has colour-scheme changers.
    void TryApplyColorScheme(const arena::ColorScheme& colorScheme);

protected:
    void SpawnAt(engine::SceneObject& root, bool isImportant, const arena::ColorScheme* colorScheme);

    std::string effectId;
    engine::Template<media::ParticleSystemWrapper> effectTemplate;
    arena::AnchorType anchorType = arena::AnchorType::UnderTerrain;

private:
    media::EffectHandle createdEffect;
};

// Left behind where it was spawned: the wake of a ship that sails on.
class TankSkinAnchorEffect final : public TankSkinBaseEffect {
public:
    static void Describe(engine::Schema<TankSkinAnchorEffect>& schema);
    void Spawn(const arena::ColorScheme* colorScheme) override;

private:
    engine::Ref<engine::SceneObject> effectAnchor;
};

// Rides with the skin: smoke and fire.
class TankSkinRootEffect final : public TankSkinBaseEffect {
public:
    static void Describe(engine::Schema<TankSkinRootEffect>& schema);
    void Spawn(const arena::ColorScheme* colorScheme) override;

private:
    engine::Ref<engine::SceneObject> effectRoot;
};

// The effects of one skin, in the order in which they are spawned, stopped and killed.
struct TankSkinEffectsContainer {
    std::vector<engine::Ref<TankSkinBaseEffect>> tankSkinBaseEffects;

    static void Describe(engine::Schema<TankSkinEffectsContainer>& schema);

    const std::vector<engine::Ref<TankSkinBaseEffect>>& TankSkinBaseEffects() const {
        return tankSkinBaseEffects;
    }
    void Fill(std::vector<engine::Ref<TankSkinBaseEffect>> effects) {
        tankSkinBaseEffects = std::move(effects);
    }
    // In container order. Throws TankSkinEffectException for an empty id; an id that no effect carries
    // matches nothing.
    std::vector<TankSkinBaseEffect*> GetEffectsById(std::string_view effectId) const;
};

// Spawns, stops and kills a skin's effects by id, colouring new ones with the battle's colour scheme.
class TankSkinEffectsController final : public engine::Component {
public:
    static void Describe(engine::Schema<TankSkinEffectsController>& schema);

    void Initialize(const arena::ColorScheme* colorScheme, engine::SceneObject* uiEffectAnchor);
    void SpawnEffects(std::string_view effectId) { SpawnEffects(GetEffectsById(effectId)); }
    void StopEffects(std::string_view effectId) { StopEffects(GetEffectsById(effectId)); }
    void KillEffects(std::string_view effectId) { KillEffects(GetEffectsById(effectId)); }
    void SpawnEffects(const std::vector<TankSkinBaseEffect*>& effects);
    static void StopEffects(const std::vector<TankSkinBaseEffect*>& effects);
    static void KillEffects(const std::vector<TankSkinBaseEffect*>& effects);
    std::vector<TankSkinBaseEffect*> GetEffectsById(std::string_view effectId) const {
        return effectsContainer.GetEffectsById(effectId);
    }
    // Fills the container with every skin effect on the controller's object and below, inactive ones too.
    void FillContainer();

private:
    TankSkinEffectsContainer effectsContainer;  // Every one below, when the template lists none.
    const arena::ColorScheme* currentColorScheme = nullptr;
};

// The frost on a hull that cannot move.
class FreezeOverlay final : public engine::Component {
public:
    static void Describe(engine::Schema<FreezeOverlay>& schema);

    void Show();
    void Hide();

private:
    engine::Ref<media::ParticleSystemWrapper> vfx;
    std::vector<engine::Ref<engine::ParticleSystem>> clearOnStopSystems;
};

// Keeps the frost overlay on the skin, although it lives under another parent.
class FreezeOverlayController final : public engine::Component, public services::IUpdatable {
public:
    static void Describe(engine::Schema<FreezeOverlayController>& schema);

    void Initialize();
    void Deinitialize();
    void SetFrozen(bool value);
    void CustomUpdate(float deltaTime) override;

private:
    engine::Template<FreezeOverlay> freezeOverlayTemplate;
    engine::Ref<engine::SceneObject> freezeOverlayRoot;
    engine::Ref<FreezeOverlay> freezeOverlay;
    arena::UpdaterRegistration registration;
};

}  // namespace game::vehicles

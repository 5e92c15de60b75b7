/*
 * Shows a ship in the hangar, idling until a click makes it shoot, and a captain's model.
 * HangarTankLoader waits a frame, loads the skin and creates a controller; the controller creates
 * the skin object, builds a flow of two states over it and turns clicks into shots. The states
 * drive the skin's animation, effects and sounds, and the end of the shoot animation leads back to
 * idle. Completion callbacks carry a generation number, so one from an animation that was replaced
 * is ignored. Initialize the skin before building the flow, and stop the flow before destroying
 * the skin.
 */
#include "gui/menus/hangar.h"

#include "engine/animation/rig.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/schema.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "game/media/taptic_service.h"
#include "game/services/cached_services.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "game/services/tasks.h"

namespace gui::menus {

void TankUiSkinSoundsPlayer::Describe(engine::Schema<TankUiSkinSoundsPlayer>& schema) {
    schema.Field("tankUiSounds", &TankUiSkinSoundsPlayer::tankUiSounds);
}

void TankUiSkinSoundsPlayer::Initialize() {
    SoundConfigsPlayer::Initialize();
    currentIdleAnimationName.clear();
    SetSoundsDictionary(tankUiSounds);
}

void TankUiSkinSoundsPlayer::StartIdleSoundByAnimationName(const std::string& animationName) {
    // The old idle sound ends even when the new animation has none, since just the animation named
    // "idle" has a sound. The stored name is what tells StopIdleSound that something is playing.
    StopIdleSound();
    if (animationName != "idle" || isSilenced) {
        return;
    }
    StartSound(TankUiSkinSoundsIds::Idle_Sound);
    currentIdleAnimationName = animationName;
}

void TankUiSkinSoundsPlayer::Silence() {
    // The flag is set as well as the sounds stopped, because the flow goes on changing states:
    // later idle sounds, shots and background requests test it and stay quiet.
    isSilenced = true;
    StopAllSounds();
    currentIdleAnimationName.clear();
}

void TankUiSkinSoundsPlayer::StopIdleSound() {
    if (!currentIdleAnimationName.empty()) {
        StopSound(TankUiSkinSoundsIds::Idle_Sound);
        currentIdleAnimationName.clear();
    }
}

void TankUiSkinTaptic::Describe(engine::Schema<TankUiSkinTaptic>& schema) {
    schema.Field("shotTaptic", &TankUiSkinTaptic::shotTaptic);
}

void TankUiSkinTaptic::PlayShot() {
    if (auto taptic = game::services::CachedServices::TapticService()) {
        taptic->Play(shotTaptic);
    }
}

void TankUiSkin::Describe(engine::Schema<TankUiSkin>& schema) {
    schema.Field("rig", &TankUiSkin::rig)
        .Field("shootEventTrigger", &TankUiSkin::shootEventTrigger)
        .Field("skinSoundsConfigsPlayer", &TankUiSkin::skinSoundsConfigsPlayer)
        .Field("tankUiSkinTaptic", &TankUiSkin::tankUiSkinTaptic)
        .Field("idleAnimationNames", &TankUiSkin::idleAnimationNames)
        .Field("shootAnimationNames", &TankUiSkin::shootAnimationNames)
        .Field("smokeEffects", &TankUiSkin::smokeEffects)
        .Field("shootEffects", &TankUiSkin::shootEffects);
}

void TankUiSkin::Initialize(engine::SceneObject& /*tankRoot*/) {
    currentAnimation.clear();
    // A new generation makes the completion callbacks of earlier animations stale.
    ++animationGeneration;
    StopEffects("Smoke_Effect");
    StopEffects("Shoot_Effect");
    if (skinSoundsConfigsPlayer) {
        skinSoundsConfigsPlayer->Initialize();
    }
}

void TankUiSkin::Deinitialize() {
    if (skinSoundsConfigsPlayer) {
        skinSoundsConfigsPlayer->StopAllSounds();
        skinSoundsConfigsPlayer->Deinitialize();
    }
    // An animation that finishes after this point finds another generation and does not call into
    // a flow that is being taken down.
    ++animationGeneration;
    currentAnimation.clear();
}

void TankUiSkin::Idle(bool isLoop, engine::Action<> onCompleteCallback) {
    // The name is drawn once and used for both sound and animation. Two draws could give two
    // different names, and the idle sound might then play over an animation that has none.
    const std::string& name = RandomName(idleAnimationNames);
    if (skinSoundsConfigsPlayer) {
        skinSoundsConfigsPlayer->StartIdleSoundByAnimationName(name);
    }
    PlayAnimation(name, isLoop, std::move(onCompleteCallback));
}

void TankUiSkin::Shoot(bool isLoop, engine::Action<> onCompleteCallback) {
    PlayAnimation(RandomName(shootAnimationNames), isLoop, std::move(onCompleteCallback));
}

void TankUiSkin::PlayAnimation(const std::string& animationName, bool isLoop,
                               engine::Action<> onCompleteCallback) {
    // Each call takes a new number, and its callback remembers it. If animation 5 is replaced by 6
    // before it ends, its callback compares 5 with 6 and returns, so it cannot finish the newer
    // animation.
    const int generation = ++animationGeneration;
    currentAnimation = animationName;
    engine::Action<> onComplete;
    if (onCompleteCallback) {
        onComplete = [this, generation, callback = std::move(onCompleteCallback)] {
            if (generation != animationGeneration) {
                return;
            }
            // The name is cleared before the callback, which may start the next animation at once;
            // clearing it afterwards would wipe the new name.
            currentAnimation.clear();
            callback();
        };
    }
    rig->Play(animationName, isLoop, std::move(onComplete));
}

// An effect is played from its start again on each spawn; a stopped one lets its live particles finish, so
// the smoke does not vanish at once when a shot begins.
void TankUiSkin::SpawnEffects(std::string_view effectId) {
    // Any id other than "Shoot_Effect" selects the smoke effects, so a misspelt id acts on the
    // smoke without an error.
    for (const auto& effect : effectId == "Shoot_Effect" ? shootEffects : smokeEffects) {
        if (!effect) {
            continue;
        }
        effect->SetActive(true);
        if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) {
            particles->Stop();
            particles->Play();
        }
    }
}

void TankUiSkin::StopEffects(std::string_view effectId) {
    for (const auto& effect : effectId == "Shoot_Effect" ? shootEffects : smokeEffects) {
        if (!effect) {
            continue;
        }
        // An object without a particle system has nothing to fade out, so it is switched off;
        // SpawnEffects switches it on again.
        if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) {
            particles->Stop();
        } else {
            effect->SetActive(false);
        }
    }
}

const std::string& TankUiSkin::RandomName(const std::vector<std::string>& names) const {
    if (names.empty()) {
        throw TankUiSkinException("Animation names is null or empty");
    }
    // The result refers to the string inside the list and is valid while that list is unchanged.
    return names[engine::CosmeticRandom().Index(names)];
}

HangarTankFlow::HangarTankFlow() : sequencer(game::services::FlowSequencer::Create("hangar_tank")) {}

HangarTankFlow::~HangarTankFlow() = default;

void HangarTankFlow::Build() {
    if (isReady) {
        throw HangarTankException("Hangar tank flow has already built");
    }
    // SetTankUiSkin has to come before Build, and Build can run once per flow: the states are
    // created here and hold on to this skin.
    if (!tankUiSkin) {
        throw HangarTankException("Dependencies not set for hangar tank flow builder");
    }
    auto& idle = sequencer->CreateState<hangar::IdleState>(hangar::IdleState::Alias);
    auto& shoot = sequencer->CreateState<hangar::ShootState>(hangar::ShootState::Alias);
    idle.Initialize(*tankUiSkin);
    shoot.Initialize(*tankUiSkin);
    // Idle leads to the shot under an alias, which a click asks for by name. The way back has no
    // alias, so a shot that closes itself returns to idle.
    idle.GoesTo(shoot, std::string_view(ToShoot));
    shoot.GoesTo(idle);
    isReady = true;
    sequencer->SetEntryState(idle);
    sequencer->Run();
}

void HangarTankFlow::CloseCurrentState() {
    if (!isReady) {
        throw HangarTankException("Hangar tank flow not ready");
    }
    sequencer->CloseCurrentState();
}

void HangarTankFlow::ExecuteTransition(std::string_view alias) {
    if (!isReady) {
        throw HangarTankException("Hangar tank flow not ready");
    }
    sequencer->ExecuteTransition(alias);
}

void HangarTankFlow::Deinitialize() {
    sequencer->Stop();
}

namespace hangar {

void IdleState::OnEnter() {
    SequencerState::OnEnter();
    // The idle animation loops and gets no callback, so this state does not end by itself; a click
    // closes it from outside.
    currentSkin->Idle(true);
    currentSkin->SpawnEffects("Smoke_Effect");
}

void IdleState::OnExit() {
    if (currentSkin) {
        currentSkin->StopEffects("Smoke_Effect");
        if (auto* sounds = currentSkin->UiSkinSkinSoundsConfigsPlayer()) {
            sounds->StopIdleSound();
        }
    }
    SequencerState::OnExit();
}

void ShootState::OnEnter() {
    SequencerState::OnEnter();
    currentSkin->SpawnEffects("Shoot_Effect");
    // The number ties the callback to this one shot. Entering and leaving both raise it: the first
    // shot holds 1, its exit makes it 2 and the next shot holds 3, so a late end of the first
    // cannot close the second.
    const int generation = ++shotGeneration;
    currentSkin->Shoot(false, [this, generation] {
        if (generation == shotGeneration && IsActive()) {
            CloseState();
        }
    });
    if (auto* sounds = currentSkin->UiSkinSkinSoundsConfigsPlayer(); sounds && !sounds->IsSilenced()) {
        sounds->PlaySound(TankUiSkinSoundsIds::Shoot_Sound);
    }
    if (auto* taptic = currentSkin->UiSkinTaptic()) {
        taptic->PlayShot();
    }
}

void ShootState::OnExit() {
    ++shotGeneration;
    if (currentSkin) {
        currentSkin->StopEffects("Shoot_Effect");
    }
    SequencerState::OnExit();
}

}  // namespace hangar

void HangarTankController::Describe(engine::Schema<HangarTankController>& schema) {
    schema.Field("skinAnchor", &HangarTankController::skinAnchor);
}

void HangarTankController::Initialize(const engine::Template<>& skinTemplate, bool shootEnabled) {
    isShootEnabled = shootEnabled;
    if (!skinTemplate) {
        throw HangarTankException("Skin is null");
    }
    // The skin's object is created under the anchor and its local placement reset, so it stands
    // where the anchor does.
    engine::SceneObject& created = skinTemplate.InstantiateObject({&skinAnchor->Object()});
    created.ResetLocalPlacement();
    createdSkin = created.GetComponent<TankUiSkin>();
    if (!createdSkin) {
        // Without a TankUiSkin the new object is of no use, and nothing else refers to it yet, so
        // it is destroyed before the throw.
        created.Destroy();
        throw HangarTankException("Skin is null");
    }
    // The skin is reset before the flow is built, because Build runs the flow with idle as its
    // entry state, and a reset after that would stop the smoke and make the new animation's number
    // stale.
    createdSkin->Initialize(Object());
    flow = std::make_unique<HangarTankFlow>();
    flow->SetTankUiSkin(*createdSkin);
    flow->Build();
    if (isShootEnabled) {
        createdSkin->ShootEventTrigger()
            .On(engine::PointerEventType::PointerClick)
            .Add(this, [this](const engine::PointerEvent&) { HandleClick(); });
    }
}

void HangarTankController::HandleClick() {
    if (!flow) {
        throw HangarTankException("Hangar tank flow is null");
    }
    // Idle loops until it is closed from outside, so a click closes the current state and then
    // asks for the shot by its alias.
    flow->CloseCurrentState();
    flow->ExecuteTransition(HangarTankFlow::ToShoot);
}

// The order matters: clicks are cut off, the skin makes its callbacks stale, the flow stops, and
// then the skin's object goes, as a state's exit may still reach into the skin. Each part is
// tested, so a second call, or one after a failed Initialize, skips what is missing.
void HangarTankController::Deinitialize() {
    if (createdSkin) {
        if (isShootEnabled) {
            createdSkin->ShootEventTrigger().ClearHandlers();
        }
        createdSkin->Deinitialize();
    }
    if (flow) {
        flow->Deinitialize();
    }
    if (createdSkin) {
        createdSkin->Object().Destroy();
    }
    createdSkin = {};
    flow.reset();
    isShootEnabled = false;
}

void HangarTankController::SetBackgroundSoundPlaying(bool playing) {
    TankUiSkinSoundsPlayer* sounds = createdSkin ? createdSkin->UiSkinSkinSoundsConfigsPlayer() : nullptr;
    if (!sounds || sounds->IsSilenced()) {
        return;
    }
    if (playing) {
        sounds->StartSound(TankUiSkinSoundsIds::Background_Sound);
    } else {
        sounds->StopSound(TankUiSkinSoundsIds::Background_Sound);
    }
}

void HangarTankController::DisableAllTankSounds() {
    if (createdSkin && createdSkin->UiSkinSkinSoundsConfigsPlayer()) {
        createdSkin->UiSkinSkinSoundsConfigsPlayer()->Silence();
    }
}

void HangarTankLoader::Describe(engine::Schema<HangarTankLoader>& schema) {
    schema.Field("hangarTankControllerTemplate", &HangarTankLoader::hangarTankControllerTemplate)
        .Field("isShootEnabled", &HangarTankLoader::isShootEnabled)
        .Field("isSoundsEnabled", &HangarTankLoader::isSoundsEnabled);
}

void HangarTankLoader::SetCurrentTankUiSkinLink(const game::services::AssetLink& link) {
    if (!link) {
        throw MainScreenException("Skin asset reference should not be null");
    }
    // Setting the link already in use keeps the ship on show, or its pending load, and does not
    // start over.
    if (currentTankUiSkinLink && link == currentTankUiSkinLink) {
        return;
    }
    if (currentTankUiSkinLink) {
        // The pending load is cancelled before its link is released, so it cannot wake up a frame
        // later and create a ship for the old choice beside the new one.
        TryCancelLoading();
        ReleaseSkin();
        DestroyCreatedTank();
    }
    currentTankUiSkinLink = link;
    // Each load has a source of its own. If three links are set within one frame, the first two
    // tokens are cancelled and just the last load gets past its wait.
    cancellationTokenSource.emplace();
    game::services::RunAsyncCancellationSilently(LoadAndCreate(cancellationTokenSource->Token()));
}

engine::Task<> HangarTankLoader::LoadAndCreate(engine::CancellationToken token) {
    // The showcase appears a frame after the screen, so a screen that is replaced at once loads nothing.
    co_await engine::NextFrame(token);
    token.ThrowIfCancelled();
    if (loadedTankUiSkin) {
        throw MainScreenException("Hangar tank skin is already loaded");
    }
    if (!currentTankUiSkinLink) {
        throw MainScreenException("Skin reference is null");
    }
    loadedTankUiSkin = engine::Template<>(currentTankUiSkinLink.GetAsset<engine::SceneObject>());
    if (createdHangarTank) {
        throw MainScreenException("Hangar tank is already created");
    }
    HangarTankController& created = hangarTankControllerTemplate.Instantiate(&Object());
    created.Object().ResetLocalPlacement();
    // The tank is recorded before it is initialized, so if Initialize throws, DestroyCreatedTank
    // can still find and remove it.
    createdHangarTank = created;
    created.Initialize(*loadedTankUiSkin, isShootEnabled);
    // Sound requests may come while the ship is still loading, so they are kept in two flags and
    // applied here. Disabled sounds win over a wanted background sound.
    if (!isSoundsEnabled) {
        created.DisableAllTankSounds();
    } else if (isBackgroundSoundWanted) {
        created.SetBackgroundSoundPlaying(true);
    }
}

void HangarTankLoader::SetBackgroundSoundPlaying(bool playing) {
    // The wish is stored even with no ship on show, and the next one to be created picks it up.
    isBackgroundSoundWanted = playing;
    if (createdHangarTank && isSoundsEnabled) {
        createdHangarTank->SetBackgroundSoundPlaying(playing);
    }
}

void HangarTankLoader::DisableAllTankSounds() {
    // The flag outlives the current ship, so those loaded later by this loader are silenced as
    // well.
    isSoundsEnabled = false;
    if (createdHangarTank) {
        createdHangarTank->DisableAllTankSounds();
    }
}

void HangarTankLoader::TryCancelLoading() {
    if (cancellationTokenSource) {
        cancellationTokenSource->Cancel();
        cancellationTokenSource.reset();
    }
}

void HangarTankLoader::Deinitialize() {
    TryCancelLoading();
    ReleaseSkin();
    DestroyCreatedTank();
}

void HangarTankLoader::OnDestroyed() {
    TryCancelLoading();
}

void HangarTankLoader::ReleaseSkin() {
    currentTankUiSkinLink.Dispose();
    currentTankUiSkinLink = {};
    // Dropping the loaded template is also what lets the next load pass its "already loaded"
    // check.
    loadedTankUiSkin.reset();
}

void HangarTankLoader::DestroyCreatedTank() {
    if (createdHangarTank) {
        // The controller takes down its flow and skin while its own object still exists;
        // destroying the object comes after.
        createdHangarTank->Deinitialize();
        createdHangarTank->Object().Destroy();
    }
    createdHangarTank = {};
}

void HangarCaptainLoader::Describe(engine::Schema<HangarCaptainLoader>& /*schema*/) {}

void HangarCaptainLoader::Initialize(const game::services::AssetLink& currentSkinLink) {
    currentCaptainUiSkinLink = currentSkinLink;
    if (loadedCaptainUiSkin) {
        throw std::invalid_argument("Hangar tank skin is already loaded");
    }
    if (!currentCaptainUiSkinLink) {
        throw std::invalid_argument("Skin reference is null");
    }
    // The captain is loaded at once within this call, without the frame's wait that a ship has, so
    // there is no load to cancel. Deinitialize has to come before another Initialize, which
    // otherwise throws.
    loadedCaptainUiSkin = engine::Template<>(currentCaptainUiSkinLink.GetAsset<engine::SceneObject>());
    engine::SceneObject& created = loadedCaptainUiSkin->InstantiateObject({&Object()});
    created.ResetLocalPlacement();
    createdHangarCaptain = created;
}

void HangarCaptainLoader::Deinitialize() {
    currentCaptainUiSkinLink.Dispose();
    currentCaptainUiSkinLink = {};
    loadedCaptainUiSkin.reset();
    if (createdHangarCaptain) {
        createdHangarCaptain->Destroy();
    }
    createdHangarCaptain = {};
}

}  // namespace gui::menus

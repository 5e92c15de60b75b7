/*
 * Turns a ship's request for a grave into a marker on the battlefield and tells the ship when its
 * death is done. GraveModule listens to the ships' events, spawns a TankGrave from the template in
 * the death config and initializes it. The grave schedules its animation and the camera zoom as
 * delayed calls, and passes the animation's shake, taptic and finish events on to the camera, the
 * taptic player and the ship. Those events can start as names sent by an animator, which
 * FatalityAnimationController maps to its receivers. Teardown has to undo both the listeners and
 * the delayed calls.
 */
#include "game/battle/objects/tank_grave.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/core/global.h"
#include "engine/core/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/feedback_events.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/vehicles/vehicle_events.h"
#include "game/media/sound_manager.h"
#include "game/media/taptic_service.h"
#include "game/services/cached_services.h"

namespace game::objects {

namespace {

// The one id under which every grave's time-out waits, so that the first finished grave cancels them all.
struct GraveTimeouts final : engine::Owner {};

GraveTimeouts& AnimationEventExceptionDelayedCallId() {
    return engine::Global<GraveTimeouts>();
}

}  // namespace

void FatalityAnchoredObject::Describe(engine::Schema<FatalityAnchoredObject>& schema) {
    schema.Field("anchor", &FatalityAnchoredObject::anchor)
        .Field("transform", &FatalityAnchoredObject::transform);
}

// The receivers are listed by name here, and AnimationEvent compares the same names on its own, so
// renaming one means changing both places.
void FatalityAnimationController::Describe(engine::Schema<FatalityAnimationController>& schema) {
    schema.Field("anchoredObjects", &FatalityAnimationController::anchoredObjects)
        .Field("onShake", &FatalityAnimationController::OnShake)
        .Field("onPlaySound", &FatalityAnimationController::OnPlaySound)
        .Field("onPlayTaptic", &FatalityAnimationController::OnPlayTaptic)
        .Field("onFinished", &FatalityAnimationController::OnFinished)
        .Action("Shake", &FatalityAnimationController::Shake)
        .Action("PlaySound", &FatalityAnimationController::PlaySound)
        .Action("PlayTaptic", &FatalityAnimationController::PlayTaptic)
        .Action("Finish", &FatalityAnimationController::Finish);
}

void FatalityAnimationController::OnCreated() {
    // The search includes inactive children, so an animator on a part that is switched off is
    // found too.
    animator = Object().GetComponentInChildren<engine::Animator>(engine::Inactive::Include);
    if (animator) {
        animator->OnEvent.Add(this, &FatalityAnimationController::AnimationEvent);
    }
}

void FatalityAnimationController::OnDestroyed() {
    if (engine::Animator* playing = animator.Get()) {
        playing->OnEvent.RemoveAll(this);
    }
}

void FatalityAnimationController::AnimationEvent(std::string_view name) {
    const auto keyAfter = [&](std::string_view receiver) -> std::optional<std::string> {
        // The length test comes first, so the index that follows stays in range, and it demands at
        // least one character of key. "PlaySound boom" gives "boom", while "PlaySound" and
        // "PlaySound " give nothing. A name that fits no receiver is passed over in silence.
        if (name.size() > receiver.size() + 1 && name.starts_with(receiver) && name[receiver.size()] == ' ') {
            return std::string(name.substr(receiver.size() + 1));
        }
        return std::nullopt;
    };
    if (name == "Shake") {
        Shake();
    } else if (name == "Finish") {
        Finish();
    } else if (const auto sound = keyAfter("PlaySound")) {
        PlaySound(*sound);
    } else if (const auto taptic = keyAfter("PlayTaptic")) {
        PlayTaptic(*taptic);
    }
}

void FatalityAnimationController::Initialize() {
    Object().SetActive(false);
    for (const FatalityAnchoredObject& anchored : anchoredObjects) {
        if (anchored.transform) {
            arena::AnchorsContainer::SetGlobalPositionZ(*anchored.transform, anchored.anchor);
        }
    }
}

void FatalityAnimationController::Activate() {
    Object().SetActive(true);
    // TankGrave::Finished hears this raise, cancels the time-out and completes the death. A later
    // Finish from the animation raises the event again and finds deathCompleted already set.
    OnFinished.Raise();
}

void FatalityAnimationController::Deinitialize() {
    Object().SetActive(false);
}

void FatalitySoundPair::Describe(engine::Schema<FatalitySoundPair>& schema) {
    schema.Field("id", &FatalitySoundPair::id).Field("soundConfig", &FatalitySoundPair::soundConfig);
}

void FatalitySoundPlayer::Describe(engine::Schema<FatalitySoundPlayer>& schema) {
    schema.Field("fatalitySounds", &FatalitySoundPlayer::fatalitySounds)
        .Action("Play", &FatalitySoundPlayer::Play);
}

void FatalitySoundPlayer::Initialize() {
    soundsById.clear();
    for (const FatalitySoundPair& pair : fatalitySounds) {
        // A repeated key is overwritten, so the last pair counts here, whereas
        // FatalityTapticPlayer keeps the first.
        soundsById[pair.id] = pair.soundConfig;
    }
}

void FatalitySoundPlayer::Play(const std::string& sound) {
    const auto found = soundsById.find(sound);
    // A key that is listed with no sounds counts as missing, so the random choice below has at
    // least one sound to pick from.
    if (found == soundsById.end() || found->second.empty()) {
        throw GraveException("Sound with key " + sound + " was not set in FatalitySoundPlayer");
    }
    // Handles that are no longer valid are dropped before each new one is added, so the list does
    // not grow with every sound the grave has ever played.
    std::erase_if(playing, [](const media::SoundHandle& sound) { return !sound.IsValid(); });
    playing.push_back(media::PlayIfPresent(media::RandomSound(found->second)));
}

void FatalitySoundPlayer::OnDisabled() {
    if (auto manager = services::CachedServices::SoundManager()) {
        for (const media::SoundHandle& sound : playing) {
            if (sound.IsValid()) {
                manager->Stop(sound);
            }
        }
    }
    // The handles are forgotten even when there is no sound manager to stop them.
    playing.clear();
}

void FatalityTapticPair::Describe(engine::Schema<FatalityTapticPair>& schema) {
    schema.Field("id", &FatalityTapticPair::id).Field("tapticId", &FatalityTapticPair::tapticId);
}

void FatalityTapticPlayer::Describe(engine::Schema<FatalityTapticPlayer>& schema) {
    schema.Field("fatalityTaptics", &FatalityTapticPlayer::fatalityTaptics);
}

void FatalityTapticPlayer::Initialize() {
    tapticsById.clear();
    for (const FatalityTapticPair& pair : fatalityTaptics) {
        tapticsById.try_emplace(pair.id, pair.tapticId);
    }
}

void FatalityTapticPlayer::Play(const std::string& taptic) const {
    // The key is looked up before the service, so an unknown key throws even where no taptic
    // service is present.
    const auto found = tapticsById.find(taptic);
    if (found == tapticsById.end()) {
        throw GraveException("Taptic with key " + taptic + " was not set in FatalityTapticPlayer");
    }
    if (auto service = services::CachedServices::TapticService()) {
        service->Play(found->second);
    }
}

void TankGrave::Describe(engine::Schema<TankGrave>& schema) {
    schema.Base<BaseTerrainObject>()
        .Field("fatalityAnimation", &TankGrave::fatalityAnimation)
        .Field("fatalityTapticPlayer", &TankGrave::fatalityTapticPlayer)
        .Field("bodyMaximumTorque", &TankGrave::bodyMaximumTorque);
}

void TankGrave::Initialize(engine::Vec3 position, arena::FeedbackEvents& feedback, engine::SceneObject* root,
                           const TankGraveData& data) {
    // The base's Initialize is hidden by this one, so it has to be called by its qualified name.
    BaseTerrainObject::Initialize(root);
    feedbackEvents = feedback;
    graveData = data;
    deathCompleted = false;
    Object().SetLocalPosition(position);
    // A ship that is already gone leaves the grave facing right.
    SetVehicleDirection(data.targetVehicle ? data.targetVehicle->Direction()
                                           : vehicles::VehicleDirection::Right);

    // The animation must be set by now, while the taptic player and the constant force are
    // optional.
    fatalityAnimation->Initialize();
    fatalityAnimation->OnShake.Add(this, &TankGrave::Shake);
    fatalityAnimation->OnPlayTaptic.Add(this, &TankGrave::PlayTaptic);
    fatalityAnimation->OnFinished.Add(this, &TankGrave::Finished);
    if (fatalityTapticPlayer) {
        fatalityTapticPlayer->Initialize();
    }

    const vehicles::VehicleDeathConfig& death = data.deathConfig;
    // This call and the zoom carry the grave itself as their id, so that Deinitialize can cancel
    // both together.
    engine::DelayedCall(this, death.fatalityAnimationStartDelayAfterExplosion, {this, &TankGrave::Activate})
        .SetId(this);
    engine::DelayedCall(this, death.fatalityCameraZoomDelayAfterExplosion, {this, &TankGrave::RequestZoom})
        .SetId(this);
    // The time-out needs an id of its own because Finished kills it while the zoom may still be
    // waiting. With the animation due after 1 second and the zoom after 3, killing by the grave's
    // id at 1 second would lose the zoom.
    engine::DelayedCall(this, AnimationEventExceptionTimeout, [] {
        throw GraveException("Tank fatality animation doesn't have finished event set");
    }).SetId(&AnimationEventExceptionDelayedCallId());

    if (auto* force = Object().GetComponent<engine::ConstantForce>()) {
        force->SetTorque(engine::Random().Range(-bodyMaximumTorque, bodyMaximumTorque));
    }
}

void TankGrave::SetVehicleDirection(vehicles::VehicleDirection direction) {
    vehicleDirection = direction;
    FlipScaleX(direction);
}

void TankGrave::FlipScaleX(vehicles::VehicleDirection direction) {
    // The scale is set outright, so an x or y scale from the template is replaced. Any direction
    // other than Left counts as facing right.
    Object().SetLocalScale({direction == vehicles::VehicleDirection::Left ? -1.f : 1.f, 1.f});
}

void TankGrave::Activate() {
    fatalityAnimation->Activate();
}

void TankGrave::RequestZoom() {
    if (feedbackEvents) {
        feedbackEvents->RequestCameraFatalityZoom();
    }
}

void TankGrave::Shake() {
    if (feedbackEvents) {
        feedbackEvents->RequestVerticalCameraShake(1);
    }
}

void TankGrave::PlayTaptic(const std::string& taptic) {
    if (fatalityTapticPlayer) {
        fatalityTapticPlayer->Play(taptic);
    }
}

void TankGrave::Finished() {
    if (!graveData) {
        throw GraveException("Grave data wasn't initialized");
    }
    engine::KillTweens(&AnimationEventExceptionDelayedCallId());
    // An animation that also marks its end reports a second time; the ship has died once.
    if (deathCompleted) {
        return;
    }
    // The flag is set before the ship is told, so a further finish event raised during that call
    // returns early.
    deathCompleted = true;
    if (vehicles::VehicleController* vehicle = graveData->targetVehicle.Get()) {
        vehicle->CompleteVehicleDeath();
    }
}

// The delayed calls are killed here as well as the listeners, since a waiting Activate would
// otherwise show a grave that has been put away. Each step copes with a second call. The grave
// data is kept, so GraveData still answers afterwards.
void TankGrave::Deinitialize(bool killVfx) {
    BaseTerrainObject::Deinitialize(killVfx);
    if (fatalityAnimation) {
        fatalityAnimation->Deinitialize();
        fatalityAnimation->OnShake.Remove(this, &TankGrave::Shake);
        fatalityAnimation->OnPlayTaptic.Remove(this, &TankGrave::PlayTaptic);
        fatalityAnimation->OnFinished.Remove(this, &TankGrave::Finished);
    }
    engine::KillTweens(&AnimationEventExceptionDelayedCallId());
    engine::KillTweens(this);
    feedbackEvents = nullptr;
}

GraveModule::GraveModule(ModuleCommonSettings& commonSettings,
                         const std::vector<level::VehicleEntity*>& vehicles)
    : settings(commonSettings) {
    Subscribe(vehicles);
    settings.levelFlowEvents.OnVehiclesSpawned.Add(this, &GraveModule::HandleVehiclesSpawned);
    subscribed = true;
}

// Entities that are null or have no controller are skipped. Nothing checks whether a ship is
// already listened to, so this relies on each one being handed over once.
void GraveModule::Subscribe(const std::vector<level::VehicleEntity*>& vehicles) {
    for (level::VehicleEntity* entity : vehicles) {
        if (!entity || !entity->HasController()) {
            continue;
        }
        vehicles::VehicleEvents& events = entity->Controller().ReadOnlyVehicleEvents();
        events.OnVehicleGraveRequested.Add(this, &GraveModule::HandleVehicleGraveRequested);
        // The events are remembered rather than the ships, so that Deinitialize can remove its
        // listeners without going through the entities.
        vehicleEvents.emplace_back(&events);
    }
}

// The spawn listener goes first, then those on the ships. The flag and the emptied list make a
// second call do nothing.
void GraveModule::Deinitialize() {
    if (subscribed) {
        settings.levelFlowEvents.OnVehiclesSpawned.Remove(this, &GraveModule::HandleVehiclesSpawned);
        subscribed = false;
    }
    for (const engine::Ref<vehicles::VehicleEvents>& events : vehicleEvents) {
        if (events) {
            events->OnVehicleGraveRequested.Remove(this, &GraveModule::HandleVehicleGraveRequested);
        }
    }
    vehicleEvents.clear();
}

void GraveModule::HandleVehicleGraveRequested(const TankGraveData& data) {
    auto& grave = settings.mainManager.SingleSpawn<TankGrave>(data.deathConfig.graveTemplate);
    // The ship's position is taken at the moment of the request. Without a ship the grave goes to
    // the origin.
    const engine::Vec3 position =
        data.targetVehicle ? data.targetVehicle->Object().Position() : engine::Vec3(0);
    grave.Initialize(position, settings.feedbackEvents, &settings.mainManager.Object(), data);
}

}  // namespace game::objects

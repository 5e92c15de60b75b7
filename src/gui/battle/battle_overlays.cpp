/*
 * Runs three overlays: arrows towards ships out of view, particle effects for the areas the acting
 * ship stands in, and the tap hint. PointersController makes one Pointer per ship and, from the
 * updater's calls, has each project its ship into the screen's rectangle and show itself only when
 * the ship lies outside. The area effects change when an affectable has been processed or the
 * developer switch flips, and each entry remembers what it was asked to do and whether it plays.
 * The hint follows shot, touch and tutorial events through a single set of tweens. Initialize
 * supplies the references that the other calls use, and OnHidden takes the subscriptions back.
 */
#include "gui/battle/battle_overlays.h"

#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/vehicles/vehicle_events.h"
#include "game/battle/weapons/affects/affect_contracts.h"
#include "game/battle/weapons/affects/affect_controller.h"
#include "game/battle/weapons/affects/affect_events.h"
#include "game/battle/weapons/combatants.h"
#include "game/battle/weapons/shot_data.h"
#include "game/media/particle_systems_manager.h"
#include "game/media/touch_service.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"
#include "game/services/ui/ui_exception.h"
#include "game/tutorials/tutorial_service.h"
#include "gui/battle/battle_gui_helpers.h"
#include "gui/battle/battle_indicators.h"

namespace gui::battle {

namespace CachedServices = game::services::CachedServices;
using game::vehicles::VehicleController;

void Pointer::Describe(engine::Schema<Pointer>& schema) {
    schema.Field("rectangle", &Pointer::rectangle);
}

void Pointer::Initialize(const PointerSettings& settings, VehicleController& vehicle) {
    pointerSettings = settings;
    targetVehicle = vehicle;
}

// Stays hidden until CustomUpdate has placed it, so the arrow isn't seen at its template's
// position.
void Pointer::OnShow() {
    SetIsActive(false);
}

void Pointer::Deinitialize() {
    SetIsActive(false);
    pointerSettings.reset();
    targetVehicle = nullptr;
}

bool Pointer::IsActive() const {
    return Object().IsActiveSelf();
}

void Pointer::SetIsActive(bool value) {
    // TryShowPointer calls this every frame, so only real changes are passed on to the object.
    if (Object().IsActiveSelf() != value) {
        Object().SetActive(value);
    }
}

void Pointer::CustomUpdate() {
    // Covers the time before Initialize and after Deinitialize, and a vehicle that has gone. The
    // helpers below read pointerSettings without a check and rely on this one.
    if (!pointerSettings || !targetVehicle) {
        return;
    }
    const engine::Vec2 local = GetScreenRectPosition(engine::Vec2(targetVehicle->Object().Position()));
    TryShowPointer(IsTankInvisible(local), local);
}

// Goes from the world to the screen through the level's camera, then into screenRectangle's local
// space, the space in which IsTankInvisible tests the point.
engine::Vec2 Pointer::GetScreenRectPosition(engine::Vec2 worldPosition) const {
    const engine::Vec2 screen = pointerSettings->levelMainCamera->WorldToScreenPoint(worldPosition);
    return pointerSettings->screenRectangle->ScreenToLocal(screen);
}

// Tests a single point, the ship's position: a ship half outside the view counts as visible while
// that point is inside.
bool Pointer::IsTankInvisible(engine::Vec2 localPoint) const {
    return !pointerSettings->screenRectangle->LocalRect().Contains(localPoint);
}

void Pointer::TryShowPointer(bool show, engine::Vec2 localPoint) {
    SetIsActive(show);
    if (!show) {
        return;
    }
    // The point is local to screenRectangle and the band to pointersRectangle, so comparing them
    // relies on the two rectangles sharing an origin and scale.
    const engine::Rect band = pointerSettings->pointersRectangle->LocalRect();
    // Arrows run along the left and right sides only, even for a ship straight above or below.
    // With a band from -400 to 400 across and -200 to 200 up, a ship at (600, 350) puts its arrow
    // at (400, 200), and one at (-50, 350) at (-400, 200).
    const bool isLeft = localPoint.x < band.Center().x;
    const float y = std::clamp(localPoint.y, band.y, band.YMax());
    Rotate(isLeft);
    rectangle->SetAnchoredPosition({isLeft ? band.x : band.XMax(), y});
}

// Half a turn about the vertical axis is a mirror in the plane.
void Pointer::Rotate(bool isLeft) {
    const engine::Vec2 scale = Object().LocalScale();
    // Taking the magnitude first keeps repeated calls from flipping the arrow back and forth: 1.5
    // becomes -1.5 on the left, stays -1.5 on the next frame and returns to 1.5 on the right. The
    // template's size is kept.
    const float x = std::abs(scale.x) * (isLeft ? -1.f : 1.f);
    if (x != scale.x) {
        Object().SetLocalScale({x, scale.y});
    }
}

void PointersController::Describe(engine::Schema<PointersController>& schema) {
    schema.Field("leftVehiclePointerTemplate", &PointersController::leftVehiclePointerTemplate)
        .Field("rightVehiclePointerTemplate", &PointersController::rightVehiclePointerTemplate)
        .Field("pointersRoot", &PointersController::pointersRoot);
}

void PointersController::Initialize(const PointersSettings& settings, engine::RectTransform& screen) {
    // SetIsPointersHidden switches the root off; if the root were this object, hiding the arrows
    // would switch the controller off with them.
    if (&pointersRoot->Object() == &Object()) {
        throw game::services::UiException("'pointersRoot' must be a child");
    }
    // Both are stored before CreatePointers, which copies them into the settings of each pointer.
    pointersSettings = settings;
    screenRectangle = screen;
    CreatePointers();
    CachedServices::Updater()->Register(this);
    isRegistered = true;
}

void PointersController::CreatePointers() {
    createdPointers.clear();
    for (game::level::VehicleEntity* entity : pointersSettings.leftEntities) {
        // Null entries are allowed in either list and get no pointer.
        if (entity) {
            CreatePointer(leftVehiclePointerTemplate, entity->Controller());
        }
    }
    for (game::level::VehicleEntity* entity : pointersSettings.rightEntities) {
        if (entity) {
            CreatePointer(rightVehiclePointerTemplate, entity->Controller());
        }
    }
}

void PointersController::CreatePointer(const engine::Template<Pointer>& pointerTemplate,
                                       VehicleController& vehicle) {
    engine::Ref<Pointer> pointer =
        game::services::ObjectCreator::CreateObject(pointerTemplate, &pointersRoot->Object());
    pointer->Initialize(PointerSettings{.levelMainCamera = pointersSettings.levelMainCamera,
                                        .uiCamera = pointersSettings.uiCamera,
                                        .screenRectangle = screenRectangle,
                                        .pointersRectangle = pointersRoot},
                        vehicle);
    // Keyed by the vehicle's address, by which HandleVehicleKilled finds the pointer to remove.
    createdPointers[&vehicle] = pointer;
    // The two subscriptions can end at different times: the first goes with the pointer, while the
    // second outlasts the pointer of a sinking ship until HandleVehicleDeathCompleted has run.
    vehicle.ReadOnlyVehicleEvents().OnVehicleKilled.Add(this, &PointersController::HandleVehicleKilled);
    vehicle.ReadOnlyVehicleEvents().OnVehicleDeathCompleted.Add(
        this, &PointersController::HandleVehicleDeathCompleted);
}

void PointersController::OnShow() {
    for (auto& [vehicle, pointer] : createdPointers) {
        if (pointer) {
            pointer->OnShow();
        }
    }
}

void PointersController::CustomUpdate(float /*deltaTime*/) {
    for (auto& [vehicle, pointer] : createdPointers) {
        if (pointer) {
            pointer->CustomUpdate();
        }
    }
}

void PointersController::OnHidden() {
    // Updates stop before the pointers are destroyed. The flag keeps a second call, or one without
    // Initialize, from unregistering.
    if (isRegistered) {
        CachedServices::Updater()->Unregister(this);
        isRegistered = false;
    }
    DestroyAllPointers();
}

bool PointersController::IsPointersHidden() const {
    return !pointersRoot->Object().IsActiveSelf();
}

// Switches the shared root and leaves each pointer's own active flag alone. CustomUpdate goes on
// setting those flags meanwhile, so the arrows come back in their current state.
void PointersController::SetIsPointersHidden(bool value) {
    pointersRoot->Object().SetActive(!value);
}

// While a ship sinks the camera follows it, so no pointer is shown until it is gone.
void PointersController::HandleVehicleKilled(VehicleController& vehicle) {
    if (const auto found = createdPointers.find(&vehicle); found != createdPointers.end()) {
        if (found->second) {
            // Passing true keeps the death-completed subscription, the one that switches the root
            // on again. Without it the remaining arrows would stay hidden after the sinking.
            DestroyPointer(vehicle, *found->second, true);
        }
        createdPointers.erase(found);
    }
    SetIsPointersHidden(true);
}

void PointersController::HandleVehicleDeathCompleted(VehicleController& vehicle) {
    SetIsPointersHidden(false);
    // Ends the subscription that DestroyPointer left in place for the sinking.
    vehicle.ReadOnlyVehicleEvents().OnVehicleDeathCompleted.RemoveAll(this);
}

// Leaves createdPointers alone, so DestroyAllPointers can call it while walking the map; removing
// the entry is up to the caller.
void PointersController::DestroyPointer(VehicleController& vehicle, Pointer& pointer, bool isDeathAwaited) {
    vehicle.ReadOnlyVehicleEvents().OnVehicleKilled.RemoveAll(this);
    if (!isDeathAwaited) {
        vehicle.ReadOnlyVehicleEvents().OnVehicleDeathCompleted.RemoveAll(this);
    }
    pointer.Deinitialize();
    game::services::ObjectCreator::DestroyObject(pointer.Object());
}

void PointersController::DestroyAllPointers() {
    for (auto& [vehicle, pointer] : createdPointers) {
        if (pointer) {
            if (VehicleController* target = pointer->TargetVehicle()) {
                DestroyPointer(*target, *pointer, false);
            } else {
                // The vehicle has already gone, so there are no events to unsubscribe from and
                // only the arrow itself is left to destroy.
                pointer->Deinitialize();
                game::services::ObjectCreator::DestroyObject(pointer->Object());
            }
        }
    }
    createdPointers.clear();
}

void ScreenAnchorAffect::Describe(engine::Schema<ScreenAnchorAffect>& schema) {
    schema.Field("type", &ScreenAnchorAffect::type)
        .Field("anchor", &ScreenAnchorAffect::anchor)
        .Field("affectTemplate", &ScreenAnchorAffect::affectTemplate);
}

void ScreenAnchorAffect::Spawn() {
    // Set before the switch is checked, so that a request made while the effects are off is
    // remembered and UpdateVfxState can carry it out later.
    isMarkedAsActive = true;
    if (!game::overrides::DevOverrides().enableUiAffectsVfx.IsOn()) {
        return;
    }
    if (!createdAffect) {
        if (const auto particles = CachedServices::ParticleSystemsManager()) {
            createdAffect = particles->Spawn(affectTemplate, anchor.Get(), nullptr, {}, true);
        }
        // Reached with an empty handle both when there is no particle manager and when it made
        // nothing.
        if (!createdAffect) {
            throw InGameScreenException("Affect can not be spawn");
        }
        // A newly spawned effect counts as playing, so Play below is only for one that was stopped
        // earlier.
        isPlaying = true;
    }
    // TryProcessAffectable asks again each time the ship is processed inside the area; without
    // this check each request would call Play on an effect that is already running.
    if (!isPlaying) {
        createdAffect.Get()->Play();
        isPlaying = true;
    }
}

// Keeps the handle, so that the next Spawn replays the same effect and doesn't create another.
void ScreenAnchorAffect::Stop() {
    isMarkedAsActive = false;
    if (createdAffect) {
        createdAffect.Stop();
        isPlaying = false;
    }
}

void ScreenAnchorAffect::Kill() {
    if (createdAffect) {
        isPlaying = false;
        if (const auto particles = CachedServices::ParticleSystemsManager()) {
            particles->Kill(createdAffect);
        }
    }
    // Emptied even when no particle manager is there to kill the effect, so the next Spawn starts
    // with a new one.
    createdAffect = {};
}

void ScreenAnchorAffect::UpdateVfxState() {
    const bool isOn = game::overrides::DevOverrides().enableUiAffectsVfx.IsOn();
    if (createdAffect) {
        if (isOn) {
            createdAffect.Get()->Play();
        } else {
            createdAffect.Stop();
        }
        isPlaying = isOn;
    } else if (isOn && isMarkedAsActive) {
        // The area was entered while the switch was off: Spawn only left its mark then, and makes
        // the effect now.
        Spawn();
    }
}

void ScreenAffectsController::Describe(engine::Schema<ScreenAffectsController>& schema) {
    schema.Field("affects", &ScreenAffectsController::affects);
}

void ScreenAffectsController::Initialize(game::weapons::AffectEvents& events,
                                         game::level::TeamManager& teams) {
    affectEvents = events;
    teamManager = teams;
}

void ScreenAffectsController::OnShow() {
    if (affectEvents) {
        affectEvents->OnAffectableProcessed.Add(this,
                                                [this](game::weapons::IAffectable& affectable, const auto&) {
                                                    TryProcessAffectable(affectable);
                                                });
    }
    game::overrides::DevOverrides().enableUiAffectsVfx.OnStateChanged.Add(this, [this] {
        for (ScreenAnchorAffect& affect : affects) {
            affect.UpdateVfxState();
        }
    });
}

void ScreenAffectsController::OnHidden() {
    if (affectEvents) {
        affectEvents->OnAffectableProcessed.RemoveAll(this);
    }
    game::overrides::DevOverrides().enableUiAffectsVfx.OnStateChanged.RemoveAll(this);
    // Kill and not Stop: the handles are given up, so the next showing spawns new effects.
    for (ScreenAnchorAffect& affect : affects) {
        affect.Kill();
    }
}

// Only the acting ship's own state counts, and only a side that shows its controls sees it.
void ScreenAffectsController::TryProcessAffectable(game::weapons::IAffectable& affectable) {
    game::level::VehicleEntity* acting = teamManager ? teamManager->ActingVehicleEntity() : nullptr;
    // Both sides are compared as IAffectable pointers, because a component with several bases can
    // have an address different from that of its interface part. With no acting ship, or for
    // another ship, the effects stay as they are.
    if (!acting || static_cast<game::weapons::IAffectable*>(&acting->Controller().AffectableComponent()) !=
                       &affectable) {
        return;
    }
    if (!IsControlsVisible(*acting)) {
        // Clears what an earlier acting ship left playing when the turn has passed to a side that
        // shows no controls.
        StopAllAffects();
        return;
    }
    // Each pass settles every entry both ways, so effects of areas the ship has left stop here
    // too. Entries are reached through their type, which relies on the types being distinct: of
    // two alike only the first would be found, and None would throw.
    for (ScreenAnchorAffect& affect : affects) {
        if (affectable.IsAffectingByType(affect.type)) {
            Spawn(affect.type);
        } else {
            Stop(affect.type);
        }
    }
}

// The pointer leads into the affects vector and holds only while that isn't resized. A type with
// no entry gives null, which Spawn and Stop take as nothing to do.
ScreenAnchorAffect* ScreenAffectsController::GetAffectByType(game::AffectType type) {
    if (type == game::AffectType::None) {
        throw InGameScreenException("Given affect type is None");
    }
    const auto found = std::ranges::find(affects, type, &ScreenAnchorAffect::type);
    return found == affects.end() ? nullptr : &*found;
}

void ScreenAffectsController::Spawn(game::AffectType type) {
    if (ScreenAnchorAffect* affect = GetAffectByType(type)) {
        affect->Spawn();
    }
}

void ScreenAffectsController::Stop(game::AffectType type) {
    if (ScreenAnchorAffect* affect = GetAffectByType(type)) {
        affect->Stop();
    }
}

void ScreenAffectsController::StopAllAffects() {
    for (ScreenAnchorAffect& affect : affects) {
        affect.Stop();
    }
}

void ActivateWeaponHelperOverlay::Describe(engine::Schema<ActivateWeaponHelperOverlay>& schema) {
    schema.Field("helperAnimation", &ActivateWeaponHelperOverlay::helperAnimation)
        .Field("showDelay", &ActivateWeaponHelperOverlay::showDelay)
        .Field("fadeDuration", &ActivateWeaponHelperOverlay::fadeDuration);
}

void ActivateWeaponHelperOverlay::Initialize(game::arena::LevelFlowEvents& events) {
    levelFlowEvents = events;
    helperAnimation->SetAlpha(0);
}

void ActivateWeaponHelperOverlay::OnShow() {
    levelFlowEvents->OnShotStarted.Add(this, &ActivateWeaponHelperOverlay::HandleShotStarted);
    levelFlowEvents->OnShootCompleted.Add(this, [this](game::level::Team&) { HideAnimation(); });
    // The touch and tutorial services are optional; without them the hint still appears and goes
    // with the shot events.
    if (const auto touches = CachedServices::TouchService()) {
        touches->OnTouchEnded.Add(this, [this](int, const auto&) { HideAnimation(); });
    }
    if (const auto tutorial = CachedServices::TutorialService()) {
        tutorial->GetTutorialGameEvents().OnRequestShowTapHint.Add(
            this, &ActivateWeaponHelperOverlay::ShowAnimation);
    }
}

void ActivateWeaponHelperOverlay::OnHidden() {
    if (levelFlowEvents) {
        levelFlowEvents->OnShotStarted.RemoveAll(this);
        levelFlowEvents->OnShootCompleted.RemoveAll(this);
    }
    if (const auto touches = CachedServices::TouchService()) {
        touches->OnTouchEnded.RemoveAll(this);
    }
    if (const auto tutorial = CachedServices::TutorialService()) {
        tutorial->GetTutorialGameEvents().OnRequestShowTapHint.RemoveAll(this);
    }
    engine::CompleteTweens(this);
}

void ActivateWeaponHelperOverlay::HandleShotStarted(const std::shared_ptr<game::weapons::ShotData>& shot) {
    const game::weapons::IShooter* shooter = shot ? shot->Shooter() : nullptr;
    // Shots by other actors, and those with no data or no shooter, bring up no hint.
    if (!shooter || shooter->GetActorType() != game::ActorType::Player) {
        return;
    }
    // The delay carries the same id that HideAnimation kills by, so a touch released or a shot
    // completed within showDelay cancels the hint before it is seen.
    engine::DelayedCall(this, showDelay, {this, [this] { ShowAnimation(); }}).SetRealTime().SetId(this);
}

void ActivateWeaponHelperOverlay::ShowAnimation() {
    // Also drops a delay still pending from HandleShotStarted, so a hint the tutorial asks for
    // meanwhile isn't started a second time.
    engine::KillTweens(this);
    engine::TweenFade(this, *helperAnimation, 1, fadeDuration).SetRealTime().SetId(this);
}

void ActivateWeaponHelperOverlay::HideAnimation() {
    // Comes before the alpha check because a delayed hint may still be waiting while the alpha is
    // 0. Returning first would let it appear after the touch that should have dismissed it.
    engine::KillTweens(this);
    // Touches end throughout the battle, mostly with no hint on screen, and those need no fade.
    if (helperAnimation->Alpha() > 0) {
        engine::TweenFade(this, *helperAnimation, 0, fadeDuration).SetRealTime().SetId(this);
    }
}

}  // namespace gui::battle

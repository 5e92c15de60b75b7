/*
 * Turns drags on a joystick into aim changes and shot requests for the acting ship, and shows that
 * ship's power and angle next to it. Both classes take their cue from LevelFlowEvents: Initialize
 * stores the reference, OnShow subscribes through it and OnHidden unsubscribes, so Initialize has
 * to come first. In AimController a press, a drag and a release pass through separate handlers,
 * and the knob's offset at release decides between shooting and resetting. AimInfoOverlay doesn't
 * listen to the joystick; while active it reads the acting ship's aim on every update.
 */
#include "gui/battle/aim_controller.h"

#include <algorithm>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/services/cached_services.h"
#include "gui/battle/battle_gui_helpers.h"
#include "gui/battle/joystick.h"
#include "gui/helpers/gui_helper.h"

namespace gui::battle {

using engine::PointerEventType;
using game::level::VehicleEntity;

// The field names are plain strings, so renaming a member does not rename its field.
void AimController::Describe(engine::Schema<AimController>& schema) {
    schema.Field("aimTrigger", &AimController::aimTrigger)
        .Field("controlStick", &AimController::controlStick)
        .Field("maxDistanceDifference", &AimController::maxDistanceDifference)
        .Field("aimJoystickButton", &AimController::aimJoystickButton)
        .Field("aimStartIcon", &AimController::aimStartIcon)
        .Field("aimResetRadius", &AimController::aimResetRadius);
}

void AimController::Initialize(game::arena::LevelFlowEvents& events) {
    levelFlowEvents = events;
    // The joystick starts out disabled and stays so until an acting entity that shows controls is
    // set.
    SetControlsEnabled(false);
    SetAimStartIconEnabled(false);
}

void AimController::OnShow() {
    levelFlowEvents->OnPlayerActionStarted.Add(
        this, [this](VehicleEntity* entity) { SetActingVehicleEntity(entity); });
    levelFlowEvents->OnActingEntityChanged.Add(this, [this](game::level::Team&, VehicleEntity* entity) {
        // The computer taking over a column does not take the joystick from the player.
        if (!entity || entity->GetActorType() == game::ActorType::Player) {
            SetActingVehicleEntity(entity);
        }
    });
    levelFlowEvents->OnPlayerActionCompleted.Add(this, [this] { SetActingVehicleEntity(nullptr); });
}

void AimController::OnHidden() {
    // The reference can be empty by now, in which case there is nothing left to unsubscribe from.
    if (levelFlowEvents) {
        levelFlowEvents->OnPlayerActionStarted.RemoveAll(this);
        levelFlowEvents->OnActingEntityChanged.RemoveAll(this);
        levelFlowEvents->OnPlayerActionCompleted.RemoveAll(this);
    }
    SetActingVehicleEntity(nullptr);
}

bool AimController::IsHidden() const {
    return !Object().IsActiveSelf();
}

void AimController::SetHidden(bool value) {
    Object().SetActive(!value);
}

void AimController::SetActingVehicleEntity(VehicleEntity* entity) {
    // Setting the same entity again leaves the handlers and the button alone, so two events naming
    // one ship do not disturb a drag in progress.
    if (entity == actingVehicleEntity.Get()) {
        return;
    }
    actingVehicleEntity = entity;
    SetControlsEnabled(entity && IsControlsVisible(*entity));
}

void AimController::SetAimStartIconEnabled(bool value) {
    helpers::SetActiveIfPresent(aimStartIcon, value);
}

bool AimController::ShouldResetAim(engine::Vec2 knobOffset) const {
    // Compares squares, which avoids a root. With a radius of 24 the limit is 576: a knob at (10,
    // 20) gives 500 and resets, while one at (24, 0) gives exactly 576 and does not.
    return knobOffset.x * knobOffset.x + knobOffset.y * knobOffset.y < aimResetRadius * aimResetRadius;
}

// Enabling twice must not add the handlers twice: a change of leader within one action enables again.
void AimController::SetControlsEnabled(bool value) {
    // Handlers are cleared in both cases, so disabling also cuts off a drag that is under way: its
    // later events reach nothing here.
    aimTrigger->ClearHandlers();
    if (value) {
        aimTrigger->On(PointerEventType::BeginDrag).Add(this, &AimController::StartMove);
        aimTrigger->On(PointerEventType::Drag).Add(this, &AimController::MoveAim);
        aimTrigger->On(PointerEventType::PointerDown).Add(this, &AimController::StartAiming);
        aimTrigger->On(PointerEventType::PointerUp).Add(this, &AimController::FinishAiming);
    }
    aimTrigger->SetEnabled(value);
    aimJoystickButton->SetInteractable(value);
    isControlsEnabled = value;
}

game::vehicles::VehicleController* AimController::ActingVehicle() const {
    return actingVehicleEntity ? &actingVehicleEntity->Controller() : nullptr;
}

void AimController::StartAiming(const engine::PointerEvent& /*event*/) {
    SetPressed(*aimJoystickButton, true);
    levelFlowEvents->StartPlayerAiming();
}

// Runs at the start of a drag, not at the press, so a plain tap never shows the icon.
void AimController::StartMove(const engine::PointerEvent& /*event*/) {
    SetAimStartIconEnabled(true);
}

engine::Vec2 AimController::LayoutDelta(const engine::PointerEvent& event) const {
    // Both ends of the movement are converted and then subtracted, so the stick's own position
    // cancels out. This matters because MoveAim shifts the stick during the drag.
    return controlStick->ScreenToLocal(event.position) -
           controlStick->ScreenToLocal(event.position - event.delta);
}

void AimController::MoveAim(const engine::PointerEvent& event) {
    const engine::Vec2 delta = LayoutDelta(event);
    if (auto* vehicle = ActingVehicle()) {
        // The ship receives the whole delta, even when the knob is held at its limit below. A drag
        // of (-10, -5) moves the aim by (20, 10).
        vehicle->MoveAim(delta * InverseAimDirectionMultiplier);
    }
    // The clamp limits the knob's distance from its centre, not each axis. With a limit of 110, a
    // knob at (100, 0) dragged by (30, 0) stops at (110, 0).
    controlStick->SetAnchoredPosition(
        ClampLength(controlStick->AnchoredPosition() + delta, maxDistanceDifference));
}

void AimController::FinishAiming(const engine::PointerEvent& /*event*/) {
    // Has to run before the knob is recentred, because it reads the knob's offset. At (0, 0) a
    // release would look like a return to the centre and reset the aim in place of shooting.
    TryRequestShoot();
    controlStick->SetAnchoredPosition({0, 0});
    SetPressed(*aimJoystickButton, false);
    SetAimStartIconEnabled(false);
    levelFlowEvents->FinishPlayerAiming();
}

void AimController::TryRequestShoot() {
    auto* vehicle = ActingVehicle();
    // A tap without a drag leaves the knob at the centre, so it resets the aim too. When
    // canModifyAim is false the offset is not considered and the release requests a shot.
    if (vehicle && vehicle->canModifyAim && ShouldResetAim(controlStick->AnchoredPosition())) {
        vehicle->ResetAim();
        return;
    }
    OnShootRequested.Raise();
}

void AimInfoOverlay::Describe(engine::Schema<AimInfoOverlay>& schema) {
    schema.Field("container", &AimInfoOverlay::container)
        .Field("powerText", &AimInfoOverlay::powerText)
        .Field("angleText", &AimInfoOverlay::angleText)
        .Field("tankPositionOffset", &AimInfoOverlay::tankPositionOffset)
        .Field("maxAngleOffsetX", &AimInfoOverlay::maxAngleOffsetX)
        .Field("fadeDuration", &AimInfoOverlay::fadeDuration);
}

void AimInfoOverlay::Initialize(const AimInfoOverlaySettings& overlaySettings,
                                engine::RectTransform& parent) {
    settings = overlaySettings;
    rectangle = *Object().GetComponent<engine::RectTransform>();
    // Measured once here; a later change of width would not reach the clamping in UpdatePosition.
    overlayExtentsX = rectangle->Width() / 2;
    parentRectangle = parent;
    DeactivateInstantly();
}

void AimInfoOverlay::OnShow() {
    settings.levelFlowEvents->OnPlayerActionStarted.Add(this, &AimInfoOverlay::HandlePlayerActionStarted);
    settings.levelFlowEvents->OnPlayerActionCompleted.Add(this, [this] { SetOverlayActive(false); });
}

void AimInfoOverlay::OnHidden() {
    if (settings.levelFlowEvents) {
        settings.levelFlowEvents->OnPlayerActionStarted.RemoveAll(this);
        settings.levelFlowEvents->OnPlayerActionCompleted.RemoveAll(this);
    }
    DeactivateInstantly();
}

void AimInfoOverlay::HandlePlayerActionStarted(VehicleEntity* entity) {
    if (!entity || !IsAimInfoVisible(*entity)) {
        SetOverlayActive(false);
        return;
    }
    SetOverlayActive(true);
    // Places and fills the overlay at once, so that the fade-in does not begin with the previous
    // ship's position and numbers.
    UpdateFromActingVehicle();
}

void AimInfoOverlay::CustomUpdate(float /*deltaTime*/) {
    UpdateFromActingVehicle();
}

// Goes from world to screen through the level camera, then into the parent's local space, so that
// layout offsets can be added to the result.
engine::Vec2 AimInfoOverlay::ConvertCameraPoint(engine::Vec2 world) const {
    return parentRectangle->ScreenToLocal(settings.levelMainCamera->WorldToScreenPoint(world));
}

void AimInfoOverlay::UpdateFromActingVehicle() {
    VehicleEntity* entity = settings.teamManager->ActingVehicleEntity();
    // Without an acting ship the overlay keeps its last position and texts.
    if (!entity) {
        return;
    }
    const game::vehicles::VehicleController& vehicle = entity->Controller();
    UpdatePosition(vehicle);
    UpdateTexts(vehicle);
}

float AimInfoOverlay::EaseOut(float t) {
    return 1 - (1 - t) * (1 - t);
}

void AimInfoOverlay::UpdatePosition(const game::vehicles::VehicleController& aimSource) {
    const engine::Vec2 aim = aimSource.AimVector();
    const engine::Vec2 base = ConvertCameraPoint(engine::Vec2(aimSource.Object().Position()));
    const float minX = ConvertCameraPoint(engine::Vec2(settings.tankMotionBounds.Min())).x + overlayExtentsX;
    const float maxX = ConvertCameraPoint(engine::Vec2(settings.tankMotionBounds.Max())).x - overlayExtentsX;
    const engine::Vec2 direction = engine::Normalized(aim);
    float shift = 0;
    if (direction.y >= 0) {
        // Moves the overlay sideways, away from the aim, more as the aim gets steeper. For a unit
        // direction the eased value equals 1 - x²: a level aim gives 0, 45 degrees gives 0.5 and
        // straight up gives 1. With maxAngleOffsetX at 175, that is 0, 87.5 and 175 units, to the
        // left when x is zero or positive. Aims below level get no shift.
        const float eased = EaseOut(1 - std::abs(direction.x));
        shift = direction.x >= 0 ? -eased : eased;
    }
    float x = base.x + tankPositionOffset.x + shift * maxAngleOffsetX;
    // std::clamp requires its lower bound not to exceed the upper. Bounds narrower than the
    // overlay break that: from 0 to 150 with a half-width of 100, minX is 100 and maxX is 50, so
    // the step is skipped.
    if (minX <= maxX) {
        x = std::clamp(x, minX, maxX);
    }
    // The camera may put the acting ship at the screen's edge, where the read-out must still be whole.
    const engine::Rect screen = parentRectangle->LocalRect();
    // Comes after the motion bounds so that the screen's edge has the last word. The same guard
    // covers a parent narrower than the overlay.
    if (screen.Min().x + overlayExtentsX <= screen.Max().x - overlayExtentsX) {
        x = std::clamp(x, screen.Min().x + overlayExtentsX, screen.Max().x - overlayExtentsX);
    }
    rectangle->SetAnchoredPosition({x, base.y + tankPositionOffset.y});
}

void AimInfoOverlay::UpdateTexts(const game::vehicles::VehicleController& aimSource) {
    const engine::Vec2 aim = aimSource.AimVector();
    // An aim of length 1 reads as 100, and 0.756 as 76.
    powerText->SetText(std::to_string(engine::RoundToInt(engine::Length(aim) * 100)));
    const engine::Vec2 right = aimSource.Object().Right();
    // Measured from the side the ship faces, and negated for the left, so that mirrored aims read
    // alike. With right at (1, 0), an aim of (1, 1) facing right and one of (-1, 1) facing left
    // show the same number.
    const float angle = aimSource.Direction() == game::vehicles::VehicleDirection::Right
                            ? engine::SignedAngle(right, aim)
                            : -engine::SignedAngle(-right, aim);
    angleText->SetText(std::to_string(engine::RoundToInt(angle)) + "°");
}

void AimInfoOverlay::SetOverlayActive(bool value) {
    // Acting only on a change keeps Register and Unregister paired, however often the events
    // repeat a state.
    if (value == isActive) {
        return;
    }
    if (value) {
        game::services::CachedServices::Updater()->Register(this);
    } else {
        // Updates stop as the fade-out begins, so the last position and numbers stay put while the
        // overlay disappears.
        game::services::CachedServices::Updater()->Unregister(this);
    }
    // A fade still running the other way has to end first, or both would drive the same alpha.
    engine::KillTweens(this);
    engine::TweenFade(this, *container, value ? 1.f : 0.f, fadeDuration).SetId(this);
    isActive = value;
}

void AimInfoOverlay::DeactivateInstantly() {
    // Initialize also calls this, before anything was registered, hence the test.
    if (isActive) {
        game::services::CachedServices::Updater()->Unregister(this);
    }
    // The tween goes before the alpha is set, since a live fade would overwrite the zero.
    engine::KillTweens(this);
    container->SetAlpha(0);
    isActive = false;
}

}  // namespace gui::battle

/*
 * Turns a sideways drag of the knob into StartMove and FinishMove calls on the acting vehicle. The
 * knob reports its side on each drag that leaves it off centre, and the controller calls the
 * vehicle only when a move begins or the side flips. Letting go of the knob or completing the
 * player's action ends the move. Level events choose the acting vehicle, and the joystick works
 * only while that vehicle shows controls and is not blocked. Initialize must run before OnShow,
 * which subscribes to the events it stored.
 */
#include "gui/battle/move_controller.h"

#include <cmath>
#include <limits>

#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/terrain/motion/terrain_motion.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/vehicles/vehicle_events.h"
#include "gui/battle/battle_gui_helpers.h"
#include "gui/battle/joystick.h"

namespace gui::battle {

using engine::PointerEventType;
using game::level::VehicleEntity;

namespace {

// The limit is about 9.4e-38, so in practice only a knob at the very centre counts as zero, and
// one at 0.01 still has a side.
bool IsApproximatelyZero(float value) {
    return std::abs(value) < 8 * std::numeric_limits<float>::min();
}

}  // namespace

void MotionJoystickController::Describe(engine::Schema<MotionJoystickController>& schema) {
    schema.Field("targetEventTrigger", &MotionJoystickController::targetEventTrigger)
        .Field("targetControl", &MotionJoystickController::targetControl)
        .Field("joystickButton", &MotionJoystickController::joystickButton)
        .Field("maxMotionDistance", &MotionJoystickController::maxMotionDistance);
}

bool MotionJoystickController::IsEnabled() const {
    return joystickButton->IsInteractable();
}

void MotionJoystickController::Enable() {
    // RefreshJoystick may enable a joystick that is already enabled, so the earlier handlers go
    // first.
    targetEventTrigger->ClearHandlers();
    targetEventTrigger->On(PointerEventType::PointerDown)
        .Add(this, &MotionJoystickController::HandlePointerDown);
    targetEventTrigger->On(PointerEventType::PointerUp).Add(this, &MotionJoystickController::HandlePointerUp);
    targetEventTrigger->On(PointerEventType::Drag).Add(this, &MotionJoystickController::HandlePointerDrag);
    targetEventTrigger->SetEnabled(true);
    joystickButton->SetInteractable(true);
}

// Stops input only: the knob's place and pressed look stay until ResetState, and no release is
// raised.
void MotionJoystickController::Disable() {
    joystickButton->SetInteractable(false);
    targetEventTrigger->SetEnabled(false);
    targetEventTrigger->ClearHandlers();
}

void MotionJoystickController::ResetState() {
    targetControl->SetAnchoredPosition({0, 0});
    SetPressed(*joystickButton, false);
}

void MotionJoystickController::HandlePointerDown(const engine::PointerEvent& /*event*/) {
    SetPressed(*joystickButton, true);
}

void MotionJoystickController::HandlePointerUp(const engine::PointerEvent& /*event*/) {
    ResetState();
    OnControlReleased.Raise();
}

void MotionJoystickController::HandlePointerDrag(const engine::PointerEvent& event) {
    // In layout units, so that the knob follows the finger at every window size.
    const float dx = targetControl->ScreenToLocal(event.position).x -
                     targetControl->ScreenToLocal(event.position - event.delta).x;
    // With y held at 0, the clamp is a limit on both sides: for a limit of 90, a knob at 80
    // dragged by 25 stops at 90, and one at -80 dragged by -25 stops at -90.
    const engine::Vec2 knob = ClampLength({targetControl->AnchoredPosition().x + dx, 0}, maxMotionDistance);
    targetControl->SetAnchoredPosition(knob);
    // At the centre there is no side to report, so a move under way goes on in its last direction.
    if (IsApproximatelyZero(knob.x)) {
        return;
    }
    OnControlDrag.Raise(knob.x > 0 ? 1.f : -1.f);
}

void MoveController::Describe(engine::Schema<MoveController>& schema) {
    schema.Field("joystickController", &MoveController::joystickController)
        .Field("freezeOverlay", &MoveController::freezeOverlay);
}

void MoveController::Initialize(game::arena::LevelFlowEvents& events) {
    levelFlowEvents = events;
    joystickController->Disable();
    if (freezeOverlay) {
        freezeOverlay->Object().SetActive(false);
    }
}

void MoveController::OnShow() {
    levelFlowEvents->OnPlayerActionStarted.Add(
        this, [this](VehicleEntity* entity) { SetActingVehicleEntity(entity); });
    // An entity that is not the player's leaves the current one in place; null clears it.
    levelFlowEvents->OnActingEntityChanged.Add(this, [this](game::level::Team&, VehicleEntity* entity) {
        if (!entity || entity->GetActorType() == game::ActorType::Player) {
            SetActingVehicleEntity(entity);
        }
    });
    levelFlowEvents->OnPlayerActionCompleted.Add(this, &MoveController::HandlePlayerActionCompleted);
    joystickController->OnControlReleased.Add(this, &MoveController::FinishMovement);
    joystickController->OnControlDrag.Add(this, &MoveController::HandleDrag);
}

void MoveController::OnHidden() {
    if (levelFlowEvents) {
        levelFlowEvents->OnPlayerActionStarted.RemoveAll(this);
        levelFlowEvents->OnActingEntityChanged.RemoveAll(this);
        levelFlowEvents->OnPlayerActionCompleted.RemoveAll(this);
    }
    joystickController->OnControlReleased.RemoveAll(this);
    joystickController->OnControlDrag.RemoveAll(this);
    SetActingVehicleEntity(nullptr);
}

bool MoveController::IsHidden() const {
    return !Object().IsActiveSelf();
}

void MoveController::SetHidden(bool value) {
    Object().SetActive(!value);
}

void MoveController::SetActingVehicleEntity(VehicleEntity* entity) {
    // The same entity again causes no refresh; changes in its blocking arrive through the
    // subscription below.
    if (entity == actingVehicleEntity.Get()) {
        return;
    }
    // Without this, the former vehicle's blocking changes would still refresh the joystick.
    if (actingVehicleEntity) {
        actingVehicleEntity->Controller().ReadOnlyVehicleEvents().OnMovementBlockingChanged.RemoveAll(
            &blockingSubscription);
    }
    actingVehicleEntity = entity;
    if (entity && IsControlsVisible(*entity)) {
        // The separate owner lets RemoveAll above take away just this handler. It reads the
        // current entity when called instead of capturing the pointer.
        entity->Controller().ReadOnlyVehicleEvents().OnMovementBlockingChanged.Add(
            &blockingSubscription, [this] { RefreshJoystick(actingVehicleEntity.Get()); });
    }
    RefreshJoystick(entity);
}

void MoveController::RefreshJoystick(VehicleEntity* entity) {
    const bool controlled = entity && IsControlsVisible(*entity);
    // Implies `controlled`, so the frost never shows over a vehicle without visible controls, and
    // a null entity is not asked.
    const bool blocked = controlled && entity->Controller().IsMovementBlocked();
    joystickController->SetEnabled(controlled && !blocked);
    if (freezeOverlay) {
        freezeOverlay->Object().SetActive(blocked);
    }
}

void MoveController::FinishMovement() {
    if (actingVehicleEntity) {
        actingVehicleEntity->Controller().FinishMove();
    }
    // Cleared even without a vehicle, so that the next drag begins with StartMove.
    wasMoveStarted = false;
}

void MoveController::HandleDrag(float direction) {
    if (!actingVehicleEntity) {
        return;
    }
    game::vehicles::VehicleController& vehicle = actingVehicleEntity->Controller();
    if (!wasMoveStarted) {
        vehicle.StartMove(direction);
        wasMoveStarted = true;
        requestedDirection = direction;
    }
    const bool movingRight = requestedDirection > 0;
    // After a start at 1, further drags at 1 do nothing; the first at -1 finishes the move, starts
    // one at -1 and stores -1.
    if ((movingRight && direction <= 0) || (!movingRight && direction >= 0)) {
        vehicle.FinishMove();
        vehicle.StartMove(direction);
        requestedDirection = direction;
    }
}

void MoveController::HandlePlayerActionCompleted() {
    // ResetState raises no release, so the move is finished explicitly, and before the entity is
    // cleared, since FinishMovement needs it.
    joystickController->ResetState();
    FinishMovement();
    SetActingVehicleEntity(nullptr);
}

}  // namespace gui::battle

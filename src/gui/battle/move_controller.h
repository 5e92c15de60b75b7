#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/services/ui/ui_lifecycle_followers.h"

namespace engine {
class Button;
class EventTrigger;
class RectTransform;
struct PointerEvent;
}  // namespace engine

namespace game::arena {
class LevelFlowEvents;
}  // namespace game::arena

namespace game::level {
class VehicleEntity;
}  // namespace game::level

namespace gui::battle {

// A knob that slides left and right and reports only which way it points.
class MotionJoystickController final : public engine::Component {
public:
    engine::Event<float> OnControlDrag;  // -1 left, +1 right.
    engine::Event<> OnControlReleased;

    static void Describe(engine::Schema<MotionJoystickController>& schema);

    bool IsEnabled() const;
    void SetEnabled(bool value) {
        if (value) {
            Enable();
        } else {
            Disable();
        }
    }
    // Idempotent: enabling again adds no second set of handlers.
    void Enable();
    void Disable();
    void ResetState();

private:
    void HandlePointerDown(const engine::PointerEvent& event);
    void HandlePointerUp(const engine::PointerEvent& event);
    void HandlePointerDrag(const engine::PointerEvent& event);

    engine::Ref<engine::EventTrigger> targetEventTrigger;
    engine::Ref<engine::RectTransform> targetControl;
    engine::Ref<engine::Button> joystickButton;
    float maxMotionDistance = 90;  // Layout units.
};

// Drives the acting ship along the ground from the joystick, and shows the frost over it while the ship
// cannot move.
class MoveController final : public engine::Component,
                             public game::services::IUiShowable,
                             public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<MoveController>& schema);

    void Initialize(game::arena::LevelFlowEvents& levelFlowEvents);
    void OnShow() override;
    void OnHidden() override;

    bool IsHidden() const;
    void SetHidden(bool value);
    game::level::VehicleEntity* ActingVehicleEntity() const { return actingVehicleEntity.Get(); }
    void SetActingVehicleEntity(game::level::VehicleEntity* entity);

private:
    void RefreshJoystick(game::level::VehicleEntity* entity);
    void FinishMovement();
    void HandleDrag(float direction);
    void HandlePlayerActionCompleted();

    engine::Ref<MotionJoystickController> joystickController;
    engine::Ref<engine::RectTransform> freezeOverlay;

    engine::Ref<game::arena::LevelFlowEvents> levelFlowEvents;
    bool wasMoveStarted = false;
    // The sign of the last move asked of the vehicle during this touch. A refused start (a wall or a
    // tutorial's one-way sailing) leaves the vehicle's own direction as it was, so the reverse is judged
    // against what was asked.
    float requestedDirection = 0;
    // The level may go before the screen has hidden.
    engine::Ref<game::level::VehicleEntity> actingVehicleEntity;
    engine::Owner blockingSubscription;
};

}  // namespace gui::battle

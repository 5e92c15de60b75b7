#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/services/ui/ui_lifecycle_followers.h"
#include "game/services/updater_service.h"
#include "gui/battle/in_game_screen_settings.h"

namespace engine {
class Button;
class CanvasGroup;
class EventTrigger;
class RectTransform;
class Text;
struct PointerEvent;
}  // namespace engine

namespace game::vehicles {
class VehicleController;
}

namespace gui::battle {

// The aim joystick: a drag turns and stretches the acting ship's aim, and lifting the finger fires, unless
// the knob came back near the centre, which resets the aim. It acts only for a ship whose team shows
// controls.
class AimController final : public engine::Component,
                            public game::services::IUiShowable,
                            public game::services::IUiHiddenable {
public:
    static constexpr float InverseAimDirectionMultiplier = -2;  // Dragging back aims forward.

    engine::Event<> OnShootRequested;

    static void Describe(engine::Schema<AimController>& schema);

    void Initialize(game::arena::LevelFlowEvents& levelFlowEvents);
    void OnShow() override;
    void OnHidden() override;

    bool IsHidden() const;
    void SetHidden(bool value);
    game::level::VehicleEntity* ActingVehicleEntity() const { return actingVehicleEntity.Get(); }
    void SetActingVehicleEntity(game::level::VehicleEntity* entity);
    void SetAimStartIconEnabled(bool value);
    // Whether a release with the knob at that offset, in layout units, resets the aim.
    bool ShouldResetAim(engine::Vec2 knobOffset) const;

private:
    void SetControlsEnabled(bool value);
    void StartAiming(const engine::PointerEvent& event);
    void StartMove(const engine::PointerEvent& event);
    void MoveAim(const engine::PointerEvent& event);
    void FinishAiming(const engine::PointerEvent& event);
    void TryRequestShoot();
    // The drag's movement in layout units, so that aiming feels the same at every window size.
    engine::Vec2 LayoutDelta(const engine::PointerEvent& event) const;
    game::vehicles::VehicleController* ActingVehicle() const;

    engine::Ref<engine::EventTrigger> aimTrigger;
    engine::Ref<engine::RectTransform> controlStick;
    float maxDistanceDifference = 110;  // Layout units.
    engine::Ref<engine::Button> aimJoystickButton;
    engine::Ref<engine::SceneObject> aimStartIcon;
    float aimResetRadius = 24;  // Layout units.

    engine::Ref<game::arena::LevelFlowEvents> levelFlowEvents;
    // The level may go before the screen has hidden.
    engine::Ref<game::level::VehicleEntity> actingVehicleEntity;
    bool isControlsEnabled = false;
};

// The power and angle of the shot, beside the acting ship while it acts, for a team that shows them.
class AimInfoOverlay final : public engine::Component,
                             public game::services::IUiShowable,
                             public game::services::IUiHiddenable,
                             public game::services::IUpdatable {
public:
    static void Describe(engine::Schema<AimInfoOverlay>& schema);

    void Initialize(const AimInfoOverlaySettings& settings, engine::RectTransform& parentRectangle);
    void OnShow() override;
    void OnHidden() override;
    void CustomUpdate(float deltaTime) override;

private:
    void HandlePlayerActionStarted(game::level::VehicleEntity* entity);
    void UpdateFromActingVehicle();
    // 1 − (1 − t)², an ease-out over 0 to 1.
    static float EaseOut(float t);
    void UpdatePosition(const game::vehicles::VehicleController& aimSource);
    void UpdateTexts(const game::vehicles::VehicleController& aimSource);
    void SetOverlayActive(bool value);
    void DeactivateInstantly();
    engine::Vec2 ConvertCameraPoint(engine::Vec2 world) const;

    engine::Ref<engine::CanvasGroup> container;
    engine::Ref<engine::Text> powerText;
    engine::Ref<engine::Text> angleText;
    engine::Vec2 tankPositionOffset{0, 175};  // Layout units from the ship.
    float maxAngleOffsetX = 175;              // Layout units to the side, at the steepest aim.
    float fadeDuration = 0.2f;                // Seconds of game time.

    AimInfoOverlaySettings settings;
    engine::Ref<engine::RectTransform> rectangle;
    engine::Ref<engine::RectTransform> parentRectangle;
    float overlayExtentsX = 0;  // Half the overlay's width, in layout units.
    bool isActive = false;
};

}  // namespace gui::battle

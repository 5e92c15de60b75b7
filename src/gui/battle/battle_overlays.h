#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/enums.h"
#include "game/media/particle_system_wrapper.h"
#include "game/services/ui/ui_lifecycle_followers.h"
#include "game/services/updater_service.h"
#include "gui/battle/in_game_screen_settings.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game::arena {
class LevelFlowEvents;
}  // namespace game::arena

namespace game::vehicles {
class VehicleController;
}

namespace game::weapons {
class AffectEvents;
class IAffectable;
class ShotData;
}  // namespace game::weapons

namespace gui::battle {

// What every pointer of one screen reads: the cameras, the visible area and the band the pointers run along.
struct PointerSettings {
    engine::Ref<engine::Camera> levelMainCamera;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::RectTransform> screenRectangle;
    engine::Ref<engine::RectTransform> pointersRectangle;
};

// An arrow at the screen's edge, at the height of a ship that is out of view, pointing its way.
class Pointer final : public engine::Component {
public:
    static void Describe(engine::Schema<Pointer>& schema);

    void Initialize(const PointerSettings& settings, game::vehicles::VehicleController& vehicle);
    void OnShow();
    void Deinitialize();
    void CustomUpdate();

    bool IsActive() const;
    void SetIsActive(bool value);
    game::vehicles::VehicleController* TargetVehicle() const { return targetVehicle.Get(); }

private:
    // The ship's place as a local point of the screen's rectangle.
    engine::Vec2 GetScreenRectPosition(engine::Vec2 worldPosition) const;
    bool IsTankInvisible(engine::Vec2 localPoint) const;
    void TryShowPointer(bool show, engine::Vec2 localPoint);
    void Rotate(bool isLeft);

    engine::Ref<engine::RectTransform> rectangle;
    std::optional<PointerSettings> pointerSettings;  // None until Initialize and after Deinitialize.
    engine::Ref<game::vehicles::VehicleController> targetVehicle;
};

// The pointers of the ships named in the screen's settings, from the screen's initialization until it hides.
// A sinking ship's pointer goes, and the others wait until it has sunk.
class PointersController final : public engine::Component,
                                 public game::services::IUiShowable,
                                 public game::services::IUiHiddenable,
                                 public game::services::IUpdatable {
public:
    static void Describe(engine::Schema<PointersController>& schema);

    // Throws UiException when the root is the controller's own rectangle.
    void Initialize(const PointersSettings& settings, engine::RectTransform& screenRectangle);
    void OnShow() override;
    void OnHidden() override;
    void CustomUpdate(float deltaTime) override;

    bool IsPointersHidden() const;
    void SetIsPointersHidden(bool value);

private:
    void CreatePointers();
    void CreatePointer(const engine::Template<Pointer>& pointerTemplate,
                       game::vehicles::VehicleController& vehicle);
    void HandleVehicleKilled(game::vehicles::VehicleController& vehicle);
    void HandleVehicleDeathCompleted(game::vehicles::VehicleController& vehicle);
    void DestroyPointer(game::vehicles::VehicleController& vehicle, Pointer& pointer, bool isDeathAwaited);
    void DestroyAllPointers();

    engine::Template<Pointer> leftVehiclePointerTemplate;
    engine::Template<Pointer> rightVehiclePointerTemplate;
    engine::Ref<engine::RectTransform> pointersRoot;

    PointersSettings pointersSettings;
    engine::Ref<engine::RectTransform> screenRectangle;
    std::map<const game::vehicles::VehicleController*, engine::Ref<Pointer>> createdPointers;
    bool isRegistered = false;
};

// A screen-wide effect for one kind of area affect, played while the acting ship stands in it.
struct ScreenAnchorAffect {
    static void Describe(engine::Schema<ScreenAnchorAffect>& schema);

    // Throws InGameScreenException when no effect could be made.
    void Spawn();
    void Stop();
    void Kill();
    // Follows the developer switch for the interface's affect effects.
    void UpdateVfxState();

    game::AffectType type = game::AffectType::None;
    engine::Ref<engine::SceneObject> anchor;
    engine::Template<game::media::ParticleSystemWrapper> affectTemplate;

    game::media::EffectHandle createdAffect;
    bool isMarkedAsActive = false;  // The acting ship stands in the area, whether or not the effect shows.
    bool isPlaying = false;
};

// Fire, frost or radiation around the screen's edges while the player's acting ship is in such an area.
class ScreenAffectsController final : public engine::Component,
                                      public game::services::IUiShowable,
                                      public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<ScreenAffectsController>& schema);

    void Initialize(game::weapons::AffectEvents& affectEvents, game::level::TeamManager& teamManager);
    void OnShow() override;
    void OnHidden() override;

    // Throw InGameScreenException for the type None.
    void Spawn(game::AffectType type);
    void Stop(game::AffectType type);
    ScreenAnchorAffect* GetAffectByType(game::AffectType type);

private:
    void TryProcessAffectable(game::weapons::IAffectable& affectable);
    void StopAllAffects();

    std::vector<ScreenAnchorAffect> affects;
    engine::Ref<game::weapons::AffectEvents> affectEvents;
    engine::Ref<game::level::TeamManager> teamManager;
};

// "Tap!": shown while the player's own shot has flown a moment, or when the tutorial asks; gone at the next
// touch's release or when the shot ends.
class ActivateWeaponHelperOverlay final : public engine::Component,
                                          public game::services::IUiShowable,
                                          public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<ActivateWeaponHelperOverlay>& schema);

    void Initialize(game::arena::LevelFlowEvents& events);
    void OnShow() override;
    void OnHidden() override;

    void ShowAnimation();
    void HideAnimation();

private:
    void HandleShotStarted(const std::shared_ptr<game::weapons::ShotData>& shot);

    engine::Ref<engine::CanvasGroup> helperAnimation;
    float showDelay = 1;        // Seconds of real time after the shot starts.
    float fadeDuration = 0.3f;  // Seconds of real time.
    engine::Ref<game::arena::LevelFlowEvents> levelFlowEvents;
};

}  // namespace gui::battle

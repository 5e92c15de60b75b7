#pragma once

#include <stdexcept>
#include <vector>

#include "engine/animation/virtual_camera.h"
#include "engine/assets/asset.h"
#include "engine/core/enum.h"
#include "game/battle/arena/updater_registration.h"
#include "game/services/updater_service.h"

namespace game::arena {
class FeedbackEvents;
}  // namespace game::arena

namespace game::weapons {
class WeaponCameraController;
}  // namespace game::weapons

namespace game::level {

enum class InGameCameraType { None, Vehicle_Main, Vehicle_Additional, Weapon, Death, Intro_Level, Bonus_Box };
BOOST_DESCRIBE_ENUM(InGameCameraType, None, Vehicle_Main, Vehicle_Additional, Weapon, Death, Intro_Level,
                    Bonus_Box)

// clang-format off
struct VirtualCameraNotExistException : std::runtime_error { explicit VirtualCameraNotExistException(InGameCameraType type); };
struct WeaponGroupNotExistException : std::runtime_error { explicit WeaponGroupNotExistException(int cameraPriority); };
// clang-format on

// How the battle's cameras open a level, follow the acting ship and wait at the end: one record in content,
// read by the turn flow's states. Heights are world units, a camera size is half the view's height in world
// units, and delays are seconds of game time.
struct CameraConfig {
    static void Describe(engine::Schema<CameraConfig>& schema);

    // Where the intro opens: above the point between the acting ship and its opponent.
    float introStartCameraHeight = 300;
    // Where it goes down to, above that point and then above each column's first ship.
    float introCameraHeight = 35;
    float introStartCameraSize = 173;
    // The point that a vehicle camera follows, above the acting ship, on every turn.
    float introFirstPlayerViewpointHeight = 10;
    float firstPlayerViewpointPositionLerpCoefficient = 0.5f;  // 0 at the acting vehicle, 1 at its opponent.
    float introFirstPlayerCameraSize = 80;                     // Over the right-hand column.
    float introSecondPlayerCameraSize = 80;                    // Over the left-hand column.
    float introStartDelay = 0.5f;                              // Before the view goes down.
    float introEndDelay = 2.2f;  // Over the left-hand column, before the battle begins.
    float introStatesDelay = 2;  // Low over the middle, then over the right-hand column.
    float endOfLevelDelay = 3;   // Once the battle is decided, before its result goes out.
};

// Carries the point that one vehicle camera follows, and zooms that camera out as the aim grows stronger.
// On a screen narrower than its camera's reference aspect, an aiming view keeps the reference width. The
// objects it is told to frame (the opponents of the acting ship) stay in view beside the ship: the view
// slides toward them, then widens as a narrow screen would while aiming, then grows.
class TankCameraController final : public engine::Component, public services::IUpdatable {
public:
    static void Describe(engine::Schema<TankCameraController>& schema);

    void Initialize(engine::VirtualCamera& camera);
    void Deinitialize();
    void CustomUpdate(float deltaTime) override;

    void SetupViewpoint(engine::SceneObject& newViewpoint, engine::Vec2 offset);
    // Those that are destroyed drop out; none frames the viewpoint alone.
    void SetupFramedObjects(std::vector<engine::Ref<engine::SceneObject>> objects);
    // 0 gives the smallest size and 1 the largest.
    void SetupZoomRatio(float value);
    // Leads the view toward where the ship aims, so that the target comes into sight.
    void SetupAimLead(engine::Vec2 aimVector);
    void ResetZoom();

private:
    // Moves the view's centre and grows its size and widening as little as keeps the framed objects in view.
    void KeepFramedInView(engine::Vec2& position, float& size, float& widening) const;

    // Half the view's height in world units: out of aim, and at the weakest and strongest aim.
    float baseCameraSize = 85;
    float minCameraSize = 15;
    float maxCameraSize = 65;
    float softSizeLerpFactor = 5;  // Per second; the lead follows at the same pace.
    float aimLeadDistance = 0;     // World units ahead of the ship at full strength.
    float framingMargin = 0;  // World units from a framed object's or the ship's centre to the view's side.

    engine::Ref<engine::VirtualCamera> virtualCamera;
    engine::Ref<engine::SceneObject> viewpoint;
    std::vector<engine::Ref<engine::SceneObject>> framedObjects;
    engine::Vec2 dragDelta{0};  // The viewpoint's offset from the object it follows, in world units.
    // Now and where they ease to: world units, and the sizes above.
    engine::Vec2 aimLead{0};
    engine::Vec2 desiredAimLead{0};
    float cameraSize = 0;
    float desiredCameraSize = 0;
    // How far the camera keeps its reference width on a narrow screen: wholly while aiming, so that both
    // columns show, and not at all otherwise, so that the acting ship stays large.
    float narrowWidening = 0;
    float desiredNarrowWidening = 0;
    arena::UpdaterRegistration registration;
};

// Eases the intro camera from one size to the next.
class IntroCameraController final : public engine::Component, public services::IUpdatable {
public:
    static void Describe(engine::Schema<IntroCameraController>& schema);

    void Initialize(engine::VirtualCamera& camera);
    void Deinitialize();
    void CustomUpdate(float deltaTime) override;

    float CameraSize() const { return cameraSize; }
    // Reached over the next moments.
    void SetCameraSize(float value) { desiredCameraSize = value; }

private:
    float softSizeLerpFactor = 2;  // Per second.

    engine::Ref<engine::VirtualCamera> virtualCamera;
    // Half the view's height in world units, now and where it eases to.
    float cameraSize = 0;
    float desiredCameraSize = 0;
    arena::UpdaterRegistration registration;
};

// Keeps the rig's virtual cameras inside the battlefield's visible bounds, at whatever aspect the screen has.
class ConfinerController {
public:
    void Initialize(const engine::Bounds& visibleBounds, const std::vector<engine::VirtualCamera*>& cameras);
    // Confines one camera to the bounds; nothing for none.
    void SetupCameraConfiner(engine::VirtualCamera* confiner) const;
    const engine::Bounds& ColliderBounds() const { return colliderBounds; }

private:
    engine::Bounds colliderBounds;
};

// The battle's camera rig. The turn flow says which virtual camera matters now and the brain blends to it;
// two vehicle cameras take turns, so that passing the turn is a blend too. No view leaves the battlefield.
class CameraController final : public engine::Component {
public:
    // One virtual camera of the rig, and the priority it takes while active.
    struct VirtualCameraInfo {
        static void Describe(engine::Schema<VirtualCameraInfo>& schema);

        InGameCameraType cameraType = InGameCameraType::None;
        engine::Ref<engine::VirtualCamera> virtualCamera;
        int activatedPriority = 0;
    };

    // Every step, once the main camera is in place.
    engine::Event<> OnCameraUpdated;

    static void Describe(engine::Schema<CameraController>& schema);

    void Initialize(arena::FeedbackEvents& feedback, const engine::Bounds& visibleBounds);
    void Deinitialize();

    engine::Camera& MainCamera() const { return brain->OutputCamera(); }
    const CameraConfig& GetCameraConfig() const { return *cameraConfig; }
    weapons::WeaponCameraController& GetWeaponCameraController() const { return *weaponCameraController; }
    IntroCameraController& GetIntroCameraController() const { return *introCameraController; }
    // The vehicle camera to use next.
    InGameCameraType CurrentTankCameraType() const { return currentTankCameraType; }
    engine::VirtualCamera& GetVirtualCameraByType(InGameCameraType cameraType) const;
    const std::vector<VirtualCameraInfo>& VirtualCameras() const { return virtualCameraInfos; }

    void SetupDefaultCamera();
    void ActivateCamera(InGameCameraType cameraType);
    void ResetCamera(InGameCameraType cameraType);
    void SetupTankViewpoint(engine::SceneObject& newViewpoint, engine::Vec2 offset);
    // For the vehicle camera of the same turn as the viewpoint.
    void SetupTankFramedObjects(std::vector<engine::Ref<engine::SceneObject>> objects);
    void SetupIntroViewport(InGameCameraType cameraType, engine::Vec2 position);
    void SetVirtualCameraFollowTarget(InGameCameraType cameraType, engine::SceneObject* target);
    void SetAimVector(engine::Vec2 aimVector);
    void ResetAimZoom();
    void GenerateShake(float strength);
    void GenerateVerticalShake(float strength);

private:
    const VirtualCameraInfo& InfoOf(InGameCameraType cameraType) const;
    TankCameraController& CurrentTankCameraController() const;
    void ValidateCameras() const;

    engine::Ref<engine::CameraBrain> brain;
    engine::Asset<CameraConfig> cameraConfig;
    engine::ShakeProfile twoAxisNoiseSettings;
    engine::ShakeProfile verticalNoiseSettings;
    engine::Ref<engine::SceneObject> introViewport;
    engine::Ref<TankCameraController> mainVehicleCameraController;
    engine::Ref<TankCameraController> additionalVehicleCameraController;
    engine::Ref<weapons::WeaponCameraController> weaponCameraController;
    engine::Ref<IntroCameraController> introCameraController;
    ConfinerController confinerController;
    std::vector<VirtualCameraInfo> virtualCameraInfos;

    engine::Ref<arena::FeedbackEvents> feedbackEvents;
    InGameCameraType currentTankCameraType = InGameCameraType::Vehicle_Main;
};

}  // namespace game::level

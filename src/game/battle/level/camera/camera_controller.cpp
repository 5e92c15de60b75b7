/*
 * Runs the battle's camera rig: priorities decide which virtual camera matters, and small
 * controllers ease the size and the followed point of the vehicle and intro cameras on every
 * update. Callers set goals such as zoom, lead or viewpoint, and each CustomUpdate moves the shown
 * values part of the way there. The two vehicle cameras alternate: ActivateCamera switches
 * currentTankCameraType to the other one, so a turn's viewpoint and framed objects must be set
 * before its camera is activated. Once the brain has updated, CameraController passes the event on
 * to listeners such as the backdrop.
 */
#include "game/battle/level/camera/camera_controller.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/enum.h"
#include "engine/core/global.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/feedback_events.h"
#include "game/battle/weapons/auxiliary/weapon_camera_controller.h"

namespace game::level {
namespace {

// The smallest int, so that no activatedPriority from content can rank below a camera that is
// switched off.
constexpr int LowestPriority = std::numeric_limits<int>::min();

engine::Rect ToRect(const engine::Bounds& bounds) {
    return engine::Rect::FromMinMax(engine::Vec2(bounds.Min()), engine::Vec2(bounds.Max()));
}

}  // namespace

void ConfinerController::Initialize(const engine::Bounds& visibleBounds,
                                    const std::vector<engine::VirtualCamera*>& cameras) {
    // Stored before the loop because SetupCameraConfiner reads the member; a camera confined later
    // gets the same bounds.
    colliderBounds = visibleBounds;
    for (engine::VirtualCamera* camera : cameras) {
        SetupCameraConfiner(camera);
    }
}

void ConfinerController::SetupCameraConfiner(engine::VirtualCamera* confiner) const {
    if (confiner) {
        confiner->SetConfiner(ToRect(colliderBounds));
    }
}

VirtualCameraNotExistException::VirtualCameraNotExistException(InGameCameraType type)
    : runtime_error("VirtualCamera of " + engine::EnumName(type) + " type not exist.") {}

WeaponGroupNotExistException::WeaponGroupNotExistException(int cameraPriority)
    : runtime_error("WeaponGroup with priority " + std::to_string(cameraPriority) + " not exist.") {}

void CameraConfig::Describe(engine::Schema<CameraConfig>& schema) {
    schema.Field("introStartCameraHeight", &CameraConfig::introStartCameraHeight)
        .Field("introCameraHeight", &CameraConfig::introCameraHeight)
        .Field("introStartCameraSize", &CameraConfig::introStartCameraSize)
        .Field("introFirstPlayerViewpointHeight", &CameraConfig::introFirstPlayerViewpointHeight)
        .Field("firstPlayerViewpointPositionLerpCoefficient",
               &CameraConfig::firstPlayerViewpointPositionLerpCoefficient)
        .Field("introFirstPlayerCameraSize", &CameraConfig::introFirstPlayerCameraSize)
        .Field("introSecondPlayerCameraSize", &CameraConfig::introSecondPlayerCameraSize)
        .Field("introStartDelay", &CameraConfig::introStartDelay)
        .Field("introEndDelay", &CameraConfig::introEndDelay)
        .Field("introStatesDelay", &CameraConfig::introStatesDelay)
        .Field("endOfLevelDelay", &CameraConfig::endOfLevelDelay);
}

void TankCameraController::Describe(engine::Schema<TankCameraController>& schema) {
    schema.Field("baseCameraSize", &TankCameraController::baseCameraSize)
        .Field("minCameraSize", &TankCameraController::minCameraSize)
        .Field("maxCameraSize", &TankCameraController::maxCameraSize)
        .Field("softSizeLerpFactor", &TankCameraController::softSizeLerpFactor)
        .Field("aimLeadDistance", &TankCameraController::aimLeadDistance)
        .Field("framingMargin", &TankCameraController::framingMargin);
}

void TankCameraController::Initialize(engine::VirtualCamera& camera) {
    virtualCamera = camera;
    // Value and goal start equal, so the view opens at its base size with no easing.
    cameraSize = desiredCameraSize = baseCameraSize;
    narrowWidening = desiredNarrowWidening = 0;
    camera.SetOrthographicSize(cameraSize);
    camera.SetNarrowWidening(narrowWidening);
    // The camera frames this object, which carries the viewpoint plus the drag.
    camera.SetFollow(Object());
    registration.Register(*this);
}

void TankCameraController::Deinitialize() {
    registration.Unregister(*this);
}

// Each step covers a share of the distance left, so the motion starts fast and settles gently.
// With a factor of 5 and a step of 0.02 s the share is 0.1: from 85 toward 15 the size goes to 78,
// then 71.7.
void TankCameraController::CustomUpdate(float deltaTime) {
    cameraSize = engine::Lerp(cameraSize, desiredCameraSize, softSizeLerpFactor * deltaTime);
    aimLead = engine::Lerp(aimLead, desiredAimLead, softSizeLerpFactor * deltaTime);
    narrowWidening = engine::Lerp(narrowWidening, desiredNarrowWidening, softSizeLerpFactor * deltaTime);
    // Framing changes these copies only. Were its growth written back to the eased members, the
    // next step would start from it and the view could not fall back cleanly to its goal.
    float shownSize = cameraSize;
    float shownWidening = narrowWidening;
    if (viewpoint) {
        engine::Vec2 position = viewpoint->Position2() + dragDelta + aimLead;
        if (virtualCamera) {
            KeepFramedInView(position, shownSize, shownWidening);
        }
        // The virtual camera follows this object, so moving it moves the view.
        Object().SetPosition(position);
    }
    if (virtualCamera) {
        virtualCamera->SetOrthographicSize(shownSize);
        virtualCamera->SetNarrowWidening(shownWidening);
    }
}

// Works on x alone: it finds the span that must show, widens or grows the view until the span
// fits, then slides the centre as little as needed. It dereferences the viewpoint and the virtual
// camera, so the caller checks both first.
void TankCameraController::KeepFramedInView(engine::Vec2& position, float& size, float& widening) const {
    const float shipX = viewpoint->Position2().x;
    float low = shipX - framingMargin;
    float high = shipX + framingMargin;
    bool framesAny = false;
    for (const engine::Ref<engine::SceneObject>& framed : framedObjects) {
        if (framed) {
            low = std::min(low, framed->Position2().x - framingMargin);
            high = std::max(high, framed->Position2().x + framingMargin);
            framesAny = true;
        }
    }
    // With nothing alive to frame, the position stays as it is; otherwise the ship's own margin
    // would start to limit the aim lead.
    if (!framesAny) {
        return;
    }
    const float neededHalfWidth = (high - low) / 2;
    const float screenAspect = engine::Global<engine::Screen>().Aspect();
    const float reference = virtualCamera->ReferenceAspect();
    float aspect = screenAspect;
    if (reference > screenAspect) {
        // A narrow screen first takes back the width it lacks, as while aiming, so the ship stays as large.
        if (neededHalfWidth > size * engine::Lerp(screenAspect, reference, widening)) {
            // Solves for the widening whose aspect just fits the span at the present size. With a
            // screen aspect of 1.5, a reference of 2, size 50 and a needed half width of 87.5, it
            // is (1.75 - 1.5) / 0.5 = 0.5. The divisor is above 0 because the branch requires a
            // wider reference.
            const float wanted = (neededHalfWidth / size - screenAspect) / (reference - screenAspect);
            widening = std::clamp(wanted, widening, 1.f);
        }
        aspect = engine::Lerp(screenAspect, reference, widening);
    }
    // Size is half the height, so size * aspect is half the width. The size grows only when
    // widening was not enough: for a half width of 120 at aspect 2, from 50 to 60.
    size = std::max(size, neededHalfWidth / aspect);
    const float halfWidth = size * aspect;
    // The view covers low to high while its centre lies between high - halfWidth and low +
    // halfWidth. For a span of 0 to 160 and a half width of 100 that is 60 to 100, so a centre at
    // 20 moves to 60. When the span only just fits, the two limits meet and rounding may cross
    // them; nested min and max still give a defined result, which std::clamp would not.
    position.x = std::max(high - halfWidth, std::min(position.x, low + halfWidth));
}

void TankCameraController::SetupViewpoint(engine::SceneObject& newViewpoint, engine::Vec2 offset) {
    viewpoint = newViewpoint;
    dragDelta = offset;
    // Clears the lead at once, without easing, so that the last turn's aim does not shift the new
    // ship's view. Zoom and framed objects are left as they were.
    aimLead = desiredAimLead = engine::Vec2(0);
    // Start the blend from where the vehicle is, not from where the last one was.
    Object().SetPosition(newViewpoint.Position2() + dragDelta);
}

void TankCameraController::SetupFramedObjects(std::vector<engine::Ref<engine::SceneObject>> objects) {
    // Replaces the whole list, which then stays in force until the next call, even across a new
    // viewpoint.
    framedObjects = std::move(objects);
}

void TankCameraController::SetupZoomRatio(float value) {
    // With sizes of 15 and 65, a ratio of 0.5 asks for 40. The base size is a separate value, so
    // aiming may well zoom in from it.
    desiredCameraSize = engine::Lerp(minCameraSize, maxCameraSize, value);
    // Full widening is asked for at any strength, even 0, so that a narrow screen shows the
    // reference width as soon as aiming starts.
    desiredNarrowWidening = 1;
}

void TankCameraController::SetupAimLead(engine::Vec2 aimVector) {
    // The lead is whole once the aim reaches a fifth of full strength toward a side, so that a gentle or a
    // steep shot shows its target as well as a strong flat one; a touch that has barely moved leads a little.
    constexpr float FullLead = 0.2f;
    const float sideways = std::clamp(aimVector.x / FullLead, -1.f, 1.f);
    // Mostly sideways: the target lies across the water, and a steep lob should neither lift the ship out of
    // view nor sink the sea line behind the aim joystick.
    const float upwards = 0.25f * std::clamp(aimVector.y, 0.f, 1.f);
    // An aim of (0.1, 0.8) gives 0.5 sideways and 0.2 upwards, so a distance of 20 leads by (10,
    // 4). A downward aim adds no vertical lead.
    desiredAimLead = engine::Vec2(sideways, upwards) * aimLeadDistance;
}

// Sets goals only; CustomUpdate eases the view back over the next steps.
void TankCameraController::ResetZoom() {
    desiredCameraSize = baseCameraSize;
    desiredAimLead = engine::Vec2(0);
    desiredNarrowWidening = 0;
}

void IntroCameraController::Describe(engine::Schema<IntroCameraController>& schema) {
    schema.Field("softSizeLerpFactor", &IntroCameraController::softSizeLerpFactor);
}

void IntroCameraController::Initialize(engine::VirtualCamera& camera) {
    virtualCamera = camera;
    // Starts from the size the camera already has, so nothing changes until SetCameraSize gives
    // another goal.
    cameraSize = desiredCameraSize = camera.OrthographicSize();
    registration.Register(*this);
}

void IntroCameraController::Deinitialize() {
    registration.Unregister(*this);
}

void IntroCameraController::CustomUpdate(float deltaTime) {
    cameraSize = engine::Lerp(cameraSize, desiredCameraSize, softSizeLerpFactor * deltaTime);
    if (virtualCamera) {
        virtualCamera->SetOrthographicSize(cameraSize);
    }
}

void CameraController::VirtualCameraInfo::Describe(engine::Schema<VirtualCameraInfo>& schema) {
    schema.Field("cameraType", &VirtualCameraInfo::cameraType)
        .Field("virtualCamera", &VirtualCameraInfo::virtualCamera)
        .Field("activatedPriority", &VirtualCameraInfo::activatedPriority);
}

void CameraController::Describe(engine::Schema<CameraController>& schema) {
    schema.Field("brain", &CameraController::brain)
        .Field("cameraConfig", &CameraController::cameraConfig)
        .Field("twoAxisNoiseSettings", &CameraController::twoAxisNoiseSettings)
        .Field("verticalNoiseSettings", &CameraController::verticalNoiseSettings)
        .Field("introViewport", &CameraController::introViewport)
        .Field("mainVehicleCameraController", &CameraController::mainVehicleCameraController)
        .Field("additionalVehicleCameraController", &CameraController::additionalVehicleCameraController)
        .Field("weaponCameraController", &CameraController::weaponCameraController)
        .Field("introCameraController", &CameraController::introCameraController)
        .Field("virtualCameraInfos", &CameraController::virtualCameraInfos)
        .Field("onCameraUpdated", &CameraController::OnCameraUpdated);
}

void CameraController::Initialize(arena::FeedbackEvents& feedback, const engine::Bounds& visibleBounds) {
    // Comes before any subscription, so a rig that is refused leaves no handlers behind.
    ValidateCameras();
    feedbackEvents = feedback;
    feedback.OnCameraShakeRequested.Add(this, &CameraController::GenerateShake);
    feedback.OnCameraVerticalShakeRequested.Add(this, &CameraController::GenerateVerticalShake);
    // Passes the brain's update on, so that listeners read the output camera after it has moved
    // and not a step late.
    brain->OnUpdated.Add(this, [this] { OnCameraUpdated.Raise(); });

    // No camera may show past the battlefield's edge, at whatever aspect the screen has.
    std::vector<engine::VirtualCamera*> cameras;
    for (const VirtualCameraInfo& info : virtualCameraInfos) {
        // May add null for an entry without a camera; the confiner skips those.
        cameras.push_back(info.virtualCamera.Get());
    }
    confinerController.Initialize(visibleBounds, cameras);
    weaponCameraController->Initialize();
    // The lookups here throw VirtualCameraNotExistException when the rig lacks the camera, so both
    // vehicle cameras and the intro camera are required.
    mainVehicleCameraController->Initialize(GetVirtualCameraByType(InGameCameraType::Vehicle_Main));
    additionalVehicleCameraController->Initialize(
        GetVirtualCameraByType(InGameCameraType::Vehicle_Additional));
    introCameraController->Initialize(GetVirtualCameraByType(InGameCameraType::Intro_Level));
    SetupDefaultCamera();
}

// Each reference is tested before use, so a part that is already gone is passed over and the rest
// is still taken down.
void CameraController::Deinitialize() {
    if (feedbackEvents) {
        feedbackEvents->OnCameraShakeRequested.Remove(this, &CameraController::GenerateShake);
        feedbackEvents->OnCameraVerticalShakeRequested.Remove(this, &CameraController::GenerateVerticalShake);
        feedbackEvents = nullptr;
    }
    if (brain) {
        // The handler is a lambda, which has no method to name in Remove, so it is taken off by
        // its owner.
        brain->OnUpdated.RemoveAll(this);
    }
    for (const auto& controller : {mainVehicleCameraController, additionalVehicleCameraController}) {
        if (controller) {
            controller->Deinitialize();
        }
    }
    if (weaponCameraController) {
        weaponCameraController->Deinitialize();
    }
    if (introCameraController) {
        introCameraController->Deinitialize();
    }
}

// InfoOf returns the first match, so a second camera of the same type could never be reached; this
// makes such a rig fail at the start. Two entries left at None count as duplicates too.
void CameraController::ValidateCameras() const {
    for (const VirtualCameraInfo& info : virtualCameraInfos) {
        if (std::ranges::count(virtualCameraInfos, info.cameraType, &VirtualCameraInfo::cameraType) > 1) {
            throw std::logic_error("The camera rig lists two cameras of type " +
                                   engine::EnumName(info.cameraType));
        }
    }
}

const CameraController::VirtualCameraInfo& CameraController::InfoOf(InGameCameraType cameraType) const {
    const auto info = std::ranges::find(virtualCameraInfos, cameraType, &VirtualCameraInfo::cameraType);
    // An entry whose camera is null counts as missing, so callers may dereference virtualCamera
    // without a check.
    if (info == virtualCameraInfos.end() || !info->virtualCamera) {
        throw VirtualCameraNotExistException(cameraType);
    }
    return *info;
}

engine::VirtualCamera& CameraController::GetVirtualCameraByType(InGameCameraType cameraType) const {
    return *InfoOf(cameraType).virtualCamera;
}

// Lowers every camera first, then raises the intro one, whatever priorities the cameras had
// before. Throws when the rig has no intro camera.
void CameraController::SetupDefaultCamera() {
    for (const VirtualCameraInfo& info : virtualCameraInfos) {
        if (info.virtualCamera) {
            info.virtualCamera->SetPriority(LowestPriority);
        }
    }
    ActivateCamera(InGameCameraType::Intro_Level);
    // The first turn goes to the main vehicle camera; activating the intro camera does not touch
    // this choice.
    currentTankCameraType = InGameCameraType::Vehicle_Main;
}

// Raises one camera and lowers none, so the caller uses ResetCamera on the one that is done.
// Activating Vehicle_Main makes Vehicle_Additional the next to be set up: the coming turn's ship
// can then be given to that camera while the main one still shows the present ship.
void CameraController::ActivateCamera(InGameCameraType cameraType) {
    const VirtualCameraInfo& info = InfoOf(cameraType);
    info.virtualCamera->SetPriority(info.activatedPriority);
    if (cameraType == InGameCameraType::Vehicle_Main) {
        currentTankCameraType = InGameCameraType::Vehicle_Additional;
    } else if (cameraType == InGameCameraType::Vehicle_Additional) {
        currentTankCameraType = InGameCameraType::Vehicle_Main;
    }
}

// Leaves currentTankCameraType alone, so switching a camera off does not disturb the alternation.
void CameraController::ResetCamera(InGameCameraType cameraType) {
    GetVirtualCameraByType(cameraType).SetPriority(LowestPriority);
}

TankCameraController& CameraController::CurrentTankCameraController() const {
    return currentTankCameraType == InGameCameraType::Vehicle_Additional ? *additionalVehicleCameraController
                                                                         : *mainVehicleCameraController;
}

// Reaches the vehicle camera that is next in line. After ActivateCamera that is already the other
// one, so a call made too late would move the wrong view.
void CameraController::SetupTankViewpoint(engine::SceneObject& newViewpoint, engine::Vec2 offset) {
    CurrentTankCameraController().SetupViewpoint(newViewpoint, offset);
}

void CameraController::SetupTankFramedObjects(std::vector<engine::Ref<engine::SceneObject>> objects) {
    CurrentTankCameraController().SetupFramedObjects(std::move(objects));
}

void CameraController::SetupIntroViewport(InGameCameraType cameraType, engine::Vec2 position) {
    // One object serves every camera type passed here, so a camera set to follow it earlier moves
    // along with it.
    introViewport->SetPosition(position);
    SetVirtualCameraFollowTarget(cameraType, introViewport.Get());
}

void CameraController::SetVirtualCameraFollowTarget(InGameCameraType cameraType,
                                                    engine::SceneObject* target) {
    GetVirtualCameraByType(cameraType).SetFollow(target);
}

// The vector's length sets the zoom and its direction the lead: (0.6, 0.8) has length 1 and asks
// for the largest size. Both vehicle cameras are told, because currentTankCameraType names the
// next camera, not the one in view.
void CameraController::SetAimVector(engine::Vec2 aimVector) {
    const float ratio = engine::Length(aimVector);
    for (TankCameraController* controller :
         {mainVehicleCameraController.Get(), additionalVehicleCameraController.Get()}) {
        controller->SetupZoomRatio(ratio);
        controller->SetupAimLead(aimVector);
    }
}

// Resets both cameras, as SetAimVector set both; otherwise the one out of view would open its next
// turn still zoomed for aiming.
void CameraController::ResetAimZoom() {
    mainVehicleCameraController->ResetZoom();
    additionalVehicleCameraController->ResetZoom();
}

void CameraController::GenerateShake(float strength) {
    brain->Shake(twoAxisNoiseSettings, strength);
}

void CameraController::GenerateVerticalShake(float strength) {
    brain->Shake(verticalNoiseSettings, strength);
}

}  // namespace game::level

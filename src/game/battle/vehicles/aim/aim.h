#pragma once

#include <utility>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/vehicles/vehicle_enums.h"
#include "game/battle/weapons/motion/motion.h"
#include "game/services/updater_service.h"

namespace engine {
class SpriteRenderer;
}

namespace game::weapons {
class Weapon;
}

namespace game::vehicles {

class IAimSource;

// Keeps a vehicle's aim in the vehicle's own frame, where its length is the launch strength between the
// minimum and the maximum magnitude; applies drags and direct settings, clamps the aim to what the weapon
// allows and reports the world aim vector (whose length is the share of full power) to the aim source.
class BaseAimHandler : public engine::Component {
public:
    static constexpr float BaseScreenWidth = 2280;  // Pixels.
    // The window width, in pixels, that the drag's strength was tuned at: a layout unit of drag adds
    // BaseScreenWidth / DragReferenceWidth / sensitivity to the aim's length at every window size.
    static constexpr float DragReferenceWidth = 1280;

    static void Describe(engine::Schema<BaseAimHandler>& schema);

    virtual engine::Vec2 WorldAimVector() const;
    // Clamps the aim to what the weapon allows and reports it.
    virtual void CorrectAim();
    virtual void Configure(VehicleDirection vehicleDirection, IAimSource& aimSource,
                           const weapons::Weapon* selectedWeapon);

    void SetAim(engine::Vec2 worldAimVector);
    // A drag of the sight, in its layout units.
    void MoveAim(engine::Vec2 moveDelta);
    // Keeps the direction at the least strength; callers follow with CorrectAim.
    void ResetAim();
    void SetMaxLocalAim();

    engine::Vec2 LocalAimVector() const { return localAimVector; }
    IAimSource* AimSource() const { return aimSource; }
    const weapons::Weapon* SelectedWeapon() const { return selectedWeapon.Get(); }
    engine::Vec2 GetDefaultLocalAimVector(VehicleDirection direction) const;

protected:
    void ClampLocalAimVector();
    // Measured from the world's up.
    virtual void ClampAngle();
    void ClampAngleFrom(engine::Vec2 worldReference, float side);
    void ClampMagnitude();
    void Report();
    engine::Vec2 ToWorld(engine::Vec2 local) const;
    engine::Vec2 ToLocal(engine::Vec2 world) const;

    // The aim in the vehicle's frame is as long as the magnitudes below: the least and the full strength.
    engine::Vec2 defaultLocalAimVector{2, 8};  // Only its direction counts.
    float defaultAimStrength = 1;              // A share of the full strength's magnitude.
    float sensitivity = 10;                    // Divides the drag (see DragReferenceWidth).
    float magnitudeToMinStrength = 0.1f;
    float magnitudeToMaxStrength = 30;

    IAimSource* aimSource = nullptr;  // The vehicle, which outlives its handlers.
    engine::Vec2 localAimVector{0};
    engine::Ref<const weapons::Weapon> selectedWeapon;
};

// The common handler: the aim as dragged, within the weapon's angle and strength.
class DottyAimHandler final : public BaseAimHandler {
public:
    static void Describe(engine::Schema<DottyAimHandler>& schema);
};

// Measures the angle limit from the world's down: torpedoes leave below the hull.
class UnderwaterAimHandler final : public BaseAimHandler {
public:
    static void Describe(engine::Schema<UnderwaterAimHandler>& schema);

protected:
    void ClampAngle() override;
};

// Always at full strength.
class LinearAimHandler final : public BaseAimHandler {
public:
    static void Describe(engine::Schema<LinearAimHandler>& schema);
    void CorrectAim() override;
    void Configure(VehicleDirection vehicleDirection, IAimSource& aimSource,
                   const weapons::Weapon* selectedWeapon) override;
};

// Only a side: a unit vector along the vehicle's horizontal.
class SideAimHandler final : public BaseAimHandler {
public:
    static void Describe(engine::Schema<SideAimHandler>& schema);
    engine::Vec2 WorldAimVector() const override;
    void CorrectAim() override;
};

// Draws where the selected weapon would fly for the aim. Hidden until shown; a shown view fades in.
class BaseAimTrajectory : public engine::Component, public services::IUpdatable {
public:
    engine::Event<BaseAimTrajectory&> OnShown;
    engine::Event<BaseAimTrajectory&> OnShownForced;
    engine::Event<BaseAimTrajectory&> OnHiddenForced;
    engine::Event<BaseAimTrajectory&> OnDeinitialized;

    static void Describe(engine::Schema<BaseAimTrajectory>& schema);

    void CustomUpdate(float deltaTime) override;
    virtual float CorrectionValue() const { return 0; }
    virtual void SetCorrectionValue(float) {}

    void Prepare() { HideForcedSilently(); }
    virtual void Initialize(const weapons::ITrajectoryPredictable* weapon, IAimSource& aimSource,
                            bool isVisible);
    virtual void ConfigureColor(const engine::Gradient&) {}
    void Show();
    void ShowForced();
    void HideForced();
    void Deinitialize();

    bool IsVisible() const { return isVisible; }
    float AlphaMultiplier() const { return alphaMultiplier; }
    engine::SceneObject& TrajectoryAnchor() const { return *trajectoryAnchor; }

protected:
    virtual void UpdateTrajectory(float deltaTime) = 0;
    virtual void HideCompletely() = 0;
    void HideForcedSilently();
    void PlaceAtDepth(engine::SceneObject& object) const;
    static void SetAlpha(engine::SpriteRenderer& sprite, float alpha);

    engine::Ref<engine::SceneObject> trajectoryAnchor;
    arena::AnchorType anchorType = arena::AnchorType::UnderUi;
    float appearDelay = 1;        // Seconds.
    float appearDuration = 0.5f;  // Seconds of the fade in.

    const weapons::ITrajectoryPredictable* selectedWeapon =
        nullptr;  // A template's, which outlives the view.
    IAimSource* aimSource = nullptr;
    float alphaMultiplier = 0;  // How far the fade in has come, 0 to 1.
    bool isVisible = false;
};

// A straight line as long as the weapon reaches.
class LinearTrajectory final : public BaseAimTrajectory {
public:
    static void Describe(engine::Schema<LinearTrajectory>& schema);

private:
    void UpdateTrajectory(float deltaTime) override;
    void HideCompletely() override;

    engine::Ref<engine::SpriteRenderer> trajectoryView;
    float maxAvailableLengthMultiplier = 1;  // Seconds of flight that the line reaches.
};

// A marker on the side the shot leaves.
class SideTrajectory final : public BaseAimTrajectory {
public:
    static void Describe(engine::Schema<SideTrajectory>& schema);

private:
    void UpdateTrajectory(float deltaTime) override;
    void HideCompletely() override;

    engine::Ref<engine::SpriteRenderer> trajectoryView;
};

// Dots along the arc that drift outwards; a stronger aim shows more dots at shorter steps.
class DottyTrajectory final : public BaseAimTrajectory {
public:
    static constexpr float HalfIndex = 0.5f;

    static void Describe(engine::Schema<DottyTrajectory>& schema);

    float CorrectionValue() const override { return indexOffset; }
    void SetCorrectionValue(float value) override { indexOffset = value; }
    void Initialize(const weapons::ITrajectoryPredictable* weapon, IAimSource& aimSource,
                    bool isVisible) override;
    void ConfigureColor(const engine::Gradient& gradient) override { currentGradient = gradient; }
    int ActiveDotCount() const;

private:
    void UpdateTrajectory(float deltaTime) override;
    void HideCompletely() override;

    std::vector<engine::Ref<engine::SpriteRenderer>> dots;
    float minDotTimeInterval = 0.065f;  // Seconds of flight between two dots.
    float maxDotTimeInterval = 0.065f;
    // The strengths, as shares of the full one, that the view spans from its least to its most.
    float minVisualStrength = 0.1f;
    float maxVisualStrength = 1;
    float minDotScale = 2;
    float maxDotScale = 2;
    float dotsSpeedMultiplier = 1;  // Dot steps a second that the dots drift outwards.
    int dotsAtMinimumStrength = 0;
    engine::Gradient dotsGradient;
    float indexOffset = -HalfIndex;  // How far the drift has come, in dot steps.
    engine::Gradient currentGradient;
};

// Dots along the arc, and a pulsing marker where they end.
class DottyWithPointTrajectory final : public BaseAimTrajectory {
public:
    static constexpr float HalfIndex = 0.5f;

    static void Describe(engine::Schema<DottyWithPointTrajectory>& schema);

    float CorrectionValue() const override { return dotIndexOffset; }
    void SetCorrectionValue(float value) override { dotIndexOffset = value; }
    void Initialize(const weapons::ITrajectoryPredictable* weapon, IAimSource& aimSource,
                    bool isVisible) override;
    void ConfigureColor(const engine::Gradient& gradient) override;

private:
    void UpdateTrajectory(float deltaTime) override;
    void HideCompletely() override;
    // Shows as many dots as the aim's strength asks for along the predicted flight, from the launch point;
    // returns the seconds of flight that they cover.
    float PlaceDots(engine::Vec2 start, engine::Vec2 aim);
    // The pulsing markers at the end of the dotted flight.
    void PlacePoints(engine::Vec2 end);

    std::vector<engine::Ref<engine::SpriteRenderer>> dots;
    engine::Template<engine::SpriteRenderer> pointTemplate;
    engine::Ref<engine::SceneObject> pointAnchor;
    std::vector<engine::Ref<engine::SpriteRenderer>> points;
    // The strengths, as shares of the full one, that the view spans from its least to its most.
    float minVisualStrength = 0.3f;
    float maxVisualStrength = 1;
    float minDotTimeInterval = 0.05f;  // Seconds of flight between two dots.
    float maxDotTimeInterval = 0.08f;
    float minDotScale = 1;
    float maxDotScale = 2;
    float dotsSpeedMultiplier = 1;  // Dot steps a second that the dots drift outwards.
    engine::Gradient dotsColor;
    int dotsAtMinimumStrength = 3;
    engine::Curve pointScale;
    engine::Gradient pointsColor;
    float pointsSpeedMultiplier = 1;  // Steps a second of the markers' pulse.
    int pointCount = 3;
    // How far the drift and the pulse have come, in steps.
    float dotIndexOffset = -HalfIndex;
    float pointIndexOffset = -HalfIndex;
    engine::Gradient currentDotsGradient;
    engine::Gradient currentPointsGradient;
};

// One aim handler and one view for each kind of trajectory; the later of two entries of one kind wins.
class AimTrajectoriesContainer final : public engine::Component {
public:
    // One entry of the template.
    struct TrajectoryByType {
        weapons::TrajectoryViewType type = weapons::TrajectoryViewType::None;
        engine::Ref<BaseAimHandler> aimHandler;
        engine::Ref<BaseAimTrajectory> aimTrajectory;

        static void Describe(engine::Schema<TrajectoryByType>& schema);
    };

    static void Describe(engine::Schema<AimTrajectoriesContainer>& schema);

    void PrepareAll();
    bool TryGetTrajectoryByType(weapons::TrajectoryViewType type, BaseAimHandler*& handler,
                                BaseAimTrajectory*& trajectory) const;
    // Throws AimTrajectoryException.
    std::pair<BaseAimHandler*, BaseAimTrajectory*> GetTrajectoryByType(
        weapons::TrajectoryViewType type) const;

private:
    std::vector<TrajectoryByType> trajectories;
};

}  // namespace game::vehicles

/*
 * Turns a player's pull or a given vector into a legal aim, and draws the path that the selected
 * weapon would follow with it. A handler keeps the aim in its object's local space, limits its
 * angle and length, and reports a world vector to the aim source. The trajectory does not talk to
 * the handler: on each update it reads the aim and start point back from that source and asks the
 * weapon for predicted points. Handlers must be configured and trajectories initialized before
 * they have a source to work with, and a trajectory then stays transparent until it is shown. The
 * container pairs a handler with a trajectory for each view type.
 */
#include "game/battle/vehicles/aim/aim.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tween.h"
#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "game/battle/vehicles/vehicle_contracts.h"
#include "game/battle/vehicles/vehicle_errors.h"
#include "game/battle/weapons/weapon.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"

namespace game::vehicles {

using engine::Vec2;

namespace {

constexpr Vec2 WorldUp{0, 1};
constexpr Vec2 WorldDown{0, -1};

// Degrees, from 0 to 180 and without a sign, so the caller has to know the side itself. A zero
// vector gives 0, which passes every non-negative angle limit.
float AngleBetween(Vec2 a, Vec2 b) {
    const float la = engine::Length(a);
    const float lb = engine::Length(b);
    if (la <= 0 || lb <= 0) {
        return 0;
    }
    // Rounding can push the quotient just past 1 for parallel vectors, and acos would then return
    // NaN.
    const float cosine = std::clamp(engine::Dot(a, b) / (la * lb), -1.f, 1.f);
    return std::acos(cosine) * 180.f / 3.14159265358979f;
}

// The dot phase runs up to just below a half, then jumps back to minus a half.
float AdvancePhase(float phase, float step) {
    // The overshoot is dropped, not carried over: 0.45 plus 0.1 gives -0.5. The jump back is one
    // whole index, so each dot lands about where the one before it was, and the row seems to flow
    // on without a break.
    phase += step;
    return phase >= 0.5f ? -0.5f : phase;
}

}  // namespace

void BaseAimHandler::Describe(engine::Schema<BaseAimHandler>& schema) {
    schema.Field("defaultLocalAimVector", &BaseAimHandler::defaultLocalAimVector)
        .Field("defaultAimStrength", &BaseAimHandler::defaultAimStrength)
        .Field("sensitivity", &BaseAimHandler::sensitivity)
        .Field("magnitudeToMinStrength", &BaseAimHandler::magnitudeToMinStrength)
        .Field("magnitudeToMaxStrength", &BaseAimHandler::magnitudeToMaxStrength);
}

// No settings of its own; only the base's fields are read. The same holds for the three handlers
// below.
void DottyAimHandler::Describe(engine::Schema<DottyAimHandler>& schema) {
    schema.Base<BaseAimHandler>();
}

void UnderwaterAimHandler::Describe(engine::Schema<UnderwaterAimHandler>& schema) {
    schema.Base<BaseAimHandler>();
}

void LinearAimHandler::Describe(engine::Schema<LinearAimHandler>& schema) {
    schema.Base<BaseAimHandler>();
}

void SideAimHandler::Describe(engine::Schema<SideAimHandler>& schema) {
    schema.Base<BaseAimHandler>();
}

// Subtracting the transformed origin cancels the object's position, so a direction is converted
// with the rotation and scale alone.
Vec2 BaseAimHandler::ToWorld(Vec2 local) const {
    return Object().TransformPoint(local) - Object().TransformPoint(Vec2(0));
}

// The inverse of ToWorld. The vector is laid off from the object's own position and the origin is
// taken away again, for the same reason.
Vec2 BaseAimHandler::ToLocal(Vec2 world) const {
    const Vec2 origin = Object().Position2();
    return Object().InverseTransformPoint(origin + world) - Object().InverseTransformPoint(origin);
}

// Full pull is length 1 before the object's scale is applied: with a maximum magnitude of 4, a
// local pull of 2 is reported as 0.5. The maximum must not be zero.
Vec2 BaseAimHandler::WorldAimVector() const {
    return ToWorld(localAimVector / magnitudeToMaxStrength);
}

// The clamped vector is written back, so a drag past a limit is not stored up, and pulling the
// other way takes effect at once.
void BaseAimHandler::CorrectAim() {
    ClampLocalAimVector();
    Report();
}

// The strength is a share of the maximum magnitude, but never below the minimum. With magnitudes 1
// to 4, a strength of 0.5 gives length 2, while 0.1 gives 0.4 and is raised to 1. The described
// vector is for a ship facing right; facing left mirrors its x.
Vec2 BaseAimHandler::GetDefaultLocalAimVector(VehicleDirection direction) const {
    const float length = std::clamp(engine::Lerp(0.f, magnitudeToMaxStrength, defaultAimStrength),
                                    magnitudeToMinStrength, magnitudeToMaxStrength);
    Vec2 local = engine::Normalized(defaultLocalAimVector) * length;
    if (direction == VehicleDirection::Left) {
        local.x = -local.x;
    }
    return local;
}

// Sets the default aim without reporting it, so the source learns of it only at the next
// correction. The source and the weapon are kept as plain pointers and must outlive their use
// here. A null weapon means that no angle limit applies.
void BaseAimHandler::Configure(VehicleDirection vehicleDirection, IAimSource& source,
                               const weapons::Weapon* weapon) {
    localAimVector = GetDefaultLocalAimVector(vehicleDirection);
    aimSource = &source;
    selectedWeapon = weapon;
}

void BaseAimHandler::SetAim(Vec2 worldAimVector) {
    // Undoes the division in WorldAimVector: length 1 in the world vector stands for full
    // strength.
    localAimVector = ToLocal(worldAimVector * magnitudeToMaxStrength);
    CorrectAim();
}

// The drag comes in the sight's layout units, which are already the same share of the sight at every window
// size, so it is scaled by the fixed reference width and not by the window's: scaled twice, the same pull
// aimed short in a wide window.
void BaseAimHandler::MoveAim(Vec2 moveDelta) {
    const Vec2 local = ToLocal(moveDelta);
    // Sensitivity divides, so a higher value makes the aim move less: a local drag of 6 at
    // sensitivity 2 counts as 3 before the width ratio. It must not be zero.
    localAimVector += local / sensitivity * BaseScreenWidth / DragReferenceWidth;
    CorrectAim();
}

// Keeps the direction and drops to the weakest pull. Like SetMaxLocalAim, it changes the vector
// without reporting it.
void BaseAimHandler::ResetAim() {
    localAimVector = engine::Normalized(localAimVector) * magnitudeToMinStrength;
}

void BaseAimHandler::SetMaxLocalAim() {
    localAimVector = engine::Normalized(localAimVector) * magnitudeToMaxStrength;
}

// The angle goes first because it may rebuild the vector through a world conversion, which can
// change its length; the magnitude check then has the last word.
void BaseAimHandler::ClampLocalAimVector() {
    ClampAngle();
    ClampMagnitude();
}

void BaseAimHandler::ClampAngle() {
    // A positive rotation is counterclockwise, so from straight up it leads to the left. The sign
    // follows the aim's own side; with the wrong one, an aim past the limit would flip to the
    // other side.
    ClampAngleFrom(WorldUp, localAimVector.x < 0 ? 1.f : -1.f);
}

// Turns an aim that is too far from the reference back to the limit on the given side. With a
// limit of 60 degrees, an aim 80 degrees off comes back to 60, and one at 50 is left alone. The
// reference is a world direction, so the ship's tilt does not move the limits.
void BaseAimHandler::ClampAngleFrom(Vec2 worldReference, float side) {
    if (!selectedWeapon) {
        return;
    }
    const float limit = selectedWeapon->MaxAimAngleFromShipNormal();
    const float length = engine::Length(localAimVector);
    if (AngleBetween(worldReference, ToWorld(localAimVector)) <= limit) {
        return;
    }
    const Vec2 world = engine::Rotate(worldReference, limit * side) * length;
    localAimVector = ToLocal(world);
}

void BaseAimHandler::ClampMagnitude() {
    const float length = engine::Length(localAimVector);
    if (length < magnitudeToMinStrength || length > magnitudeToMaxStrength) {
        const float clamped = std::clamp(length, magnitudeToMinStrength, magnitudeToMaxStrength);
        // A zero vector has no direction to scale, so it becomes the weakest pull straight up in
        // local space.
        const Vec2 direction = length > 0 ? localAimVector / length : Vec2(0, 1);
        localAimVector = direction * clamped;
    }
}

void BaseAimHandler::Report() {
    // The aim can be changed before Configure has given a source; it is then kept but told to no
    // one.
    if (aimSource) {
        aimSource->UpdateAim(WorldAimVector());
    }
}

void UnderwaterAimHandler::ClampAngle() {
    // Measured from straight down, where a counterclockwise turn leads to the right, so the signs
    // are the reverse of the base's.
    ClampAngleFrom(WorldDown, localAimVector.x < 0 ? -1.f : 1.f);
}

void LinearAimHandler::Configure(VehicleDirection vehicleDirection, IAimSource& source,
                                 const weapons::Weapon* weapon) {
    BaseAimHandler::Configure(vehicleDirection, source, weapon);
    // Must follow the base call, which has just set the default length from the default strength.
    SetMaxLocalAim();
}

// Strength plays no part here: whatever length a drag or SetAim leaves, the vector is stretched to
// the maximum, and only its direction matters.
void LinearAimHandler::CorrectAim() {
    SetMaxLocalAim();
    ClampLocalAimVector();
    Report();
}

// Only the sign of the local x counts, and zero counts as right. The vector is already of unit
// length, so it is not divided by the maximum magnitude.
Vec2 SideAimHandler::WorldAimVector() const {
    return ToWorld(Vec2(localAimVector.x >= 0 ? 1.f : -1.f, 0));
}

// Nothing to clamp, since WorldAimVector ignores the angle and the length of the pull.
void SideAimHandler::CorrectAim() {
    Report();
}

void BaseAimTrajectory::Describe(engine::Schema<BaseAimTrajectory>& schema) {
    schema.Field("trajectoryAnchor", &BaseAimTrajectory::trajectoryAnchor)
        .Field("anchorType", &BaseAimTrajectory::anchorType)
        .Field("appearDelay", &BaseAimTrajectory::appearDelay)
        .Field("appearDuration", &BaseAimTrajectory::appearDuration);
}

// One that is not to be seen (the computer's aim) places nothing: it stays hidden until it is initialized
// again, and the next update after that places it before anything is drawn.
void BaseAimTrajectory::CustomUpdate(float deltaTime) {
    if (aimSource && selectedWeapon && isVisible) {
        UpdateTrajectory(deltaTime);
    }
}

// Leaves the line transparent even when it may be seen; Show or ShowForced has to raise the alpha.
// An invisible one is also switched off here, because CustomUpdate will not touch it any more.
void BaseAimTrajectory::Initialize(const weapons::ITrajectoryPredictable* weapon, IAimSource& source,
                                   bool visible) {
    selectedWeapon = weapon;
    aimSource = &source;
    isVisible = visible;
    alphaMultiplier = 0;
    if (!visible) {
        HideForcedSilently();
    }
}

// The order matters. A fade still running would raise the alpha again, so it is killed first, and
// HideCompletely paints the sprites with alphaMultiplier, so that must already be 0. Visibility is
// left as it was, so a later Show can bring the line back.
void BaseAimTrajectory::HideForcedSilently() {
    engine::KillTweens(this);
    alphaMultiplier = 0;
    HideCompletely();
    if (trajectoryAnchor) {
        trajectoryAnchor->SetActive(false);
    }
}

// Fades in after the delay. The tween changes only alphaMultiplier, and UpdateTrajectory carries
// it to the sprites. Starting again kills the earlier fade, so two never run at once.
void BaseAimTrajectory::Show() {
    if (!isVisible) {
        return;
    }
    engine::KillTweens(this);
    alphaMultiplier = 0;
    trajectoryAnchor->SetActive(true);
    engine::Sequence(this)
        .AppendInterval(appearDelay)
        .Append(engine::TweenValue(this, 0.f, 1.f, appearDuration,
                                   [this](float value) { alphaMultiplier = value; }))
        .SetId(this);
    // Raised as the fade is set up, not when it ends. An invisible trajectory returned above and
    // raises nothing.
    OnShown.Raise(*this);
}

void BaseAimTrajectory::ShowForced() {
    if (!isVisible) {
        return;
    }
    engine::KillTweens(this);
    alphaMultiplier = 1;
    trajectoryAnchor->SetActive(true);
    OnShownForced.Raise(*this);
}

void BaseAimTrajectory::HideForced() {
    HideForcedSilently();
    OnHiddenForced.Raise(*this);
}

// The weapon and source are let go before hiding, which needs neither. Listeners are told last,
// when the line is already off, and Show does nothing until the next Initialize.
void BaseAimTrajectory::Deinitialize() {
    isVisible = false;
    selectedWeapon = nullptr;
    aimSource = nullptr;
    HideForcedSilently();
    OnDeinitialized.Raise(*this);
}

void BaseAimTrajectory::PlaceAtDepth(engine::SceneObject& object) const {
    arena::AnchorsContainer::SetGlobalPositionZ(object, anchorType);
}

void BaseAimTrajectory::SetAlpha(engine::SpriteRenderer& sprite, float alpha) {
    engine::Color color = sprite.GetColor();
    color.a = alpha;
    sprite.SetColor(color);
}

void LinearTrajectory::Describe(engine::Schema<LinearTrajectory>& schema) {
    schema.Base<BaseAimTrajectory>()
        .Field("trajectoryView", &LinearTrajectory::trajectoryView)
        .Field("maxAvailableLengthMultiplier", &LinearTrajectory::maxAvailableLengthMultiplier);
}

// Stretches one sprite from the start point along the aim. Rotation takes off 90 degrees because
// the sprite's length runs along its local y: an aim straight up is at 90 degrees and needs no
// turn.
void LinearTrajectory::UpdateTrajectory(float) {
    const Vec2 aim = aimSource->AimVector();
    engine::SceneObject& anchor = *trajectoryAnchor;
    anchor.SetPosition(Vec2(aimSource->AimStartPoint()));
    anchor.SetRotation(engine::AngleOf(aim) - 90);
    // The aim is normalized, so the line's length depends on the weapon and the multiplier, which
    // serves as the flight time, and not on the strength of the pull.
    const Vec2 reach =
        selectedWeapon->PredictTrajectoryAtTime(maxAvailableLengthMultiplier, engine::Normalized(aim));
    const Vec2 size = trajectoryView->Size();
    trajectoryView->SetSize(Vec2(size.x, engine::Length(reach)));
    SetAlpha(*trajectoryView, alphaMultiplier);
    PlaceAtDepth(anchor);
}

void LinearTrajectory::HideCompletely() {
    if (trajectoryView) {
        SetAlpha(*trajectoryView, alphaMultiplier);
    }
}

void SideTrajectory::Describe(engine::Schema<SideTrajectory>& schema) {
    schema.Base<BaseAimTrajectory>().Field("trajectoryView", &SideTrajectory::trajectoryView);
}

// Only places and turns the sprite; unlike LinearTrajectory it keeps its size and asks the weapon
// for no prediction.
void SideTrajectory::UpdateTrajectory(float) {
    engine::SceneObject& anchor = *trajectoryAnchor;
    anchor.SetPosition(Vec2(aimSource->AimStartPoint()));
    anchor.SetRotation(engine::AngleOf(aimSource->AimVector()) - 90);
    SetAlpha(*trajectoryView, alphaMultiplier);
    PlaceAtDepth(anchor);
}

void SideTrajectory::HideCompletely() {
    if (trajectoryView) {
        SetAlpha(*trajectoryView, alphaMultiplier);
    }
}

void DottyTrajectory::Describe(engine::Schema<DottyTrajectory>& schema) {
    using D = DottyTrajectory;
    schema.Base<BaseAimTrajectory>()
        .Field("dots", &D::dots)
        .Field("minDotTimeInterval", &D::minDotTimeInterval)
        .Field("maxDotTimeInterval", &D::maxDotTimeInterval)
        .Field("minVisualStrength", &D::minVisualStrength)
        .Field("maxVisualStrength", &D::maxVisualStrength)
        .Field("minDotScale", &D::minDotScale)
        .Field("maxDotScale", &D::maxDotScale)
        .Field("dotsSpeedMultiplier", &D::dotsSpeedMultiplier)
        .Field("dotsAtMinimumStrength", &D::dotsAtMinimumStrength)
        .Field("dotsGradient", &D::dotsGradient);
}

void DottyTrajectory::Initialize(const weapons::ITrajectoryPredictable* weapon, IAimSource& source,
                                 bool visible) {
    BaseAimTrajectory::Initialize(weapon, source, visible);
    ConfigureColor(dotsGradient);
}

// Goes by each dot's own active flag and not by its alpha, so dots that were merely made
// transparent still count.
int DottyTrajectory::ActiveDotCount() const {
    return static_cast<int>(
        std::ranges::count_if(dots, [](const auto& dot) { return dot && dot->Object().IsActiveSelf(); }));
}

void DottyTrajectory::UpdateTrajectory(float deltaTime) {
    indexOffset = AdvancePhase(indexOffset, dotsSpeedMultiplier * deltaTime);
    const Vec2 aim = aimSource->AimVector();
    const Vec2 start(aimSource->AimStartPoint());
    const float strength =
        engine::InverseLerp(minVisualStrength, maxVisualStrength,
                            std::clamp(engine::Length(aim), minVisualStrength, maxVisualStrength));
    const int total = static_cast<int>(dots.size());
    // A stronger aim shows more dots, closer together in time. With 20 dots, 5 of them at minimum
    // strength, and strength 0.6, 14 are shown; intervals from 0.05 to 0.1 then give a step of
    // 0.07.
    const int count = engine::RoundToInt(strength * (total - dotsAtMinimumStrength) + dotsAtMinimumStrength);
    const float step = maxDotTimeInterval - strength * (maxDotTimeInterval - minDotTimeInterval);
    for (int i = 0; i < total; ++i) {
        engine::SpriteRenderer& dot = *dots[i];
        engine::SceneObject& object = dot.Object();
        if (i < count) {
            // The first dotsAtMinimumStrength dots are never switched on or off here, so they must
            // be active in the scene already.
            if (i >= dotsAtMinimumStrength && !object.IsActiveSelf()) {
                object.SetActive(true);
            }
            const float b = i + HalfIndex + indexOffset;
            object.SetPosition(start + selectedWeapon->PredictTrajectoryAtTime(step * b, aim));
            PlaceAtDepth(object);
            // Dots shrink from the largest scale near the ship to the smallest at the far end.
            const float scale = maxDotScale - (maxDotScale - minDotScale) * engine::Clamp01(b / (count + 1));
            object.SetLocalScale(Vec2(scale));
            engine::Color color = currentGradient.Evaluate(count > 0 ? engine::Clamp01(b / count) : 0);
            color.a *= alphaMultiplier;
            dot.SetColor(color);
        } else if (i >= dotsAtMinimumStrength && object.IsActiveSelf()) {
            object.SetActive(false);
        }
    }
}

void DottyTrajectory::HideCompletely() {
    for (const auto& dot : dots) {
        if (dot) {
            SetAlpha(*dot, alphaMultiplier);
        }
    }
}

void DottyWithPointTrajectory::Describe(engine::Schema<DottyWithPointTrajectory>& schema) {
    using D = DottyWithPointTrajectory;
    schema.Base<BaseAimTrajectory>()
        .Field("dots", &D::dots)
        .Field("pointTemplate", &D::pointTemplate)
        .Field("pointAnchor", &D::pointAnchor)
        .Field("minVisualStrength", &D::minVisualStrength)
        .Field("maxVisualStrength", &D::maxVisualStrength)
        .Field("minDotTimeInterval", &D::minDotTimeInterval)
        .Field("maxDotTimeInterval", &D::maxDotTimeInterval)
        .Field("minDotScale", &D::minDotScale)
        .Field("maxDotScale", &D::maxDotScale)
        .Field("dotsSpeedMultiplier", &D::dotsSpeedMultiplier)
        .Field("dotsColor", &D::dotsColor)
        .Field("dotsAtMinimumStrength", &D::dotsAtMinimumStrength)
        .Field("pointScale", &D::pointScale)
        .Field("pointsColor", &D::pointsColor)
        .Field("pointsSpeedMultiplier", &D::pointsSpeedMultiplier)
        .Field("pointCount", &D::pointCount);
}

// Both gradients return to the described ones, so colours given through ConfigureColor last only
// until the next initialization. A scale curve without keys is replaced by a line from 0.15 to
// 0.45.
void DottyWithPointTrajectory::Initialize(const weapons::ITrajectoryPredictable* weapon, IAimSource& source,
                                          bool visible) {
    BaseAimTrajectory::Initialize(weapon, source, visible);
    currentDotsGradient = dotsColor;
    currentPointsGradient = pointsColor;
    if (pointScale.keys.empty()) {
        pointScale = engine::Curve::Linear(0, 0.15f, 1, 0.45f);
    }
}

void DottyWithPointTrajectory::ConfigureColor(const engine::Gradient& gradient) {
    currentDotsGradient = gradient;
    currentPointsGradient = gradient;
}

// Dots and points run on separate phases, so each can have its own speed. The points depend on
// PlaceDots, which tells at what flight time the row ends.
void DottyWithPointTrajectory::UpdateTrajectory(float deltaTime) {
    dotIndexOffset = AdvancePhase(dotIndexOffset, dotsSpeedMultiplier * deltaTime);
    pointIndexOffset = AdvancePhase(pointIndexOffset, pointsSpeedMultiplier * deltaTime);
    const Vec2 aim = aimSource->AimVector();
    const Vec2 start(aimSource->AimStartPoint());
    const float endTime = PlaceDots(start, aim);
    PlacePoints(start + selectedWeapon->PredictTrajectoryAtTime(endTime, aim));
}

float DottyWithPointTrajectory::PlaceDots(Vec2 start, Vec2 aim) {
    const float strength = engine::InverseLerp(minVisualStrength, maxVisualStrength, engine::Length(aim));
    const int total = static_cast<int>(dots.size());
    const int count = engine::RoundToInt(strength * (total - dotsAtMinimumStrength) + dotsAtMinimumStrength);
    const float step = engine::Lerp(maxDotTimeInterval, minDotTimeInterval, strength);
    for (int i = 0; i < total; ++i) {
        engine::SpriteRenderer& dot = *dots[i];
        engine::SceneObject& object = dot.Object();
        if (i < count || i < dotsAtMinimumStrength) {
            if (i >= dotsAtMinimumStrength && !object.IsActiveSelf()) {
                object.SetActive(true);
            }
            const float a = i + HalfIndex + dotIndexOffset;
            object.SetPosition(start + selectedWeapon->PredictTrajectoryAtTime(a * step, aim));
            PlaceAtDepth(object);
            // The scale grows along the path here, the reverse of DottyTrajectory.
            object.SetLocalScale(
                Vec2(engine::Lerp(minDotScale, maxDotScale, engine::Clamp01(a / (count + 1)))));
            engine::Color color = currentDotsGradient.Evaluate(count > 0 ? a / count : 0);
            color.a *= alphaMultiplier;
            dot.SetColor(color);
        } else if (object.IsActiveSelf()) {
            object.SetActive(false);
        }
    }
    // Leaves out the phase, so the end mark stays still while the dots flow: 14 dots at a step of
    // 0.07 end at time 0.98.
    return step * count;
}

// All points sit on the same end position and differ only in scale and colour, which makes them
// pulse there one after another. The list grows when needed and never shrinks: with pointCount 3,
// a list of two gets a third, while in a list of five the last two are switched off.
void DottyWithPointTrajectory::PlacePoints(Vec2 end) {
    for (int k = 0; k < static_cast<int>(points.size()) || k < pointCount; ++k) {
        if (k == static_cast<int>(points.size())) {
            points.push_back(services::ObjectCreator::CreateObject(pointTemplate, pointAnchor.Get()));
        }
        engine::SpriteRenderer* point = points[k].Get();
        if (!point) {
            continue;
        }
        // This also keeps a pointCount of zero away from the division below.
        if (k >= pointCount) {
            point->Object().SetActive(false);
            continue;
        }
        if (!point->Object().IsActiveSelf()) {
            point->Object().SetActive(true);
        }
        // Points are spread evenly over the cycle, a third apart when there are three. When the
        // phase jumps back, each takes over the share of the one before it.
        const float f = (k + HalfIndex + pointIndexOffset) / pointCount;
        point->Object().SetPosition(end);
        point->Object().SetLocalScale(Vec2(pointScale.Evaluate(engine::Clamp01(f))));
        engine::Color color = currentPointsGradient.Evaluate(f);
        color.a *= alphaMultiplier;
        point->SetColor(color);
    }
}

void DottyWithPointTrajectory::HideCompletely() {
    for (const auto& dot : dots) {
        if (dot) {
            SetAlpha(*dot, alphaMultiplier);
        }
    }
    for (const auto& point : points) {
        if (point) {
            SetAlpha(*point, alphaMultiplier);
        }
    }
}

void AimTrajectoriesContainer::TrajectoryByType::Describe(engine::Schema<TrajectoryByType>& schema) {
    schema.Field("type", &TrajectoryByType::type)
        .Field("aimHandler", &TrajectoryByType::aimHandler)
        .Field("aimTrajectory", &TrajectoryByType::aimTrajectory);
}

void AimTrajectoriesContainer::Describe(engine::Schema<AimTrajectoriesContainer>& schema) {
    schema.Field("trajectories", &AimTrajectoriesContainer::trajectories);
}

// Entries without a trajectory are skipped, and handlers need no such call.
void AimTrajectoriesContainer::PrepareAll() {
    for (const TrajectoryByType& entry : trajectories) {
        if (entry.aimTrajectory) {
            entry.aimTrajectory->Prepare();
        }
    }
}

// The search does not stop at the first match, so the last entry of a type wins, even if it lacks
// one half and an earlier one was complete. On false, one of the two outputs may still be set, so
// callers should go by the result.
bool AimTrajectoriesContainer::TryGetTrajectoryByType(weapons::TrajectoryViewType type,
                                                      BaseAimHandler*& handler,
                                                      BaseAimTrajectory*& trajectory) const {
    handler = nullptr;
    trajectory = nullptr;
    for (const TrajectoryByType& entry : trajectories) {
        if (entry.type == type) {
            handler = entry.aimHandler.Get();
            trajectory = entry.aimTrajectory.Get();
        }
    }
    return handler && trajectory;
}

// For callers that cannot go on without the pair: both pointers are non-null on return. An entry
// with only a handler or only a trajectory throws just as a missing one does.
std::pair<BaseAimHandler*, BaseAimTrajectory*> AimTrajectoriesContainer::GetTrajectoryByType(
    weapons::TrajectoryViewType type) const {
    BaseAimHandler* handler = nullptr;
    BaseAimTrajectory* trajectory = nullptr;
    if (!TryGetTrajectoryByType(type, handler, trajectory)) {
        throw AimTrajectoryException(
            engine::Format("There is no trajectory with type : {0}", engine::EnumName(type)));
    }
    return {handler, trajectory};
}

}  // namespace game::vehicles

/*
 * Launches a weapon on a parabola and, in the shifted form, draws the object to one side of that
 * path. Settings supply gravity and full speed; Launch turns an aim vector into a velocity, and
 * the base class's update steps then apply gravity and move the object. Aim queries pass the same
 * speed and gravity to ArcTrajectory, so settings have to arrive before either an aim query or a
 * launch.
 */
#include "game/battle/weapons/motion/arc_motion.h"

#include "engine/animation/tween.h"
#include "engine/scene/schema.h"
#include "game/battle/weapons/motion/trajectories.h"
#include "game/battle/weapons/shot_data.h"
#include "game/content/settings/weapon_settings.h"

namespace game::weapons {

void ArcMotion::Describe(engine::Schema<ArcMotion>& schema) {
    schema.Base<AbstractMotion>()
        .Field("pointedEnd", &ArcMotion::pointedEnd)
        .Field("useShipOrderMultiplier", &ArcMotion::useShipOrderMultiplier)
        .Field("onLaunch", &ArcMotion::OnLaunch);
}

void ArcMotion::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    gravity = {0, settings.Gravity()};
    maxSpeed = settings.MaxSpeed();
}

void ArcMotion::Launch(engine::Vec2 direction) {
    engine::Vec2 initial = direction * maxSpeed;
    // With a full speed of 20, an aim vector of length 0.5 and a multiplier of 1.1, the shot
    // leaves at 11 units a second; the prediction is still given plain 20.
    if (useShipOrderMultiplier) {
        initial *= speedMultiplier;
    }
    StartMoving(initial);
    OnLaunch.Raise();
}

void ArcMotion::UpdateRotationInternal(float) {
    // With translation off the velocity still changes under gravity, so turning with it would
    // swing an object that stands still.
    if (EnableTranslation()) {
        TurnWithVelocity();
    }
}

engine::Vec2 ArcMotion::PredictTrajectoryAtTime(float time, engine::Vec2 aimVector) const {
    return ArcTrajectory::PredictTrajectoryAtTime(time, aimVector, maxSpeed, gravity);
}

AimSolution ArcMotion::TryGetAimVector(const AimQuery& query) const {
    if (query.strikesAtTopOfArc) {
        return ArcTrajectory::TryGetTopOfArcAimVector(query, InitialSpeed(), gravity,
                                                      MaxAimAngleFromShipNormal());
    }
    return ArcTrajectory::TryGetAimVector(query, InitialSpeed(), gravity, MaxAimAngleFromShipNormal());
}

void ShiftedArcMotion::Describe(engine::Schema<ShiftedArcMotion>& schema) {
    schema.Base<ArcMotion>();
}

void ShiftedArcMotion::OnInitialize() {
    // The arc is tracked apart from the object, whose own position includes the shift; reading
    // that back each frame would add the shift again and again.
    position = Position();
    shift = 0;
    if (const auto* payload = std::get_if<ShiftPayload>(&Iteration().payload)) {
        TweenShift(payload->maxShiftValue, payload->shiftTime);
    }
}

void ShiftedArcMotion::OnDeinitialize() {
    // The tween's callback writes to this component, so it must not run on into the next use.
    engine::KillTweens(this);
}

void ShiftedArcMotion::TweenShift(float maxShift, float time) {
    engine::TweenValue(this, shift, maxShift, time, [this](float value) { shift = value; })
        .SetEase(engine::Ease::InOutSine)
        .SetId(this);
}

void ShiftedArcMotion::UpdatePositionInternal(float) {
    position += translation;
    // Right() lies across the flight only while the object turns with its velocity. Flying right,
    // its up axis points right, so a shift of 2 puts it 2 units below the arc.
    Object().SetPosition(engine::Vec3(position + Object().Right() * shift, 0));
}

}  // namespace game::weapons

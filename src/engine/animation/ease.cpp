/*
 * Maps the progress of a motion through one of the easing curves. Eased settles the ends and the
 * special members first, then splits the enum value into a family and a direction. Only the In
 * form of each family is written out; Out and InOut are made by mirroring it.
 */
#include "engine/animation/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {
namespace {

// The families in the order in which `Ease` lists them, each as In, Out and InOut.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };

// A dropped ball: a fall, then three rebounds, each a quarter as high as the one before.
float Drop(float t) {
    // In these units the fall lasts 1 and the rebounds 1, 0.5 and 0.25, which add up to 2.75. Each
    // rebound is a parabola that touches 1 at both its ends: the first, about 1.5, starts at 1 and
    // lands at 2.
    const float x = t * 2.75f;
    const auto rebound = [x](float peak, float height) { return 1 - height + (x - peak) * (x - peak); };
    if (x < 1) {
        return x * x;
    }
    if (x < 2) {
        return rebound(1.5f, 0.25f);
    }
    if (x < 2.5f) {
        return rebound(2.25f, 0.0625f);
    }
    return rebound(2.625f, 0.015625f);
}

float EaseIn(Family family, float t) {
    constexpr float Overshoot = 1.7f;  // Goes about a tenth too far.
    constexpr float SpringPeriod = 0.3f;
    switch (family) {
        case Family::Sine:
            return 1 - std::cos(t * Pi / 2);
        case Family::Quad:
            return t * t;
        case Family::Cubic:
            return t * t * t;
        case Family::Quart:
            return t * t * t * t;
        case Family::Quint:
            return t * t * t * t * t;
        case Family::Expo:
            // Starts near 0.001 rather than at 0; Eased supplies the exact ends.
            return std::exp2(10 * (t - 1));
        case Family::Circ:
            return 1 - std::sqrt(1 - t * t);
        case Family::Elastic:
            // The cosine is 1 at t = 1, and one period earlier, at 0.7, the swing has shrunk to an
            // eighth.
            return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * Pi / SpringPeriod);
        case Family::Back:
            return t * t * ((Overshoot + 1) * t - Overshoot);
        case Family::Bounce:
            return 1 - Drop(1 - t);
    }
    return t;
}

}  // namespace

float Eased(Ease ease, float t) {
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    if (ease == Ease::Step) {
        return 0;
    }
    // Must precede the range check, which would treat Unset as linear.
    if (ease == Ease::Unset) {
        ease = DefaultEase;
    }
    if (ease < Ease::InSine || ease > Ease::InOutBounce) {
        return t;
    }

    // InOutCubic is 8 places after InSine: 8 / 3 gives family 2, Cubic, and the remainder 2 gives
    // InOut. Both enums must keep the same order for this.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto family = static_cast<Family>(index / 3);
    switch (index % 3) {
        case 0:
            return EaseIn(family, t);
        case 1:
            return 1 - EaseIn(family, 1 - t);
        default:
            // The halves meet at 0.5. InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75.
            return t < 0.5f ? EaseIn(family, 2 * t) / 2 : 1 - EaseIn(family, 2 - 2 * t) / 2;
    }
}

}  // namespace engine

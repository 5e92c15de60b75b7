#pragma once

#include <boost/describe/enum.hpp>

namespace engine {

// How a motion spends its time. Settings may give an ease by number, so the values are fixed.
// clang-format off
enum class Ease {
    Unset,  // Stands for DefaultEase.
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Step,         // Waits, then jumps at the very end.
    Custom = 37,  // Tells whoever reads the settings to use their curve; by itself it is linear.
};
// clang-format on
BOOST_DESCRIBE_ENUM(Ease, Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic,
                    OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint,
                    InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc, InElastic, OutElastic,
                    InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce, Step, Custom)

inline constexpr Ease DefaultEase = Ease::OutQuad;

// The progress at time t: exactly 0 up to t = 0 and exactly 1 from t = 1. Back and Elastic overshoot between.
float Eased(Ease ease, float t);

}  // namespace engine

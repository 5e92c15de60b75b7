#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

// A function of one number through keys sorted by time: cubic between keys, level beyond the ends, and 0
// without keys.
//
// In content it is a number (a constant) or a list of keys. A key [time, value] is joined to its
// neighbours by straight lines; [time, value, slope] and [time, value, inSlope, outSlope] bend them.
struct Curve {
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    std::vector<Key> keys;

    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;
};

// Colours blended along 0..1; white without keys. In content, one colour or a list of [time, colour].
struct Gradient {
    struct Key {
        float time = 0;
        Color color;
    };

    std::vector<Key> keys;

    Color Evaluate(float time) const;
};

}  // namespace engine

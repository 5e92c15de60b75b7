#pragma once

#include <vector>

namespace framework {

// The roots of a cubic polynomial.
struct CubicFunction {
    // The real roots of a x^3 + b x^2 + c x + d, where a is not 0.
    static std::vector<float> Solutions(float a, float b, float c, float d);
};

// The roots of a quartic polynomial, whatever the name says.
struct QuadraticFunction {
    // The four roots of the quartic x^4 + b x^3 + c x^2 + d x + e; `a` is always taken to be 1. A root that
    // is not real comes out as not-a-number.
    static std::vector<float> Solutions(float a, float b, float c, float d, float e);
};

}  // namespace framework

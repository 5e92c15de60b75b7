/*
 * Finds polynomial roots in closed form, in single precision. The quartic solver either solves a
 * quadratic in t^2 or starts from one root of a cubic, and so relies on the cubic solver never
 * returning an empty list.
 */
#include "dormant/framework/util/polynomials.h"

#include <cmath>
#include <numbers>

namespace framework {

std::vector<float> CubicFunction::Solutions(float a, float b, float c, float d) {
    constexpr float ThirdOfATurn = 2 * std::numbers::pi_v<float> / 3;
    b /= a;
    c /= a;
    d /= a;
    const float q = (b * b - 3 * c) / 9;
    const float r = (2 * b * b * b - 9 * b * c + 27 * d) / 54;
    const float qCubed = q * q * q;
    const float shift = b / 3;

    // True only for a positive q, which keeps the square roots and the division below defined; the
    // cubic then has three distinct real roots.
    if (r * r < qCubed) {
        const float angle = std::acos(r / std::sqrt(qCubed)) / 3;
        const float radius = -2 * std::sqrt(q);
        return {radius * std::cos(angle) - shift, radius * std::cos(angle + ThirdOfATurn) - shift,
                radius * std::cos(angle - ThirdOfATurn) - shift};
    }

    // Cardano's two cube roots; they coincide when the cubic has a double root.
    const float first = (r >= 0 ? -1.0F : 1.0F) * std::pow(std::abs(r) + std::sqrt(r * r - qCubed), 1.0F / 3);
    const float second = first == 0 ? 0 : q / first;
    std::vector<float> roots{first + second - shift};
    // x^3 - 3x + 2 gives q = 1 and r = 1, so both cube roots are -1: the list is -2, then the
    // double root 1, once.
    if (first != 0 && second == first) {
        roots.push_back(-first - shift);
    }
    return roots;
}

std::vector<float> QuadraticFunction::Solutions(float /*a*/, float b, float c, float d, float e) {
    const float q = b * b * b * 0.125F - 0.5F * b * c + d;
    if (q == 0) {
        // With x = t - b/4 the equation is a quadratic in t^2.
        const float shift = b / 4;
        const float linear = c - 6 * shift * shift;
        const float constant = e - d * shift + c * shift * shift - 3 * shift * shift * shift * shift;
        // For x^4 - 5x^2 + 4, spread is 3, outer 2 and inner 1, so the roots are 2, -2, 1 and -1.
        const float spread = std::sqrt(linear * linear - 4 * constant);
        const float outer = std::sqrt((spread - linear) / 2);
        const float inner = std::sqrt((-linear - spread) / 2);
        return {outer - shift, -outer - shift, inner - shift, -inner - shift};
    }

    // Ferrari's method, from a root of the resolvent cubic.
    const float y = CubicFunction::Solutions(1, -c, b * d - 4 * e, -(d * d + (b * b - 4 * c) * e)).front();
    // Since q is not 0 here, r is not 0 either in exact arithmetic, and can divide below.
    const float r = std::sqrt(b * b / 4 - c + y);
    const float h = b * b / 2 - c;
    const float first = std::sqrt(h - y - 2 * q / r);
    const float second = std::sqrt(h - y + 2 * q / r);
    return {(-b / 2 + r + first) / 2, (-b / 2 + r - first) / 2, (-b / 2 - r + second) / 2,
            (-b / 2 - r - second) / 2};
}

}  // namespace framework

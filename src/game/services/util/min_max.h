#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/text.h"

// Ranges and boxes. In content, [min, max] or {"minValue", "maxValue"}.
namespace game::services {

// Two ends of anything, with no order required between them.
template <class T>
class MinMaxValue {
public:
    MinMaxValue() = default;
    MinMaxValue(T min, T max) : minValue(min), maxValue(max) {}

    T MinValue() const { return minValue; }
    T MaxValue() const { return maxValue; }
    bool operator==(const MinMaxValue&) const = default;

protected:
    T minValue{0};
    T maxValue{0};
};

// A range of numbers, min no greater than max, and what ranges can ask of each other.
template <class T>
class MinMaxComparableValue : public MinMaxValue<T> {
public:
    MinMaxComparableValue() = default;

    // Throws std::invalid_argument when min is above max.
    MinMaxComparableValue(T min, T max) : MinMaxValue<T>(min, max) {
        if (min > max) {
            throw std::invalid_argument("Invalid range : " + ToString());
        }
    }

    T Length() const { return this->maxValue - this->minValue; }
    bool ContainsInclusively(T value) const { return value >= this->minValue && value <= this->maxValue; }
    bool ContainsExclusively(T value) const { return value > this->minValue && value < this->maxValue; }

    // Ranges that only touch do intersect.
    bool IsIntersect(const MinMaxComparableValue& range) const {
        return this->minValue <= range.maxValue && range.minValue <= this->maxValue;
    }

    std::string ToString() const { return engine::Format("({0} ; {1})", this->minValue, this->maxValue); }
};

using MinMaxInt = MinMaxComparableValue<int>;
using MinMaxFloat = MinMaxComparableValue<float>;
using MinMaxVector2 = MinMaxValue<engine::Vec2>;
using MinMaxVector3 = MinMaxValue<engine::Vec3>;

// Nothing for a range that is reversed or as good as empty.
std::optional<MinMaxFloat> TryCreateMinMaxFloat(float min, float max);

// Of a range that is cut in two, the single form keeps the left piece and the list forms both.
std::optional<MinMaxFloat> Subtract(const MinMaxFloat& minuend, const MinMaxFloat& subtrahend);
std::vector<MinMaxFloat> Subtract(const std::vector<MinMaxFloat>& minuends, const MinMaxFloat& subtrahend);
std::vector<MinMaxFloat> Subtract(std::vector<MinMaxFloat> minuends,
                                  const std::vector<MinMaxFloat>& subtrahends);

// Ranges that only touch have nothing in common. Two lists give their results grouped by the second's ranges.
std::optional<MinMaxFloat> Intersect(const MinMaxFloat& first, const MinMaxFloat& second);
std::vector<MinMaxFloat> Intersect(const std::vector<MinMaxFloat>& first, const MinMaxFloat& second);
std::vector<MinMaxFloat> Intersect(const std::vector<MinMaxFloat>& first,
                                   const std::vector<MinMaxFloat>& second);

// Boxes are treated axis by axis, keeping one piece of each. That is no true difference, but it is how fire
// and cold zones cancel each other.
std::optional<MinMaxVector2> Subtract(const MinMaxVector2& minuend, const MinMaxVector2& subtrahend);
std::vector<MinMaxVector2> Subtract(const std::vector<MinMaxVector2>& minuends,
                                    const MinMaxVector2& subtrahend);
std::vector<MinMaxVector2> Subtract(std::vector<MinMaxVector2> minuends,
                                    const std::vector<MinMaxVector2>& subtrahends);

std::optional<MinMaxVector2> Intersect(const MinMaxVector2& first, const MinMaxVector2& second);
std::vector<MinMaxVector2> Intersect(const std::vector<MinMaxVector2>& first, const MinMaxVector2& second);
std::vector<MinMaxVector2> Intersect(const std::vector<MinMaxVector2>& first,
                                     const std::vector<MinMaxVector2>& second);

}  // namespace game::services

namespace engine {
ENGINE_DECLARE_CODEC(game::services::MinMaxInt);
ENGINE_DECLARE_CODEC(game::services::MinMaxFloat);
ENGINE_DECLARE_CODEC(game::services::MinMaxVector2);
ENGINE_DECLARE_CODEC(game::services::MinMaxVector3);
}  // namespace engine

#pragma once

#include <algorithm>
#include <cmath>
#include <list>
#include <vector>

#include "engine/core/enum.h"

// The kit's collection and number operations beside those of framework/util that nothing in the game
// calls.
namespace framework {

// For a collection that may be absent.
template <class Collection>
bool IsNullOrEmpty(const Collection* collection) {
    return !collection || std::empty(*collection);
}

// For a set, whose insert already refuses what it holds.
template <class Set>
bool AddIfNotContains(Set& set, const typename Set::value_type& item) {
    return set.insert(item).second;
}

template <class Set, class Sequence>
void AddRangeIfNotContains(Set& set, const Sequence& range) {
    for (const auto& item : range) {
        AddIfNotContains(set, item);
    }
}

template <class T, class Sequence>
void AddRangeAsLast(std::list<T>& list, const Sequence& range) {
    for (const auto& item : range) {
        list.push_back(item);
    }
}

// Visits the elements in order until `breakFunc` answers true.
template <class Sequence, class BreakFunc>
void ForEach(const Sequence& sequence, const BreakFunc& breakFunc) {
    for (const auto& element : sequence) {
        if (breakFunc(element)) {
            return;
        }
    }
}

// Every value of a described enumeration, by value.
template <class E>
std::vector<E> GetEnumValues() {
    std::vector<E> values;
    for (const auto& enumerator : engine::Enumerators<E>) {
        values.push_back(static_cast<E>(enumerator.value));
    }
    std::ranges::sort(values);
    return values;
}

namespace NumericExtension {

template <class T>
const T& Clamp(const T& value, const T& min, const T& max) {
    if (value < min) {
        return min;
    }
    return value <= max ? value : max;
}

// Toward zero, to `tail` decimal places, in single precision.
inline float Cut(float value, int tail) {
    const auto places = static_cast<float>(std::pow(10.f, static_cast<float>(tail)));
    return std::trunc(value * places) / places;
}

template <class T>
constexpr bool IsEven(T value) {
    return (value & 1) == 0;
}

template <class T>
constexpr bool IsOdd(T value) {
    return (value & 1) == 1;
}

}  // namespace NumericExtension
}  // namespace framework

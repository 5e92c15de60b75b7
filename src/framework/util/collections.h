#pragma once

#include <algorithm>
#include <ranges>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"

// What the standard algorithms do not say in one call. Where an empty list has no element to give, the result
// is the element type's default value.
namespace framework {

template <class List>
using ElementOf = std::ranges::range_value_t<List>;

template <class List>
ElementOf<List> FirstObject(const List& list) {
    return std::ranges::empty(list) ? ElementOf<List>() : *std::ranges::begin(list);
}

template <class List>
ElementOf<List> LastObject(const List& list) {
    return std::ranges::empty(list) ? ElementOf<List>() : *std::ranges::rbegin(list);
}

// Also the default value for an index outside the collection.
template <class Collection>
ElementOf<Collection> ItemAtIndexLinear(const Collection& collection, int index) {
    const bool isInside = index >= 0 && index < std::ssize(collection);
    return isInside ? *std::next(collection.begin(), index) : ElementOf<Collection>();
}

// A random factory draws an integer from [min, max). This is the one used by default.
struct EngineRange {
    int operator()(int min, int max) const { return engine::Random().Range(min, max); }
};

template <class List, class RandomFactory = EngineRange>
ElementOf<List> RandomObject(const List& list, RandomFactory randomFactory = {}) {
    const int count = static_cast<int>(std::size(list));
    return count == 0 ? ElementOf<List>() : list[randomFactory(0, count)];
}

template <class List, class RandomFactory = EngineRange>
void Shuffle(List& list, RandomFactory randomFactory = {}) {
    for (int count = static_cast<int>(std::size(list)); count > 1; --count) {
        std::swap(list[randomFactory(0, count)], list[count - 1]);
    }
}

// Distinct elements in random order: at least one, and at most all.
template <class Sequence>
std::vector<ElementOf<Sequence>> RandomObjects(const Sequence& sequence, int elementsCount) {
    std::vector<ElementOf<Sequence>> elements(sequence.begin(), sequence.end());
    Shuffle(elements);
    const auto kept = std::min<std::ptrdiff_t>(std::max(elementsCount, 1), std::ssize(elements));
    elements.erase(elements.begin() + kept, elements.end());
    return elements;
}

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// A copy without that element; unchanged for an index outside the list.
template <class T>
std::vector<T> RemoveAt(std::vector<T> list, int index) {
    if (index >= 0 && index < std::ssize(list)) {
        list.erase(list.begin() + index);
    }
    return list;
}

// What only the first list has, followed by what only the second has.
template <class T>
std::vector<T> Diff(const std::vector<T>& first, const std::vector<T>& second) {
    std::vector<T> difference;
    std::ranges::copy_if(first, std::back_inserter(difference),
                         [&](const T& item) { return !Contains(second, item); });
    std::ranges::copy_if(second, std::back_inserter(difference),
                         [&](const T& item) { return !Contains(first, item); });
    return difference;
}

// Of references, among which an empty or dead one in the first list matches anything.
template <class Reference>
bool ArrayEqual(const std::vector<Reference>& first, const std::vector<Reference>& second) {
    return std::ranges::equal(first, second,
                              [](const auto& left, const auto& right) { return !left || left == right; });
}

template <class Reference>
bool ArrayContains(const std::vector<Reference>& list, const Reference& value) {
    return value && Contains(list, value);
}

// A list of the wrong length is replaced by default values; nothing is copied.
template <class T>
void EnsureLength(std::vector<T>& list, std::size_t desiredLength, bool ensureAtLeast = false) {
    if (ensureAtLeast ? list.size() < desiredLength : list.size() != desiredLength) {
        list.assign(desiredLength, T());
    }
}

// `with` is a value, or a function of nothing or of the element's indices.
template <class With, class... Indices>
auto Produce(With& with, Indices... indices) {
    if constexpr (std::is_invocable_v<With&, Indices...>) {
        return with(indices...);
    } else if constexpr (std::is_invocable_v<With&>) {
        return with();
    } else {
        return with;
    }
}

template <class T, class With>
std::vector<T>& InitWith(std::vector<T>& list, With with, int count) {
    list.clear();
    for (int index = 0; index < count; ++index) {
        list.push_back(Produce(with, index));
    }
    return list;
}

template <class T, class With>
std::vector<T>& FillWith(std::vector<T>& list, With with) {
    return InitWith(list, with, static_cast<int>(list.size()));
}

// Of a rectangular grid, with the first index running fastest.
template <class T, class With>
std::vector<std::vector<T>>& FillWith(std::vector<std::vector<T>>& grid, With with) {
    for (int j = 0; !grid.empty() && j < std::ssize(grid.front()); ++j) {
        for (int i = 0; i < std::ssize(grid); ++i) {
            grid[i].at(j) = Produce(with, i, j);
        }
    }
    return grid;
}

// These add nothing, and answer false, when the element is there already. The index is clamped.
template <class T>
bool InsertExclusive(std::vector<T>& list, int index, const std::type_identity_t<T>& element) {
    if (Contains(list, element)) {
        return false;
    }
    list.insert(list.begin() + engine::Clamp<std::ptrdiff_t>(index, 0, std::ssize(list)), element);
    return true;
}

template <class T>
bool AddExclusive(std::vector<T>& list, const std::type_identity_t<T>& element) {
    return InsertExclusive(list, static_cast<int>(list.size()), element);
}

template <class T, class Sequence>
void AddRangeExclusive(std::vector<T>& list, const Sequence& elements) {
    for (const auto& element : elements) {
        AddExclusive(list, element);
    }
}

// To the end of a list, or into a set.
template <class Collection, class Sequence>
void AddRange(Collection& collection, const Sequence& elements) {
    std::ranges::copy(elements, std::inserter(collection, collection.end()));
}

// Throws std::out_of_range for an empty list.
template <class T>
T Dequeue(std::vector<T>& list) {
    T first = std::move(list.at(0));
    list.erase(list.begin());
    return first;
}

}  // namespace framework

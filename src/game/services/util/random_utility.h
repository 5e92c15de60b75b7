#pragma once

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/schema_fwd.h"
#include "engine/core/text.h"

namespace game::services {

// The base of everything that can be drawn by weight.
class RandomWeightable {
public:
    static void Describe(engine::Schema<RandomWeightable>& schema);  // "weight"

    float Weight() const { return weight; }
    void SetWeight(float value) { weight = std::max(value, 0.0F); }

private:
    float weight = 0;
};

// A value with its weight in a draw.
template <class T>
struct Weightable : RandomWeightable {
    T value{};

    Weightable() = default;
    Weightable(T value, float weight) : value(std::move(value)) { SetWeight(weight); }

    static void Describe(engine::Schema<Weightable>& schema) {
        schema.template Base<RandomWeightable>().Field("value", &Weightable::value);
    }

    std::string ToString() const { return engine::Format("{0}({1})", value, Weight()); }
};

// Of a weightable, or of a pointer or an Asset of one.
template <class T>
float WeightOf(const T& item) {
    if constexpr (std::is_base_of_v<RandomWeightable, T>) {
        return item.Weight();
    } else {
        return item->Weight();
    }
}

// An item's chance is its weight over the sum of the weights. Where an index would be -1, as for an empty
// list, Random throws std::out_of_range.
class RandomUtility {
public:
    template <class T>
    static float TotalWeight(const std::vector<T>& items) {
        return std::accumulate(items.begin(), items.end(), 0.0F,
                               [](float total, const T& item) { return total + WeightOf(item); });
    }

    template <class T>
    static int RandomIndex(const std::vector<T>& items, float totalWeight) {
        const float target = engine::Random().Value() * totalWeight;
        float runningSum = 0;
        for (int index = 0; index < std::ssize(items); ++index) {
            runningSum += WeightOf(items[index]);
            if (target <= runningSum) {
                return index;
            }
        }
        return -1;
    }

    template <class T>
    static int RandomIndex(const std::vector<T>& items) {
        return RandomIndex(items, TotalWeight(items));
    }

    template <class T>
    static T Random(const std::vector<T>& items, float totalWeight) {
        return items.at(RandomIndex(items, totalWeight));
    }

    template <class T>
    static T Random(const std::vector<T>& items) {
        return items.at(RandomIndex(items));
    }
};

namespace RandomFactor {
// A uniform draw between value * (1 - factor) and value * (1 + factor); the integer form truncates.
float ApplyRandomFactor(float value, float factor);
int ApplyRandomFactor(int value, float factor);
}  // namespace RandomFactor

// Weighted items with their total kept, so that a draw takes one walk. A bad index throws std::out_of_range.
template <class T>
class WeightedList {
public:
    static constexpr float DefaultThreshold = 0.01F;

    WeightedList() = default;
    explicit WeightedList(std::same_as<float> auto threshold) : threshold(threshold) {}

    int Count() const { return static_cast<int>(valuesList.size()); }
    bool IsEmpty() const { return valuesList.empty(); }
    const T& operator[](int index) const { return valuesList.at(index); }
    auto begin() const { return valuesList.begin(); }
    auto end() const { return valuesList.end(); }

    bool IsWeightUnderThreshold(float itemWeight) const { return itemWeight < threshold; }
    bool IsWeightUnderThreshold(const T& item) const { return IsWeightUnderThreshold(WeightOf(item)); }

    // Ignores an item that is lighter than the threshold.
    void Add(T item) {
        if (!IsWeightUnderThreshold(item)) {
            weight += WeightOf(item);
            valuesList.push_back(std::move(item));
        }
    }

    // Whatever it weighs.
    void Set(int index, T item) {
        valuesList.at(index) = std::move(item);
        Resum();
    }

    void RemoveAt(int index) { RemoveRange(index, 1); }
    void Clear() { RemoveRange(0, Count()); }

    void RemoveRange(int index, int count) {
        if (index < 0 || count < 0 || count > Count() - index) {
            throw std::out_of_range("The range reaches outside the weighted list.");
        }
        valuesList.erase(valuesList.begin() + index, valuesList.begin() + index + count);
        Resum();
    }

    int RandomIndex() const { return RandomUtility::RandomIndex(valuesList, weight); }
    T Random() const { return RandomUtility::Random(valuesList, weight); }

private:
    // Subtracting would let the total drift above what a draw's walk adds up to.
    void Resum() { weight = RandomUtility::TotalWeight(valuesList); }

    std::vector<T> valuesList;
    float weight = 0;
    float threshold = DefaultThreshold;
};

}  // namespace game::services

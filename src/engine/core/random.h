#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/core/math.h"

namespace engine {

// A seeded stream of random numbers that is the same on every machine.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) : state(seed) {}

    std::uint64_t NextBits();
    // From 0 to 1, both included.
    float Value();
    // Excludes max, and gives min when the two are equal.
    int Range(int min, int max);
    // Includes both ends, in either order.
    float Range(float min, float max);
    Vec2 InsideUnitCircle();

    // A position in a container that is not empty.
    template <class Container>
    std::size_t Index(const Container& items) {
        return static_cast<std::size_t>(Range(0, static_cast<int>(std::size(items))));
    }

    template <class Container>
    void Shuffle(Container& items) {
        for (int last = static_cast<int>(std::size(items)) - 1; last > 0; --last) {
            std::swap(items[last], items[Range(0, last + 1)]);
        }
    }

private:
    std::uint64_t state;
};

// The stream that decides the game.
RandomSource& Random();
// The stream for what is only seen or heard, so that drawing or not drawing changes no outcome.
RandomSource& CosmeticRandom();

}  // namespace engine

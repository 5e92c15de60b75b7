/*
 * Derives repeatable numbers, ranges and points from one advancing 64-bit state, and splits the
 * engine's seed into two independent streams.
 */
#include "engine/core/random.h"

#include "engine/engine.h"

namespace engine {
namespace {

struct Streams {
    // Must stay first: members are initialised in order, and the other two draw from it.
    RandomSource seeds{Engine::Current().Seed()};
    RandomSource game{seeds.NextBits()};
    RandomSource cosmetic{seeds.NextBits()};
};

}  // namespace

// SplitMix64.
std::uint64_t RandomSource::NextBits() {
    std::uint64_t bits = state += 0x9e3779b97f4a7c15;
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    return bits ^ bits >> 31;
}

float RandomSource::Value() {
    // Keeps 24 bits, which a float holds exactly; the largest gives 1.
    return static_cast<float>(NextBits() >> 40) / 0xffffff;
}

int RandomSource::Range(int min, int max) {
    // Needs 64 bits, as the difference can overflow an int. Range(5, 2) has span -3 and gives 5, 4
    // or 3.
    const std::int64_t span = std::int64_t{max} - min;
    if (span == 0) {
        return min;
    }
    const auto distance = static_cast<std::int64_t>(NextBits() % static_cast<std::uint64_t>(std::abs(span)));
    return static_cast<int>(min + (span > 0 ? distance : -distance));
}

float RandomSource::Range(float min, float max) {
    return Clamp(LerpUnclamped(min, max, Value()), std::min(min, max), std::max(min, max));
}

Vec2 RandomSource::InsideUnitCircle() {
    const Vec2 direction = DirectionOf(Range(0.f, 360.f));
    // The root spreads points evenly over the area instead of crowding the centre.
    return direction * std::sqrt(Value());
}

RandomSource& Random() {
    return Global<Streams>().game;
}

RandomSource& CosmeticRandom() {
    return Global<Streams>().cosmetic;
}

}  // namespace engine

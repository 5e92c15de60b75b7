/*
 * Holds the water's tuning values and computes the wave pattern that the springs are pulled
 * towards. A pattern is a sum of waves, each a sine or a repeated curve, shifted along X as time
 * passes. CalculateHeight gives one place; CalculateHeights fills a whole row, and the sine
 * version keeps the terms that do not move in a cache owned by the caller.
 */
#include "game/battle/terrain/water/water_settings.h"

#include <algorithm>

#include "engine/core/describe.h"

namespace game::terrain {
namespace {

float EvaluateRepeating(const engine::Curve& curve, float time) {
    // Only times past the last key are wrapped; earlier ones go to the curve as they are. With
    // keys from 1 to 3, time 6 becomes 1 + Repeat(5, 2) = 2. A curve with a single key has no span
    // to repeat over.
    if (curve.keys.size() > 1 && time > curve.keys.back().time) {
        const float start = curve.keys.front().time;
        time = start + engine::Repeat(time - start, curve.keys.back().time - start);
    }
    return curve.Evaluate(time);
}

}  // namespace

void WaterPhysic::Describe(engine::Schema<WaterPhysic>& schema) {
    schema.Field("dampening", &WaterPhysic::dampening)
        .Field("tension", &WaterPhysic::tension)
        .Field("neighbourSpread", &WaterPhysic::neighbourSpread)
        .Field("weaponImpactMultiply", &WaterPhysic::weaponImpactMultiply)
        .Field("spreadSpeed", &WaterPhysic::spreadSpeed)
        .Field("maxVelocity", &WaterPhysic::maxVelocity)
        .Field("maxHeight", &WaterPhysic::maxHeight)
        .Field("minHeight", &WaterPhysic::minHeight);
}

void SinWaterSurface::Wave::Describe(engine::Schema<Wave>& schema) {
    schema.Field("heightMultiplier", &Wave::heightMultiplier)
        .Field("widthMultiplier", &Wave::widthMultiplier)
        .Field("speed", &Wave::speed)
        .Field("offset", &Wave::offset);
}

void SinWaterSurface::Describe(engine::Schema<SinWaterSurface>& schema) {
    schema.Field("waves", &SinWaterSurface::waves).Field("timeSpeed", &SinWaterSurface::timeSpeed);
}

void WaterSurface::CalculateHeights(std::span<const float> xs, float time, std::span<float> heights,
                                    std::vector<float>&) const {
    // The heights must have room for every X. This plain version leaves the cache untouched.
    for (size_t i = 0; i < xs.size(); ++i) {
        heights[i] = CalculateHeight(xs[i], time);
    }
}

float SinWaterSurface::CalculateHeight(float x, float time) const {
    float height = 0;
    for (const Wave& wave : waves) {
        // Time acts as a shift of X: speed 3 with a time speed of 0.5 has moved the wave by 3 at
        // time 2, towards smaller X.
        height += wave.heightMultiplier *
                  std::sin(wave.widthMultiplier * (wave.offset + x + wave.speed * timeSpeed * time));
    }
    return height;
}

// The same sums as `CalculateHeight`, wave by wave in the same order, so each place's height is the same
// float. A wave whose speed is zero adds a zero shift at any time, so its terms are kept in `still`.
void SinWaterSurface::CalculateHeights(std::span<const float> xs, float time, std::span<float> heights,
                                       std::vector<float>& still) const {
    const auto isStill = [this](const Wave& wave) { return wave.speed * timeSpeed == 0; };
    const auto term = [](const Wave& wave, float x, float shift) {
        return wave.heightMultiplier * std::sin(wave.widthMultiplier * (wave.offset + x + shift));
    };
    const size_t count = xs.size();
    // Only the size tells whether the cache is valid: 26 places and 2 still waves need 52 terms. A
    // caller that changes the places or the surface must therefore clear it itself, as WaterArea
    // does.
    if (still.size() != count * static_cast<size_t>(std::ranges::count_if(waves, isStill))) {
        still.clear();
        for (const Wave& wave : waves) {
            if (isStill(wave)) {
                for (const float x : xs) {
                    still.push_back(term(wave, x, 0));
                }
            }
        }
    }
    // The caller reuses the row, so the last tick's heights must go before the waves are added up.
    std::ranges::fill(heights.first(count), 0.f);
    const float* stillTerms = still.data();
    for (const Wave& wave : waves) {
        if (isStill(wave)) {
            for (size_t i = 0; i < count; ++i) {
                heights[i] += stillTerms[i];
            }
            // The cache holds one block of places for each still wave, in the order of the waves,
            // so both loops must visit them alike.
            stillTerms += count;
            continue;
        }
        const float shift = wave.speed * timeSpeed * time;
        for (size_t i = 0; i < count; ++i) {
            heights[i] += term(wave, xs[i], shift);
        }
    }
}

void CurveWaterSurface::Wave::Describe(engine::Schema<Wave>& schema) {
    schema.Base<SinWaterSurface::Wave>().Field("waveForm", &Wave::waveForm);
}

void CurveWaterSurface::Describe(engine::Schema<CurveWaterSurface>& schema) {
    schema.Field("waves", &CurveWaterSurface::waves)
        .Field("widthMultiplier", &CurveWaterSurface::widthMultiplier)
        .Field("heightMultiplier", &CurveWaterSurface::heightMultiplier)
        .Field("timeSpeed", &CurveWaterSurface::timeSpeed);
}

float CurveWaterSurface::CalculateHeight(float x, float time) const {
    constexpr float ConstantOffset = 8;
    float height = 0;
    for (const Wave& wave : waves) {
        // The surface's width multiplier scales X alone, while the wave's own scales the whole
        // phase, time and offset included. The constant lifts the phase, as EvaluateRepeating does
        // not wrap times before the first key: with a multiplier of 1, no offset and time 0, an X
        // of -3 gives 5.
        const float phase =
            wave.offset + widthMultiplier * x + wave.speed * timeSpeed * time + ConstantOffset;
        height += wave.heightMultiplier * EvaluateRepeating(wave.waveForm, wave.widthMultiplier * phase);
    }
    return heightMultiplier * height;
}

}  // namespace game::terrain

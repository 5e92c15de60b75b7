#pragma once

#include <span>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/schema_fwd.h"

namespace game::terrain {

// The springs of the water's columns. Heights are local to the water; rates are per tick.
struct WaterPhysic {
    float dampening = 0.93f;        // The share of a column's velocity that is lost.
    float tension = 0.025f;         // The pull towards the surface pattern.
    float neighbourSpread = 0.03f;  // The share of a height difference handed on in one pass.
    float weaponImpactMultiply = 1;
    int spreadSpeed = 1;  // Passes in a tick.
    float maxVelocity = 1;
    float maxHeight = 2;
    float minHeight = 0;

    static void Describe(engine::Schema<WaterPhysic>& schema);
};

// The pattern that the columns are pulled towards. The plain one is a dead calm.
struct WaterSurface {
    virtual ~WaterSurface() = default;

    static void Describe(engine::Schema<WaterSurface>&) {}

    virtual float CalculateHeight(float x, float time) const { return 1; }
    // Makes each of `heights` `CalculateHeight` of the same place of `xs`, to the bit. `still` is the
    // caller's, and keeps what does not change with time from one call to the next; it must be emptied
    // whenever the places or the pattern change.
    virtual void CalculateHeights(std::span<const float> xs, float time, std::span<float> heights,
                                  std::vector<float>& still) const;
};

// A sum of sine waves.
struct SinWaterSurface final : WaterSurface {
    // One of them, in the water's own space: its speed and offset shift it along x, the speed by so much a
    // second of wave time.
    struct Wave {
        float heightMultiplier = 1;
        float widthMultiplier = 1;
        float speed = 1;
        float offset = 0;

        static void Describe(engine::Schema<Wave>& schema);
    };

    std::vector<Wave> waves = std::vector<Wave>(1);
    float timeSpeed = 1;

    static void Describe(engine::Schema<SinWaterSurface>& schema);

    float CalculateHeight(float x, float time) const override;
    // A wave without speed is worked out once for each place.
    void CalculateHeights(std::span<const float> xs, float time, std::span<float> heights,
                          std::vector<float>& still) const override;
};

// A sum of waves of an authored form.
struct CurveWaterSurface final : WaterSurface {
    // One of them; its form stands in for the sine.
    struct Wave : SinWaterSurface::Wave {
        engine::Curve waveForm = engine::Curve::Linear(0, 0, 1, 0);  // Repeats after its last key.

        static void Describe(engine::Schema<Wave>& schema);
    };

    std::vector<Wave> waves = std::vector<Wave>(1);
    float widthMultiplier = 1;
    float heightMultiplier = 1;
    float timeSpeed = 1;

    static void Describe(engine::Schema<CurveWaterSurface>& schema);

    float CalculateHeight(float x, float time) const override;
};

}  // namespace game::terrain

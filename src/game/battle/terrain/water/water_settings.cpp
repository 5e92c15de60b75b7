#include "game/battle/terrain/water/water_settings.h"

#include "engine/core/describe.h"

namespace game::terrain {
namespace {

float EvaluateRepeating(const engine::Curve& curve, float time) {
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

float SinWaterSurface::CalculateHeight(float x, float time) const {
    float height = 0;
    for (const Wave& wave : waves) {
        height += wave.heightMultiplier *
                  std::sin(wave.widthMultiplier * (wave.offset + x + wave.speed * timeSpeed * time));
    }
    return height;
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
        const float phase =
            wave.offset + widthMultiplier * x + wave.speed * timeSpeed * time + ConstantOffset;
        height += wave.heightMultiplier * EvaluateRepeating(wave.waveForm, wave.widthMultiplier * phase);
    }
    return heightMultiplier * height;
}

}  // namespace game::terrain

#pragma once

#include <boost/describe/enum.hpp>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/curve.h"
#include "engine/core/schema_fwd.h"

namespace engine {

struct Sprite;

// Each particle draws a number from it. In content, a number or [min, max].
struct ParticleRange {
    float min = 0;
    float max = min;
};

struct ParticleBurst {
    static void Describe(Schema<ParticleBurst>& schema);

    float time = 0;
    int count = 1;
    int cycles = 1;
    float interval = 0.05f;  // Between cycles.
};

enum class ParticleSpace { World, Local };
BOOST_DESCRIBE_ENUM(ParticleSpace, World, Local)

// What an emitter makes, and when (docs/animation.md). Times are seconds. Lengths are in the emitter's own
// units, so scaling its object scales the whole effect. Any of it may be changed while the emitter plays.
struct ParticleSettings {
    static void Describe(Schema<ParticleSettings>& schema);

    float duration = 1;
    bool loop = false;
    float delay = 0;
    bool playOnEnable = true;
    bool realTime = false;
    ParticleSpace space = ParticleSpace::World;

    bool emissionEnabled = true;  // Without it, only Emit makes particles.
    int burst = 0;                // At the start of every loop.
    std::vector<ParticleBurst> bursts;
    float rate = 0;
    float rateOverDistance = 0;
    int maxParticles = 200;

    float radius = 0;
    Vec2 box{0};
    float direction = 90;
    float spread = 360;

    ParticleRange lifetime{1};
    ParticleRange speed;
    ParticleRange size{1};  // The sprite's width.
    ParticleRange rotation;
    ParticleRange spin;  // Degrees a second.

    float gravity = 0;
    float wind = 0;
    float drag = 0;
    float sway = 0;

    Asset<Sprite> sprite;  // Without any, particles are plain squares.
    std::vector<Asset<Sprite>> sprites;
    Color color;
    std::vector<Color> colors;  // One is picked, and multiplies `color`.
    bool additive = false;
    Curve sizeOverLife = Curve::Constant(1);
    Curve alphaOverLife = Curve::Constant(1);
    Gradient colorOverLife;
    bool alignToMotion = false;
    float stretch = 0;
    float trail = 0;
};

}  // namespace engine

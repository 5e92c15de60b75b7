/*
 * Draws the living particles as they stand at the system's clock, changing nothing in the system.
 * Draw works out one simulation-to-world transform and hands each living particle to DrawParticle,
 * which takes size, tint, flight and sway at its age. The trail goes into the list before the
 * sprite or square, and samples the same flight and sway at earlier times.
 */
#include <array>

#include "engine/particles/particle_system.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

// Variety is fixed at birth, so a particle keeps its sprite while the list stays the same. With 4
// sprites, 0.6 gives 2.4 and so index 2; a variety of 1 would give 4, which the minimum brings
// back to 3.
const Sprite* PickSprite(const ParticleSettings& settings, float variety) {
    const std::size_t count = settings.sprites.size();
    if (count == 0) {
        return settings.sprite.Get();
    }
    return settings
        .sprites[std::min(count - 1, static_cast<std::size_t>(variety * static_cast<float>(count)))]
        .Get();
}

}  // namespace

void ParticleSystem::Draw(DrawList& list) const {
    if (clock >= lastDeath) {
        return;
    }
    const Affine toWorld = SimulationToWorld();
    for (const Particle& particle : particles) {
        if (particle.death > clock) {
            DrawParticle(list, particle, toWorld);
        }
    }
}

void ParticleSystem::DrawParticle(DrawList& list, const Particle& particle, const Affine& toWorld) const {
    const auto age = static_cast<float>(clock - particle.birth);
    // Births never lie ahead of the clock and Draw passes only deaths beyond it, so the divisor is
    // above zero.
    const float life = age / static_cast<float>(particle.death - particle.birth);
    const float width = particle.size * sizeOverLife.Evaluate(life) * std::abs(particle.scale);
    Color tint = particle.color * colorOverLife.Evaluate(life);
    tint.a *= alphaOverLife.Evaluate(life);
    if (width <= 0 || tint.a <= 0) {
        return;
    }
    Paint paint = MakePaint(tint);
    paint.blend = additive ? BlendMode::Additive : BlendMode::Alpha;
    if (trail > 0) {
        DrawTrail(list, particle, width, paint, toWorld);
    }

    const Flight flight = FlightAt(particle, clock);
    float angle = particle.rotation + particle.spin * age;
    Vec2 extent(width * Sign(particle.scale), width);
    if (alignToMotion || stretch > 0) {
        angle = AngleOf(flight.velocity);
        extent.x = width + stretch * Length(flight.velocity);
    }
    const Sprite* picture = PickSprite(*this, particle.variety);
    // One factor for both axes keeps the picture's proportions.
    const Vec2 scale = picture ? extent / picture->size.x : extent;
    const Affine placement = toWorld * Affine::From(flight.position + SwayAt(particle, clock), angle, scale);
    if (picture) {
        list.AddSprite(*picture, paint, placement);
    } else {
        list.AddRect(Rect::FromCenter({0, 0}, {1, 1}), paint, placement);
    }
}

void ParticleSystem::DrawTrail(DrawList& list, const Particle& particle, float width, const Paint& paint,
                               const Affine& toWorld) const {
    constexpr int Segments = 6;
    constexpr float WidthAtHead = 0.6f;  // Of the particle's, so that the particle covers the end.
    // The trail never reaches back past the birth: with a trail of 0.6 and an age of 0.3 it covers
    // 0.3 seconds, its points 0.05 apart.
    const double seconds = std::min<double>(trail, clock - particle.birth);
    if (seconds <= 0) {
        return;
    }
    std::array<StrokePoint, Segments + 1> points;
    for (int i = 0; i <= Segments; ++i) {
        const float along = static_cast<float>(i) / Segments;
        const double time = clock - seconds * (1 - along);
        points[i] = {FlightAt(particle, time).position + SwayAt(particle, time), width * WidthAtHead * along,
                     Color().WithAlpha(along)};
    }
    list.AddStroke(points, {}, paint, toWorld);
}

}  // namespace engine

#pragma once

#include <optional>
#include <vector>

#include "engine/animation/stepper.h"
#include "engine/particles/particle_settings.h"
#include "engine/render/renderer.h"

namespace engine {

class Collider;

// Pulls the particles of the systems that name it towards its object.
class ParticleForceField final : public Component {
public:
    static void Describe(Schema<ParticleForceField>& schema);

    float acceleration = 100;  // World units a second, a second.
    float drag = 3;            // Keeps particles from circling it.
};

// Replaces what the settings would give one particle.
struct EmitParams {
    std::optional<Vec2> position;  // In the system's space; see ParticleSystem::ToSimulationSpace.
    bool applyShapeToPosition = true;
    std::optional<Vec2> velocity;  // Likewise.
    std::optional<float> lifetime;
    std::optional<float> size;
    std::optional<float> rotation;
    std::optional<float> spin;
    std::optional<Color> color;
    std::optional<std::uint32_t> randomSeed;
};

// An emitter and its particles. A particle's flight is a formula of its age, worked out only when it is
// drawn, so a step costs no more than the births in it. Being disabled stops and clears it.
class ParticleSystem final : public Renderer, public ParticleSettings {
public:
    // The settings, and the actions "Play", "Stop", "Pause" and "Clear".
    static void Describe(Schema<ParticleSystem>& schema);

    using ParticleSettings::lifetime;  // Rather than the Owner's.

    ParticleSystem();

    // These four also reach every system below this object. Play resumes after a pause, leaves a system that
    // is emitting alone and does nothing to an inactive one. Nothing is born before the particle phase, so an
    // effect can be played first and placed afterwards.
    void Play();
    // Live particles finish.
    void Stop();
    void Pause();
    void Clear();

    // Of this system alone: whether it is emitting, or about to, or has particles.
    bool IsAlive() const { return emitting || clock < lastDeath; }
    bool IsEmitting() const { return emitting && !paused; }
    int ParticleCount() const;
    // In the system's space, oldest first.
    std::vector<Vec2> ParticlePositions() const;

    // At once, playing or not, as far as the cap allows.
    void Emit(int count, const EmitParams& params = {});
    Vec2 ToSimulationSpace(Vec2 world) const;

    // With either of these, every particle is visited in every step.
    void AddForceField(const ParticleForceField& field);
    // Particles die on touching it. Null empties that slot.
    void SetTriggerCollider(int index, const Collider* collider);

private:
    struct Particle {
        Vec2 position;  // These two as of `since`.
        Vec2 velocity;
        double since;  // These three on the system's clock.
        double birth;
        double death;
        float scale;  // Of the emitter at birth, for a particle in the world; negative when it was mirrored.
        float size;
        float rotation;
        float spin;
        Color color;
        float variety;  // From 0 to 1; picks the sprite and the phase of the sway.
    };

    struct Flight {
        Vec2 position;
        Vec2 velocity;
    };

    void OnEnabled() override;
    void OnDisabled() override;
    void Draw(DrawList& list) const override;

    void PlayAlone();
    void ClearAlone();
    bool Step();
    void EmitDue(double seconds);
    int BurstsBefore(double time) const;
    void EmitAlongPath(int count, Vec2 from, Vec2 to, double seconds);
    void Spawn(const EmitParams& params, Vec2 shift, double age);
    void RemoveDead();
    void Steer(float seconds);
    Flight FlightAt(const Particle& particle, double time) const;
    Vec2 SwayAt(const Particle& particle, double time) const;
    Affine SimulationToWorld() const;
    void DrawParticle(DrawList& list, const Particle& particle, const Affine& toWorld) const;
    void DrawTrail(DrawList& list, const Particle& particle, float width, const Paint& paint,
                   const Affine& toWorld) const;

    std::vector<Particle> particles;  // Oldest first. The dead linger until room is needed.
    double clock = 0;                 // Runs while it is alive and not paused.
    double firstDeath = 0;
    double lastDeath = 0;
    bool emitting = false;
    bool paused = false;
    double played = 0;  // Since Play, less the delay.
    float owed = 0;     // The fraction of a particle that the rates have earned.
    std::optional<Vec2> lastPosition;
    std::vector<Ref<const ParticleForceField>> forceFields;
    std::vector<Ref<const Collider>> triggerColliders;
    Stepper stepper;
};

void RegisterParticleTypes(TypeRegistry& types);

}  // namespace engine

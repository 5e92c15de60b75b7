/*
 * Runs emitters: it starts and stops them, makes the particles that are due and lets them fly.
 * Step advances the system's clock, steers the particles if there are force fields or trigger
 * colliders, and then emits through EmitDue, Emit and Spawn. A particle stores only its state at
 * `since`, and FlightAt and SwayAt give its place at a given time. The clock stands still during a
 * pause, which freezes flights and deaths alike. Methods that give the system work must wake the
 * stepper, since Step returns false once nothing is left to do.
 */
#include "engine/particles/particle_system.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

// A given value skips the draw, so under a fixed seed it shifts the draws that come after it.
float Pick(RandomSource& random, ParticleRange range, std::optional<float> given = {}) {
    return given ? *given : random.Range(range.min, range.max);
}

// The factor by which a placement enlarges things; negative when it mirrors them.
float SignedScaleOf(const Affine& placement) {
    // The root of the area factor is the mean of both axes: a scale of 4 by 1 gives 2, and -2 by 2
    // gives -2.
    const float determinant = placement.Determinant();
    return std::copysign(std::sqrt(std::abs(determinant)), determinant);
}

std::vector<ParticleSystem*> TreeOf(const ParticleSystem& root) {
    return root.Object().GetComponentsInChildren<ParticleSystem>();
}

}  // namespace

void ParticleForceField::Describe(Schema<ParticleForceField>& schema) {
    schema.Field("acceleration", &ParticleForceField::acceleration).Field("drag", &ParticleForceField::drag);
}

void ParticleSystem::Describe(Schema<ParticleSystem>& schema) {
    schema.Base<Renderer>()
        .Base<ParticleSettings>()
        .Action("Play", &ParticleSystem::Play)
        .Action("Stop", &ParticleSystem::Stop)
        .Action("Pause", &ParticleSystem::Pause)
        .Action("Clear", &ParticleSystem::Clear);
}

ParticleSystem::ParticleSystem() : stepper(*this, Phase::Particles, [this] { return Step(); }) {}

void ParticleSystem::Play() {
    for (ParticleSystem* system : TreeOf(*this)) {
        system->PlayAlone();
    }
}

void ParticleSystem::Stop() {
    for (ParticleSystem* system : TreeOf(*this)) {
        system->emitting = false;
        // A paused system has to run again for its live particles to finish, hence also the wake
        // below.
        system->paused = false;
        system->stepper.Wake();
    }
}

void ParticleSystem::Pause() {
    for (ParticleSystem* system : TreeOf(*this)) {
        // Only a live system is marked. On an idle one the flag would be used up by the next Play,
        // which would then resume nothing instead of starting.
        system->paused = system->IsAlive();
    }
}

void ParticleSystem::Clear() {
    for (ParticleSystem* system : TreeOf(*this)) {
        system->ClearAlone();
    }
}

int ParticleSystem::ParticleCount() const {
    return static_cast<int>(
        std::ranges::count_if(particles, [this](const Particle& p) { return p.death > clock; }));
}

std::vector<Vec2> ParticleSystem::ParticlePositions() const {
    std::vector<Vec2> positions;
    for (const Particle& particle : particles) {
        if (particle.death > clock) {
            positions.push_back(FlightAt(particle, clock).position + SwayAt(particle, clock));
        }
    }
    return positions;
}

void ParticleSystem::Emit(int count, const EmitParams& params) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    // Spawn makes nothing once the living fill the cap, so more rounds than the cap would be
    // wasted. A count of zero or less makes none.
    for (int i = 0; i < std::min(count, maxParticles); ++i) {
        Spawn(params, Vec2(0), 0);
    }
    stepper.Wake();
}

Vec2 ParticleSystem::ToSimulationSpace(Vec2 world) const {
    return space == ParticleSpace::World ? world : Object().InverseTransformPoint(world);
}

void ParticleSystem::AddForceField(const ParticleForceField& field) {
    forceFields.emplace_back(field);
}

void ParticleSystem::SetTriggerCollider(int index, const Collider* collider) {
    if (index >= std::ssize(triggerColliders)) {
        // Slots skipped over are left null, and Steer passes over them. A negative index throws
        // std::out_of_range below.
        triggerColliders.resize(index + 1);
    }
    triggerColliders.at(index) = collider;
}

void ParticleSystem::OnEnabled() {
    if (playOnEnable) {
        // Not Play, so that each system below decides by its own playOnEnable.
        PlayAlone();
    }
}

void ParticleSystem::OnDisabled() {
    emitting = false;
    paused = false;
    ClearAlone();
}

// The flags of the object are asked, not IsActiveAndEnabled: a sibling's OnEnabled may come before this
// one's.
void ParticleSystem::PlayAlone() {
    if (!IsEnabled() || !Object().IsActiveInHierarchy()) {
        return;
    }
    // The exchange clears the pause in every case. A paused system goes on with its time and owed
    // fraction, an emitting one is left alone, and any other starts afresh. With a delay of 0.5 it
    // starts at -0.5, and EmitDue makes nothing until that has passed zero.
    if (!std::exchange(paused, false) && !emitting) {
        emitting = true;
        played = -delay;
        owed = 0;
    }
    // Forgets where the emitter was, so that being moved before this call earns no particles over
    // distance.
    lastPosition.reset();
    stepper.Wake();
}

void ParticleSystem::ClearAlone() {
    particles.clear();
    // With no death ahead, the system counts as alive only if it is still emitting.
    lastDeath = clock;
}

bool ParticleSystem::Step() {
    const float seconds = realTime ? Time().RealDelta() : Time().Delta();
    if (!paused && seconds > 0) {
        clock += seconds;
        if (!forceFields.empty() || !triggerColliders.empty()) {
            // Before the births, so that a new particle is first steered in the step after its
            // own.
            Steer(seconds);
        }
        if (emitting) {
            EmitDue(seconds);
        }
    }
    return IsAlive() && !paused;
}

void ParticleSystem::EmitDue(double seconds) {
    const double from = played;
    played += seconds;
    // Settled before the births, yet the last step still makes its share. With a duration of 1, a
    // step from 0.9 to 1.1 ends the emission but counts 0.1 seconds towards the rate.
    emitting = loop || played < duration;
    if (!emissionEnabled || played <= 0) {
        return;
    }
    // The difference of two running totals fires each cycle once however long the step is, as long
    // as the settings stay the same.
    Emit(BurstsBefore(played) - BurstsBefore(from));

    const Vec2 position = Object().Position2();
    // The first emitting step has no earlier position and takes its own, so it earns nothing over
    // distance.
    const Vec2 previous = std::exchange(lastPosition, position).value_or(position);
    const double emittingSeconds = (emitting ? played : duration) - std::max(from, 0.0);
    owed += rate * static_cast<float>(emittingSeconds);
    if (rateOverDistance > 0 && previous != position) {
        const float scale = std::abs(SignedScaleOf(Object().LocalToWorld()));
        // Dividing by the scale gives the distance in the emitter's units: 6 world units at a
        // scale of 3 and a rate of 2 earn 4 particles.
        owed += scale > 0 ? rateOverDistance * Distance(previous, position) / scale : 0;
    }
    const int count = FloorToInt(owed);
    // The fraction is carried over: earning 0.4 a step gives no particle twice, then one at 1.2
    // with 0.2 left. Whole particles beyond the cap are dropped, not owed.
    owed -= static_cast<float>(count);
    EmitAlongPath(std::min(count, maxParticles), previous, position, seconds);
}

// How many particles the bursts make from Play up to, but not at, that time.
int ParticleSystem::BurstsBefore(double time) const {
    if (time <= 0 || (burst == 0 && bursts.empty())) {
        return 0;
    }
    const auto inOneLoop = [this](double loopTime) {
        int total = loopTime > 0 ? burst : 0;
        for (const ParticleBurst& entry : bursts) {
            // Rounding up counts a cycle only once its time has passed. With time 1, interval 0.5
            // and 3 cycles, a loop time of 1.6 gives 1.2 and so 2 cycles. The floor on the
            // interval avoids a division by zero, and the clamp leaves out entries not yet due.
            const int fired = CeilToInt((loopTime - entry.time) / std::max(entry.interval, 1e-4f));
            total += entry.count * Clamp(fired, 0, entry.cycles);
        }
        return total;
    };
    if (!loop || duration <= 0) {
        return inOneLoop(time);
    }
    // Whole loops plus the part of the current one: time 5 with a duration of 2 is two full loops
    // and 1 second. Cycles that fall at or after the duration never fire in a loop.
    return FloorToInt(time / duration) * inOneLoop(duration) + inOneLoop(std::fmod(time, duration));
}

// Births are spread over the step, so that a fast emitter leaves a line rather than clumps.
void ParticleSystem::EmitAlongPath(int count, Vec2 from, Vec2 to, double seconds) {
    for (int i = 1; i <= count; ++i) {
        // Four births get 0.75, 0.5, 0.25 and 0, so the last is born now, at the emitter. Local
        // particles need no shift, as they move with the object.
        const float behind = 1 - static_cast<float>(i) / static_cast<float>(count);
        Spawn({}, space == ParticleSpace::World ? (from - to) * behind : Vec2(0), seconds * behind);
    }
}

void ParticleSystem::Spawn(const EmitParams& params, Vec2 shift, double age) {
    // Dead particles are cleared out before the vector would grow, so their room is used first. At
    // the cap the newcomer is given up, not a living particle.
    if (particles.size() == particles.capacity() || std::ssize(particles) >= maxParticles) {
        RemoveDead();
    }
    if (std::ssize(particles) >= maxParticles) {
        return;
    }
    RandomSource seeded(params.randomSeed.value_or(0));
    RandomSource& random = params.randomSeed ? seeded : CosmeticRandom();
    // A particle in the world takes the emitter's placement in at birth and is then left behind by
    // it. A local one starts from the identity and gets the object's placement when drawn.
    const Affine emitter = space == ParticleSpace::World ? Object().LocalToWorld() : Affine();

    Vec2 scatter(0);
    if (!params.position || params.applyShapeToPosition) {
        scatter = radius > 0 ? random.InsideUnitCircle() * radius : Vec2(0);
        scatter += box * Vec2{random.Value() - 0.5f, random.Value() - 0.5f};
    }
    // The spread is centred: direction 90 with spread 60 gives 60 to 120 degrees.
    const Vec2 heading = DirectionOf(direction + spread * (random.Value() - 0.5f));

    Particle particle;
    particle.position = params.position.value_or(emitter.origin) + emitter.Vector(scatter) + shift;
    particle.velocity = params.velocity.value_or(emitter.Vector(heading) * Pick(random, speed));
    particle.since = particle.birth = clock - age;
    particle.death = particle.birth + Pick(random, lifetime, params.lifetime);
    particle.scale = SignedScaleOf(emitter);
    particle.size = Pick(random, size, params.size);
    const float mirror = Sign(particle.scale);
    // In a mirrored emitter the x axis is turned back before its angle is taken, and rotation and
    // spin run the other way; DrawParticle then flips the width. With an x axis of (-1, 0), a
    // rotation of 30 becomes -30.
    particle.rotation = AngleOf(emitter.xAxis * mirror) + mirror * Pick(random, rotation, params.rotation);
    particle.spin = mirror * Pick(random, spin, params.spin);
    particle.color = params.color.value_or(colors.empty() ? color : color * colors[random.Index(colors)]);
    particle.variety = random.Value();

    firstDeath = particles.empty() ? particle.death : std::min(firstDeath, particle.death);
    lastDeath = std::max(lastDeath, particle.death);
    particles.push_back(particle);
}

void ParticleSystem::RemoveDead() {
    // Nothing has died yet, so the scan can be skipped. This holds only while firstDeath is no
    // later than any death in the vector.
    if (firstDeath > clock) {
        return;
    }
    std::erase_if(particles, [this](const Particle& particle) { return particle.death <= clock; });
    firstDeath = std::numeric_limits<double>::infinity();
    lastDeath = clock;
    for (const Particle& particle : particles) {
        firstDeath = std::min(firstDeath, particle.death);
        lastDeath = std::max(lastDeath, particle.death);
    }
}

// Forces have no formula, so each flight is started afresh from where it has got to.
void ParticleSystem::Steer(float seconds) {
    const Affine toWorld = SimulationToWorld();
    const Affine fromWorld = toWorld.Inverse();
    for (Particle& particle : particles) {
        Flight flight = FlightAt(particle, clock);
        const Vec2 place = toWorld.Point(flight.position);
        // How far it has come since the last steering, or since birth.
        const float stride = Distance(toWorld.Point(particle.position), place);
        for (const Ref<const ParticleForceField>& field : forceFields) {
            if (field && field->IsActiveAndEnabled()) {
                const Vec2 pull = Normalized(field->Object().Position2() - place) * field->acceleration;
                // Drag works on the speed it had, and the pull is added after. The pull is found
                // in world space and brought back, since velocities are kept in simulation space.
                flight.velocity =
                    flight.velocity * std::exp(-field->drag * seconds) + fromWorld.Vector(pull) * seconds;
            }
        }
        for (const Ref<const Collider>& collider : triggerColliders) {
            // Half the stride is the tolerance, so that fast particles are less likely to jump
            // over a thin collider: after moving 4 units, one within 2 dies.
            if (collider && Distance(collider->ClosestPoint(place), place) <= stride / 2) {
                // Lowering firstDeath as well keeps RemoveDead from returning early.
                particle.death = firstDeath = clock;
            }
        }
        particle.position = flight.position;
        particle.velocity = flight.velocity;
        // Only the flight starts anew. Birth stays, so age, curves and sway run on, and the stored
        // position leaves the sway out so that it is not added twice.
        particle.since = clock;
    }
    RemoveDead();
}

// Constant acceleration against a drag that is proportional to speed.
ParticleSystem::Flight ParticleSystem::FlightAt(const Particle& particle, double time) const {
    constexpr float NegligibleDrag = 0.01f;
    const auto seconds = static_cast<float>(time - particle.since);
    const Vec2 acceleration = Vec2(wind, -gravity) * std::abs(particle.scale);
    // The other formula divides by the drag, so a tiny one is treated as none and the path is a
    // plain parabola.
    if (drag < NegligibleDrag) {
        return {particle.position + (particle.velocity + acceleration * (seconds / 2)) * seconds,
                particle.velocity + acceleration * seconds};
    }
    // The velocity the particle tends to: gravity 10 and drag 2 at scale 1 give 5 downwards. Only
    // the excess over it decays.
    const Vec2 terminal = acceleration / drag;
    const Vec2 excess = particle.velocity - terminal;
    const float kept = std::exp(-drag * seconds);
    return {particle.position + terminal * seconds + excess * ((1 - kept) / drag), terminal + excess * kept};
}

Vec2 ParticleSystem::SwayAt(const Particle& particle, double time) const {
    if (sway == 0) {
        return Vec2(0);
    }
    const float phase = particle.variety * 2 * Pi;
    const float radiansPerSecond = 4 + 3 * particle.variety;
    const float angle = phase + radiansPerSecond * static_cast<float>(time - particle.birth);
    // Taking off the sine of the phase makes the sway zero at birth, so particles do not jump away
    // from where they are born.
    return {sway * particle.scale * (std::sin(angle) - std::sin(phase)), 0};
}

Affine ParticleSystem::SimulationToWorld() const {
    return space == ParticleSpace::World ? Affine() : Object().LocalToWorld();
}

void RegisterParticleTypes(TypeRegistry& types) {
    types.Add<ParticleSystem>("ParticleSystem").Add<ParticleForceField>("ParticleForceField");
}

}  // namespace engine

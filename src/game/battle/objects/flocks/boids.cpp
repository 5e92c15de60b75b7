/*
 * Flies a flock of birds. The manager spawns the members, and on each frame copies their positions
 * and headings into plain records, lets one pass over all pairs sum up what surrounds each member,
 * and hands the sums back before the member steers and moves. The records are filled before anyone
 * moves, so the neighbour sums do not depend on the order in which members are updated. Members
 * read their tuning through a pointer to the manager's settings, so a member's Initialize must
 * come before its first UpdateBoid. A bird that is shot and one that touches the destroy mask both
 * leave through DestroyBoid.
 */
#include "game/battle/objects/flocks/boids.h"

#include <cmath>

#include "engine/core/global.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "game/battle/objects/terrain_object_receivers.h"
#include "game/media/particle_systems_manager.h"
#include "game/media/sound_manager.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"

namespace game::objects {

namespace {

// Spreads points evenly over a unit sphere along a spiral from the pole (0, 0, 1). Successive
// entries turn by about 222.5 degrees, a full turn left out, so neighbours in the list lie on
// different sides of the axis.
struct ViewDirections {
    std::array<engine::Vec3, BoidHelper::numViewDirections> directions;

    ViewDirections() {
        const float goldenAngle = 10.166408f;  // 2π times the golden ratio.
        for (int i = 0; i < BoidHelper::numViewDirections; ++i) {
            // Equal steps of t give equal steps of the cosine, which is what keeps the points
            // evenly spaced. Entry 0 has inclination 0, entry 150 has t = 0.5 and 90 degrees, and
            // entry 299 stops at about 173 degrees, just short of straight back.
            const float t = static_cast<float>(i) / BoidHelper::numViewDirections;
            const float inclination = std::acos(1 - 2 * t);
            const float azimuth = goldenAngle * static_cast<float>(i);
            directions[i] = {std::sin(inclination) * std::cos(azimuth),
                             std::sin(inclination) * std::sin(azimuth), std::cos(inclination)};
        }
    }
};

}  // namespace

const std::array<engine::Vec3, BoidHelper::numViewDirections>& BoidHelper::Directions() {
    return engine::Global<ViewDirections>().directions;
}

void BoidSettings::Describe(engine::Schema<BoidSettings>& schema) {
    schema.Field("minSpeed", &BoidSettings::minSpeed)
        .Field("maxSpeed", &BoidSettings::maxSpeed)
        .Field("perceptionRadius", &BoidSettings::perceptionRadius)
        .Field("avoidanceRadius", &BoidSettings::avoidanceRadius)
        .Field("maxSteerForce", &BoidSettings::maxSteerForce)
        .Field("alignWeight", &BoidSettings::alignWeight)
        .Field("cohesionWeight", &BoidSettings::cohesionWeight)
        .Field("seperateWeight", &BoidSettings::seperateWeight)
        .Field("targetWeight", &BoidSettings::targetWeight)
        .Field("obstacleMask", &BoidSettings::obstacleMask)
        .Field("destroyMask", &BoidSettings::destroyMask)
        .Field("boundsRadius", &BoidSettings::boundsRadius)
        .Field("avoidCollisionWeight", &BoidSettings::avoidCollisionWeight)
        .Field("collisionAvoidDst", &BoidSettings::collisionAvoidDst);
}

// The results are added to what the records already hold, so they must come in zeroed. Headings
// and positions are left as sums; the division by the count is up to the reader. The cost grows
// with the square of the flock: 12 members take 132 pair checks.
void ComputeFlockmates(std::vector<BoidData>& boids, float viewRadius, float avoidRadius) {
    const float viewSquared = viewRadius * viewRadius;
    const float avoidSquared = avoidRadius * avoidRadius;
    for (std::size_t i = 0; i < boids.size(); ++i) {
        BoidData& boid = boids[i];
        for (std::size_t j = 0; j < boids.size(); ++j) {
            if (i == j) {
                continue;
            }
            const engine::Vec2 offset = boids[j].position - boid.position;
            const float distanceSquared = engine::SqrLength(offset);
            // A member exactly at the view radius does not count. The push is tested inside this
            // branch, so an avoid radius larger than the view radius reaches no further than the
            // view radius.
            if (distanceSquared < viewSquared) {
                ++boid.numFlockmates;
                boid.flockHeading += boids[j].direction;
                boid.flockCentre += boids[j].position;
                // The nearer, the harder the push away.
                if (distanceSquared < avoidSquared && distanceSquared > 0) {
                    // Dividing by the squared distance leaves a push of length 1 / distance: a
                    // neighbour 0.5 away pushes with 2, one 0.8 away with 1.25. Two members on the
                    // same spot have no direction to part in and would divide by zero, so they
                    // count as flockmates but do not push.
                    boid.avoidanceHeading -= offset / distanceSquared;
                }
            }
        }
    }
}

void Boid::Describe(engine::Schema<Boid>& schema) {
    schema.Field("boidSprites", &Boid::boidSprites)
        .Field("spriteRenderer", &Boid::spriteRenderer)
        .Field("damageReceiver", &Boid::damageReceiver);
}

void Boid::OnCreated() {
    if (spriteRenderer && !boidSprites.empty()) {
        spriteRenderer->SetSprite(boidSprites[engine::CosmeticRandom().Index(boidSprites)]);
    }
}

// Takes back the subscription made in Initialize, so that the receiver does not keep a handler
// into a destroyed member.
void Boid::OnDestroyed() {
    if (damageReceiver) {
        damageReceiver->OnDamaged.Remove(this, &Boid::DamageReceiver_OnDamaged);
    }
}

// Position and Forward of the member must be set up before this call, as the start velocity is
// built from Forward. The address of the settings is kept, not a copy. The start speed is halfway
// between the limits: 3.5 with the defaults of 2 and 5.
void Boid::Initialize(const BoidSettings& flockSettings) {
    settings = &flockSettings;
    Position = Object().Position2();
    velocity = Forward * ((settings->minSpeed + settings->maxSpeed) / 2);
    Face(Forward);
    if (damageReceiver) {
        damageReceiver->OnDamaged.Add(this, &Boid::DamageReceiver_OnDamaged);
    }
}

// Gives the change from the current velocity to full speed along `vector`, cut to maxSteerForce.
// Only the direction of `vector` matters, so sums can be passed without averaging. With the
// defaults, a bird flying at (3.5, 0) and steered straight up wants (0, 5); the difference (-3.5,
// 5) is about 6.1 long and is cut to about (-1.72, 2.46).
engine::Vec2 Boid::SteerTowards(engine::Vec2 vector) const {
    // A zero vector has no direction to normalize. It means no wish at all, so it yields no
    // steering rather than a pull towards standstill.
    if (engine::SqrLength(vector) == 0) {
        return engine::Vec2(0);
    }
    return engine::ClampLength(engine::Normalized(vector) * settings->maxSpeed - velocity,
                               settings->maxSteerForce);
}

// Sweeps a circle of the bird's own radius instead of a thin ray, so an obstacle that would only
// graze its side is noticed too.
bool Boid::IsHeadingForCollision() {
    const engine::ContactFilter filter{.layerMask = settings->obstacleMask, .useTriggers = false};
    return engine::GetPhysics().AnyCircleCast(Position, settings->boundsRadius, Forward,
                                              settings->collisionAvoidDst, filter);
}

// Returns the first direction whose sweep is free. The list starts at the heading and works
// outwards, so a slight turn tends to win over a sharp one. With no way out, all 300 sweeps are
// made and the heading is returned unchanged.
engine::Vec2 Boid::ObstacleRays() {
    const engine::ContactFilter filter{.layerMask = settings->obstacleMask, .useTriggers = false};
    // Forward turned a quarter clockwise: (1, 0) gives (0, -1).
    const engine::Vec2 right{Forward.y, -Forward.x};
    for (const engine::Vec3& direction : BoidHelper::Directions()) {
        // The spiral's forward axis is the member's heading; its sideways axis, the member's right.
        const engine::Vec2 world = Forward * direction.z + right * direction.x;
        // The y part of the spiral is dropped to flatten it into the plane, so the result can be
        // shorter than unit length. SteerTowards normalizes it later.
        if (engine::SqrLength(world) == 0) {
            continue;
        }
        if (!engine::GetPhysics().AnyCircleCast(Position, settings->boundsRadius, world,
                                                settings->collisionAvoidDst, filter)) {
            return world;
        }
    }
    return Forward;
}

void Boid::UpdateBoid(float deltaTime) {
    engine::Vec2 acceleration{0};
    if (numPerceivedFlockmates != 0) {
        // Turns the sum of positions into a mean, in place: (4, 2) from two neighbours becomes (2,
        // 1). The manager writes a fresh sum before each call; a second call without one would
        // divide again.
        centreOfFlockmates /= static_cast<float>(numPerceivedFlockmates);
        acceleration += SteerTowards(avgFlockHeading) * settings->alignWeight;
        acceleration += SteerTowards(centreOfFlockmates - Position) * settings->cohesionWeight;
        acceleration += SteerTowards(avgAvoidanceHeading) * settings->seperateWeight;
    }
    // Runs for a lone bird as well. With the default weights avoidance can reach 30, while the
    // three flock rules together reach at most 9, so an obstacle ahead overrules the flock.
    if (IsHeadingForCollision()) {
        acceleration += SteerTowards(ObstacleRays()) * settings->avoidCollisionWeight;
    }
    velocity += acceleration * deltaTime;
    const float speed = engine::Length(velocity);
    // At zero speed there is nothing to normalize, so the bird keeps its last heading and Forward
    // stays of unit length.
    const engine::Vec2 direction = speed > 0 ? velocity / speed : Forward;
    // The lower limit keeps the bird from hovering: with the defaults a speed of 1 becomes 2, and
    // 7 becomes 5. std::clamp requires minSpeed not to exceed maxSpeed.
    velocity = direction * std::clamp(speed, settings->minSpeed, settings->maxSpeed);
    Object().SetPosition(Object().Position2() + velocity * deltaTime);
    Position = Object().Position2();
    Forward = direction;
    Face(direction);
}

void Boid::Face(engine::Vec2 direction) {
    // The art looks to the right; a bird flying left is mirrored, so that it never flies upside down.
    const bool left = direction.x < 0;
    // The scale may still be mirrored from an earlier call, so its sign is dropped before a new
    // one is applied; otherwise a bird flying left would flip on each frame.
    const float width = std::abs(Object().LocalScale().x);
    Object().SetLocalScale({left ? -width : width, Object().LocalScale().y});
    // The angle is measured against the horizontal, between -90 and 90, and its sign turns with
    // the mirroring. Up and to the left at (-0.7, 0.7) gives 45, applied as -45 to the mirrored
    // art, which then points up and left.
    const float angle = std::atan2(direction.y, std::abs(direction.x)) * 180 / engine::Pi;
    Object().SetLocalRotation(left ? -angle : angle);
}

void BoidManager::Describe(engine::Schema<BoidManager>& schema) {
    schema.Field("boidCount", &BoidManager::boidCount)
        .Field("boidTemplate", &BoidManager::boidTemplate)
        .Field("settings", &BoidManager::settings)
        .Field("destroyEffect", &BoidManager::destroyEffect)
        .Field("destroySound", &BoidManager::destroySound)
        .Field("boundsCollider", &BoidManager::boundsCollider)
        .Field("initializeOnStart", &BoidManager::initializeOnStart)
        .Action("Initialize", &BoidManager::Initialize);
}

void BoidManager::Start() {
    if (initializeOnStart) {
        Initialize();
    }
}

void BoidManager::Initialize() {
    boids.clear();
    // A negative count would turn into a huge size in the cast; as zero it simply makes an empty
    // flock.
    boids.reserve(static_cast<std::size_t>(std::max(boidCount, 0)));
    const engine::Bounds bounds = boundsCollider->GetBounds();
    engine::RandomSource& random = engine::CosmeticRandom();
    for (int i = 0; i < boidCount; ++i) {
        // Bounds from -20 to 20 give an x between -15 and 15. The collider has to be more than 10
        // units wide and high for the range to keep its order.
        const float x = random.Range(bounds.Min().x + spawnBoundsPan, bounds.Max().x - spawnBoundsPan);
        const float y = random.Range(bounds.Min().y + spawnBoundsPan, bounds.Max().y - spawnBoundsPan);
        Boid& boid = boidTemplate.Instantiate(&Object());
        boid.Object().SetPosition(engine::Vec3(x, y, Object().Position().z));
        const engine::Vec2 aim = random.InsideUnitCircle();
        // The random point can fall on the centre, which has no direction; the bird then starts
        // out to the right.
        boid.Forward = engine::SqrLength(aim) > 0 ? engine::Normalized(aim) : engine::Vec2(1, 0);
        boid.BoidDestroyed.Add(this, &BoidManager::DestroyBoid);
        boids.emplace_back(&boid);
    }
    // Runs once the positions and headings are in place, since each member reads both here.
    for (const engine::Ref<Boid>& boid : boids) {
        boid->Initialize(settings);
    }
}

void BoidManager::Update(float deltaTime) {
    if (boids.empty()) {
        return;
    }
    const int count = static_cast<int>(boids.size());
    // Resets the sums of the last frame, which ComputeFlockmates would otherwise add to.
    records.assign(boids.size(), {});
    for (int i = 0; i < count; ++i) {
        if (const Boid* boid = boids[i].Get()) {
            records[i].position = boid->Position;
            records[i].direction = boid->Forward;
        }
    }
    ComputeFlockmates(records, settings.perceptionRadius, settings.avoidanceRadius);
    const engine::ContactFilter destroying{.layerMask = settings.destroyMask, .useTriggers = false};
    // Goes backwards because entries are removed on the way. Taking out entry 3 of 5 moves only
    // entry 4, which is already done, so the lower indices still match their records.
    for (int i = count - 1; i >= 0; --i) {
        Boid* boid = boids[i].Get();
        if (!boid) {
            boids.erase(boids.begin() + i);
            continue;
        }
        // An empty mask means nothing destroys birds by touch, which spares an overlap query for
        // each member.
        if (settings.destroyMask.bits != 0 &&
            engine::GetPhysics().AnyOverlapCircle(boid->Position, settings.boundsRadius, destroying)) {
            DestroyBoid(*boid);
            continue;
        }
        boid->avgFlockHeading = records[i].flockHeading;
        boid->centreOfFlockmates = records[i].flockCentre;
        boid->avgAvoidanceHeading = records[i].avoidanceHeading;
        boid->numPerceivedFlockmates = records[i].numFlockmates;
        boid->UpdateBoid(deltaTime);
    }
}

// Reached from Update on touch and from BoidDestroyed when the bird is shot. The effect hangs
// under the manager's parent, not under the bird that is about to go.
void BoidManager::DestroyBoid(Boid& boid) {
    if (destroyEffect) {
        if (auto particles = services::CachedServices::ParticleSystemsManager()) {
            media::EffectHandle effect = particles->Spawn(destroyEffect, Object().Parent());
            effect.SetPosition(boid.Position);
        }
    }
    if (destroySound) {
        media::PlayIfPresent(destroySound);
    }
    boid.BoidDestroyed.Remove(this, &BoidManager::DestroyBoid);
    boid.Object().Destroy();
    std::erase_if(boids, [&](const engine::Ref<Boid>& live) { return live.Get() == &boid; });
}

}  // namespace game::objects

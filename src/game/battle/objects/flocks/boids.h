#pragma once

#include <array>
#include <vector>

#include "engine/core/event.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/media/particle_system_wrapper.h"
#include "game/media/sound_config.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game::objects {

class TerrainObjectDamageReceiver;

// How a flock flies. Speeds in world units a second, distances in world units.
struct BoidSettings {
    float minSpeed = 2;
    float maxSpeed = 5;  // Also what every steering aims for.
    float perceptionRadius = 2.5f;
    float avoidanceRadius = 1;
    float maxSteerForce = 3;
    float alignWeight = 1;
    float cohesionWeight = 1;
    float seperateWeight = 1;
    float targetWeight = 1;  // Not used.
    engine::LayerMask obstacleMask;
    engine::LayerMask destroyMask;
    float boundsRadius = 0.27f;
    float avoidCollisionWeight = 10;
    float collisionAvoidDst = 5;

    static void Describe(engine::Schema<BoidSettings>& schema);
};

// The directions a member tries, from straight ahead spiralling outwards, when the way ahead is blocked.
namespace BoidHelper {
inline constexpr int numViewDirections = 300;
// Entry 0 is the member's own forward axis, (0, 0, 1).
const std::array<engine::Vec3, numViewDirections>& Directions();
}  // namespace BoidHelper

// What the neighbour search reads of each member and fills in for it.
struct BoidData {
    static constexpr int Size = 44;  // Bytes, as the search's buffer lays them out.

    engine::Vec2 position{0};
    engine::Vec2 direction{0};
    engine::Vec2 flockHeading{0};
    engine::Vec2 flockCentre{0};
    engine::Vec2 avoidanceHeading{0};
    int numFlockmates = 0;
};

// The neighbour search over all members: for each, the headings and positions of the others within
// `viewRadius`, and a push away from those within `avoidRadius`. It leaves position and direction alone.
void ComputeFlockmates(std::vector<BoidData>& boids, float viewRadius, float avoidRadius);

// One bird of a flock. It can be shot down.
class Boid final : public engine::Component {
public:
    engine::Event<Boid&> BoidDestroyed;

    static void Describe(engine::Schema<Boid>& schema);

    void Initialize(const BoidSettings& settings);
    // Steers by what the neighbour search left in it, and moves one frame.
    void UpdateBoid(float deltaTime);

    engine::Vec2 Position{0};
    engine::Vec2 Forward{1, 0};  // Unit length.
    engine::Vec2 avgFlockHeading{0};
    engine::Vec2 avgAvoidanceHeading{0};
    engine::Vec2 centreOfFlockmates{0};
    int numPerceivedFlockmates = 0;

    engine::Vec2 Velocity() const { return velocity; }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void DamageReceiver_OnDamaged() { BoidDestroyed.Raise(*this); }
    engine::Vec2 SteerTowards(engine::Vec2 vector) const;
    bool IsHeadingForCollision();
    engine::Vec2 ObstacleRays();
    void Face(engine::Vec2 direction);

    std::vector<engine::Asset<engine::Sprite>> boidSprites;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<TerrainObjectDamageReceiver> damageReceiver;

    const BoidSettings* settings = nullptr;  // The manager's, which outlives its members.
    engine::Vec2 velocity{0};
};

// A flock of birds in the sky of a scene. Its Initialize makes the flock inside the bounds collider; the
// neighbour search of all members runs once a frame, then each member steers and moves.
class BoidManager final : public engine::Component {
public:
    // Members to a batch of the neighbour search, which here runs over the whole flock at once.
    static constexpr int threadGroupSize = 100;
    static constexpr float spawnBoundsPan = 5;  // World units kept free inside the bounds when spawning.

    static void Describe(engine::Schema<BoidManager>& schema);

    void Initialize();
    const std::vector<engine::Ref<Boid>>& Boids() const { return boids; }

private:
    void Start() override;
    void Update(float deltaTime) override;
    void DestroyBoid(Boid& boid);

    int boidCount = 12;
    engine::Template<Boid> boidTemplate;
    BoidSettings settings;
    engine::Template<media::ParticleSystemWrapper> destroyEffect;
    engine::Asset<media::SoundConfig> destroySound;  // The flock's cry as one of it falls.
    engine::Ref<engine::Collider> boundsCollider;
    bool initializeOnStart = false;

    std::vector<engine::Ref<Boid>> boids;
    std::vector<BoidData> records;
};

}  // namespace game::objects

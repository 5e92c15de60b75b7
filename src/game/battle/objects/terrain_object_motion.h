#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/battle/arena/smooth_translation.h"
#include "game/battle/arena/updater_registration.h"
#include "game/battle/terrain/motion/terrain_motion.h"
#include "game/services/updater_service.h"
#include "game/services/util/min_max.h"

namespace engine {
class RigidBody;
}

namespace game::terrain {
class ChunkPathManualResolver;
class ChunkPathMotion;
class ChunkPathSimpleRotation;
class MotionInterpreter;
class TerrainEvents;
class TerrainRefreshData;
}  // namespace game::terrain

namespace game::objects {

// Keeps a terrain object on the ground. `chunkPosition` is any point, standing for the nearest place on the
// nearest outline; `worldPositionZ` the depth it is drawn at.
class BaseTerrainObjectMotionController : public engine::Component {
public:
    virtual void Initialize(terrain::TerrainEvents& terrainEvents, engine::Vec2 chunkPosition,
                            float worldPositionZ, terrain::MotionInterpreter& motionInterpreter) = 0;
    virtual void Deinitialize() = 0;
};

// Walks an animal along the outline it stands on, and re-seats it when a blast reshapes the ground.
class TerrainObjectMotionController final : public BaseTerrainObjectMotionController,
                                            public terrain::ITerrainMotion,
                                            public services::IUpdatable {
public:
    static void Describe(engine::Schema<TerrainObjectMotionController>& schema);

    void Initialize(terrain::TerrainEvents& terrainEvents, engine::Vec2 chunkPosition, float worldPositionZ,
                    terrain::MotionInterpreter& motionInterpreter) override;
    void Deinitialize() override;
    void CustomUpdate(float deltaTime) override;

    float SplinePosition() const override { return 0; }
    engine::Vec2 ChunkPosition() const override;
    float Speed() const override;
    void SetNearestSplinePosition() override {}
    float GetDistanceOnChunk() const override;

    float SpeedDirection() const;
    void SetSpeedDirection(float direction);
    void Move();
    void Brake();
    void ChangeRunState(bool run);

private:
    void CommonEvents_OnTerrainRefreshed(const terrain::TerrainRefreshData& refreshData);

    engine::Ref<terrain::ChunkPathMotion> chunkPathMotion;
    engine::Ref<terrain::ChunkPathSimpleRotation> chunkPathRotation;
    float speed = 5;     // World units a second.
    float runSpeed = 8;  // Likewise.
    arena::SmoothTranslationConfig rotationConfig;
    engine::Ref<terrain::TerrainEvents> terrainEvents;
    arena::UpdaterRegistration registration;
};

// Seats something that does not walk (a barrel, a prop, a box) on the surface, tilted with it, and seats it
// again when the ground under it changes, telling the owner so that it can check the new slope.
class TerrainObjectStaticMotionController final : public BaseTerrainObjectMotionController {
public:
    engine::Event<> OnPositionAutoAdjusted;

    static void Describe(engine::Schema<TerrainObjectStaticMotionController>& schema);

    void Initialize(terrain::TerrainEvents& terrainEvents, engine::Vec2 chunkPosition, float worldPositionZ,
                    terrain::MotionInterpreter& motionInterpreter) override;
    void Deinitialize() override;

    // Strictly less steep than the limit, in degrees from straight up.
    bool IsValidAngle(float maxSlopeAngle) const;
    float GetCurrentResolvedAngle() const;
    void SetRotation(float angle);
    bool AutoRotate() const;
    void SetAutoRotate(bool value);
    engine::Vec2 ChunkPosition() const;

private:
    void TryAutoAdjustPosition(const terrain::TerrainRefreshData& refreshData);

    engine::Ref<terrain::ChunkPathManualResolver> resolver;
    engine::Ref<terrain::MotionInterpreter> motionInterpreter;
    engine::Ref<terrain::TerrainEvents> terrainEvents;
    bool isRotationEnabled = false;  // Set by Initialize; nothing reads it.
};

// Makes an object hop in place when a blast pushes it. Only the look moves: it lands where it stood.
class TerrainObjectJumpController final : public engine::Component {
public:
    static void Describe(engine::Schema<TerrainObjectJumpController>& schema);

    void Initialize();
    void Deinitialize() { StopJumping(true); }
    void StopJumping(bool resetPosition);
    void Jump(float pushForce, float pushForceFraction, engine::Action<> onComplete = {});

private:
    engine::Ref<engine::SceneObject> targetTransform;
    services::MinMaxFloat pushForceFractionLimit{0.2f, 0.8f};
    float jumpPowerBase = 10;          // World units of height.
    float jumpPowerMultiplier = 0.5f;  // Per unit of push force.
    float jumpDurationBase = 0.7f;     // Seconds.
    float jumpDurationMultiplier = 0.3f;
    float jumpMaxDelay = 0.1f;  // Seconds before the weakest hop; the strongest starts at once.
    engine::Vec3 originalPosition{0};
};

// Pushes a body (a mine, a prop) away from a blast with one impulse.
class TerrainObjectDynamicPushController final : public engine::Component {
public:
    static void Describe(engine::Schema<TerrainObjectDynamicPushController>& schema);

    void Push(float pushForce, engine::Vec2 hitPoint, float pushForceFraction);

private:
    engine::Ref<engine::RigidBody> targetRigidbody;
    services::MinMaxFloat pushForceFractionLimit{0.2f, 0.8f};
    float pushPowerBase = 10;
    float pushPowerMultiplier = 0.5f;
};

}  // namespace game::objects

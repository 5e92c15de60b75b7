#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "game/battle/arena/updater_registration.h"
#include "game/battle/objects/terrain_object.h"
#include "game/battle/objects/terrain_objects_manager.h"

namespace engine {
class Animator;
class Rig;
}  // namespace engine

namespace game::terrain {
class FloatingObject;
class GenericWaterCollisionDetector;
class WaterArea;
}  // namespace game::terrain

namespace game::weapons {
class ShotData;
}

namespace game::objects {

class BonusBoxData;
class BonusBoxEvents;
class BonusBoxFlow;
class TerrainObjectDamageReceiver;

// The box's rectangle, seeing only the ships that pick boxes up.
class BonusBoxCollision final : public TerrainObjectBoxCollision {
public:
    static void Describe(engine::Schema<BonusBoxCollision>& schema);

private:
    int CheckCollisions(const engine::ContactFilter& filter, Colliders& results) override;
};

// The box's rig and its animator. The rig's marked frames call Rotate, Idle and Die by name.
class BonusBoxAnimationController final : public engine::Component {
public:
    static constexpr auto CollectTrigger = "Tank_Collision";

    engine::Event<> OnHitGround;
    engine::Event<> OnLanded;
    engine::Event<> OnCollected;

    static void Describe(engine::Schema<BonusBoxAnimationController>& schema);

    engine::SceneObject& RotationBoneTransform() const { return *rotationBone; }
    void Collect();
    void ResetAnimation();
    // The rig works out its pose from the clip's time whenever a bone is read or the box is drawn, so there
    // is no pose left to bring up to date.
    void ForceUpdateAnimation() {}

    void Rotate() { OnHitGround.Raise(); }
    void Idle() { OnLanded.Raise(); }
    void Die() { OnCollected.Raise(); }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void RigEvent(std::string_view name);

    engine::Ref<engine::Rig> skeletonAnimation;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SceneObject> rotationBone;
};

// Dresses the box in the skin of its kind.
class BonusBoxSkinController final : public engine::Component {
public:
    engine::Event<> OnSkeletonSkinChanged;

    static void Describe(engine::Schema<BonusBoxSkinController>& schema);

    void Initialize(const std::string& name) { skinName = name; }
    // Throws BonusBoxException for a skin the rig lacks.
    void RefreshSkin();
    bool FindSkin(const std::string& name) const;

private:
    engine::Ref<engine::Rig> skeletonAnimation;
    std::string skinName;
};

// A supply box on the battlefield. It rises out of the water where it was dropped, gives its contents to the
// first box-picking ship that touches it, plays its collect animation and goes; any damage destroys it with
// nothing handed out, and so does ground that holds it under the surface on its way up.
class BonusBox final : public BaseTerrainObject, public services::IUpdatable {
public:
    // How long, in seconds, ground may hold a rising box under the surface before it breaks.
    static constexpr float HeldUnderGroundLimit = 1;

    static void Describe(engine::Schema<BonusBox>& schema);

    BonusBox();
    ~BonusBox() override;

    void Initialize(engine::SceneObject* vfxRoot, std::shared_ptr<BonusBoxData> data, BonusBoxEvents& events,
                    terrain::WaterArea& waterArea);
    void Deinitialize(bool killVfx) override;
    engine::Vec2 BoundsSize() const override;
    void CustomUpdate(float deltaTime) override;
    void ResetCollision();

    const std::shared_ptr<BonusBoxData>& Data() const { return data; }
    BonusBoxEvents* Events() const { return bonusBoxEvents.Get(); }
    // The flow's state, or empty.
    std::string CurrentStateAlias() const;

    // Called by the flow after the collect animation.
    void PerformDestroy(bool createDestroyVfx);

private:
    void Collision_OnCollisionEnter(const TerrainObjectCollision::Colliders& colliders);
    void DamageReceiver_OnDamaged() { PerformDestroy(true); }
    void HandleBonusBoxLanded(const std::shared_ptr<BonusBoxData>&);
    void BreakIfHeldUnderGround(float deltaTime);

    engine::Ref<engine::SceneObject> skin;
    engine::Ref<BonusBoxCollision> collision;
    engine::Ref<engine::Collider> bonusBoxCollider;
    engine::Ref<TerrainObjectDamageReceiver> damageReceiver;
    engine::Ref<BonusBoxAnimationController> bonusBoxAnimationController;
    engine::Ref<BonusBoxSoundsPlayer> bonusBoxSoundsPlayer;
    engine::Ref<terrain::FloatingObject> floatingObject;
    engine::Ref<terrain::GenericWaterCollisionDetector> waterCollisionDetector;
    engine::Ref<BonusBoxSkinController> bonusBoxSkinController;

    std::unique_ptr<BonusBoxFlow> flow;
    engine::Ref<BonusBoxEvents> bonusBoxEvents;
    // Shared with the manager and this box's states (see BonusBoxData).
    std::shared_ptr<BonusBoxData> data;
    arena::UpdaterRegistration registration;
    bool collected = false;  // Its contents are handed out once.
    bool destroyed = false;
    float heldUnderGround = 0;  // Seconds the ground has held it under the surface without a break.
};

// Turns the box manager's requests into boxes, and lets every box be touched again after a shot starts.
class BonusBoxModule final : public ITerrainObjectManagerModule, public engine::Owner {
public:
    BonusBoxModule(ModuleCommonSettings& commonSettings, terrain::WaterArea& waterArea,
                   BonusBoxEvents& events);
    void Deinitialize() override;

private:
    void HandleBonusBoxRequested(const std::shared_ptr<BonusBoxData>& data);
    void HandleShotStarted(const std::shared_ptr<weapons::ShotData>&);

    ModuleCommonSettings& settings;
    engine::Ref<terrain::WaterArea> waterArea;
    engine::Ref<BonusBoxEvents> bonusBoxEvents;
    SpawnedObjects<BonusBox> boxes;
    bool subscribed = false;
};

}  // namespace game::objects

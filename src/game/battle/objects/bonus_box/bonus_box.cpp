#include "game/battle/objects/bonus_box/bonus_box.h"

#include "engine/animation/animator.h"
#include "engine/animation/rig.h"
#include "engine/physics/physics.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/collision_reporter.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/objects/bonus_box/bonus_box_data.h"
#include "game/battle/objects/bonus_box/bonus_box_events.h"
#include "game/battle/objects/terrain_object_receivers.h"
#include "game/battle/terrain/water/floating_object.h"
#include "game/battle/terrain/water/water_area.h"
#include "game/battle/terrain/water/water_collider.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/services/cached_services.h"
#include "game/services/sequencer/flow_sequencer.h"

namespace game::objects {

namespace {

namespace BonusBoxTransitions {
constexpr auto ToIdle = "to_idle";
constexpr auto ToCollect = "to_collect";
}  // namespace BonusBoxTransitions

// What the touching collider stands for, if it reports one.
const arena::CollisionReporter2D* ReporterOf(const engine::Ref<engine::Collider>& collider) {
    return collider ? collider->GetComponent<arena::CollisionReporter2D>() : nullptr;
}

// Waits for the box to come out of the water.
class FloatUpState final : public services::SequencerState {
public:
    FloatUpState(BonusBoxSoundsPlayer& sounds, terrain::GenericWaterCollisionDetector& detector,
                 BonusBoxEvents& hub, std::shared_ptr<BonusBoxData> record)
        : soundsPlayer(&sounds), waterDetector(&detector), events(&hub), data(std::move(record)) {}

    void OnEnter() override {
        SequencerState::OnEnter();
        soundsPlayer->PlaySound(BonusBoxSoundsIds::Drop_Sound);
        waterDetector->OnWaterExit.Add(this, &FloatUpState::Landed);
    }
    void OnExit() override {
        if (waterDetector) {
            waterDetector->OnWaterExit.Remove(this, &FloatUpState::Landed);
        }
        SequencerState::OnExit();
    }

private:
    void Landed() {
        if (!IsActive()) {
            return;
        }
        std::shared_ptr<BonusBoxData> record = data;
        if (events) {
            events->LandBonusBox(record);
        }
        if (IsActive()) {
            Sequencer()->ExecuteTransition(BonusBoxTransitions::ToIdle);
        }
    }

    engine::Ref<BonusBoxSoundsPlayer> soundsPlayer;
    engine::Ref<terrain::GenericWaterCollisionDetector> waterDetector;
    engine::Ref<BonusBoxEvents> events;
    std::shared_ptr<BonusBoxData> data;
};

class IdleState final : public services::SequencerState {};

// Plays the collect animation and sound, and ends the box when the animation says so.
class CollectState final : public services::SequencerState {
public:
    CollectState(BonusBoxAnimationController& animation, BonusBoxSoundsPlayer& sounds, BonusBoxEvents& hub,
                 std::shared_ptr<BonusBoxData> record, engine::Action<> onCollected)
        : animationController(&animation),
          soundsPlayer(&sounds),
          events(&hub),
          data(std::move(record)),
          onCollectCallback(std::move(onCollected)) {}

    void OnEnter() override {
        SequencerState::OnEnter();
        animationController->OnCollected.Add(this, &CollectState::Collected);
        animationController->Collect();
        soundsPlayer->PlaySound(BonusBoxSoundsIds::Collect_Sound);
    }
    void OnExit() override {
        if (animationController) {
            animationController->OnCollected.Remove(this, &CollectState::Collected);
        }
        SequencerState::OnExit();
    }

private:
    void Collected() {
        if (animationController) {
            animationController->OnCollected.Remove(this, &CollectState::Collected);
        }
        std::shared_ptr<BonusBoxData> record = data;
        engine::Action<> callback = onCollectCallback;
        if (events) {
            events->CollectBonusBox(record);
        }
        if (callback) {
            callback();
        }
    }

    engine::Ref<BonusBoxAnimationController> animationController;
    engine::Ref<BonusBoxSoundsPlayer> soundsPlayer;
    engine::Ref<BonusBoxEvents> events;
    std::shared_ptr<BonusBoxData> data;
    engine::Action<> onCollectCallback;
};

}  // namespace

void BonusBoxCollision::Describe(engine::Schema<BonusBoxCollision>& schema) {
    schema.Base<TerrainObjectBoxCollision>();
}

int BonusBoxCollision::CheckCollisions(const engine::ContactFilter& filter, Colliders& results) {
    TerrainObjectBoxCollision::CheckCollisions(filter, results);
    std::erase_if(results, [](const engine::Ref<engine::Collider>& collider) {
        const arena::CollisionReporter2D* reporter = ReporterOf(collider);
        return !reporter || !reporter->TargetAs<vehicles::TankController>();
    });
    return static_cast<int>(results.size());
}

void BonusBoxAnimationController::Describe(engine::Schema<BonusBoxAnimationController>& schema) {
    schema.Field("skeletonAnimation", &BonusBoxAnimationController::skeletonAnimation)
        .Field("animator", &BonusBoxAnimationController::animator)
        .Field("rotationBone", &BonusBoxAnimationController::rotationBone)
        .Action("Rotate", &BonusBoxAnimationController::Rotate)
        .Action("Idle", &BonusBoxAnimationController::Idle)
        .Action("Die", &BonusBoxAnimationController::Die);
}

void BonusBoxAnimationController::OnEnabled() {
    if (skeletonAnimation) {
        skeletonAnimation->OnEvent.Add(this, &BonusBoxAnimationController::RigEvent);
    }
}

void BonusBoxAnimationController::OnDisabled() {
    if (skeletonAnimation) {
        skeletonAnimation->OnEvent.Remove(this, &BonusBoxAnimationController::RigEvent);
    }
}

void BonusBoxAnimationController::RigEvent(std::string_view name) {
    if (name == "Rotate") {
        Rotate();
    } else if (name == "Idle") {
        Idle();
    } else if (name == "Die") {
        Die();
    }
}

void BonusBoxAnimationController::Collect() {
    animator->SetTrigger(CollectTrigger);
}

void BonusBoxAnimationController::ResetAnimation() {
    animator->ResetTrigger(CollectTrigger);
    animator->Rebind();
    rotationBone->SetLocalRotation(0);
}

void BonusBoxSkinController::Describe(engine::Schema<BonusBoxSkinController>& schema) {
    schema.Field("skeletonAnimation", &BonusBoxSkinController::skeletonAnimation)
        .Field("skinName", &BonusBoxSkinController::skinName);
}

bool BonusBoxSkinController::FindSkin(const std::string& name) const {
    return skeletonAnimation && skeletonAnimation->HasSkin(name);
}

void BonusBoxSkinController::RefreshSkin() {
    if (!skeletonAnimation || skinName.empty()) {
        return;
    }
    if (!FindSkin(skinName)) {
        throw content::BonusBoxException("Can't set bonus box skin name " + skinName);
    }
    skeletonAnimation->SetSkin(skinName);
    OnSkeletonSkinChanged.Raise();
}

void BonusBox::Describe(engine::Schema<BonusBox>& schema) {
    schema.Base<BaseTerrainObject>()
        .Field("skin", &BonusBox::skin)
        .Field("collision", &BonusBox::collision)
        .Field("bonusBoxCollider", &BonusBox::bonusBoxCollider)
        .Field("damageReceiver", &BonusBox::damageReceiver)
        .Field("bonusBoxAnimationController", &BonusBox::bonusBoxAnimationController)
        .Field("bonusBoxSoundsPlayer", &BonusBox::bonusBoxSoundsPlayer)
        .Field("floatingObject", &BonusBox::floatingObject)
        .Field("waterCollisionDetector", &BonusBox::waterCollisionDetector)
        .Field("bonusBoxSkinController", &BonusBox::bonusBoxSkinController);
}

BonusBox::BonusBox() = default;
BonusBox::~BonusBox() = default;

engine::Vec2 BonusBox::BoundsSize() const {
    return collision->BoundsSize();
}

void BonusBox::Initialize(engine::SceneObject* root, std::shared_ptr<BonusBoxData> record,
                          BonusBoxEvents& events, terrain::WaterArea& waterArea) {
    BaseTerrainObject::Initialize(root);
    bonusBoxEvents = events;
    data = std::move(record);
    collected = false;
    destroyed = false;
    data->SetBoxTransform(&bonusBoxAnimationController->RotationBoneTransform());
    Object().SetPosition(engine::Vec3(data->Position(), 0));

    collision->Initialize();
    bonusBoxSoundsPlayer->Initialize();
    floatingObject->Initialize(waterArea, *skin, *bonusBoxCollider);
    waterCollisionDetector->Initialize(*bonusBoxCollider);
    BuildFlow();

    collision->OnCollisionEnter.Add(this, &BonusBox::Collision_OnCollisionEnter);
    damageReceiver->OnDamaged.Add(this, &BonusBox::DamageReceiver_OnDamaged);
    events.OnBonusBoxLanded.Add(this, &BonusBox::HandleBonusBoxLanded);

    bonusBoxSkinController->Initialize(data->SkinName());
    bonusBoxSkinController->RefreshSkin();
    registration.Register(*this);
}

void BonusBox::BuildFlow() {
    flow = services::FlowSequencer::Create("weapon_crate_" + Object().Name());
    auto& floatUp = flow->CreateState<FloatUpState>("float_up_state", *bonusBoxSoundsPlayer,
                                                    *waterCollisionDetector, *bonusBoxEvents, data);
    auto& idle = flow->CreateState<IdleState>("idle_state");
    auto& collect =
        flow->CreateState<CollectState>("collect_state", *bonusBoxAnimationController, *bonusBoxSoundsPlayer,
                                        *bonusBoxEvents, data, [this] { PerformDestroy(false); });
    floatUp.GoesTo(idle, BonusBoxTransitions::ToIdle).GoesTo(collect, BonusBoxTransitions::ToCollect);
    idle.GoesTo(collect, BonusBoxTransitions::ToCollect);
    flow->SetEntryState(floatUp);
    flow->Run();
}

std::string BonusBox::CurrentStateAlias() const {
    services::SequencerState* state = flow ? flow->CurrentState() : nullptr;
    return state ? state->StateAlias() : std::string();
}

void BonusBox::CustomUpdate(float deltaTime) {
    if (registration && floatingObject) {
        floatingObject->CustomUpdate(deltaTime);
    }
}

void BonusBox::ResetCollision() {
    collision->ResetIgnoredColliders();
}

void BonusBox::HandleBonusBoxLanded(const std::shared_ptr<BonusBoxData>&) {
    collision->Initialize();
}

void BonusBox::Collision_OnCollisionEnter(const TerrainObjectCollision::Colliders& colliders) {
    // A box in its collect animation can still be touched, but what it held has been given already.
    if (collected || destroyed) {
        return;
    }
    vehicles::VehicleController* collector = nullptr;
    for (const engine::Ref<engine::Collider>& collider : colliders) {
        const arena::CollisionReporter2D* reporter = ReporterOf(collider);
        engine::SceneObject* target = reporter ? reporter->Target() : nullptr;
        if (auto* vehicle = target ? target->GetComponentInChildren<vehicles::VehicleController>(
                                         engine::Inactive::Include)
                                   : nullptr) {
            collision->IgnoreColliderUntilContactBreak(*collider);
            collector = vehicle;
            break;
        }
    }
    if (!collector) {
        return;
    }
    collected = true;
    std::shared_ptr<BonusBoxData> record = data;
    record->OnCollect(*collector);
    if (flow) {
        std::shared_ptr<services::FlowSequencer> running = flow;
        running->ExecuteTransition(BonusBoxTransitions::ToCollect);
    }
}

void BonusBox::PerformDestroy(bool createDestroyVfx) {
    if (destroyed) {
        return;
    }
    destroyed = true;
    const engine::Vec2 position = skin->Position2();
    PerformDestroyActions(position);
    if (createDestroyVfx) {
        CreateDestroyVfx(position);
    }
    std::shared_ptr<BonusBoxData> record = data;
    if (bonusBoxEvents && record) {
        bonusBoxEvents->DestroyBonusBox(record);
    }
    DispatchOnReadyToDestroy();
}

void BonusBox::Deinitialize(bool killVfx) {
    registration.Unregister(*this);
    collision->OnCollisionEnter.Remove(this, &BonusBox::Collision_OnCollisionEnter);
    damageReceiver->OnDamaged.Remove(this, &BonusBox::DamageReceiver_OnDamaged);
    if (bonusBoxEvents) {
        bonusBoxEvents->OnBonusBoxLanded.Remove(this, &BonusBox::HandleBonusBoxLanded);
    }
    bonusBoxEvents = nullptr;
    data.reset();
    if (flow) {
        std::shared_ptr<services::FlowSequencer> stopping = std::move(flow);
        stopping->Stop();
    }
    collision->Deinitialize();
    floatingObject->Deinitialize();
    waterCollisionDetector->Deinitialize();
    BaseTerrainObject::Deinitialize(killVfx);
}

BonusBoxModule::BonusBoxModule(ModuleCommonSettings& commonSettings, terrain::WaterArea& water,
                               BonusBoxEvents& events)
    : settings(commonSettings), waterArea(water), bonusBoxEvents(events) {
    events.OnBonusBoxRequested.Add(this, &BonusBoxModule::HandleBonusBoxRequested);
    settings.levelFlowEvents.OnShotStarted.Add(this, &BonusBoxModule::HandleShotStarted);
    subscribed = true;
}

void BonusBoxModule::Deinitialize() {
    if (!subscribed) {
        return;
    }
    subscribed = false;
    if (bonusBoxEvents) {
        bonusBoxEvents->OnBonusBoxRequested.Remove(this, &BonusBoxModule::HandleBonusBoxRequested);
    }
    settings.levelFlowEvents.OnShotStarted.Remove(this, &BonusBoxModule::HandleShotStarted);
    boxes.Clear();
}

void BonusBoxModule::HandleBonusBoxRequested(const std::shared_ptr<BonusBoxData>& data) {
    auto& box = settings.mainManager.SingleSpawn<BonusBox>(data->Template());
    boxes.Keep(box);
    box.Initialize(&settings.mainManager.Object(), data, *bonusBoxEvents, *waterArea);
}

void BonusBoxModule::HandleShotStarted(const std::shared_ptr<weapons::ShotData>&) {
    for (const engine::Ref<BonusBox>& box : boxes) {
        if (box) {
            box->ResetCollision();
        }
    }
}

}  // namespace game::objects

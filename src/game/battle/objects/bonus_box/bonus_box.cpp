/*
 * Spawns a box on the battlefield for each request event and carries it through floating, being
 * touched by a vehicle or breaking, to its removal. The module creates the box from the requested
 * record and keeps it; the box then wires its collision, water, animation and sound parts into a
 * flow and registers for updates. A vehicle's touch hands over the contents and sends the flow to
 * its collect transition, while the flow's callback and the held-under-ground timer both end in
 * the same destroy routine. Two flags, one for collected and one for destroyed, keep either
 * outcome from happening twice.
 */
#include "game/battle/objects/bonus_box/bonus_box.h"

#include "engine/animation/animator.h"
#include "engine/animation/rig.h"
#include "engine/physics/physics.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/collision_reporter.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/objects/bonus_box/bonus_box_data.h"
#include "game/battle/objects/bonus_box/bonus_box_events.h"
#include "game/battle/objects/bonus_box/bonus_box_flow.h"
#include "game/battle/objects/terrain_object_receivers.h"
#include "game/battle/terrain/water/floating_object.h"
#include "game/battle/terrain/water/water_area.h"
#include "game/battle/terrain/water/water_collider.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/services/cached_services.h"

namespace game::objects {

namespace {

// What the touching collider stands for, if it reports one.
const arena::CollisionReporter2D* ReporterOf(const engine::Ref<engine::Collider>& collider) {
    // An empty collider reference and a collider without a reporter both give null, so callers
    // need a single test.
    return collider ? collider->GetComponent<arena::CollisionReporter2D>() : nullptr;
}

}  // namespace

void BonusBoxCollision::Describe(engine::Schema<BonusBoxCollision>& schema) {
    schema.Base<TerrainObjectBoxCollision>();
}

// Narrows the base class's findings to colliders whose reporter stands for a tank. The count is
// taken after the filter so that it matches `results`: with three colliders found and one of them
// a tank's, it returns 1.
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

// Pairs with OnDisabled: each enabling adds one subscription and each disabling takes it away, so
// a rig event is not handled twice after the component is switched off and on.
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

// Lets the rig's clips trigger the same three actions that the schema exposes. The match is exact
// and case-sensitive, and any other event name is ignored.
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
    skeletonAnimation->Reinitialize();
    // A collect trigger that was set but not yet consumed would otherwise survive the reset and
    // could start the collect animation on a fresh box.
    animator->ResetTrigger(CollectTrigger);
    animator->Rebind();
    rotationBone->SetLocalRotation(0);
    // Comes last so that the forced update works from the reset rig, animator and bone.
    ForceUpdateAnimation();
}

void BonusBoxSkinController::Describe(engine::Schema<BonusBoxSkinController>& schema) {
    schema.Field("skeletonAnimation", &BonusBoxSkinController::skeletonAnimation)
        .Field("skinName", &BonusBoxSkinController::skinName);
}

// Also false when there is no rig, so a caller can't tell a missing rig from a missing skin by
// this answer alone.
bool BonusBoxSkinController::FindSkin(const std::string& name) const {
    return skeletonAnimation && skeletonAnimation->HasSkin(name);
}

// Without a rig or a skin name the current look stays and no event is raised. A name that the rig
// lacks throws before anything has changed.
void BonusBoxSkinController::RefreshSkin() {
    if (!skeletonAnimation || skinName.empty()) {
        return;
    }
    if (!FindSkin(skinName)) {
        throw content::BonusBoxException("Can't set bonus box skin name " + skinName);
    }
    // The rig builds every pose afresh from its rest pose, its skin and the playing clip whenever it is drawn
    // or a bone is read, so the new skin shows at once: there is no skeleton to set up again nor a pose to
    // return to. Reinitializing the rig here would stop the clip that the animator is playing.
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

// `record` must not be null, as it is read straight away. The flags and the timer are reset here,
// so a box that was deinitialized can be set up again with another record.
void BonusBox::Initialize(engine::SceneObject* root, std::shared_ptr<BonusBoxData> record,
                          BonusBoxEvents& events, terrain::WaterArea& waterArea) {
    BaseTerrainObject::Initialize(root);
    bonusBoxEvents = events;
    data = std::move(record);
    collected = false;
    destroyed = false;
    heldUnderGround = 0;
    data->SetBoxTransform(&bonusBoxAnimationController->RotationBoneTransform());
    Object().SetPosition(engine::Vec3(data->Position(), 0));

    collision->Initialize();
    bonusBoxSoundsPlayer->Initialize();
    floatingObject->Initialize(waterArea, *skin, *bonusBoxCollider);
    waterCollisionDetector->Initialize(*bonusBoxCollider);
    // The flow is built after the parts it drives have been initialized. Its callback captures
    // this box, which is why Deinitialize stops the flow; it destroys without the destroy effect.
    flow = std::make_unique<BonusBoxFlow>("weapon_crate_" + Object().Name(), *bonusBoxAnimationController,
                                          *waterCollisionDetector, *bonusBoxEvents, data,
                                          *bonusBoxSoundsPlayer, [this] { PerformDestroy(false); });

    collision->OnCollisionEnter.Add(this, &BonusBox::Collision_OnCollisionEnter);
    damageReceiver->OnDamaged.Add(this, &BonusBox::DamageReceiver_OnDamaged);
    events.OnBonusBoxLanded.Add(this, &BonusBox::HandleBonusBoxLanded);

    bonusBoxSkinController->Initialize(data->SkinName());
    bonusBoxSkinController->RefreshSkin();
    // Registered last, so that updates begin on a fully wired box.
    registration.Register(*this);
}

// Empty before the initialization and after the deinitialization, when there is no flow.
std::string BonusBox::CurrentStateAlias() const {
    return flow ? flow->CurrentStateAlias() : std::string();
}

void BonusBox::CustomUpdate(float deltaTime) {
    if (registration && floatingObject) {
        // Floating is updated first, so the check after it judges the state of this step rather
        // than the last one.
        floatingObject->CustomUpdate(deltaTime);
        BreakIfHeldUnderGround(deltaTime);
    }
}

void BonusBox::BreakIfHeldUnderGround(float deltaTime) {
    // Ground that a box, still under the surface, rises against keeps it out of every ship's reach, and
    // would keep its place on the field taken for good: it breaks, as a shot box does.
    const bool held = floatingObject->IsHeldByGround() && flow && flow->IsFloatingUp() &&
                      Object().Position2().y + BoundsSize().y < floatingObject->TargetPosition();
    // Only unbroken time counts: below the limit, steps of 0.5 that are held, held, free, held
    // give 0.5, 1.0, 0 and 0.5. The height test behind `held` needs the box's position plus its
    // full height to be below the target: at 2 with height 1.5 and target 4 it holds, at 3 it does
    // not.
    heldUnderGround = held ? heldUnderGround + deltaTime : 0;
    if (heldUnderGround >= HeldUnderGroundLimit) {
        PerformDestroy(true);
    }
}

void BonusBox::ResetCollision() {
    collision->ResetIgnoredColliders();
}

// The record that landed is not compared with this box's own, so any landing initializes the
// collision of every subscribed box again. The collision must therefore accept repeated
// initialization without a Deinitialize between.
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
            // The search ends at the first collider that leads to a vehicle, so one box has one
            // collector even when several touch it in the same step.
            collision->IgnoreColliderUntilContactBreak(*collider);
            collector = vehicle;
            break;
        }
    }
    if (!collector) {
        return;
    }
    // Set before the contents are given, so a contact reported during OnCollect is turned away by
    // the check at the top.
    collected = true;
    // The local copy keeps the record alive should OnCollect lead to Deinitialize, which drops
    // `data`. The flow is tested afterwards for the same reason.
    std::shared_ptr<BonusBoxData> record = data;
    record->OnCollect(*collector);
    if (flow) {
        flow->ExecuteTransition(BonusBoxFlow::ToCollect);
    }
}

void BonusBox::PerformDestroy(bool createDestroyVfx) {
    if (destroyed) {
        return;
    }
    // Set before any effect or event, so a call that comes back here from one of them returns at
    // once.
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
    // Stays last: a listener may tear the box down, and no member is read after it.
    DispatchOnReadyToDestroy();
}

// Unregisters first so that no update reaches a half-dismantled box, and leaves the base class for
// the end.
void BonusBox::Deinitialize(bool killVfx) {
    registration.Unregister(*this);
    collision->OnCollisionEnter.Remove(this, &BonusBox::Collision_OnCollisionEnter);
    damageReceiver->OnDamaged.Remove(this, &BonusBox::DamageReceiver_OnDamaged);
    if (bonusBoxEvents) {
        bonusBoxEvents->OnBonusBoxLanded.Remove(this, &BonusBox::HandleBonusBoxLanded);
    }
    bonusBoxEvents = nullptr;
    data.reset();
    // Moving the flow out empties the member before the flow is stopped, so anything that calls
    // back into the box meanwhile sees no flow and can't send it a transition.
    if (std::unique_ptr<BonusBoxFlow> stopping = std::move(flow)) {
        stopping->Deinitialize();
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

// Does its work once; later calls return early. The level flow events are used without a check, so
// they must still exist at the first call.
void BonusBoxModule::Deinitialize() {
    if (!subscribed) {
        return;
    }
    subscribed = false;
    if (bonusBoxEvents) {
        bonusBoxEvents->OnBonusBoxRequested.Remove(this, &BonusBoxModule::HandleBonusBoxRequested);
    }
    settings.levelFlowEvents.OnShotStarted.Remove(this, &BonusBoxModule::HandleShotStarted);
    // Cleared after the unsubscribing, so a new request can't add a box to the emptied collection.
    boxes.Clear();
}

void BonusBoxModule::HandleBonusBoxRequested(const std::shared_ptr<BonusBoxData>& data) {
    auto& box = settings.mainManager.SingleSpawn<BonusBox>(data->Template());
    // Kept before Initialize, which throws for an unknown skin name: even then the module still
    // holds the spawned box and can clear it.
    boxes.Keep(box);
    box.Initialize(&settings.mainManager.Object(), data, *bonusBoxEvents, *waterArea);
}

// Each shot makes the boxes forget the colliders they were ignoring, so a vehicle that touched one
// before can be noticed again.
void BonusBoxModule::HandleShotStarted(const std::shared_ptr<weapons::ShotData>&) {
    for (const engine::Ref<BonusBox>& box : boxes) {
        if (box) {
            box->ResetCollision();
        }
    }
}

}  // namespace game::objects

/*
 * Runs a barrel from placement to blast. Damage drives a two-state flow from idle to explode,
 * whose entry plays the sound, deals the damage and calls back into the barrel, which reports the
 * explosion, throws debris and announces that it is ready to be destroyed. All of this happens
 * inside one nested call, so the barrel can be deinitialized while its own state is still on the
 * stack, and several steps are ordered around that. Tilting too far is a second way out that
 * bypasses the flow. Initialize builds the event data and the flow before it subscribes, and
 * Deinitialize undoes this in roughly the opposite order.
 */
#include "game/battle/objects/explosive_barrel.h"

#include "engine/animation/animator.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/terrain_objects_events.h"
#include "game/battle/objects/terrain_object_damage.h"
#include "game/battle/objects/terrain_object_motion.h"
#include "game/battle/objects/terrain_object_receivers.h"
#include "game/battle/terrain/marks/debris.h"
#include "game/battle/terrain/motion/motion_interpreter.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/battle/weapons/weapon.h"
#include "game/battle/weapons/weapon_events.h"
#include "game/content/configs/weapon_config.h"
#include "game/meta/garage/weapons_service.h"
#include "game/services/cached_services.h"
#include "game/services/sequencer/flow_sequencer.h"

namespace game::objects {

namespace {

class BarrelIdleState final : public services::SequencerState {};

// Goes up at once: the sound, the blast around the barrel, then whatever the barrel does after.
class ExplodeState final : public services::SequencerState {
public:
    // Both references must outlive the state, which keeps links to them and does not own them. The
    // callback is taken by value and moved in.
    ExplodeState(ExplosiveBarrelSoundsPlayer& sounds, TerrainObjectDamageDealer& dealer,
                 engine::Action<> onExploded)
        : soundsPlayer(&sounds), damageDealer(&dealer), onExplodedCallback(std::move(onExploded)) {}

    void OnEnter() override {
        SequencerState::OnEnter();
        soundsPlayer->PlaySound(ExplosiveBarrelSoundsIds::Explode_Sounds);
        damageDealer->ApplyDamage();
        // Must stay last: the callback ends the barrel and may stop the sequencer that runs this
        // state, so no member should be touched after it.
        onExplodedCallback();
    }

private:
    engine::Ref<ExplosiveBarrelSoundsPlayer> soundsPlayer;
    engine::Ref<TerrainObjectDamageDealer> damageDealer;
    engine::Action<> onExplodedCallback;
};

// Without the catalogue (a battlefield outside a battle) the barrel stands for no rarity.
WeaponRarity WeaponRarityOf(const std::string& weaponId) {
    auto weapons = services::CachedServices::Weapons();
    // Without a catalogue the id is not looked up at all; with one, the id has to name a weapon
    // whose config can be read.
    return weapons ? weapons->GetConfig(weaponId)->Rarity() : WeaponRarity::None;
}

}  // namespace

void ExplosiveBarrelShooter::Describe(engine::Schema<ExplosiveBarrelShooter>& schema) {
    schema.Field("collider", &ExplosiveBarrelShooter::collider);
}

void ExplosiveBarrelAnimationController::Describe(
    engine::Schema<ExplosiveBarrelAnimationController>& schema) {
    // Die is registered as an action, not a field, so it can be called by name; it does nothing
    // but raise OnExploded.
    schema.Field("skinSkeleton", &ExplosiveBarrelAnimationController::skinSkeleton)
        .Field("barrelBone", &ExplosiveBarrelAnimationController::barrelBone)
        .Action("Die", &ExplosiveBarrelAnimationController::Die);
}

void ExplosiveBarrelAnimationController::ResetAnimation() {
    // Skeleton and bone are checked separately, so a rig with only one of them is still reset as
    // far as it can be. Clearing the trigger first drops a request left over from Explode before
    // the rig is rebound.
    if (skinSkeleton) {
        skinSkeleton->ResetTrigger(CollisionTrigger);
        skinSkeleton->Rebind();
    }
    if (barrelBone) {
        barrelBone->SetLocalRotation(0);
    }
}

void ExplosiveBarrelAnimationController::Explode() {
    if (skinSkeleton) {
        skinSkeleton->SetTrigger(CollisionTrigger);
    }
}

ExplosiveBarrelFlow::ExplosiveBarrelFlow(const std::string& id, ExplosiveBarrelSoundsPlayer& soundsPlayer,
                                         TerrainObjectDamageDealer& damageDealer,
                                         engine::Action<> onExploded) {
    // The id only goes into the sequencer's name; the barrel passes its object name.
    sequencer = services::FlowSequencer::Create("explosive_barrel_" + id);
    auto& idle = sequencer->CreateState<BarrelIdleState>("idle_state");
    auto& explode = sequencer->CreateState<ExplodeState>("collect_state", soundsPlayer, damageDealer,
                                                         std::move(onExploded));
    // The only link leads from idle to explode and nothing leads back, so a barrel that has gone
    // up cannot return to standing. States, link and entry state are all in place before Run
    // starts the flow.
    idle.GoesTo(explode, Transitions::ToExplode);
    sequencer->SetEntryState(idle);
    sequencer->Run();
}

ExplosiveBarrelFlow::~ExplosiveBarrelFlow() = default;

void ExplosiveBarrelFlow::ExecuteTransition(const char* transition) {
    if (sequencer) {
        // The local copy keeps the sequencer alive through the transition. Entering the explode
        // state can deinitialize the barrel, which empties the member and deletes this flow
        // object, so nothing here may use a member after the call.
        std::shared_ptr<services::FlowSequencer> running = sequencer;
        running->ExecuteTransition(transition);
    }
}

std::string ExplosiveBarrelFlow::CurrentStateAlias() const {
    // Gives an empty string once the flow is deinitialized, and also when the sequencer has no
    // current state.
    services::SequencerState* state = sequencer ? sequencer->CurrentState() : nullptr;
    return state ? state->StateAlias() : std::string();
}

void ExplosiveBarrelFlow::Deinitialize() {
    if (sequencer) {
        // The member is emptied before Stop, so a call that comes back in while stopping finds no
        // sequencer and does nothing.
        std::shared_ptr<services::FlowSequencer> stopping = std::move(sequencer);
        stopping->Stop();
    }
}

void ExplosiveBarrel::Describe(engine::Schema<ExplosiveBarrel>& schema) {
    schema.Base<BaseTerrainObject>()
        .Field("skin", &ExplosiveBarrel::skin)
        .Field("shooter", &ExplosiveBarrel::shooter)
        .Field("motion", &ExplosiveBarrel::motion)
        .Field("collision", &ExplosiveBarrel::collision)
        .Field("damageReceiver", &ExplosiveBarrel::damageReceiver)
        .Field("debrisRandomVelocity", &ExplosiveBarrel::debrisRandomVelocity)
        .Field("debrisTemplates", &ExplosiveBarrel::debrisTemplates)
        .Field("damageDealer", &ExplosiveBarrel::damageDealer)
        .Field("weaponId", &ExplosiveBarrel::weaponId)
        .Field("weaponLevel", &ExplosiveBarrel::weaponLevel)
        .Field("weaponTemplate", &ExplosiveBarrel::weaponTemplate)
        .Field("explosiveBarrelAnimationController", &ExplosiveBarrel::explosiveBarrelAnimationController)
        .Field("explosiveBarrelSoundsPlayer", &ExplosiveBarrel::explosiveBarrelSoundsPlayer);
}

ExplosiveBarrel::ExplosiveBarrel() = default;
ExplosiveBarrel::~ExplosiveBarrel() = default;

engine::Vec2 ExplosiveBarrel::BoundsSize() const {
    return collision->BoundsSize();
}

void ExplosiveBarrel::Initialize(terrain::TerrainEvents& events, arena::ExplosiveBarrelEvents& barrelEvents,
                                 terrain::MotionInterpreter& motionInterpreter, engine::SceneObject* root,
                                 float slopeLimit) {
    BaseTerrainObject::Initialize(root);
    explosiveBarrelEvents = barrelEvents;
    terrainEvents = events;
    maxSlopeAngle = slopeLimit;
    // Taken once, before motion is initialized: the same point is the start of the motion and the
    // source of the reported position.
    const engine::Vec2 placed = Object().Position2();
    motion->Initialize(events, placed, 0, motionInterpreter);
    collision->Initialize();
    explosiveBarrelSoundsPlayer->Initialize();
    std::vector<engine::Ref<engine::Collider>> own;
    // Inactive children are included, so a collider switched on later is already in the list the
    // damage dealer receives.
    for (engine::Collider* collider :
         Object().GetComponentsInChildren<engine::Collider>(engine::Inactive::Include)) {
        own.emplace_back(collider);
    }
    damageDealer->Initialize(std::move(own));
    // A snapshot for the barrel's events. The position is where the barrel was placed, in the
    // interpreter's chunk terms, and is not updated here if the barrel moves later. The fields not
    // named keep their defaults, such as no damage multiplier and no artifacts.
    data = ExplosiveBarrelData{
        .shooter = shooter.Get(),
        .weaponId = weaponId,
        .weaponLevel = weaponLevel,
        .weaponRarity = WeaponRarityOf(weaponId),
        .selectedWeaponTemplate = weaponTemplate,
        .position = motionInterpreter.GetChunkPosition(placed),
    };
    // The callback captures this, so the flow must not outlive the barrel; the barrel owns it and
    // drops it in Deinitialize.
    flow = std::make_unique<ExplosiveBarrelFlow>(Object().Name(), *explosiveBarrelSoundsPlayer, *damageDealer,
                                                 [this] { OnBarrelExplodedCallback(); });
    // Subscribed last, so that a hit or a position change finds the flow and the data ready.
    motion->OnPositionAutoAdjusted.Add(this, &ExplosiveBarrel::CheckSlopeAngle);
    collision->OnCollisionEnter.Add(this, &ExplosiveBarrel::Collision_OnCollisionEnter);
    damageReceiver->OnDamaged.Add(this, &ExplosiveBarrel::DamageReceiver_OnDamaged);
}

void ExplosiveBarrel::Deinitialize(bool killVfx) {
    // Handlers go first, so that shutting down the parts below cannot start another explosion or
    // slope check.
    motion->OnPositionAutoAdjusted.Remove(this, &ExplosiveBarrel::CheckSlopeAngle);
    collision->OnCollisionEnter.Remove(this, &ExplosiveBarrel::Collision_OnCollisionEnter);
    damageReceiver->OnDamaged.Remove(this, &ExplosiveBarrel::DamageReceiver_OnDamaged);
    // With the hub and the data gone, the checks in OnBarrelExplodedCallback and PerformDestroy
    // skip their reports from here on.
    explosiveBarrelEvents = nullptr;
    data.reset();
    if (flow) {
        // It may be ending the barrel from inside its own state; the sequencer keeps itself alive meanwhile.
        std::unique_ptr<ExplosiveBarrelFlow> stopping = std::move(flow);
        stopping->Deinitialize();
    }
    motion->Deinitialize();
    collision->Deinitialize();
    BaseTerrainObject::Deinitialize(killVfx);
}

void ExplosiveBarrel::ResetCollision() {
    collision->ResetIgnoredColliders();
}

void ExplosiveBarrel::DamageReceiver_OnDamaged() {
    // A hit that arrives before Initialize or after Deinitialize finds no flow and is ignored.
    if (flow) {
        flow->ExecuteTransition(ExplosiveBarrelFlow::Transitions::ToExplode);
    }
}

void ExplosiveBarrel::OnBarrelExplodedCallback() {
    // The hub hears of the explosion first and of the destruction second, from PerformDestroy.
    // That method tests both links again, since a listener to the first report may already have
    // deinitialized the barrel.
    if (explosiveBarrelEvents && data) {
        explosiveBarrelEvents->ExplodeExplosiveBarrel(*data);
    }
    PerformDestroy(false);
}

void ExplosiveBarrel::PerformDestroy(bool createDestroyVfx) {
    // The skin's position is used rather than the object's, so effects and debris start where the
    // barrel is seen. It is read once, before any step that may change the barrel.
    const engine::Vec2 position = skin->Position2();
    PerformDestroyActions(position);
    if (createDestroyVfx) {
        CreateDestroyVfx(position);
    }
    ThrowDebris(terrainEvents.Get(), debrisTemplates, position, debrisRandomVelocity);
    if (explosiveBarrelEvents && data) {
        explosiveBarrelEvents->DestroyExplosiveBarrel(*data);
    }
    // Comes last because a listener may deinitialize the barrel in answer, which would clear the
    // data that the report above needs.
    DispatchOnReadyToDestroy();
}

void ExplosiveBarrel::CheckSlopeAngle() {
    // Runs whenever motion has adjusted the position by itself. A barrel within the limit stays.
    // One beyond it gets the destroy effect and is announced as ready to be destroyed, but it
    // deals no damage, throws no debris and sends neither barrel event, because it goes through
    // neither the flow nor PerformDestroy.
    if (motion->IsValidAngle(maxSlopeAngle)) {
        return;
    }
    const engine::Vec2 position = skin->Position2();
    PerformDestroyActions(position);
    CreateDestroyVfx(position);
    DispatchOnReadyToDestroy();
}

}  // namespace game::objects

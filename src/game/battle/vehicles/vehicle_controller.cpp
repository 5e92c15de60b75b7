/*
 * Binds the parts of one combat vehicle together: skin, motion, health, weapons, aim, sounds and a
 * flow of states. Prepare must run first, because it stores the data and creates the skin that
 * other parts are initialized with. Initialize then fills the inventory, subscribes to the events
 * and builds the flow, and Deinitialize takes this down again. Moves, pushes, shots and death
 * become transitions of the flow, while the effects of damage are handled in ProcessDamage when
 * the vehicle's own event reports it. Aim input goes to the current aim handler, whose answer
 * comes back through UpdateAim. TankController adds recoil and its own effect events around the
 * same sequence.
 */
#include "game/battle/vehicles/vehicle_controller.h"

#include "engine/physics/physics.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/contact_filter_helper.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_meters.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/level/team/vehicle_initialization_data.h"
#include "game/battle/objects/bonus_box/bonus_box_data.h"
#include "game/battle/terrain/water/floating_object.h"
#include "game/battle/terrain/water/water_area.h"
#include "game/battle/vehicles/aim/aim.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/battle/vehicles/data/vehicle_data.h"
#include "game/battle/vehicles/flow/vehicle_flow.h"
#include "game/battle/vehicles/impacts/vehicle_impacts.h"
#include "game/battle/vehicles/inventory/weapons_inventory.h"
#include "game/battle/vehicles/motion/vehicle_motion.h"
#include "game/battle/vehicles/skin/vehicle_skin.h"
#include "game/battle/vehicles/sound/vehicle_sound.h"
#include "game/battle/vehicles/vehicle_damage_receiver.h"
#include "game/battle/vehicles/vehicle_errors.h"
#include "game/battle/weapons/affects/affect_controller.h"
#include "game/battle/weapons/weapon.h"
#include "game/services/object_creator.h"
#include "game/services/util/scene_layer.h"

namespace game::vehicles {

using engine::Vec2;
using engine::Vec3;

void VehicleController::Describe(engine::Schema<VehicleController>& schema) {
    schema.Field("skinRoot", &VehicleController::skinRoot)
        .Field("aimTrajectoriesContainer", &VehicleController::aimTrajectoriesContainer)
        .Field("weaponsInventoriesContainer", &VehicleController::weaponsInventoriesContainer)
        .Field("damageAnnouncersManager", &VehicleController::damageAnnouncersManager)
        .Field("explosionTemplate", &VehicleController::explosionTemplate)
        .Field("anchorType", &VehicleController::anchorType)
        .Field("motionController", &VehicleController::motionController)
        .Field("damageReceiver", &VehicleController::damageReceiver)
        .Field("pushController", &VehicleController::pushController)
        .Field("pushReceiver", &VehicleController::pushReceiver)
        .Field("soundPlayer", &VehicleController::soundPlayer)
        .Field("tapticPlayer", &VehicleController::tapticPlayer)
        .Field("impactsHelper", &VehicleController::impactsHelper)
        .Field("affectController", &VehicleController::affectController)
        .Field("floatingObjectController", &VehicleController::floatingObjectController)
        .Field("waterSplash", &VehicleController::waterSplash)
        .Field("bonusEffectComponentsImplementor", &VehicleController::bonusEffectComponentsImplementor)
        .Action("ApplyFatalDamage", &VehicleController::ApplyFatalDamage)
        .Action("PlayShootAnimation", &VehicleController::PlayShootAnimation);
}

VehicleController::VehicleController() = default;
// Defined here because a unique_ptr can delete its object only where the type is complete, as the
// includes above make it.
VehicleController::~VehicleController() = default;

void VehicleController::Prepare(int newTeamId, int newOrderInTeam, ActorType newActorType,
                                std::shared_ptr<VehicleData> newData,
                                const level::VehicleInitializationData& newInitializationData,
                                const level::VehiclePresentationSettings& newPresentationSettings,
                                level::TeamFuelController& newFuelController) {
    teamId = newTeamId;
    orderInTeam = newOrderInTeam;
    actorType = newActorType;
    data = std::move(newData);
    // Copied, so the caller's object may go away afterwards. The presentation settings below are
    // kept by address and must outlive their use here.
    initializationData = std::make_unique<level::VehicleInitializationData>(newInitializationData);
    levelFlowEvents = initializationData->levelFlowEvents;
    presentationSettings = &newPresentationSettings;
    // Must exist before PrepareSkin, which hands the events to the skin.
    vehicleEvents = std::make_unique<VehicleEvents>();
    fuelController = newFuelController;
    canRequestShot = true;
    canModifyAim = true;
    shouldRedrawAim = true;
    // Until someone sets another delegate, the vehicle checks the way ahead itself. StartMove and
    // CustomUpdate call the delegate without a null check, so it must be set here.
    ResetMoveDirectionCheck();

    // The skin comes before the parts below: floating needs its collider, the impacts need the
    // skin itself, and SoundPlayer() prefers the skin's own player.
    PrepareSkin();

    // The aim handler is passed as a callback, since none is chosen before Initialize and a change
    // of weapon may replace it later.
    motionController->Initialize(Speed(), data->startPosition, *data->commonData->motionResolver, anchorType,
                                 *initializationData->terrainEvents, SoundPlayer(),
                                 [this] { return CurrentAimHandler(); });
    floatingObjectController->Initialize(*data->commonData->waterArea, *skinRoot, CurrentSkin().Collider());
    soundPlayer->Initialize();
    tapticPlayer->Initialize(*presentationSettings);
    waterSplash->Initialize(*floatingObjectController, SoundPlayer());

    // Only the kind of inventory is chosen here. Its weapons are put in by Initialize.
    weaponsInventory = weaponsInventoriesContainer->GetInventoryByType(data->Config().GetInventoryType());
    aimTrajectoriesContainer->PrepareAll();
    isMovementBlocked = false;

    damageReceiver->Initialize(*vehicleEvents, data->MaxHealthPoints(), data->ArmorMultiplier());
    damageReceiver->ApplyArtifacts(data->artifacts);
    damageReceiver->LogMessage(actorType, nullptr);

    pushController->Initialize();
    damageAnnouncersManager->Initialize(*data->commonData->levelRoot);
    impactsHelper->Initialize(CurrentSkin());
    // These are callbacks too, so that the controller's state is read at the moment of asking and
    // not as it was during Prepare.
    affectController->Initialize([this] { return IsMoving(); },
                                 [this](bool blocked) { SetMovementBlocked(blocked); },
                                 [this] { return IsActing(); }, *this);
    bonusEffectComponentsImplementor->Prepare();
}

objects::BonusEffectComponentsImplementor& VehicleController::BonusEffectImplementor() const {
    return *bonusEffectComponentsImplementor;
}

void VehicleController::PrepareSkin() {
    auto skinObject =
        services::ObjectCreator::CreateObject<engine::SceneObject>(data->skinTemplate, skinRoot.Get());
    auto* skin = skinObject ? skinObject->GetComponent<VehicleSkinBase>() : nullptr;
    // Catches both failures at once: no object was created, or its root carries no skin component.
    if (!skin) {
        throw VehicleDataException("The skin template " + data->skinTemplate.Id() + " has no vehicle skin");
    }
    // Set before the skin is initialized, because the skin receives this controller and may ask it
    // for the current skin.
    currentSkin = skin;
    skin->Initialize(Object().GetLayer(), initializationData->colorScheme.Get(), *this, *vehicleEvents);
    skin->SetVehicleDirection(data->direction);
}

void VehicleController::Initialize() {
    // For example, an object named Tank with id boat, team 1 and order 0 becomes "Tank boat 1 0".
    Object().SetName(engine::Format("{0} {1} {2} {3}", Object().Name(), data->id, teamId, orderInTeam));

    InventoryWeapons weapons;
    for (const auto& weapon : data->weapons) {
        weapons.push_back(std::make_shared<InventoryWeapon>(weapon, false, initializationData->gameMode));
    }
    weaponsInventory->Initialize(std::move(weapons));

    // Throws when no weapon is selected, so the inventory has to be filled first. The trajectory
    // is only remembered here; ReconfigureAimPair initializes it when the controls come on.
    auto [handler, trajectory] = GetCurrentTrajectory();
    currentAimHandler = handler;
    currentAimTrajectory = trajectory;
    handler->Configure(data->direction, *this, weaponsInventory->SelectedWeapon());

    // Each of these four subscriptions has its counterpart in Deinitialize. Add new ones in both
    // places.
    pushReceiver->OnPushRequested.Add(this, &VehicleController::HandlePushRequested);
    vehicleEvents->OnVehicleDamaged.Add(this, &VehicleController::ProcessDamage);
    levelFlowEvents->OnTurnStarted.Add(this, &VehicleController::HandleTurnStarted);
    weaponsInventory->OnWeaponSelected.Add(this, &VehicleController::HandleWeaponSelected);

    // The derived class supplies the flow and hands it pointers to the skin and the other parts,
    // so these must all exist by now.
    flow = CreateFlow();
    flow->Build();

    registration.Register(*this);

    moveCheckFilter = arena::ContactFilterHelper::GetContactFilterForLayers({"Terrain", "Shooter"});
    // Trigger colliders count as hits in the check of the way ahead as well.
    moveCheckFilter.useTriggers = true;
    const engine::Bounds bounds = CurrentSkin().Collider().GetBounds();
    // A collider 2.4 wide and 1.5 high gives a box 2 wide and 3 high. The size is measured once,
    // so later changes of the collider do not alter it.
    moveCheckerSize = Vec2(bounds.size.x / 1.2f, bounds.size.y * 2);
}

void VehicleController::Deinitialize() {
    registration.Unregister(*this);
    if (pushReceiver) {
        pushReceiver->OnPushRequested.Remove(this, &VehicleController::HandlePushRequested);
    }
    // The events are made in Prepare, so a vehicle that never got that far has none to leave.
    if (vehicleEvents) {
        vehicleEvents->OnVehicleDamaged.Remove(this, &VehicleController::ProcessDamage);
    }
    if (levelFlowEvents) {
        levelFlowEvents->OnTurnStarted.Remove(this, &VehicleController::HandleTurnStarted);
    }
    if (weaponsInventory) {
        weaponsInventory->OnWeaponSelected.Remove(this, &VehicleController::HandleWeaponSelected);
    }
    // Closes the trajectory and tells the listeners, so it must come before the pointers below are
    // cleared.
    SetControlsEnabled(false);
    // The flow holds plain pointers to the skin, motion and sound parts, so it is shut down before
    // them.
    if (flow) {
        flow->Deinitialize();
    }
    if (currentSkin) {
        currentSkin->Deinitialize();
    }
    pushController->Deinitialize();
    motionController->Deinitialize();
    damageAnnouncersManager->Deinitialize();
    soundPlayer->Deinitialize();
    tapticPlayer->Deinitialize();
    impactsHelper->Deinitialize();
    affectController->Deinitialize();
    floatingObjectController->Deinitialize();
    fuelController = nullptr;
    // From here on IsMoving answers false, and a late FinishMove does nothing, since both test the
    // flow for null.
    flow.reset();
    currentSkin = nullptr;
    currentAimHandler = nullptr;
    currentAimTrajectory = nullptr;
}

// A move ends where the way ahead is blocked, or when the fuel runs out, which the fuel controller announces.
void VehicleController::CustomUpdate(float deltaTime) {
    // Ends both kinds of move, because IsMoving does not tell an ordinary move from a forced one.
    const auto stopMoving = [this] {
        FinishMove();
        FinishForcedMove();
    };
    if (IsMoving()) {
        const float direction = MovementDirection() == terrain::MovementDirection::Right ? 1.f : -1.f;
        if (!moveDirectionDelegate->IsDirectionEnabled(direction)) {
            stopMoving();
        }
    }
    // Asked again because the check above may just have ended the move. In that case the fuel is
    // not announced as run out. Without a fuel controller there is no fuel limit.
    if (IsMoving() && fuelController && !fuelController->HasAvailableFuel() && !isInfiniteFuel) {
        stopMoving();
        fuelController->DispatchOnFuelRanOut();
    }
    // The parts are updated after the checks, so the motion already sees a stop made in this same
    // update.
    motionController->CustomUpdate(deltaTime);
    affectController->CustomUpdate(deltaTime);
    if (shouldRedrawAim && currentAimTrajectory) {
        currentAimTrajectory->CustomUpdate(deltaTime);
    }
    floatingObjectController->CustomUpdate(deltaTime);
    waterSplash->CustomUpdate(deltaTime);
}

engine::Collider* VehicleController::GetCollider() const {
    return currentSkin ? &currentSkin->Collider() : nullptr;
}

terrain::ITerrainMotion* VehicleController::Motion() const {
    return motionController.Get();
}

std::string VehicleController::VehicleId() const {
    return data ? data->id : std::string();
}

std::string VehicleController::SkinId() const {
    return data ? data->skinId : std::string();
}

// Throws before Prepare, whereas VehicleId, SkinId and Speed answer with an empty string or zero
// when there is no data.
VehicleData& VehicleController::Data() const {
    if (!data) {
        throw VehicleDataException("Vehicle " + Object().Name() + " has no data");
    }
    return *data;
}

// Needs Prepare to have run, since the pointer is not checked.
const level::VehicleInitializationData& VehicleController::InitializationData() const {
    return *initializationData;
}

const level::VehiclePresentationSettings& VehicleController::PresentationSettings() const {
    return *presentationSettings;
}

VehicleSkinBase& VehicleController::CurrentSkin() const {
    return *currentSkin;
}

// The choice is made anew at each call, and falls back to the vehicle's own player once the skin
// is gone. Parts that were given the reference in Prepare keep the one chosen then.
VehicleSoundPlayer& VehicleController::SoundPlayer() const {
    if (currentSkin && currentSkin->SoundPlayer()) {
        return *currentSkin->SoundPlayer();
    }
    return *soundPlayer;
}

bool VehicleController::IsEmptyHealthPoints() const {
    return damageReceiver->IsEmptyHealthPoints();
}

int VehicleController::CurrentHealthPoints() const {
    return damageReceiver->CurrentHealthPoints();
}

int VehicleController::MaxHealthPoints() const {
    return damageReceiver->MaxHealthPoints();
}

float VehicleController::ArmorMultiplier() const {
    return damageReceiver->ArmorMultiplier();
}

bool VehicleController::IsAlive() const {
    return !isDead && CurrentHealthPoints() >= 1;
}

// True in the gap between the loss of the last health and Kill. With 0 points left IsAlive is
// already false and this is true; after Kill both are false.
bool VehicleController::IsReadyToDie() const {
    return !isDead && CurrentHealthPoints() < 1;
}

void VehicleController::ApplyDamage(const weapons::DamageData& damageData) {
    // Started and not just played, so further hits do not pile up the sound while it is held. An
    // id without a record throws before the damage is applied, so the player in use needs a Damage
    // record with at least one config.
    SoundPlayer().StartSound(VehicleSoundIds::Damage);
    damageReceiver->ApplyDamage(damageData);
}

void VehicleController::ApplyFatalDamage() {
    damageReceiver->ApplyFatalDamage();
}

void VehicleController::Heal(int healValue) {
    damageReceiver->ApplyHeal(healValue);
    CurrentSkin().ResetShake();
    // The old effects go first, so that what is shown next fits the health after healing.
    impactsHelper->HealthDependentEffects().KillEffects();
    impactsHelper->HealthDependentEffects().TryShowEffects(static_cast<float>(MaxHealthPoints()),
                                                           static_cast<float>(HealthPoints()));
}

void VehicleController::ProcessDamage(const weapons::DamageData& damageData) {
    damageAnnouncersManager->AnnounceDamage(static_cast<float>(damageData.clampedDamage),
                                            damageAnnouncersManager->Object().Position());
    CurrentSkin().TryShake(static_cast<float>(MaxHealthPoints()), static_cast<float>(HealthPoints()));
    impactsHelper->HealthDependentEffects().TryShowEffects(static_cast<float>(MaxHealthPoints()),
                                                           static_cast<float>(HealthPoints()));
    damageReceiver->LogMessage(actorType, &damageData);
    // Runs once the health has already been lowered. The move is ended before the lethal event, so
    // listeners meet a vehicle that was told to brake. isDead is still false here; Kill sets it.
    if (CurrentHealthPoints() <= 0) {
        FinishMove();
        vehicleEvents->SendLethalDamage();
    }
}

void VehicleController::SetDamageModifier(IDamageModifier& damageModifier) {
    damageReceiver->SetDamageModifier(damageModifier);
}

void VehicleController::ResetDamageModifier() {
    damageReceiver->ResetDamageModifier();
}

bool VehicleController::CanReceiveWeapons() const {
    return !isDead && CurrentHealthPoints() > 0;
}

void VehicleController::RefreshWeapons() {
    weaponsInventory->Refresh();
}

// The anchor depends on the selected weapon's spawn point type, so AimStartPoint can shift when
// the weapon changes. Throws when no weapon is selected.
engine::SceneObject& VehicleController::WeaponSpawnAnchor() const {
    const weapons::Weapon* weapon = weaponsInventory->SelectedWeapon();
    if (!weapon) {
        throw VehicleInventoryException("Vehicle " + VehicleId() + " has no selected weapon");
    }
    return CurrentSkin().GetWeaponSpawnPosition(weapon->SpawnPointType());
}

Vec3 VehicleController::AimStartPoint() const {
    return WeaponSpawnAnchor().Position();
}

Vec3 VehicleController::CenterPosition() const {
    return CurrentSkin().PointerAnchor().Position();
}

void VehicleController::PlayShootAnimation() {
    CurrentSkin().Shoot(false);
}

void VehicleController::StartMove(float direction) {
    // The delegate comes last, so a blocked or dead vehicle does not cost a physics query.
    if (isMovementBlocked || isDead || !moveDirectionDelegate->IsDirectionEnabled(direction)) {
        return;
    }
    // An empty tank is announced, where the refusals above are silent.
    if (fuelController && !fuelController->HasAvailableFuel() && !isInfiniteFuel) {
        fuelController->DispatchOnFuelRanOut();
        return;
    }
    // Set before the flow starts to move, because CustomUpdate checks the way ahead by this
    // direction as soon as IsMoving is true.
    motionController->SetSpeedDirection(direction);
    vehicleEvents->StartMove();
    flow->ExecuteTransition(VehicleFlowTransitions::ToMove);
}

void VehicleController::FinishMove() {
    if (flow) {
        flow->ExecuteTransition(VehicleFlowTransitions::ToBrake);
    }
}

// Skips the tests that StartMove makes for blocking, death, direction and fuel, and does not send
// the start event. CustomUpdate still watches the move and ends it at an obstacle or when the fuel
// is gone.
void VehicleController::StartForcedMove(engine::SceneObject& destination) {
    motionController->StartForcedMove(destination);
    flow->ExecuteTransition(VehicleFlowTransitions::ToMove);
}

void VehicleController::FinishForcedMove() {
    // The motion drops the forced move before the flow brakes, and does so even when there is no
    // flow.
    motionController->StopForcedMove();
    if (flow) {
        flow->ExecuteTransition(VehicleFlowTransitions::ToBrake);
    }
}

bool VehicleController::IsMoving() const {
    return flow && flow->IsMoving();
}

void VehicleController::SetMovementBlocked(bool value) {
    // A repeated value must not freeze the skin again or send the event twice. Blocking only bars
    // new moves through StartMove; a move under way is not ended here.
    if (isMovementBlocked == value) {
        return;
    }
    isMovementBlocked = value;
    CurrentSkin().SetFrozen(value);
    vehicleEvents->SendMovementBlockingChanged();
}

void VehicleController::SetMoveDirectionCheck(IMoveDirectionDelegate& delegate) {
    // Kept by address, so the delegate must call for ResetMoveDirectionCheck before it goes away.
    moveDirectionDelegate = &delegate;
}

void VehicleController::ResetMoveDirectionCheck() {
    moveDirectionDelegate = this;
}

// Places a box beside the hull on the side of travel and judges by what it overlaps. The direction
// is used as a factor, so it should be 1 or -1: a larger value would look further away, and a
// smaller one would reach into the hull.
bool VehicleController::IsDirectionEnabled(float direction) {
    const engine::Collider& collider = CurrentSkin().Collider();
    const float width = collider.GetBounds().size.x;
    const Vec2 position = Object().Position2();
    // A hull 2 wide at x = 10 going left gives a box centred on 8. At 2 / 1.2, about 1.67, it
    // spans roughly 7.17 to 8.83 and so stays clear of the hull's own edge at 9.
    const Vec2 centre(position.x + width * direction, position.y);
    const int hits =
        engine::GetPhysics().OverlapBox(centre, moveCheckerSize, 0, moveCheckFilter, moveCheckHits);
    // Two or more hits block the way, whatever they are.
    if (hits >= 2) {
        return false;
    }
    if (hits == 0) {
        return true;
    }
    // A single hit blocks only when it is static terrain. One hit on anything else leaves the way
    // open.
    const engine::Collider* hit = moveCheckHits.front().Get();
    return !(hit && services::IsTerrainStaticLayer(hit->Object()));
}

Vec3 VehicleController::GetMaxMovementPosition(terrain::MovementDirection movementDirection) const {
    return motionController->CalculateMaxPosition(AvailableMoveDistance(), movementDirection);
}

float VehicleController::SplinePosition() const {
    return motionController->SplinePosition();
}

float VehicleController::Speed() const {
    return data ? data->Config().Speed() : 0.f;
}

// With a ratio factor of 0.5 and a top speed of 4 the distance is 2. It is zero without a fuel
// controller, though StartMove lets such a vehicle sail.
float VehicleController::AvailableMoveDistance() const {
    return fuelController ? fuelController->FuelRatioFactor() * motionController->TopSpeed() : 0.f;
}

terrain::MovementDirection VehicleController::MovementDirection() const {
    return motionController->MovementDirection();
}

VehicleDirection VehicleController::Direction() const {
    return currentSkin ? currentSkin->GetVehicleDirection() : VehicleDirection::Right;
}

void VehicleController::SetAimVector(Vec2 value) {
    aimVector = value;
    // The aim is turned into the vehicle's own space, so left and right are told from the hull
    // even when it is tilted. On an unrotated, unscaled vehicle an aim of (-0.3, 0.6) gives a
    // local x of -0.3 and faces left; straight up counts as right.
    const Vec2 local = Object().InverseTransformPoint(Object().Position2() + value);
    CurrentSkin().SetVehicleDirection(local.x >= 0 ? VehicleDirection::Right : VehicleDirection::Left);
    CurrentSkin().SetMuzzleAngle(value);
    if (currentAimTrajectory) {
        // A step of zero time redraws the trajectory at once for the new aim, without waiting for
        // the next update and whatever shouldRedrawAim says.
        currentAimTrajectory->CustomUpdate(0);
    }
}

// Input goes to the handler and not straight into aimVector, so the handler can shape it before
// answering through UpdateAim. Like SetAim and ResetAim, the call is silently dropped while the
// aim is locked or no handler is chosen.
void VehicleController::MoveAim(Vec2 delta) {
    if (canModifyAim && currentAimHandler) {
        currentAimHandler->MoveAim(delta);
    }
}

void VehicleController::SetAim(Vec2 worldAimVector) {
    if (canModifyAim && currentAimHandler) {
        currentAimHandler->SetAim(worldAimVector);
    }
}

void VehicleController::ResetAim() {
    if (canModifyAim && currentAimHandler) {
        currentAimHandler->ResetAim();
        currentAimHandler->CorrectAim();
    }
}

void VehicleController::UpdateAim(Vec2 worldAimVector) {
    // Checked here as well, because a handler can also be driven directly, as ReconfigureAimPair
    // does.
    if (!canModifyAim) {
        return;
    }
    SetAimVector(worldAimVector);
    // Comes with each accepted aim change, so the entry's minimum interval, where it uses one,
    // spaces the haptics out. With haptics on, a missing entry throws before the aim event is
    // sent.
    tapticPlayer->PlayTaptic("tank_aim");
    vehicleEvents->SendAimMoved(*this);
}

void VehicleController::SetControlsEnabled(bool value) {
    isControlsEnabled = value;
    if (value) {
        // Picks the pair for the weapon selected now, or throws when there is none, so the
        // trajectory can be shown without a null check.
        ReconfigureAimPair();
        currentAimTrajectory->Show();
    } else if (currentAimTrajectory) {
        currentAimTrajectory->Deinitialize();
    }
    if (vehicleEvents) {
        vehicleEvents->SendControlsStateChanged(*this);
    }
}

void VehicleController::SetAimVisible(bool value) {
    isAimVisible = value;
    if (currentAimTrajectory) {
        // Closed first, because the flag takes effect only when a trajectory is initialized, which
        // the call below does. That call throws without a selected weapon.
        currentAimTrajectory->Deinitialize();
    }
    ReconfigureAimPair();
}

std::pair<BaseAimHandler*, BaseAimTrajectory*> VehicleController::GetCurrentTrajectory() const {
    const weapons::Weapon* weapon = weaponsInventory->SelectedWeapon();
    if (!weapon) {
        throw AimTrajectoryException("Can not get trajectory");
    }
    return aimTrajectoriesContainer->GetTrajectoryByType(weapon->GetTrajectoryViewType());
}

void VehicleController::ReconfigureAimPair() {
    // Read before the handler is replaced, since the new one does not know where the vehicle was
    // aiming. Without an earlier handler the last accepted aim is used.
    const Vec2 previousAim = currentAimHandler ? currentAimHandler->WorldAimVector() : aimVector;
    auto [handler, trajectory] = GetCurrentTrajectory();
    currentAimHandler = handler;
    currentAimTrajectory = trajectory;
    const weapons::Weapon* weapon = weaponsInventory->SelectedWeapon();
    handler->Configure(data->direction, *this, weapon);
    // The trajectory is visible only when both this vehicle and the presentation settings allow
    // it.
    trajectory->Initialize(weapon, *this, isAimVisible && presentationSettings->isAimTrajectoryVisible);
    handler->SetAim(previousAim);
    ResetAim();
}

void VehicleController::RequestShot(float teamRelativePosition) {
    // A refused shot puts the aim back and sends no event.
    if (!canRequestShot) {
        ResetAim();
        return;
    }
    vehicleOffsetFromTeamCenter = teamRelativePosition;
    // Set before the event, so listeners already see the request. Nothing is fired here; DoShot
    // starts the shooting later.
    hasShootRequest = true;
    vehicleEvents->SendShotReady(*this);
}

void VehicleController::FinishAction() {
    // Cleared before the event, so listeners no longer see the request as open.
    hasShootRequest = false;
    vehicleEvents->FinishAction();
}

void VehicleController::DoShot() {
    // Tested again because the health may have run out between the request and the shot.
    if (damageReceiver->CurrentHealthPoints() > 0 && !isDead) {
        flow->ExecuteTransition(VehicleFlowTransitions::ToShoot);
    }
}

void VehicleController::Kill() {
    // Set first, so that listeners of the kill event find the vehicle dead and StartMove and
    // DoShot refuse from now on.
    isDead = true;
    // Only the look is thawed. isMovementBlocked keeps its value and no blocking event is sent.
    CurrentSkin().SetFrozen(false);
    vehicleEvents->KillVehicle(*this);
    flow->ExecuteTransition(VehicleFlowTransitions::ToDeath);
}

void VehicleController::CompleteVehicleDeath() {
    vehicleEvents->CompleteVehicleDeath(*this);
}

void VehicleController::HandlePushRequested(float pushForce, Vec2 hitPoint) {
    // Configured before the transition, because the flow works with this same push controller and
    // needs the new force and hit point when the push begins.
    pushController->ApplyConfiguration(pushForce, hitPoint);
    flow->ExecuteTransition(VehicleFlowTransitions::ToPush);
}

void VehicleController::HandleTurnStarted(level::Team& team) {
    const level::VehicleEntity* actingEntity = team.ActingVehicleEntity();
    // Null when the team has no acting vehicle; then neither branch below runs.
    const VehicleController* acting = actingEntity ? &actingEntity->Controller() : nullptr;
    if (acting == this) {
        if (presentationSettings->isTapticsEnabled) {
            tapticPlayer->PlayTaptic("tank_player_start_turn");
        }
    } else if (acting && presentationSettings->isAffectSoundEnabled) {
        soundPlayer->StopAllAffectSounds();
    }
}

void VehicleController::HandleWeaponSelected(BaseWeaponsInventory&) {
    // With the controls off there is no aim to refresh. SetControlsEnabled picks the pair for the
    // new weapon when they come back on.
    if (!isControlsEnabled) {
        return;
    }
    if (currentAimTrajectory) {
        // The old trajectory has to be closed while the pointer still leads to it, since the new
        // weapon may bring another one.
        currentAimTrajectory->Deinitialize();
    }
    ReconfigureAimPair();
    currentAimTrajectory->ShowForced();
}

// Gathers what the flow's states work with. The aim pair and the death flag change while the flow
// lives, so they are passed as callbacks; the rest is fixed when the flow is built. The callbacks
// hold this controller, so the flow must not outlive it.
TankFlowDependencies VehicleController::FlowDependencies() {
    return {.data = SharedData(),
            .skin = &CurrentSkin(),
            .controller = this,
            .vehicleEvents = &Events(),
            .levelFlowEvents = &LevelEvents(),
            .feedbackEvents = InitializationData().feedbackEvents,
            .terrainEvents = InitializationData().terrainEvents,
            .motionController = &MotionController(),
            .pushController = &PushController(),
            .fuelController = FuelController(),
            .getCurrentAimHandler = [this] { return CurrentAimHandler(); },
            .getCurrentAimTrajectory = [this] { return CurrentAimTrajectory(); },
            .explosionTemplate = &ExplosionTemplate(),
            .soundPlayer = &SoundPlayer(),
            .tapticPlayer = &TapticPlayer(),
            .colorScheme = InitializationData().colorScheme.Get(),
            .isDead = [this] { return IsDead(); }};
}

void TankController::Describe(engine::Schema<TankController>& schema) {
    schema.Base<VehicleController>()
        .Field("onRecoilRequest", &TankController::onRecoilRequest)
        .Field("onExplode", &TankController::onExplode)
        .Field("onDamageAccept", &TankController::onDamageAccept)
        .Field("recoilVelocity", &TankController::recoilVelocity)
        .Action("TestFatal", &TankController::TestFatal);
}

TankController::TankController() = default;
TankController::~TankController() = default;

void TankController::Initialize() {
    // The base goes first, as it makes the vehicle ready for level events.
    VehicleController::Initialize();
    // Created before the subscriptions, because both handlers use it without a null check.
    recoilProcessor = std::make_unique<RecoilProcessor>(FloatingObjectController());
    LevelEvents().OnShotStarted.Add(this, &TankController::HandleShotStarted);
    LevelEvents().OnShootCompleted.Add(this, &TankController::HandleShootCompleted);
}

void TankController::Deinitialize() {
    // A vehicle that was never prepared has no level events. The handlers are removed before the
    // base takes the rest down.
    if (HasLevelEvents()) {
        LevelEvents().OnShotStarted.Remove(this, &TankController::HandleShotStarted);
        LevelEvents().OnShootCompleted.Remove(this, &TankController::HandleShootCompleted);
    }
    VehicleController::Deinitialize();
}

void TankController::HandleShotStarted(const std::shared_ptr<weapons::ShotData>&) {
    // Paired with RestoreStateAfterShoot, which runs when the level reports the shooting as
    // completed.
    recoilProcessor->PrepareToShoot();
    onRecoilRequest.Raise(WaterArea());
}

void TankController::HandleShootCompleted(level::Team&) {
    recoilProcessor->RestoreStateAfterShoot();
}

// Null before the data is set, so receivers of the effect events must be ready for a missing water
// area.
terrain::WaterArea* TankController::WaterArea() const {
    return HasData() ? Data().commonData->waterArea.Get() : nullptr;
}

void TankController::ProcessDamage(const weapons::DamageData& damageData) {
    // The base goes first, so a lethal hit has already sent its event when the effects are raised.
    // The last value passed on is true while any health is left after the hit.
    VehicleController::ProcessDamage(damageData);
    onDamageAccept.Raise(weapons::VehicleDamageHandleData{WaterArea(), damageData, !IsEmptyHealthPoints()});
}

void TankController::OnExplode() {
    VehicleController::OnExplode();
    onExplode.Raise(WaterArea());
}

std::unique_ptr<IVehicleFlow> TankController::CreateFlow() {
    auto tankFlow = std::make_unique<TankFlow>(VehicleId());
    // Filled in before the flow is returned, because Initialize builds it straight afterwards.
    tankFlow->dependencies = FlowDependencies();
    return tankFlow;
}

}  // namespace game::vehicles

/*
 * Runs a vehicle that drives at the nearest opponent and can explode there, and supplies the
 * loading and creation steps of custom tanks. A config makes the creation record, loads the data
 * and builds the entity. In battle, Act adds a random amount of fuel, picks a target along the
 * spline and drives until the unit arrives, stalls, is blocked or runs dry. Meanwhile the detector
 * checks overlaps in fixed updates and raises onCollided on meeting a vehicle of another team, and
 * Explode turns the selected weapon into a shot at the unit's own position.
 */
#include "game/battle/vehicles/kamikaze/kamikaze.h"
#include "framework/custom_debug.h"

#include <cmath>

#include "engine/animation/tween.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/collision_reporter.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/team/team_meters.h"
#include "game/battle/terrain/motion/path_motion.h"
#include "game/battle/terrain/motion/path_rotation.h"
#include "game/battle/terrain/terrain_spline.h"
#include "game/battle/vehicles/inventory/weapons_inventory.h"
#include "game/battle/vehicles/vehicle_errors.h"
#include "game/battle/weapons/combatants.h"
#include "game/battle/weapons/shot_data.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/vehicle_settings.h"
#include "game/meta/garage/custom_vehicles_service.h"
#include "game/services/cached_services.h"
#include "game/services/tasks.h"

namespace game::vehicles {

using engine::Vec2;
using engine::Vec3;

namespace {

// A loader of that kind that has loaded its assets and fetched the vehicle's data.
template <class Loader>
std::unique_ptr<level::VehicleDataLoader> LoadedData(std::shared_ptr<const VehicleCommonData> commonData,
                                                     std::shared_ptr<const level::VehicleCreationData> record,
                                                     meta::IVehiclesService& vehicles) {
    auto loader = std::make_unique<Loader>(std::move(commonData), std::move(record), vehicles);
    loader->LoadAssets();
    loader->FetchData();
    return loader;
}

}  // namespace

void KamikadzeConfig::Describe(engine::Schema<KamikadzeConfig>& schema) {
    schema.Base<CustomVehicleConfig>();
}

// Asks the settings service on each call and keeps no copy, so the distance and speed getters
// below follow whatever id and useDevSettings select at that moment.
const content::ExternalKamikadzeConfig& KamikadzeConfig::ExternalKamikadzeConfig() const {
    return services::CachedServices::ExternalGameSettingsService()
        ->GetVehicleConfig<content::ExternalKamikadzeConfig>(VehicleType::Kamikadze, id, useDevSettings);
}

const content::ExternalVehicleConfig& KamikadzeConfig::ExternalConfig() const {
    return ExternalKamikadzeConfig();
}

float KamikadzeConfig::MinMoveDistance() const {
    return ExternalKamikadzeConfig().MinMoveDistance();
}

float KamikadzeConfig::MaxMoveDistance() const {
    return ExternalKamikadzeConfig().MaxMoveDistance();
}

float KamikadzeConfig::Speed() const {
    return ExternalKamikadzeConfig().Speed();
}

std::shared_ptr<IAiBehaviour> KamikadzeConfig::GetAiBehaviour(const AiBehaviourParameters& parameters) const {
    return std::make_shared<KamikadzeAiBehaviour>(parameters);
}

std::unique_ptr<level::VehicleDataLoader> KamikadzeConfig::GetVehicleLoader(
    std::shared_ptr<const VehicleCommonData> commonData,
    std::shared_ptr<const level::VehicleCreationData> creationData, meta::IVehiclesService& vehicles) const {
    return LoadedData<KamikadzeDataLoader>(std::move(commonData), std::move(creationData), vehicles);
}

std::unique_ptr<level::VehicleEntity> KamikadzeConfig::GetVehicleEntity(
    int teamId, int orderInTeam, std::shared_ptr<VehicleData> vehicleData,
    const level::VehicleInitializationData& initializationData,
    std::shared_ptr<level::VehicleCreationData> creationData,
    content::IExternalGameSettingsService& externalSettings, level::Team& team) const {
    // Checked before vehicleData is moved from. The cast gives null for a null pointer too, so
    // missing data ends in the same exception.
    if (!std::dynamic_pointer_cast<KamikadzeData>(vehicleData)) {
        throw VehicleException("Wrong data");
    }
    return std::make_unique<KamikadzeEntity>(teamId, orderInTeam, std::move(vehicleData), initializationData,
                                             std::move(creationData), externalSettings, team);
}

std::unique_ptr<level::VehicleCreationData> KamikadzeConfig::GetCreationData(
    const level::VehicleCreationData& overridingData) const {
    // Takes only the fields listed here from the general record and leaves the rest as
    // KamikadzeCreationData sets them, so a new field has to join this list to reach the vehicle.
    auto record = std::make_unique<KamikadzeCreationData>();
    record->level = overridingData.level;
    record->id = overridingData.id;
    record->skin = overridingData.skin;
    record->aiDifficulty = overridingData.aiDifficulty;
    record->spawnSplinePositionNormalized = overridingData.spawnSplinePositionNormalized;
    record->rank = overridingData.rank;
    record->wave = overridingData.wave;
    record->actorType = overridingData.actorType;
    record->weapons = overridingData.weapons;
    record->artifacts = overridingData.artifacts;
    record->spawnDirection = overridingData.spawnDirection;
    record->power = overridingData.power;
    record->rankCounter = overridingData.rankCounter;
    record->levelMultiplier = overridingData.levelMultiplier;
    return record;
}

bool KamikadzeData::Accepts(const meta::VehicleConfig& candidate) const {
    // The pointer form of the cast gives null on a mismatch instead of throwing. Types derived
    // from KamikadzeConfig pass as well.
    return dynamic_cast<const KamikadzeConfig*>(&candidate) != nullptr;
}

template <class Data>
void CustomVehicleDataLoader<Data>::FetchData() {
    // Fills a fresh object and hands it over as the last step, so that an exception on the way,
    // such as from the config lookup, does not leave half-filled data in the loader.
    auto data = std::make_shared<Data>();
    const level::VehicleCreationData& record = CreationData();
    data->id = record.id;
    data->skinId = record.skin.Id();
    data->startPosition = record.spawnSplinePositionNormalized;
    data->direction = record.spawnDirection;
    data->commonData = CommonData();
    data->SetConfig(services::CachedServices::CustomVehicles()->GetCustomVehicleConfig(record.id).Shared());
    data->weapons = GetWeaponsData();
    data->artifacts = GetArtifactsData();
    data->skinTemplate = SkinTemplate();
    SetFetchedData(std::move(data));
}

std::unique_ptr<level::VehicleDataLoader> CustomTankConfig::GetVehicleLoader(
    std::shared_ptr<const VehicleCommonData> commonData,
    std::shared_ptr<const level::VehicleCreationData> creationData, meta::IVehiclesService& vehicles) const {
    return LoadedData<CustomTankDataLoader>(std::move(commonData), std::move(creationData), vehicles);
}

std::unique_ptr<level::VehicleEntity> CustomTankConfig::GetVehicleEntity(
    int teamId, int orderInTeam, std::shared_ptr<VehicleData> vehicleData,
    const level::VehicleInitializationData& initializationData,
    std::shared_ptr<level::VehicleCreationData> creationData,
    content::IExternalGameSettingsService& externalSettings, level::Team& team) const {
    if (!std::dynamic_pointer_cast<CustomTankData>(vehicleData)) {
        throw VehicleDataException("Wrong data");
    }
    return std::make_unique<level::TankEntity>(teamId, orderInTeam, std::move(vehicleData),
                                               initializationData, std::move(creationData), externalSettings,
                                               team);
}

std::unique_ptr<level::VehicleCreationData> CustomTankConfig::GetCreationData(
    const level::VehicleCreationData& overridingData) const {
    if (!overridingData.IsTank()) {
        throw VehicleDataException("Wrong creation data");
    }
    // IsTank has just vouched for the type, so the cast itself checks nothing; a record that
    // returns true there must derive from TankCreationData.
    const auto& tank = static_cast<const level::TankCreationData&>(overridingData);
    auto record = std::make_unique<level::CustomTankCreationData>(tank);
    record->tankPromotion = tank.tankPromotion;
    record->canUseLockedWeapons = true;
    return record;
}

void ShooterCollisionDetector::Describe(engine::Schema<ShooterCollisionDetector>& schema) {
    schema.Field("contactFilter", &ShooterCollisionDetector::contactFilter)
        .Field("shooter", &ShooterCollisionDetector::shooter)
        .Field("onCollided", &ShooterCollisionDetector::onCollided)
        .Property("active", &ShooterCollisionDetector::IsActive, &ShooterCollisionDetector::SetActive);
}

void ShooterCollisionDetector::Initialize() {
    collisionResults.clear();
    if (shooter) {
        // Read once and kept: a later change of the shooter's team is not seen until the next
        // Initialize.
        teamId = shooter->TeamId();
    }
    registration.Register(*this);
}

void ShooterCollisionDetector::Deinitialize() {
    // Initialize does not set this flag, so a detector that was switched off is made active here
    // for its next use.
    isActive = true;
    collisionResults.clear();
    registration.Unregister(*this);
}

void ShooterCollisionDetector::CustomFixedUpdate(float) {
    if (!isActive || !shooter) {
        return;
    }
    engine::Collider* own = shooter->GetCollider();
    if (!own) {
        return;
    }
    engine::GetPhysics().Overlap(own->WorldShape(), contactFilter, collisionResults, own);
    for (const auto& collider : collisionResults) {
        if (!collider) {
            continue;
        }
        // The vehicle is reached through the reporter's target, not the collider's own object. A
        // collider without a reporter, or with a target that is no vehicle, ends as a null member
        // and is passed over.
        const auto* reporter = collider->Object().GetComponent<arena::CollisionReporter2D>();
        engine::SceneObject* target = reporter ? reporter->Target() : nullptr;
        const auto* member = target ? target->GetComponent<VehicleController>() : nullptr;
        if (member && member->TeamId() != teamId) {
            // Raised at most once per update, however many opponents overlap. An overlap that
            // lasts raises it again in the next update while isActive holds.
            onCollided.Raise();
            return;
        }
    }
}

void KamikadzeMotionController::Describe(engine::Schema<KamikadzeMotionController>& schema) {
    schema.Field("splinePathMotion", &KamikadzeMotionController::splinePathMotion)
        .Field("chunkPathMotion", &KamikadzeMotionController::chunkPathMotion)
        .Field("splinePathRotation", &KamikadzeMotionController::splinePathRotation)
        .Field("rotationConfig", &KamikadzeMotionController::rotationConfig);
}

// A direction of 0 counts as right: -1 gives Left, while 0 and 1 give Right.
terrain::MovementDirection KamikadzeMotionController::MovementDirection() const {
    return splinePathMotion->SpeedDirection() < 0 ? terrain::MovementDirection::Left
                                                  : terrain::MovementDirection::Right;
}

float KamikadzeMotionController::Speed() const {
    return splinePathMotion->CurrentSpeed();
}

float KamikadzeMotionController::TopSpeed() const {
    return splinePathMotion->TopSpeed();
}

float KamikadzeMotionController::DynamicSpeedMultiplier() const {
    return splinePathMotion->DynamicSpeedMultiplier();
}

void KamikadzeMotionController::SetDynamicSpeedMultiplier(float value) {
    splinePathMotion->SetDynamicSpeedMultiplier(value);
}

Vec3 KamikadzeMotionController::Position() const {
    return splinePathMotion->Position();
}

void KamikadzeMotionController::Initialize(float speed, float startPosition,
                                           terrain::MotionResolver& motionResolver,
                                           arena::AnchorType anchorType, terrain::TerrainEvents& events,
                                           VehicleSoundPlayer& soundPlayer,
                                           AimHandlerGetter newGetCurrentAimHandler) {
    VehicleMotionController::Initialize(speed, startPosition, motionResolver, anchorType, events, soundPlayer,
                                        std::move(newGetCurrentAimHandler));
    // The rotation is optional and is tested at each use, while splinePathMotion is dereferenced
    // without a test and must be set before the calls here.
    if (splinePathRotation) {
        splinePathRotation->Initialize(motionResolver, rotationConfig,
                                       arena::AnchorsContainer::GetPositionZ(anchorType));
    }
}

void KamikadzeMotionController::Move() {
    splinePathMotion->Move();
}

void KamikadzeMotionController::Brake() {
    splinePathMotion->Brake();
}

void KamikadzeMotionController::SetSpeedDirection(float direction) {
    splinePathMotion->SetSpeedDirection(direction);
}

void KamikadzeMotionController::CustomUpdate(float deltaTime) {
    if (!isAdjustmentAllowed) {
        return;
    }
    if (isForcedMovement) {
        TurnTowardForcedTarget();
    }
    // Motion comes before rotation and aim, so that these two follow the position reached in this
    // update and not the previous one. The forced turn goes first so that it already counts for
    // this step.
    splinePathMotion->CustomUpdate(deltaTime);
    if (splinePathRotation) {
        splinePathRotation->CustomUpdate(deltaTime);
    }
    CorrectAimWhileMoving();
}

void KamikadzeController::Describe(engine::Schema<KamikadzeController>& schema) {
    schema.Base<VehicleController>()
        .Field("collisionDetector", &KamikadzeController::collisionDetector)
        .Field("cameraPriority", &KamikadzeController::cameraPriority)
        .Action("Explode", &KamikadzeController::Explode);
}

const KamikadzeConfig& KamikadzeController::Definition() const {
    const auto* definition = dynamic_cast<const KamikadzeConfig*>(&Data().Config());
    if (!definition) {
        throw VehicleDataException("Wrong data at KamikadzeController");
    }
    return *definition;
}

void KamikadzeController::Initialize() {
    // Called for its check alone: a config of the wrong kind throws here, before the base class
    // and the detector are set up.
    Definition();
    VehicleController::Initialize();
    collisionDetector->Initialize();
}

void KamikadzeController::Deinitialize() {
    VehicleController::Deinitialize();
    collisionDetector->Deinitialize();
}

float KamikadzeController::MinMoveDistance() const {
    return Definition().MinMoveDistance();
}

float KamikadzeController::MaxMoveDistance() const {
    return Definition().MaxMoveDistance();
}

void KamikadzeController::SetRandomDistanceFuel() {
    // The fuel is measured as a distance. With limits of 10 and 30, a draw of 22.5 goes to
    // FuelIncrease as it is. Without a fuel controller the draw is only logged.
    const float distance = engine::Random().Range(MinMoveDistance(), MaxMoveDistance());
    framework::CustomDebug::LogFormat("Kamikadze fuel amount: {0}", distance);
    if (level::TeamFuelController* fuel = FuelController()) {
        fuel->FuelIncrease(distance);
    }
}

void KamikadzeController::Explode() {
    const BaseWeaponsInventory& inventory = WeaponsInventory();
    weapons::ShotOrigin origin;
    origin.shooter = static_cast<weapons::IShooter*>(this);
    // The selection may be none. The shot then carries an empty id, a level of INT_MIN, common
    // rarity and an empty template.
    const auto& selected = inventory.SelectedInventoryWeapon();
    origin.weaponId = selected ? selected->Id() : std::string();
    origin.weaponLevel = inventory.SelectedWeaponLevel();
    origin.weaponRarity = inventory.SelectedWeaponRarity();
    origin.weaponDamageMultiplier = inventory.SelectedWeaponDamageMultiplier();
    origin.artifacts = Data().artifacts;
    origin.shotNumber = 0;
    auto shot = std::make_shared<weapons::ShotData>(std::move(origin));
    weapons::ShotIterationData iteration;
    iteration.weaponTemplate = inventory.SelectedWeaponTemplate();
    // The one iteration starts at the unit's own position, so the drive decides where the weapon
    // takes effect.
    iteration.spawnPosition = Object().Position2();
    iteration.aimVector = AimVector();
    iteration.cameraPriority = cameraPriority;
    shot->AddIteration(std::move(iteration));
    LevelEvents().StartShot(shot);
}

std::unique_ptr<IVehicleFlow> KamikadzeController::CreateFlow() {
    auto kamikadzeFlow = std::make_unique<KamikadzeFlow>(VehicleId());
    kamikadzeFlow->dependencies = FlowDependencies();
    return kamikadzeFlow;
}

// The cast leaves kamikadze null when ownVehicle is another kind of vehicle. Construction still
// succeeds; Act throws on it, AbandonTurn does nothing, and the methods that Act calls count on
// its check.
KamikadzeAiBehaviour::KamikadzeAiBehaviour(const AiBehaviourParameters& parameters)
    : moveConfigs(parameters.moveConfigs),
      kamikadze(dynamic_cast<KamikadzeController*>(parameters.ownVehicle.Get())),
      terrainSpline(parameters.terrainSpline) {}

Vec2 KamikadzeAiBehaviour::SelectClosestMovePosition(const Vehicles& opponents) {
    // Opponents that sank since the list was made are no targets.
    const Vehicles living = LivingAmong(opponents);
    if (living.empty()) {
        throw AiTankException("The kamikaze has no living opponent to sail at");
    }
    const float own = kamikadze->SplinePosition();
    float nearest = living.front()->SplinePosition();
    for (const auto& opponent : living) {
        const float position = opponent->SplinePosition();
        // Distance is measured along the spline in either direction. From 50, opponents at 20 and
        // 65 are 30 and 15 away, so 65 wins. On a tie the one earlier in the list stays.
        if (std::abs(position - own) < std::abs(nearest - own)) {
            nearest = position;
        }
    }
    const Vec2 target = terrainSpline->GetPositionFromDistance(nearest);
    const Vec2 ownPoint = terrainSpline->GetPositionFromDistance(own);
    // The aim is the straight line between two points of the spline, and its length is their
    // distance; it is not scaled to one here.
    kamikadze->SetAim(target - ownPoint);
    return target;
}

// Plays one turn, from fuel to FinishAction. The opponents and the token are taken by value, since
// the coroutine may go on after the caller's arguments are gone. A cancellation leaves by
// exception and so skips FinishAction; AbandonTurn makes that call for a turn that is broken off.
engine::Task<> KamikadzeAiBehaviour::Act(Vehicles opponents, engine::CancellationToken token) {
    if (!kamikadze) {
        throw AiTankException("A kamikaze behaviour has no kamikaze to sail");
    }
    startPosition = kamikadze->SplinePosition();
    // Must come before MoveToPosition, whose loop ends at once when the fuel is 0.
    kamikadze->SetRandomDistanceFuel();
    co_await services::Delay(moveConfigs->startDelay, token);
    token.ThrowIfCancelled();
    // Chosen after the delay, so that positions are current and opponents that sank meanwhile are
    // left out. The point is then fixed: the drive does not follow an opponent that moves away.
    const Vec2 target = SelectClosestMovePosition(opponents);
    co_await MoveToPosition(target, token);
    token.ThrowIfCancelled();
    co_await services::Delay(moveConfigs->pointStopDelay, token);
    framework::CustomDebug::LogFormat("Kamikadze distance passed: {0}",
                                      std::abs(startPosition - kamikadze->SplinePosition()));
    kamikadze->FinishAction();
}

// Measures the straight line between the points, not the way along the spline. A distance equal to
// the threshold does not count as reached.
bool KamikadzeAiBehaviour::IsMoveTargetReached(Vec2 targetPosition) const {
    return engine::Distance(kamikadze->Object().Position2(), targetPosition) <
           moveConfigs->moveDistanceThreshold;
}

engine::Task<> KamikadzeAiBehaviour::MoveToPosition(Vec2 target, engine::CancellationToken token) {
    KamikadzeController& unit = *kamikadze;
    // Settled once, before the loop. From x 12 to a target at x 5 the difference is -7 and the
    // direction -1; equal x also gives -1.
    const float direction = target.x - unit.Object().Position2().x > 0 ? 1.f : -1.f;
    level::TeamFuelController* fuel = unit.FuelController();
    // A drive that the move check refuses burns no fuel: give it up when it makes no headway.
    double lastProgress = engine::Time().GameSeconds();
    float closest = engine::Distance(unit.Object().Position2(), target);
    // Without a fuel controller the loop never runs and the unit stays put. The amount is read
    // anew on each pass, because driving burns it.
    while (fuel && fuel->CurrentFuelAmount() > 0) {
        token.ThrowIfCancelled();
        if (unit.IsMovementBlocked() || unit.IsDead()) {
            co_return;
        }
        if (IsMoveTargetReached(target)) {
            token.ThrowIfCancelled();
            unit.FinishMove();
            co_return;
        }
        const float distance = engine::Distance(unit.Object().Position2(), target);
        // Only a gain of more than 0.05 over the best distance so far counts. From a closest of
        // 10, reaching 9.97 changes nothing, but closest stays at 10, so slow steps add up and
        // 9.94 restarts the clock. A unit that overshoots only gets farther away, and ends through
        // the time limit.
        if (distance < closest - 0.05f) {
            closest = distance;
            lastProgress = engine::Time().GameSeconds();
        } else if (engine::Time().GameSeconds() - lastProgress > StuckMaxTime) {
            unit.FinishMove();
            co_return;
        }
        unit.StartMove(direction);
        // Gives the frame back so that position and fuel can change before the next pass; without
        // it the loop would hold up the game.
        co_await engine::NextFrame(token);
        token.ThrowIfCancelled();
    }
}

// Ends the turn from outside Act: the move is finished first, then the action, the same order as
// in a turn that runs its course.
void KamikadzeAiBehaviour::AbandonTurn() {
    if (kamikadze) {
        kamikadze->FinishMove();
        kamikadze->FinishAction();
    }
}

void KamikadzeAiBehaviour::Deinitialize() {
    engine::KillTweens(this);
}

}  // namespace game::vehicles

/*
 * Turns a weapon's per-level settings into affect spawners and hands them to the battle's affect
 * events. SetExternalSettings fills the level tables, initialization picks the values for the
 * current upgrade, and Spawn builds a spawner from them, so the settings have to arrive first. One
 * family spawns around a contact point and then raises its completion. The other spawns boxes
 * along a trace, one for each stretch of some width that the trace spawner closes. Both families
 * share the helpers at the top, where absent upgrade data or affect events end in a
 * WeaponException.
 */
#include "game/battle/weapons/affects/affect_spawn_algorithms.h"

#include <algorithm>

#include "engine/scene/schema.h"
#include "game/battle/terrain/motion/motion_interpreter.h"
#include "game/battle/weapons/affects/affect_events.h"
#include "game/battle/weapons/affects/affects.h"
#include "game/battle/weapons/combatants.h"
#include "game/battle/weapons/shot_data.h"
#include "game/content/settings/weapon_settings.h"

namespace game::weapons {

namespace {

template <class T>
ValueByLevel<T> ByLevel(const engine::OrderedMap<int, T>& table) {
    ValueByLevel<T> values;
    for (const auto& [level, value] : table) {
        values[level] = value;
    }
    return values;
}

// Stricter than LevelOf: without upgrade data there is no fallback to the shot's level, so
// initialization fails here, before any spawner is built.
template <class T>
T LookUp(const ValueByLevel<T>& values, const WeaponComponentData& data) {
    if (!data.upgradeData) {
        throw WeaponException("A weapon that leaves an affect needs its upgrade data");
    }
    return GetValueByLevel(values, *data.upgradeData);
}

// Upgrade data wins over the shot's own weapon level. Without upgrade data, shotData must be set,
// as it is dereferenced unchecked.
int LevelOf(const WeaponComponentData& data) {
    return data.upgradeData ? data.upgradeData->currentLevel : data.shotData->WeaponLevel();
}

// No multiplier leaves the value as it is, which is not the same as a multiplier of 0. The product
// is taken in double, because a float cannot hold every large int exactly.
int Scaled(int value, std::optional<float> multiplier) {
    return multiplier ? engine::RoundToInt(value * static_cast<double>(*multiplier)) : value;
}

// The spawner is only lent for the call. Both callers pass a temporary that is destroyed at the
// end of their statement, so no receiver may keep a reference to it.
void SpawnThrough(const WeaponComponentData& data, IAffectSpawner& spawner) {
    if (!data.affectEvents) {
        throw WeaponException("A weapon that leaves an affect needs the battle's affect events");
    }
    data.affectEvents->SpawnAffect(spawner);
}

}  // namespace

void AffectSpawnAlgorithm::Describe(engine::Schema<AffectSpawnAlgorithm>& schema) {
    schema.Base<BaseSpawnAlgorithm>();
}

void AffectSpawnAlgorithm::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    radiusByLevel = ByLevel(settings.AffectRadius());
    lifetimeRoundsByLevel = ByLevel(settings.AffectLifetimeRounds());
}

// Derived classes extend this and run it first, then look up the values of their own. The tables
// are read only here, so settings that arrive later do not change radius or lifetimeRounds.
void AffectSpawnAlgorithm::Initialize(const SpawnSettings& settings) {
    BaseSpawnAlgorithm::Initialize(settings);
    radius = LookUp(radiusByLevel, Data());
    lifetimeRounds = LookUp(lifetimeRoundsByLevel, Data());
}

int AffectSpawnAlgorithm::Level() const {
    return LevelOf(Data());
}

engine::Ref<IShooter> AffectSpawnAlgorithm::Shooter() const {
    return Shot().Shooter();
}

// Rounds after each multiplier, so the result can differ from one product: 5 with 1.5 and 1.5 goes
// 7.5, 8, 12, while 5 * 2.25 = 11.25 would round to 11.
int AffectSpawnAlgorithm::ScaledDamage(int value) const {
    return Scaled(Scaled(value, Shot().WeaponDamageMultiplier()), Shot().XRayDamageMultiplier());
}

// The derived class decides the kind of affect through CreateAffectSpawner. Completion is raised
// last, so listeners run after the affect was handed over, and not at all if that threw.
void AffectSpawnAlgorithm::Spawn(const ContactData& contact) {
    SpawnThrough(Data(), *CreateAffectSpawner(contact.point));
    OnCompleted.Raise();
}

template <class Zone>
void DamageAffectSpawnAlgorithm<Zone>::Describe(engine::Schema<DamageAffectSpawnAlgorithm>& schema) {
    schema.template Base<AffectSpawnAlgorithm>();
}

template <class Zone>
void DamageAffectSpawnAlgorithm<Zone>::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    AffectSpawnAlgorithm::SetExternalSettings(settings);
    damageByLevel = ByLevel(settings.AffectDamage());
}

// The damage is scaled once, here. Multipliers that change on the shot afterwards do not reach the
// affect.
template <class Zone>
void DamageAffectSpawnAlgorithm<Zone>::Initialize(const SpawnSettings& settings) {
    AffectSpawnAlgorithm::Initialize(settings);
    damage = ScaledDamage(LookUp(damageByLevel, Data()));
}

template <class Zone>
std::unique_ptr<IAffectSpawner> DamageAffectSpawnAlgorithm<Zone>::CreateAffectSpawner(
    engine::Vec2 contactPoint) const {
    return std::make_unique<DamageAffectSpawner<Zone>>(Level(), lifetimeRounds, damage, Shooter(),
                                                       contactPoint, radius);
}

// The member templates are defined in this source file, so other files can link only against the
// zones instantiated here. A new damage zone needs its own line.
template class DamageAffectSpawnAlgorithm<FireAffectZone>;
template class DamageAffectSpawnAlgorithm<RadiationAffectZone>;

void ColdAffectSpawnAlgorithm::Describe(engine::Schema<ColdAffectSpawnAlgorithm>& schema) {
    schema.Base<AffectSpawnAlgorithm>();
}

void ColdAffectSpawnAlgorithm::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    AffectSpawnAlgorithm::SetExternalSettings(settings);
    speedMultiplierByLevel = ByLevel(settings.AffectSpeedMultiplier());
}

// The factor is used as the settings give it. The shot's damage multipliers do not touch it.
void ColdAffectSpawnAlgorithm::Initialize(const SpawnSettings& settings) {
    AffectSpawnAlgorithm::Initialize(settings);
    speedMultiplier = LookUp(speedMultiplierByLevel, Data());
}

std::unique_ptr<IAffectSpawner> ColdAffectSpawnAlgorithm::CreateAffectSpawner(
    engine::Vec2 contactPoint) const {
    return std::make_unique<ColdAffectSpawner>(Level(), lifetimeRounds, speedMultiplier, contactPoint,
                                               radius);
}

void FrostAffectSpawnAlgorithm::Describe(engine::Schema<FrostAffectSpawnAlgorithm>& schema) {
    schema.Base<AffectSpawnAlgorithm>().Field("contactFilter2D", &FrostAffectSpawnAlgorithm::contactFilter2D);
}

// Here the point and radius come before the level and rounds, the reverse of the zone spawners.
// Level and rounds are both int, so swapping them would still compile.
std::unique_ptr<IAffectSpawner> FrostAffectSpawnAlgorithm::CreateAffectSpawner(
    engine::Vec2 contactPoint) const {
    return std::make_unique<FrostAffectSpawner>(contactPoint, radius, Level(), lifetimeRounds,
                                                contactFilter2D);
}

// Unlike the lifetime, these two are fields of the schema and do not vary by weapon level.
void TracingAffectSpawnAlgorithm::Describe(engine::Schema<TracingAffectSpawnAlgorithm>& schema) {
    schema.Field("checkpointDistance", &TracingAffectSpawnAlgorithm::checkpointDistance)
        .Field("verticalPadding", &TracingAffectSpawnAlgorithm::verticalPadding);
}

void TracingAffectSpawnAlgorithm::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    lifetimeRoundsByLevel = ByLevel(settings.AffectLifetimeRounds());
}

// Overrides call this first and then look up their own value, so that lifetimeRounds is set before
// any spawner is created.
void TracingAffectSpawnAlgorithm::OnInitialize() {
    lifetimeRounds = LookUp(lifetimeRoundsByLevel, Data());
}

int TracingAffectSpawnAlgorithm::Level() const {
    return LevelOf(Data());
}

engine::Ref<IShooter> TracingAffectSpawnAlgorithm::Shooter() const {
    return Shot().Shooter();
}

// One trace can call this many times, so it raises no completion, unlike the contact algorithms.
void TracingAffectSpawnAlgorithm::Spawn(const services::MinMaxVector2& range) {
    SpawnThrough(Data(), *CreateAffectSpawner(range));
}

void FireTracingAffectSpawnAlgorithm::Describe(engine::Schema<FireTracingAffectSpawnAlgorithm>& schema) {
    schema.Base<TracingAffectSpawnAlgorithm>();
}

void FireTracingAffectSpawnAlgorithm::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    TracingAffectSpawnAlgorithm::SetExternalSettings(settings);
    damageByLevel = ByLevel(settings.AffectDamage());
}

// Scales in the same two rounded steps as AffectSpawnAlgorithm::ScaledDamage, which this class
// does not inherit.
void FireTracingAffectSpawnAlgorithm::OnInitialize() {
    TracingAffectSpawnAlgorithm::OnInitialize();
    damage = Scaled(Scaled(LookUp(damageByLevel, Data()), Shot().WeaponDamageMultiplier()),
                    Shot().XRayDamageMultiplier());
}

// Wrapping the box in a list of one selects the spawner's constructor for ready ranges. The zone
// then covers just this box, and the terrain is not asked for ranges.
std::unique_ptr<IAffectSpawner> FireTracingAffectSpawnAlgorithm::CreateAffectSpawner(
    const services::MinMaxVector2& range) const {
    return std::make_unique<FireAffectSpawner>(Level(), lifetimeRounds, damage, Shooter(),
                                               AffectRanges{range});
}

void ColdTracingAffectSpawnAlgorithm::Describe(engine::Schema<ColdTracingAffectSpawnAlgorithm>& schema) {
    schema.Base<TracingAffectSpawnAlgorithm>();
}

void ColdTracingAffectSpawnAlgorithm::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    TracingAffectSpawnAlgorithm::SetExternalSettings(settings);
    speedMultiplierByLevel = ByLevel(settings.AffectSpeedMultiplier());
}

void ColdTracingAffectSpawnAlgorithm::OnInitialize() {
    TracingAffectSpawnAlgorithm::OnInitialize();
    speedMultiplier = LookUp(speedMultiplierByLevel, Data());
}

std::unique_ptr<IAffectSpawner> ColdTracingAffectSpawnAlgorithm::CreateAffectSpawner(
    const services::MinMaxVector2& range) const {
    return std::make_unique<ColdAffectSpawner>(Level(), lifetimeRounds, speedMultiplier, AffectRanges{range});
}

void AffectTraceSpawner::Describe(engine::Schema<AffectTraceSpawner>& schema) {
    schema.Field("spawnAlgorithm", &AffectTraceSpawner::spawnAlgorithm)
        .Action("Move", &AffectTraceSpawner::Move)
        .Action("Complete", &AffectTraceSpawner::Complete);
}

// The first stretch starts where the weapon is now. The direction is preset to rightwards, so a
// weapon that sets off to the left closes a stretch on its first move.
void AffectTraceSpawner::OnInitialize() {
    lastDirection = 1;
    lastStartPosition = Position();
    lastStartChunkPosition = lastProcessedChunkPosition =
        Data().motionInterpreter->GetChunkPosition(Position());
}

void AffectTraceSpawner::Move(engine::Vec2 chunkPosition) {
    ProcessMovement(chunkPosition, false);
}

// Forces the last stretch closed, however short. A second call without movement in between spawns
// nothing, since that stretch has no width.
void AffectTraceSpawner::Complete() {
    ProcessMovement(Data().motionInterpreter->GetChunkPosition(Position()), true);
}

// Checkpoints and turns are judged by ground points, while the box is built from the weapon's own
// positions. Both starts therefore have to move on together.
void AffectTraceSpawner::ProcessMovement(engine::Vec2 chunkPosition, bool ignoreCheckpoints) {
    // Whatever is not strictly to the right, an equal x included, counts as -1.
    const int direction = chunkPosition.x > lastProcessedChunkPosition.x ? 1 : -1;
    // The distance is the straight line from the start of the stretch, not the path travelled, and
    // it must exceed the checkpoint: at 2, a distance of 2 stays open and 2.1 closes.
    const bool closes =
        ignoreCheckpoints || direction != lastDirection ||
        engine::Distance(lastStartChunkPosition, chunkPosition) > spawnAlgorithm->CheckpointDistance();
    // Stored before the early return, because the next call must compare with this step even when
    // no stretch closes.
    lastProcessedChunkPosition = chunkPosition;
    lastDirection = direction;
    if (!closes) {
        return;
    }
    // The box around both ends, whichever way the ground runs; level ground takes its height from the
    // padding, so only a stretch without width is dropped.
    const engine::Vec2 here = Position();
    const engine::Vec2 padding{0, spawnAlgorithm->VerticalPadding()};
    // Taking the minimum and maximum per axis makes the order of the ends irrelevant. From (3, 5)
    // to (1, 4) with a padding of 1, the box runs from (1, 3) to (3, 6).
    const engine::Vec2 low = glm::min(lastStartPosition, here) - padding;
    const engine::Vec2 high = glm::max(lastStartPosition, here) + padding;
    if (high.x > low.x) {
        spawnAlgorithm->Spawn({low, high});
    }
    // The next stretch begins where this one ended, also when the box was dropped for lack of
    // width.
    lastStartPosition = here;
    lastStartChunkPosition = chunkPosition;
}

}  // namespace game::weapons

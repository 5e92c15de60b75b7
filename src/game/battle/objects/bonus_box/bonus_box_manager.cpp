/*
 * Starts supply boxes under the water beside the acting ships and pays out what they held once
 * they are collected. A turn's request first passes the acting side's countdown and the limit on
 * boxes in the field; then the ships' positions and the nearest terrain give the stretch of x to
 * draw from, and the drop helpers choose the contents. Each accepted box is entered in
 * spawnedBoxPositions and then requested on the event hub, whose events lead back here when a box
 * is collected or destroyed. Initialize must run before any of this, and after Deinitialize the
 * spawn methods do nothing.
 */
#include "game/battle/objects/bonus_box/bonus_box_manager.h"

#include <cmath>
#include <tuple>
#include <utility>

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/schema.h"
#include "framework/custom_debug.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/objects/bonus_box/bonus_box.h"
#include "game/battle/terrain/terrain_controller.h"
#include "game/battle/vehicles/inventory/inventory_weapon.h"
#include "game/battle/vehicles/inventory/weapons_inventory.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/weapons/weapon_data.h"
#include "game/content/settings/bonus_box_settings.h"
#include "game/media/sound_manager.h"
#include "game/overrides/cheat_events.h"
#include "game/services/cached_services.h"
#include "game/services/util/random_utility.h"

namespace game::objects {

namespace {

// The width of the slice of water swept sideways to find the next island.
constexpr float BandSliceWidth = 0.1f;

// The settings give each possible count of turns a weight; the value of the drawn entry is how
// many turns a side sits out before its drop.
int DrawTurns(const content::BonusBoxGeneralSettingsContainer::TurnWeights& weights) {
    return services::RandomUtility::Random(weights).value;
}

// Where the entities' ships with the smallest and the largest x stand, the first of equals kept; (0, 0)
// for both when no entity has a ship.
std::pair<engine::Vec2, engine::Vec2> XExtremes(const std::vector<level::VehicleEntity*>& entities) {
    std::pair<engine::Vec2, engine::Vec2> extremes{engine::Vec2(0), engine::Vec2(0)};
    auto& [min, max] = extremes;
    // Both results start at (0, 0), so the first ship found must replace them whatever its x.
    // Without this flag, ships at x 12 and 20 would leave the minimum at 0, where no ship stands.
    bool first = true;
    for (const level::VehicleEntity* entity : entities) {
        if (!entity->HasController()) {
            continue;
        }
        const engine::Vec2 at = entity->Controller().Object().Position2();
        if (first || at.x < min.x) {
            min = at;
        }
        if (first || at.x > max.x) {
            max = at;
        }
        first = false;
    }
    return extremes;
}

}  // namespace

// The first count has weights of its own, apart from those used after each drop. The settings are
// kept by reference, so the container must outlive the helper.
BonusBoxDropIntervalHelper::BonusBoxDropIntervalHelper(
    const content::BonusBoxGeneralSettingsContainer& container)
    : settings(container), turnsLeftForDrop(DrawTurns(container.GetFirstDropTurnWeights())) {}

void BonusBoxDropIntervalHelper::GenerateNextTurnInterval() {
    turnsLeftForDrop = DrawTurns(settings.GetNextDropTurnWeights());
}

// Initialize dereferences generalConfig, and TemplateHalfWidth reads the template's size, so both
// have to be filled in before the manager is put to use.
void BonusBoxManager::Describe(engine::Schema<BonusBoxManager>& schema) {
    schema.Field("bonusBoxTemplate", &BonusBoxManager::bonusBoxTemplate)
        .Field("generalConfig", &BonusBoxManager::generalConfig)
        .Field("useAllTankFilter", &BonusBoxManager::useAllTankFilter)
        .Field("healSound", &BonusBoxManager::healSound)
        .Field("coinsSound", &BonusBoxManager::coinsSound)
        .Field("gemsSound", &BonusBoxManager::gemsSound)
        .Action("SpawnBoxFromEditor", &BonusBoxManager::SpawnBoxFromEditor);
}

BonusBoxManager::BonusBoxManager() = default;
BonusBoxManager::~BonusBoxManager() = default;

// Keeps pointers to both settings containers, and the countdowns hold a reference to the general
// one, so the caller must keep them alive until Deinitialize. Each team gets its own countdown,
// with its first count drawn separately.
void BonusBoxManager::Initialize(const terrain::TerrainBoundsHolder& boundsHolder, BonusBoxEvents& events,
                                 const content::BonusBoxGeneralSettingsContainer& general,
                                 const content::BonusBoxSpawnSettingsContainer& spawn,
                                 level::TeamManager& teams) {
    motionBounds = boundsHolder.motionBounds;
    bonusBoxEvents = events;
    generalSettings = &general;
    spawnSettings = &spawn;
    teamManager = teams;
    teamADropIntervalHelper = std::make_unique<BonusBoxDropIntervalHelper>(general);
    teamBDropIntervalHelper = std::make_unique<BonusBoxDropIntervalHelper>(general);
    offsetHelper = std::make_unique<content::BonusBoxTargetTankOffsetHelper>();
    // Deinitialize leaves the records in place, so a new start empties them here; old ones would
    // count towards the limit and go on blocking their stretches.
    spawnedBoxPositions.clear();
    weaponDropHelper = std::make_unique<BonusBoxWeaponDropHelper>(*generalConfig, general,
                                                                  *services::CachedServices::Weapons());
    healsDropHelper = std::make_unique<BonusBoxHealsDropHelper>(*generalConfig, general);
    resourceDropHelper = std::make_unique<BonusBoxResourceDropHelper>(*generalConfig, general);
    events.OnHealBonusBoxCollected.Add(this, &BonusBoxManager::OnHealBonusBoxCollected);
    events.OnWeaponBonusBoxCollected.Add(this, &BonusBoxManager::OnWeaponBonusBoxCollected);
    events.OnResourceBonusBoxCollected.Add(this, &BonusBoxManager::OnResourceBonusBoxCollected);
    events.OnBonusBoxDestroyed.Add(this, &BonusBoxManager::OnBonusBoxDestroyed);
    overrides::GameplayTab().OnBoxSpawnRequested.Add(this, &BonusBoxManager::OnBoxSpawnRequested);
    // CastToTerrain sweeps with this filter, so only solid colliders on the terrain layer can end
    // the sweep, and ships or trigger areas do not pass for an island.
    terrainFilter = {.layerMask = engine::LayerMask::Named({"Terrain"}), .useTriggers = false};
}

// The hub may be absent, so its handlers are removed only while it is there; the cheat tab's
// handler does not depend on it and is removed either way. Clearing the hub reference last is what
// turns later spawn requests into no-ops.
void BonusBoxManager::Deinitialize() {
    if (bonusBoxEvents) {
        bonusBoxEvents->OnHealBonusBoxCollected.Remove(this, &BonusBoxManager::OnHealBonusBoxCollected);
        bonusBoxEvents->OnWeaponBonusBoxCollected.Remove(this, &BonusBoxManager::OnWeaponBonusBoxCollected);
        bonusBoxEvents->OnResourceBonusBoxCollected.Remove(this,
                                                           &BonusBoxManager::OnResourceBonusBoxCollected);
        bonusBoxEvents->OnBonusBoxDestroyed.Remove(this, &BonusBoxManager::OnBonusBoxDestroyed);
    }
    overrides::GameplayTab().OnBoxSpawnRequested.Remove(this, &BonusBoxManager::OnBoxSpawnRequested);
    if (weaponDropHelper) {
        weaponDropHelper->ReleaseWeapons();
    }
    bonusBoxEvents = nullptr;
    teamManager = nullptr;
    generalSettings = nullptr;
    spawnSettings = nullptr;
    if (offsetHelper) {
        offsetHelper->Deinitialize();
        offsetHelper.reset();
    }
}

// Passing the request on skips the countdown, but the limit on boxes in the field still holds, so
// a full field yields no box.
void BonusBoxManager::SpawnDebugBox(const overrides::BonusBoxDebugData& debugData) {
    if (bonusBoxEvents) {
        TryCreate(&debugData);
    }
}

// Goes the way of an ordinary turn's drop, so a call while the countdown is running only takes one
// turn off the acting side's count.
void BonusBoxManager::SpawnBoxFromEditor() {
    if (bonusBoxEvents) {
        TryCreate(nullptr);
    }
}

float BonusBoxManager::TemplateHalfWidth() const {
    return bonusBoxTemplate->BoundsSize().x * 0.5f;
}

// Testing the two edges of the new box is enough because a blocked stretch is at least as wide as
// a box, given a spawn extent that is not negative: none can fit between the edges untouched.
// Touching counts as taken, since the ends are inclusive.
bool BonusBoxManager::IsPositionFree(float x, float halfWidth) const {
    for (const auto& [data, range] : spawnedBoxPositions) {
        if (range.ContainsInclusively(x - halfWidth) || range.ContainsInclusively(x + halfWidth)) {
            return false;
        }
    }
    return true;
}

// The stretch reaches half a box plus the configured extent to each side. With a half width of 1
// and an extent of 3, a box at x 20 blocks 16 to 24, so the next centre must lie below 15 or above
// 25.
void BonusBoxManager::Block(const std::shared_ptr<BonusBoxData>& data) {
    const float reach = TemplateHalfWidth() + static_cast<float>(generalSettings->SpawnBlockExtentsX());
    const float x = data->Position().x;
    spawnedBoxPositions[data] = services::MinMaxFloat(x - reach, x + reach);
}

float BonusBoxManager::CastToTerrain(engine::Vec2 from, float directionX) const {
    // The box rises from the depth it starts at up to the ships' height, as wide as it is: a thin slice of
    // that whole band of water is swept sideways, so the nearest ground anywhere in the band is found, the
    // overhang of an island that widens towards the surface or the roof of a hollow a blast cut alike.
    const float bottom = from.y - SpawnDepth - bonusBoxTemplate->BoundsSize().y * 0.5f;
    // The cast takes a centre and a full size, so the slice is centred midway between the ships'
    // height and the bottom of the box. With the ship at y 5 and a box 2 high, the bottom is 5 -
    // 30 - 1 = -26, the centre -10.5 and the height 31.
    const engine::Vec2 origin(from.x, (from.y + bottom) * 0.5f);
    engine::Physics::Hits hits;
    if (engine::GetPhysics().BoxCast(origin, {BandSliceWidth, from.y - bottom}, 0, {directionX, 0},
                                     engine::Physics::Unlimited, terrainFilter, hits) == 0) {
        return 0.f;
    }
    // The distance is how far the slice's centre travelled, and the ground touches its leading
    // edge, half a slice further on. From x 10 with a distance of 4.95, ground lies at 15 going
    // right and at 5 going left.
    return from.x + directionX * (hits.front().distance + BandSliceWidth * 0.5f);
}

content::BonusBoxSpawnHelperData BonusBoxManager::BuildSpawnHelperData() const {
    content::BonusBoxSpawnHelperData helper;
    helper.tankOffsetHelper = offsetHelper.get();
    const bool leftActs = teamManager->LeftTeamIsActive();
    // Without the all-ships filter, one ship stands for each side, so its minimum and maximum
    // coincide and the borders are the field's own edges, with no sweep for islands.
    if (!useAllTankFilter) {
        const level::VehicleEntity* acting = teamManager->ActingVehicleEntity();
        const level::VehicleEntity* opponent = teamManager->OpponentVehicleEntity();
        const engine::Vec2 actingAt = acting ? acting->Controller().Object().Position2() : engine::Vec2(0);
        const engine::Vec2 opponentAt =
            opponent ? opponent->Controller().Object().Position2() : engine::Vec2(0);
        helper.actingTankMinPosition = helper.actingTankMaxPosition = actingAt;
        helper.opponentTankMinPosition = helper.opponentTankMaxPosition = opponentAt;
        helper.leftBorderPositionX = motionBounds.Min().x;
        helper.rightBorderPositionX = motionBounds.Max().x;
        return helper;
    }
    std::tie(helper.actingTankMinPosition, helper.actingTankMaxPosition) =
        XExtremes(teamManager->ActingVehicleEntities());
    std::tie(helper.opponentTankMinPosition, helper.opponentTankMaxPosition) =
        XExtremes(teamManager->OpponentVehicleEntities());
    // The next island is the first ground in the water that a box rises through, not only at the ships'
    // height nor only at the box's depth: an island may widen under the sea or towards its waterline.
    const float surface = helper.actingTankMaxPosition.y;
    // The acting side's outer border is the edge of the field, and only the side towards the
    // opponents is swept, starting from the ship nearest to them, so that no box is placed beyond
    // the first island.
    if (leftActs) {
        helper.leftBorderPositionX = motionBounds.Min().x;
        helper.rightBorderPositionX = CastToTerrain({helper.actingTankMaxPosition.x, surface}, 1);
    } else {
        helper.leftBorderPositionX = CastToTerrain({helper.actingTankMinPosition.x, surface}, -1);
        helper.rightBorderPositionX = motionBounds.Max().x;
    }
    return helper;
}

void BonusBoxManager::TryCreate(const overrides::BonusBoxDebugData* debugData) {
    if (!bonusBoxEvents || !teamManager) {
        return;
    }
    const int onField = static_cast<int>(spawnedBoxPositions.size());
    // The debug request is tested first so that it leaves the countdown untouched; IsDropTurn
    // changes the count whichever answer it gives.
    if (!debugData && !IsDropTurn(onField)) {
        return;
    }
    const content::BonusBoxSpawnHelperData helper = BuildSpawnHelperData();
    // Room left in the field caps the batch: with a limit of 5, 3 boxes out and at most 3 at once,
    // there are 2 tries. At the limit the result is zero or less and the loop does not run.
    int tries = std::min(generalSettings->MaxSpawnedBoxesCount() - onField,
                         generalSettings->SimultaneousSpawnBoxesMaxCount());
    if (debugData) {
        tries = std::min(1, tries);
    }
    const level::VehicleEntity* acting = teamManager->ActingVehicleEntity();
    for (int attempt = 0; attempt < tries; ++attempt) {
        const float halfWidth = TemplateHalfWidth();
        // Boxes go to the wider gap, and to the left one when both are equal. With ships from x 10
        // to 30 and borders at 0 and 80, the gaps are 10 and 50, so x is drawn between 30 and 80
        // less half a box.
        const bool rightGap = std::abs(helper.actingTankMinPosition.x - helper.leftBorderPositionX) <
                              std::abs(helper.actingTankMaxPosition.x - helper.rightBorderPositionX);
        // The whole box stays on the column's side of the border.
        const float from = rightGap ? helper.actingTankMaxPosition.x : helper.leftBorderPositionX + halfWidth;
        const float to = rightGap ? helper.rightBorderPositionX - halfWidth : helper.actingTankMinPosition.x;
        const float x = engine::Random().Range(from, to);
        const float y = helper.actingTankMaxPosition.y - SpawnDepth;
        // A taken place uses up its try and is not drawn again, so a turn may bring fewer boxes
        // than it has tries.
        if (!IsPositionFree(x, halfWidth)) {
            continue;
        }
        if (const std::shared_ptr<BonusBoxData> data = NextBoxData(engine::Vec2(x, y), debugData, acting)) {
            // The stretch is blocked before the request goes out, so the record is already known
            // should the box report its destruction, and the next try in this loop sees the place
            // as taken.
            Block(data);
            bonusBoxEvents->RequestBonusBox(data);
        }
    }
}

bool BonusBoxManager::IsDropTurn(int boxesOnField) {
    BonusBoxDropIntervalHelper& countdown =
        teamManager->LeftTeamIsActive() ? *teamADropIntervalHelper : *teamBDropIntervalHelper;
    // A count of 2 sits out two turns and drops on the third. While the field is full the count
    // keeps falling below zero, so the side stays due and drops on its first turn with room. A new
    // count is drawn only on a drop turn, even if that turn then yields no box.
    if (countdown.TurnsLeftForDrop() > 0 || boxesOnField >= generalSettings->MaxSpawnedBoxesCount()) {
        countdown.PassTurn();
        return false;
    }
    countdown.GenerateNextTurnInterval();
    return true;
}

std::shared_ptr<BonusBoxData> BonusBoxManager::NextBoxData(engine::Vec2 position,
                                                           const overrides::BonusBoxDebugData* debugData,
                                                           const level::VehicleEntity* acting) const {
    // The order sets the priority: each helper is asked only when those before it gave nothing.
    // The debug request reaches the resource helper alone.
    if (auto resources = resourceDropHelper->GetNextDrop(debugData)) {
        return std::make_shared<ResourceBonusBoxData>(*bonusBoxEvents, position, bonusBoxTemplate,
                                                      *generalConfig, *resources);
    }
    if (auto heals = healsDropHelper->GetNextDrop()) {
        return std::make_shared<HealsBonusBoxData>(*bonusBoxEvents, position, bonusBoxTemplate,
                                                   *generalConfig, *heals);
    }
    // Stays empty when the acting side has no vehicle with a controller, and the weapon helper
    // then chooses against an empty list.
    vehicles::InventoryWeapons available;
    if (acting && acting->HasController()) {
        available = acting->Controller().WeaponsInventory().CurrentAvailableWeapons();
    }
    if (auto weapon = weaponDropHelper->GetNextDrop(available)) {
        auto data = std::make_shared<WeaponBonusBoxData>(*bonusBoxEvents, position, bonusBoxTemplate,
                                                         *generalConfig, weapon);
        framework::CustomDebug::Log(engine::Format("Bonus_Box_Data - {0}", weapon->config->id));
        return data;
    }
    return nullptr;
}

// Places the box exactly where asked, without the countdown, the limit or the test for a free
// place. It still blocks its stretch, as OnBonusBoxDestroyed throws for a record it cannot find.
void BonusBoxManager::SpawnCustomWeaponBonusBox(float x, float y, const std::string& weaponId, int level,
                                                WeaponRarity rarity) {
    if (!bonusBoxEvents) {
        return;
    }
    auto data = std::make_shared<WeaponBonusBoxData>(
        *bonusBoxEvents, engine::Vec2(x, y), bonusBoxTemplate, *generalConfig,
        weaponDropHelper->GetWeaponForId(weaponId, level, rarity));
    Block(data);
    bonusBoxEvents->RequestBonusBox(data);
}

void BonusBoxManager::OnBonusBoxDestroyed(const std::shared_ptr<BonusBoxData>& data) {
    // The record itself is the key, so the same shared object that was blocked must come back, and
    // only once; removing it frees both the stretch and a place under the limit.
    if (!spawnedBoxPositions.Remove(data)) {
        throw content::BonusBoxException(
            engine::Format("Bonus box data with id {0} doesn't exist", engine::EnumName(data->BoxType())));
    }
}

void BonusBoxManager::OnHealBonusBoxCollected(const std::shared_ptr<HealsBonusBoxData>& data,
                                              vehicles::VehicleController&) {
    level::VehicleEntity* acting = teamManager->ActingVehicleEntity();
    // The boost is credited to the acting vehicle, or to nobody when there is none with a
    // controller.
    weapons::IShooter* activator = acting && acting->HasController() ? &acting->Controller() : nullptr;
    bool healed = false;
    for (level::VehicleEntity* entity : teamManager->LeftTeamEntities()) {
        if (!entity->HasController() || !entity->Controller().IsAlive()) {
            continue;
        }
        // Inactive children are searched too, so a ship whose effect object is switched off still
        // gets its heal.
        if (auto* implementor =
                entity->Controller().Object().GetComponentInChildren<BonusEffectComponentsImplementor>(
                    engine::Inactive::Include)) {
            implementor->ActivateBooster(data->healsPercent, activator);
            healed = true;
        }
    }
    if (healed) {
        PlaySound(healSound);
    }
}

void BonusBoxManager::PlaySound(const engine::Asset<media::SoundConfig>& sound) {
    if (!sound) {
        return;
    }
    media::PlayIfPresent(sound);
}

void BonusBoxManager::OnWeaponBonusBoxCollected(const std::shared_ptr<WeaponBonusBoxData>& data,
                                                vehicles::VehicleController& collector) {
    // A vehicle that still holds a box weapon is passed over, so gifts do not pile up. Each
    // receiver gets an inventory entry of its own, built around the same weapon.
    for (vehicles::VehicleController* vehicle : teamManager->GetAliveTeammateControllers(collector)) {
        if (!vehicle || !vehicle->CanReceiveWeapons() ||
            !vehicle->WeaponsInventory().CurrentBoxWeapons().empty()) {
            continue;
        }
        vehicle->WeaponsInventory().AddBoxWeapons(
            {std::make_shared<vehicles::InventoryWeapon>(data->weapon, true, GameMode::Common)});
    }
}

void BonusBoxManager::OnResourceBonusBoxCollected(const std::shared_ptr<ResourceBonusBoxData>& data,
                                                  vehicles::VehicleController& collector) {
    const std::vector<level::VehicleEntity*>& left = teamManager->LeftTeamEntities();
    // The left team is the player's, and the collector belongs to it only if it is the very same
    // controller object. For anyone else nothing is credited and no sound is played.
    const bool isPlayerTeam = std::ranges::any_of(left, [&](const level::VehicleEntity* entity) {
        return entity->HasController() && &entity->Controller() == &collector;
    });
    if (!isPlayerTeam) {
        framework::CustomDebug::Log("Resource box skipped because collector is not player team member");
        return;
    }
    // Amounts add up per currency: 50 already received and a box of 30 make 80.
    teamManager->ResourcesReceived()[data->resources.currencyType] += data->resources.value;
    PlaySound(data->resources.currencyType == CurrencyType::Hard ? gemsSound : coinsSound);
    framework::CustomDebug::Log(engine::Format("Resource box gives {0} {1}", data->resources.value,
                                               engine::EnumName(data->resources.currencyType)));
}

}  // namespace game::objects

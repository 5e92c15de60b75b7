/*
 * Plays a computer vehicle's turn: it picks a living opponent, a weapon and a place to shoot from,
 * sails there, swings the aim and requests the shot. TankAiBehaviour runs these steps as one
 * cancellable task and leaves the decisions to its planner, which draws weapons through
 * AiWeaponChooser. The target, weapon and move position that Plan stores are read by the later
 * steps, so Plan has to finish first. After the shot, the target's loss of health resets the
 * spread and a miss narrows it for the next turn. Deinitialize takes off the event handlers and
 * stops running tweens.
 */
#include "game/battle/vehicles/ai/tank_ai.h"
#include "engine/core/text.h"
#include "framework/custom_debug.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tween.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/battle/arena/contact_filter_helper.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/team_meters.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/terrain/terrain_spline.h"
#include "game/battle/vehicles/ai/ai_gizmos.h"
#include "game/battle/vehicles/inventory/weapons_inventory.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/weapons/activators/flight_activators.h"
#include "game/battle/weapons/ai_hints.h"
#include "game/battle/weapons/motion/motion.h"
#include "game/battle/weapons/weapon.h"
#include "game/battle/weapons/weapons_manager.h"
#include "game/content/configs/weapon_config.h"
#include "game/services/cached_services.h"
#include "game/services/tasks.h"
#include "game/tutorials/tutorial_configs.h"
#include "game/tutorials/tutorial_service.h"

namespace game::vehicles {

using engine::Vec2;
using engine::Vec3;

namespace {

// "index: weight, " for each point, for the log.
std::string PointsText(const std::vector<AiMovePosition>& points) {
    std::string text;
    for (std::size_t i = 0; i < points.size(); ++i) {
        text += engine::Format("{0}: {1}, ", i, points[i].weight);
    }
    return text;
}

// The same text for the filtered points. The index is the place in the filtered list, not the cell
// of the grid.
std::string PointsText(const std::vector<const AiMovePosition*>& points) {
    std::string text;
    for (std::size_t i = 0; i < points.size(); ++i) {
        text += engine::Format("{0}: {1}, ", i, points[i]->weight);
    }
    return text;
}

constexpr float SimulationStep = 0.1f;  // Seconds of flight per ray of the shot simulation.
// An ordinary shot that has met nothing after this many seconds of simulated flight counts as a
// miss.
constexpr float SimulationTime = 3;
// How far below the target's centre a strike from the top of an arc is followed.
constexpr float StrikeDepthBelowTarget = 10;

const engine::Color CandidateColor{0, 1, 0, 1};
const engine::Color RejectedColor{1, 0, 0, 1};
const engine::Color ChosenColor{0, 0, 1, 1};
const engine::Color TargetColor{1, 0, 1, 1};

// The weighted draw, which rounding can let run past the last item: that item is then the one drawn.
template <class List>
int DrawIndex(const List& list) {
    const int index = list.RandomIndex();
    return index < 0 ? list.Count() - 1 : index;
}

}  // namespace

// Keeps the order and leaves out null entries as well as sunk vehicles. The result can be empty,
// which callers have to check before they draw from it.
Vehicles LivingAmong(const Vehicles& vehicles) {
    Vehicles living;
    for (const auto& vehicle : vehicles) {
        if (vehicle && vehicle->IsAlive()) {
            living.push_back(vehicle);
        }
    }
    return living;
}

namespace {

// The tutorial battle's computer plays by the tutorial's script.
std::unique_ptr<TankAiPlanner> MakePlanner(const AiBehaviourParameters& parameters) {
    const engine::Ref<tutorials::ITutorialService> tutorial = services::CachedServices::TutorialService();
    if (tutorial && tutorial->ShouldLoadTutorialLevel()) {
        return std::make_unique<TutorialTankAiPlanner>(parameters, tutorial->GetTutorialGameConfig());
    }
    return std::make_unique<TankAiPlanner>(parameters);
}

}  // namespace

std::shared_ptr<IAiBehaviour> CreateTankAiBehaviour(const AiBehaviourParameters& parameters) {
    return std::make_shared<TankAiBehaviour>(parameters);
}

// Draws weapons at random by slot weight, without putting them back. A list has to be built by
// PrepareWeapons or TryPrepareWeapons before the first draw, and each draw also changes the
// inventory's selection.
AiWeaponChooser::AiWeaponChooser(const AiConfig& aiConfig, VehicleController& ownVehicle)
    : aiConfig(aiConfig), ownVehicle(ownVehicle) {}

// Starts from an empty list, so weapons drawn or filtered out earlier come back if they are still
// available.
void AiWeaponChooser::BuildList() {
    weightedWeaponsList.Clear();
    const BaseWeaponsInventory& inventory = ownVehicle->WeaponsInventory();
    const auto addGroup = [this](const InventoryWeapons& group, const std::vector<float>& weights) {
        // The weight goes by the slot's index, so a slot skipped as empty or unavailable does not
        // shift the weights of those after it. When there are more slots than weights, the weights
        // repeat: with three weights, the slot at index 4 takes the weight at 4 % 3 = 1.
        for (int i = 0; i < static_cast<int>(group.size()); ++i) {
            const auto& weapon = group[i];
            if (!weapon || !weapon->IsAvailableToUse()) {
                continue;
            }
            // Checked only once an available weapon turns up, so a group without any may have no
            // weights. It also keeps the modulo below from dividing by zero.
            if (weights.empty()) {
                throw AiWeaponChooserException("No slot weights for the weapon " + weapon->Id());
            }
            weightedWeaponsList.Add(Item(weapon, weights[i % weights.size()]));
        }
    };
    addGroup(inventory.CurrentBoxWeapons(), aiConfig.boxSlotsWeights);
    addGroup(inventory.CurrentCommonWeapons(), aiConfig.weaponSlotsWeights);
}

void AiWeaponChooser::PrepareWeapons() {
    BuildList();
    if (weightedWeaponsList.IsEmpty()) {
        throw AiWeaponChooserException("No available weapons");
    }
}

// Keeps the weapons that pass the filter and tells whether any are left. Each weapon is selected
// in the inventory to be tested, so afterwards the selection is the last one tested; a draw has to
// follow to select the weapon that will be used.
bool AiWeaponChooser::TryPrepareWeapons(const engine::Function<bool(const weapons::Weapon&)>& filter) {
    BuildList();
    // Goes from the back so that removing an item does not move those still to be tested.
    for (int i = weightedWeaponsList.Count() - 1; i >= 0; --i) {
        const auto weapon = weightedWeaponsList[i].value;
        if (!filter(SelectInventoryWeapon(*weapon))) {
            weightedWeaponsList.RemoveAt(i);
        }
    }
    return !weightedWeaponsList.IsEmpty();
}

// Takes the drawn weapon off the list, so a loop over HasNextRandomWeapons tries each one once and
// ends. The weapon returned is also the one now selected in the inventory.
const weapons::Weapon& AiWeaponChooser::GetNextRandomWeapon() {
    if (weightedWeaponsList.IsEmpty()) {
        throw AiWeaponChooserException(
            "No weapons to choose. Try call 'PrepareWeapons'. Then try call GetNextRandomWeapon again.");
    }
    // The list was checked above because DrawIndex would give -1 for an empty one.
    const int index = DrawIndex(weightedWeaponsList);
    const auto weapon = weightedWeaponsList[index].value;
    weightedWeaponsList.RemoveAt(index);
    framework::CustomDebug::LogFormat("AiPlanner: {0}", weapon->Id());
    return SelectInventoryWeapon(*weapon);
}

// Looks only among the weapons available now, and returns null if none has this name.
std::shared_ptr<InventoryWeapon> AiWeaponChooser::GetWeaponByName(const std::string& weaponName) const {
    for (const auto& weapon : ownVehicle->WeaponsInventory().CurrentAvailableWeapons()) {
        if (weapon->Id() == weaponName) {
            return weapon;
        }
    }
    return nullptr;
}

// The inventory hands out a Weapon only for its selection, so getting one to examine means
// selecting it. The last call therefore decides which weapon stays selected for the shot.
const weapons::Weapon& AiWeaponChooser::SelectInventoryWeapon(const InventoryWeapon& inventoryWeapon) {
    BaseWeaponsInventory& inventory = ownVehicle->WeaponsInventory();
    inventory.SelectWeapon(&inventoryWeapon);
    return *inventory.SelectedWeapon();
}

// The spreads are copied out of the config because ConfigureAccuracy changes them from shot to
// shot. There are three filters for three questions: terrain alone blocks sailing, terrain and
// ships stop a shot in flight, and ships alone matter to a strike from the top of an arc. All of
// them ignore triggers.
TankAiPlanner::TankAiPlanner(const AiBehaviourParameters& parameters)
    : aiConfig(parameters.aiConfig.Overridden()),
      ownVehicle(parameters.ownVehicle),
      terrainSpline(parameters.terrainSpline),
      motionBounds(parameters.motionBounds),
      weaponsManager(parameters.weaponsManager),
      teamManager(parameters.teamManager),
      aiGizmosDrawer(parameters.aiGizmosDrawer),
      terrainFilter(arena::ContactFilterHelper::GetContactFilterForLayers({TerrainLayerName})),
      shootFilter(
          arena::ContactFilterHelper::GetContactFilterForLayers({TerrainLayerName, ShooterLayerName})),
      strikeFilter(arena::ContactFilterHelper::GetContactFilterForLayers({ShooterLayerName})),
      weaponChooser(aiConfig, *parameters.ownVehicle) {
    // Gives the first plan a health to compare with; Plan renews it at its end.
    ownHpBeforeShoot = static_cast<float>(ownVehicle->HealthPoints());
    currentAngleSpread = aiConfig.angleSpread;
    currentAngleSpreadExclude = aiConfig.angleSpreadExclude;
    currentStrengthSpread = aiConfig.strengthSpread;
    terrainFilter.useTriggers = false;
    shootFilter.useTriggers = false;
    strikeFilter.useTriggers = false;
}

// Draws evenly among the living opponents; distance and health play no part. Throws
// AiTankException if none is left.
void TankAiPlanner::SelectTarget(const Vehicles& opponents) {
    // Opponents that sank since the list was made are no targets.
    const Vehicles living = LivingAmong(opponents);
    if (living.empty()) {
        throw AiTankException("The computer has no living opponent to aim at");
    }
    targetVehicle = living[engine::Random().Range(0, static_cast<int>(living.size()))];
}

// Makes the choice in three tries, each looser than the one before: a weapon that hits from where
// the vehicle stands, then a weapon that hits from some point within reach, then a random weapon
// and the best point regardless of hits. The opponents are taken by value because the task is
// suspended between frames and must not depend on the caller's list.
engine::Task<> TankAiPlanner::Plan(Vehicles opponents, engine::CancellationToken token) {
    SelectTarget(opponents);
    // Taken before the shot, so that ConfigureAccuracy can tell afterwards whether the target lost
    // health.
    targetHpBeforeShoot = static_cast<float>(targetVehicle->HealthPoints());
    // Has to be set before the points are weighed, since the size of their grid comes from it.
    maxSplineMoveDistance = ownVehicle->AvailableMoveDistance();

    bool planned = false;
    // The test needs the target chosen above. A weapon that passes lets the vehicle stay put, so
    // no grid of points is weighed for it.
    if (weaponChooser.TryPrepareWeapons(
            [this](const weapons::Weapon& weapon) { return CanShootFromWeapon(weapon, std::nullopt); })) {
        currentWeapon = &weaponChooser.GetNextRandomWeapon();
        targetMovePosition = ownVehicle->Object().Position2();
        moveFraction = 0;
        planned = true;
    }
    if (!planned) {
        // The filter may have emptied the list, so it is built again with all available weapons.
        // Each is then tried over the whole grid until one can hit from some point.
        weaponChooser.PrepareWeapons();
        while (weaponChooser.HasNextRandomWeapons()) {
            currentWeapon = &weaponChooser.GetNextRandomWeapon();
            const MoveSelection selection = co_await SelectWeightedMovePosition(token, false);
            targetMovePosition = selection.position;
            token.ThrowIfCancelled();
            if (framework::CustomDebug::Enable()) {
                framework::CustomDebug::LogFormat("AiPlanner weapon: {0}. Can aim: {1}",
                                                  currentWeapon->Object().Name(), selection.canAim);
            }
            if (selection.canAim) {
                planned = true;
                break;
            }
        }
    }
    if (!planned) {
        framework::CustomDebug::Log("AiPlanner: no weapon hits from any point; sailing with a random one");
        // The loop above has used up the list, so it has to be filled once more before a draw.
        weaponChooser.PrepareWeapons();
        currentWeapon = &weaponChooser.GetNextRandomWeapon();
        // Forced, so it settles on a point even though none gives a hit. The result's canAim is of
        // no interest here.
        const MoveSelection selection = co_await SelectWeightedMovePosition(token, true);
        targetMovePosition = selection.position;
    }
    // Has to come after the points are weighed: FillPoint compares the health left by the previous
    // plan with the current one to see whether the vehicle was hit in between.
    ownHpBeforeShoot = static_cast<float>(ownVehicle->HealthPoints());
}

// Weighs a row of points along the world X on both sides of the vehicle and draws one among the
// best. The canAim it returns says that some point of the row gives a hit, not that the drawn
// point does. Without a hit and without force it returns the vehicle's own position and leaves
// moveFraction as it was.
engine::Task<TankAiPlanner::MoveSelection> TankAiPlanner::SelectWeightedMovePosition(
    engine::CancellationToken token, bool forceCalculateResult) {
    if (aiGizmosDrawer) {
        aiGizmosDrawer->ResetGizmos();
    }
    if (ownVehicle->IsDead()) {
        co_return MoveSelection{false, Vec2(ownVehicle->CenterPosition())};
    }
    const float startX = ownVehicle->Object().Position2().x;
    const float stepLength = aiConfig.stepLength;
    // The number of steps to each side. With a reach of 7.4 and steps of 2, 3.7 rounds to 4, which
    // makes 2 * 4 + 1 = 9 points with the vehicle at index 4. The step length must not be zero.
    const int maxIndent = std::max(0, engine::RoundToInt(maxSplineMoveDistance / stepLength));

    // The health share picks the fear of mines; a sinking ship (no health) counts as the lowest share.
    const std::vector<float>& modifiers = aiConfig.weightModifiersHealth;
    const int count = static_cast<int>(modifiers.size());
    const double share =
        static_cast<double>(ownVehicle->HealthPoints()) / std::max(1, ownVehicle->MaxHealthPoints());
    // Splits health into equal bands, lowest first. With three modifiers, 50 of 100 points gives
    // ceil(1.5) - 1 = 1, full health gives 2, and no health gives -1, which is clamped to 0. The
    // list needs at least one modifier, or the clamp has no valid range.
    const int modifierIndex = std::clamp(engine::CeilToInt(share * count) - 1, 0, count - 1);
    const float healthModifier = modifiers[modifierIndex];

    // The points and the four maps share one layout: 2 * maxIndent + 1 cells, the vehicle's in the
    // middle. FillPoint reads them all by the same index, so their sizes must stay equal.
    std::vector<AiMovePosition> positions(2 * maxIndent + 1);
    const std::vector<int> mines = GetMinesMap(startX, maxIndent);
    const std::vector<int> affects = GetAffectsMap(maxIndent);
    const std::vector<int> boxes = GetBoxesMap(maxIndent);
    const std::vector<int> distancePriority = GetDistancePriorityMap(maxIndent);

    bool canAim = false;
    float bestWeight = LowestWeight;
    // Keeps the points a set distance inside the bounds of motion on both sides.
    const float minX = motionBounds.Min().x + aiConfig.minBoundWorldDistance;
    const float maxX = motionBounds.Max().x - aiConfig.minBoundWorldDistance;
    for (int index = 0; index < static_cast<int>(positions.size()); ++index) {
        const PointWeight point = FillPoint(startX, index, maxIndent, healthModifier, mines, affects, boxes,
                                            distancePriority, minX, maxX, positions);
        bestWeight = std::max(bestWeight, point.weight);
        canAim = canAim || point.hitsFromHere;
        token.ThrowIfCancelled();
    }
    // All points are weighed within one frame; the task then lets a frame pass before it goes on,
    // also when it is about to report that nothing hits.
    co_await engine::NextFrame(token);

    if (!canAim && !forceCalculateResult) {
        co_return MoveSelection{false, Vec2(ownVehicle->CenterPosition())};
    }
    // With a best weight of 10 and an accuracy of 2, points of 8 and more stay in the draw. A
    // larger accuracy value therefore makes the choice more varied, and zero leaves only those
    // that tie with the best.
    const float threshold = bestWeight - aiConfig.pointSelectionAccuracy;
    // These point into positions, which must not grow or be reordered from here on.
    std::vector<const AiMovePosition*> candidates;
    for (const AiMovePosition& position : positions) {
        const bool candidate = position.weight >= threshold;
        if (candidate) {
            candidates.push_back(&position);
        }
        if (aiGizmosDrawer) {
            aiGizmosDrawer->AddGizmo(candidate ? CandidateColor : RejectedColor, Vec3(position.position, 0),
                                     1, position.weight);
        }
    }
    if (framework::CustomDebug::Enable()) {
        framework::CustomDebug::Log("AiPlanner points: " + PointsText(positions) + ".");
        framework::CustomDebug::Log("AiPlanner filtered points: " + PointsText(candidates) + ".");
    }
    // The upper end is excluded, so the draw is a valid index. It counts within the candidates, as
    // does the index logged below.
    const int chosenIndex = engine::Random().Range(0, static_cast<int>(candidates.size()));
    const AiMovePosition& chosen = *candidates[chosenIndex];
    framework::CustomDebug::LogFormat("AiPlanner selected point at index {0} with weight {1}.", chosenIndex,
                                      chosen.weight);
    // The signed share of the reach that the move takes up, negative to the left. From 10 to a
    // point at 7 with a reach of 6 it is -0.5. Without any reach the division is avoided and the
    // share is 0.
    moveFraction = std::abs(maxSplineMoveDistance) < 1e-6f
                       ? 0.f
                       : (chosen.splinePosition - startX) / maxSplineMoveDistance;
    if (aiGizmosDrawer) {
        aiGizmosDrawer->AddGizmo(ChosenColor, Vec3(chosen.position, 0), 2, chosen.weight);
    }
    co_return MoveSelection{canAim, chosen.position};
}

// Weighs one cell of the grid and stores it in positions. The weight is a sum of config weights,
// each multiplied by its map's count for the cell, so the sign of a config weight decides whether
// it draws the vehicle or keeps it away. Also tells whether the current weapon hits from there.
TankAiPlanner::PointWeight TankAiPlanner::FillPoint(float startPosition, int index, int centerIndex,
                                                    float healthWeightModifier, const std::vector<int>& mines,
                                                    const std::vector<int>& affects,
                                                    const std::vector<int>& boxes,
                                                    const std::vector<int>& distancePriority, float minWorldX,
                                                    float maxWorldX, std::vector<AiMovePosition>& positions) {
    // With steps of 2 and the centre at index 3, index 1 lies two steps to the left: from 10 that
    // is 10 + 2 * (1 - 3) = 6.
    const float x = aiConfig.stepLength * static_cast<float>(index - centerIndex) + startPosition;
    // The height is the vehicle's present one for all points; the terrain's height at x is not
    // looked up.
    const float y = ownVehicle->Object().Position2().y;
    const Vec2 point(x, y);
    if (x < minWorldX || x > maxWorldX) {
        // A point out of bounds still gets its entry, so that the indices of positions keep
        // matching the grid.
        positions[index] = {point, x, LowestWeight};
        return {LowestWeight, false};
    }
    const bool canMove = CanMove(ownVehicle->Object().Position2(), point);
    const AimResult aim = TryCalculateAimFromPosition(*currentWeapon, Vec3(point, 0), Vec2(0, 1));
    // The simulated flight costs many raycasts, so it comes last and only for points that can be
    // reached and have an aim solution.
    const bool hits = canMove && aim.isFound && CanShootFromWeapon(*currentWeapon, point);
    float weight = hits ? aiConfig.pointAimWeight : 0.f;
    // The health modifier scales the hazard weights only. With a weight of -4, two mines on the
    // way and a modifier of 0.5 this adds -4.
    weight += aiConfig.mineWeight * static_cast<float>(mines[index]) * healthWeightModifier;
    weight += aiConfig.affectWeight * static_cast<float>(affects[index]) * healthWeightModifier;
    weight += aiConfig.bonusBoxWeight * static_cast<float>(boxes[index]);
    weight += aiConfig.distancePriorityWeight * static_cast<float>(distancePriority[index]);
    // Replaces the sum gathered so far. The two additions below still apply on top, so
    // LowestWeight has to be low enough that they cannot lift a blocked point among the
    // candidates.
    if (!canMove) {
        weight = LowestWeight;
    }
    // Health below that at the end of the last plan means the vehicle was hit since. The weight
    // then goes to the cells within damagedTankIndent steps of its present place, the centre
    // included.
    if (ownHpBeforeShoot > static_cast<float>(ownVehicle->HealthPoints()) &&
        std::abs(index - centerIndex) <= aiConfig.damagedTankIndent) {
        weight += aiConfig.damagedTankWeight;
    }
    // Applies to points close to the target. A weapon may bring its own weight for this, which
    // then replaces the config's instead of adding to it.
    if (std::abs(targetVehicle->CenterPosition().x - x) < aiConfig.minTankWorldDistance) {
        const weapons::OverrideAiConfig* overrideConfig = currentWeapon->GetOverrideAiConfig();
        weight += overrideConfig && overrideConfig->nearEnemyPositionWeight
                      ? *overrideConfig->nearEnemyPositionWeight
                      : aiConfig.nearEnemyPositionWeight;
    }
    positions[index] = {point, x, weight};
    return {weight, hits};
}

// Checks the way with a box as long as the distance, centred halfway, against terrain only; ships
// do not block it. The hits buffer is shared with the shot simulation and is overwritten by each
// cast.
bool TankAiPlanner::CanMove(Vec2 from, Vec2 to) {
    const Vec2 delta = to - from;
    const float width = engine::Length(delta);
    // A point on the spot gives no direction to cast in, and nothing has to be crossed to get
    // there.
    if (width <= 0) {
        return true;
    }
    const float angle = std::abs(engine::SignedAngle(from, to));
    const Vec2 centre = (from + to) / 2.f;
    return engine::GetPhysics().BoxCast(centre, Vec2(width, MovementHeight), angle, delta, InertiaDistance,
                                        terrainFilter, hits) == 0;
}

// Finds the cell of a position, rounding away from the vehicle. From 10 with steps of 2, an item
// at 13 is 1.5 steps off and falls in the cell 2 to the right; one at 7 falls in the cell 2 to the
// left. An item between two cells thus counts for the farther one, which is reached only by
// passing it. Returns nothing beyond the grid's ends.
std::optional<int> TankAiPlanner::GetPlanGridIndex(float startPosition, float position, int maxIndent,
                                                   float stepLength) {
    const float offset = position - startPosition;
    const float steps = offset / stepLength;
    const int rounded = offset > 0 ? engine::CeilToInt(steps) : engine::FloorToInt(steps);
    if (std::abs(rounded) > maxIndent) {
        return std::nullopt;
    }
    return maxIndent + rounded;
}

// After the expansion each cell holds the number of delayed-action weapons met on the way there,
// not just those lying in it.
std::vector<int> TankAiPlanner::GetMinesMap(float startPosition, int maxIndent) const {
    std::vector<float> mines;
    if (weaponsManager) {
        for (const auto& weapon : weaponsManager->ActiveWeapons()) {
            // On the grid's own scale: the world X.
            if (weapon && weapon->IsDelayedActionWeapon()) {
                mines.push_back(weapon->Object().Position2().x);
            }
        }
    }
    std::vector<int> map = GetItemsMap(mines, startPosition, maxIndent);
    ExpandMap(map, maxIndent);
    return map;
}

std::vector<int> TankAiPlanner::GetAffectsMap(int maxIndent) const {
    return std::vector<int>(2 * maxIndent + 1, 0);
}

std::vector<int> TankAiPlanner::GetBoxesMap(int maxIndent) const {
    return std::vector<int>(2 * maxIndent + 1, 0);
}

// Counts the items in each cell. Several in one cell add up, and those off the grid are left out.
std::vector<int> TankAiPlanner::GetItemsMap(const std::vector<float>& positions, float startPosition,
                                            int maxIndent) const {
    std::vector<int> map(2 * maxIndent + 1, 0);
    for (const float position : positions) {
        if (const auto index = GetPlanGridIndex(startPosition, position, maxIndent, aiConfig.stepLength)) {
            ++map[*index];
        }
    }
    return map;
}

// Sums outwards from the centre, each cell taking in the total of the one before it. The running
// total is right only because the loop moves away from the vehicle.
void TankAiPlanner::ExpandMapSide(std::vector<int>& map, int maxIndent, int direction) {
    for (int i = maxIndent + direction; i >= 0 && i < static_cast<int>(map.size()); i += direction) {
        map[i] += map[i - direction];
    }
}

// With the vehicle in the middle, 0 1 0 0 1 becomes 1 1 0 0 1: the leftmost cell now counts the
// item passed on the way to it. The centre is not changed, and an item there counts for both
// sides.
void TankAiPlanner::ExpandMap(std::vector<int>& map, int maxIndent) {
    ExpandMapSide(map, maxIndent, 1);
    ExpandMapSide(map, maxIndent, -1);
}

// Sets the cells to 1 instead of adding, so ranges that overlap count once. Both ends are included
// and clipped to the map; a range wholly outside it changes nothing.
void TankAiPlanner::FillMapRange(std::vector<int>& map, int from, int to) {
    for (int i = std::max(0, from); i <= std::min(static_cast<int>(map.size()) - 1, to); ++i) {
        map[i] = 1;
    }
}

// Marks the cells of a world X range. From 10 with steps of 2 and maxIndent 3, the range 11 to 15
// gives 0.5 and 2.5 steps, rounded up to 1 and 3, so cells 4 to 6 are set.
void TankAiPlanner::AddAffectToMap(std::vector<int>& map, float startPosition, int maxIndent,
                                   const services::MinMaxFloat& range) const {
    // A cell counts when any of it lies within the range; positions past the grid's ends clip to them.
    const float step = aiConfig.stepLength;
    const auto cellOf = [&](float position) {
        const float steps = (position - startPosition) / step;
        return maxIndent + (position > startPosition ? engine::CeilToInt(steps) : engine::FloorToInt(steps));
    };
    FillMapRange(map, cellOf(range.MinValue()), cellOf(range.MaxValue()));
}

// Tries the current weapon first, so it is kept whenever it has a solution. Only the aim is solved
// here; nothing checks what stands in the shot's way.
bool TankAiPlanner::IsAimPossibleFromPosition(Vec3 position, Vec2 normal, bool tryOtherWeapons) {
    if (currentWeapon && TryCalculateAimFromPosition(*currentWeapon, position, normal).isFound) {
        return true;
    }
    return tryOtherWeapons && TryCalculateAimWithAllAvailableWeapons(position, normal);
}

// On success the weapon found becomes the current one and stays selected. On failure currentWeapon
// is unchanged, but the inventory is left on the last weapon tried. If no weapon is available at
// all, PrepareWeapons throws.
bool TankAiPlanner::TryCalculateAimWithAllAvailableWeapons(Vec3 startPosition, Vec2 startNormal) {
    weaponChooser.PrepareWeapons();
    while (weaponChooser.HasNextRandomWeapons()) {
        const weapons::Weapon& weapon = weaponChooser.GetNextRandomWeapon();
        if (TryCalculateAimFromPosition(weapon, startPosition, startNormal).isFound) {
            currentWeapon = &weapon;
            return true;
        }
    }
    return false;
}

// Stores the share it drew as moveFraction, so that it agrees with the position returned. Unlike
// the weighted choice, it measures along the spline.
Vec2 TankAiPlanner::SelectRandomMovePosition() {
    moveFraction = engine::Random().Range(-0.66f, 0.66f);
    const float distance = ownVehicle->SplinePosition() + moveFraction * maxSplineMoveDistance;
    return Vec2(terrainSpline->GetPositionFromDistance(distance));
}

// Marks with 1 the cells that suit the config's way of moving; other move types leave the map at
// zero. With maxIndent 3 and the target on the right, Rapprochement marks cells 4 to 6 and
// Distance marks 0 to 4. With the target on the left the two swap.
std::vector<int> TankAiPlanner::GetDistancePriorityMap(int maxIndent) const {
    std::vector<int> map(2 * maxIndent + 1, 0);
    const int last = 2 * maxIndent;
    const bool targetOnRight = targetVehicle->Object().Position2().x - ownVehicle->Object().Position2().x > 0;
    // Ranges pivot on the first cell right of the vehicle, clipped to the grid when there is none.
    const auto fill = [&map](int from, int to) { FillMapRange(map, from, to); };
    const int m = maxIndent;
    switch (aiConfig.moveType) {
        case MoveType::Rapprochement:
            if (targetOnRight) {
                fill(m + 1, last);
            } else {
                fill(0, m + 1);
            }
            break;
        case MoveType::Distance:
            if (targetOnRight) {
                fill(0, m + 1);
            } else {
                fill(m + 1, last);
            }
            break;
        case MoveType::NoMovement:
            fill(m + 1, m + 1);
            break;
        default:
            break;
    }
    return map;
}

// Moves the present offset of the spawn anchor to another place. With the vehicle at (10, 2) and
// the anchor at (11, 4), a tank position of (20, 2) gives (21, 4). The offset is that of the
// vehicle's present pose, whatever the slope at the other place.
Vec2 TankAiPlanner::GetShotSpawnPosition(Vec3 tankPosition) const {
    const Vec2 offset = ownVehicle->WeaponSpawnAnchor().Position2() - ownVehicle->Object().Position2();
    return Vec2(tankPosition) + offset;
}

// If no aim is found, isFound is false, and callers have to check it before they rely on the
// vector.
TankAiPlanner::AimResult TankAiPlanner::TryCalculateAimFromPosition(const weapons::Weapon& weapon,
                                                                    Vec3 tankPosition, Vec2 tankNormal) {
    AimResult result;
    TryCalculateAimVector(weapon, GetShotSpawnPosition(tankPosition), tankNormal, result);
    return result;
}

// Corrects the target point for the weapon, then leaves the solving to the weapon's motion.
// Weapons without a correction are aimed at the target's centre.
bool TankAiPlanner::TryCalculateAimVector(const weapons::Weapon& weapon, Vec2 spawn, Vec2 tankNormal,
                                          AimResult& result) {
    // Clears what an earlier call left, so that an early return cannot pass on an old vector.
    result = AimResult{};
    // Without an opponent to aim at there is nothing to solve.
    if (!targetVehicle || !targetVehicle->IsAlive()) {
        return false;
    }
    Vec2 targetPoint(targetVehicle->CenterPosition());
    std::optional<float> minAngle;
    bool strikesAtTopOfArc = false;
    if (const weapons::AiAimCorrection* correction = weapon.GetAiAimCorrection()) {
        strikesAtTopOfArc = correction->strikesAtTopOfArc;
        if (correction->splinePositionCorrection) {
            // A positive correction moves the point along the spline in the direction of the shot.
            // With the target at 30 and a correction of 2, a shooter on its left aims at 32 and
            // one on its right at 28. The clamp keeps the point on the spline.
            const float sign = targetPoint.x - spawn.x > 0 ? 1.f : -1.f;
            const float distance =
                std::clamp(targetVehicle->SplinePosition() + *correction->splinePositionCorrection * sign,
                           0.f, terrainSpline->TotalSplineDistance());
            // The spline gives a point on the ground line, so the centre's offset from the
            // vehicle's own position is added back to it.
            const Vec2 centreOffset = targetPoint - targetVehicle->Object().Position2();
            targetPoint = terrainSpline->GetPositionFromDistance(distance) + centreOffset;
        }
        if (correction->yPositionCorrection) {
            targetPoint.y += *correction->yPositionCorrection;
        }
        minAngle = correction->minAngle;
    }
    if (aiGizmosDrawer) {
        aiGizmosDrawer->SetTargetPointGizmo(TargetColor, Vec3(targetPoint, 0), 1, 0);
    }
    const weapons::AimSolution solution = weapon.MainMotion().TryGetAimVector(weapons::AimQuery{
        *ownVehicle, tankNormal, spawn, targetPoint, *terrainSpline, minAngle, strikesAtTopOfArc});
    result.isFound = solution.isFound;
    result.aimVector = solution.aimVector;
    result.trajectoryLength = solution.trajectoryLength;
    return solution.isFound;
}

// Follows the predicted flight ray by ray until it meets something other than the own ship. That
// first hit decides: the target means yes, terrain or another ship means no.
bool TankAiPlanner::CanShoot(Vec2 aimVector, const weapons::Weapon& weapon, Vec2 fromPosition) {
    const engine::Collider* own = ownVehicle->GetCollider();
    const engine::Collider* target = targetVehicle ? targetVehicle->GetCollider() : nullptr;
    const weapons::AiAimCorrection* correction = weapon.GetAiAimCorrection();
    const bool strikesAtTopOfArc = correction && correction->strikesAtTopOfArc;
    float flightTime = SimulationTime;
    if (strikesAtTopOfArc) {
        // It flies only as far as the top of its arc, then strikes straight down through everything.
        const float upward = aimVector.y * weapon.MainMotion().InitialSpeed();
        const float pull = -weapon.MainMotion().Gravity().y;
        if (upward <= 0 || pull <= 0) {
            return false;
        }
        flightTime = upward / pull;
    }
    for (float t = 0; t < flightTime; t += SimulationStep) {
        const Vec2 p1 = fromPosition + weapon.PredictTrajectoryAtTime(t, aimVector);
        // An ordinary shot is followed to the end of its last whole step; a strike only as far as the top.
        const float next = strikesAtTopOfArc ? std::min(t + SimulationStep, flightTime) : t + SimulationStep;
        const Vec2 p2 = fromPosition + weapon.PredictTrajectoryAtTime(next, aimVector);
        const float distance = engine::Distance(p1, p2);
        // A ray needs a direction, which two equal points do not give.
        if (distance <= 0) {
            continue;
        }
        engine::GetPhysics().Raycast(p1, p2 - p1, distance, shootFilter, hits);
        for (const engine::RaycastHit& hit : hits) {
            // The shot starts at the ship itself, so its own collider is passed over. Taking the
            // next hit as the one that counts relies on the hits being ordered from the nearest.
            if (hit.collider.Get() == own) {
                continue;
            }
            return hit.collider.Get() == target;
        }
    }
    // Nothing was met on the way. For an ordinary shot that is a miss; a strike has only reached
    // its top and still has to fall.
    if (!strikesAtTopOfArc || !target) {
        return false;
    }
    const Vec2 top = fromPosition + weapon.PredictTrajectoryAtTime(flightTime, aimVector);
    // The length of the ray down. From a top at 25 over a target centred at 5 it is 30, which ends
    // 10 below the centre. It is not positive when the target is that far or farther above the
    // top.
    const float depth = top.y - targetVehicle->CenterPosition().y + StrikeDepthBelowTarget;
    if (depth <= 0) {
        return false;
    }
    engine::GetPhysics().Raycast(top, Vec2(0, -1), depth, strikeFilter, hits);
    // Here the target may be any of the hits, not just the first, since ships above it do not stop
    // the strike.
    return std::any_of(hits.begin(), hits.end(),
                       [target](const engine::RaycastHit& hit) { return hit.collider.Get() == target; });
}

// Without a position it answers for the place where the vehicle is now. The aim is solved first
// and then flown from the same spawn point; the two have to agree, or the test would follow a
// different shot from the one solved.
bool TankAiPlanner::CanShootFromWeapon(const weapons::Weapon& weapon, std::optional<Vec2> fromPosition) {
    const Vec2 position = fromPosition.value_or(ownVehicle->Object().Position2());
    const AimResult aim = TryCalculateAimFromPosition(weapon, Vec3(position, 0), ownVehicle->Object().Up());
    if (!aim.isFound) {
        return false;
    }
    return CanShoot(aim.aimVector, weapon, GetShotSpawnPosition(Vec3(position, 0)));
}

// Turns the aim by a random angle between the two spreads, to either side, and scales its length.
// The strength spread is a share: 0.1 gives 0.9 to 1.1 times the length. The result is clamped, so
// a strong spread cannot break the weapon's limits.
Vec2 TankAiPlanner::RandomizeAimVector(Vec2 aimVector, Vec2 tankNormal, float angleSpread,
                                       float angleSpreadExclude, float strengthSpread) const {
    const Vec2 direction = engine::Normalized(aimVector);
    float length = engine::Length(aimVector);
    // Draws within what is left of the spread and then moves the result outwards by the excluded
    // part. With a spread of 10 and 4 excluded, r lies between -6 and 6; 2 becomes 6 and -6
    // becomes -10, so small errors under 4 are left out. The spread should not be smaller than the
    // excluded part.
    const float range = angleSpread - angleSpreadExclude;
    const float r = engine::Random().Range(-range, range);
    const float sign = r > 0 ? 1.f : (r < 0 ? -1.f : 0.f);
    length *= 1 + engine::Random().Range(-strengthSpread, strengthSpread);
    const Vec2 rotated = engine::Rotate(direction, r + sign * angleSpreadExclude);
    return ClampAimVector(rotated * length, tankNormal);
}

// Uses the spreads that ConfigureAccuracy adjusts, in contrast to the fixed ones that DoAiming
// passes in.
Vec2 TankAiPlanner::RandomizeAimVector(Vec2 aimVector, Vec2 tankNormal) const {
    return RandomizeAimVector(aimVector, tankNormal, currentAngleSpread, currentAngleSpreadExclude,
                              currentStrengthSpread);
}

// Holds the aim within the weapon's angle from the normal and its length between 0.05 and 1. With
// a limit of 60, an aim at -75 from the normal is laid at -60 with its length kept. A zero vector
// has no direction and becomes a short one straight up.
Vec2 TankAiPlanner::ClampAimVector(Vec2 aimVector, Vec2 tankNormal) const {
    const float length = engine::Length(aimVector);
    Vec2 aim = aimVector;
    if (currentWeapon && length > 0) {
        const float limit = currentWeapon->MaxAimAngleFromShipNormal();
        const float d = engine::SignedAngle(tankNormal, aimVector);
        if (std::abs(d) > limit) {
            aim = engine::Rotate(engine::Normalized(tankNormal), (d >= 0 ? 1.f : -1.f) * limit) * length;
        }
    }
    const Vec2 direction = length > 0 ? engine::Normalized(aim) : Vec2(0, 1);
    return direction * std::clamp(length, 0.05f, 1.f);
}

// Half-way between level and straight up, towards the target's side. It points left when there is
// no target or the target is straight above.
Vec2 TankAiPlanner::GetDefaultAimVector(Vec2 shotSpawnPosition) const {
    const float side =
        targetVehicle && targetVehicle->CenterPosition().x - shotSpawnPosition.x > 0 ? 1.f : -1.f;
    return engine::Normalized(Vec2(side, 1));
}

// Has to run after the shot and before the next Plan, which overwrites the target's health it
// compares with. A hit brings back the config's spreads, so accuracy gained by misses is lost
// again.
void TankAiPlanner::ConfigureAccuracy() {
    if (targetVehicle && targetHpBeforeShoot > static_cast<float>(targetVehicle->HealthPoints())) {
        currentAngleSpreadExclude = aiConfig.angleSpreadExclude;
        currentAngleSpread = aiConfig.angleSpread;
        currentStrengthSpread = aiConfig.strengthSpread;
        return;
    }
    // Only the part above the excluded spread shrinks. With 2 excluded, a spread of 10 and a
    // reduction of 0.5, the first miss gives 2 + 8 * 0.5 = 6 and the second gives 4. The strength
    // spread has no such floor and shrinks towards zero.
    currentAngleSpread = aiConfig.angleSpreadExclude + (currentAngleSpread - aiConfig.angleSpreadExclude) *
                                                           aiConfig.spreadReductionAfterMiss;
    currentStrengthSpread *= aiConfig.spreadReductionAfterMiss;
}

TutorialTankAiPlanner::TutorialTankAiPlanner(const AiBehaviourParameters& parameters,
                                             const tutorials::TutorialGameConfig* config)
    : TankAiPlanner(parameters), tutorialGameConfig(config) {}

// Stays where the vehicle is and weighs no points. The first shot uses the weapon named by the
// tutorial's config, if the inventory has it available; otherwise, and for later shots, the weapon
// is drawn at random.
engine::Task<> TutorialTankAiPlanner::Plan(Vehicles opponents, engine::CancellationToken) {
    const Vehicles living = LivingAmong(opponents);
    if (living.empty()) {
        throw AiTankException("The computer has no living opponent to aim at");
    }
    targetVehicle = living[engine::Random().Range(0, static_cast<int>(living.size()))];
    targetMovePosition = Vec2(terrainSpline->GetPositionFromDistance(ownVehicle->SplinePosition()));
    const std::string firstWeapon = tutorialGameConfig ? tutorialGameConfig->tutorialFirstShotWeapon : "";
    if (isFirstBotShot && !firstWeapon.empty()) {
        // Cleared before the search, so if the weapon is not available now, a later turn does not
        // try it again.
        isFirstBotShot = false;
        if (const auto weapon = weaponChooser.GetWeaponByName(firstWeapon)) {
            currentWeapon = &weaponChooser.SelectInventoryWeapon(*weapon);
            co_return;
        }
    }
    isFirstBotShot = false;
    weaponChooser.PrepareWeapons();
    currentWeapon = &weaponChooser.GetNextRandomWeapon();
}

// Solves nothing: it reports a found aim in the default direction, scaled by the configured force,
// or by 0.7 without a config. The fixed trajectory length is what GetAimConfig later gets to
// choose the aiming settings.
TankAiPlanner::AimResult TutorialTankAiPlanner::TryCalculateAimFromPosition(const weapons::Weapon&,
                                                                            Vec3 tankPosition, Vec2) {
    const float force = tutorialGameConfig ? tutorialGameConfig->tutorialShotForceOverride : 0.7f;
    return AimResult{true, GetDefaultAimVector(GetShotSpawnPosition(tankPosition)) * force,
                     TutorialTrajectoryLength};
}

// Leaves out the spread, so the scripted shot goes where it was set. The weapon's angle and
// strength limits still hold.
Vec2 TutorialTankAiPlanner::RandomizeAimVector(Vec2 aimVector, Vec2 tankNormal, float, float, float) const {
    return ClampAimVector(aimVector, tankNormal);
}

TankAiBehaviour::TankAiBehaviour(const AiBehaviourParameters& parameters)
    : moveConfigs(parameters.moveConfigs),
      aimConfigs(parameters.aimConfigs),
      levelFlowEvents(parameters.levelFlowEvents),
      ownVehicle(parameters.ownVehicle),
      terrainSpline(parameters.terrainSpline),
      weaponsManager(parameters.weaponsManager),
      team(parameters.team),
      planner(MakePlanner(parameters)) {
    // Deinitialize takes this handler off again; the destructor does not do it.
    if (team) {
        team->OnActingVehicleChanged.Add(this, &TankAiBehaviour::HandleActingVehicleChanged);
    }
}

TankAiBehaviour::~TankAiBehaviour() = default;

engine::Task<> TankAiBehaviour::Act(Vehicles opponents, engine::CancellationToken token) {
    // The task is owned by the behaviour: it ends with a cancellation when the behaviour is dropped.
    co_await planner->Plan(std::move(opponents), token);
    token.ThrowIfCancelled();

    co_await MoveToShootPosition(token);
    token.ThrowIfCancelled();
    // The vehicle is checked anew after each wait, because it may have sunk, or the handler below
    // may have set it to null, while the task was suspended.
    if (ownVehicle && ownVehicle->IsAlive()) {
        co_await Aim(token);
        token.ThrowIfCancelled();
    }
    if (ownVehicle && ownVehicle->IsAlive()) {
        // Added just for this shot and before the request, so a shot that starts within the
        // request is heard too. HandleShootCompleted takes both off, which keeps other vehicles'
        // shots from changing this one's accuracy.
        levelFlowEvents->OnShootCompleted.Add(this, &TankAiBehaviour::HandleShootCompleted);
        levelFlowEvents->OnShotStarted.Add(this, &TankAiBehaviour::HandleShotStarted);
        ownVehicle->RequestShot(0);
    }
}

engine::Task<> TankAiBehaviour::MoveToShootPosition(engine::CancellationToken token) {
    if (ownVehicle && ownVehicle->IsAlive()) {
        co_await services::Delay(moveConfigs->startDelay, token);
        token.ThrowIfCancelled();
    }
    if (ownVehicle && ownVehicle->IsAlive()) {
        co_await MoveToPosition(planner->TargetMovePosition(), token);
        token.ThrowIfCancelled();
    }
}

// The settings are chosen by the size of the planned move, whichever way it goes. The start is
// read once, since each stop is a share of the whole move and not a distance from the stop before.
engine::Task<> TankAiBehaviour::MoveThroughIntermediatePoints(engine::CancellationToken token) {
    const AiMoveConfig::MoveConfig& config = moveConfigs->GetMoveConfig(std::abs(planner->MoveFraction()));
    const float startPosition = ownVehicle->SplinePosition();
    for (const AiMoveConfig::StopPoint& stop : config.stopPoints) {
        co_await MoveToPosition(CalculateMovePosition(startPosition, stop), token);
        token.ThrowIfCancelled();
        co_await services::Delay(moveConfigs->pointStopDelay, token);
        token.ThrowIfCancelled();
        if (stop.shouldAim) {
            co_await DoIntermediateAiming(token);
            token.ThrowIfCancelled();
        }
    }
}

Vec2 TankAiBehaviour::CalculateMovePosition(float startPosition, const AiMoveConfig::StopPoint& stop) const {
    const float fraction =
        engine::Random().Range(stop.moveFractionsToStop.MinValue(), stop.moveFractionsToStop.MaxValue());
    return Vec2(terrainSpline->GetPositionFromDistance(
        startPosition + fraction * planner->MaxSplineMoveDistance() * planner->MoveFraction()));
}

engine::Task<> TankAiBehaviour::DoIntermediateAiming(engine::CancellationToken token) {
    co_await services::Delay(aimConfigs->aimStartDelay, token);
    token.ThrowIfCancelled();
    const Vec2 normal = GetTankNormal();
    const weapons::Weapon& weapon = *planner->CurrentWeapon();
    // Solved after the move, from where the vehicle really stands, because it may have halted
    // short of the planned point.
    const TankAiPlanner::AimResult aim =
        planner->TryCalculateAimFromPosition(weapon, ownVehicle->Object().Position(), normal);
    if (weapon.MainMotion().IsRequireAiming()) {
        co_await DoAiming(aim.trajectoryLength, aim.aimVector, normal, token);
        token.ThrowIfCancelled();
    } else {
        ownVehicle->UpdateAim(aim.aimVector);
    }
}

// Drives until the vehicle is near enough in X, cannot go on, runs out of fuel or has spent
// StuckMaxTime. These ends all return normally, so a caller cannot conclude that the target was
// reached.
engine::Task<> TankAiBehaviour::MoveToPosition(Vec2 target, engine::CancellationToken token) {
    VehicleController* vehicle = ownVehicle.Get();
    // Settled once and not turned round later, so moveDistanceThreshold has to be wide enough to
    // catch the vehicle on some frame as it passes the target.
    const float direction = target.x - vehicle->Object().Position2().x > 0 ? 1.f : -1.f;
    const double start = engine::Time().GameSeconds();
    level::TeamFuelController* fuel = vehicle->FuelController();
    while (fuel && fuel->CurrentFuelAmount() > 0) {
        token.ThrowIfCancelled();
        // Fetched again in each frame, since the vehicle may have changed during the wait.
        vehicle = ownVehicle.Get();
        if (!vehicle || vehicle->IsMovementBlocked() || !vehicle->IsAlive()) {
            co_return;
        }
        if (engine::Time().GameSeconds() - start > StuckMaxTime) {
            vehicle->FinishMove();
            co_return;
        }
        if (std::abs(target.x - vehicle->Object().Position2().x) < moveConfigs->moveDistanceThreshold) {
            token.ThrowIfCancelled();
            vehicle->FinishMove();
            co_return;
        }
        vehicle->StartMove(direction);
        co_await engine::NextFrame(token);
        token.ThrowIfCancelled();
    }
}

// The direction from which the weapon's aim angle is measured: up for guns and centre spawns, down
// for those that leave by the ship's bottom. It goes by the weapon and not by the ship's tilt, and
// throws if there is no weapon or no known spawn point.
Vec2 TankAiBehaviour::GetTankNormal() const {
    const weapons::Weapon* weapon = planner->CurrentWeapon();
    switch (weapon ? weapon->SpawnPointType() : weapons::WeaponSpawnPointType::None) {
        case weapons::WeaponSpawnPointType::TankGun:
        case weapons::WeaponSpawnPointType::TankCenter:
            return Vec2(0, 1);
        case weapons::WeaponSpawnPointType::ShipBottom:
            return Vec2(0, -1);
        default:
            throw std::out_of_range("The planned weapon has no spawn point type");
    }
}

engine::Task<> TankAiBehaviour::TweenAim(Vec2 to, float duration, engine::CancellationToken token) {
    engine::Ref<VehicleController> vehicle = ownVehicle;
    const Vec2 from = vehicle->AimVector();
    // The callback keeps its own reference and checks it, since the tween may run on after the
    // vehicle is gone. The id is what lets KillTweens in Deinitialize find it.
    engine::Tween tween = engine::TweenValue(this, from, to, duration, [vehicle](Vec2 aim) {
                              if (vehicle) {
                                  vehicle->SetAim(aim);
                              }
                          }).SetId(this);
    co_await tween.Completion();
    token.ThrowIfCancelled();
}

// Swings the aim about near the target vector in a random number of attempts. These swings do not
// settle the shot when DoFinalAimCorrection follows, as that ends on a newly drawn vector.
engine::Task<> TankAiBehaviour::DoAiming(float trajectoryLength, Vec2 targetAim, Vec2 tankNormal,
                                         engine::CancellationToken token) {
    const AiAimConfig& aimSettings = *aimConfigs;
    const AiAimConfig::AimConfig& config = aimSettings.GetAimConfig(trajectoryLength);
    // The 1 is added because the upper end of a whole-number draw is excluded; this way the
    // configured maximum can come up.
    const int attempts =
        engine::Random().Range(config.aimAttempts.MinValue(), config.aimAttempts.MaxValue() + 1);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const Vec2 desired = planner->RandomizeAimVector(targetAim, tankNormal, config.angleSpread,
                                                         config.angleSpreadExclude, 0);
        for (int move = 0; move <= MaxAimingIterationsInOneAttempt; ++move) {
            const Vec2 current = ownVehicle->AimVector();
            // Turns by no more than the allowed angle per move. With 50 degrees to go and a limit
            // of 20, the moves are 20, 20 and 10. The length is taken over in full with the first
            // move.
            const float turn =
                std::clamp(engine::SignedAngle(current, desired), -aimSettings.maxAimAngleChangeInOneMove,
                           aimSettings.maxAimAngleChangeInOneMove);
            const Vec2 next = engine::Rotate(engine::Normalized(current), turn) * engine::Length(desired);
            co_await TweenAim(next,
                              engine::Random().Range(config.aimingTimePerAttempt.MinValue(),
                                                     config.aimingTimePerAttempt.MaxValue()),
                              token);
            ownVehicle->SetAim(next);
            co_await services::Delay(engine::Random().Range(config.delayAfterAttempt.MinValue(),
                                                            config.delayAfterAttempt.MaxValue()),
                                     token);
            token.ThrowIfCancelled();
            const Vec2 now = ownVehicle->AimVector();
            // Compares what the vehicle now reports, not what was asked for. If it never gets to
            // the wanted vector, the limit on the moves ends the attempt.
            if (std::abs(now.x - desired.x) <= VectorsEqualityPrecision &&
                std::abs(now.y - desired.y) <= VectorsEqualityPrecision) {
                break;
            }
        }
    }
}

// The closing aim before the shot. Weapons that need no aiming get the vector at once; the delays
// at the start and the end apply to both kinds.
engine::Task<> TankAiBehaviour::Aim(engine::CancellationToken token) {
    token.ThrowIfCancelled();
    co_await services::Delay(aimConfigs->aimStartDelay, token);
    token.ThrowIfCancelled();
    VehicleController& vehicle = *ownVehicle;
    const Vec2 normal = GetTankNormal();
    const weapons::Weapon& weapon = *planner->CurrentWeapon();
    const TankAiPlanner::AimResult aim =
        planner->TryCalculateAimFromPosition(weapon, vehicle.Object().Position(), normal);
    if (weapon.MainMotion().IsRequireAiming()) {
        co_await DoAiming(aim.trajectoryLength, aim.aimVector, normal, token);
        token.ThrowIfCancelled();
        co_await DoFinalAimCorrection(normal, aim.isFound, aim.aimVector, token);
        token.ThrowIfCancelled();
    } else {
        vehicle.UpdateAim(aim.aimVector);
    }
    co_await services::Delay(aimConfigs->aimFinishDelay, token);
    token.ThrowIfCancelled();
}

// Brings the aim to its final place, with the spread learned from earlier shots applied. Without a
// solution the vector is passed on without spread.
engine::Task<Vec2> TankAiBehaviour::DoFinalAimCorrection(Vec2 tankNormal, bool isAimFound,
                                                         Vec2 desiredAimVector,
                                                         engine::CancellationToken token) {
    Vec2 desired = desiredAimVector;
    if (isAimFound) {
        desired = planner->RandomizeAimVector(desired, tankNormal);
    }
    token.ThrowIfCancelled();
    co_await TweenAim(desired, aimConfigs->aimFinalCorrectionDuration, token);
    // Sets the exact vector, so the shot does not depend on where the tween's last step left the
    // aim.
    ownVehicle->SetAim(desired);
    co_return desired;
}

void TankAiBehaviour::AbandonTurn() {
    // The turn must still end: fire what is selected, where the aim stands. The request flag may still
    // stand from the ship's previous turn, and nothing in a turn fails after its request.
    if (ownVehicle && ownVehicle->IsAlive()) {
        ownVehicle->RequestShot(0);
    }
}

// Looks at all active weapons, not just the one this vehicle fired, and switches only those
// activators that say they can be.
void TankAiBehaviour::HandleShotStarted() {
    if (!weaponsManager) {
        return;
    }
    for (const auto& weapon : weaponsManager->ActiveWeapons()) {
        if (!weapon) {
            continue;
        }
        for (weapons::ScreenTouchActivator* activate : weapon->AutoActivates()) {
            if (activate->CanEnableAutoActivate()) {
                activate->EnableAutoActivate();
            }
        }
    }
}

// Runs once for each requested shot, as it removes itself. By now the target's health shows
// whether the shot hit, which is what the accuracy is set by.
void TankAiBehaviour::HandleShootCompleted() {
    planner->ConfigureAccuracy();
    Unsubscribe();
}

// Deinitialize calls this even when no shot was requested, so removing a handler that was never
// added has to be harmless.
void TankAiBehaviour::Unsubscribe() {
    if (levelFlowEvents) {
        levelFlowEvents->OnShootCompleted.Remove(this, &TankAiBehaviour::HandleShootCompleted);
        levelFlowEvents->OnShotStarted.Remove(this, &TankAiBehaviour::HandleShotStarted);
    }
}

// Follows the team's acting vehicle and becomes null when there is none, which is why the steps of
// a turn check ownVehicle again after their waits.
void TankAiBehaviour::HandleActingVehicleChanged() {
    level::VehicleEntity* acting = team ? team->ActingVehicleEntity() : nullptr;
    ownVehicle = acting ? &acting->Controller() : nullptr;
}

void TankAiBehaviour::Deinitialize() {
    Unsubscribe();
    if (team) {
        team->OnActingVehicleChanged.Remove(this, &TankAiBehaviour::HandleActingVehicleChanged);
    }
    // The tweens carry this object as their id and must not run on once the behaviour is dropped.
    engine::KillTweens(this);
}

}  // namespace game::vehicles

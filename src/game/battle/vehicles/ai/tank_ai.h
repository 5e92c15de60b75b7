#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/core/owner.h"
#include "engine/core/task.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/template.h"
#include "game/battle/vehicles/ai/ai_behaviour.h"
#include "game/battle/vehicles/ai/ai_config.h"
#include "game/services/util/min_max.h"
#include "game/services/util/random_utility.h"

namespace game::tutorials {
struct TutorialGameConfig;
}

namespace game::weapons {
class Weapon;
}

namespace game::vehicles {

class InventoryWeapon;

// Picks the weapon that the computer fires: a weighted draw without replacement over the weapons that can
// fire now, weighted by slot. Choosing always selects the weapon in the vehicle's inventory.
class AiWeaponChooser {
public:
    AiWeaponChooser(const AiConfig& aiConfig, VehicleController& ownVehicle);

    int AvailableWeaponsCount() const { return weightedWeaponsList.Count(); }
    bool HasNextRandomWeapons() const { return AvailableWeaponsCount() > 0; }

    // Throws AiWeaponChooserException when no weapon can fire.
    void PrepareWeapons();
    // Keeps those whose weapon passes; each test selects the weapon, so callers choose again afterwards.
    bool TryPrepareWeapons(const engine::Function<bool(const weapons::Weapon&)>& filter);
    // Throws AiWeaponChooserException on an empty list.
    const weapons::Weapon& GetNextRandomWeapon();
    std::shared_ptr<InventoryWeapon> GetWeaponByName(const std::string& weaponName) const;
    const weapons::Weapon& SelectInventoryWeapon(const InventoryWeapon& inventoryWeapon);

private:
    using Item = services::Weightable<std::shared_ptr<InventoryWeapon>>;

    void BuildList();

    const AiConfig& aiConfig;  // The planner's, which owns this.
    engine::Ref<VehicleController> ownVehicle;
    services::WeightedList<Item> weightedWeaponsList;
};

// A candidate point of the move. Its spline position holds the point's world X.
struct AiMovePosition {
    engine::Vec2 position{0};
    float splinePosition = 0;
    float weight = 0;
};

// Decides, at the start of a computer ship's turn, whom to shoot, with which weapon and from where, and keeps
// its accuracy between turns: a hit resets the spread, a miss narrows it.
class TankAiPlanner : public engine::Owner {
public:
    // The box that sweeps a planned move for ground in the way: its height, and how far it is cast.
    // World units.
    static constexpr auto TerrainLayerName = "Terrain";
    static constexpr auto ShooterLayerName = "Shooter";
    static constexpr float MovementHeight = 15;
    static constexpr float InertiaDistance = 8;
    static constexpr float LowestWeight = -3.4028235e38f;

    // A way to hit the target from one position.
    struct AimResult {
        bool isFound = false;
        engine::Vec2 aimVector{0, 1};
        float trajectoryLength = 0;  // World units along the flight; it picks the show of aiming.
    };

    TankAiPlanner(const AiBehaviourParameters& parameters);

    VehicleController* TargetVehicle() const { return targetVehicle.Get(); }
    const weapons::Weapon* CurrentWeapon() const { return currentWeapon; }
    engine::Vec2 TargetMovePosition() const { return targetMovePosition; }
    float MaxSplineMoveDistance() const { return maxSplineMoveDistance; }
    float MoveFraction() const { return moveFraction; }
    float CurrentAngleSpread() const { return currentAngleSpread; }

    // Throws on an empty list of living opponents, and when no weapon can fire.
    virtual engine::Task<> Plan(Vehicles opponents, engine::CancellationToken token);
    virtual AimResult TryCalculateAimFromPosition(const weapons::Weapon& weapon, engine::Vec3 tankPosition,
                                                  engine::Vec2 tankNormal);
    virtual engine::Vec2 RandomizeAimVector(engine::Vec2 aimVector, engine::Vec2 tankNormal,
                                            float angleSpread, float angleSpreadExclude,
                                            float strengthSpread) const;
    engine::Vec2 RandomizeAimVector(engine::Vec2 aimVector, engine::Vec2 tankNormal) const;
    // 45 degrees up toward the target, at full strength.
    engine::Vec2 GetDefaultAimVector(engine::Vec2 shotSpawnPosition) const;
    engine::Vec2 ClampAimVector(engine::Vec2 aimVector, engine::Vec2 tankNormal) const;
    bool CanShootFromWeapon(const weapons::Weapon& weapon, std::optional<engine::Vec2> fromPosition);
    bool CanShoot(engine::Vec2 aimVector, const weapons::Weapon& weapon, engine::Vec2 fromPosition);
    engine::Vec2 GetShotSpawnPosition(engine::Vec3 tankPosition) const;
    // After the computer's own shot.
    void ConfigureAccuracy();

    // The point to sail to, and whether a shot from there was found.
    struct MoveSelection {
        bool canAim = false;
        engine::Vec2 position{0};
    };
    engine::Task<MoveSelection> SelectWeightedMovePosition(engine::CancellationToken token,
                                                           bool forceCalculateResult);
    bool CanMove(engine::Vec2 from, engine::Vec2 to);
    // The maps of the plan's grid, 2 * maxIndent + 1 cells around the cell of the start position, which is
    // a world X. A cell of the mines map counts the mines that a drive there passes.
    std::vector<int> GetMinesMap(float startPosition, int maxIndent) const;
    // Nothing places an affect or a box on the grid, so these are all 0.
    std::vector<int> GetAffectsMap(int maxIndent) const;
    std::vector<int> GetBoxesMap(int maxIndent) const;
    // How many of the items, by their world X, lie in each cell.
    std::vector<int> GetItemsMap(const std::vector<float>& positions, float startPosition,
                                 int maxIndent) const;
    std::vector<int> GetDistancePriorityMap(int maxIndent) const;
    static std::optional<int> GetPlanGridIndex(float startPosition, float position, int maxIndent,
                                               float stepLength);
    // Each cell on one side of the centre (`direction` +1 for the right, -1 for the left) gets the sum of
    // the counts from the centre out to it; ExpandMap does both sides.
    static void ExpandMapSide(std::vector<int>& map, int maxIndent, int direction);
    static void ExpandMap(std::vector<int>& map, int maxIndent);
    // Sets the cells from `from` to `to`, both included, to 1; cells beyond the grid are left out.
    static void FillMapRange(std::vector<int>& map, int from, int to);
    // Sets the cells that a range of world X covers to 1.
    void AddAffectToMap(std::vector<int>& map, float startPosition, int maxIndent,
                        const services::MinMaxFloat& range) const;

    // Whether the planned weapon can aim from the position; failing that, and when asked, the first of the
    // other usable weapons, in random order, that can becomes the planned one.
    bool IsAimPossibleFromPosition(engine::Vec3 position, engine::Vec2 normal, bool tryOtherWeapons);
    bool TryCalculateAimWithAllAvailableWeapons(engine::Vec3 startPosition, engine::Vec2 startNormal);
    // A point of the ground up to two thirds of the possible drive either way; it sets the move fraction.
    engine::Vec2 SelectRandomMovePosition();

protected:
    // What one point of the plan's grid is worth.
    struct PointWeight {
        float weight = 0;
        bool hitsFromHere = false;
    };

    // Throws AiTankException when none of them lives.
    void SelectTarget(const Vehicles& opponents);
    PointWeight FillPoint(float startPosition, int index, int centerIndex, float healthWeightModifier,
                          const std::vector<int>& mines, const std::vector<int>& affects,
                          const std::vector<int>& boxes, const std::vector<int>& distancePriority,
                          float minWorldX, float maxWorldX, std::vector<AiMovePosition>& positions);
    bool TryCalculateAimVector(const weapons::Weapon& weapon, engine::Vec2 spawn, engine::Vec2 tankNormal,
                               AimResult& result);

    AiConfig aiConfig;  // With the developer overrides as they stood when the planner was made.
    engine::Ref<VehicleController> ownVehicle;
    engine::Ref<terrain::TerrainSpline> terrainSpline;
    engine::Bounds motionBounds;
    engine::Ref<weapons::WeaponsManager> weaponsManager;
    engine::Ref<level::TeamManager> teamManager;
    engine::Ref<AiGizmosDrawer> aiGizmosDrawer;
    engine::ContactFilter terrainFilter;
    engine::ContactFilter shootFilter;
    engine::ContactFilter strikeFilter;  // What a strike from above burns through: ships alone.
    engine::Physics::Hits hits;

    engine::Ref<VehicleController> targetVehicle;
    const weapons::Weapon* currentWeapon = nullptr;  // A template's, alive for the battle.
    engine::Vec2 targetMovePosition{0};
    float maxSplineMoveDistance = 0;  // World units that the fuel left allows this turn.
    float moveFraction = 0;           // Of that distance, to the chosen point; negative is left.
    // Health points as the turn began, to tell a hit from a miss.
    float targetHpBeforeShoot = 0;
    float ownHpBeforeShoot = 0;
    // The spread that the next shot is aimed with: degrees, and a share of the strength.
    float currentAngleSpreadExclude = 0;
    float currentAngleSpread = 0;
    float currentStrengthSpread = 0;
    AiWeaponChooser weaponChooser;
};

// The planner of the battle tutorial: the ship stays, fires the tutorial's first weapon once, and aims at
// 45 degrees toward its target with the tutorial's strength, without spread.
class TutorialTankAiPlanner final : public TankAiPlanner {
public:
    static constexpr float TutorialTrajectoryLength = 60;  // World units, for the show of aiming.

    TutorialTankAiPlanner(const AiBehaviourParameters& parameters,
                          const tutorials::TutorialGameConfig* config);

    engine::Task<> Plan(Vehicles opponents, engine::CancellationToken token) override;
    AimResult TryCalculateAimFromPosition(const weapons::Weapon& weapon, engine::Vec3 tankPosition,
                                          engine::Vec2 tankNormal) override;
    engine::Vec2 RandomizeAimVector(engine::Vec2 aimVector, engine::Vec2 tankNormal, float angleSpread,
                                    float angleSpreadExclude, float strengthSpread) const override;

private:
    const tutorials::TutorialGameConfig* tutorialGameConfig;  // The tutorial service's, for the battle.
    bool isFirstBotShot = true;
};

// Plays a computer ship's turn as a player would: plan, pause, sail to the planned point, sweep the aim
// toward the target, correct it with the adaptive spread, pause and fire.
class TankAiBehaviour final : public engine::Owner, public IAiBehaviour {
public:
    static constexpr float VectorsEqualityPrecision = 0.001f;
    static constexpr int MaxAimingIterationsInOneAttempt = 6;
    static constexpr float StuckMaxTime = 4;  // Seconds of game time.

    explicit TankAiBehaviour(const AiBehaviourParameters& parameters);
    ~TankAiBehaviour() override;

    engine::Task<> Act(Vehicles opponents, engine::CancellationToken token) override;
    void AbandonTurn() override;
    void Deinitialize() override;
    TankAiPlanner& Planner() { return *planner; }

    // Drives the planned move in legs, stopping at each of the move config's points and aiming at those that
    // ask for it. No turn drives this way; the planned point is driven to straight.
    engine::Task<> MoveThroughIntermediatePoints(engine::CancellationToken token);

private:
    // Waits, then drives to the planned point, while the ship lives.
    engine::Task<> MoveToShootPosition(engine::CancellationToken token);
    engine::Task<> MoveToPosition(engine::Vec2 target, engine::CancellationToken token);
    // A point of the surface line a random share of the stop's range along the planned move.
    engine::Vec2 CalculateMovePosition(float startPosition, const AiMoveConfig::StopPoint& stop) const;
    engine::Task<> DoIntermediateAiming(engine::CancellationToken token);
    engine::Task<> Aim(engine::CancellationToken token);
    engine::Task<> DoAiming(float trajectoryLength, engine::Vec2 targetAim, engine::Vec2 tankNormal,
                            engine::CancellationToken token);
    // The last turn of the aim, spread as the planner's accuracy says when an aim was found; the aim it sets.
    engine::Task<engine::Vec2> DoFinalAimCorrection(engine::Vec2 tankNormal, bool isAimFound,
                                                    engine::Vec2 desiredAimVector,
                                                    engine::CancellationToken token);
    engine::Task<> TweenAim(engine::Vec2 to, float duration, engine::CancellationToken token);
    engine::Vec2 GetTankNormal() const;
    void HandleShotStarted();
    void HandleShootCompleted();
    void HandleActingVehicleChanged();
    void Unsubscribe();

    engine::Asset<AiMoveConfig> moveConfigs;
    engine::Asset<AiAimConfig> aimConfigs;
    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<VehicleController> ownVehicle;
    engine::Ref<terrain::TerrainSpline> terrainSpline;
    engine::Ref<weapons::WeaponsManager> weaponsManager;
    engine::Ref<level::Team> team;
    std::unique_ptr<TankAiPlanner> planner;
};

}  // namespace game::vehicles

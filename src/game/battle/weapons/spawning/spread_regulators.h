#pragma once

#include <memory>
#include <vector>

#include "engine/core/enum.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/battle/weapons/weapon_component.h"
#include "game/services/util/min_max.h"

// How a spawn of several children fans them out: by angle, by the order in which they appear and by position.
namespace game::weapons {

// Turns the aim of each child of a spawn.
class BaseAngleSpreadRegulator : public engine::Component {
public:
    virtual engine::Vec2 GetAimVector(int count, int currentIndex, engine::Vec2 baseAimVector,
                                      engine::Vec2 contactPoint, engine::Vec2 newSpawnPosition) const = 0;
};

// Evenly across twice the settings' AngleSpread: 3 children of 30 leave at -20, 0 and +20 degrees.
class NormalAngleSpreadRegulator final : public BaseAngleSpreadRegulator, public IExternalSettingsReceiver {
public:
    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;
    engine::Vec2 GetAimVector(int count, int currentIndex, engine::Vec2 baseAimVector,
                              engine::Vec2 contactPoint, engine::Vec2 newSpawnPosition) const override;

private:
    float angleSpread = 0;  // Degrees.
};

// A uniform random turn within the settings' AngleSpread to either side.
class RandomAngleSpreadRegulator final : public BaseAngleSpreadRegulator, public IExternalSettingsReceiver {
public:
    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;
    engine::Vec2 GetAimVector(int count, int currentIndex, engine::Vec2 baseAimVector,
                              engine::Vec2 contactPoint, engine::Vec2 newSpawnPosition) const override;

private:
    float angleSpread = 0;
};

// Sweeps from the range's minimum to its maximum in `linesCount` - 1 steps, then back: for 3 lines and 0 to
// 30 degrees, 0, 15, 30, 15, 0, ...
class OrderedAngleSpreadRegulator final : public BaseAngleSpreadRegulator {
public:
    static void Describe(engine::Schema<OrderedAngleSpreadRegulator>& schema);

    engine::Vec2 GetAimVector(int count, int currentIndex, engine::Vec2 baseAimVector,
                              engine::Vec2 contactPoint, engine::Vec2 newSpawnPosition) const override;

private:
    int linesCount = 2;  // At least 2.
    services::MinMaxFloat fromToAngle;
};

// Same direction, each child slower than the one before.
class OrderedBySpeedAngleSpreadRegulator final : public BaseAngleSpreadRegulator {
public:
    static void Describe(engine::Schema<OrderedBySpeedAngleSpreadRegulator>& schema);

    engine::Vec2 GetAimVector(int count, int currentIndex, engine::Vec2 baseAimVector,
                              engine::Vec2 contactPoint, engine::Vec2 newSpawnPosition) const override;

private:
    services::MinMaxFloat fromToSpreadSpeedMultiplier;
};

// Aims each child from where it appears at the contact point. Only the direction changes: the base aim's
// length is a speed factor for the child's motion, and the distance to the contact must not become one.
class HomingAngleSpreadRegulator final : public BaseAngleSpreadRegulator {
public:
    engine::Vec2 GetAimVector(int count, int currentIndex, engine::Vec2 baseAimVector,
                              engine::Vec2 contactPoint, engine::Vec2 newSpawnPosition) const override;
};

// The order in which children appear.
class BaseIndexSpreadRegulator : public engine::Component {
public:
    virtual std::vector<int> GetIndices(int start, int count) const = 0;
};

// In order: start, start + 1, and on.
class AscendingIndexSpreadRegulator final : public BaseIndexSpreadRegulator {
public:
    std::vector<int> GetIndices(int start, int count) const override;
};

// The same indices, shuffled.
class RandomIndexSpreadRegulator final : public BaseIndexSpreadRegulator {
public:
    std::vector<int> GetIndices(int start, int count) const override;
};

enum class SpreadOrderType { None, Straight, Reverse, EdgeToCenter };
BOOST_DESCRIBE_ENUM(SpreadOrderType, None, Straight, Reverse, EdgeToCenter)

// Which place in the row child `currentIndex` of `count` takes. EdgeToCenter for 5: 0, 4, 1, 3, 2.
int GetSpreadOrderIndex(SpreadOrderType orderType, int count, int currentIndex);

// Places each child of a spawn, in the order that `orderType` sets.
class BasePositionSpreadRegulator : public engine::Component {
public:
    static void Describe(engine::Schema<BasePositionSpreadRegulator>& schema);

    virtual engine::Vec2 GetPosition(int count, int currentIndex, engine::Vec2 basePosition,
                                     const engine::Bounds& weaponBounds) const = 0;

protected:
    SpreadOrderType orderType = SpreadOrderType::Straight;
};

// A row of children `deltaX` apart, centred on the base position and kept half a unit inside the bounds.
class HorizontalPositionSpreadRegulator final : public BasePositionSpreadRegulator {
public:
    static constexpr float BoundsOffset = -1;

    static void Describe(engine::Schema<HorizontalPositionSpreadRegulator>& schema);

    engine::Vec2 GetPosition(int count, int currentIndex, engine::Vec2 basePosition,
                             const engine::Bounds& weaponBounds) const override;

private:
    engine::Vec2 positionOffset{0};  // World units, as is deltaX.
    float deltaX = 10;
};

}  // namespace game::weapons

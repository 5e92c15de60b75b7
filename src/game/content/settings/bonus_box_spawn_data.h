#pragma once

#include <optional>
#include <stdexcept>

#include "engine/core/math.h"
#include "engine/core/ordered_map.h"

namespace game::content {

class BonusBoxBaseSpawnConfig;

// clang-format off
struct BonusBoxException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// The last range that each spawn rule drew in this battle, so that a rule does not drop far away twice in a
// row. It is useless once deinitialized.
class BonusBoxTargetTankOffsetHelper {
public:
    static constexpr float MaxAvailableOffset = 30;
    static constexpr float NextMaxAvailableOffset = 25;

    std::optional<float> TryGetOffset(const BonusBoxBaseSpawnConfig& config) const {
        if (!offsets) {
            throw BonusBoxException("Can't get offset");
        }
        const float* range = offsets->Find(&config);
        return range ? std::optional(*range) : std::nullopt;
    }

    void Add(const BonusBoxBaseSpawnConfig& config, float newRange) {
        if (!offsets) {
            throw BonusBoxException("Can't replace offset");
        }
        (*offsets)[&config] = newRange;
    }

    void Deinitialize() { offsets.reset(); }

private:
    // Keyed by the rule's address only to find it again; nothing walks the table.
    std::optional<engine::OrderedMap<const BonusBoxBaseSpawnConfig*, float>> offsets{std::in_place};
};

// Where the two teams stand when a box is about to drop. Positions are in world units.
struct BonusBoxSpawnHelperData {
    engine::Vec2 actingTankMinPosition;  // The acting team's ship with the smallest x.
    engine::Vec2 actingTankMaxPosition;
    engine::Vec2 opponentTankMinPosition;
    engine::Vec2 opponentTankMaxPosition;
    float leftBorderPositionX = 0;
    float rightBorderPositionX = 0;
    BonusBoxTargetTankOffsetHelper* tankOffsetHelper = nullptr;  // The battle's; outlives the data.
};

}  // namespace game::content

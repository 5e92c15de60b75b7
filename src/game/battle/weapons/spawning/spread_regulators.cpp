/*
 * Works out, for child `currentIndex` of a spawn of `count`, its turned or rescaled aim, its turn
 * in the order and its place in a row. The angle, index and position regulators are independent of
 * one another, and their getters are const, so a result depends on the arguments, the configured
 * fields and, in the random variants, the engine's generator. The normal and random angle
 * regulators take their spread from `SetExternalSettings`; before that call it is 0 and the aim is
 * not turned. Horizontal placement first maps the index through `GetSpreadOrderIndex`, then turns
 * it into a clamped offset.
 */
#include "game/battle/weapons/spawning/spread_regulators.h"

#include <algorithm>
#include <numeric>

#include "engine/core/random.h"
#include "engine/scene/schema.h"
#include "game/content/settings/weapon_settings.h"

namespace game::weapons {

using engine::Vec2;

void NormalAngleSpreadRegulator::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    angleSpread = settings.AngleSpread();
}

Vec2 NormalAngleSpreadRegulator::GetAimVector(int count, int currentIndex, Vec2 baseAimVector, Vec2,
                                              Vec2) const {
    const float n = static_cast<float>(count);
    // The first factor counts steps from the middle of the fan, the second is the step. 4 children
    // with a spread of 30 get steps of 15 degrees: -22.5, -7.5, 7.5 and 22.5, so the outermost
    // stay half a step inside the spread. A lone child gets 0. `count` must not be 0, as it
    // divides.
    const float angle = ((1 - n) * 0.5f + static_cast<float>(currentIndex)) * (2 * angleSpread / n);
    return engine::Rotate(baseAimVector, angle);
}

void RandomAngleSpreadRegulator::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    angleSpread = settings.AngleSpread();
}

Vec2 RandomAngleSpreadRegulator::GetAimVector(int, int, Vec2 baseAimVector, Vec2, Vec2) const {
    return engine::Rotate(baseAimVector, engine::Random().Range(-angleSpread, angleSpread));
}

void OrderedAngleSpreadRegulator::Describe(engine::Schema<OrderedAngleSpreadRegulator>& schema) {
    schema.Field("linesCount", &OrderedAngleSpreadRegulator::linesCount)
        .Field("fromToAngle", &OrderedAngleSpreadRegulator::fromToAngle);
}

Vec2 OrderedAngleSpreadRegulator::GetAimVector(int, int currentIndex, Vec2 baseAimVector, Vec2, Vec2) const {
    // Kept at 1 or more because it divides below; a `linesCount` of 1 then behaves like 2 and
    // alternates between the two ends.
    const int steps = std::max(linesCount - 1, 1);
    const int line = currentIndex / steps;
    float t = static_cast<float>(currentIndex % steps) / static_cast<float>(steps);
    // Odd passes run backwards. An even pass stops one step short of the maximum, and the mirrored
    // pass supplies it: with 3 lines, index 2 has t = 0 on pass 1, which becomes 1, so neither end
    // is repeated at a turn.
    if (line % 2 == 1) {
        t = 1 - t;
    }
    return engine::Rotate(baseAimVector, engine::Lerp(fromToAngle.MinValue(), fromToAngle.MaxValue(), t));
}

void OrderedBySpeedAngleSpreadRegulator::Describe(
    engine::Schema<OrderedBySpeedAngleSpreadRegulator>& schema) {
    schema.Field("fromToSpreadSpeedMultiplier",
                 &OrderedBySpeedAngleSpreadRegulator::fromToSpreadSpeedMultiplier);
}

Vec2 OrderedBySpeedAngleSpreadRegulator::GetAimVector(int count, int currentIndex, Vec2 baseAimVector, Vec2,
                                                      Vec2) const {
    // Divides by `count`, not `count` - 1, so the last child stops short of the range's maximum.
    // For 4 children and a range of 0 to 0.4, the aim is scaled by 1, 0.9, 0.8 and 0.7.
    const float t = static_cast<float>(currentIndex) / static_cast<float>(count);
    return baseAimVector * (1 - engine::Lerp(fromToSpreadSpeedMultiplier.MinValue(),
                                             fromToSpreadSpeedMultiplier.MaxValue(), t));
}

Vec2 HomingAngleSpreadRegulator::GetAimVector(int, int, Vec2 baseAimVector, Vec2 contactPoint,
                                              Vec2 newSpawnPosition) const {
    const Vec2 toContact = contactPoint - newSpawnPosition;
    // Closer than 0.00001 units there is no usable direction to normalize, so the base aim stands.
    return engine::SqrLength(toContact) < 1e-10f
               ? baseAimVector
               : engine::Normalized(toContact) * engine::Length(baseAimVector);
}

std::vector<int> AscendingIndexSpreadRegulator::GetIndices(int start, int count) const {
    // A negative count gives an empty list; cast unclamped, it would become a huge size.
    std::vector<int> indices(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(indices.begin(), indices.end(), start);
    return indices;
}

std::vector<int> RandomIndexSpreadRegulator::GetIndices(int start, int count) const {
    std::vector<int> indices(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(indices.begin(), indices.end(), start);
    // Shuffling the full run, rather than drawing numbers, keeps each index present exactly once.
    engine::Random().Shuffle(indices);
    return indices;
}

int GetSpreadOrderIndex(SpreadOrderType orderType, int count, int currentIndex) {
    switch (orderType) {
        case SpreadOrderType::Reverse:
            return count - 1 - currentIndex;
        // Even indices fill from the low end and odd ones from the high end, meeting in the
        // middle: 0, 3, 1, 2 for a count of 4.
        case SpreadOrderType::EdgeToCenter: {
            const int half = currentIndex / 2;
            return currentIndex % 2 == 0 ? half : count - 1 - half;
        }
        case SpreadOrderType::None:
        case SpreadOrderType::Straight:
            break;
    }
    return currentIndex;
}

void BasePositionSpreadRegulator::Describe(engine::Schema<BasePositionSpreadRegulator>& schema) {
    schema.Field("orderType", &BasePositionSpreadRegulator::orderType);
}

void HorizontalPositionSpreadRegulator::Describe(engine::Schema<HorizontalPositionSpreadRegulator>& schema) {
    schema.Base<BasePositionSpreadRegulator>()
        .Field("positionOffset", &HorizontalPositionSpreadRegulator::positionOffset)
        .Field("deltaX", &HorizontalPositionSpreadRegulator::deltaX);
}

Vec2 HorizontalPositionSpreadRegulator::GetPosition(int count, int currentIndex, Vec2 basePosition,
                                                    const engine::Bounds& weaponBounds) const {
    const int index = GetSpreadOrderIndex(orderType, count, currentIndex);
    engine::Bounds inner = weaponBounds;
    // The offset is negative, so this shrinks the copy. The bounds must be at least 1 unit wide
    // and high, since `std::clamp` needs its lower limit not above its upper one.
    inner.size += engine::Vec3(BoundsOffset);
    // 4 children 10 apart stand at -15, -5, 5 and 15 from the shifted base. The clamp below acts
    // on each child separately, so those past an edge gather on it instead of the row closing up.
    const float x = basePosition.x + positionOffset.x +
                    ((1 - static_cast<float>(count)) * 0.5f + static_cast<float>(index)) * deltaX;
    const float y = basePosition.y + positionOffset.y;
    return {std::clamp(x, inner.Min().x, inner.Max().x), std::clamp(y, inner.Min().y, inner.Max().y)};
}

}  // namespace game::weapons

/*
 * Reads the bonus box settings and works out where a box drops relative to the tanks and the
 * field's borders. The codec at the end turns a settings array into rule objects, picking the
 * class by each element's "Type". A rule first tells from the distances whether it applies, which
 * changes nothing, and then computes a point. Rules with a random offset share one draw, which
 * records its result in the helper carried by the spawn data, so one drop influences the next.
 */
#include "game/content/settings/bonus_box_settings.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "framework/custom_debug.h"
#include "game/content/settings/bonus_box_spawn_data.h"

namespace game::content {
namespace {

constexpr auto GeneralClassName = "BonusBoxGeneralSettingsContainer";

// Keeps the table's order and turns whole weights into floats without normalising them: {2: 30, 3:
// 10} becomes (2, 30.0), (3, 10.0). An empty table gives an empty list.
BonusBoxGeneralSettingsContainer::TurnWeights MakeTurnWeights(const engine::OrderedMap<int, int>& table) {
    BonusBoxGeneralSettingsContainer::TurnWeights weights;
    for (const auto& [turns, weight] : table) {
        weights.emplace_back(turns, static_cast<float>(weight));
    }
    return weights;
}

}  // namespace

void BonusBoxGeneralSettingsContainer::Describe(engine::Schema<BonusBoxGeneralSettingsContainer>& schema) {
    schema.Base<BaseExternalSettingsContainer>()
        .Field("FirstDropTurnWeights", &BonusBoxGeneralSettingsContainer::firstDropTurns)
        .Field("NextDropTurnWeights", &BonusBoxGeneralSettingsContainer::nextDropTurns)
        .Field("BoxWeaponsDropWeight", &BonusBoxGeneralSettingsContainer::weapons)
        .Field("BoxHealsDropWeight", &BonusBoxGeneralSettingsContainer::heals)
        .Field("BoxResourcesDropWeight", &BonusBoxGeneralSettingsContainer::resources)
        .Field("MaxSpawnedBoxesCount", &BonusBoxGeneralSettingsContainer::maxSpawned)
        .Field("SimultaneousSpawnBoxesMaxCount", &BonusBoxGeneralSettingsContainer::maxAtOnce)
        .Field("MaxBoxesCount", &BonusBoxGeneralSettingsContainer::maxBoxesCount)
        .Field("MaxBoxesSpawnCount", &BonusBoxGeneralSettingsContainer::maxBoxesSpawnCount)
        .Field("MaxSlopeAngle", &BonusBoxGeneralSettingsContainer::maxSlopeAngle)
        .Field("SpawnBlockExtentsX", &BonusBoxGeneralSettingsContainer::blockExtentsX);
}

// Builds a new list on each call, so a caller that needs it often should keep the result.
BonusBoxGeneralSettingsContainer::TurnWeights BonusBoxGeneralSettingsContainer::GetFirstDropTurnWeights()
    const {
    return MakeTurnWeights(RequiredMember(firstDropTurns, "FirstDropTurnWeightsJson", GeneralClassName));
}

BonusBoxGeneralSettingsContainer::TurnWeights BonusBoxGeneralSettingsContainer::GetNextDropTurnWeights()
    const {
    return MakeTurnWeights(RequiredMember(nextDropTurns, "NextDropTurnWeightsJson", GeneralClassName));
}

void BonusBoxBaseSpawnConfig::Describe(engine::Schema<BonusBoxBaseSpawnConfig>& schema) {
    schema.Field("Weight", &BonusBoxBaseSpawnConfig::weight);
}

void BonusBoxOffsetSpawnConfig::Describe(engine::Schema<BonusBoxOffsetSpawnConfig>& schema) {
    schema.Base<BonusBoxBaseSpawnConfig>()
        .Field("TargetTankRandomOffsetMin", &BonusBoxOffsetSpawnConfig::offsetMin)
        .Field("TargetTankRandomOffsetMax", &BonusBoxOffsetSpawnConfig::offsetMax)
        .Field("MinDistanceBetween", &BonusBoxOffsetSpawnConfig::minDistanceBetween);
}

// Keeps a rule from dropping far away twice in a row.
float BonusBoxOffsetSpawnConfig::DrawRange(const BonusBoxSpawnHelperData& helperData) const {
    using Helper = BonusBoxTargetTankOffsetHelper;
    // Drawn even when the value is replaced below, so a limited drop takes two numbers from the
    // shared random generator.
    float range = engine::Random().Range(TargetTankRandomOffsetMin(), TargetTankRandomOffsetMax());
    const std::optional<float> previous = helperData.tankOffsetHelper->TryGetOffset(*this);
    // Only an offset strictly above the limit shortens the next draw, and a rule with no recorded
    // offset draws from its full range. If the limit were 5 and the shorter maximum 3, a previous
    // 6 would redraw from the minimum up to 3, while a previous 5 would leave the first draw
    // standing.
    if (previous && *previous > Helper::MaxAvailableOffset) {
        range = engine::Random().Range(TargetTankRandomOffsetMin(), Helper::NextMaxAvailableOffset);
    }
    // Records the final value, not the discarded one; otherwise a shortened drop could count as a
    // far one and shorten the following drop too.
    helperData.tankOffsetHelper->Add(*this, range);
    return range;
}

void BetweenTanksSpawnConfig::Describe(engine::Schema<BetweenTanksSpawnConfig>& schema) {
    schema.Base<BonusBoxOffsetSpawnConfig>()
        .Field("TargetActingTank", &BetweenTanksSpawnConfig::targetActingTank)
        .Field("OffsetY", &BetweenTanksSpawnConfig::offsetY);
}

// Measures the gap from the acting tank's maximum x to the opponent's minimum x, whichever side
// the opponent is on. With 10 and 18 the gap is 8, and a required distance of exactly 8 still
// passes.
bool BetweenTanksSpawnConfig::TestAvailability(const BonusBoxSpawnHelperData& helperData) const {
    return MinDistanceBetween() <=
           std::abs(helperData.actingTankMaxPosition.x - helperData.opponentTankMinPosition.x);
}

// Starts at one tank and moves towards the other. With the acting tank's edge at 10, the
// opponent's at 18 and a range of 3, the box lands at x 13 from the acting tank or 15 from the
// opponent. If the opponent's edge is at 2 instead, the sign turns negative and the results are 7
// and 5.
engine::Vec2 BetweenTanksSpawnConfig::GetTargetPosition(const BonusBoxSpawnHelperData& helperData) const {
    const float sign =
        engine::Sign(helperData.opponentTankMinPosition.x - helperData.actingTankMaxPosition.x);
    // Call this method once per drop: each call draws again and overwrites the offset remembered
    // for this rule.
    const float range = DrawRange(helperData);
    const bool fromActing = TargetActingTank();
    framework::CustomDebug::Log(
        fmt::format("SELECTED - RANGE - FROM - CONFIG - {} - USING - ACTING-TANK - {} - IS : {}", ClassName(),
                    fromActing ? "True" : "False", range));
    const engine::Vec2 base =
        fromActing ? helperData.actingTankMaxPosition : helperData.opponentTankMinPosition;
    const engine::Vec2 direction = fromActing ? engine::Vec2(1, 0) : engine::Vec2(-1, 0);
    // A positive OffsetY lowers y. The range isn't limited to the gap, so the configured offsets
    // decide whether the point stays between the two edges.
    return base + direction * range * sign + engine::Vec2(0, -1) * OffsetY();
}

// The nearer border decides. For a tank from x 4 to 6 between borders at 0 and 20, the distances
// are 4 and 14, so a required distance up to 4 passes.
bool BonusBoxNearEdgeSpawnConfig::TestAvailability(const BonusBoxSpawnHelperData& helperData) const {
    const float toLeft = std::abs(helperData.actingTankMinPosition.x - helperData.leftBorderPositionX);
    const float toRight = std::abs(helperData.actingTankMaxPosition.x - helperData.rightBorderPositionX);
    return std::min(toLeft, toRight) >= MinDistanceBetween();
}

// Moves from the tank's side nearest to a border towards that border. A tank from x 4 to 6 between
// borders at 0 and 20 is nearer the left one, so a range of 3 gives x 4 - 3 = 1. The height is
// that of the chosen corner.
engine::Vec2 BonusBoxNearEdgeSpawnConfig::GetTargetPosition(const BonusBoxSpawnHelperData& helperData) const {
    const float toLeft = std::abs(helperData.actingTankMinPosition.x - helperData.leftBorderPositionX);
    const float toRight = std::abs(helperData.actingTankMaxPosition.x - helperData.rightBorderPositionX);
    // Equal distances count as nearer the right border. The comparison must use the same distances
    // as TestAvailability, so that the border tested is the one aimed at.
    const bool nearLeft = toLeft < toRight;
    const float sign =
        nearLeft ? engine::Sign(helperData.leftBorderPositionX - helperData.actingTankMinPosition.x)
                 : engine::Sign(helperData.rightBorderPositionX - helperData.actingTankMaxPosition.x);
    const float range = DrawRange(helperData);
    framework::CustomDebug::Log(
        fmt::format("SELECTED - RANGE - FROM - CONFIG - {} - IS : {}", ClassName(), range));
    const engine::Vec2 base = nearLeft ? helperData.actingTankMinPosition : helperData.actingTankMaxPosition;
    return {base.x + sign * range, base.y};
}

void BonusBoxOnTankSpawnConfig::Describe(engine::Schema<BonusBoxOnTankSpawnConfig>& schema) {
    schema.Base<BonusBoxBaseSpawnConfig>().Field("OffsetY", &BonusBoxOnTankSpawnConfig::offsetY);
}

// Uses no random offset, so repeated calls with the same data give the same point and leave the
// remembered offsets alone.
engine::Vec2 BonusBoxOnTankSpawnConfig::GetTargetPosition(const BonusBoxSpawnHelperData& helperData) const {
    return helperData.actingTankMaxPosition - engine::Vec2(0, OffsetY());
}

void BonusBoxSpawnSettingsContainer::Describe(engine::Schema<BonusBoxSpawnSettingsContainer>& schema) {
    schema.Base<BaseExternalSettingsContainer>().Field("SpawnConfigs",
                                                       &BonusBoxSpawnSettingsContainer::configs);
}

}  // namespace game::content

namespace engine {

// Keeps the array's order. One bad element throws and ends the whole read, leaving only the rules
// before it in the list.
void Codec<game::content::BonusBoxSpawnConfigList>::Read(const Reader& reader,
                                                         game::content::BonusBoxSpawnConfigList& value) {
    using namespace game::content;
    // Reading into a list already filled replaces its rules instead of adding to them.
    value.configs.clear();
    for (std::size_t i = 0, count = reader.Size(); i < count; ++i) {
        const Reader element = reader.Item(i);
        std::optional<Reader> typeMember;
        // An element that isn't an object counts as having no members, so null ends in the same
        // exception as a missing type. If "Type" occurs twice, the first one is taken.
        for (std::size_t m = 0, members = element.IsObject() ? element.MemberCount() : 0; m < members; ++m) {
            if (element.MemberAt(m).Key() == "Type") {  // Exactly, whatever the reader's own rules.
                typeMember = element.MemberAt(m);
                break;
            }
        }
        if (!typeMember) {
            throw ExternalSettingsException("Passed bonus box spawn config is null or has no type set");
        }
        // A type that isn't text is compared by its printed JSON, so a number 7 becomes "7" and
        // can still be named in the error.
        const std::string type = typeMember->IsText() ? typeMember->Text() : PrintJson(typeMember->Value());
        if (type == BonusBoxSpawnConfigTypes::BetweenTanksTargetActingType ||
            type == BonusBoxSpawnConfigTypes::BetweenTanksTargetOpponentType) {
            // Both type names build the same class, and the name isn't stored here; the tank to
            // start from comes from the rule's own TargetActingTank.
            auto config = std::make_shared<BetweenTanksSpawnConfig>();
            ReadValue(element, *config);
            value.configs.push_back(std::move(config));
        } else if (type == BonusBoxSpawnConfigTypes::BetweenTankAndEdgeType) {
            auto config = std::make_shared<BonusBoxNearEdgeSpawnConfig>();
            ReadValue(element, *config);
            value.configs.push_back(std::move(config));
        } else {
            throw ExternalSettingsException("Unknown bonus box setting type '" + type + "'");
        }
    }
}

// These settings are read only: saving an object that contains this list throws.
void Codec<game::content::BonusBoxSpawnConfigList>::Write(const Writer&,
                                                          const game::content::BonusBoxSpawnConfigList&) {
    throw std::logic_error("Writing bonus box spawn configs is not supported");
}

}  // namespace engine

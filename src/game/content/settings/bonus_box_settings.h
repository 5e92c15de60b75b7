#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "game/content/settings/settings_container.h"
#include "game/services/util/random_utility.h"

namespace game::content {

struct BonusBoxSpawnHelperData;

// When supply boxes drop, which, and how many.
class BonusBoxGeneralSettingsContainer : public BaseExternalSettingsContainer {
public:
    using TurnWeights = std::vector<services::Weightable<int>>;

    static void Describe(engine::Schema<BonusBoxGeneralSettingsContainer>& schema);

    // How many turns a team waits for its first drop, and between the later ones.
    TurnWeights GetFirstDropTurnWeights() const;
    TurnWeights GetNextDropTurnWeights() const;

    // Chances in percent.
    int BoxWeaponsDropWeight() const { return RequiredMember(weapons, "BoxWeaponsDropWeight", ClassName); }
    int BoxHealsDropWeight() const { return RequiredMember(heals, "BoxHealsDropWeight", ClassName); }
    int BoxResourcesDropWeight() const {
        return RequiredMember(resources, "BoxResourcesDropWeight", ClassName);
    }

    int MaxSpawnedBoxesCount() const { return RequiredMember(maxSpawned, "MaxSpawnedBoxesCount", ClassName); }
    int SimultaneousSpawnBoxesMaxCount() const {
        return RequiredMember(maxAtOnce, "SimultaneousSpawnBoxesMaxCount", ClassName);
    }
    // World units kept free on each side of a dropped box.
    int SpawnBlockExtentsX() const { return RequiredMember(blockExtentsX, "SpawnBlockExtentsX", ClassName); }

private:
    static constexpr auto ClassName = "BonusBoxGeneralSettingsContainer";

    Table<int, int> firstDropTurns;
    Table<int, int> nextDropTurns;
    std::optional<int> weapons;
    std::optional<int> heals;
    std::optional<int> resources;
    std::optional<int> maxSpawned;
    std::optional<int> maxAtOnce;
    std::optional<int> blockExtentsX;
    // Documents carry these, but no rule reads them.
    std::optional<int> maxBoxesCount;
    std::optional<int> maxBoxesSpawnCount;
    std::optional<int> maxSlopeAngle;
};

// A rule for where a box could drop, given where the two teams are.
class BonusBoxBaseSpawnConfig {
public:
    static void Describe(engine::Schema<BonusBoxBaseSpawnConfig>& schema);

    virtual ~BonusBoxBaseSpawnConfig() = default;

    float Weight() const { return Required(weight, "Weight"); }
    virtual bool TestAvailability(const BonusBoxSpawnHelperData& helperData) const = 0;
    virtual engine::Vec2 GetTargetPosition(const BonusBoxSpawnHelperData& helperData) const = 0;

protected:
    virtual const char* ClassName() const = 0;

    template <class T>
    T Required(const std::optional<T>& value, std::string_view member) const {
        return RequiredMember(value, member, ClassName());
    }

private:
    std::optional<float> weight;
};

// A rule that drops at a random distance from a ship, and never twice in a row at a great one.
class BonusBoxOffsetSpawnConfig : public BonusBoxBaseSpawnConfig {
public:
    static void Describe(engine::Schema<BonusBoxOffsetSpawnConfig>& schema);

    float TargetTankRandomOffsetMin() const { return Required(offsetMin, "TargetTankRandomOffsetMin"); }
    float TargetTankRandomOffsetMax() const { return Required(offsetMax, "TargetTankRandomOffsetMax"); }
    float MinDistanceBetween() const { return Required(minDistanceBetween, "MinDistanceBetweenJson"); }

protected:
    float DrawRange(const BonusBoxSpawnHelperData& helperData) const;

private:
    // World units.
    std::optional<float> offsetMin;
    std::optional<float> offsetMax;
    std::optional<float> minDistanceBetween;
};

// Drops a box between the two teams, at a random distance from one of them and `OffsetY` lower.
class BetweenTanksSpawnConfig final : public BonusBoxOffsetSpawnConfig {
public:
    static void Describe(engine::Schema<BetweenTanksSpawnConfig>& schema);

    // Whether the distance is measured from the acting team rather than from its opponent.
    bool TargetActingTank() const { return Required(targetActingTank, "TargetActingTank") == 1; }
    float OffsetY() const { return Required(offsetY, "OffsetYJson"); }
    bool TestAvailability(const BonusBoxSpawnHelperData& helperData) const override;
    engine::Vec2 GetTargetPosition(const BonusBoxSpawnHelperData& helperData) const override;

private:
    const char* ClassName() const override { return "BetweenTanksSpawnConfig"; }

    std::optional<int> targetActingTank;
    std::optional<float> offsetY;
};

// Drops a box between the acting team and the nearer edge of the sea.
class BonusBoxNearEdgeSpawnConfig final : public BonusBoxOffsetSpawnConfig {
public:
    bool TestAvailability(const BonusBoxSpawnHelperData& helperData) const override;
    engine::Vec2 GetTargetPosition(const BonusBoxSpawnHelperData& helperData) const override;

private:
    const char* ClassName() const override { return "BonusBoxNearEdgeSpawnConfig"; }
};

// No "Type" of a document selects this one.
class BonusBoxOnTankSpawnConfig final : public BonusBoxBaseSpawnConfig {
public:
    static void Describe(engine::Schema<BonusBoxOnTankSpawnConfig>& schema);

    float OffsetY() const { return Required(offsetY, "OffsetYJson"); }
    bool TestAvailability(const BonusBoxSpawnHelperData&) const override { return true; }
    engine::Vec2 GetTargetPosition(const BonusBoxSpawnHelperData& helperData) const override;

private:
    const char* ClassName() const override { return "BonusBoxOnTankSpawnConfig"; }

    std::optional<float> offsetY;
};

// The values of a rule's "Type".
namespace BonusBoxSpawnConfigTypes {
inline constexpr auto BetweenTanksTargetActingType = "BetweenTanksTargetActing";
inline constexpr auto BetweenTanksTargetOpponentType = "BetweenTanksTargetOpponent";
inline constexpr auto BetweenTankAndEdgeType = "BetweenTankAndEdge";
inline constexpr std::array AllConstantValues = {BetweenTanksTargetActingType, BetweenTanksTargetOpponentType,
                                                 BetweenTankAndEdgeType};
}  // namespace BonusBoxSpawnConfigTypes

// Each element names its rule in "Type", one of BonusBoxSpawnConfigTypes.
struct BonusBoxSpawnConfigList {
    std::vector<std::shared_ptr<const BonusBoxBaseSpawnConfig>> configs;
};

// Every rule for where a box may drop, in document order.
class BonusBoxSpawnSettingsContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<BonusBoxSpawnSettingsContainer>& schema);

    const std::vector<std::shared_ptr<const BonusBoxBaseSpawnConfig>>& AllConfigs() const {
        return RequiredMember(configs, "AllConfigs", "BonusBoxSpawnSettingsContainer").configs;
    }

private:
    std::optional<BonusBoxSpawnConfigList> configs;
};

}  // namespace game::content

namespace engine {
// Reads the rules by their "Type"; writing them is not supported.
ENGINE_DECLARE_CODEC(game::content::BonusBoxSpawnConfigList);
}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "game/content/settings/settings_container.h"
#include "game/enums.h"

namespace game::content {

// What each result of a battle earns in one mode. A result that is not listed earns nothing.
using GameModeReward = engine::OrderedMap<LevelResultType, int>;

// The medals that each mode's results earn, from the modes set's document.
class GameModeRewardsContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<GameModeRewardsContainer>& schema);

    // Throws for a mode that is not listed.
    int TryGetMedals(GameMode gameMode, LevelResultType levelResultType) const;

private:
    Table<GameMode, GameModeReward> medalRewards;
};

namespace tournament {

// The form with tournament points. No shipped document has it.
class GameModeRewardsContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<GameModeRewardsContainer>& schema);

    int TryGetMedals(GameMode gameMode, LevelResultType levelResultType) const;
    int TryGetTournamentPoints(GameMode gameMode, LevelResultType levelResultType) const;

private:
    Table<GameMode, GameModeReward> medalRewards;
    Table<GameMode, GameModeReward> tournamentPointsRewards;
};

}  // namespace tournament

// A pool that may follow another, with its weight in the draw.
class WeightedPoolId {
public:
    static void Describe(engine::Schema<WeightedPoolId>& schema);

    const std::string& PoolId() const;
    int Weight() const;

private:
    std::optional<std::string> poolId;
    std::optional<int> weight;
};

// A reward pool in one tier, and the pools that may follow it.
class LevelResultPoolReward {
public:
    static void Describe(engine::Schema<LevelResultPoolReward>& schema);

    const std::string& Id() const;
    int Tier() const;
    const std::vector<WeightedPoolId>& NextPoolIds() const;
    std::string GetNextRandomPoolId() const;

private:
    std::optional<std::string> id;
    std::optional<int> tier;
    std::optional<std::vector<WeightedPoolId>> nextPoolIds;
};

// Tiers count from 0 in the order in which the document first mentions them, whatever their "Tier" numbers.
class LevelResultPoolRewardsContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<LevelResultPoolRewardsContainer>& schema);

    void Initialize();

    const auto& Configs() const {
        return RequiredMember(configs, "Configs", "LevelResultPoolRewardsContainer");
    }
    int TotalTiers() const { return static_cast<int>(tiers.size()); }
    int TierCooldownMinutes() const;
    int GetNextTier(int currentTier) const;
    // The tier's first entry for an empty id.
    const LevelResultPoolReward& GetReward(int tier, std::string_view id) const;

private:
    std::optional<std::vector<LevelResultPoolReward>> configs;
    std::optional<int> tierCooldownMinutes;
    std::vector<std::vector<LevelResultPoolReward>> tiers;
};

}  // namespace game::content

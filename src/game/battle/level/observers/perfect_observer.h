#pragma once

#include <set>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace game::arena {
class LevelFlowEvents;
}  // namespace game::arena

namespace game::vehicles {
class VehicleController;
}

namespace game::weapons {
struct DamageData;
}

namespace game::level {

class PerfectEvents;
class Team;
class TeamManager;
class VehicleEntity;

// Shares of a ship's full damage, and of its health.
struct PerfectObserverConfig {
    static void Describe(engine::Schema<PerfectObserverConfig>& schema);

    float minDamageFractionForPerfectShot = 0.9f;
    float minDamageFractionForCriticalHit = 0.7f;
    float minDamageFractionForHit = 0.5f;
    float maxHealthMultiplierForToughNut = 0.15f;
};

// Praises the turns of a side that shows perfects: how close a first hit landed, combos of hits, a leader
// that fights on with little health, an empty tank.
class PerfectObserver final : public engine::Component {
public:
    static constexpr int HitsPerTurnToShowPerfectShot = 1;
    static constexpr int HitsPerTurnToShowCombo = 2;

    static void Describe(engine::Schema<PerfectObserver>& schema);

    void Initialize(arena::LevelFlowEvents& levelFlowEvents, PerfectEvents& perfectEvents,
                    TeamManager& teamManager);
    // Safe to repeat.
    void Deinitialize();

private:
    // The defaults without a record.
    PerfectObserverConfig Config() const;
    bool ShowsPerfects(const Team& team) const;
    void HandleTurnStarted(Team& team);
    void HandleShootCompleted(Team& team);
    void HandlePlayerActionStarted(VehicleEntity* vehicle);
    void HandleFuelRanOut(Team& team);
    void HandleOpponentDamaged(const weapons::DamageData& damage);
    // From exactly the objects that the turn subscribed to.
    void RemoveTurnSubscriptions();

    engine::Asset<PerfectObserverConfig> observerConfig;

    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<PerfectEvents> perfectEvents;
    engine::Ref<TeamManager> teamManager;
    engine::Ref<Team> actingTeam;
    engine::Ref<Team> subscribedTeam;
    engine::Ref<vehicles::VehicleController> subscribedOpponent;
    bool isSubscribedToActions = false;
    int hitsPerTurn = 0;
    std::set<const VehicleEntity*> toughNutShown;
};

}  // namespace game::level

/*
 * Watches each turn of a side that shows perfects and raises praise through PerfectEvents. A turn
 * start resets the hit count and subscribes to player actions, to the acting team's fuel and to
 * the opponent's damage; the completed shot or the next turn start removes these again. Hits are
 * judged by their order within the turn, so hitsPerTurn must be reset before the new turn's
 * subscriptions are made. The tough nut praise instead remembers its ships from Initialize to
 * Deinitialize.
 */
#include "game/battle/level/observers/perfect_observer.h"

#include "engine/scene/schema.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/observers/perfect_events.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/weapons/damage/damage.h"
#include "game/battle/weapons/shot_data.h"

namespace game::level {

void PerfectObserverConfig::Describe(engine::Schema<PerfectObserverConfig>& schema) {
    schema.Field("minDamageFractionForPerfectShot", &PerfectObserverConfig::minDamageFractionForPerfectShot)
        .Field("minDamageFractionForCriticalHit", &PerfectObserverConfig::minDamageFractionForCriticalHit)
        .Field("minDamageFractionForHit", &PerfectObserverConfig::minDamageFractionForHit)
        .Field("maxHealthMultiplierForToughNut", &PerfectObserverConfig::maxHealthMultiplierForToughNut);
}

void PerfectObserver::Describe(engine::Schema<PerfectObserver>& schema) {
    schema.Field("observerConfig", &PerfectObserver::observerConfig);
}

// Read afresh on each use and returned by value, so a missing asset falls back to the defaults in
// the struct.
PerfectObserverConfig PerfectObserver::Config() const {
    return observerConfig ? *observerConfig : PerfectObserverConfig();
}

void PerfectObserver::Initialize(arena::LevelFlowEvents& flow, PerfectEvents& perfects, TeamManager& teams) {
    levelFlowEvents = flow;
    perfectEvents = perfects;
    teamManager = teams;
    // Forgets the ships praised earlier, so each can earn the tough nut once more. The set holds
    // bare pointers that serve only as keys and are not dereferenced.
    toughNutShown.clear();
    flow.OnTurnStarted.Add(this, &PerfectObserver::HandleTurnStarted);
    flow.OnShootCompleted.Add(this, &PerfectObserver::HandleShootCompleted);
}

void PerfectObserver::Deinitialize() {
    RemoveTurnSubscriptions();
    toughNutShown.clear();
    if (levelFlowEvents) {
        levelFlowEvents->OnTurnStarted.Remove(this, &PerfectObserver::HandleTurnStarted);
        levelFlowEvents->OnShootCompleted.Remove(this, &PerfectObserver::HandleShootCompleted);
    }
    levelFlowEvents = nullptr;
    actingTeam = nullptr;
}

bool PerfectObserver::ShowsPerfects(const Team& team) const {
    // A team without presentation settings shows no perfects.
    return team.PresentationSettings() && team.PresentationSettings()->isPerfectsVisible;
}

void PerfectObserver::HandleTurnStarted(Team& team) {
    // A turn that ended without a shot left its subscriptions on.
    RemoveTurnSubscriptions();
    hitsPerTurn = 0;
    // Set before the visibility test, so that the acting team is known at the end of the shot for
    // either kind of side.
    actingTeam = team;
    if (!ShowsPerfects(team)) {
        return;
    }
    levelFlowEvents->OnPlayerActionStarted.Add(this, &PerfectObserver::HandlePlayerActionStarted);
    isSubscribedToActions = true;
    team.Events().OnFuelRanOut.Add(this, &PerfectObserver::HandleFuelRanOut);
    // The team and the opponent's controller are remembered for the removal, which must reach the
    // objects subscribed to here even if others are in play by then.
    subscribedTeam = team;
    if (VehicleEntity* opponent = teamManager->OpponentVehicleEntity()) {
        opponent->Controller().ReadOnlyVehicleEvents().OnVehicleDamaged.Add(
            this, &PerfectObserver::HandleOpponentDamaged);
        subscribedOpponent = opponent->Controller();
    }
}

void PerfectObserver::HandleShootCompleted(Team&) {
    // A side that shows no perfects subscribed to nothing this turn, so there is nothing to
    // remove.
    if (actingTeam && ShowsPerfects(*actingTeam)) {
        RemoveTurnSubscriptions();
    }
    actingTeam = nullptr;
}

void PerfectObserver::RemoveTurnSubscriptions() {
    if (isSubscribedToActions && levelFlowEvents) {
        levelFlowEvents->OnPlayerActionStarted.Remove(this, &PerfectObserver::HandlePlayerActionStarted);
    }
    isSubscribedToActions = false;
    if (subscribedTeam) {
        subscribedTeam->Events().OnFuelRanOut.Remove(this, &PerfectObserver::HandleFuelRanOut);
    }
    subscribedTeam = nullptr;
    if (subscribedOpponent) {
        subscribedOpponent->ReadOnlyVehicleEvents().OnVehicleDamaged.Remove(
            this, &PerfectObserver::HandleOpponentDamaged);
    }
    subscribedOpponent = nullptr;
}

void PerfectObserver::HandlePlayerActionStarted(VehicleEntity* vehicle) {
    // The action may come without a vehicle. A ship that was praised already is skipped, while one
    // with too much health is not recorded and is tested again at its next action.
    if (!vehicle || toughNutShown.contains(vehicle)) {
        return;
    }
    const vehicles::VehicleController& controller = vehicle->Controller();
    // With the default 0.15 and a maximum of 200 the limit is 30, so 30 health earns the praise
    // and 31 does not.
    if (static_cast<float>(controller.CurrentHealthPoints()) <=
        Config().maxHealthMultiplierForToughNut * static_cast<float>(controller.MaxHealthPoints())) {
        toughNutShown.insert(vehicle);
        perfectEvents->CreatePerfect(PerfectIds::ToughNut);
    }
}

void PerfectObserver::HandleFuelRanOut(Team&) {
    perfectEvents->CreatePerfect(PerfectIds::NoFuel);
}

void PerfectObserver::HandleOpponentDamaged(const weapons::DamageData& damage) {
    // Each damage event counts, whatever its source, so the first one has the number 1 in the
    // tests below.
    ++hitsPerTurn;
    // shotData is read only after IsShotDamage has confirmed that the damage came from a shot.
    if (damage.IsShotDamage() && damage.shotData->IsCurrentIterationFirstDamaging()) {
        if (hitsPerTurn == HitsPerTurnToShowPerfectShot) {
            // Tested from the highest limit down, so only the best match is praised. With the
            // defaults a fraction of 0.95 is a perfect shot, 0.75 a critical hit, 0.5 a hit, and
            // 0.4 earns nothing.
            const PerfectObserverConfig config = Config();
            const float fraction = damage.distanceFraction;
            if (fraction >= config.minDamageFractionForPerfectShot) {
                perfectEvents->CreatePerfect(PerfectIds::PerfectShot);
            } else if (fraction >= config.minDamageFractionForCriticalHit) {
                perfectEvents->CreatePerfect(PerfectIds::CriticalHit);
            } else if (fraction >= config.minDamageFractionForHit) {
                perfectEvents->CreatePerfect(PerfectIds::Hit);
            }
        }
    } else {
        // Damage from elsewhere, or later damage of the same iteration, is praised as a plain hit
        // whatever its fraction or number in the turn.
        perfectEvents->CreatePerfect(PerfectIds::Hit);
    }
    // Comes on top of any praise above: the second hit raises a combo of 2, the third a combo of
    // 3.
    if (hitsPerTurn >= HitsPerTurnToShowCombo) {
        perfectEvents->CreateComboPerfect(hitsPerTurn);
    }
}

}  // namespace game::level

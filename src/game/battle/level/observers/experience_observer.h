#pragma once

#include "engine/scene/component.h"

namespace game::arena {
class LevelFlowEvents;
}  // namespace game::arena

namespace game::meta {
class IExperienceBonusService;
}

namespace game::objects {
class TerrainObjectEvents;
}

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

// Registers what the player's side does in its turns with the experience bonus service: the damage it deals,
// the animals and props it destroys, the perfect shots it lands. Every turn of a player-driven leader counts,
// whichever ship of the column leads.
class ExperienceObserver final : public engine::Component {
public:
    static void Describe(engine::Schema<ExperienceObserver>&) {}

    void Initialize(meta::IExperienceBonusService& experienceBonusService,
                    objects::TerrainObjectEvents& terrainObjectEvents, PerfectEvents& perfectEvents,
                    arena::LevelFlowEvents& levelFlowEvents, TeamManager& teamManager);
    // Safe to repeat; nothing registers afterwards.
    void Deinitialize();

private:
    bool IsPlayersTurn() const;
    void HandleTurnStarted(Team& team);
    void HandleShootCompleted(Team& team);
    void HandleOpponentDamaged(const weapons::DamageData& damage);
    void HandlePerfectCreated(const std::string& perfectId);
    void HandleAnimalDestroyed();
    void HandleStaticObjectDestroyed();
    // From exactly the objects that the turn subscribed to.
    void RemoveTurnSubscriptions();

    engine::Ref<meta::IExperienceBonusService> experienceBonusService;
    engine::Ref<objects::TerrainObjectEvents> terrainObjectEvents;
    bool isSubscribedToObjects = false;
    engine::Ref<PerfectEvents> perfectEvents;
    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<TeamManager> teamManager;
    engine::Ref<vehicles::VehicleController> subscribedOpponent;
    bool isSubscribedToPerfects = false;
    float currentOpponentInitialHealthPoints = 0;  // The subscribed opponent's full health.
};

}  // namespace game::level

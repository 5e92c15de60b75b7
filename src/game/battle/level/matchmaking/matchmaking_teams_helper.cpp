/*
 * Settles for each side who drives and which way the tank faces, and draws a rank around a base.
 * GetVehicleActorType looks the side up in the default layout and passes the result through
 * OverrideActorType, so the developer overrides have the last word. Nothing is stored between
 * calls.
 */
#include "game/battle/level/matchmaking/matchmaking_teams_helper.h"

#include <algorithm>

#include "engine/core/enum.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "game/battle/level/matchmaking/matchmaking_data.h"
#include "game/overrides/override_dev_content_properties.h"

namespace game::level::MatchmakingTeamsHelper {

ActorType OverrideActorType(TeamType team, ActorType actorType) {
    const overrides::OverrideDevContentProperties& overrides = overrides::DevOverrides();
    std::optional<bool> isPlayer;
    switch (team) {
        case TeamType::Left:
            isPlayer = overrides.left.isPlayerControlled;
            break;
        case TeamType::Right:
            isPlayer = overrides.right.isPlayerControlled;
            break;
        default:
            throw MatchmakingException(engine::Format("Unknown team value: {0}", engine::EnumName(team)));
    }
    // Unset differs from false: unset keeps the type passed in, while false forces the computer
    // even onto the side the player holds by default.
    if (!isPlayer) {
        return actorType;
    }
    return *isPlayer ? ActorType::Player : ActorType::Ai;
}

ActorType GetVehicleActorType(TeamType team) {
    const auto found =
        std::ranges::find(DefaultVehicleActorsLayout, team, &std::pair<TeamType, ActorType>::first);
    // A side missing from the layout fails here, before the overrides are read.
    if (found == DefaultVehicleActorsLayout.end()) {
        throw MatchmakingException(
            engine::Format("Couldn't find team {0} in default layout", engine::EnumName(team)));
    }
    return OverrideActorType(team, found->second);
}

vehicles::VehicleDirection GetTankDirection(TeamType team) {
    switch (team) {
        case TeamType::Left:
            return vehicles::VehicleDirection::Right;
        case TeamType::Right:
            return vehicles::VehicleDirection::Left;
        default:
            throw MatchmakingException(engine::Format("Unexpected team: {0}", engine::EnumName(team)));
    }
}

int GetAiRank(int minOffset, int maxOffset, int baseRank, int maxRank) {
    // With base 1, offsets -3 and 2 and maximum 10, the draw is -3 to 1 and the sum -2 to 2, so
    // the result is 0 to 2. The maximum must not be below 0, as std::clamp needs ordered bounds.
    return std::clamp(baseRank + engine::Random().Range(minOffset, maxOffset), 0, maxRank);
}

}  // namespace game::level::MatchmakingTeamsHelper

#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "game/enums.h"

namespace game::level {

struct VehicleCreationData;

// One record for each vehicle of each side. Copies of the map share the records, and the share is real: the
// team manager writes each vehicle's place into its record, and the level's result, the result screens and
// the vehicles themselves read those same records.
using MatchmakingData = std::map<TeamType, std::vector<std::shared_ptr<VehicleCreationData>>>;

class MatchmakingException : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// Decides who fights in the next battle of one game mode.
class IMatchmakingManager {
public:
    virtual ~IMatchmakingManager() = default;
    virtual MatchmakingData GetMatchmakingData() = 0;
};

}  // namespace game::level

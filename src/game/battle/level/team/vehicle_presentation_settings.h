#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/math.h"
#include "engine/core/schema_fwd.h"
#include "game/enums.h"

namespace game::level {

// How much of a team's turn is shown, said and felt: the player's gets everything, the computer's little.
struct VehiclePresentationSettings {
    static void Describe(engine::Schema<VehiclePresentationSettings>& schema);

    bool isControlsVisible = false;
    bool isPerfectsVisible = false;
    bool isAimTrajectoryVisible = false;
    bool isAimInfoVisible = false;
    bool isAffectSoundEnabled = false;
    bool isTapticsEnabled = false;
    bool isAudioAnnouncersEnabled = false;
    engine::Color hpBarColor;
    std::vector<LevelType> showTankHpBarsInLevelType;
};

// The presentation of the vehicles that one kind of actor drives.
struct VehiclePresentationSettingsByActorType {
    static void Describe(engine::Schema<VehiclePresentationSettingsByActorType>& schema);

    ActorType actorType = ActorType::None;
    engine::Asset<VehiclePresentationSettings> presentationSettings;
};

}  // namespace game::level

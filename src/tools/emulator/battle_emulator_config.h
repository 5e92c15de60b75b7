#pragma once

#include <optional>
#include <string>

#include "engine/core/schema_fwd.h"
#include "game/overrides/override_dev_content_properties.h"

namespace tools::emulator {

// What one run of the battle emulator fights: the same terrain and line-up, battle after battle. A file
// given to `ferrowind-dev emulate` holds these fields by name; what it leaves out keeps the value here.
struct BattleEmulatorConfig {
    static void Describe(engine::Schema<BattleEmulatorConfig>& schema);

    // Throws std::invalid_argument naming the first field that cannot be fought.
    void Validate() const;

    int battlesCount = 5;
    int maxRoundsInBattle = 20;  // Turns of either side, after which a battle is a draw.
    float timeScale = 1;         // Game seconds per real second while the battles run.
    std::string terrainName = "Canyon";
    std::string leftTankId = "viking";
    int leftAiDifficulty = 1;
    int leftTankUpgradesLevel = 1;
    int leftAiRank = 1;
    int leftTankPromotion = 1;
    // Without one, a side sails with its ship's own weapons and skin.
    std::optional<game::overrides::EmulatorEquipment> leftTankEquipment;
    std::string rightTankId = "viking";
    int rightAiDifficulty = 1;
    int rightTankUpgradesLevel = 1;
    int rightAiRank = 1;
    int rightTankPromotion = 1;
    std::optional<game::overrides::EmulatorEquipment> rightTankEquipment;
};

}  // namespace tools::emulator

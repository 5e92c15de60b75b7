/*
 * Gives the emulator's settings their names for the schema and checks the numbers a run depends
 * on. Describe and Validate are separate steps: values read through the schema are not checked
 * until Validate is called.
 */
#include "tools/emulator/battle_emulator_config.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/scene/schema.h"

namespace tools::emulator {

// These strings are the keys a config file uses, so changing one changes what existing files must
// say, and a new setting needs an entry here before a file can set it.
void BattleEmulatorConfig::Describe(engine::Schema<BattleEmulatorConfig>& schema) {
    schema.Field("battlesCount", &BattleEmulatorConfig::battlesCount)
        .Field("maxRoundsInBattle", &BattleEmulatorConfig::maxRoundsInBattle)
        .Field("timeScale", &BattleEmulatorConfig::timeScale)
        .Field("terrainName", &BattleEmulatorConfig::terrainName)
        .Field("leftTankId", &BattleEmulatorConfig::leftTankId)
        .Field("leftAiDifficulty", &BattleEmulatorConfig::leftAiDifficulty)
        .Field("leftTankUpgradesLevel", &BattleEmulatorConfig::leftTankUpgradesLevel)
        .Field("leftAiRank", &BattleEmulatorConfig::leftAiRank)
        .Field("leftTankPromotion", &BattleEmulatorConfig::leftTankPromotion)
        .Field("leftTankEquipment", &BattleEmulatorConfig::leftTankEquipment)
        .Field("rightTankId", &BattleEmulatorConfig::rightTankId)
        .Field("rightAiDifficulty", &BattleEmulatorConfig::rightAiDifficulty)
        .Field("rightTankUpgradesLevel", &BattleEmulatorConfig::rightTankUpgradesLevel)
        .Field("rightAiRank", &BattleEmulatorConfig::rightAiRank)
        .Field("rightTankPromotion", &BattleEmulatorConfig::rightTankPromotion)
        .Field("rightTankEquipment", &BattleEmulatorConfig::rightTankEquipment);
}

// Stops at the first bad field, in the order of the calls below. A battlesCount of 0 gives
// "battlesCount must be at least 1, not 0", whatever the later fields hold.
void BattleEmulatorConfig::Validate() const {
    const auto requireAtLeastOne = [](std::string_view field, int value) {
        if (value < 1) {
            throw std::invalid_argument(fmt::format("{} must be at least 1, not {}", field, value));
        }
    };
    requireAtLeastOne("battlesCount", battlesCount);
    requireAtLeastOne("maxRoundsInBattle", maxRoundsInBattle);
    requireAtLeastOne("leftTankUpgradesLevel", leftTankUpgradesLevel);
    requireAtLeastOne("rightTankUpgradesLevel", rightTankUpgradesLevel);
    // Written as a negated comparison so that NaN is refused as well: `timeScale <= 0` would be
    // false for it and let it pass.
    if (!(timeScale > 0)) {
        throw std::invalid_argument(fmt::format("timeScale must be above 0, not {}", timeScale));
    }
}

}  // namespace tools::emulator

#include "game/battle/level/matchmaking/vehicle_creation_data.h"

#include "engine/core/enum.h"
#include "engine/core/text.h"

namespace game::level {

namespace {

// A record of the developer overrides may lack a skin; its log line then shows none.
std::string SkinIdOf(const meta::SkinEquipmentData& skin) {
    try {
        return skin.Id();
    } catch (const meta::EquipmentDataException&) {
        return {};
    }
}

std::string WeaponsText(const std::vector<meta::WeaponEquipmentData>& weapons) {
    std::string text;
    for (const auto& weapon : weapons) {
        if (!text.empty()) {
            text += ",";
        }
        text += "(" + weapon.Id() + ", " + engine::ToText(weapon.WeaponLevel()) + ", " +
                engine::EnumName(weapon.GetWeaponRarity()) + ")";
    }
    return text;
}

}  // namespace

std::string VehicleCreationData::ToString() const {
    std::string text = "Level: " + engine::ToText(level) + ", Weapons: " + WeaponsText(weapons) + ", ";
    text +=
        "Id: " + id + ", Skin: " + SkinIdOf(skin) + ", TankRarity: " + engine::EnumName(tankRarity) + ", ";
    text += "TankType: " + engine::EnumName(tankType) + ", ActorType: " + engine::EnumName(actorType) +
            ", SpawnSplinePositionNormalized: " + engine::ToText(spawnSplinePositionNormalized) + ", ";
    text += "SpawnDirection: " + engine::EnumName(spawnDirection) + ", Rank: " + engine::ToText(rank) + "-" +
            engine::ToText(rankCounter) + ", Power: " + engine::ToText(power);
    return AppendAiInfo(std::move(text));
}

std::string VehicleCreationData::ToShortString() const {
    std::string text = "Level: " + engine::ToText(level) + ", Weapons: " + WeaponsText(weapons) + ", ";
    text +=
        "Id: " + id + ", Skin: " + SkinIdOf(skin) + ", TankRarity: " + engine::EnumName(tankRarity) + ", ";
    text += "TankType: " + engine::EnumName(tankType) + ", ActorType: " + engine::EnumName(actorType) +
            ", Rank: " + engine::ToText(rank) + "-" + engine::ToText(rankCounter) + ", ";
    text += "Power: " + engine::ToText(power);
    return AppendAiInfo(std::move(text));
}

std::string VehicleCreationData::AppendAiInfo(std::string text) const {
    if (aiDifficulty == 0) {
        return text;
    }
    text += ", AiDifficulty: " + engine::ToText(aiDifficulty);
    if (UsesLevelMultipliers()) {
        // The damage and armour multipliers stay out of the line.
        text += ", LevelMultiplier: " + engine::ToText(levelMultiplier);
        text += ", HealthMultiplier: " + engine::ToText(healthMultiplier);
    }
    return text;
}

}  // namespace game::level

/*
 * Turns a vehicle record into one line of labelled text. ToString and ToShortString each join the
 * common fields piece by piece, then hand the text to AppendAiInfo, which adds the difficulty and
 * the level multipliers when there is a difficulty to show.
 */
#include "game/battle/level/matchmaking/vehicle_creation_data.h"

#include "engine/core/enum.h"
#include "engine/core/text.h"

namespace game::level {

namespace {

// A record of the developer overrides may lack a skin; its log line then shows none.
std::string SkinIdOf(const meta::SkinEquipmentData& skin) {
    // Only this exception becomes an empty id; any other error still reaches the caller of the log
    // method.
    try {
        return skin.Id();
    } catch (const meta::EquipmentDataException&) {
        return {};
    }
}

// Two weapons read "(id, level, rarity),(id, level, rarity)". An empty list gives an empty text,
// so the "Weapons" label then stands with nothing after it.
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
    using engine::EnumName;
    using engine::Format;
    std::string text = Format("{0}: {1}, {2}: {3}, ", "Level", level, "Weapons", WeaponsText(weapons));
    text += Format("{0}: {1}, {2}: {3}, {4}: {5}, ", "Id", id, "Skin", SkinIdOf(skin), "TankRarity",
                   EnumName(tankRarity));
    text += Format("{0}: {1}, {2}: {3}, {4}: {5}, ", "TankType", EnumName(tankType), "ActorType",
                   EnumName(actorType), "SpawnSplinePositionNormalized", spawnSplinePositionNormalized);
    // Rank and counter share one label with a dash between them: rank 7 with counter 2 reads
    // "Rank: 7-2".
    text += Format("{0}: {1}, {2}: {3}-{4}, {5}: {6}", "SpawnDirection", EnumName(spawnDirection), "Rank",
                   rank, rankCounter, "Power", power);
    return AppendAiInfo(std::move(text));
}

std::string VehicleCreationData::ToShortString() const {
    using engine::EnumName;
    using engine::Format;
    std::string text = Format("{0}: {1}, {2}: {3}, ", "Level", level, "Weapons", WeaponsText(weapons));
    text += Format("{0}: {1}, {2}: {3}, {4}: {5}, ", "Id", id, "Skin", SkinIdOf(skin), "TankRarity",
                   EnumName(tankRarity));
    text += Format("{0}: {1}, {2}: {3}, {4}: {5}-{6}, ", "TankType", EnumName(tankType), "ActorType",
                   EnumName(actorType), "Rank", rank, rankCounter);
    text += Format("{0}: {1}", "Power", power);
    return AppendAiInfo(std::move(text));
}

std::string VehicleCreationData::AppendAiInfo(std::string text) const {
    // Difficulty 0 ends the line here, even when level multipliers are set.
    if (aiDifficulty == 0) {
        return text;
    }
    text = engine::Format("{0}, {1}: {2}", text, "AiDifficulty", aiDifficulty);
    // One of the four multipliers being present is enough, whatever its value, so either of the
    // two printed here may itself be unset.
    if (UsesLevelMultipliers()) {
        // The damage and armour multipliers stay out of the line.
        text += engine::Format(", {0}: {1}", "LevelMultiplier", levelMultiplier);
        text += engine::Format(", {0}: {1}", "HealthMultiplier", healthMultiplier);
    }
    return text;
}

}  // namespace game::level

#pragma once

#include <string>
#include <vector>

#include "game/content/settings/settings_container.h"
#include "game/enums.h"

namespace game::content {

// The scripted opponent of one battle.
class MatchmakingLevelOverride {
public:
    static void Describe(engine::Schema<MatchmakingLevelOverride>& schema);

    int Level() const { return RequiredMember(battle, "Level", ClassName); }  // The battle's number, from 1.
    // Empty when any ship will do.
    const std::string& OverrideTankId() const { return tankId; }
    int AiLevel() const { return RequiredMember(aiLevel, "AiLevel", ClassName); }
    int ShipLevel() const { return RequiredMember(shipLevel, "ShipLevel", ClassName); }
    float HealthMultiplier() const { return RequiredMember(health, "HealthMultiplier", ClassName); }
    float DamageMultiplier() const { return RequiredMember(damage, "DamageMultiplier", ClassName); }
    float ArmorMultiplier() const { return RequiredMember(armor, "ArmorMultiplier", ClassName); }
    int Power() const { return RequiredMember(power, "Power", ClassName); }
    const std::vector<std::string>& WeaponIds() const {
        return RequiredMember(weaponIds, "WeaponIdsJson", ClassName);
    }

    std::string ToString() const;

private:
    static constexpr auto ClassName = "MatchmakingLevelOverride";

    std::optional<int> battle;
    std::string tankId;
    std::optional<int> aiLevel;
    std::optional<int> shipLevel;
    std::optional<float> health;
    std::optional<float> damage;
    std::optional<float> armor;
    std::optional<int> power;
    std::optional<std::vector<std::string>> weaponIds;
};

// Every look-up fails while two overrides name the same battle.
class MatchmakingLevelOverridesContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<MatchmakingLevelOverridesContainer>& schema);

    const auto& Configs() const {
        return RequiredMember(configs, "Configs", "MatchmakingLevelOverridesContainer");
    }
    bool OverrideExists(int level) const { return IndexByLevel().Contains(level); }
    const MatchmakingLevelOverride& GetOverrideByLevel(int level) const;

private:
    // Each battle's override, by its place in the list; throws while two name the same battle.
    engine::OrderedMap<int, std::size_t> IndexByLevel() const;

    std::optional<std::vector<MatchmakingLevelOverride>> configs;
};

// The player's ship, as adaptive matchmaking weighs it.
struct BaseMatchmakingPreset {
    TankRarity rarity = TankRarity::None;
    int power = 0;
    TankType type = TankType::None;
    int level = 0;
    int promotion = 0;
};

}  // namespace game::content

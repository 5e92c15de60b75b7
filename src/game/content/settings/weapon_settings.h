#pragma once

#include <string>
#include <vector>

#include "game/content/settings/settings_container.h"
#include "game/enums.h"

namespace game::content {

// The flight and damage values that a fired weapon's components read. Distances are in world units.
class ExternalWeaponSettings : public IdentifiedRecord {
public:
    static void Describe(engine::Schema<ExternalWeaponSettings>& schema);

    float Gravity() const { return Required(gravity, "Gravity"); }
    float MaxSpeed() const { return Required(maxSpeed, "MaxSpeed"); }
    float ActivationDistance() const { return Required(activationDistance, "ActivationDistance"); }
    float Speed() const { return Required(speed, "Speed"); }
    float AngleSpread() const { return angleSpread; }
    float CutoutRadius() const { return Required(cutoutRadius, "CutoutRadius"); }
    float SplashRadius() const { return Required(splashRadius, "SplashRadius"); }
    float PushForce() const { return Required(pushForce, "PushForce"); }
    int Count() const { return count; }
    std::vector<int> Damage() const;  // By level, and never empty.
    float ShotDistance() const { return shotDistance; }
    // The record whose damage the upgrade popup shows in place of this one's.
    const std::optional<std::string>& TargetDamageId() const { return targetDamageId; }

    // The area affects that the weapon leaves, by weapon level: each level listed holds up to the next one.
    // Empty for a weapon that leaves none.
    const engine::OrderedMap<int, float>& AffectRadius() const { return affectRadius; }
    const engine::OrderedMap<int, int>& AffectLifetimeRounds() const { return affectLifetimeRounds; }
    const engine::OrderedMap<int, float>& AffectSpeedMultiplier() const { return affectSpeedMultiplier; }
    const engine::OrderedMap<int, int>& AffectDamage() const { return affectDamage; }

private:
    std::optional<float> gravity;   // Units a second squared along y: negative pulls a shell down.
    std::optional<float> maxSpeed;  // Units a second, at full power.
    std::optional<float> activationDistance;
    std::optional<float> speed;  // Units a second.
    float angleSpread = 0;       // Degrees to each side.
    std::optional<float> cutoutRadius;
    std::optional<float> splashRadius;
    std::optional<float> pushForce;  // Handed to what the blast pushes, with how near the centre it was.
    int count = 0;
    std::string damage = "1";  // Comma-separated, one for each weapon level.
    float shotDistance = 0;    // How far a straight shot reaches.
    std::optional<std::string> targetDamageId;
    engine::OrderedMap<int, float> affectRadius;
    engine::OrderedMap<int, int> affectLifetimeRounds;
    engine::OrderedMap<int, float> affectSpeedMultiplier;
    engine::OrderedMap<int, int> affectDamage;
};

// Every weapon's flight and damage values, by weapon id.
class WeaponSettingsContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<WeaponSettingsContainer>& schema);

    const auto& Configs() const { return RequiredMember(configs, "Configs", "WeaponSettingsContainer"); }

private:
    Table<std::string, ExternalWeaponSettings> configs;
};

// A weapon as the garage and the inventories know it. Cooldowns count turns.
class ExternalWeaponConfig : public IdentifiedRecord {
public:
    static void Describe(engine::Schema<ExternalWeaponConfig>& schema);

    int MaxLevel() const { return Required(maxLevel, "MaxLevel"); }
    WeaponRarity Rarity() const { return Required(rarity, "Rarity"); }
    WeaponRarity MaxRarity() const { return Required(maxRarity, "MaxRarity"); }
    int CommonStartCooldown() const { return Required(startCooldown, "CommonStartCooldown"); }
    int CommonShotCooldown() const { return Required(shotCooldown, "CommonShotCooldown"); }
    int RandomInsanityStartCooldown() const { return Required(startMadness, "RandomInsanityStartCooldown"); }
    int RandomInsanityShotCooldown() const { return Required(shotMadness, "RandomInsanityShotCooldown"); }
    // "Direct" marks a weapon that flies straight.
    const std::string& MotionType() const { return Required(motionType, "MotionType"); }

private:
    std::optional<int> maxLevel;
    std::optional<WeaponRarity> rarity;
    std::optional<WeaponRarity> maxRarity;
    std::optional<int> startCooldown;
    std::optional<int> shotCooldown;
    std::optional<int> startMadness;
    std::optional<int> shotMadness;
    std::optional<std::string> motionType;
};

// The damage that weapons of one rarity start from.
class ExternalWeaponDamageConfig {
public:
    static void Describe(engine::Schema<ExternalWeaponDamageConfig>& schema);

    int BaseDamage() const { return RequiredMember(baseDamage, "BaseDamage", "ExternalWeaponDamageConfig"); }

private:
    std::optional<int> baseDamage;
};

// Every weapon, by weapon id, and the base damage of each rarity.
class WeaponConfigsContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<WeaponConfigsContainer>& schema);

    const auto& Configs() const { return RequiredMember(configs, "Configs", "WeaponConfigsContainer"); }
    const auto& Damages() const { return RequiredMember(damages, "Damages", "WeaponConfigsContainer"); }

private:
    Table<std::string, ExternalWeaponConfig> configs;
    Table<WeaponRarity, ExternalWeaponDamageConfig> damages;
};

// The factor that each rarity gives one weapon or artifact.
class WeaponRarityBonusConfig {
public:
    static void Describe(engine::Schema<WeaponRarityBonusConfig>& schema);

    float GetBonusByRarity(WeaponRarity rarity) const;

private:
    Table<WeaponRarity, float> bonuses;
};

// The rarity factors of every weapon or artifact, by id.
class WeaponRarityBonusContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<WeaponRarityBonusContainer>& schema);

    const auto& Configs() const { return RequiredMember(configs, "Configs", "WeaponRarityBonusContainer"); }
    const WeaponRarityBonusConfig& GetBonusConfig(std::string_view weaponId) const;

private:
    Table<std::string, WeaponRarityBonusConfig> configs;
};

// A relic as the garage knows it: its rarity, the highest it can reach, and its kind.
class ExternalArtifactConfig : public IdentifiedRecord {
public:
    static void Describe(engine::Schema<ExternalArtifactConfig>& schema);

    WeaponRarity Rarity() const { return Required(rarity, "RarityJson"); }
    WeaponRarity MaxRarity() const { return Required(maxRarity, "MaxRarity"); }
    const std::string& Type() const { return Required(type, "TypeJson"); }

private:
    std::optional<WeaponRarity> rarity;
    std::optional<WeaponRarity> maxRarity;
    std::optional<std::string> type;
};

// Every relic, by id.
class ArtifactConfigsContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<ArtifactConfigsContainer>& schema);

    const engine::OrderedMap<std::string, ExternalArtifactConfig>& Configs() const;

private:
    Table<std::string, ExternalArtifactConfig> configs;
};

}  // namespace game::content

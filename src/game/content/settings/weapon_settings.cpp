/*
 * Names the document fields behind weapons, their flight values, rarity factors and relics, and
 * looks the factors up. To get a factor, ask the container for the config of an id, then ask that
 * config for the rarity; either step throws ExternalSettingsException when it has no entry. Keys
 * are not uniform between containers: the rarity factors sit under "rarity_bonus" and the relics
 * under "artifact_configs", where the others use "Configs". A key has to match the documents, so
 * renaming a member is harmless but renaming its key is not.
 */
#include "game/content/settings/weapon_settings.h"

#include <fmt/format.h>

#include "engine/core/describe.h"
#include "engine/core/enum.h"
#include "game/services/util/collections.h"

namespace game::content {
namespace {

// In turns. No battle lasts this long, so a longer wait only means a weapon that is never ready.
constexpr engine::Limits CooldownTurns{.min = 0, .max = 100};

}  // namespace

// Two kinds of member are filled here. AngleSpread, Count, Damage and ShotDistance have defaults
// that stand until a document sets them, while numbers such as Gravity and Speed start out unset
// and their getters go through Required.
void ExternalWeaponSettings::Describe(engine::Schema<ExternalWeaponSettings>& schema) {
    schema.Field("Gravity", &ExternalWeaponSettings::gravity)
        .Field("MaxSpeed", &ExternalWeaponSettings::maxSpeed)
        .Field("ActivationDistance", &ExternalWeaponSettings::activationDistance)
        .Field("Speed", &ExternalWeaponSettings::speed)
        .Field("AngleSpread", &ExternalWeaponSettings::angleSpread)
        .Field("CutoutRadius", &ExternalWeaponSettings::cutoutRadius)
        .Field("SplashRadius", &ExternalWeaponSettings::splashRadius)
        .Field("PushForce", &ExternalWeaponSettings::pushForce)
        .Field("Count", &ExternalWeaponSettings::count)
        .Field("Damage", &ExternalWeaponSettings::damage)
        .Field("ShotDistance", &ExternalWeaponSettings::shotDistance)
        .Field("TargetDamageId", &ExternalWeaponSettings::targetDamageId)
        .Field("AffectRadius", &ExternalWeaponSettings::affectRadius)
        .Field("AffectLifetimeRounds", &ExternalWeaponSettings::affectLifetimeRounds)
        .Field("AffectSpeedMultiplier", &ExternalWeaponSettings::affectSpeedMultiplier)
        .Field("AffectDamage", &ExternalWeaponSettings::affectDamage);
}

// The text starts as "1" and not as an unset optional, so a record that gives no damage still has
// something to convert and no Required check is needed.
std::vector<int> ExternalWeaponSettings::Damage() const {
    return services::ConvertStringToArray(damage);
}

void WeaponSettingsContainer::Describe(engine::Schema<WeaponSettingsContainer>& schema) {
    schema.Base<BaseExternalSettingsContainer>().Field("Configs", &WeaponSettingsContainer::configs);
}

void ExternalWeaponConfig::Describe(engine::Schema<ExternalWeaponConfig>& schema) {
    // The four cooldowns share one range, 0 to 100 turns, handed to the schema along with the
    // member. The two Madness keys fill the values that the RandomInsanity getters return.
    schema.Field("MaxLevel", &ExternalWeaponConfig::maxLevel)
        .Field("Rarity", &ExternalWeaponConfig::rarity)
        .Field("MaxRarity", &ExternalWeaponConfig::maxRarity)
        .Field("StartCooldown", &ExternalWeaponConfig::startCooldown, CooldownTurns)
        .Field("ShotCooldown", &ExternalWeaponConfig::shotCooldown, CooldownTurns)
        .Field("StartCooldownMadness", &ExternalWeaponConfig::startMadness, CooldownTurns)
        .Field("ShotCooldownMadness", &ExternalWeaponConfig::shotMadness, CooldownTurns)
        .Field("MotionType", &ExternalWeaponConfig::motionType);
}

void ExternalWeaponDamageConfig::Describe(engine::Schema<ExternalWeaponDamageConfig>& schema) {
    schema.Field("BaseDmg", &ExternalWeaponDamageConfig::baseDamage);
}

void WeaponConfigsContainer::Describe(engine::Schema<WeaponConfigsContainer>& schema) {
    // Base damage belongs to a rarity, not to a weapon: "Configs" is keyed by weapon id and
    // "Damages" by rarity, so a weapon's rarity leads from the first table to the second.
    schema.Base<BaseExternalSettingsContainer>()
        .Field("Configs", &WeaponConfigsContainer::configs)
        .Field("Damages", &WeaponConfigsContainer::damages);
}

void WeaponRarityBonusConfig::Describe(engine::Schema<WeaponRarityBonusConfig>& schema) {
    schema.Field("Bonuses", &WeaponRarityBonusConfig::bonuses);
}

float WeaponRarityBonusConfig::GetBonusByRarity(WeaponRarity rarity) const {
    // The test is on the pointer, not on the factor, so a listed factor of 0 is returned as 0 and
    // only an unlisted rarity throws.
    if (const float* bonus = RequiredMember(bonuses, "Bonuses", "WeaponRarityBonusConfig").Find(rarity)) {
        return *bonus;
    }
    throw ExternalSettingsException(fmt::format("Bonus for rarity {} not found", engine::EnumName(rarity)));
}

void WeaponRarityBonusContainer::Describe(engine::Schema<WeaponRarityBonusContainer>& schema) {
    schema.Base<BaseExternalSettingsContainer>().Field("rarity_bonus", &WeaponRarityBonusContainer::configs);
}

const WeaponRarityBonusConfig& WeaponRarityBonusContainer::GetBonusConfig(std::string_view weaponId) const {
    if (const WeaponRarityBonusConfig* config = Configs().Find(weaponId)) {
        return *config;
    }
    throw ExternalSettingsException(fmt::format("Bonus config for id {} not found", weaponId));
}

void ExternalArtifactConfig::Describe(engine::Schema<ExternalArtifactConfig>& schema) {
    schema.Field("Rarity", &ExternalArtifactConfig::rarity)
        .Field("MaxRarity", &ExternalArtifactConfig::maxRarity)
        .Field("Type", &ExternalArtifactConfig::type);
}

void ArtifactConfigsContainer::Describe(engine::Schema<ArtifactConfigsContainer>& schema) {
    schema.Base<BaseExternalSettingsContainer>().Field("artifact_configs",
                                                       &ArtifactConfigsContainer::configs);
}

const engine::OrderedMap<std::string, ExternalArtifactConfig>& ArtifactConfigsContainer::Configs() const {
    // This asks whether the table was set at all, not whether it has entries. It must come before
    // the dereference below.
    if (!configs) {
        throw ExternalSettingsException("Artifact configs was not set");
    }
    return *configs;
}

}  // namespace game::content

#pragma once

#include <array>
#include <string>

#include "engine/assets/asset.h"
#include "engine/core/schema_fwd.h"
#include "game/enums.h"
#include "game/services/asset_link.h"

namespace engine {
struct Sprite;
}

namespace game::content {

class ExternalWeaponConfig;

// How the garage describes a weapon's flight.
struct WeaponMotionTypes {
    static constexpr auto Ballistic = "Ballistic";
    static constexpr auto Direct = "Direct";
    static constexpr auto UnderWater = "Underwater";
    static constexpr auto Activated = "Activated";
    static constexpr auto Barrel = "Barrel";

    static constexpr std::array AllConstantValues{Ballistic, Direct, UnderWater, Activated, Barrel};
};

// The icon that inventories and the aiming panel show, behind the config's interface link.
struct WeaponGuiAssets {
    engine::Asset<engine::Sprite> weaponIcon;

    static void Describe(engine::Schema<WeaponGuiAssets>& schema);
};

// The icon and the full picture of a weapon's card, loaded by weapon id from the card storage.
struct WeaponCardAssets {
    engine::Asset<engine::Sprite> weaponIcon;
    engine::Asset<engine::Sprite> fullWeaponCard;

    static void Describe(engine::Schema<WeaponCardAssets>& schema);
};

// The definition of a weapon that a player can own. Its rarities, cooldowns and motion type come from the
// entry of the same id in the settings documents; the flight and damage of each stage come from the entry
// that the stage's template names.
struct WeaponConfig {
    std::string id;
    std::string nameLocalizationKey;
    services::AssetLink assetsLink;     // To a weapons::WeaponAssets.
    services::AssetLink guiAssetsLink;  // To a WeaponGuiAssets.
    bool useDevSettings = false;
    bool canBeUsedByAi = true;

    static void Describe(engine::Schema<WeaponConfig>& schema);

    const std::string& Key() const { return id; }
    // These throw ExternalSettingsException for what the documents leave out. Cooldowns are in turns. Each
    // finds the entry anew in the settings service: a document parsed later replaces the entries, so a config
    // keeps no pointer into them, and one loaded before its document is read is still good once it is.
    const ExternalWeaponConfig& ExternalConfig() const;
    WeaponRarity Rarity() const;
    WeaponRarity MaxRarity() const;
    int CommonStartCooldown() const;
    int CommonShotCooldown() const;
    int RandomInsanityStartCooldown() const;
    int RandomInsanityShotCooldown() const;
    std::string MotionType() const;
};

}  // namespace game::content

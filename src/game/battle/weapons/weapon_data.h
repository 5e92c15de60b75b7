#pragma once

#include <optional>

#include "engine/assets/asset.h"
#include "engine/scene/template.h"
#include "game/content/configs/weapon_config.h"
#include "game/enums.h"

namespace game::weapons {

class Weapon;

// What a weapon needs in battle, behind its config's assets link: the template of its first stage.
struct WeaponAssets {
    engine::Template<Weapon> gameplayWeaponTemplate;  // The first stage.

    static void Describe(engine::Schema<WeaponAssets>& schema);
};

// A weapon as carried into one battle.
struct WeaponData {
    engine::Asset<content::WeaponConfig> config;
    engine::Asset<WeaponAssets> assets;
    engine::Asset<content::WeaponGuiAssets> guiAssets;
    int currentLevel = 0;
    std::optional<float> damageMultiplier;
    WeaponRarity rarity = WeaponRarity::None;
};

}  // namespace game::weapons

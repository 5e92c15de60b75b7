/*
 * Describes the colour scheme records to the engine, finds the schemes of a level type, loads one
 * scheme at a time and passes a scheme on to the changers of an effect. The loader needs
 * Initialize before a load, since both load calls read the storage it sets. Load sets the link,
 * the id and the scheme together, and Unload clears all three. The controller keeps no scheme: its
 * caller hands one in with each ApplyColorScheme.
 */
#include "game/battle/arena/color_scheme.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/terrain_object_spawn_config.h"
#include "game/overrides/override_dev_content_properties.h"

namespace game::arena {

void ColorScheme::Describe(engine::Schema<ColorScheme>& schema) {
    schema.Field("backgroundTemplate", &ColorScheme::backgroundTemplate)
        .Field("uiBackgroundTemplate", &ColorScheme::uiBackgroundTemplate)
        .Field("splineMeshMaterial", &ColorScheme::splineMeshMaterial)
        .Field("terrainMeshMaterial", &ColorScheme::terrainMeshMaterial)
        .Field("decalsSprites", &ColorScheme::decalsSprites)
        .Field("pebblesColor", &ColorScheme::pebblesColor)
        .Field("debrisStoneSprite", &ColorScheme::debrisStoneSprite)
        .Field("foliageSpawnConfig", &ColorScheme::foliageSpawnConfig)
        .Field("explosiveBarrelsSpawnConfig", &ColorScheme::explosiveBarrelsSpawnConfig)
        .Field("animalsSpawnConfig", &ColorScheme::animalsSpawnConfig)
        .Field("dustTankEffectRockColor", &ColorScheme::dustTankEffectRockColor)
        .Field("dustTankEffectDustColor", &ColorScheme::dustTankEffectDustColor)
        .Field("stoneDecomposeEffectStoneMaterial", &ColorScheme::stoneDecomposeEffectStoneMaterial)
        .Field("terrainDrillDustGradient", &ColorScheme::terrainDrillDustGradient)
        .Field("terrainDrillTrailGradient", &ColorScheme::terrainDrillTrailGradient)
        .Field("decalBloodColor", &ColorScheme::decalBloodColor)
        .Field("musicId", &ColorScheme::musicId);
}

void ColorSchemeConfig::Describe(engine::Schema<ColorSchemeConfig>& schema) {
    schema.Field("levelType", &ColorSchemeConfig::levelType)
        .Field("colorSchemesStorage", &ColorSchemeConfig::colorSchemesStorage)
        .Field("colorSchemesTitlesStorage", &ColorSchemeConfig::colorSchemesTitlesStorage);
}

void ColorSchemesStorage::Describe(engine::Schema<ColorSchemesStorage>& schema) {
    schema.Field("configs", &ColorSchemesStorage::configs);
}

const engine::Asset<ColorSchemeConfig>& ColorSchemesStorage::GetConfig(LevelType levelType) const {
    // Searched in list order, so if two configs have the same level type, the earlier one is used.
    for (const engine::Asset<ColorSchemeConfig>& config : configs) {
        if (config->levelType == levelType) {
            return config;
        }
    }
    throw content::ConfigNotFoundException(engine::detail::KeyText(levelType), "ColorSchemesStorage");
}

void ColorSchemeLoader::LoadById(const std::string& colorSchemeId) {
    if (!TryLoadOverride()) {
        Load(colorSchemeId);
    }
}

void ColorSchemeLoader::LoadRandom(const std::string& exceptColorSchemeId) {
    // The override wins even when it names the very id that the caller wants to avoid.
    if (TryLoadOverride()) {
        return;
    }
    const std::vector<std::string> all = colorSchemeStorage->Keys();
    if (all.empty()) {
        throw content::StorageException("There are no colour schemes to choose from.");
    }
    // A copy, so that the full list is still at hand if removing the excepted id leaves nothing.
    std::vector<std::string> ids = all;
    // From a, b and c with b excepted, a and c remain. An id that is not among the keys removes
    // nothing.
    std::erase(ids, exceptColorSchemeId);
    // A location that has a single scheme keeps it.
    if (ids.empty()) {
        ids = all;
    }
    Load(ids[engine::Random().Range(0, static_cast<int>(ids.size()))]);
}

bool ColorSchemeLoader::TryLoadOverride() {
    const std::string& overrideId = overrides::DevOverrides().colorSchemeId;
    // An override that this storage does not hold counts as none, and the caller goes on with its
    // own choice.
    if (overrideId.empty() || !colorSchemeStorage->TryGetAssetLink(overrideId)) {
        return false;
    }
    Load(overrideId);
    return true;
}

void ColorSchemeLoader::Load(const std::string& id) {
    // Taken before the other fields change: if the id is unknown and this throws, the id and
    // scheme of the earlier load stay as they were.
    colorSchemeLink = colorSchemeStorage->TakeAssetLink(id);
    currentColorSchemeId = id;
    currentColorScheme = colorSchemeLink.GetAsset<ColorScheme>();
}

void ColorSchemeLoader::Unload() {
    // Before the first load there is no link to dispose of, and Unload just resets the fields.
    if (colorSchemeLink) {
        colorSchemeLink.Dispose();
    }
    colorSchemeLink = {};
    currentColorScheme = {};
    currentColorSchemeId.clear();
}

void ColorSchemeChangersController::Describe(engine::Schema<ColorSchemeChangersController>& schema) {
    schema.Field("changers", &ColorSchemeChangersController::changers);
}

void ColorSchemeChangersController::OnCreated() {
    // A list set in the template is used as it stands; only an empty one is filled. Inactive
    // children are included, so that parts still hidden at creation get their colours too. The
    // search runs once, so a changer added below the object afterwards is not in the list.
    if (changers.empty()) {
        for (BaseColorSchemeChanger* changer :
             Object().GetComponentsInChildren<BaseColorSchemeChanger>(engine::Inactive::Include)) {
            changers.emplace_back(changer);
        }
    }
}

void ColorSchemeChangersController::ApplyColorScheme(const ColorScheme& colorScheme) {
    for (const engine::Ref<BaseColorSchemeChanger>& changer : changers) {
        changer->ApplyColorScheme(colorScheme);
    }
}

}  // namespace game::arena

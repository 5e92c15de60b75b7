#include "game/battle/arena/color_scheme.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/color_scheme_changers.h"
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

void ColorSchemeChangersController::Describe(engine::Schema<ColorSchemeChangersController>& schema) {
    schema.Field("changers", &ColorSchemeChangersController::changers);
}

void ColorSchemeChangersController::OnCreated() {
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

namespace {

void ShowRandomDecalSprite(const BaseColorSchemeChanger& changer, const ColorScheme& colorScheme) {
    if (!colorScheme.decalsSprites.empty()) {
        const int pick = engine::Random().Range(0, static_cast<int>(colorScheme.decalsSprites.size()));
        changer.Object().RequireComponent<engine::SpriteRenderer>().SetSprite(
            colorScheme.decalsSprites[pick]);
    }
}

}  // namespace

void BloodColorChanger::ApplyColorScheme(const ColorScheme& colorScheme) {
    Object().RequireComponent<engine::SpriteRenderer>().SetColor(colorScheme.decalBloodColor);
}

void DecalCrackColorChanger::ApplyColorScheme(const ColorScheme& colorScheme) {
    ShowRandomDecalSprite(*this, colorScheme);
}

void DecalSpotColorChanger::ApplyColorScheme(const ColorScheme& colorScheme) {
    ShowRandomDecalSprite(*this, colorScheme);
}

void DustColorChanger::ApplyColorScheme(const ColorScheme& colorScheme) {
    Object().RequireComponent<engine::ParticleSystem>().color = colorScheme.dustTankEffectDustColor;
}

void RockColorChanger::ApplyColorScheme(const ColorScheme& colorScheme) {
    Object().RequireComponent<engine::ParticleSystem>().color = colorScheme.dustTankEffectRockColor;
}

void StoneMaterialChanger::ApplyColorScheme(const ColorScheme& colorScheme) {
    Object().RequireComponent<engine::ParticleSystem>().SetSharedMaterial(
        colorScheme.stoneDecomposeEffectStoneMaterial);
}

void TerrainDrillDustColorChanger::ApplyColorScheme(const ColorScheme& colorScheme) {
    Object().RequireComponent<engine::ParticleSystem>().colorOverLife = colorScheme.terrainDrillDustGradient;
}

void TerrainDrillTrailColorChanger::ApplyColorScheme(const ColorScheme& colorScheme) {
    Object().RequireComponent<engine::TrailRenderer>().SetColorGradient(
        colorScheme.terrainDrillTrailGradient);
}

}  // namespace game::arena

/*
 * Copies single values of a colour scheme into a sprite, particle system or trail on the changer's
 * own object. Each changer looks its component up with RequireComponent when a scheme is applied,
 * so that component has to sit beside it and not on a child. Nothing is remembered between calls:
 * a later scheme simply overwrites the value.
 */
#include "game/battle/arena/color_scheme_changers.h"

#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace game::arena {

namespace {

// Each call draws anew, so applying the same scheme twice may change the sprite. A scheme without
// decal sprites leaves the current one in place.
void ShowRandomDecalSprite(const BaseColorSchemeChanger& changer, const ColorScheme& colorScheme) {
    if (!colorScheme.decalsSprites.empty()) {
        // With three sprites the index is 0, 1 or 2, as the upper bound is not drawn.
        const int pick =
            engine::CosmeticRandom().Range(0, static_cast<int>(colorScheme.decalsSprites.size()));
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
    // Leaves the system's own color alone, which is the value that the dust and rock changers set.
    Object().RequireComponent<engine::ParticleSystem>().colorOverLife = colorScheme.terrainDrillDustGradient;
}

void TerrainDrillTrailColorChanger::ApplyColorScheme(const ColorScheme& colorScheme) {
    Object().RequireComponent<engine::TrailRenderer>().SetColorGradient(
        colorScheme.terrainDrillTrailGradient);
}

}  // namespace game::arena

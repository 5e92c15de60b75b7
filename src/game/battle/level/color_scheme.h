#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/curve.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace engine {
struct Material;
struct Sprite;
}  // namespace engine

namespace game::objects {
struct AnimalsSpawnConfig;
struct ExplosiveBarrelsSpawnConfig;
struct FoliageSpawnConfig;
}  // namespace game::objects

namespace game::level {

// The look of one location. A battle takes the scheme that is stored under its battlefield's id.
struct ColorScheme {
    static void Describe(engine::Schema<ColorScheme>& schema);

    engine::Template<> backgroundTemplate;
    engine::Template<> uiBackgroundTemplate;  // Behind the screens before and after the battle.
    engine::Asset<engine::Material> splineMeshMaterial;
    engine::Asset<engine::Material> terrainMeshMaterial;
    std::vector<engine::Asset<engine::Sprite>> decalsSprites;
    engine::Color pebblesColor;
    engine::Asset<engine::Sprite> debrisStoneSprite;
    engine::Asset<objects::FoliageSpawnConfig> foliageSpawnConfig;
    engine::Asset<objects::ExplosiveBarrelsSpawnConfig> explosiveBarrelsSpawnConfig;
    engine::Asset<objects::AnimalsSpawnConfig> animalsSpawnConfig;
    engine::Color dustTankEffectRockColor;
    engine::Color dustTankEffectDustColor;
    engine::Asset<engine::Material> stoneDecomposeEffectStoneMaterial;
    engine::Gradient terrainDrillDustGradient;
    engine::Gradient terrainDrillTrailGradient;
    engine::Color decalBloodColor;
    std::string musicId;
};

// Makes one renderer of an effect match the location.
class BaseColorSchemeChanger : public engine::Component {
public:
    virtual void ApplyColorScheme(const ColorScheme& colorScheme) = 0;
};

// Applies the location's scheme to all of an effect: to the changers listed, or else to every one below it.
class ColorSchemeChangersController final : public engine::Component {
public:
    static void Describe(engine::Schema<ColorSchemeChangersController>& schema);

    void ApplyColorScheme(const ColorScheme& colorScheme);

private:
    void OnCreated() override;

    std::vector<engine::Ref<BaseColorSchemeChanger>> changers;
};

void RegisterColorSchemeChangers(engine::TypeRegistry& types);

}  // namespace game::level

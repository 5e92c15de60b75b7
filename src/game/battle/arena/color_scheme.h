#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/curve.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/content/storages.h"
#include "game/enums.h"
#include "game/services/asset_link.h"

namespace engine {
struct Material;
struct Sprite;
}  // namespace engine

namespace game::arena {

struct AnimalsSpawnConfig;
struct ExplosiveBarrelsSpawnConfig;
struct FoliageSpawnConfig;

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
    engine::Asset<FoliageSpawnConfig> foliageSpawnConfig;
    engine::Asset<ExplosiveBarrelsSpawnConfig> explosiveBarrelsSpawnConfig;
    engine::Asset<AnimalsSpawnConfig> animalsSpawnConfig;
    engine::Color dustTankEffectRockColor;
    engine::Color dustTankEffectDustColor;
    engine::Asset<engine::Material> stoneDecomposeEffectStoneMaterial;
    engine::Gradient terrainDrillDustGradient;
    engine::Gradient terrainDrillTrailGradient;
    engine::Color decalBloodColor;
    std::string musicId;
};

// The schemes of one level type, and the titles that the prematch screen shows for them, by battlefield id.
struct ColorSchemeConfig {
    static void Describe(engine::Schema<ColorSchemeConfig>& schema);

    LevelType Key() const { return levelType; }

    LevelType levelType = LevelType::None;
    content::ReferencesStorageString colorSchemesStorage;
    content::ReferencesStorageString colorSchemesTitlesStorage;
};

// Every level type's schemes. The level manager hands it out.
struct ColorSchemesStorage {
    static void Describe(engine::Schema<ColorSchemesStorage>& schema);

    // Throws content::ConfigNotFoundException for a level type that has none.
    const engine::Asset<ColorSchemeConfig>& GetConfig(LevelType levelType) const;

    std::vector<engine::Asset<ColorSchemeConfig>> configs;
};

// Loads one scheme at a time by id, or the one the developer overrides name, and releases it again.
class ColorSchemeLoader final : public engine::Component {
public:
    void Initialize(const content::ReferencesStorageString& storage) { colorSchemeStorage = &storage; }

    // Throws content::AssetReferenceNotFoundException for an id that the storage does not hold.
    void LoadById(const std::string& colorSchemeId);
    // Any id but the one given (unless it is the only one), or the one the overrides name. Nothing in a
    // battle calls it.
    void LoadRandom(const std::string& exceptColorSchemeId);
    void Unload();

    // Empty until a load.
    const engine::Asset<ColorScheme>& CurrentColorScheme() const { return currentColorScheme; }
    const std::string& CurrentColorSchemeId() const { return currentColorSchemeId; }

private:
    // True when the overrides named a scheme and it was loaded.
    bool TryLoadOverride();
    void Load(const std::string& id);

    // Borrowed from a settings record that outlives the loader.
    const content::ReferencesStorageString* colorSchemeStorage = nullptr;
    services::AssetLink colorSchemeLink;
    engine::Asset<ColorScheme> currentColorScheme;
    std::string currentColorSchemeId;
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

}  // namespace game::arena

/*
 * Names the scene's layers and tests which one an object is on, with conversions to the engine's
 * layer and mask types.
 */
#pragma once

#include "engine/scene/scene_object.h"

namespace game::services {

// The numbers of the layers in content/settings/layers.json.
enum class SceneLayer {
    // LayerOf passes these values on as the engine's layer numbers, so they are spelled out, gaps
    // included, and must change together with the settings.
    Default = 0,
    TransparentFX = 1,
    IgnoreRaycast = 2,
    Water = 4,
    UI = 5,
    PostProcessing = 8,
    Clickable = 9,
    Blocker = 10,
    CameraConfiner = 11,
    Terrain = 12,
    TerrainObject = 13,
    Weapons = 14,
    Shooter = 15,
    UnderwaterObstacle = 16,
};

constexpr engine::Layer LayerOf(SceneLayer layer) {
    return {static_cast<int>(layer)};
}

// Takes at least one layer, since a fold over | has no value for an empty list. MaskOf(Terrain,
// TerrainObject) joins the masks of layers 12 and 13.
template <std::same_as<SceneLayer>... Layers>
constexpr engine::LayerMask MaskOf(Layers... layers) {
    return (engine::LayerMask::Of(LayerOf(layers)) | ...);
}

inline bool IsObjectBelongsToLayer(const engine::SceneObject& object, SceneLayer layer) {
    return object.GetLayer() == LayerOf(layer);
}

inline bool IsTerrainStaticLayer(const engine::SceneObject& object) {
    return IsObjectBelongsToLayer(object, SceneLayer::Terrain);
}

inline bool IsTerrainObjectLayer(const engine::SceneObject& object) {
    return IsObjectBelongsToLayer(object, SceneLayer::TerrainObject);
}

inline bool IsTerrainLayer(const engine::SceneObject& object) {
    return IsTerrainStaticLayer(object) || IsTerrainObjectLayer(object);
}

inline bool IsWeaponLayer(const engine::SceneObject& object) {
    return IsObjectBelongsToLayer(object, SceneLayer::Weapons);
}

inline bool IsShooterLayer(const engine::SceneObject& object) {
    return IsObjectBelongsToLayer(object, SceneLayer::Shooter);
}

// The killing zone is layer 16, so an object on Water, layer 4, does not count.
inline bool IsKillingZoneLayer(const engine::SceneObject& object) {
    return IsObjectBelongsToLayer(object, SceneLayer::UnderwaterObstacle);
}

}  // namespace game::services

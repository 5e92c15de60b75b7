#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dormant/platform/storage/serializers.h"
#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/core/task.h"
#include "engine/render/renderer.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace engine {
struct Material;
class Texture;
}  // namespace engine

// The kit's small operations on the engine's own things: scene objects and their placement, materials,
// colours and vectors, and routines run on the kit's shared component. Nothing in the game calls them; it
// uses the engine's own forms.
namespace framework {

namespace SceneObjectExtension {

// Depth first, each object before its children, inactive ones included.
template <class T>
T* FindComponentInChildren(const engine::SceneObject* object) {
    if (!object) {
        return nullptr;
    }
    if (T* component = object->GetComponent<T>()) {
        return component;
    }
    for (const engine::SceneObject* child : object->Children()) {
        if (T* component = FindComponentInChildren<T>(child)) {
            return component;
        }
    }
    return nullptr;
}

// Appends in the same order; the list is not cleared.
template <class T>
void FindComponentsInChildren(const engine::SceneObject* object, std::vector<T*>& list) {
    if (!object) {
        return;
    }
    for (T* component : object->GetComponents<T>()) {
        list.push_back(component);
    }
    for (const engine::SceneObject* child : object->Children()) {
        FindComponentsInChildren(child, list);
    }
}

// The object itself, then its ancestors, whether active or not.
template <class T>
T* FindComponentInParent(const engine::SceneObject* object) {
    for (; object; object = object->Parent()) {
        if (T* component = object->GetComponent<T>()) {
            return component;
        }
    }
    return nullptr;
}

// Only the ancestors that are active in the hierarchy, from the parent up.
template <class T>
T* GetComponentOnlyInParent(const engine::SceneObject* object) {
    for (const engine::SceneObject* ancestor = object ? object->Parent() : nullptr; ancestor;
         ancestor = ancestor->Parent()) {
        if (T* component = ancestor->IsActiveInHierarchy() ? ancestor->GetComponent<T>() : nullptr) {
            return component;
        }
    }
    return nullptr;
}

// The object and its active descendants.
template <class T>
bool TryGetComponentInChildren(const engine::SceneObject* object, T*& component) {
    component = object ? object->GetComponentInChildren<T>() : nullptr;
    return component != nullptr;
}

// The one already held, else the object's, else a new one; kept in `component` as well.
template <class T>
T* GetRequiredComponent(engine::SceneObject* object, T*& component) {
    if (!component && object) {
        component = object->GetComponent<T>();
        if (!component) {
            component = &object->AddComponent<T>();
        }
    }
    return component;
}

void SetLayerRecursively(engine::SceneObject* object, engine::Layer newLayer);
// Renderers and canvases alike; the order only when one is given.
void SetSortingLayerRecursively(engine::SceneObject* object, engine::SortingLayer newLayer,
                                std::optional<int> newOrder = std::nullopt);

// The engine keeps no list of every object, so this finds none.
template <class T>
std::vector<T*> GetAllObjectsInScene() {
    return {};
}

}  // namespace SceneObjectExtension

namespace EngineClassesExtension {
// Of a loaded scene: an active T if there is one, else one that is not active; nothing before the load ends.
template <class T>
T* GetRootComponent(const engine::SceneHandle& scene) {
    engine::SceneObject* root = scene && scene.IsLoaded() ? scene.Root() : nullptr;
    if (!root) {
        return nullptr;
    }
    T* active = root->GetComponentInChildren<T>();
    return active ? active : root->GetComponentInChildren<T>(engine::Inactive::Include);
}
// Stretches a piece of interface over its parent; anything else is left as it is.
void FillParent(engine::SceneObject& placement);
void SafeDestroy(engine::SceneObject* object);  // At the end of the step.
void LocalReset(engine::SceneObject& placement, float z = 0);
void GlobalReset(engine::SceneObject& placement, float z = 0);
// The scale that the object has in the world, whatever its parents' are.
void SetGlobalScale(engine::SceneObject& placement, engine::Vec2 scale);
}  // namespace EngineClassesExtension

namespace TransformExtension {
void SetLocalPositionX(engine::SceneObject& placement, float x);
void SetLocalPositionY(engine::SceneObject& placement, float y);
void SetLocalPositionZ(engine::SceneObject& placement, float z);
void SetGlobalPositionX(engine::SceneObject& placement, float x);
void SetGlobalPositionY(engine::SceneObject& placement, float y);
void SetGlobalPositionZ(engine::SceneObject& placement, float z);
// "/Level/Team/Tank"; empty for no object.
std::string FullTransformName(const engine::SceneObject* placement);
}  // namespace TransformExtension

// Materials that carry a baked light or ambient-occlusion map.
namespace MaterialExtension {
inline constexpr std::string_view LIGHTMAP_KEY = "_Lightmap";
inline constexpr std::string_view AO_KEY = "_AO";

bool IsAOMaterial(const engine::Material& material);
// The light map, else the occlusion map, else nothing.
const engine::Texture* GetLightmapTexture(const engine::Material& material);
void SetLightmapTexture(engine::Material& material, std::shared_ptr<const engine::Texture> texture);
}  // namespace MaterialExtension

namespace ColorExtension {
engine::Color RandomColor();  // Opaque.
float GetBrightness(engine::Color c);
float GetHue(engine::Color c);  // Degrees in [0, 360); 0 for a grey.
float GetSaturation(engine::Color c);
engine::Color Shift(engine::Color c, float shift);  // Red, green and blue, clamped; alpha kept.
std::string ToHex(engine::Color c);                 // "#RRGGBBAA".
constexpr engine::Color Set(engine::Color, float r, float g, float b, float a) {
    return {r, g, b, a};
}
constexpr engine::Color SetR(engine::Color c, float r) {
    return {r, c.g, c.b, c.a};
}
constexpr engine::Color SetG(engine::Color c, float g) {
    return {c.r, g, c.b, c.a};
}
constexpr engine::Color SetB(engine::Color c, float b) {
    return {c.r, c.g, b, c.a};
}
constexpr engine::Color SetA(engine::Color c, float a) {
    return {c.r, c.g, c.b, a};
}
}  // namespace ColorExtension

// Colours of four bytes, packed as 0xAARRGGBB.
namespace Color32Extension {
using Color32 = platform::Color32;

Color32 RandomColor();  // Opaque.
constexpr Color32 Set(Color32, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return {r, g, b, a};
}
constexpr Color32 SetR(Color32 c, std::uint8_t r) {
    return {r, c.g, c.b, c.a};
}
constexpr Color32 SetG(Color32 c, std::uint8_t g) {
    return {c.r, g, c.b, c.a};
}
constexpr Color32 SetB(Color32 c, std::uint8_t b) {
    return {c.r, c.g, b, c.a};
}
constexpr Color32 SetA(Color32 c, std::uint8_t a) {
    return {c.r, c.g, c.b, a};
}
constexpr std::uint32_t ToUInt(Color32 c) {
    return std::uint32_t{c.a} << 24 | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}
constexpr std::int32_t ToInt(Color32 c) {
    return static_cast<std::int32_t>(ToUInt(c));
}
constexpr Color32 ToColor32(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 24)};
}
float GetBrightness(Color32 c);
float GetHue(Color32 c);
float GetSaturation(Color32 c);
Color32 Shift(Color32 c, std::uint8_t shift);  // Only brightens, up to 255.
std::string ToHex(Color32 c);                  // "#RRGGBBAA".
}  // namespace Color32Extension

namespace VectorExtension {
using engine::Vec2;
using engine::Vec3;

constexpr Vec2 ToVector2(Vec3 v) {
    return {v.x, v.y};
}
constexpr Vec3 ToVector3(Vec2 v) {
    return {v.x, v.y, 0};
}
constexpr Vec3 Add(Vec3 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y, a.z};
}
constexpr Vec2 Add(Vec2 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vec3 Sub(Vec3 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y, a.z};
}
constexpr Vec2 Sub(Vec2 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vec3 Translate(Vec3 v, float dx, float dy, float dz) {
    return {v.x + dx, v.y + dy, v.z + dz};
}
constexpr Vec3 Translate(Vec3 v, Vec3 offset) {
    return v + offset;
}
constexpr Vec3 Translate(Vec3 v, Vec2 offset) {
    return {v.x + offset.x, v.y + offset.y, v.z};
}
constexpr Vec2 Translate(Vec2 v, float dx, float dy) {
    return {v.x + dx, v.y + dy};
}
constexpr Vec2 Translate(Vec2 v, Vec2 offset) {
    return v + offset;
}
// The depth is set, not added to.
constexpr Vec3 Translate(Vec2 v, float dx, float dy, float dz) {
    return {v.x + dx, v.y + dy, dz};
}
constexpr Vec3 SetX(Vec3 v, float x) {
    return {x, v.y, v.z};
}
constexpr Vec3 SetY(Vec3 v, float y) {
    return {v.x, y, v.z};
}
constexpr Vec3 SetZ(Vec3 v, float z) {
    return {v.x, v.y, z};
}
constexpr Vec2 SetX(Vec2 v, float x) {
    return {x, v.y};
}
constexpr Vec2 SetY(Vec2 v, float y) {
    return {v.x, y};
}
constexpr Vec3 FlipX(Vec3 v) {
    return {-v.x, v.y, v.z};
}
constexpr Vec3 FlipY(Vec3 v) {
    return {v.x, -v.y, v.z};
}
constexpr Vec3 FlipZ(Vec3 v) {
    return {v.x, v.y, -v.z};
}
constexpr Vec2 FlipX(Vec2 v) {
    return {-v.x, v.y};
}
constexpr Vec2 FlipY(Vec2 v) {
    return {v.x, -v.y};
}
// Every coordinate strictly closer than epsilon.
bool CompareTo(Vec2 a, Vec2 b, float epsilon);
bool CompareTo(Vec3 a, Vec3 b, float epsilon);
Vec2 Clamp(Vec2 v, float a, float b);
Vec3 Clamp(Vec3 v, float a, float b);
}  // namespace VectorExtension

// A point of the integer grid. Its text is "x  y", which the conversion from text reads back.
struct Vector2i {
    int x = 0;
    int y = 0;

    static constexpr Vector2i zero() { return {0, 0}; }
    static constexpr Vector2i one() { return {1, 1}; }
    static constexpr Vector2i left() { return {-1, 0}; }
    static constexpr Vector2i right() { return {1, 0}; }
    static constexpr Vector2i up() { return {0, 1}; }
    static constexpr Vector2i down() { return {0, -1}; }

    // (0, 0) unless the text is exactly two words; a word that is no integer is 0.
    static Vector2i Parse(std::string_view text);

    engine::Vec3 ConvertToV3() const { return {static_cast<float>(x), static_cast<float>(y), 0}; }
    // Along the grid: the city-block distance.
    static int Distance(Vector2i a, Vector2i b);
    std::string ToString() const;
    int GetHashCode() const { return x ^ y; }

    constexpr Vector2i operator+(Vector2i other) const { return {x + other.x, y + other.y}; }
    bool operator==(const Vector2i&) const = default;
};

// Step-by-step work run on the kit's shared component, one step a frame, with a call at its end.
namespace AsyncOperationExtension {
using RoutineHandle = int;

// `step` advances the work and says whether a further step remains. The first step is taken at once.
RoutineHandle StartRoutine(engine::Function<bool()> step, engine::Action<> finishCallback);
// Looked at once now and then once a frame until it has ended.
RoutineHandle StartRoutine(const engine::TaskBase& operation, engine::Action<> finishCallback);
// Unknown handles are ignored. A finished routine stays known until it is stopped.
void StopRoutine(RoutineHandle handle);
}  // namespace AsyncOperationExtension

}  // namespace framework

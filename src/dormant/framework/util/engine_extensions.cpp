/*
 * Adds helpers to scene objects, materials, colours, vectors and running operations. Byte colours
 * are converted to floats to share the formulas for hue, saturation and brightness. The routines
 * are the part with state: a global list holds a life token for each, the frame subscription made
 * in Start is tied to that token, and StopRoutine ends a routine by erasing its entry.
 */
#include "dormant/framework/util/engine_extensions.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/core/global.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/engine.h"
#include "engine/render/material.h"
#include "engine/ui/rect_transform.h"
#include "framework/shared_behaviour.h"

namespace framework {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

template <class F>
void ForHierarchy(SceneObject* object, const F& visit) {
    if (!object) {
        return;
    }
    visit(*object);
    for (SceneObject* child : object->Children()) {
        ForHierarchy(child, visit);
    }
}

Color ToColor(Color32Extension::Color32 c) {
    return {static_cast<float>(c.r) / 255, static_cast<float>(c.g) / 255, static_cast<float>(c.b) / 255,
            static_cast<float>(c.a) / 255};
}

// One routine: the subscription that steps it lives as long as its life token.
struct Routine {
    AsyncOperationExtension::RoutineHandle handle = 0;
    // On the heap, so that the token keeps its address when the vector of routines grows; the
    // subscription is known by that address.
    std::unique_ptr<engine::Owner> life;
};

struct Routines {
    AsyncOperationExtension::RoutineHandle last = 0;
    std::vector<Routine> started;
};

// Takes a step now and then one each frame until `step` says that none remains, while the shared component
// lives.
AsyncOperationExtension::RoutineHandle Start(engine::Function<bool()> step, engine::Action<> finishCallback) {
    Routines& routines = engine::Global<Routines>();
    Routine& routine = routines.started.emplace_back(++routines.last, std::make_unique<engine::Owner>());
    // Copied out before the first step, which may start a routine itself: that can move the
    // vector's elements and leave `routine` dangling.
    engine::Owner* life = routine.life.get();
    const AsyncOperationExtension::RoutineHandle handle = routine.handle;
    const engine::Ref<SharedBehaviour> host = SharedBehaviour::Instance();
    // Whether the routine has ended: its work is done, or its host is gone and the callback is not due.
    const auto ended = [step, host] { return !host || !step(); };
    // A routine with nothing left to do finishes here without a subscription, and its callback
    // runs before the caller has the handle.
    if (ended()) {
        if (host) {
            finishCallback();
        }
        return handle;
    }
    engine::Event<>& frames = engine::Engine::Current().On(engine::Phase::Update);
    // A step that answers true, true, false runs once before this and twice in here, and the
    // callback follows in the second of these frames.
    frames.Add(life, [ended, finishCallback, host, life, &frames] {
        if (ended()) {
            frames.RemoveAll(life);
            if (host) {
                finishCallback();  // Last, as it may stop this routine.
            }
        }
    });
    return handle;
}

}  // namespace

void SceneObjectExtension::SetLayerRecursively(SceneObject* object, engine::Layer newLayer) {
    ForHierarchy(object, [&](SceneObject& each) { each.SetLayer(newLayer); });
}

void SceneObjectExtension::SetSortingLayerRecursively(SceneObject* object, engine::SortingLayer newLayer,
                                                      std::optional<int> newOrder) {
    ForHierarchy(object, [&](SceneObject& each) {
        for (engine::Renderer* renderer : each.GetComponents<engine::Renderer>()) {
            renderer->SetSortingLayer(newLayer);
            if (newOrder) {
                renderer->SetSortingOrder(*newOrder);
            }
        }
    });
}

void EngineClassesExtension::FillParent(SceneObject& placement) {
    auto* rect = placement.GetComponent<engine::RectTransform>();
    if (!rect) {
        return;
    }
    // Anchors on the parent's opposite corners with no extra size make the rectangle match the
    // parent's. An object without a RectTransform keeps even its scale.
    rect->SetAnchorMin(Vec2(0));
    rect->SetAnchorMax(Vec2(1));
    rect->SetAnchoredPosition(Vec2(0));
    rect->SetSizeDelta(Vec2(0));
    placement.SetLocalScale(Vec2(1));
}

void EngineClassesExtension::SafeDestroy(SceneObject* object) {
    if (object) {
        object->Destroy();
    }
}

void EngineClassesExtension::LocalReset(SceneObject& placement, float z) {
    placement.SetLocalPosition(Vec3(0, 0, z));
    placement.SetLocalRotation(0);
    placement.SetLocalScale(Vec2(1));
}

void EngineClassesExtension::GlobalReset(SceneObject& placement, float z) {
    placement.SetPosition(Vec3(0, 0, z));
    placement.SetRotation(0);
    SetGlobalScale(placement, Vec2(1));
}

void EngineClassesExtension::SetGlobalScale(SceneObject& placement, Vec2 scale) {
    // With the local scale at 1, Scale() shows what the parents contribute. Under parents scaled
    // by 2, a wanted 3 becomes a local 1.5.
    placement.SetLocalScale(Vec2(1));
    Vec2 world = placement.Scale();
    for (int axis = 0; axis < 2; ++axis) {
        if (engine::Approximately(world[axis], 0)) {
            world[axis] = std::numeric_limits<float>::denorm_min();
        }
    }
    placement.SetLocalScale(scale / world);
}

void TransformExtension::SetLocalPositionX(SceneObject& placement, float x) {
    const Vec3 position = placement.LocalPosition();
    placement.SetLocalPosition(Vec3(x, position.y, position.z));
}

void TransformExtension::SetLocalPositionY(SceneObject& placement, float y) {
    const Vec3 position = placement.LocalPosition();
    placement.SetLocalPosition(Vec3(position.x, y, position.z));
}

void TransformExtension::SetLocalPositionZ(SceneObject& placement, float z) {
    const Vec3 position = placement.LocalPosition();
    placement.SetLocalPosition(Vec3(position.x, position.y, z));
}

// Works on the world position: below a parent that is only moved, to x = 10, an x of 12 leaves a
// local x of 2.
void TransformExtension::SetGlobalPositionX(SceneObject& placement, float x) {
    const Vec3 position = placement.Position();
    placement.SetPosition(Vec3(x, position.y, position.z));
}

void TransformExtension::SetGlobalPositionY(SceneObject& placement, float y) {
    const Vec3 position = placement.Position();
    placement.SetPosition(Vec3(position.x, y, position.z));
}

void TransformExtension::SetGlobalPositionZ(SceneObject& placement, float z) {
    const Vec3 position = placement.Position();
    placement.SetPosition(Vec3(position.x, position.y, z));
}

// Climbs to the root and puts each name in front: Panel under Canvas gives /Canvas/Panel, and null
// gives an empty text.
std::string TransformExtension::FullTransformName(const SceneObject* placement) {
    std::string name;
    for (; placement; placement = placement->Parent()) {
        name = "/" + placement->Name() + name;
    }
    return name;
}

bool MaterialExtension::IsAOMaterial(const engine::Material& material) {
    return material.Has(AO_KEY);
}

// The lightmap goes before the AO texture. SetLightmapTexture must choose the same way, so that a
// texture set there is the one read here. Null when the material has neither key.
const engine::Texture* MaterialExtension::GetLightmapTexture(const engine::Material& material) {
    if (material.Has(LIGHTMAP_KEY)) {
        return material.GetTexture(LIGHTMAP_KEY);
    }
    return material.Has(AO_KEY) ? material.GetTexture(AO_KEY) : nullptr;
}

void MaterialExtension::SetLightmapTexture(engine::Material& material,
                                           std::shared_ptr<const engine::Texture> texture) {
    if (material.Has(LIGHTMAP_KEY)) {
        material.SetTexture(LIGHTMAP_KEY, std::move(texture));
    } else if (material.Has(AO_KEY)) {
        material.SetTexture(AO_KEY, std::move(texture));
    }
}

Color ColorExtension::RandomColor() {
    engine::RandomSource& random = engine::Random();
    const float r = random.Value();
    const float g = random.Value();
    const float b = random.Value();
    return {r, g, b, 1};
}

// Halfway between the strongest and the weakest channel, not a weighted luminance: pure red and
// pure blue are both 0.5.
float ColorExtension::GetBrightness(Color c) {
    return (std::max({c.r, c.g, c.b}) + std::min({c.r, c.g, c.b})) / 2;
}

float ColorExtension::GetHue(Color c) {
    // Greys have no hue, and their delta of nearly 0 must not be divided by.
    if (engine::Approximately(c.r, c.g) && engine::Approximately(c.g, c.b)) {
        return 0;
    }
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    float hue = 0;
    // The strongest channel sets the base, 0, 2 or 4 sixths of the circle, and the other two the
    // offset: (0, 0.5, 1) gives (0 - 0.5) / 1 + 4 = 3.5, or 210 degrees.
    if (engine::Approximately(c.r, max)) {
        hue = (c.g - c.b) / delta;
    } else if (engine::Approximately(c.g, max)) {
        hue = (c.b - c.r) / delta + 2;
    } else if (engine::Approximately(c.b, max)) {
        hue = (c.r - c.g) / delta + 4;
    }
    hue *= 60;
    // Red with more blue than green falls below 0: (1, 0, 0.5) gives -30, which becomes 330.
    return hue < 0 ? hue + 360 : hue;
}

float ColorExtension::GetSaturation(Color c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    // Returns before the division, as black makes max + min 0 and white makes 2 - max - min 0.
    if (engine::Approximately(max, min)) {
        return 0;
    }
    // The divisor is the widest spread possible at that brightness: (0.8, 0.4, 0.4) has brightness
    // 0.6 and so gives 0.4 / 0.8 = 0.5.
    return (max + min) / 2 <= 0.5f ? (max - min) / (max + min) : (max - min) / (2 - max - min);
}

Color ColorExtension::Shift(Color c, float shift) {
    // Clamping loses the overshoot, so the opposite shift need not restore the colour: 0.9 shifted
    // by 0.2 and back ends at 0.8.
    return {engine::Clamp01(c.r + shift), engine::Clamp01(c.g + shift), engine::Clamp01(c.b + shift), c.a};
}

std::string ColorExtension::ToHex(Color c) {
    return Color32Extension::ToHex({engine::ChannelToByte(c.r), engine::ChannelToByte(c.g),
                                    engine::ChannelToByte(c.b), engine::ChannelToByte(c.a)});
}

Color32Extension::Color32 Color32Extension::RandomColor() {
    engine::RandomSource& random = engine::Random();
    const auto r = static_cast<std::uint8_t>(random.Range(0, 256));
    const auto g = static_cast<std::uint8_t>(random.Range(0, 256));
    const auto b = static_cast<std::uint8_t>(random.Range(0, 256));
    return {r, g, b, 255};
}

float Color32Extension::GetBrightness(Color32 c) {
    return ColorExtension::GetBrightness(ToColor(c));
}

float Color32Extension::GetHue(Color32 c) {
    return ColorExtension::GetHue(ToColor(c));
}

float Color32Extension::GetSaturation(Color32 c) {
    return ColorExtension::GetSaturation(ToColor(c));
}

Color32Extension::Color32 Color32Extension::Shift(Color32 c, std::uint8_t shift) {
    const auto shifted = [shift](std::uint8_t channel) {
        // The sum is an int, so 250 + 10 is capped at 255 instead of wrapping round to 4.
        return static_cast<std::uint8_t>(std::min(channel + shift, 255));
    };
    return {shifted(c.r), shifted(c.g), shifted(c.b), c.a};
}

std::string Color32Extension::ToHex(Color32 c) {
    return engine::Format("#{0:X2}{1:X2}{2:X2}{3:X2}", c.r, c.g, c.b, c.a);
}

bool VectorExtension::CompareTo(Vec2 a, Vec2 b, float epsilon) {
    // Each axis is compared by itself and strictly, so with an epsilon of 0 not even equal vectors
    // match.
    return std::abs(a.x - b.x) < epsilon && std::abs(a.y - b.y) < epsilon;
}

bool VectorExtension::CompareTo(Vec3 a, Vec3 b, float epsilon) {
    return std::abs(a.x - b.x) < epsilon && std::abs(a.y - b.y) < epsilon && std::abs(a.z - b.z) < epsilon;
}

Vec2 VectorExtension::Clamp(Vec2 v, float a, float b) {
    return glm::clamp(v, Vec2(a), Vec2(b));
}

Vec3 VectorExtension::Clamp(Vec3 v, float a, float b) {
    return glm::clamp(v, Vec3(a), Vec3(b));
}

Vector2i Vector2i::Parse(std::string_view text) {
    std::vector<std::string> words;
    // Drops the empty words between repeated spaces, so that the two spaces ToString writes can be
    // read back.
    for (std::string& word : engine::Split(text, ' ')) {
        if (!word.empty()) {
            words.push_back(std::move(word));
        }
    }
    if (words.size() != 2) {
        return {};
    }
    return {engine::ParseInt(words[0]).value_or(0), engine::ParseInt(words[1]).value_or(0)};
}

int Vector2i::Distance(Vector2i a, Vector2i b) {
    // Counts steps along the axes, not the straight line: from (1, 2) to (4, -2) is 3 + 4 = 7.
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

std::string Vector2i::ToString() const {
    return engine::Format("{0}  {1}", x, y);
}

AsyncOperationExtension::RoutineHandle AsyncOperationExtension::StartRoutine(
    engine::Function<bool()> step, engine::Action<> finishCallback) {
    return Start(std::move(step), std::move(finishCallback));
}

AsyncOperationExtension::RoutineHandle AsyncOperationExtension::StartRoutine(
    const engine::TaskBase& operation, engine::Action<> finishCallback) {
    // Makes the operation a step that goes on until IsDone; one already done finishes within this
    // call.
    return Start([operation] { return !operation.IsDone(); }, std::move(finishCallback));
}

void AsyncOperationExtension::StopRoutine(RoutineHandle handle) {
    // Erasing the entry destroys its life token and with it the subscription, so the finish
    // callback does not run. A handle that is not listed changes nothing.
    std::erase_if(engine::Global<Routines>().started,
                  [handle](const Routine& routine) { return routine.handle == handle; });
}

}  // namespace framework

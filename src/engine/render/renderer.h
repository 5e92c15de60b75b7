#pragma once

#include <boost/describe/enum.hpp>
#include <memory>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;

// Back to front.
enum class SortingLayer { Background, Default, Foreground, UI, Overlay };
BOOST_DESCRIBE_ENUM(SortingLayer, Background, Default, Foreground, UI, Overlay)
BOOST_DESCRIBE_ENUM(Masking, None, Write, Inside)
BOOST_DESCRIBE_ENUM(BlendMode, Alpha, Additive, Multiply, Opaque)

// An empty name is the default layer; an unknown one throws std::invalid_argument.
SortingLayer SortingLayerNamed(std::string_view name);
std::string_view NameOf(SortingLayer layer);

// A component that can be seen. For each picture, every camera gathers the enabled renderers on the
// active objects of the layers it sees and draws them by sorting layer, then sorting order, then
// depth (greater z is farther), then place in the scene tree (later on top). Nothing registers.
class Renderer : public Component {
public:
    // "sortingLayer", "sortingOrder", "overrideSorting", "masking" and "material".
    static void Describe(Schema<Renderer>& schema);

    // Adds this renderer's geometry, with its masking and properties. For cameras, and for the
    // renderers that draw their descendants.
    void Emit(DrawList& list) const;
    const Renderer* AsRenderer() const final { return this; }

    // True for a canvas or a sorting group. Cameras then leave all renderers below its object to its
    // `Draw`, except those that override sorting.
    virtual bool DrawsDescendants() const { return false; }
    // True for an overlay: drawn after all cameras, its world units being screen pixels.
    virtual bool IsScreenOverlay() const { return false; }
    // Whether this camera draws it; by default, when the camera sees its object's layer.
    virtual bool IsSeenBy(const Camera& camera) const;

    SortingLayer GetSortingLayer() const { return sortingLayer; }
    void SetSortingLayer(SortingLayer value) { sortingLayer = value; }
    std::string_view SortingLayerName() const { return NameOf(sortingLayer); }
    void SetSortingLayerName(std::string_view name) { sortingLayer = SortingLayerNamed(name); }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    // Whether it takes its own place in the order even under a canvas or a sorting group.
    bool OverridesSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value) { overrideSorting = value; }

    Masking GetMasking() const { return masking; }
    void SetMasking(Masking value) { masking = value; }

    const Asset<Material>& SharedMaterial() const { return material; }
    void SetSharedMaterial(Asset<Material> value) { material = std::move(value); }
    // This renderer's own values for its material's properties. "_Color" and "_MainTex" are free;
    // with a custom shader, any value costs a draw call.
    PropertyBlock& Properties() { return properties; }
    const PropertyBlock& Properties() const { return properties; }

protected:
    // Only reads: it may run several times between two steps, or never.
    virtual void Draw(DrawList& list) const = 0;

    // A paint with this renderer's material.
    Paint MakePaint(Color tint = {1, 1, 1, 1}) const;

private:
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;
    bool overrideSorting = false;
    Masking masking = Masking::None;
    Asset<Material> material;
    PropertyBlock properties;
};

// Sorts the renderers on and below its object among themselves and draws them as one, so that the
// pieces of two ships never interleave.
class SortingGroup final : public Renderer {
public:
    static void Describe(Schema<SortingGroup>& schema);

    bool DrawsDescendants() const override { return true; }

    // Multiplies the colour of all that it draws.
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

private:
    void Draw(DrawList& list) const override;

    Color color{1, 1, 1, 1};
};

// Appends, in drawing order, the enabled renderers on and below `roots` that a camera places itself:
// those that no canvas or sorting group draws.
void GatherRenderers(std::span<SceneObject* const> roots, std::vector<const Renderer*>& renderers);

void RegisterRenderTypes(TypeRegistry& types);

}  // namespace engine

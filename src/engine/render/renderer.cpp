/*
 * Decides which renderers are drawn, and in what order, and hands each to the draw list. One walk
 * of the scene tree serves both the camera's list and a sorting group: it reports every enabled
 * renderer and whether another draws it, and the caller keeps those that are its own and sorts
 * them. A group draws its members through the same `Emit` that draws the group, so groups nest by
 * recursion.
 */
#include "engine/render/renderer.h"

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

struct Placed {
    const Renderer* renderer;
    SortingLayer layer;
    int order;
    float nearness;
};

// Calls `visit(renderer, isClaimed)` for the enabled renderers on and below an active object, in tree
// order. One is claimed when another, above it or beside it, draws its descendants.
template <class Visitor>
void VisitRenderers(const SceneObject& object, bool isClaimed, const Renderer* ignored,
                    const Visitor& visit) {
    const auto asRenderer = [ignored](const std::unique_ptr<Component>& component) -> const Renderer* {
        const auto* renderer = component->IsActiveAndEnabled() ? component->AsRenderer() : nullptr;
        // An ignored renderer counts as absent, so a group walking its own object does not claim
        // its own members.
        return renderer == ignored ? nullptr : renderer;
    };
    const Renderer* claimant = nullptr;
    bool hasRenderers = false;
    for (const std::unique_ptr<Component>& component : object.Components()) {
        if (const Renderer* renderer = asRenderer(component)) {
            hasRenderers = true;
            // The first renderer here that draws descendants becomes the claimant. It may come
            // after renderers that it claims, so it must be known before any is visited, hence the
            // second loop.
            claimant = !claimant && renderer->DrawsDescendants() ? renderer : claimant;
        }
    }
    for (std::size_t i = 0; hasRenderers && i < object.Components().size(); ++i) {
        if (const Renderer* renderer = asRenderer(object.Components()[i])) {
            // The claimant is not claimed by itself, only from above. With a sprite, group A and
            // group B on one object, A is free while the sprite and B are claimed.
            visit(*renderer, isClaimed || (claimant && claimant != renderer));
        }
    }
    for (const SceneObject* child : object.Children()) {
        // Its own flag is enough, as the walk only comes down through active objects.
        if (child->IsActiveSelf()) {
            VisitRenderers(*child, isClaimed || claimant, ignored, visit);
        }
    }
}

Placed Place(const Renderer& renderer) {
    // Negating z lets an ascending sort put the farthest first: z = 5 gives -5, ahead of -1 for z
    // = 1.
    return {&renderer, renderer.GetSortingLayer(), renderer.SortingOrder(), -renderer.Object().Position().z};
}

void Sort(std::vector<Placed>& placed) {
    // The sort must be stable: equal keys then keep the order of the walk, so what is later in the
    // tree is drawn on top.
    std::ranges::stable_sort(placed, {},
                             [](const Placed& p) { return std::tuple(p.layer, p.order, p.nearness); });
}

}  // namespace

SortingLayer SortingLayerNamed(std::string_view name) {
    const std::optional<SortingLayer> layer =
        name.empty() ? SortingLayer::Default : ParseEnum<SortingLayer>(name);
    if (!layer) {
        throw std::invalid_argument("There is no sorting layer \"" + std::string(name) + "\".");
    }
    return *layer;
}

std::string_view NameOf(SortingLayer layer) {
    // The layer serves as an index, so the enumerators must stay numbered from 0 without gaps.
    return Enumerators<SortingLayer>.at(std::size_t(layer)).name;
}

void Renderer::Describe(Schema<Renderer>& schema) {
    schema.Field("sortingLayer", &Renderer::sortingLayer)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("overrideSorting", &Renderer::overrideSorting)
        .Field("masking", &Renderer::masking)
        .Field("material", &Renderer::material);
}

void Renderer::Emit(DrawList& list) const {
    const Masking outerMasking = list.GetMasking();
    const PropertyBlock* outerProperties = list.Properties();
    // A renderer without masking takes on that of the group drawing it. Properties are not handed
    // down: one without values of its own sets none, even inside a group that has some.
    list.SetMasking(masking == Masking::None ? outerMasking : masking);
    list.SetProperties(properties.Entries().empty() ? nullptr : &properties);
    Draw(list);
    // `Emit` nests inside a group's `Draw`, so the outer state is put back for the group's next
    // member.
    list.SetMasking(outerMasking);
    list.SetProperties(outerProperties);
}

bool Renderer::IsSeenBy(const Camera& camera) const {
    return camera.CullingMask().Contains(Object().GetLayer());
}

Paint Renderer::MakePaint(Color tint) const {
    return {.material = material.Get(), .tint = tint};
}

void SortingGroup::Describe(Schema<SortingGroup>& schema) {
    schema.Base<Renderer>().Property("color", &SortingGroup::GetColor, &SortingGroup::SetColor);
}

void SortingGroup::Draw(DrawList& list) const {
    std::vector<Placed> members;
    VisitRenderers(Object(), false, this, [&](const Renderer& renderer, bool isClaimed) {
        const bool isPeerGroup = renderer.DrawsDescendants() && &renderer.Object() == &Object();
        // Claimed renderers are left to the nested group that draws them, and those that override
        // sorting to `GatherRenderers`, which lists them itself; taking either here would draw it
        // twice.
        if (!isClaimed && !renderer.OverridesSorting() && !isPeerGroup) {
            members.push_back(Place(renderer));
        }
    });
    Sort(members);
    list.PushTint(color);
    for (const Placed& member : members) {
        member.renderer->Emit(list);
    }
    list.PopTint();
}

void GatherRenderers(std::span<SceneObject* const> roots, std::vector<const Renderer*>& renderers) {
    std::vector<Placed> placed;
    for (const SceneObject* root : roots) {
        // The walk does not look above its starting object, so the root's ancestors are checked
        // here.
        if (root->IsActiveInHierarchy()) {
            VisitRenderers(*root, false, nullptr, [&](const Renderer& renderer, bool isClaimed) {
                if (!isClaimed || renderer.OverridesSorting()) {
                    placed.push_back(Place(renderer));
                }
            });
        }
    }
    // All roots are sorted together, so their order in `roots` only settles ties. The result is
    // added after whatever `renderers` already holds.
    Sort(placed);
    for (const Placed& entry : placed) {
        renderers.push_back(entry.renderer);
    }
}

void RegisterRenderTypes(TypeRegistry& types) {
    types.Add<Camera>("Camera")
        .Add<GradientRenderer>("GradientRenderer")
        .Add<LineRenderer>("LineRenderer")
        .Add<MeshRenderer>("MeshRenderer")
        .Add<SortingGroup>("SortingGroup")
        .Add<SpriteRenderer>("SpriteRenderer")
        .Add<TextRenderer>("TextRenderer")
        .Add<TrailRenderer>("TrailRenderer");
}

}  // namespace engine

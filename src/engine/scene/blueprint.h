#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/describe.h"
#include "engine/scene/layer.h"

// The inside of templates; only this folder includes it.
namespace engine {

// A template with everything that it extends and embeds folded in: one tree, from which copies are built. The
// components' fields stay JSON and are read anew for each copy.
struct Blueprint {
    // A passage of one file, with what it takes to resolve its paths and to report its faults.
    struct Excerpt {
        const Json* json = nullptr;  // Lives as long as the engine.
        std::string file;
        std::string place;
        const Blueprint* scope = nullptr;  // The root of that file.
    };

    // One component.
    struct Piece {
        const Kind* kind = nullptr;
        std::string id;
        std::vector<Excerpt> excerpts;  // Later ones override earlier ones.
    };

    // What a path names: an object, or one of its components.
    struct Target {
        const Blueprint* node = nullptr;
        std::optional<std::size_t> piece;
    };

    // `file` and `place` say where the JSON stands.
    static std::unique_ptr<Blueprint> Resolve(const Json& json, std::string_view file,
                                              std::string_view place);

    // Follows a path from this object; faults are reported at `where`.
    Target Follow(std::string_view path, const Reader& where) const;
    // The nearest list of that name on this object or above it.
    const Excerpt* FindActions(std::string_view listName) const;

    std::string name;
    bool active = true;
    std::optional<Layer> layer;
    Vec3 position{0};
    float rotation = 0;
    Vec2 scale{1};
    std::vector<Piece> pieces;
    OrderedMap<std::string, Excerpt> actionLists;
    Blueprint* parent = nullptr;
    std::vector<std::unique_ptr<Blueprint>> children;
    std::size_t index = 0;  // In the whole tree, parents first.
};

}  // namespace engine

/*
 * Folds a JSON template and what it extends into one tree of nodes, and resolves slash-separated
 * paths within it. `Resolve` starts an `Assembler` on an empty root; each "extends" starts a
 * deeper one that writes into the same node, and the finished tree is numbered. Component fields
 * and action lists are not read here but kept as excerpts, which point into the JSON and at the
 * root node of their file. "remove" and "set" find their targets with `Follow`, so they see the
 * tree as it stands at that moment.
 */
#include "engine/scene/blueprint.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/scene/schema.h"

namespace engine {
namespace {

// The first file has depth 0 and each "extends" adds one. A chain of 49 passes, since the last
// starts from depth 48; the next starts from 49 and is reported as a cycle.
constexpr int MaxNesting = 48;

const Blueprint* FindChild(const Blueprint& node, std::string_view name) {
    for (const auto& child : node.children) {
        if (child->name == name) {
            return child.get();
        }
    }
    return nullptr;
}

// An id wins over a type name, and the first piece wins among several of the same type.
std::optional<std::size_t> FindPiece(const Blueprint& node, std::string_view name) {
    auto found = std::ranges::find(node.pieces, name, &Blueprint::Piece::id);
    if (found == node.pieces.end()) {
        found = std::ranges::find(node.pieces, name,
                                  [](const Blueprint::Piece& piece) { return piece.kind->name; });
    }
    return found == node.pieces.end() ? std::nullopt
                                      : std::optional<std::size_t>(found - node.pieces.begin());
}

// Searches level by level; two of that name on the first level that has any are a fault.
const Blueprint* FindNearest(const Blueprint& root, std::string_view name, const Reader& where) {
    for (std::vector<const Blueprint*> level{&root}; !level.empty();) {
        std::vector<const Blueprint*> next;
        const Blueprint* match = nullptr;
        for (const Blueprint* node : level) {
            for (const auto& child : node->children) {
                // `exchange` hands back the earlier match: null for the first hit, so the search
                // goes on, and non-null for a second one on the same level.
                if (child->name == name && std::exchange(match, child.get())) {
                    where.Fail(fmt::format("several objects are named \"{}\"; give more of the path", name));
                }
                next.push_back(child.get());
            }
        }
        if (match) {
            return match;
        }
        level = std::move(next);
    }
    return nullptr;
}

// Numbers parents before children: a root with children A and C, where A holds B, gives root 0, A
// 1, B 2, C 3.
void Number(Blueprint& node, std::size_t& next) {
    node.index = next++;
    for (const auto& child : node.children) {
        Number(*child, next);
    }
}

// Applies the JSON of one file to a tree.
class Assembler {
public:
    Assembler(const Blueprint& fileRoot, int depth) : scope(fileRoot), depth(depth) {}

    // The order matters. The base comes first so that this JSON overrides it, "remove" runs before
    // this JSON's own children and components are added and so cannot hit them, and "set" comes
    // last so that it can reach them.
    void Apply(Blueprint& node, const Reader& json) const {
        if (const auto base = json.Find("extends")) {
            Extend(node, *base);
        }
        if (const auto paths = json.Find("remove")) {
            for (std::size_t i = 0; i < paths->Size(); ++i) {
                Remove(node, paths->Item(i));
            }
        }
        for (std::size_t i = 0; i < json.MemberCount(); ++i) {
            ApplyMember(node, json.MemberAt(i));
        }
        if (const auto changes = json.Find("set")) {
            for (std::size_t i = 0; i < changes->MemberCount(); ++i) {
                Change(node, changes->MemberAt(i));
            }
        }
    }

private:
    Blueprint::Excerpt ExcerptOf(const Reader& json) const {
        return {&json.Value(), std::string(json.Context().sourceName), json.Path(), &scope};
    }

    void Extend(Blueprint& node, const Reader& base) const {
        const std::string path = base.Text();
        if (depth > MaxNesting) {
            base.Fail(fmt::format("\"{}\" extends or embeds itself", path));
        }
        if (!HasContentJson(path)) {
            base.Fail(fmt::format("there is no template \"{}\"", path));
        }
        const std::string file = path + ".json";
        // The template is applied to this very node, which also becomes the scope of its excerpts,
        // so they refer to the place where the template is used and not to the outer file's root.
        Assembler(node, depth + 1).Apply(node, Reader(ContentJson(path), {file}));
        // "enemies/slime" gives "slime"; without a slash, `rfind` yields `npos`, which plus 1 is
        // 0, so the whole path is the name. A "name" beside the "extends" is applied later and
        // replaces this.
        if (!ContentJson(path).contains("name")) {
            node.name = path.substr(path.rfind('/') + 1);
        }
    }

    static void Remove(Blueprint& node, const Reader& path) {
        const Blueprint::Target target = node.Follow(path.Text(), path);
        auto& holder = const_cast<Blueprint&>(*target.node);
        if (target.piece) {
            holder.pieces.erase(holder.pieces.begin() + static_cast<std::ptrdiff_t>(*target.piece));
            return;
        }
        // A path with ".." can lead to this node or one above it, and erasing that would destroy
        // the node being built. The walk ends at the root, so past this loop `holder.parent` is
        // not null.
        for (const Blueprint* above = &node; above; above = above->parent) {
            if (above == &holder) {
                path.Fail("an object cannot remove itself");
            }
        }
        std::erase_if(holder.parent->children, [&](const auto& child) { return child.get() == target.node; });
    }

    // For a component the change is one more excerpt. For an object it is a full `Apply`, so it
    // may itself hold "children", "remove" or another "set", whose paths start from that object.
    void Change(Blueprint& node, const Reader& change) const {
        const Blueprint::Target target = node.Follow(change.Key(), change);
        auto& holder = const_cast<Blueprint&>(*target.node);
        if (target.piece) {
            AddExcerpt(holder.pieces[*target.piece], change);
        } else {
            Apply(holder, change);
        }
    }

    // An "id" names the piece only when a "type" stands beside it, as in a "components" entry.
    // Elsewhere it stays an ordinary member of the excerpt.
    void AddExcerpt(Blueprint::Piece& piece, const Reader& fields) const {
        if (const auto id = fields.Find("id"); id && fields.Find("type")) {
            piece.id = id->Text();
        }
        piece.excerpts.push_back(ExcerptOf(fields));
    }

    void ApplyMember(Blueprint& node, const Reader& member) const {
        const std::string_view key = member.Key();
        if (key == "name") {
            ReadValue(member, node.name);
        } else if (key == "active") {
            ReadValue(member, node.active);
        } else if (key == "layer") {
            ReadValue(member, node.layer);
        } else if (key == "position") {
            ReadValue(member, node.position);
        } else if (key == "rotation") {
            ReadValue(member, node.rotation);
        } else if (key == "scale") {
            ReadValue(member, node.scale);
        } else if (key == "components") {
            AddComponents(node, member);
        } else if (key == "children") {
            AddChildren(node, member);
        } else if (key == "actions") {
            for (std::size_t i = 0; i < member.MemberCount(); ++i) {
                const Reader list = member.MemberAt(i);
                // Replaces a list of the same name from a base as a whole; the two are not joined.
                node.actionLists[std::string(list.Key())] = ExcerptOf(list);
            }
        } else if (const Kind* kind = Types().FindShorthand(key)) {
            // A shorthand adds to the first piece of its kind, so it can adjust an inherited
            // component. If there is none, the new piece goes to the front, before those from
            // "components".
            const auto existing = std::ranges::find(node.pieces, kind, &Blueprint::Piece::kind);
            AddExcerpt(
                existing != node.pieces.end() ? *existing : *node.pieces.insert(node.pieces.begin(), {kind}),
                member);
        } else if (key != "extends" && key != "remove" && key != "set") {
            // The three keys excluded above are handled by `Apply` around its member loop.
            member.Fail("an object has no such member");
        }
    }

    void AddComponents(Blueprint& node, const Reader& list) const {
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const Reader fields = list.Item(i);
            const Reader type = fields.Member("type");
            const Kind* kind = Types().Find(typeid(Component), type.Text());
            if (!kind) {
                type.Fail(fmt::format("there is no component type \"{}\"", type.Text()));
            }
            // Each entry makes a new piece even if the object already has one of that kind, unlike
            // a shorthand.
            AddExcerpt(node.pieces.emplace_back(Blueprint::Piece{kind}), fields);
        }
    }

    void AddChildren(Blueprint& node, const Reader& list) const {
        for (std::size_t i = 0; i < list.Size(); ++i) {
            Blueprint& child = *node.children.emplace_back(std::make_unique<Blueprint>());
            // Set before `Apply`, because ".." in the child's paths and the walk in `Remove` go
            // through it.
            child.parent = &node;
            Apply(child, list.Item(i));
        }
    }

    const Blueprint& scope;
    int depth;
};

}  // namespace

std::unique_ptr<Blueprint> Blueprint::Resolve(const Json& json, std::string_view file,
                                              std::string_view place) {
    auto root = std::make_unique<Blueprint>();
    Assembler(*root, 0).Apply(*root, Reader(json, {file}, place));
    // Numbered only now, since a later "remove" would leave gaps.
    std::size_t next = 0;
    Number(*root, next);
    return root;
}

Blueprint::Target Blueprint::Follow(std::string_view path, const Reader& where) const {
    const Blueprint* node = this;
    for (std::string_view rest = path; !rest.empty();) {
        const std::string_view step = rest.substr(0, rest.find('/'));
        // Drops the step and its slash; `min` covers the last step, which has no slash after it.
        rest.remove_prefix(std::min(rest.size(), step.size() + 1));
        if (step.empty() || step == ".") {
            continue;
        }
        const Blueprint* next = step == ".." ? node->parent : FindChild(*node, step);
        // A direct child comes first, then, for the last step only, a component of this node, and
        // only then a deeper object. So in "Body/Sprite" a child called Sprite hides a component
        // of that name.
        if (const auto piece = !next && rest.empty() ? FindPiece(*node, step) : std::nullopt) {
            return {node, piece};
        }
        node = next ? next : FindNearest(*node, step, where);
        if (!node) {
            where.Fail(fmt::format("there is no \"{}\" on the path \"{}\"", step, path));
        }
    }
    // An empty path, or one of only "." steps, names the starting object itself.
    return {node};
}

const Blueprint::Excerpt* Blueprint::FindActions(std::string_view listName) const {
    const Excerpt* list = actionLists.Find(listName);
    return list || !parent ? list : parent->FindActions(listName);
}

}  // namespace engine

/*
 * Builds object trees from blueprints or live objects, puts them into the scene, and caches what
 * each template id resolves to. Objects and components are made first and their fields are read
 * afterwards, so that a reference can point anywhere in the tree; callbacks wait until the tree
 * has entered the scene. Cloning takes the same route, except that it writes each component's
 * fields to JSON and reads them back into the copy. The library reached through Global keeps
 * blueprints, prototypes and noted uses by id, and CheckTemplates goes through it to collect
 * faults.
 */
#include "engine/scene/template.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>
#include <typeindex>

#include "engine/core/global.h"
#include "engine/scene/references.h"
#include "engine/scene/schema.h"

namespace engine {

// Makes a tree outside the scene, from a blueprint or from a live original, and then puts it in. If anything
// fails before that, the tree is dropped and no component has heard a callback.
class TreeBuilder {
public:
    // The builder owns the unfinished tree through its root, so an exception in any pass frees it.
    // The id goes on the root alone, after the passes, which leaves TemplateId() empty on the
    // objects below.
    static std::unique_ptr<SceneObject> Build(const Blueprint& blueprint, std::string id, bool prototype) {
        TreeBuilder builder;
        builder.AddNode(blueprint, nullptr, prototype);
        builder.ReadNode(blueprint);
        builder.FinishNode(blueprint);
        builder.root->templateId = std::move(id);
        return std::move(builder.root);
    }

    // AddCopy has to finish the whole subtree before CopyFields starts, because a field may refer
    // to an object that comes later in the tree.
    static std::unique_ptr<SceneObject> Copy(const SceneObject& original) {
        TreeBuilder builder;
        builder.AddCopy(original, nullptr);
        builder.CopyFields(original);
        return std::move(builder.root);
    }

    static SceneObject& Enter(std::unique_ptr<SceneObject> tree, const Placement& placement) {
        if (placement.parent && placement.parent->prototype) {
            throw std::logic_error("A copy cannot be put under a template's own objects.");
        }
        SceneObject& root = *tree.release();
        root.Link(placement.parent);
        // World values derive from the ancestors, so anything cached while the tree stood alone is
        // dropped before the setters below convert world values to local ones. Under an unturned,
        // unscaled parent at x = 10, a requested x of 12 becomes a local x of 2.
        root.InvalidateWorld();
        if (placement.position) {
            root.SetPosition(*placement.position);
        }
        if (placement.rotation) {
            root.SetRotation(*placement.rotation);
        }

        // None of them has been created yet, so this only sets the objects' flags.
        root.RefreshActivity();
        // Include makes components on inactive objects hear about their creation too. The list is
        // taken once, so a callback that adds objects or components does not disturb the loops.
        const std::vector<Component*> components = root.GetComponentsInChildren<Component>(Inactive::Include);
        for (Component* component : components) {
            component->NotifyCreated();
        }
        // A second loop, so that the whole copy has been through NotifyCreated before any of its
        // components starts running because of this step.
        for (Component* component : components) {
            component->RefreshRunning();
        }
        return root;
    }

private:
    SceneObject& AddObject(SceneObject* parent) {
        auto* object = new SceneObject;
        if (parent) {
            // From here the parent owns the object. The raw pointers in objects are just for
            // lookup.
            object->Link(parent);
        } else {
            root.reset(object);
        }
        objects.push_back(object);
        return *object;
    }

    static Component& AddComponent(SceneObject& object, const Kind& kind, std::string_view id) {
        // kind.create returns void*, so it must have converted from a Component*; with a pointer
        // to the derived class, this cast could give a wrong address under multiple inheritance.
        auto* component = static_cast<Component*>(kind.create());
        component->kind = &kind;
        component->templateName = id;
        // Attach rather than Adopt, which serves the public AddComponent and its immediate
        // callbacks. Here these are left to Enter.
        object.Attach(component);
        return *component;
    }

    // Visits a node before its children, and the blueprint's index must count in the same order,
    // since later passes use objects[node.index]. A root with children A and B, where A has one
    // child, gives root 0, A 1, A's child 2 and B 3. Components likewise keep the order of the
    // pieces.
    void AddNode(const Blueprint& node, SceneObject* parent, bool prototype) {
        SceneObject& object = AddObject(parent);
        object.name = node.name;
        object.prototype = prototype;
        object.activeSelf = node.active;
        // The parent's layer is already settled here, so a node without one inherits from the
        // nearest ancestor that names one.
        object.layer = node.layer.value_or(parent ? parent->layer : Layer());
        object.localPosition = node.position;
        object.localRotation = node.rotation;
        object.localScale = node.scale;
        for (const Blueprint::Piece& piece : node.pieces) {
            AddComponent(object, *piece.kind, piece.id);
        }
        for (const auto& child : node.children) {
            AddNode(*child, &object, prototype);
        }
    }

    // An overridden value is not read at all: it may name an object that has since been removed.
    static bool IsOverridden(const Reader& member, std::span<const Blueprint::Excerpt> later) {
        // Two objects are merged instead: if an early excerpt has {"x": 1, "y": 2} and a later one
        // {"y": 5} under the same key, both are read, in that order. A later plain value, a null
        // or an object with "kind" replaces the early value entirely.
        return std::ranges::any_of(later, [&](const Blueprint::Excerpt& excerpt) {
            const auto value = excerpt.json->find(member.Key());
            return value != excerpt.json->end() &&
                   (!value->is_object() || !member.IsObject() || value->contains("kind"));
        });
    }

    void ReadPiece(const Blueprint& node, const Blueprint::Piece& piece, Component& component) const {
        // Goes from the earliest excerpt to the last, with the span shrinking so that its tail
        // holds what can still override the current one. With speed 3 in the first and 5 in the
        // second, the 3 is skipped and the 5 is read.
        for (std::span excerpts(piece.excerpts); !excerpts.empty(); excerpts = excerpts.subspan(1)) {
            const Blueprint::Excerpt& excerpt = excerpts.front();
            // Made anew for each excerpt, as each carries its own file and scope: a path is
            // resolved in the scope of the text that wrote it.
            ReferenceResolver resolver{objects, excerpt.scope, &node};
            const ReadContext context{excerpt.file, Strictness::Strict, &resolver};
            const Reader fields(*excerpt.json, context, excerpt.place);
            // Compares addresses, which works because the span refers to the piece's own elements.
            // The first excerpt is the one that declares the component, so "type" in a later one
            // is treated as an ordinary member.
            const bool declares = &excerpt == &piece.excerpts.front();
            for (std::size_t i = 0, count = fields.MemberCount(); i < count; ++i) {
                const Reader member = fields.MemberAt(i);
                // "id" names the component in paths, and is also read if the component has such a field.
                const bool naming = declares && (member.Key() == "type" ||
                                                 (member.Key() == "id" && !component.FindField("id")));
                if (naming || IsOverridden(member, excerpts.subspan(1))) {
                    continue;
                }
                // The component's own lookup goes first; the description of its kind handles the
                // keys it does not claim.
                if (const BoundField field = component.FindField(member.Key())) {
                    field.Read(member);
                } else {
                    piece.kind->describe().ReadMember(member, dynamic_cast<void*>(&component));
                }
            }
        }
    }

    void ReadNode(const Blueprint& node) const {
        for (std::size_t i = 0; i < node.pieces.size(); ++i) {
            ReadPiece(node, node.pieces[i], *objects[node.index]->components[i]);
        }
        for (const auto& child : node.children) {
            ReadNode(*child);
        }
    }

    void FinishNode(const Blueprint& node) const {
        for (std::size_t i = 0; i < node.pieces.size(); ++i) {
            // Fields may come from several excerpts, but finishing happens once per component,
            // with the last excerpt as its source and place.
            const Blueprint::Excerpt& last = node.pieces[i].excerpts.back();
            void* component = dynamic_cast<void*>(objects[node.index]->components[i].get());
            node.pieces[i].kind->describe().FinishReading(Reader(*last.json, {last.file}, last.place),
                                                          component);
        }
        for (const auto& child : node.children) {
            FinishNode(*child);
        }
    }

    void AddCopy(const SceneObject& original, SceneObject* parent) {
        SceneObject& object = AddObject(parent);
        // Objects and components share this map, so that references to either kind can be
        // redirected to the copy.
        copies[&original] = &object;
        object.name = original.name;
        object.templateId = original.templateId;
        object.activeSelf = original.activeSelf;
        object.layer = original.layer;
        object.localPosition = original.localPosition;
        object.localRotation = original.localRotation;
        object.localScale = original.localScale;
        for (const auto& owned : original.components) {
            const Component& source = *owned;
            // A component without a recorded kind is looked up by its dynamic type. The prototype
            // flag is deliberately absent from the copied state, so copying part of a template's
            // tree gives ordinary objects.
            const Kind* kind = source.kind ? source.kind : Types().Find(typeid(Component), typeid(source));
            if (!kind) {
                throw std::logic_error(
                    fmt::format("{} is not registered, so it cannot be cloned.", source.DebugName()));
            }
            Component& component = AddComponent(object, *kind, source.templateName);
            component.enabled = source.enabled;
            copies[&source] = &component;
        }
        for (const SceneObject* child : original.children) {
            AddCopy(*child, &object);
        }
    }

    void CopyFields(const SceneObject& original) const {
        for (const auto& source : original.components) {
            auto& copy = static_cast<Component&>(*copies.at(source.get()));
            const TypeInfo& type = copy.kind->describe();
            Json fields;
            ReferenceRecorder recorder;
            // The recorder notes the references met while writing, and the resolver below uses it
            // together with copies to read them back. The cast to void* yields the address of the
            // complete object, which a description of the concrete type needs.
            type.Write(Writer(fields, &recorder), dynamic_cast<const void*>(source.get()));
            ReferenceResolver resolver{.recorded = &recorder, .copies = &copies};
            type.Read(Reader(fields, {original.name, Strictness::Strict, &resolver}),
                      dynamic_cast<void*>(&copy));
        }
        for (const SceneObject* child : original.children) {
            CopyFields(*child);
        }
    }

    std::unique_ptr<SceneObject> root;
    std::vector<SceneObject*> objects;      // Parents first.
    std::map<const Owner*, Owner*> copies;  // By original; only ever looked up.
};

namespace {

// Every template met so far.
class TemplateLibrary {
public:
    // A field that names a template, and what it expects on the root.
    struct Use {
        std::string id;
        std::string place;
        detail::ComponentCast cast;
        const std::type_info* type;
    };

    // Resolves on first use and keeps the result. If resolving throws, the blueprint stays empty
    // and the next call tries again.
    const Blueprint& BlueprintOf(const std::string& id) {
        if (id.empty()) {
            throw ContentError("An empty template was used.");
        }
        Entry& entry = entries[id];
        if (!entry.blueprint) {
            entry.blueprint =
                entry.written ? Blueprint::Resolve(*entry.written, entry.file, entry.place) : ResolveFile(id);
        }
        return *entry.blueprint;
    }

    SceneObject& PrototypeOf(const std::string& id) {
        const Blueprint& blueprint = BlueprintOf(id);
        // Building may add entries for templates named in fields. A std::map keeps references to
        // its elements valid through insertions, so entry and blueprint survive that.
        Entry& entry = entries[id];
        if (!entry.prototype) {
            entry.prototype = TreeBuilder::Build(blueprint, id, /*prototype=*/true);
        }
        return *entry.prototype;
    }

    // A template written in place is known by that place.
    std::string AddWritten(const Reader& reader) {
        std::string id = reader.Place();
        Entry& entry = entries[id];
        // Reading the same place again, as happens for each copy of the surrounding template,
        // finds the first text and keeps it.
        if (!entry.written) {
            entry.written = reader.Value();
            entry.file = reader.Context().sourceName;
            entry.place = reader.Path();
        }
        return id;
    }

    bool Has(const std::string& id) const {
        const auto entry = entries.find(id);
        // An entry alone proves nothing, since other calls create one just by looking up an id. It
        // counts if it holds written text; otherwise a content file must exist.
        return (entry != entries.end() && entry->second.written) || HasContentJson(id);
    }

    void NoteUse(const std::string& id, const Reader& reader, detail::ComponentCast cast,
                 const std::type_info& type) {
        // One use per template and expected type is enough for checking, so the place reported is
        // the first one met.
        if (entries[id].usedAs.insert(type).second) {
            uses.push_back({id, reader.Place(), cast, &type});
        }
    }

    const std::vector<Use>& Uses() const { return uses; }

private:
    // written, file and place are filled for templates written in place; blueprint and prototype
    // stay null until needed.
    struct Entry {
        std::optional<Json> written;
        std::string file;
        std::string place;
        std::unique_ptr<Blueprint> blueprint;
        std::unique_ptr<SceneObject> prototype;
        std::set<std::type_index> usedAs;
    };

    static std::unique_ptr<Blueprint> ResolveFile(const std::string& path) {
        const Json& json = ContentJson(path);
        std::unique_ptr<Blueprint> blueprint = Blueprint::Resolve(json, path + ".json", {});
        if (!json.contains("name")) {
            // Looks at the file's own JSON, so a name that comes from a base does not count.
            // "ships/cutter" gives "cutter"; without a slash, rfind returns npos, which plus 1
            // wraps to 0 and keeps the whole path.
            blueprint->name = path.substr(path.rfind('/') + 1);
        }
        return blueprint;
    }

    std::map<std::string, Entry> entries;
    std::vector<Use> uses;
};

void CheckUse(const TemplateLibrary::Use& use) {
    const SceneObject& root = Global<TemplateLibrary>().PrototypeOf(use.id);
    // A null cast means that a plain SceneObject is expected, so being able to build the template
    // is sufficient.
    if (use.cast && std::ranges::none_of(root.Components(),
                                         [&](const auto& component) { return use.cast(component.get()); })) {
        throw ContentError(
            fmt::format("{}: the root of \"{}\" has no {}", use.place, use.id, ShortTypeName(*use.type)));
    }
}

}  // namespace

SceneObject& TemplateBase::PrototypeObject() const {
    if (!prototype) {
        prototype = Global<TemplateLibrary>().PrototypeOf(id);
    }
    return *prototype;
}

SceneObject& TemplateBase::InstantiateObject(const Placement& placement) const {
    const Blueprint& blueprint = Global<TemplateLibrary>().BlueprintOf(id);
    return TreeBuilder::Enter(TreeBuilder::Build(blueprint, id, /*prototype=*/false), placement);
}

SceneObject& Clone(const SceneObject& original, const Placement& placement) {
    // A template's own root is built afresh from its blueprint, so changes made to the prototype
    // do not reach the result. Other objects, including those below a prototype's root, are copied
    // as they are.
    if (original.IsPrototype() && !original.TemplateId().empty()) {
        return TemplateBase(original.TemplateId()).InstantiateObject(placement);
    }
    return TreeBuilder::Enter(TreeBuilder::Copy(original), placement);
}

bool IsTemplate(std::string_view path) {
    std::set<std::string> seen;
    // Follows "extends" until something marks a template. The set ends a cycle: with a extending b
    // and b extending a, the third round fails to insert a and the answer is false.
    for (std::string file(path); HasContentJson(file) && seen.insert(file).second;) {
        // Parsed apart from the cache, so that a look does not count as a use.
        const Json json = ParseJson(ReadContentFile(file + ".json"), file + ".json");
        if (!json.is_object()) {
            return false;
        }
        if (json.contains("components") || json.contains("children") || json.contains("set")) {
            return true;
        }
        for (const auto& [key, value] : json.items()) {
            if (value.is_object() && Types().FindShorthand(key)) {
                return true;
            }
        }
        const auto base = json.find("extends");
        if (base == json.end() || !base->is_string()) {
            return false;
        }
        file = base->get<std::string>();
    }
    return false;
}

std::vector<std::string> CheckTemplates() {
    TemplateLibrary& library = Global<TemplateLibrary>();
    std::vector<std::string> faults;
    // Catches per step, so that one broken template does not hide faults in the rest.
    const auto check = [&faults](const auto& step) {
        try {
            step();
        } catch (const std::exception& error) {
            // A fault in a shared template is met once for everything built on it.
            if (std::ranges::find(faults, error.what()) == faults.end()) {
                faults.emplace_back(error.what());
            }
        }
    };
    for (const std::string& path : ListContent("", ".json")) {
        check([&] {
            if (IsTemplate(path)) {
                library.PrototypeOf(path);
            }
        });
    }
    // The list grows as templates written in place are built.
    for (std::size_t i = 0; i < library.Uses().size(); ++i) {
        // Passes a copy, because building the prototype may append to the list and move its
        // elements while CheckUse still reads from the use.
        check([&] { CheckUse(TemplateLibrary::Use(library.Uses()[i])); });
    }
    return faults;
}

// Checks that the template exists but does not build it, so a template may name itself in a field
// without endless recursion. Null gives an empty id, which is not noted as a use.
std::string detail::ReadTemplateId(const Reader& reader, ComponentCast cast, const std::type_info& type) {
    if (reader.IsNull()) {
        return {};
    }
    TemplateLibrary& library = Global<TemplateLibrary>();
    std::string id = reader.IsObject() ? library.AddWritten(reader) : reader.Text();
    if (!library.Has(id)) {
        reader.Fail(fmt::format("there is no template \"{}\"", id));
    }
    library.NoteUse(id, reader, cast, type);
    return id;
}

}  // namespace engine

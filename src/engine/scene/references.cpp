/*
 * Turns paths, numbers and action calls in JSON fields into live objects and event subscriptions,
 * and writes them back while an object is cloned. Text is followed through a blueprint to the
 * object or component built for it, whereas a number indexes the lists that a ReferenceRecorder
 * filled during writing. Reading text needs a resolver in the reader's context, and numbers also
 * need its recorder. A recorded owner or wire target is then mapped from the original to its copy.
 */
#include "engine/scene/references.h"

#include <fmt/format.h>

#include "engine/scene/schema.h"

namespace engine {

// One call of a wired event, apart from its target.
class Wire {
public:
    std::string action;
    std::shared_ptr<void> constant;
    Ref<Owner> target;
};

namespace {

constexpr int MaxListNesting = 16;

const ReferenceResolver& ResolverOf(const Reader& reader) {
    if (!reader.Context().references) {
        reader.Fail("only a template's components can refer to objects");
    }
    return *reader.Context().references;
}

const ReferenceRecorder& RecordedFor(const Reader& reader) {
    const ReferenceResolver* resolver = reader.Context().references;
    if (!resolver || !resolver->recorded) {
        reader.Fail("expected a path");
    }
    return *resolver->recorded;
}

// What lies outside the cloned subtree is shared with the original.
Owner* CopyOf(const Owner* original, const Reader& reader) {
    const auto& copies = *ResolverOf(reader).copies;
    const auto copy = copies.find(original);
    return copy == copies.end() ? const_cast<Owner*>(original) : copy->second;
}

Owner* FollowPath(std::string_view path, const Reader& where) {
    const ReferenceResolver& resolver = ResolverOf(where);
    // A leading dot starts the path at self, other text at scope. The two can differ inside a
    // named list, because ReadCalls changes scope there.
    const Blueprint::Target target =
        (path.starts_with('.') ? resolver.self : resolver.scope)->Follow(path, where);
    SceneObject* object = resolver.objects[target.node->index];
    return target.piece ? static_cast<Owner*>(object->Components()[*target.piece].get()) : object;
}

BoundAction ActionOf(Owner& target, std::string_view name) {
    if (auto* component = dynamic_cast<Component*>(&target)) {
        return component->FindAction(name);
    }
    return TypeInfoOf<SceneObject>().FindAction(static_cast<SceneObject*>(&target), name);
}

// A path to an object also reaches the first of its components that has the action.
Owner& PerformerOf(Owner& target, std::string_view action, const Reader& where) {
    if (ActionOf(target, action)) {
        return target;
    }
    if (const auto* object = dynamic_cast<SceneObject*>(&target)) {
        for (const auto& component : object->Components()) {
            if (component->FindAction(action)) {
                return *component;
            }
        }
    }
    where.Fail(fmt::format("{} has no action \"{}\"", target.DebugName(), action));
}

void Connect(EventCore& event, Wire wire) {
    const BoundAction action = ActionOf(*wire.target, wire.action);
    auto call = [action, constant = wire.constant](void* const* arguments) {
        // An action is invoked with an array of argument pointers, so a constant is passed as an
        // array of one and the event's own arguments are ignored.
        void* const fixed = constant.get();
        action.info->invoke(action.object, constant ? &fixed : arguments);
    };
    // The lifetime is taken before the wire is moved away. The wire is kept with the subscription
    // so that WriteWires can record it for a clone.
    const Lifetime owner = wire.target.GetLifetime();
    event.Subscribe(
        {owner, {}, detail::MakeClosure<void, void* const*>(call), std::make_shared<Wire>(std::move(wire))});
}

void ReadCall(const Reader& entry, EventCore& event, std::span<const TypeTag> arguments) {
    const std::optional<Reader> constant =
        entry.IsObject() ? std::optional(entry.Member("with")) : std::nullopt;
    const std::string call = constant ? entry.Member("call").Text() : entry.Text();
    // The last dot splits the call: "Panel.Open" gives the path "Panel" and the action "Open". In
    // ".Destroy" the dot is at 0, so the path becomes ".", which starts at self.
    const std::size_t dot = call.rfind('.');
    if (dot == std::string::npos) {
        entry.Fail("expected \"Path.Action\"");
    }
    Wire wire{call.substr(dot + 1)};
    wire.target = PerformerOf(*FollowPath(dot == 0 ? "." : call.substr(0, dot), entry), wire.action, entry);

    const ActionInfo& action = *ActionOf(*wire.target, wire.action).info;
    // A constant replaces the event's arguments, so these are compared only without one. The
    // action's parameters must then be a prefix of them: an event carrying (int, float) can call
    // an action that takes nothing or (int), but not one that takes (float).
    if (constant) {
        if (!action.readConstant) {
            constant->Fail(fmt::format("\"{}\" takes no constant", call));
        }
        wire.constant = action.readConstant(*constant);
    } else if (std::ranges::mismatch(action.parameters, arguments).in1 != action.parameters.end()) {
        entry.Fail(fmt::format("the event does not carry the arguments that \"{}\" takes", call));
    }
    Connect(event, std::move(wire));
}

void ReadCalls(const Reader& list, EventCore& event, std::span<const TypeTag> arguments, int depth) {
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const Reader entry = list.Item(i);
        if (entry.IsNumber()) {
            // Copied, because the recorded wire still belongs to the original's subscription. The
            // copy gets its own target but shares the constant.
            Wire wire = *std::static_pointer_cast<const Wire>(detail::ReadUnnamedAsset(entry));
            wire.target = CopyOf(wire.target.Get(), entry);
            Connect(event, std::move(wire));
        } else if (entry.IsText() && entry.Text().starts_with('@')) {
            // Changing a local copy confines the new scope to this list. Self stays as it was, and
            // so do paths with a leading dot.
            ReferenceResolver resolver = ResolverOf(entry);
            const Blueprint::Excerpt* named = resolver.self->FindActions(entry.Text().substr(1));
            // A list that names itself would recurse without end, so too great a depth is taken
            // for a cycle. The field's own list has depth 0; an "@" entry is still followed at
            // depth 16 and fails at 17.
            if (!named || depth > MaxListNesting) {
                entry.Fail(named ? "the list includes itself"
                                 : fmt::format("there is no list \"{}\"", entry.Text()));
            }
            resolver.scope = named->scope;
            const ReadContext context{named->file, Strictness::Strict, &resolver};
            ReadCalls(Reader(*named->json, context, named->place), event, arguments, depth + 1);
        } else {
            ReadCall(entry, event, arguments);
        }
    }
}

}  // namespace

// A null cast asks for the SceneObject, and a component then yields the object it sits on. With a
// cast, a component must match by itself, while an object gives its first matching component.
void* detail::ReadReference(const Reader& reader, ComponentCast cast, const std::type_info& type) {
    if (reader.IsNull()) {
        return nullptr;
    }
    Owner* target = reader.IsNumber() ? CopyOf(RecordedFor(reader).owners.at(reader.Integer()), reader)
                                      : FollowPath(reader.Text(), reader);
    auto* object = dynamic_cast<SceneObject*>(target);
    auto* component = dynamic_cast<Component*>(target);
    if (!cast) {
        return component ? &component->Object() : object;
    }
    if (void* match = component ? cast(component) : nullptr) {
        return match;
    }
    for (std::size_t i = 0; object && i < object->Components().size(); ++i) {
        if (void* match = cast(object->Components()[i].get())) {
            return match;
        }
    }
    reader.Fail(
        fmt::format("{} {} {}", target->DebugName(), object ? "has no" : "is no", ShortTypeName(type)));
}

void detail::WriteReference(const Writer& writer, const Owner* target) {
    if (!target || !writer.References()) {
        return writer.Null();
    }
    std::vector<const Owner*>& owners = writer.References()->owners;
    // The number is the index that the next line fills, so the first owner is 0. An owner written
    // twice gets two numbers.
    writer.Integer(std::ssize(owners));
    owners.push_back(target);
}

bool detail::WriteUnnamedAsset(const Writer& writer, std::shared_ptr<const void> asset) {
    if (ReferenceRecorder* recorder = writer.References()) {
        writer.Integer(std::ssize(recorder->shared));
        recorder->shared.push_back(std::move(asset));
    }
    return writer.References() != nullptr;
}

std::shared_ptr<const void> detail::ReadUnnamedAsset(const Reader& reader) {
    return RecordedFor(reader).shared.at(reader.Integer());
}

void detail::ReadWires(const Reader& reader, EventCore& event, std::initializer_list<TypeTag> arguments) {
    event.Clear();
    ReadCalls(reader, event, arguments, 0);
}

void detail::WriteWires(const Writer& writer, const EventCore& event) {
    writer.BeginList();
    for (const EventCore::Subscription& subscription : event.Subscriptions()) {
        // Subscriptions without a wire or a living target are left out, and without a recorder the
        // list stays empty.
        if (subscription.wire && subscription.wire->target && writer.References()) {
            WriteUnnamedAsset(writer.Append(), subscription.wire);
        }
    }
}

}  // namespace engine

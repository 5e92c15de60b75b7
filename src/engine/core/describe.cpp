#include "engine/core/describe.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <typeindex>

#include "engine/core/global.h"
#include "engine/core/text.h"
#include "engine/scene/component.h"

namespace engine {

void BoundField::Read(const Reader& reader) const {
    if (info->access) {
        info->access(object, [&](void* value) { info->type->read(reader, value); }, true);
    } else {
        info->type->read(reader, Address());
        if (info->check) {
            info->check(reader, Address(), info->limits);
        }
    }
}

void detail::CheckNumber(const Reader& reader, double value, bool whole, const Limits& limits) {
    if (whole && value != std::trunc(value)) {
        reader.Fail(fmt::format("must be a whole number, not {}", value));
    }
    if (value < limits.min || value > limits.max) {
        reader.Fail(limits.max == std::numeric_limits<double>::infinity()
                        ? fmt::format("must be at least {}, not {}", limits.min, value)
                        : fmt::format("must be from {} to {}, not {}", limits.min, limits.max, value));
    }
}

void detail::CheckListed(const Reader& reader, std::int64_t value, std::span<const Enumerator> enumerators) {
    if (std::ranges::none_of(enumerators, [&](const Enumerator& known) { return known.value == value; })) {
        std::vector<std::string_view> names;
        for (const Enumerator& enumerator : enumerators) {
            names.push_back(enumerator.name);
        }
        reader.Fail(fmt::format("{} is none of {}", value, Join(", ", names)));
    }
}

void BoundField::Write(const Writer& writer) const {
    if (info->access) {
        info->access(object, [&](void* value) { info->type->write(writer, value); }, false);
    } else {
        info->type->write(writer, Address());
    }
}

TypeInfo::TypeInfo(const std::type_info& described) : type(described) {}
TypeInfo::~TypeInfo() = default;

BoundField TypeInfo::FindField(void* object, std::string_view name, bool anyCase) const {
    for (const FieldInfo& field : fields) {
        if (anyCase ? EqualsIgnoreCase(field.name, name) : field.name == name) {
            return {&field, object};
        }
    }
    for (const BaseInfo& base : bases) {
        if (const BoundField inherited = base.type->FindField(base.upcast(object), name, anyCase)) {
            return inherited;
        }
    }
    return {};
}

BoundAction TypeInfo::FindAction(void* object, std::string_view name) const {
    for (const ActionInfo& action : actions) {
        if (action.name == name) {
            return {&action, object};
        }
    }
    for (const BaseInfo& base : bases) {
        if (const BoundAction inherited = base.type->FindAction(base.upcast(object), name)) {
            return inherited;
        }
    }
    return {};
}

std::vector<BoundField> TypeInfo::AllFields(void* object) const {
    std::vector<BoundField> all;
    for (const BaseInfo& base : bases) {
        std::ranges::copy(base.type->AllFields(base.upcast(object)), std::back_inserter(all));
    }
    for (const FieldInfo& field : fields) {
        all.push_back({&field, object});
    }
    return all;
}

void TypeInfo::Read(const Reader& reader, void* object, std::string_view skipped) const {
    for (std::size_t i = 0, count = reader.MemberCount(); i < count; ++i) {
        const Reader member = reader.MemberAt(i);
        if (skipped.empty() || member.Key() != skipped) {
            ReadMember(member, object);
        }
    }
    FinishReading(reader, object);
}

void TypeInfo::ReadMember(const Reader& member, void* object) const {
    BoundField field = FindField(object, member.Key());
    if (!field && !member.IsStrict()) {
        field = FindField(object, member.Key(), /*anyCase=*/true);
    }
    if (field) {
        field.Read(member);
    } else if (member.IsStrict()) {
        std::vector<std::string_view> names;
        for (const BoundField& known : AllFields(object)) {
            names.push_back(known.info->name);
        }
        member.Fail(fmt::format("unknown field; {} has: {}", ShortTypeName(type), Join(", ", names)));
    }
}

void TypeInfo::FinishReading(const Reader& reader, void* object) const {
    for (const BaseInfo& base : bases) {
        base.type->FinishReading(reader, base.upcast(object));
    }
    try {
        afterRead(object);
    } catch (const std::exception& error) {
        reader.Fail(error.what());
    }
}

void TypeInfo::Write(const Writer& writer, const void* object) const {
    writer.BeginObject();
    for (const BoundField& field : AllFields(const_cast<void*>(object))) {
        field.Write(writer.Member(field.info->name));
    }
}

void TypeInfo::AddField(std::string_view name, TypeTag tag, const ValueType& valueType,
                        std::ptrdiff_t offset) {
    fields.push_back({name, tag, &valueType, offset});
}

void TypeInfo::AddAction(std::string_view name, std::initializer_list<TypeTag> parameters,
                         Action<void*, void* const*> invoke,
                         std::shared_ptr<void> (*readConstant)(const Reader&)) {
    actions.push_back({name, parameters, std::move(invoke), readConstant});
}

struct TypeRegistry::Tables {
    struct Family {
        std::map<std::string_view, Kind> byName;
        std::map<std::type_index, const Kind*> byType;
    };

    std::map<std::type_index, Family> families;  // By base class.
    std::map<std::string_view, const Kind*> shorthands;
};

TypeRegistry::TypeRegistry() : tables(std::make_unique<Tables>()) {}
TypeRegistry::~TypeRegistry() = default;

TypeRegistry& TypeRegistry::Register(const Kind& kind) {
    Tables::Family& family = tables->families[*kind.base];
    const Kind& stored = family.byName.try_emplace(kind.name, kind).first->second;
    if (*stored.type != *kind.type) {
        throw std::logic_error(fmt::format("Both {} and {} are registered as \"{}\".",
                                           QualifiedTypeName(*stored.type), QualifiedTypeName(*kind.type),
                                           kind.name));
    }
    family.byType.try_emplace(*kind.type, &stored);
    return *this;
}

TypeRegistry& TypeRegistry::AddShorthand(std::string_view key, std::string_view componentType) {
    const Kind* kind = Find(typeid(Component), componentType);
    if (!kind) {
        throw std::logic_error(fmt::format("\"{}\" must be registered before its shorthand.", componentType));
    }
    tables->shorthands[key] = kind;
    return *this;
}

const Kind* TypeRegistry::Find(const std::type_info& base, std::string_view name) const {
    const auto& kinds = tables->families[base].byName;
    const auto found = kinds.find(name);
    return found == kinds.end() ? nullptr : &found->second;
}

const Kind* TypeRegistry::Find(const std::type_info& base, const std::type_info& type) const {
    const auto& kinds = tables->families[base].byType;
    const auto found = kinds.find(type);
    return found == kinds.end() ? nullptr : found->second;
}

const Kind* TypeRegistry::FindShorthand(std::string_view key) const {
    const auto found = tables->shorthands.find(key);
    return found == tables->shorthands.end() ? nullptr : found->second;
}

TypeRegistry& Types() {
    return Global<TypeRegistry>();
}

const Kind* detail::KindNamedBy(const Reader& reader, const std::type_info& base) {
    const std::optional<Reader> tag = reader.IsObject() ? reader.Find("kind") : std::nullopt;
    if (!tag) {
        return nullptr;
    }
    const Kind* kind = Types().Find(base, tag->Text());
    if (!kind) {
        tag->Fail(fmt::format("\"{}\" is not a kind of {}", tag->Text(), ShortTypeName(base)));
    }
    return kind;
}

bool detail::WriteKind(const Writer& writer, const std::type_info& base, const std::type_info& type,
                       const void* object) {
    const Kind* kind = Types().Find(base, type);
    if (kind) {
        kind->describe().Write(writer, object);
        writer.Member("kind").Text(kind->name);
    }
    return kind != nullptr;
}

}  // namespace engine

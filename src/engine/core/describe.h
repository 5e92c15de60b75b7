#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/codec.h"
#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/core/schema_fwd.h"

// A type lists what content may set, wire and call once, in a static function:
//
//     void Buoy::Describe(engine::Schema<Buoy>& schema) {
//         schema.Base<FloatingObject>()
//             .Field("ringThreshold", &Buoy::ringThreshold)
//             .Field("bell", &Buoy::bell)
//             .Field("onRung", &Buoy::OnRung)
//             .Action("Rock", &Buoy::Rock);
//     }
//
// The same list reads and writes plain records: settings, saves and network messages. A class that adds
// nothing to its base needs no Describe of its own. Source files of components include engine/scene/schema.h
// instead of this header, which adds references, templates and wired events.
namespace engine {

// Tells types apart, complete or not, without regard to const and reference.
using TypeTag = const void*;

namespace detail {

template <class T>
inline constexpr char TagStorage = 0;

}  // namespace detail

template <class T>
inline constexpr TypeTag TagOf = &detail::TagStorage<std::remove_cvref_t<T>>;

// The values that a number field may hold, both ends included, for fields whose reading alone would let
// through a value that the game cannot use. Such a field also refuses a fraction where it counts whole, and
// an enumeration's number that the enumeration does not list.
struct Limits {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
};

struct FieldInfo {
    std::string_view name;
    TypeTag tag = nullptr;
    const ValueType* type = nullptr;
    std::ptrdiff_t offset = 0;  // Of a plain field.
    // Of a plain field given limits: fails through the reader when the value just read breaks them.
    void (*check)(const Reader& reader, const void* value, const Limits& limits) = nullptr;
    Limits limits;
    // Of a property. `access` shows the visitor the current value, and stores what it left there if asked to.
    Function<void(void* object, const Action<void*>& visitor, bool store)> access;
    Action<void*, const void*> set;
};

struct ActionInfo {
    std::string_view name;
    std::vector<TypeTag> parameters;
    Action<void*, void* const*> invoke;
    // Reads the constant that content may pass to an action of one parameter; null if it takes none.
    std::shared_ptr<void> (*readConstant)(const Reader&) = nullptr;
};

// One field of one object, found by name at run time. It must not outlive the object.
struct BoundField {
    const FieldInfo* info = nullptr;
    void* object = nullptr;

    explicit operator bool() const { return info != nullptr; }
    void Read(const Reader& reader) const;
    void Write(const Writer& writer) const;

    template <class V>
    bool Holds() const {
        return info->tag == TagOf<V>;
    }

    // Get and Set require Holds<V>().
    template <class V>
    V Get() const {
        if (!info->access) {
            return *static_cast<V*>(Address());
        }
        V result{};
        info->access(object, [&result](void* value) { result = *static_cast<V*>(value); }, false);
        return result;
    }

    template <class V>
    void Set(const V& value) const {
        if (info->set) {
            info->set(object, &value);
        } else {
            *static_cast<V*>(Address()) = value;
        }
    }

    void* Address() const { return static_cast<char*>(object) + info->offset; }
};

struct BoundAction {
    const ActionInfo* info = nullptr;
    void* object = nullptr;

    explicit operator bool() const { return info != nullptr; }
};

// What a Describe function listed. Built on first use and kept for the life of the process.
struct TypeInfo {
    struct BaseInfo {
        const TypeInfo* type;
        void* (*upcast)(void*);
    };

    explicit TypeInfo(const std::type_info& described);
    ~TypeInfo();

    BoundField FindField(void* object, std::string_view name, bool anyCase = false) const;
    BoundAction FindAction(void* object, std::string_view name) const;
    // Those of the bases first.
    std::vector<BoundField> AllFields(void* object) const;

    // Reads an object's members into the fields, but for the one named `skipped`.
    void Read(const Reader& reader, void* object, std::string_view skipped = {}) const;
    void ReadMember(const Reader& member, void* object) const;
    void FinishReading(const Reader& reader, void* object) const;
    void Write(const Writer& writer, const void* object) const;

    void AddField(std::string_view name, TypeTag tag, const ValueType& type, std::ptrdiff_t offset);
    void AddAction(std::string_view name, std::initializer_list<TypeTag> parameters,
                   Action<void*, void* const*> invoke, std::shared_ptr<void> (*readConstant)(const Reader&));

    const std::type_info& type;
    std::vector<BaseInfo> bases;
    std::vector<FieldInfo> fields;
    std::vector<ActionInfo> actions;
    Action<void*> afterRead;
};

template <class T>
concept Described = requires { &T::Describe; };

template <class T>
const TypeInfo& TypeInfoOf();

namespace detail {

template <class From, class To>
void* Upcast(void* object) {
    return static_cast<To*>(static_cast<From*>(object));
}

template <class V>
std::shared_ptr<void> ReadConstant(const Reader& reader) {
    return std::make_shared<V>(ReadAs<V>(reader));
}

void CheckNumber(const Reader& reader, double value, bool whole, const Limits& limits);
void CheckListed(const Reader& reader, std::int64_t value, std::span<const Enumerator> enumerators);

template <class V>
void CheckLimits(const Reader& reader, const void* value, const Limits& limits) {
    const V& held = *static_cast<const V*>(value);
    if (reader.IsNull()) {
        return;  // Leaves the value unset, or as it was.
    }
    if constexpr (requires { held.has_value(); }) {
        if (held) {
            CheckLimits<typename V::value_type>(reader, &*held, limits);
        }
    } else if constexpr (requires { typename V::Entry; }) {
        // Each value of an ordered map, at its own place.
        for (std::size_t i = 0, count = reader.MemberCount(); i < count; ++i) {
            const Reader member = reader.MemberAt(i);
            if (const auto* entry = held.Find(ReadKey<typename V::Entry::first_type>(member))) {
                CheckLimits<typename V::Entry::second_type>(member, entry, limits);
            }
        }
    } else if constexpr (std::is_enum_v<V>) {
        CheckListed(reader, static_cast<std::int64_t>(held), Enumerators<V>);
        CheckNumber(reader, static_cast<double>(held), true, limits);
    } else {
        static_assert(std::is_arithmetic_v<V>, "only numbers and enumerations have limits");
        // A whole number is checked as written, since reading it has already rounded any fraction away.
        CheckNumber(reader, std::is_integral_v<V> ? reader.Number() : static_cast<double>(held),
                    std::is_integral_v<V>, limits);
    }
}

template <class V>
concept Constant =
    !std::is_polymorphic_v<V> && std::is_default_constructible_v<V> && requires { &Codec<V>::Read; };

}  // namespace detail

// The list that a Describe function fills. Names must be literals.
template <class T>
class Schema {
public:
    explicit Schema(TypeInfo& described) : info(described) {}

    // Takes over everything that the base class lists.
    template <class B>
    Schema& Base() {
        info.bases.push_back({&TypeInfoOf<B>(), &detail::Upcast<T, B>});
        return *this;
    }

    // A value, a reference or an event that content may set. Left out, it keeps its initial value.
    template <class V, class Class>
    Schema& Field(std::string_view name, V Class::* member) {
        V T::* own = member;
        // In the Itanium ABI a pointer to a data member is its offset.
        info.AddField(name, TagOf<V>, ValueTypeOf<V>, __builtin_bit_cast(std::ptrdiff_t, own));
        return *this;
    }

    // A number or an enumeration, optional or not, that must also keep within `limits`.
    template <class V, class Class>
    Schema& Field(std::string_view name, V Class::* member, Limits limits) {
        Field(name, member);
        info.fields.back().check = &detail::CheckLimits<V>;
        info.fields.back().limits = limits;
        return *this;
    }

    // A field behind a getter and a setter. The setter is also an action of that name. While a template is
    // read it runs before OnCreated, and other components may not have been read yet.
    template <class Getter, class R, class Class, class Parameter>
    Schema& Property(std::string_view name, Getter getter, R (Class::*setter)(Parameter)) {
        using V = std::remove_cvref_t<Parameter>;
        info.AddField(name, TagOf<V>, ValueTypeOf<V>, 0);
        info.fields.back().access = [getter, setter](void* object, const engine::Action<void*>& visitor,
                                                     bool store) {
            V value = (static_cast<T*>(object)->*getter)();
            visitor(&value);
            if (store) {
                (static_cast<T*>(object)->*setter)(std::move(value));
            }
        };
        info.fields.back().set = [setter](void* object, const void* value) {
            (static_cast<T*>(object)->*setter)(*static_cast<const V*>(value));
        };
        return Action(name, setter);
    }

    // A member function that content may wire to an event. Its parameters must be the event's first ones, so
    // one without parameters fits any event; one with a single parameter may be given a constant instead.
    template <class R, class Class, class... Parameters>
    Schema& Action(std::string_view name, R (Class::*method)(Parameters...)) {
        return AddAction<Parameters...>(name, method, std::index_sequence_for<Parameters...>());
    }

    template <class R, class Class, class... Parameters>
    Schema& Action(std::string_view name, R (Class::*method)(Parameters...) const) {
        return AddAction<Parameters...>(name, method, std::index_sequence_for<Parameters...>());
    }

    // Runs when the fields have been read, to check them or derive others. What it throws is reported with
    // the file and the place.
    template <class Method>
    Schema& AfterRead(Method method) {
        info.afterRead = [method](void* object) { (static_cast<T*>(object)->*method)(); };
        return *this;
    }

private:
    template <class... Parameters, class Method, std::size_t... Index>
    Schema& AddAction(std::string_view name, Method method, std::index_sequence<Index...>) {
        std::shared_ptr<void> (*readConstant)(const Reader&) = nullptr;
        if constexpr (sizeof...(Parameters) == 1) {
            if constexpr ((detail::Constant<std::remove_cvref_t<Parameters>> && ...)) {
                readConstant = &detail::ReadConstant<std::remove_cvref_t<Parameters>...>;
            }
        }
        auto invoke = [method](void* object, [[maybe_unused]] void* const* arguments) {
            (void)(static_cast<T*>(object)->*method)(detail::ArgumentAt<Parameters>(arguments, Index)...);
        };
        info.AddAction(name, {TagOf<Parameters>...}, invoke, readConstant);
        return *this;
    }

    TypeInfo& info;
};

namespace detail {

template <class T, class Declarer>
void FillTypeInfo(TypeInfo& info, void (*describe)(Schema<Declarer>&)) {
    Schema<T> schema(info);
    if constexpr (std::is_same_v<T, Declarer>) {
        describe(schema);
    } else {
        schema.template Base<Declarer>();
    }
}

template <class T>
const TypeInfo* MakeTypeInfo() {
    auto* info = new TypeInfo(typeid(T));
    if constexpr (Described<T>) {
        FillTypeInfo<T>(*info, &T::Describe);
    }
    return info;
}

}  // namespace detail

template <class T>
const TypeInfo& TypeInfoOf() {
    static const TypeInfo* const info = detail::MakeTypeInfo<T>();
    return *info;
}

template <Described T>
struct Codec<T> {
    static void Read(const Reader& reader, T& value) { TypeInfoOf<T>().Read(reader, &value); }
    static void Write(const Writer& writer, const T& value) { TypeInfoOf<T>().Write(writer, &value); }
};

// A class that content names: a component type, or one kind of a polymorphic value.
struct Kind {
    std::string_view name;
    const std::type_info* type;
    const std::type_info* base;
    void* (*create)();  // Returns the new object as a pointer to `base`.
    const TypeInfo& (*describe)();
};

class Component;

// The classes that content may name. Each folder adds its own in one Register function. Names are unique
// within a base; they must be literals.
class TypeRegistry {
public:
    // A component type.
    template <class T>
    TypeRegistry& Add(std::string_view name) {
        return AddKind<Component, T>(name);
    }

    // One implementation of a polymorphic value, written { "kind": name, ... }.
    template <class Base, class T>
    TypeRegistry& AddKind(std::string_view name) {
        return Register({name, &typeid(T), &typeid(Base), &Create<Base, T>, &TypeInfoOf<T>});
    }

    // Lets a template's object write "key": { ... } for a component of that type.
    TypeRegistry& AddShorthand(std::string_view key, std::string_view componentType);

    const Kind* Find(const std::type_info& base, std::string_view name) const;
    const Kind* Find(const std::type_info& base, const std::type_info& type) const;
    const Kind* FindShorthand(std::string_view key) const;

    TypeRegistry();
    ~TypeRegistry();

private:
    struct Tables;

    template <class Base, class T>
    static void* Create() {
        return static_cast<Base*>(new T());
    }

    TypeRegistry& Register(const Kind& kind);

    std::unique_ptr<Tables> tables;
};

// The running engine's.
TypeRegistry& Types();

namespace detail {

// The kind that the object's "kind" member names; null if it has none.
const Kind* KindNamedBy(const Reader& reader, const std::type_info& base);
// False if the type is not a registered kind of that base.
bool WriteKind(const Writer& writer, const std::type_info& base, const std::type_info& type,
               const void* object);

// Null, a record, or for a polymorphic T a record tagged with its kind. Reading replaces the whole value.
template <class Pointer, class T>
struct PointerCodec {
    static void Read(const Reader& reader, Pointer& pointer) {
        pointer.reset();
        if (reader.IsNull()) {
            return;
        }
        if constexpr (std::is_polymorphic_v<T>) {
            if (const Kind* kind = KindNamedBy(reader, typeid(T))) {
                T* created = static_cast<T*>(kind->create());
                pointer.reset(created);
                kind->describe().Read(reader, dynamic_cast<void*>(created), "kind");
                return;
            }
        }
        if constexpr (std::is_default_constructible_v<T> && requires { &Codec<T>::Read; }) {
            T* created = new T();
            pointer.reset(created);
            ReadValue(reader, *created);
        } else {
            reader.Fail("needs a \"kind\"");
        }
    }

    static void Write(const Writer& writer, const Pointer& pointer) {
        const T* value = pointer.get();
        if (!value) {
            return writer.Null();
        }
        if constexpr (std::is_polymorphic_v<T>) {
            if (WriteKind(writer, typeid(T), typeid(*value), dynamic_cast<const void*>(value))) {
                return;
            }
        }
        if constexpr (requires { &Codec<T>::Write; }) {
            WriteValue(writer, *value);
        } else {
            throw JsonError("cannot write the unregistered kind " + QualifiedTypeName(typeid(*value)));
        }
    }
};

}  // namespace detail

template <class T>
struct Codec<std::shared_ptr<T>> : detail::PointerCodec<std::shared_ptr<T>, std::remove_const_t<T>> {};

template <class T>
struct Codec<std::unique_ptr<T>> : detail::PointerCodec<std::unique_ptr<T>, std::remove_const_t<T>> {};

}  // namespace engine

/*
 * Gives each Owner a slot in a table together with that slot's current generation, and the pair is
 * its Lifetime. Expire ends a life by raising the slot's generation, so kept copies stop matching,
 * and then frees the slot for a later owner. Lifetime::generations points straight into the table,
 * so IsAlive only compares two numbers. The remaining functions make type names readable and throw
 * the errors behind Ref.
 */
#include "engine/core/owner.h"

#include <cxxabi.h>

#include <cstdlib>
#include <vector>

namespace engine {
namespace {

// Stands in for the table until the first owner is made.
std::uint32_t nobodysGeneration = 1;

struct SlotTable {
    std::vector<std::uint32_t> generations{nobodysGeneration};
    std::vector<std::uint32_t> freeSlots;
};

// Never destroyed, so that owners may die in any order at exit.
SlotTable& Slots() {
    static auto* const table = new SlotTable;
    return *table;
}

}  // namespace

std::uint32_t* Lifetime::generations = &nobodysGeneration;

Owner::Owner() {
    SlotTable& table = Slots();
    if (table.freeSlots.empty()) {
        lifetime.slot = static_cast<std::uint32_t>(table.generations.size());
        table.generations.push_back(1);
        // Growing the vector may move its array, and IsAlive reads through this pointer.
        Lifetime::generations = table.generations.data();
    } else {
        lifetime.slot = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    lifetime.generation = table.generations[lifetime.slot];
}

Owner::~Owner() {
    Expire();
}

std::string Owner::DebugName() const {
    return ShortTypeName(typeid(*this));
}

void Owner::Expire() {
    // False when the destructor follows an early Expire. Freeing a slot twice would give two
    // owners one life.
    if (lifetime.IsAlive()) {
        SlotTable& table = Slots();
        // After owner {1, 1} the next one in slot 1 is {1, 2}, so old Refs stay false.
        ++table.generations[lifetime.slot];
        table.freeSlots.push_back(lifetime.slot);
    }
}

std::string QualifiedTypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    return name ? name.get() : type.name();
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string name = QualifiedTypeName(type);
    // Searching back from the first '<' skips namespaces inside template arguments.
    const std::size_t separator = name.rfind("::", name.find('<'));
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

void detail::ThrowDeadReference(bool wasSet) {
    throw DeadReferenceError(wasSet ? "A reference was used after its target was destroyed."
                                    : "An empty reference was used.");
}

Lifetime detail::LifetimeOfInterface(const Owner* implementation, const std::type_info& type) {
    if (!implementation) {
        throw std::logic_error(QualifiedTypeName(type) + " must derive publicly from engine::Owner.");
    }
    return implementation->GetLifetime();
}

}  // namespace engine

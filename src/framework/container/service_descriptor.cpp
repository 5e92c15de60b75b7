/*
 * Compares registrations by what they would supply and rejects contradictory ones, throwing at the
 * first broken rule.
 */
#include "framework/container/service_descriptor.h"

#include <stdexcept>

#include "engine/core/text.h"

namespace framework {

// Constructors are not compared. The order of the bindings counts: a registration bound to A then
// B differs from one bound to B then A.
bool ServiceDescriptor::EqualsTo(const ServiceDescriptor& other) const {
    return lifetime == other.lifetime && implementationType == other.implementationType &&
           implementationInstance == other.implementationInstance &&
           implementationFactory == other.implementationFactory && bindings == other.bindings;
}

void ServiceDescriptor::Validate() const {
    if (!implementationType) {
        throw std::invalid_argument("ImplementationType");
    }
    if (bindings.empty()) {
        throw std::invalid_argument("Bindings is null or empty.");
    }
    if (implementationInstance && implementationFactory) {
        throw std::logic_error("Ambiguous between ImplementationInstance and ImplementationFactory.");
    }
    if (implementationInstance && lifetime != ServiceLifetime::Singleton) {
        throw std::logic_error(
            "A service implementation defined by ImplementationInstance can only be a singleton.");
    }
    // An empty constructor list matters only here, as a ready instance or a factory needs no
    // constructor.
    if (!implementationInstance && !implementationFactory && constructors.empty()) {
        throw std::invalid_argument(engine::Format("Cannot instantiate implementation type '{0}'.",
                                                   implementationType.DisplayName()));
    }
}

}  // namespace framework

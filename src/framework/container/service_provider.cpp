/*
 * Turns the failed checks of the header's templates into std::logic_error with readable type
 * names.
 */
#include "framework/container/service_provider.h"

#include <stdexcept>

#include "engine/core/text.h"

namespace framework {

// The match is exact, so even a derived type is refused. As() returns early for an empty object,
// so `type` is set here.
void ServiceObject::RequireType(TypeId wanted) const {
    if (type != wanted) {
        throw std::logic_error(
            engine::Format("A service type '{0}' is not assignable from service implementation type '{1}'.",
                           wanted.DisplayName(), type->DisplayName()));
    }
}

void IServiceProvider::RequireFound(bool isFound, TypeId type) {
    if (!isFound) {
        throw std::logic_error(engine::Format("There is no service of type '{0}'.", type.DisplayName()));
    }
}

}  // namespace framework

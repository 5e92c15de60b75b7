/*
 * Adds the kit's shared component and four kinds of A/B test data to the caller's registry. Each
 * kind is entered under the IAbTestData interface with its class name as text.
 */
#include "framework/framework_types.h"

#include "engine/core/describe.h"
#include "framework/contracts/ab_test_data.h"
#include "framework/shared_behaviour.h"

namespace framework {

void RegisterFrameworkTypes(engine::TypeRegistry& types) {
    types.Add<SharedBehaviour>("SharedBehaviour");
    types.AddKind<IAbTestData, SamplingAbTestData>("SamplingAbTestData")
        .AddKind<IAbTestData, ModulesSamplingAbTestData>("ModulesSamplingAbTestData")
        .AddKind<IAbTestData, RemoteAvailabilityAbTestData>("RemoteAvailabilityAbTestData")
        .AddKind<IAbTestData, AbTestPopupData>("AbTestPopupData");
}

}  // namespace framework

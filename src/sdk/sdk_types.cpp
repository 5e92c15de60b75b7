#include "sdk/sdk_types.h"

#include "engine/core/describe.h"
#include "sdk/privacy/privacy_manager.h"

namespace sdk {

void RegisterSdkTypes(engine::TypeRegistry& types) {
    types.Add<privacy::NxPrivacyManager>("NxPrivacyManager");
}

}  // namespace sdk

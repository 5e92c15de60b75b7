/*
 * Registers the kit's component types and the in-app update's A/B test data under fixed names;
 * data that refers to a type by name depends on these exact strings.
 */
#include "sdk/sdk_types.h"

#include "engine/core/describe.h"
#include "platform/in_app_update.h"
#include "sdk/ads/ad_simulation.h"
#include "sdk/ads/inactivity_timer.h"
#include "sdk/privacy/privacy_manager.h"

namespace sdk {

void RegisterSdkTypes(engine::TypeRegistry& types) {
    types.Add<privacy::NxPrivacyManager>("NxPrivacyManager");
    types.Add<ads::InactivityTimer>("InactivityTimer");
    types.Add<ads::AdvertisingEditorCanvas>("AdvertisingEditorCanvas");
    types.AddKind<framework::IAbTestData, platform::InAppUpdateAbTestData>("InAppUpdateAbTestData");
}

}  // namespace sdk

/*
 * Turns a list of bindings into entries of the initialization queue. Declare files an adder
 * function under a class's display name in a global table, and AddServicesTo finds the adder by
 * the name in each binding and lets it queue the service. Declarations must therefore come before
 * AddServicesTo. The lookup and editing methods match on the same display name.
 */
#include "framework/startup/initialization_queue_configuration.h"

#include <algorithm>

#include "engine/scene/schema.h"
#include "framework/custom_debug.h"
#include "platform/platform_info.h"

namespace framework {
namespace {

SupportedPlarforms CurrentPlatform() {
    switch (platform::PlatformInfo::GetAndroidTarget()) {
        case platform::AndroidTarget::GooglePlay:
            return SupportedPlarforms::Google;
        case platform::AndroidTarget::Amazon:
            return SupportedPlarforms::Amazon;
        case platform::AndroidTarget::Huawei:
            return SupportedPlarforms::Huawei;
        default:
            return SupportedPlarforms::None;
    }
}

}  // namespace

// A type of its own gives the table its own slot in engine::Global, and defining it here keeps the
// map out of the header.
struct InitializationQueueConfiguration::Declarations : engine::OrderedMap<std::string, Adder> {};

// These strings are the field names in the content record, so they must keep matching it letter
// for letter.
void InitializationQueueConfiguration::Binding::Describe(engine::Schema<Binding>& schema) {
    schema.Field("serviceClass", &Binding::serviceClass)
        .Field("servicePrefab", &Binding::servicePrefab)
        .Field("serviceAsset", &Binding::serviceAsset)
        .Field("supportedPlarforms", &Binding::supportedPlarforms);
}

void InitializationQueueConfiguration::Describe(engine::Schema<InitializationQueueConfiguration>& schema) {
    schema.Field("serviceBindings", &InitializationQueueConfiguration::serviceBindings);
}

void InitializationQueueConfiguration::Declare(TypeId type, Adder add) {
    // Declaring a class again overwrites its adder and leaves one entry.
    engine::Global<Declarations>()[type.DisplayName()] = add;
}

// The result points into `serviceBindings`, so adding or removing a binding can invalidate it.
// Null means that no binding names the type.
const InitializationQueueConfiguration::Binding* InitializationQueueConfiguration::GetBinding(
    TypeId type) const {
    const auto found = std::ranges::find(serviceBindings, type.DisplayName(), &Binding::serviceClass);
    return found == serviceBindings.end() ? nullptr : &*found;
}

void InitializationQueueConfiguration::AddBinding(TypeId type, engine::Template<> serviceTemplate,
                                                  std::string asset, SupportedPlarforms platforms) {
    const auto found = std::ranges::find(serviceBindings, type.DisplayName(), &Binding::serviceClass);
    Binding& binding = found == serviceBindings.end() ? serviceBindings.emplace_back() : *found;
    // The whole record is overwritten, not merged: arguments left out reset the template, the
    // asset and the platforms to their defaults.
    binding = {type.DisplayName(), std::move(serviceTemplate), std::move(asset), platforms};
}

void InitializationQueueConfiguration::RemoveBinding(TypeId type) {
    if (const Binding* binding = GetBinding(type)) {
        // The pointer's distance from the start of the vector is its index: 2 for the third
        // binding. Only the first match goes, should the content list a class twice.
        serviceBindings.erase(serviceBindings.begin() + (binding - serviceBindings.data()));
    }
}

void InitializationQueueConfiguration::AddServicesTo(InitializationQueue& queue) const {
    for (const Binding& binding : serviceBindings) {
        // The platforms are bit flags. On Amazon (8), a binding for All gives 31 & 8 = 8 and
        // stays, while one for Google gives 2 & 8 = 0 and is skipped before its class name is
        // looked up.
        if ((static_cast<int>(binding.supportedPlarforms) & static_cast<int>(CurrentPlatform())) == 0) {
            continue;
        }
        if (const Adder* add = engine::Global<Declarations>().Find(binding.serviceClass)) {
            (*add)(queue, binding);
        } else {
            // An unknown class costs only its own binding; the loop goes on with the rest.
            CustomDebug::LogErrorFormat(
                "Type {0} doesn't exists. Check your Initialization Queue Configurator",
                binding.serviceClass);
        }
    }
}

}  // namespace framework

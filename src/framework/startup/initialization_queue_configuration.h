#pragma once

#include <string>
#include <vector>

#include "framework/singletons.h"
#include "framework/startup/initialization_queue.h"

namespace framework {

enum class SupportedPlarforms { None = 0, iOS = 1, Google = 2, Huawei = 4, Amazon = 8, WebGl = 16, All = 31 };
BOOST_DESCRIBE_ENUM(SupportedPlarforms, None, iOS, Google, Huawei, Amazon, WebGl, All)

// A start-up list kept in content instead of code.
struct InitializationQueueConfiguration : ScriptableSingleton<InitializationQueueConfiguration> {
    // One service of the list: its class, where it comes from, and the platforms it is for.
    struct Binding {
        std::string serviceClass;
        engine::Template<> servicePrefab{};
        std::string serviceAsset{};  // The path of a record that is itself the service.
        SupportedPlarforms supportedPlarforms = SupportedPlarforms::All;

        static void Describe(engine::Schema<Binding>& schema);
    };

    std::vector<Binding> serviceBindings;

    static void Describe(engine::Schema<InitializationQueueConfiguration>& schema);

    // Lets bindings name the class T, by TypeId's display name.
    template <class T>
    static void DeclareService() {
        Declare(TypeId::Of<T>(), [](InitializationQueue& queue, const Binding& binding) {
            if constexpr (std::is_base_of_v<engine::Component, T>) {
                queue.AddService<T>(binding.servicePrefab);
            } else if (binding.serviceAsset.empty()) {
                queue.AddService<T>();
            } else {
                queue.AddService<T>(engine::LoadRecord<T>(binding.serviceAsset));
            }
        });
    }

    const Binding* GetBinding(TypeId type) const;
    // Replaces the type's binding, if it has one.
    void AddBinding(TypeId type, engine::Template<> serviceTemplate = {}, std::string asset = {},
                    SupportedPlarforms platforms = SupportedPlarforms::All);
    void RemoveBinding(TypeId type);

    // Skips the bindings of other platforms, and logs those of undeclared classes.
    void AddServicesTo(InitializationQueue& queue) const;

private:
    using Adder = void (*)(InitializationQueue&, const Binding&);
    struct Declarations;

    static void Declare(TypeId type, Adder add);
};

}  // namespace framework

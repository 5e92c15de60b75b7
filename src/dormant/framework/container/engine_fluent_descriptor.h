#pragma once

#include <string>

#include "engine/assets/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "framework/container/service_container.h"

namespace framework {

// A registration of a component or a settings record that is loaded from content, or taken from a reference
// object, when it is first asked for. Use its own setters before the general ones.
template <class T>
class EngineFluentDescriptor : public ServiceFluentDescriptor<T> {
public:
    explicit EngineFluentDescriptor(IServiceContainer& container) : ServiceFluentDescriptor<T>(container) {
        this->SetImplementationFactory([source = source](IServiceProvider&) { return source->Create(); });
    }

    EngineFluentDescriptor& SetPathToResource(std::string path) {
        source->path = std::move(path);
        return *this;
    }

    EngineFluentDescriptor& SetReferenceToResource(ServiceRef<T> reference) {
        source->reference = std::move(reference);
        return *this;
    }

    EngineFluentDescriptor& SetKeepReferenceToResource(bool keepReference) {
        source->shouldKeepReference = keepReference;
        return *this;
    }

    // Whether the service is a fresh copy, as by default, or the loaded object itself.
    EngineFluentDescriptor& SetInstantiateOnDemand(bool instantiateOnBuild) {
        source->shouldInstantiate = instantiateOnBuild;
        return *this;
    }

    // Loads and copies nothing: the instance that is set is the service.
    EngineFluentDescriptor& SetUseInstance() {
        this->SetImplementationFactory(nullptr);
        return *this;
    }

private:
    // Where the service comes from: a path to load, or an instance, and whether it is copied.
    struct Source {
        std::string path;
        ServiceRef<T> reference;
        bool shouldKeepReference = false;
        bool shouldInstantiate = true;

        ServiceRef<T> Create() {
            const ServiceRef<T> original = reference ? reference : Load();
            if (shouldKeepReference) {
                reference = original;
            }
            return shouldInstantiate ? Copy(*original) : original;
        }

        ServiceRef<T> Load() const {
            if constexpr (std::is_base_of_v<engine::Component, T>) {
                return engine::Template<T>(path).Prototype();
            } else {
                return engine::LoadRecord<T>(path);
            }
        }

        static ServiceRef<T> Copy(const T& original) {
            if constexpr (std::is_base_of_v<engine::Component, T>) {
                return engine::Clone(original.Object()).template RequireComponent<T>();
            } else {
                return std::make_shared<T>(original);
            }
        }
    };

    std::shared_ptr<Source> source = std::make_shared<Source>();
};

}  // namespace framework

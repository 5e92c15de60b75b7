#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "framework/startup/initializable_service.h"

namespace framework {

// A bridge to an outside service, such as an ad network. It raises OnServiceInitialized, during Initialize
// or later, to say how its start went.
class IInitializable {
public:
    engine::Event<IInitializable&, InitializationStatus> OnServiceInitialized;

    virtual ~IInitializable() = default;
    // Such a bridge is prepared first, and initialized a step later.
    virtual bool IsAsyncInitializationEnabled() const = 0;
    virtual void PreInitialize() = 0;
    virtual void SetUserConsent(bool isConsentAvailable) = 0;
    virtual void Initialize() = 0;
};

// A module that tells, once, how the start of all its bridges went.
class IInitializationResultNotifier {
public:
    engine::Event<InitializationStatus> OnInitialized;

    virtual ~IInitializationResultNotifier() = default;
};

// The base of a module that drives several bridges. It starts them in turn and, a step after the last has
// reported, raises OnInitialized: Failed if any bridge ever failed or threw, and otherwise Success. Bridges
// are given consent outright unless a privacy manager is registered. The derived class is an engine::Owner.
class ServicesInitializer : public virtual IInitializationResultNotifier {
public:
    using Bridge = std::shared_ptr<IInitializable>;

    enum class CollectionChange { Add, Remove };

    // With no bridges, raises OnInitialized(None) at once.
    void Initialize(const std::vector<Bridge>& services);

protected:
    // Those that reported neither Failed nor Skipped.
    const std::vector<Bridge>& AvailableServices() const { return availableServices; }

    virtual void BeforeInitializationCallback(InitializationStatus status) {}
    virtual void AfterInitializationCallback(InitializationStatus status) {}
    virtual void OnAvailableServicesChanged(CollectionChange change, const Bridge& service) {}

private:
    void StartInTurn(std::vector<Bridge> run, bool isConsentShouldBeSet);
    void InitializeService(const Bridge& service, bool isConsentShouldBeSet);
    bool Attempt(const Bridge& service, const engine::Action<>& step);
    void OnServiceReported(const Bridge& service, InitializationStatus status);
    void RaiseOutcome(InitializationStatus status);

    std::vector<Bridge> availableServices;
    std::vector<Bridge> initializingServices;
    bool isAnyServiceInitializationFailed = false;
};

}  // namespace framework

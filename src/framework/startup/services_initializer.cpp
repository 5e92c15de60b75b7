/*
 * Starts bridges one after another and turns their separate reports into one outcome. Initialize
 * enters the new ones in initializingServices, StartInTurn works through them, and Attempt turns a
 * standard exception into a Failed report. Both kinds of report end in OnServiceReported, which
 * takes the bridge off that list and, once the list is empty, schedules RaiseOutcome. An
 * asynchronous bridge holds up those behind it until the scheduler's callback runs.
 */
#include "framework/startup/services_initializer.h"

#include <algorithm>

#include "engine/core/enum.h"
#include "framework/custom_debug.h"
#include "framework/services.h"
#include "platform/scheduler.h"

namespace framework {
namespace {

std::string NameOf(const IInitializable& service) {
    return TypeNameHelper::GetTypeDisplayName(typeid(service));
}

}  // namespace

void ServicesInitializer::Initialize(const std::vector<Bridge>& services) {
    if (services.empty()) {
        BeforeInitializationCallback(InitializationStatus::None);
        OnInitialized.Raise(InitializationStatus::None);
        return;
    }
    // The whole batch is listed before any bridge starts. Otherwise one that reports within its
    // own Initialize would empty the list and bring the outcome forward. A bridge still listed,
    // from a repeat in services or an earlier call, is not started again.
    std::vector<Bridge> run;
    for (const Bridge& service : services) {
        if (std::ranges::count(initializingServices, service) == 0) {
            run.push_back(service);
            initializingServices.push_back(service);
        }
    }
    StartInTurn(std::move(run), !Services::PrivacyManager());
}

void ServicesInitializer::StartInTurn(std::vector<Bridge> run, bool isConsentShouldBeSet) {
    while (!run.empty()) {
        const Bridge service = run.front();
        run.erase(run.begin());
        if (!service->IsAsyncInitializationEnabled()) {
            InitializeService(service, isConsentShouldBeSet);
        } else if (Attempt(service, [&] { service->PreInitialize(); })) {
            // The callback holds copies of the bridge and of the rest of run, as these locals are
            // gone by then. For A, B, C with only B asynchronous, this call initializes A and
            // prepares B; the callback initializes B, then C. If PreInitialize throws, the loop
            // goes on to the next bridge.
            platform::Scheduler::Instance().CallMethodFromEngineThread(
                {this, [=, this] {
                     InitializeService(service, isConsentShouldBeSet);
                     StartInTurn(run, isConsentShouldBeSet);
                 }});
            return;
        }
    }
}

void ServicesInitializer::InitializeService(const Bridge& service, bool isConsentShouldBeSet) {
    Attempt(service, [&] {
        if (isConsentShouldBeSet) {
            service->SetUserConsent(true);
        }
        // Dropping this object's earlier handler keeps a bridge that is started again from
        // reporting twice. The new one holds the bridge weakly, since a shared pointer inside the
        // bridge's own event would keep it alive.
        service->OnServiceInitialized.RemoveAll(this);
        service->OnServiceInitialized.Add(
            this, [this, reporter = std::weak_ptr(service)](IInitializable&, InitializationStatus status) {
                OnServiceReported(reporter.lock(), status);
            });
        service->Initialize();
    });
}

bool ServicesInitializer::Attempt(const Bridge& service, const engine::Action<>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        CustomDebug::LogFormat("Task {0} Exception Message {1}", NameOf(*service), error.what());
        // A bridge that reported before it threw has left the list already, and that report
        // stands.
        if (std::ranges::count(initializingServices, service) > 0) {
            OnServiceReported(service, InitializationStatus::Failed);
        }
        return false;
    }
}

void ServicesInitializer::OnServiceReported(const Bridge& service, InitializationStatus status) {
    if (status == InitializationStatus::Failed) {
        isAnyServiceInitializationFailed = true;
        CustomDebug::LogErrorFormat("Service {0} initialized with status {1}", NameOf(*service),
                                    engine::EnumName(status));
    }
    if (status != InitializationStatus::Failed && status != InitializationStatus::Skipped) {
        availableServices.push_back(service);
        OnAvailableServicesChanged(CollectionChange::Add, service);
    } else if (const auto found = std::ranges::find(availableServices, service);
               found != availableServices.end()) {
        // A bridge that was available and later reports Failed or Skipped is withdrawn.
        availableServices.erase(found);
        OnAvailableServicesChanged(CollectionChange::Remove, service);
    }

    std::erase(initializingServices, service);
    if (initializingServices.empty()) {
        const auto outcome =
            isAnyServiceInitializationFailed ? InitializationStatus::Failed : InitializationStatus::Success;
        platform::Scheduler::Instance().CallMethodFromEngineThread(
            {this, [this, outcome] { RaiseOutcome(outcome); }});
    }
}

void ServicesInitializer::RaiseOutcome(InitializationStatus status) {
    BeforeInitializationCallback(status);
    OnInitialized.Raise(status);
    AfterInitializationCallback(status);
}

}  // namespace framework

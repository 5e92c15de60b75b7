/*
 * Feeds bridges that report or throw to a services module and checks that a single outcome comes
 * out for the whole batch. Initialize starts the bridges in the order given, a started bridge
 * writes its name to the journal, and the module raises OnInitialized, which the fixture collects
 * in outcomes. Stepping the engine afterwards gives asynchronous starts time to finish.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/startup/services_initializer.h"
#include "support/engine_test.h"

namespace {

using framework::InitializationStatus;

// A stand-in for an outside service's bridge: it reports at once, throws, or never reports.
class Bridge final : public framework::IInitializable {
public:
    enum class Kind { Reports, Throws, ThrowsAfterReporting };

    Bridge(std::string name, Kind kind, bool isAsync, std::vector<std::string>& journal)
        : name(std::move(name)), kind(kind), isAsync(isAsync), journal(journal) {}

    bool IsAsyncInitializationEnabled() const override { return isAsync; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    void Initialize() override {
        // Written before anything can throw, so a bridge that fails still shows that it was
        // started.
        journal.push_back(name);
        // The two conditions overlap for ThrowsAfterReporting, which raises success and then
        // throws.
        if (kind != Kind::Throws) {
            OnServiceInitialized.Raise(*this, InitializationStatus::Success);
        }
        if (kind != Kind::Reports) {
            throw std::runtime_error("The bridge broke");
        }
    }

private:
    std::string name;
    Kind kind;
    bool isAsync;
    std::vector<std::string>& journal;
};

class Module final : public engine::Owner, public framework::ServicesInitializer {
public:
    using ServicesInitializer::AvailableServices;
};

class ServicesInitializers : public support::EngineTest {
protected:
    std::vector<std::string> journal;
    std::vector<InitializationStatus> outcomes;
    // Declared last and so destroyed first, while the journal and the outcomes that its bridges
    // and its handler refer to still exist.
    Module module;

    ServicesInitializers() {
        module.OnInitialized.Add(this, [this](InitializationStatus status) { outcomes.push_back(status); });
    }

    std::shared_ptr<Bridge> Make(const char* name, Bridge::Kind kind, bool isAsync = false) {
        return std::make_shared<Bridge>(name, kind, isAsync, journal);
    }
};

TEST_F(ServicesInitializers, ABridgeThatThrowsFailsAndTheNextStillStart) {
    // The same module runs twice, so both lists are emptied first. One failing bridge makes the
    // whole outcome Failed although the other succeeds, and that outcome is raised once.
    for (const bool isAsync : {false, true}) {
        journal.clear();
        outcomes.clear();
        module.Initialize(
            {Make("broken", Bridge::Kind::Throws, isAsync), Make("sound", Bridge::Kind::Reports)});
        Step(3);

        EXPECT_EQ(journal, (std::vector<std::string>{"broken", "sound"})) << isAsync;
        EXPECT_EQ(outcomes, std::vector{InitializationStatus::Failed}) << isAsync;
    }
}

TEST_F(ServicesInitializers, ABridgeThatReportedBeforeThrowingKeepsItsReport) {
    module.Initialize(
        {Make("noisy", Bridge::Kind::ThrowsAfterReporting), Make("sound", Bridge::Kind::Reports)});
    Step(3);

    EXPECT_EQ(journal, (std::vector<std::string>{"noisy", "sound"}));
    EXPECT_EQ(outcomes, std::vector{InitializationStatus::Success});
    // The later exception does not take back the success: both bridges count as available.
    EXPECT_EQ(module.AvailableServices().size(), 2U);
}

TEST_F(ServicesInitializers, WithNoBridgesReportNoneAtOnce) {
    module.Initialize({});
    // There is no step before this check: an empty batch is answered inside Initialize itself.
    EXPECT_EQ(outcomes, std::vector{InitializationStatus::None});
}

}  // namespace

/*
 * Registers small services in a container and checks what it resolves, refuses and disposes. A
 * registration names an implementation, the abstractions it answers to and a lifetime. It is
 * entered with the Add calls or with a builder from CreateService, and GetService then finds or
 * makes the instance, in the container or in a scope. Constructor parameters are resolved from the
 * same registrations, with a CallSiteChain holding the types on the current path. A new container
 * already counts 3, so the tests expect 3 plus their own registrations.
 */
#include "framework/container/service_container.h"

#include <stdexcept>

#include "support/engine_test.h"

namespace framework {
namespace {

class IRadio {
public:
    virtual ~IRadio() = default;
    virtual int Channel() const = 0;
};

class IBeacon {
public:
    virtual ~IBeacon() = default;
};

class IHorn {
public:
    virtual ~IHorn() = default;
};

// The channel numbers 1, 2 and 3 differ by implementation, so a resolved IRadio shows which one
// was chosen.
struct ShipRadio final : engine::Owner, IRadio, IHorn {
    int Channel() const override { return 1; }
};

struct ShoreRadio final : engine::Owner, IRadio {
    int Channel() const override { return 2; }
};

struct Lighthouse final : engine::Owner, IBeacon, IRadio {
    int Channel() const override { return 3; }
};

struct Buoy final : engine::Owner, IBeacon, IHorn {};

// Records the order in which instances are disposed.
std::vector<std::string>& Disposed() {
    static std::vector<std::string> disposed;
    return disposed;
}

struct Chart final : engine::Owner {
    void Dispose() { Disposed().push_back("chart"); }
};

// Built on a chart, so it is made after it and disposed before it.
struct Navigator final : engine::Owner {
    using Constructors = Inject<Parameters<ServiceRef<Chart>>>;
    explicit Navigator(ServiceRef<Chart> chart) : chart(std::move(chart)) {}
    void Dispose() { Disposed().push_back("navigator"); }
    ServiceRef<Chart> chart;
};

// Declared ahead because Barge and Tug name each other in their constructors, the circle that the
// container is asked to refuse.
struct Tug;
struct Barge final : engine::Owner {
    using Constructors = Inject<Parameters<ServiceRef<Tug>>>;
    explicit Barge(ServiceRef<Tug>) {}
};
struct Tug final : engine::Owner {
    using Constructors = Inject<Parameters<ServiceRef<Barge>>>;
    explicit Tug(ServiceRef<Barge>) {}
};

class ServiceContainers : public support::EngineTest {
protected:
    ServiceContainers() { Disposed().clear(); }
};

TEST_F(ServiceContainers, AnswerThemselvesAndTheLastOfSeveralBindings) {
    ServiceContainer container;
    EXPECT_EQ(container.Count(), 3);
    EXPECT_EQ(container.GetService<IServiceContainer>().Get(), &container);
    EXPECT_EQ(container.GetService<IServiceScopeFactory>().Get(), &container);

    container.AddSingletonService<ShipRadio, IRadio>();
    container.AddSingletonService<ShoreRadio, IRadio>();
    EXPECT_EQ(container.GetService<IRadio>()->Channel(), 2);
    EXPECT_EQ(container.GetServices<IRadio>().size(), 2U);
    // ShipRadio is registered already, so a second registration is refused even for another
    // abstraction, and the count stays at 3 + 2. The inner parentheses keep the comma between the
    // template arguments from splitting the macro's argument.
    EXPECT_THROW((container.AddSingletonService<ShipRadio, IHorn>()), std::logic_error);
    EXPECT_EQ(container.Count(), 5);
}

TEST_F(ServiceContainers, RefuseToShareAnExclusiveAbstractionAndStoreNothingOfARefusal) {
    ServiceContainer container;
    container.AddSingletonService<ShipRadio, IRadio>();
    // Exclusive where another already is: refused, and its first binding is not kept either.
    EXPECT_THROW(container.CreateService<Lighthouse>()
                     .BindTo<IBeacon>()
                     .BindTo<IRadio>(ServiceBindingOptions::Exclusive)
                     .AsSingleton(),
                 std::logic_error);
    // IBeacon alone would have been acceptable, but a registration is kept whole or not at all.
    EXPECT_FALSE(container.GetService<IBeacon>());
    EXPECT_EQ(container.Count(), 4);

    // The same implementation is accepted here, so the refusal above left no trace of it.
    // Exclusivity now works from the other side: Buoy asks for no exclusive binding, yet is
    // refused because IBeacon is taken.
    container.CreateService<Lighthouse>().BindTo<IBeacon>(ServiceBindingOptions::Exclusive).AsSingleton();
    EXPECT_THROW(container.CreateService<Buoy>().BindTo<IHorn>().BindTo<IBeacon>().AsSingleton(),
                 std::logic_error);
    EXPECT_FALSE(container.GetService<IHorn>());
    EXPECT_EQ(container.GetServices<IBeacon>().size(), 1U);
}

TEST_F(ServiceContainers, RemoveOnlyAnEqualRegistration) {
    ServiceContainer container;
    container.AddSingletonService<ShipRadio, IRadio>();
    container.AddSingletonService<ShoreRadio, IRadio>();

    // Without a closing AsSingleton or Apply the builder registers nothing. It serves to make a
    // descriptor that differs from the stored one in lifetime alone.
    auto other =
        container.CreateService<ShoreRadio>().BindTo<IRadio>().SetLifetime(ServiceLifetime::Transient);
    EXPECT_FALSE(container.RemoveService(other.Descriptor()));
    auto same =
        container.CreateService<ShoreRadio>().BindTo<IRadio>().SetLifetime(ServiceLifetime::Singleton);
    EXPECT_TRUE(container.RemoveService(same.Descriptor()));
    EXPECT_EQ(container.GetService<IRadio>()->Channel(), 1);
    EXPECT_FALSE(container.RemoveService(same.Descriptor()));
}

TEST_F(ServiceContainers, KeepEachLifetimesInstancesWhereTheyBelong) {
    ServiceContainer container;
    container.AddScopedService<Chart, Chart>();
    container.AddSingletonService<ShipRadio, IRadio>();
    container.AddTransientService<ShoreRadio, ShoreRadio>();
    // Two scopes of one container tell the lifetimes apart: a scoped Chart is shared within a
    // scope, a singleton across both, and a transient is new at each request.
    const auto first = container.CreateScope();
    const auto second = container.CreateScope();

    EXPECT_EQ(first->GetService<Chart>().Get(), first->GetService<Chart>().Get());
    EXPECT_NE(first->GetService<Chart>().Get(), second->GetService<Chart>().Get());
    EXPECT_EQ(first->GetService<IRadio>().Get(), second->GetService<IRadio>().Get());
    EXPECT_NE(first->GetService<ShoreRadio>().Get(), first->GetService<ShoreRadio>().Get());
}

TEST_F(ServiceContainers, InjectWhatConstructorsAskForAndDisposeDependentsFirst) {
    ServiceContainer container;
    container.AddScopedService<Chart, Chart>();
    container.AddScopedService<Navigator, Navigator>();
    auto scope = container.CreateScope();
    // Asking for Navigator makes the Chart first, for its constructor. Disposal runs backwards
    // through that order, so a navigator still has a working chart while it is disposed.
    const ServiceRef<Navigator> navigator = scope->GetService<Navigator>();
    ASSERT_TRUE(navigator);
    EXPECT_EQ(navigator->chart.Get(), scope->GetService<Chart>().Get());

    scope->Dispose();
    EXPECT_EQ(Disposed(), (std::vector<std::string>{"navigator", "chart"}));
    EXPECT_THAT(
        [&] { scope->GetService<Chart>(); },
        testing::ThrowsMessage<std::logic_error>("Cannot access a disposed object: 'IServiceProvider'."));
}

TEST_F(ServiceContainers, RefuseACircleOfConstructors) {
    ServiceContainer container;
    container.AddSingletonService<Barge, Barge>();
    container.AddSingletonService<Tug, Tug>();
    try {
        // Barge needs Tug and Tug needs Barge, so the walk meets Barge a second time and throws
        // instead of recursing without end.
        container.GetService<Barge>();
        FAIL() << "A circle was resolved";
    } catch (const std::logic_error& error) {
        // The path in the order it was walked, back to where it closes.
        const std::string barge = TypeId::Of<Barge>().DisplayName();
        const std::string tug = TypeId::Of<Tug>().DisplayName();
        EXPECT_EQ(error.what(), "A circular dependency was detected for the service of type '" + barge +
                                    "'.\n" + barge + " ->\n" + tug + " ->\n" + barge);
    }
}

TEST_F(ServiceContainers, CheckingAParameterChoosesItsConstructorsOrSaysWhatIsMissing) {
    ServiceContainer container;
    container.AddSingletonService<Chart, Chart>();
    ServiceContainer::CallSiteChain chain;
    const TypeId client = TypeId::Of<Navigator>();
    EXPECT_TRUE(container.CheckCircularDependency(client, {TypeId::Of<Chart>()}, chain, true));
    // IRadio has no registration. Marked with true and asked with a last argument of false, it
    // gives the answer false; unmarked and with true, it throws a message that names both types.
    EXPECT_FALSE(container.CheckCircularDependency(client, {TypeId::Of<IRadio>(), true}, chain, false));
    EXPECT_THAT([&] { container.CheckCircularDependency(client, {TypeId::Of<IRadio>()}, chain, true); },
                testing::ThrowsMessage<std::logic_error>(
                    "Unable to resolve service for type '" + TypeId::Of<IRadio>().DisplayName() +
                    "' that required to activate another service of type '" + client.DisplayName() + "'."));

    // A chain that already holds a type refuses it again.
    chain.Add(client);
    EXPECT_THROW(chain.Add(client), std::logic_error);
    // Removing the type makes room for it again: the chain refuses a type while it is held, not
    // one that was held before.
    chain.Remove(client);
    chain.Add(client);
}

TEST_F(ServiceContainers, MakeARegistrationByItsInstanceFactoryOrConstructorAndRefuseOneWithNone) {
    ServiceContainer container;
    container.AddSingletonService<Chart, Chart>();
    ServiceContainer::CallSiteChain chain;

    // No implementation type: the container refuses it, and so does the check, before anything else.
    const ServiceDescriptor empty;
    EXPECT_THAT([&] { container.AddService(empty); },
                testing::ThrowsMessage<std::invalid_argument>("ImplementationType"));
    EXPECT_THAT([&] { empty.Validate(); },
                testing::ThrowsMessage<std::invalid_argument>("ImplementationType"));
    EXPECT_EQ(container.Count(), 4);
    EXPECT_THAT([&] { container.CreateCallSite(empty, chain); },
                testing::ThrowsMessage<std::logic_error>("Invalid service descriptor."));

    // A factory makes it without a type's constructors; otherwise the longest constructor that can be
    // supplied.
    ServiceDescriptor made = empty;
    made.implementationFactory = [](IServiceProvider&) { return ServiceObject(); };
    // Null is no failure here: it says that no constructor is needed, since the factory makes the
    // instance.
    EXPECT_EQ(container.CreateCallSite(made, chain), nullptr);
    const auto navigator = container.CreateService<Navigator>().BindTo<Navigator>().Descriptor();
    // The result points into the descriptor's own constructors, so navigator has to outlive it.
    // Its one constructor can be supplied because Chart is registered.
    EXPECT_EQ(container.CreateCallSite(navigator, chain), &navigator.constructors.front());
    // The chain is left as it was found.
    chain.Add(TypeId::Of<Navigator>());
}

TEST_F(ServiceContainers, RefuseAModeOtherThanTheOneTheyHave) {
    EXPECT_THAT([] { ServiceContainer({.mode = static_cast<ServiceContainerMode>(1)}); },
                testing::ThrowsMessage<std::logic_error>("Mode"));
}

TEST_F(ServiceContainers, RefuseALifetimeThatIsNoneOfTheThree) {
    ServiceContainer container;
    auto service = container.CreateService<Chart>();
    // Registering accepts the value 7; the exception comes when an instance is asked for.
    service.BindTo<Chart>().SetLifetime(static_cast<ServiceLifetime>(7)).Apply();
    EXPECT_THAT([&] { container.GetService<Chart>(); },
                testing::ThrowsMessage<std::out_of_range>("descriptorLifetime"));
}

}  // namespace
}  // namespace framework

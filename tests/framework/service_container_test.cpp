#include "framework/container/service_container.h"

#include "support/engine_test.h"

#include "framework/errors.h"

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

class ServiceContainers : public support::EngineTest {};

TEST_F(ServiceContainers, AnswerThemselvesAndTheLastOfSeveralBindings) {
    ServiceContainer container;
    EXPECT_EQ(container.Count(), 3);
    EXPECT_EQ(container.GetService<IServiceContainer>().Get(), &container);
    EXPECT_EQ(container.GetService<IServiceScopeFactory>().Get(), &container);

    container.AddSingletonService<ShipRadio, IRadio>();
    container.AddSingletonService<ShoreRadio, IRadio>();
    EXPECT_EQ(container.GetService<IRadio>()->Channel(), 2);
    EXPECT_EQ(container.GetServices<IRadio>().size(), 2U);
    EXPECT_THROW((container.AddSingletonService<ShipRadio, IHorn>()), InvalidOperationException);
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
                 InvalidOperationException);
    EXPECT_FALSE(container.GetService<IBeacon>());
    EXPECT_EQ(container.Count(), 4);

    container.CreateService<Lighthouse>().BindTo<IBeacon>(ServiceBindingOptions::Exclusive).AsSingleton();
    EXPECT_THROW(container.CreateService<Buoy>().BindTo<IHorn>().BindTo<IBeacon>().AsSingleton(),
                 InvalidOperationException);
    EXPECT_FALSE(container.GetService<IHorn>());
    EXPECT_EQ(container.GetServices<IBeacon>().size(), 1U);
}

TEST_F(ServiceContainers, RemoveOnlyAnEqualRegistration) {
    ServiceContainer container;
    container.AddSingletonService<ShipRadio, IRadio>();
    container.AddSingletonService<ShoreRadio, IRadio>();

    auto other =
        container.CreateService<ShoreRadio>().BindTo<IRadio>().SetLifetime(ServiceLifetime::Transient);
    EXPECT_FALSE(container.RemoveService(other.Descriptor()));
    auto same =
        container.CreateService<ShoreRadio>().BindTo<IRadio>().SetLifetime(ServiceLifetime::Singleton);
    EXPECT_TRUE(container.RemoveService(same.Descriptor()));
    EXPECT_EQ(container.GetService<IRadio>()->Channel(), 1);
    EXPECT_FALSE(container.RemoveService(same.Descriptor()));
}

}  // namespace
}  // namespace framework

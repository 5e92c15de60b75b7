#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "framework/startup/initializable_service.h"

// The start-up queue's sample: three services that start in the order of their numbers, C, B and A, and a
// component that queues them and, once they are bound, asks each for something. Every step writes a line
// to the log facade. The game runs none of it.
namespace framework::sample {

class IServiceA {
public:
    virtual ~IServiceA() = default;
    virtual void Test() = 0;
};

class IServiceB {
public:
    virtual ~IServiceB() = default;
    virtual void Test() = 0;
};

class IServiceC {
public:
    virtual ~IServiceC() = default;
    virtual std::string ObjectName() const = 0;
};

class ServiceA final : public engine::Owner, public IServiceA, public IInitializableService {
public:
    static constexpr InitQueueService<IServiceA> InitQueue{10};

    ServiceA();
    void InitializeService(IServiceContainer& container, OnComplete onComplete, OnError onError) override;
    void Test() override;
};

// Stands in for ServiceA under the same number and interface.
class ServiceAMock final : public engine::Owner, public IServiceA, public IInitializableService {
public:
    static constexpr InitQueueService<IServiceA> InitQueue{10};

    void Test() override;
};

class ServiceB final : public engine::Owner, public IServiceB, public IInitializableService {
public:
    static constexpr InitQueueService<IServiceB> InitQueue{1};

    ServiceB();
    void InitializeService(IServiceContainer& container, OnComplete onComplete, OnError onError) override;
    void Test() override;
};

// Made from the sample's template; its name is that of its object.
class ServiceC final : public engine::Component, public IServiceC, public IInitializableService {
public:
    static constexpr InitQueueService<IServiceC> InitQueue{-1};

    static void Describe(engine::Schema<ServiceC>& schema);

    void InitializeService(IServiceContainer& container, OnComplete onComplete, OnError onError) override;
    std::string ObjectName() const override { return Object().Name(); }
};

// Queues the three at its creation and starts them.
class TestInitializationQueue final : public engine::Component {
public:
    static void Describe(engine::Schema<TestInitializationQueue>& schema);

private:
    void OnCreated() override;

    engine::Template<> serviceCTemplate;
};

}  // namespace framework::sample

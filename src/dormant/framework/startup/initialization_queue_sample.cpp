/*
 * Takes three services through the start-up queue: a component adds them and applies the queue,
 * and the completion handler then fetches them from Services by interface. Each queued service
 * reports completion before its InitializeService returns, so none of them waits for a later
 * frame. A failure ends in a single error line.
 */
#include "dormant/framework/startup/initialization_queue_sample.h"

#include "engine/scene/schema.h"
#include "framework/custom_debug.h"
#include "framework/services.h"
#include "framework/startup/initialization_queue.h"

namespace framework::sample {

ServiceA::ServiceA() {
    CustomDebug::Log("ServiceA::ctor");
}

// Reports completion at once, as there is nothing to load; the error callback is unnamed because
// nothing here can fail.
void ServiceA::InitializeService(IServiceContainer&, OnComplete onComplete, OnError) {
    CustomDebug::Log("ServiceA:: register");
    onComplete();
}

void ServiceA::Test() {
    CustomDebug::Log("ServiceA::Test");
}

void ServiceAMock::Test() {
    CustomDebug::Log("ServiceAMock::Test");
}

ServiceB::ServiceB() {
    CustomDebug::Log("ServiceB::ctor");
}

void ServiceB::InitializeService(IServiceContainer&, OnComplete onComplete, OnError) {
    CustomDebug::Log("ServiceB:: register");
    onComplete();
}

void ServiceB::Test() {
    CustomDebug::Log("ServiceB::Test");
}

void ServiceC::Describe(engine::Schema<ServiceC>&) {}

void ServiceC::InitializeService(IServiceContainer&, OnComplete onComplete, OnError) {
    CustomDebug::Log("ServiceC::registered");
    onComplete();
}

void TestInitializationQueue::Describe(engine::Schema<TestInitializationQueue>& schema) {
    schema.Field("serviceCTemplate", &TestInitializationQueue::serviceCTemplate);
}

// The order of these calls is not the order of starting: the InitQueue numbers 10, 1 and -1 put C
// first and A last. Only ServiceC takes a template, being a component that needs a scene object.
void TestInitializationQueue::OnCreated() {
    InitializationQueue::Instance()
        .AddService<ServiceA>()
        .AddService<ServiceB>()
        .AddService<ServiceC>(serviceCTemplate)
        .SetOnComplete([] {
            Services::GetService<IServiceA>()->Test();
            Services::GetService<IServiceB>()->Test();
            CustomDebug::Log(Services::GetService<IServiceC>()->ObjectName());
        })
        .SetOnError([](IInitializableService&, InitializationStatus) {
            CustomDebug::LogError("Initialization queue failed!");
        })
        .Apply();
}

}  // namespace framework::sample

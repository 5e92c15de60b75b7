/*
 * Runs the start-up as a chain of callbacks. Apply creates and sorts the services, StartNext hands
 * control to the front one, and Complete binds it and calls StartNext again until the queue is
 * empty, when onComplete runs. A service may complete inside its call, which nests the next start
 * in the same stack, or later, which resumes the chain from there.
 */
#include "framework/startup/initialization_queue.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/global.h"
#include "engine/scene/scene_manager.h"
#include "framework/services.h"
#include "framework/startup/initialization_queue_configuration.h"

namespace framework {

InitializationQueue& InitializationQueue::Instance() {
    return engine::Global<InitializationQueue>();
}

InitializationQueue& InitializationQueue::SetOrderOfEquals(std::vector<std::string> classNames) {
    orderOfEquals = std::move(classNames);
    return *this;
}

InitializationQueue& InitializationQueue::SetOnComplete(engine::Action<> callback) {
    onComplete = std::move(callback);
    return *this;
}

InitializationQueue& InitializationQueue::SetOnError(IInitializableService::OnError callback) {
    onError = std::move(callback);
    return *this;
}

void InitializationQueue::Apply() {
    queue.clear();
    // Creating a service can run code that adds more of them, so the loop walks a copy; such
    // additions wait for another Apply. `services` itself keeps its entries without instances.
    for (const std::vector<Entry> added = services; Entry entry : added) {
        entry.service = entry.create();
        if (auto* component = dynamic_cast<engine::Component*>(entry.service.GetOwner())) {
            engine::Scenes().MarkToSurvive(component->Object());
        }
        if (entry.service) {
            queue.push_back(std::move(entry));
        }
    }
    if (queue.empty()) {
        throw std::out_of_range("The initialization queue has no service to start.");
    }
    // Unlisted names all give end(), which sorts after each listed position and equal to itself,
    // so the stable sort keeps them as added. With A, B and C of order 500 and the list {B, A},
    // the result is B, A, C.
    std::ranges::stable_sort(queue, {}, [this](const Entry& entry) {
        return std::pair(entry.order, std::ranges::find(orderOfEquals, entry.serviceType.ShortName()));
    });
    StartNext();
}

void InitializationQueue::Apply(const InitializationQueueConfiguration& configuration) {
    configuration.AddServicesTo(*this);
    Apply();
}

void InitializationQueue::StartNext() {
    engine::Owner& next = *engine::Ref(queue.front().service.GetOwner());
    // The entry moves before the service runs, because completion may come inside the call and
    // looks it up here. An index is captured because `started` can reallocate as it grows.
    started.push_back(std::move(queue.front()));
    queue.pop_front();
    // A service may keep its callbacks, so they must not keep the service.
    const auto complete = [this, index = started.size() - 1] { Complete(index); };
    OnServicePreInit.Raise(next);

    auto* initializable = dynamic_cast<IInitializableService*>(&next);
    if (!initializable) {
        return complete();
    }
    initializable->InitializeService(
        Services::Container(), {this, complete},
        {this, [this, complete](IInitializableService& service, InitializationStatus status) {
             // The callback hears of the problem before anything else starts. With a status other
             // than Warning the chain then rests at this service.
             onError(service, status);
             if (status == InitializationStatus::Warning) {
                 complete();
             }
         }});
}

void InitializationQueue::Complete(std::size_t startedIndex) {
    // Binding comes before the next start, so later services can find this one in the container.
    // The reference ends with this block, as StartNext may reallocate `started`.
    if (const Entry& entry = started[startedIndex]; entry.bindTo) {
        Services::Container().AddService({.implementationType = entry.serviceType,
                                          .bindings = {*entry.bindTo},
                                          .implementationInstance = entry.service});
    }
    OnServicePostInit.Raise();
    if (queue.empty()) {
        onComplete();
    } else {
        StartNext();
    }
}

}  // namespace framework

/*
 * Keeps a list of handler descriptors and calls an action on their handlers, from front to back or
 * back to front. Additions and removals take effect at once between walks; during one they wait in
 * two queues that EndEnumerate applies. Sorting is put off until BeginEnumerate, so a run of
 * additions costs one sort at the next walk. Handlers are held as raw pointers, so each must
 * outlive its place in the list.
 */
#include "dormant/platform/app_host/app_lifecycle_dispatcher.h"

#include <algorithm>

namespace platform {

bool AppLifecycleHandlerDescriptorComparer::operator()(const AppLifecycleHandlerDescriptorRef& x,
                                                       const AppLifecycleHandlerDescriptorRef& y) const {
    // Internal (100) comes before Application (0) whatever their orders; within one layer, order
    // -5 comes before 3.
    if (x->layer != y->layer) {
        return x->layer > y->layer;
    }
    return x->order < y->order;
}

AppLifecycleHandlerDescriptorRef IAppLifecycleDispatcher::Add(IAppLifecycleHandler* handler,
                                                              AppHostLayer layer, std::int32_t order) {
    auto descriptor = std::make_shared<const AppLifecycleHandlerDescriptor>(
        AppLifecycleHandlerDescriptor{.handler = handler, .layer = layer, .order = order});
    Add(descriptor);
    return descriptor;
}

void AppLifecycleDispatcher::Add(const AppLifecycleHandlerDescriptorRef& descriptor) {
    // Null handlers stop here, which lets the walks dereference every stored handler unchecked.
    if (!descriptor || !descriptor->handler) {
        return;
    }
    if (isInProgress) {
        descriptorsToAdd.push_back(descriptor);
    } else {
        AddNow(descriptor);
    }
}

void AppLifecycleDispatcher::Remove(const AppLifecycleHandlerDescriptorRef& descriptor) {
    if (!descriptor) {
        return;
    }
    if (isInProgress) {
        // The descriptor stays listed until the walk ends, so its handler can still be called and
        // must stay alive until then.
        descriptorsToRemove.push_back(descriptor);
    } else {
        RemoveNow(descriptor);
    }
}

void AppLifecycleDispatcher::Remove(const IAppLifecycleHandler* handler) {
    if (const AppLifecycleHandlerDescriptorRef descriptor = TryGetDescriptor(handler)) {
        Remove(descriptor);
    }
}

bool AppLifecycleDispatcher::Contains(const AppLifecycleHandlerDescriptorRef& descriptor) const {
    return std::ranges::find(descriptors, descriptor) != descriptors.end();
}

bool AppLifecycleDispatcher::Contains(const IAppLifecycleHandler* handler) const {
    return TryGetDescriptor(handler) != nullptr;
}

AppLifecycleHandlerDescriptorRef AppLifecycleDispatcher::TryGetDescriptor(
    const IAppLifecycleHandler* handler) const {
    const auto found = std::ranges::find_if(
        descriptors,
        [handler](const AppLifecycleHandlerDescriptorRef& item) { return item->handler == handler; });
    return found == descriptors.end() ? nullptr : *found;
}

void AppLifecycleDispatcher::AddNow(const AppLifecycleHandlerDescriptorRef& descriptor) {
    // Uniqueness goes by handler, not descriptor: a second descriptor for a listed handler is
    // dropped, the first keeps its layer and order, and removing by the dropped one erases
    // nothing.
    if (Contains(descriptor->handler)) {
        return;
    }
    descriptors.push_back(descriptor);
    isSorted = false;
}

void AppLifecycleDispatcher::RemoveNow(const AppLifecycleHandlerDescriptorRef& descriptor) {
    if (std::erase(descriptors, descriptor) > 0) {
        isSorted = false;
    }
}

void AppLifecycleDispatcher::BeginEnumerate() {
    isInProgress = true;
    if (!isSorted) {
        // The sort is not stable, so handlers equal in layer and order have no guaranteed relative
        // order.
        std::ranges::sort(descriptors, AppLifecycleHandlerDescriptorComparer{});
        isSorted = true;
    }
}

void AppLifecycleDispatcher::EndEnumerate() {
    const auto removals = std::move(descriptorsToRemove);
    const auto additions = std::move(descriptorsToAdd);
    descriptorsToRemove.clear();
    descriptorsToAdd.clear();
    // Removals go first so that a handler removed and added again under a new descriptor in one
    // walk passes the duplicate check in AddNow.
    for (const AppLifecycleHandlerDescriptorRef& descriptor : removals) {
        RemoveNow(descriptor);
    }
    for (const AppLifecycleHandlerDescriptorRef& descriptor : additions) {
        AddNow(descriptor);
    }
    isInProgress = false;
}

void AppLifecycleDispatcher::EnumerateForward(const Action& action) {
    if (!action) {
        return;
    }
    BeginEnumerate();
    // The list does not change before EndEnumerate, so indices stay valid.
    for (std::size_t i = 0; i < descriptors.size(); ++i) {
        action(*descriptors[i]->handler);
    }
    EndEnumerate();
}

void AppLifecycleDispatcher::EnumerateBackward(const Action& action) {
    if (!action) {
        return;
    }
    BeginEnumerate();
    // The test reads i before lowering it: three entries give 2, 1, 0, and an empty list never
    // enters the body.
    for (std::size_t i = descriptors.size(); i-- > 0;) {
        action(*descriptors[i]->handler);
    }
    EndEnumerate();
}

void AppLifecycleDispatcher::EnumerateBackwardSafely(const Action& action,
                                                     std::vector<std::exception_ptr>& errors) {
    if (!action) {
        return;
    }
    BeginEnumerate();
    for (std::size_t i = descriptors.size(); i-- > 0;) {
        try {
            action(*descriptors[i]->handler);
        } catch (...) {
            // The stored pointer keeps the exception alive after the catch block; errors are
            // appended in walking order, after those already there.
            errors.push_back(std::current_exception());
        }
    }
    EndEnumerate();
}

}  // namespace platform

#include "engine/core/event.h"

#include <algorithm>

namespace engine {

EventCore::EventCore() = default;
EventCore::EventCore(const EventCore&) = default;
EventCore& EventCore::operator=(const EventCore&) = default;
EventCore::~EventCore() = default;

void EventCore::Clear() {
    subscriptions.reset();
}

bool EventCore::HasHandlers() const {
    return std::ranges::any_of(Subscriptions(), &Lifetime::IsAlive, &Subscription::owner);
}

void EventCore::Subscribe(Subscription subscription) {
    std::vector<Subscription>& list = Writable();
    std::erase_if(list, [](const Subscription& old) { return !old.owner.IsAlive(); });
    list.push_back(std::move(subscription));
}

std::span<const EventCore::Subscription> EventCore::Subscriptions() const {
    return subscriptions ? std::span<const Subscription>(*subscriptions) : std::span<const Subscription>();
}

void EventCore::Subscribe(Lifetime owner, detail::HandlerKey key, detail::SharedClosure handler) {
    Subscribe({owner, key, std::move(handler), nullptr});
}

void EventCore::Unsubscribe(Lifetime owner, detail::HandlerKey key) {
    const std::span<const Subscription> current = Subscriptions();
    for (std::ptrdiff_t i = std::ssize(current) - 1; i >= 0; --i) {
        if (current[i].owner == owner && current[i].key == key) {
            std::vector<Subscription>& list = Writable();
            list.erase(list.begin() + i);
            return;
        }
    }
}

void EventCore::UnsubscribeAll(Lifetime owner) {
    if (subscriptions) {
        std::erase_if(Writable(),
                      [owner](const Subscription& entry) { return entry.owner == owner && !entry.wire; });
    }
}

void EventCore::Dispatch(void* const* arguments) const {
    // A handler may destroy the event itself; from here on only the list is touched.
    const std::shared_ptr<const std::vector<Subscription>> list = subscriptions;
    if (!list) {
        return;
    }
    for (const Subscription& subscription : *list) {
        if (subscription.owner.IsAlive()) {
            detail::Closure* handler = subscription.handler.Get();
            reinterpret_cast<detail::ErasedHandler>(handler->invoke)(handler, arguments);
        }
    }
}

std::vector<EventCore::Subscription>& EventCore::Writable() {
    if (subscriptions.use_count() != 1) {
        const std::span<const Subscription> current = Subscriptions();
        subscriptions = std::make_shared<std::vector<Subscription>>(current.begin(), current.end());
    }
    return *subscriptions;
}

}  // namespace engine

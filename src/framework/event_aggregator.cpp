/*
 * Keeps the subscription lists of the aggregator and its scopes. Both add through AddOnce, and
 * removal relies on token equality, so an equal token built anew removes a subscription as well as
 * the one returned by Add. A scope records its tokens and forwards each change to the aggregator,
 * which does the publishing.
 */
#include "framework/event_aggregator.h"

#include <algorithm>

#include "engine/core/global.h"

namespace framework {
namespace {

void AddOnce(std::vector<SubscriptionToken>& tokens, const SubscriptionToken& token) {
    // Lapsed subscriptions are swept out only here, so until the next Add they still count in
    // SubscribersCount.
    std::erase_if(tokens, [](const SubscriptionToken& other) { return !other.owner.IsAlive(); });
    if (token && std::ranges::count(tokens, token) == 0) {
        tokens.push_back(token);
    }
}

}  // namespace

// The event types must match before the functions are compared, because isSameFunction casts both
// pointers to that type's function.
bool SubscriptionToken::operator==(const SubscriptionToken& other) const {
    if (owner != other.owner || eventType != other.eventType) {
        return false;
    }
    return function && other.function ? isSameFunction(function.get(), other.function.get())
                                      : function == other.function;
}

SubscriptionToken EventAggregator::Add(SubscriptionToken subscription) {
    AddOnce(subscribers, subscription);
    return subscription;
}

bool EventAggregator::RemoveSubscriber(const SubscriptionToken& token) {
    return std::erase(subscribers, token) > 0;
}

SubscriptionToken EventAggregator::Scope::Add(SubscriptionToken subscription) {
    AddOnce(tokens, subscription);
    return aggregator->Add(std::move(subscription));
}

bool EventAggregator::Scope::RemoveSubscriber(const SubscriptionToken& token) {
    std::erase(tokens, token);
    return aggregator->RemoveSubscriber(token);
}

void EventAggregator::Scope::Dispose() {
    // Empties the list before the removals, which leaves the scope ready for new subscriptions.
    for (const SubscriptionToken& token : std::exchange(tokens, {})) {
        aggregator->RemoveSubscriber(token);
    }
}

EventAggregator& EventDispatcher::Aggregator() {
    return engine::Global<EventAggregator>();
}

}  // namespace framework

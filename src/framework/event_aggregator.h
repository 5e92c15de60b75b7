#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "framework/type_id.h"

namespace framework {

// The mark of a record that can be published.
struct IEvent {};

// The common base of every IEventSubscriber, so that one subscription can hold an object that implements any
// number of them.
class ISubscriber {
public:
    virtual ~ISubscriber() = default;
};

// An object may implement it for any number of events; one subscription then brings it all of them.
template <class T>
class IEventSubscriber : public virtual ISubscriber {
public:
    virtual engine::Task<> OnHandleEventAsync(T event) = 0;
};

// One subscription, and the token that removes it. It lapses when its owner is gone.
struct SubscriptionToken {
    engine::Lifetime owner;
    std::optional<TypeId> eventType;  // None: every event that the subscriber implements.
    engine::Ref<ISubscriber> subscriber;
    std::shared_ptr<const void> function;  // An EventFunction of the event type, if there is no subscriber.
    bool (*isSameFunction)(const void*, const void*) = nullptr;

    explicit operator bool() const { return subscriber || function; }
    bool operator==(const SubscriptionToken& other) const;
};

template <class T>
using EventFunction = engine::Function<engine::Task<>(T)>;

// A set of subscriptions. An empty subscriber gives an empty token; adding an equal one again changes
// nothing.
class ISubscribersCollection {
public:
    virtual ~ISubscribersCollection() = default;

    virtual int SubscribersCount() const = 0;
    virtual SubscriptionToken Add(SubscriptionToken subscription) = 0;
    virtual bool RemoveSubscriber(const SubscriptionToken& token) = 0;

    // For the event T, or without T for every event that the subscriber implements.
    template <class T>
    SubscriptionToken AddSubscriber(std::type_identity_t<IEventSubscriber<T>>* subscriber) {
        return Add(TokenOf(subscriber, TypeId::Of<T>()));
    }

    SubscriptionToken AddSubscriber(ISubscriber* subscriber) {
        return Add(TokenOf(subscriber, std::nullopt));
    }

    template <class T>
    SubscriptionToken AddSubscriber(const engine::Owner* owner, EventFunction<T> function) {
        return Add(TokenOf<T>(owner, std::move(function)));
    }

    template <class T>
    bool RemoveSubscriber(std::type_identity_t<IEventSubscriber<T>>* subscriber) {
        return RemoveSubscriber(TokenOf(subscriber, TypeId::Of<T>()));
    }

    bool RemoveSubscriber(ISubscriber* subscriber) {
        return RemoveSubscriber(TokenOf(subscriber, std::nullopt));
    }

    template <class T>
    bool RemoveSubscriber(const engine::Owner* owner, EventFunction<T> function) {
        return RemoveSubscriber(TokenOf<T>(owner, std::move(function)));
    }

private:
    static SubscriptionToken TokenOf(ISubscriber* subscriber, std::optional<TypeId> eventType) {
        return {engine::LifetimeOf(subscriber), eventType, subscriber, nullptr};
    }

    template <class T>
    static SubscriptionToken TokenOf(const engine::Owner* owner, EventFunction<T> function) {
        if (!function) {
            return {};
        }
        return {engine::LifetimeOf(owner), TypeId::Of<T>(), nullptr,
                std::make_shared<EventFunction<T>>(function), [](const void* left, const void* right) {
                    return *static_cast<const EventFunction<T>*>(left) ==
                           *static_cast<const EventFunction<T>*>(right);
                }};
    }
};

// Publishes records to whoever subscribed to exactly their type, as the subscriptions stood at the start.
class EventAggregator final : public engine::Owner, public ISubscribersCollection {
public:
    // Subscriptions that are removed together by Dispose, after which it can be used again.
    class Scope final : public ISubscribersCollection {
    public:
        using ISubscribersCollection::RemoveSubscriber;

        explicit Scope(EventAggregator& aggregator) : aggregator(aggregator) {}

        int SubscribersCount() const override { return static_cast<int>(tokens.size()); }
        SubscriptionToken Add(SubscriptionToken subscription) override;
        bool RemoveSubscriber(const SubscriptionToken& token) override;
        void Dispose();

    private:
        engine::Ref<EventAggregator> aggregator;
        std::vector<SubscriptionToken> tokens;
    };

    using ISubscribersCollection::RemoveSubscriber;

    int SubscribersCount() const override { return static_cast<int>(subscribers.size()); }
    SubscriptionToken Add(SubscriptionToken subscription) override;
    bool RemoveSubscriber(const SubscriptionToken& token) override;
    Scope CreateScope() { return Scope(*this); }

    // Ends when every subscriber's task has, and fails if any did.
    template <std::derived_from<IEvent> T>
    engine::Task<> PublishEventAsync(const T& event) {
        std::vector<engine::Task<>> tasks;
        for (const auto snapshot = subscribers; const SubscriptionToken& entry : snapshot) {
            if (!entry.owner.IsAlive() || entry.eventType.value_or(TypeId::Of<T>()) != TypeId::Of<T>()) {
                continue;
            }
            if (entry.function) {
                tasks.push_back((*static_cast<const EventFunction<T>*>(entry.function.get()))(event));
            } else if (auto* subscriber = dynamic_cast<IEventSubscriber<T>*>(entry.subscriber.Get())) {
                tasks.push_back(subscriber->OnHandleEventAsync(event));
            }
        }
        return engine::WhenAll(std::move(tasks));
    }

private:
    std::vector<SubscriptionToken> subscribers;
};

// The front of the engine's one aggregator.
class EventDispatcher {
public:
    // The handler is a member function of the owner or any callable. It takes the event or nothing, and may
    // return a task. Each call makes a subscription of its own.
    template <class T, class O, class H>
    static SubscriptionToken Subscribe(O* owner, H handler) {
        return Aggregator().AddSubscriber<T>(owner, [owner, handler](T event) mutable {
            engine::detail::CallHandler(owner, handler, event);
            return engine::Task<>();
        });
    }

    static void Unsubscribe(const SubscriptionToken& token) { Aggregator().RemoveSubscriber(token); }

    template <class T>
    static void Dispatch(const T& event) {
        Aggregator().PublishEventAsync(event);
    }

private:
    static EventAggregator& Aggregator();
};

}  // namespace framework

/*
 * Publishes events and counts what reaches the handlers, through a plain aggregator, a scope of
 * one, and the static EventDispatcher. The handlers finish without suspending, so the tests read
 * the counts straight after publishing, without stepping the engine.
 */
#include "framework/event_aggregator.h"

#include "support/engine_test.h"

namespace framework {
namespace {

struct Muted : IEvent {
    bool isMuted = false;
};

struct LoudMuted : Muted {};

struct Opened : IEvent {};

// Hears two kinds of event through one subscription.
struct Listener final : engine::Owner, IEventSubscriber<Muted>, IEventSubscriber<Opened> {
    engine::Task<> OnHandleEventAsync(Muted event) override {
        mutes += event.isMuted ? 1 : 0;
        co_return;
    }
    engine::Task<> OnHandleEventAsync(Opened) override {
        ++opens;
        co_return;
    }
    int mutes = 0;
    int opens = 0;
};

class EventAggregators : public support::EngineTest {};

TEST_F(EventAggregators, DeliverByExactTypeToEachSubscriptionOnce) {
    EventAggregator aggregator;
    Listener listener;
    const SubscriptionToken first = aggregator.AddSubscriber<Muted>(&listener);
    const SubscriptionToken second = aggregator.AddSubscriber<Muted>(&listener);
    // The same listener added twice for one event type is one subscription, so removing it by the
    // first token leaves the second with nothing to remove.
    EXPECT_EQ(aggregator.SubscribersCount(), 1);

    aggregator.PublishEventAsync(Muted{.isMuted = true});
    aggregator.PublishEventAsync(LoudMuted{});
    aggregator.PublishEventAsync(Opened{});
    EXPECT_EQ(listener.mutes, 1);
    EXPECT_EQ(listener.opens, 0);

    EXPECT_TRUE(aggregator.RemoveSubscriber(first));
    EXPECT_FALSE(aggregator.RemoveSubscriber(second));

    // With no event type named, the subscription covers both kinds the listener handles: Muted
    // arrives too and takes mutes from 1 to 2. The cast merely picks which of the two interfaces
    // to pass.
    aggregator.AddSubscriber(static_cast<IEventSubscriber<Opened>*>(&listener));
    aggregator.PublishEventAsync(Opened{});
    aggregator.PublishEventAsync(Muted{.isMuted = true});
    EXPECT_EQ(listener.opens, 1);
    EXPECT_EQ(listener.mutes, 2);
}

TEST_F(EventAggregators, DisposingAScopeRemovesOnlyItsOwnSubscriptions) {
    EventAggregator aggregator;
    Listener outside;
    Listener inside;
    aggregator.AddSubscriber<Opened>(&outside);
    auto scope = aggregator.CreateScope();
    scope.AddSubscriber<Opened>(&inside);
    // The aggregator counts its scope's subscriptions with its own: one outside plus one inside.
    EXPECT_EQ(aggregator.SubscribersCount(), 2);

    scope.Dispose();
    aggregator.PublishEventAsync(Opened{});
    EXPECT_EQ(outside.opens, 1);
    EXPECT_EQ(inside.opens, 0);
    EXPECT_EQ(scope.SubscribersCount(), 0);
}

TEST_F(EventAggregators, TheDispatcherMakesASubscriptionOfEveryCall) {
    int heard = 0;
    const auto hear = [&heard] { ++heard; };
    // The same callable given twice makes two subscriptions, so one dispatch adds 2 to heard. Both
    // refer to a local variable and must be gone before the test returns.
    const SubscriptionToken one = EventDispatcher::Subscribe<Opened>(this, hear);
    const SubscriptionToken two = EventDispatcher::Subscribe<Opened>(this, hear);
    EventDispatcher::Dispatch(Opened{});
    EXPECT_EQ(heard, 2);
    EventDispatcher::Unsubscribe(one);
    EventDispatcher::Unsubscribe(two);
    EventDispatcher::Dispatch(Opened{});
    EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace framework

/*
 * Checks what callbacks do when lists, owners or the callbacks themselves change or die, even in
 * the middle of a call. The listeners write to one shared string, so its letters show which
 * handlers ran and in what order.
 */
#include "engine/core/event.h"

#include "support/engine_test.h"

namespace engine {
namespace {

struct Listener : Owner {
    explicit Listener(std::string& heard) : heard(heard) {}

    void Hear(char letter) { heard += letter; }
    void Nod() { heard += '!'; }

    std::string& heard;
};

TEST(Event, RunsDuplicatesTwiceAndRemovesOneAtATime) {
    std::string heard;
    Listener listener(heard);
    Event<char> event;
    // Removing a handler that was not added does nothing.
    event.Remove(&listener, &Listener::Hear);
    event.Add(&listener, &Listener::Hear);
    event.Add(&listener, &Listener::Nod);
    event.Add(&listener, &Listener::Hear);

    event.Raise('a');
    // Takes away the later of the two, since 'b' is heard before the nod: "a!a", then "b!".
    event.Remove(&listener, &Listener::Hear);
    event.Raise('b');
    event.RemoveAll(&listener);
    event.Raise('c');

    EXPECT_EQ(heard, "a!ab!");
}

TEST(Event, RunsTheListAsItStoodButSkipsOwnersThatDied) {
    std::string heard;
    Listener stays(heard);
    auto dies = std::make_unique<Listener>(heard);
    auto event = std::make_unique<Event<char>>();
    event->Add(&stays, [&](char letter) {
        if (letter == 'a') {
            event->Remove(&stays, &Listener::Hear);
            event->Add(&stays, &Listener::Nod);
            dies.reset();
            event->Raise('b');
            event.reset();
        }
    });
    event->Add(dies.get(), &Listener::Hear);
    event->Add(&stays, &Listener::Hear);

    // The inner raise of 'b' uses the changed list, and the new nod writes "!". The outer one then
    // goes on with its old list: it skips the dead owner but still runs the removed handler, which
    // writes "a", though the event itself is gone.
    event->Raise('a');

    EXPECT_EQ(heard, "!a");
}

TEST(Ref, StaysDeadWhenItsSlotIsReused) {
    std::string heard;
    auto first = std::make_unique<Listener>(heard);
    const Ref<Listener> ref = first.get();
    const Action<char> callback(first.get(), &Listener::Hear);
    callback('a');
    first.reset();
    Listener second(heard);
    // The callback is bound to the dead listener, so it does nothing and must not reach the second
    // one.
    callback('b');

    EXPECT_FALSE(ref);
    EXPECT_NE(ref, Ref<Listener>(second));
    EXPECT_THROW(ref->Nod(), DeadReferenceError);
    EXPECT_EQ(heard, "a");
}

TEST(Function, MayBeClearedInsideItsOwnCall) {
    std::string heard;
    Action<> callback;
    callback = [&, text = std::string(100, 'x')] {
        callback = nullptr;
        // Reads a capture after the callback was cleared, so the closure must live until its call
        // returns. The second call finds the callback empty and does nothing.
        heard = text;
    };
    callback();
    callback();
    EXPECT_EQ(heard, std::string(100, 'x'));
}

}  // namespace
}  // namespace engine

/*
 * Checks a registration that puts an object on the updater service at most once and takes off only
 * what it put there itself. The counter stands in for the updated object, and running one updater
 * pass by hand shows whether it is registered.
 */
#include "game/battle/arena/updater_registration.h"

#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "game/services/updater_service.h"
#include "support/game/game_test.h"

namespace game::arena {
namespace {

class Counter final : public engine::Owner, public services::IUpdatable {
public:
    void CustomUpdate(float) override { ++updates; }

    int updates = 0;
};

class OneRegistration : public support::GameTest {
protected:
    void BindUpdater() { services::StartUpQueue().AddService<services::UpdaterService>().Apply(); }
    // One frame's pass of the updater, and how often it reached the counter.
    int UpdatesInAFrame() {
        // Returns the difference and not the total, so passes run earlier in a test do not matter.
        const int before = counter.updates;
        services::CachedServices::Updater()->CustomUpdate(1 / 60.0f);
        return counter.updates - before;
    }

    Counter counter;
    UpdaterRegistration registration;
};

TEST_F(OneRegistration, RegistersOnceAndUnregistersOnceHoweverOftenItIsAsked) {
    BindUpdater();
    registration.Register(counter);
    registration.Register(counter);
    EXPECT_TRUE(registration);
    // One update in the pass shows that the second request added nothing.
    EXPECT_EQ(UpdatesInAFrame(), 1);
    registration.Unregister(counter);
    registration.Unregister(counter);
    EXPECT_FALSE(registration);
    EXPECT_EQ(UpdatesInAFrame(), 0);
    registration.Register(counter);
    EXPECT_EQ(UpdatesInAFrame(), 1) << "a registration ended can start again";
    registration.Unregister(counter);
}

TEST_F(OneRegistration, LeavesAloneARegistrationThatItDidNotMake) {
    BindUpdater();
    // Registered directly with the service, so the registration object knows nothing of it and its
    // Unregister must leave the counter in place.
    services::CachedServices::Updater()->Register(&counter);
    registration.Unregister(counter);
    EXPECT_EQ(UpdatesInAFrame(), 1);
    // The registration will not undo this one, so the test does it before the counter is
    // destroyed.
    services::CachedServices::Updater()->Unregister(&counter);
}

TEST_F(OneRegistration, DoesNothingBeforeTheUpdaterIsBound) {
    // With no updater bound the request is dropped, not remembered: the registration still reads
    // false and has to be asked again after the binding.
    registration.Register(counter);
    EXPECT_FALSE(registration);
    registration.Unregister(counter);
    BindUpdater();
    registration.Register(counter);
    EXPECT_EQ(UpdatesInAFrame(), 1);
    registration.Unregister(counter);
}

}  // namespace
}  // namespace game::arena

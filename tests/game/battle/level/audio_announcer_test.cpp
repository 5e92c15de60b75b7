/*
 * Checks the queue of spoken calls: its front is normally the call being said, and the end of a
 * call takes the front away and lets the next one start. The mode flags passed with each call
 * decide whether it waits, is dropped as a repeat or clears others first.
 */
#include "game/battle/level/audio/audio_announcer.h"
#include "game/battle/arena/feedback_events.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/media/media_test.h"

namespace game::level {
namespace {

using Mode = AnnounceMode;
constexpr Mode Queued = Mode::UseQueue | Mode::IgnoreIfAlreadyAdded;

class Announcer : public media::MediaTest {
protected:
    engine::SceneObject& root = Spawn(R"({ "extends": "levels/audio_announcer" })");
    AudioAnnouncer& announcer = root.RequireComponent<AudioAnnouncer>();
};

TEST_F(Announcer, SaysOneCallAtATimeAndKeepsOnlyTheLatestThree) {
    announcer.Announce("Hit", Queued);
    announcer.Announce("Hit", Queued);
    EXPECT_EQ(announcer.Queue(), std::vector<std::string>{"Hit"}) << "the same call twice is said once";
    announcer.Announce("Miss", Queued);
    announcer.Announce("NoFuel", Queued);
    // The fourth call goes over the limit of three, so the oldest entry, Hit, is dropped from the
    // list.
    announcer.Announce("Victory", Queued);
    EXPECT_EQ(announcer.Queue(), (std::vector<std::string>{"Miss", "NoFuel", "Victory"}));
    // RunUntil gives up at its limit, so a call that never ends fails the test instead of hanging
    // it.
    ASSERT_TRUE(RunUntil([&] { return announcer.Queue().size() < 3; }, 10));
    EXPECT_EQ(announcer.Queue(), (std::vector<std::string>{"NoFuel", "Victory"}))
        << "the end of the first call takes the front away, which was already the next one";
    ASSERT_TRUE(RunUntil([&] { return announcer.Queue().empty(); }, 20));
}

TEST_F(Announcer, AnUnknownCallDoesNotHoldUpTheQueue) {
    announcer.Announce("Nonsense", Queued);
    EXPECT_TRUE(announcer.Queue().empty()) << "finished at once";
    announcer.Announce("Hit", Queued);
    // Placed between two known calls, so the queue can only drain if the unknown one is passed
    // over when its turn comes.
    announcer.Announce("Nonsense", Queued);
    announcer.Announce("Miss", Queued);
    ASSERT_TRUE(RunUntil([&] { return announcer.Queue().empty(); }, 20));
    // An unknown name is tolerated, but an empty one is refused with an exception.
    EXPECT_THROW(announcer.Announce("", Queued), AudioAnnouncerException);
}

TEST_F(Announcer, GoesOnWhileTheSoundIsOff) {
    Sounds().SetIsSoundEnabled(false);
    announcer.Announce("Hit", Queued);
    announcer.Announce("Miss", Queued);
    ASSERT_TRUE(RunUntil([&] { return announcer.Queue().empty(); }, 20)) << "muted calls still end";
}

TEST_F(Announcer, CanClearAllButTheCurrentCall) {
    announcer.Announce("Hit", Queued);
    announcer.Announce("Miss", Queued);
    // Hit is the current call and stays, Miss is still waiting and goes, and NoFuel is added after
    // the clearing.
    announcer.Announce("NoFuel", Queued | Mode::CleanAllExceptCurrent);
    EXPECT_EQ(announcer.Queue(), (std::vector<std::string>{"Hit", "NoFuel"}));
    // Without UseQueue a call neither waits nor changes the list.
    announcer.Announce("DamageBell", Mode::None);
    EXPECT_EQ(announcer.Queue(), (std::vector<std::string>{"Hit", "NoFuel"})) << "the bell rings outside it";
}

}  // namespace
}  // namespace game::level

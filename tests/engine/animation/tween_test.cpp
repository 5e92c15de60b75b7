/*
 * Exercises eases, single tweens, delayed calls and sequences, along with the ways they end:
 * completion, killing, cancellation and failure. Callbacks append to one string and Count writes
 * to one number, so order and progress can be read from the fixture. The fixture also serves as
 * the tweens' owner. Owner, target and id are separate things: the tests rely on which of them a
 * kill or a complete call matches. Expected values assume 60 steps to the second.
 */
#include "engine/animation/tween.h"

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/core/enum.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Tweens : public support::EngineTest {
protected:
    // The word is copied into the callback, which may run long after this call has returned.
    Action<> Note(std::string word) {
        return [this, word] { heard += word; };
    }

    // Every tween made here writes the same value, so two running at once would overwrite each
    // other.
    Tween Count(float to, float duration) {
        return TweenValue(this, 0.0f, to, duration, [this](float now) { value = now; }).SetEase(Ease::Linear);
    }

    // Runs up to the wait and then returns to the test; the rest follows when the tween completes,
    // or throws OperationCancelled into it.
    Task<> NoteHowItEnds(Tween tween) {
        try {
            co_await tween;
            heard += "completed ";
        } catch (const OperationCancelled&) {
            heard += "cancelled ";
        }
    }

    std::string heard;
    float value = 0;
};

TEST(Eases, RunFromZeroToOneWithoutAJump) {
    for (const Ease ease : EnumValues<Ease>()) {
        // Ease::Step is left out because it is a jump by nature. The others may move at most 0.04
        // over 1/2000 of the way, which leaves room for steep stretches.
        for (int i = 0; i < 2000 && ease != Ease::Step; ++i) {
            ASSERT_NEAR(Eased(ease, i / 2000.0f), Eased(ease, (i + 1) / 2000.0f), 0.04f)
                << EnumName(ease) << i;
        }
    }
    EXPECT_FLOAT_EQ(Eased(Ease::InCubic, 0.5f), 0.125f);
    // An unset ease decelerates: 0.75 at the half equals 1 - 0.5 * 0.5.
    EXPECT_FLOAT_EQ(Eased(Ease::Unset, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Eased(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_GT(Eased(Ease::OutBack, 0.6f), 1.05f);
}

TEST_F(Tweens, StartFromWhereTheTargetIsAfterTheDelayAndEndOnTime) {
    SceneObject& ship = SceneObject::Create("Ship");
    TweenLocalMove(this, ship, {30, 0}, 1)
        .SetDelay(0.5f)
        .SetEase(Curve::Linear(0, 0, 1, 1))
        .OnComplete(Note("done"));
    Step(10);
    // Moved while the 0.5 s delay still runs, so the tween must read its start, x = 10, when the
    // delay ends and not when it was created.
    ship.SetLocalPosition(Vec3(10, 0, 7));
    // 60 steps are 1 s: half a second of delay and half of the move, so 10 + 20 * 0.5 = 20.
    Step(50);
    EXPECT_NEAR(ship.LocalPosition().x, 20, 1e-3f);
    // 89 of the 90 steps that make up 1.5 s, one short of the end.
    Step(29);
    EXPECT_EQ(heard, "");
    Step();
    EXPECT_EQ(heard, "done");
    // The move is two-dimensional, so the depth of 7 set during the delay stays.
    EXPECT_EQ(ship.LocalPosition(), Vec3(30, 0, 7));
}

TEST_F(Tweens, LoopInEachMode) {
    for (const auto& [mode, expected] :
         {std::pair(LoopMode::Restart, 25.0f), {LoopMode::PingPong, 75.0f}, {LoopMode::Accumulate, 125.0f}}) {
        const Tween tween = Count(100, 1).SetLoops(Tween::Endless, mode);
        // 75 steps are 1.25 loops: restarting gives 25, going back from 100 gives 75, accumulating
        // gives 100 + 25.
        Step(75);
        EXPECT_NEAR(value, expected, 1e-2f);
        // An endless tween has no final value to jump to, so completing it stops it where it is.
        tween.Complete();
        EXPECT_FALSE(tween.IsActive());
        EXPECT_NEAR(value, expected, 1e-2f);
    }
}

TEST_F(Tweens, OnlyRealTimeOnesRunThroughAPause) {
    Time().SetScale(0);
    DelayedCall(this, 0.1f, Note("game "));
    DelayedCall(this, 0.1f, Note("real ")).SetRealTime().SetLoops(2);
    Step(30);
    EXPECT_EQ(heard, "real real ");
    Time().SetScale(1);
    Step(6);
    EXPECT_EQ(heard, "real real game ");
}

TEST_F(Tweens, ACallWithoutDelayWaitsForTheNextUpdate) {
    DelayedCall(this, 0, [this] {
        heard += "a";
        // Made during an update, this call has to wait for the next one even though its delay is
        // zero.
        DelayedCall(this, 0, Note("b"));
    });
    EXPECT_EQ(heard, "");
    Step();
    EXPECT_EQ(heard, "a");
    Step();
    EXPECT_EQ(heard, "ab");
}

TEST_F(Tweens, ASequenceKeepsItsOrderHoweverLongAStepIs) {
    // At scale 500 a single step covers more than 8 s, far beyond the whole sequence.
    for (const float scale : {1.0f, 500.0f}) {
        heard.clear();
        Time().SetScale(scale);
        // One loop lasts 1 s: a at 0.2, b and c at 0.5, d at 0.6 because it joins the interval
        // that starts at 0.5. Two loops take 120 steps.
        Sequence(this)
            .Append(Count(1, 0.2f).OnComplete(Note("a")))
            .Join(Count(1, 0.5f).OnComplete(Note("b")))
            .AppendCallback(Note("c"))
            .AppendInterval(0.5f)
            .Join(DelayedCall(this, 0.1f, Note("d")))
            .SetLoops(2)
            .OnComplete(Note("!"));
        // 119 steps stop just before the end at normal speed; at scale 500 nothing is stepped yet,
        // and the next single step must produce the whole string.
        Step(scale == 1 ? 119 : 0);
        EXPECT_EQ(heard, scale == 1 ? "abcdabcd" : "");
        Step();
        EXPECT_EQ(heard, "abcdabcd!");
    }
}

TEST_F(Tweens, KillingIsSilentAndCompletingRunsWhatIsLeft) {
    SceneObject& ship = SceneObject::Create("Ship");
    const Owner tag;
    Count(10, 1).SetId(&tag).OnComplete(Note("killed"));
    DelayedCall(this, 1, Note("untagged"));
    Sequence(this)
        .Append(TweenScaleY(this, ship, 2, 0.5f))
        .AppendCallback(Note("top "))
        .Append(TweenScaleY(this, ship, 3, 0.5f))
        .SetTarget(&ship);
    Step(6);
    KillTweens(&tag);
    // The fixture owns these tweens but is neither id nor target of them, so this kills nothing
    // and "untagged" is still heard later.
    KillTweens(this);
    // Matches the sequence by its target, then plays out what is left: the callback and the final
    // scale of 3.
    CompleteTweens(&ship);
    EXPECT_EQ(heard, "top ");
    EXPECT_EQ(ship.LocalScale(), Vec2(1, 3));
    EXPECT_FALSE(IsTweening(&ship));
    RunFor(2);
    EXPECT_EQ(heard, "top untagged");
    // Killed after 6 steps, 0.1 s of the way to 10, the count stays at 1 instead of jumping to its
    // end.
    EXPECT_NEAR(value, 1, 1e-3f);
}

TEST_F(Tweens, ACallbackMayKillOrCompleteItsOwnSequence) {
    for (const auto stop : {&KillTweens, &CompleteTweens}) {
        Sequence(this)
            .AppendCallback([this, stop] {
                heard += "<";
                // Acts on the sequence that is running this very callback, found through the id
                // set below. Killing drops the rest; completing runs it, but not before this
                // callback has returned, hence ">" ahead of "rest".
                stop(this);
                heard += ">";
            })
            .AppendInterval(1)
            .AppendCallback(Note("rest"))
            .SetId(this)
            .OnComplete(Note("!"));
        RunFor(2);
    }
    EXPECT_EQ(heard, "<><rest!>");
}

TEST_F(Tweens, DieWithTheirOwnerOrTargetAndCancelThoseWhoWait) {
    auto owner = std::make_unique<Owner>();
    SceneObject& ship = SceneObject::Create("Ship");
    NoteHowItEnds(DelayedCall(owner.get(), 1, Note("orphan ")));
    NoteHowItEnds(TweenRotateBy(this, ship, 720, 1).OnComplete(Note("wreck ")));
    NoteHowItEnds(Count(1, 1));
    Step();
    // The first tween loses its owner and the second its target. Both waits end as cancelled, and
    // neither "orphan" nor "wreck" is heard.
    owner.reset();
    ship.Destroy();
    RunFor(2);
    EXPECT_EQ(heard, "cancelled cancelled completed ");
}

TEST_F(Tweens, AFailureIsReportedOnceAndStopsNobodyElse) {
    TweenProgress(this, 1, [](float) { throw std::runtime_error("snapped"); });
    DelayedCall(this, 0, Note("fine"));
    // Five updates but one error: the tween that threw is dropped after its first failure, and the
    // delayed call still runs.
    Step(5);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("snapped")));
    EXPECT_EQ(heard, "fine");
}

TEST_F(Tweens, TurnTheShortWayJumpAndShakeBackToRest) {
    SceneObject& gun = SceneObject::Create("Gun");
    gun.SetRotation(350);
    TweenRotate(this, gun, 10, 1).SetEase(Ease::Linear);
    TweenLocalJump(this, gun, {8, 0}, 3, 1);
    // Halfway from 350 to 10 the short way is 0, not 180. The three-unit jump is at its top midway
    // along x, at (4, 3).
    Step(30);
    EXPECT_NEAR(DeltaAngle(0, gun.Rotation()), 0, 1e-2f);
    EXPECT_NEAR(Distance(gun.Position2(), {4, 3}), 0, 1e-3f);
    Step(30);

    for (int shakes = 0; shakes < 2; ++shakes) {
        // The second endless shake starts while the first still displaces the gun; its rest must
        // remain (8, 0), or the kill below would leave the gun off its place.
        TweenShake(this, gun, {.fadeOut = false}).SetLoops(Tween::Endless);
        Step(75);
        EXPECT_GT(Distance(gun.Position2(), {8, 0}), 0.01f);
    }
    KillTweens(&gun);
    EXPECT_NEAR(Distance(gun.Position2(), {8, 0}), 0, 1e-3f);
}

}  // namespace
}  // namespace engine

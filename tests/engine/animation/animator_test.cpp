/*
 * Runs animators built from small JSON controllers and checks states, triggers, booleans, fades,
 * layers, rig clips and content errors. The fixture writes a controller, spawns an object with a
 * Panel child, and joins behaviour reports and animator events into one string, so that string
 * shows their relative order. Time moves by stepped frames, and the expected values work out at 60
 * steps to the second. Triggers and booleans are set first and take effect in a later step.
 */
#include "engine/animation/animator.h"

#include <fmt/format.h>

#include "engine/animation/animator_controller.h"
#include "engine/core/clock.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Turns state callbacks into words, "+name" on entry and "-name" on exit, for the fixture to
// collect.
struct Reporter final : StateBehaviour {
    void OnStateEnter(Animator&, const AnimatorStateInfo& state) override {
        OnHeard.Raise("+" + std::string(state.name));
    }
    // Overwritten by each update, so it ends up holding the last normalized time the state
    // reported.
    void OnStateUpdate(Animator&, const AnimatorStateInfo& state) override { reached = state.normalizedTime; }
    void OnStateExit(Animator&, const AnimatorStateInfo& state) override {
        OnHeard.Raise("-" + std::string(state.name));
    }

    Event<std::string> OnHeard;
    float reached = 0;
};

// A cycle of four states: "show" leads from hidden to in, which runs 0.5 s and passes to shown;
// "hide" leads to out, which runs 0.5 s and returns to hidden. Just in and out carry a Reporter,
// so entering or leaving hidden and shown leaves no word.
constexpr std::string_view Popup = R"({ "states": {
    "hidden": { "keys": { "Panel.scale": 0 }, "on": { "show": "in" } },
    "in": { "keys": { "Panel.scale": [[0, 0], [0.5, 1, "Linear"]] }, "events": [[0.25, "pop"]],
            "behaviours": [{ "kind": "Reporter" }], "next": "shown" },
    "shown": { "on": { "hide": "out" } },
    "out": { "keys": { "Panel/SpriteRenderer.alpha": [[0, 1], [0.5, 0, "Linear"]] },
             "behaviours": [{ "kind": "Reporter" }], "next": "hidden" } } })";

class Animators : public support::EngineTest {
protected:
    // The kind has to be registered before a controller that names "Reporter" is loaded.
    Animators() { Types().AddKind<StateBehaviour, Reporter>("Reporter"); }

    // Replaces the same content file on each call and points panel at the newest child. Listeners
    // are added after the spawn, so whatever happens while spawning goes unheard. Panel starts at
    // x = 5, which lets a test tell an offset from an absolute position.
    Animator& Make(std::string_view controller, SceneObject* parent = nullptr) {
        WriteContent("animators/test.json", controller);
        SceneObject& root = Spawn(R"({ "components": [{ "type": "Animator", "controller": "animators/test" }],
            "children": [{ "name": "Panel", "position": [5, 0], "components": [{ "type": "SpriteRenderer" }] }] })",
                                  parent);
        panel = root.Find("Panel");
        auto& animator = root.RequireComponent<Animator>();
        for (Reporter* reporter : animator.GetBehaviours<Reporter>()) {
            reporter->OnHeard.Add(this, [this](const std::string& word) { heard += word + " "; });
        }
        animator.OnEvent.Add(this, [this](std::string_view name) { heard += std::string(name) + " "; });
        return animator;
    }

    SceneObject* panel = nullptr;
    std::string heard;
};

TEST_F(Animators, KeepATriggerUntilAStateWantsIt) {
    Animator& animator = Make(Popup);
    EXPECT_EQ(panel->LocalScale(), Vec2(0)) << "posed before its first step";
    animator.SetTrigger("show");
    // Nothing listens for "hide" while hidden or in is current, so the trigger has to wait until
    // shown is reached.
    animator.SetTrigger("hide");
    // 15 steps are 0.25 s, half of the 0.5 s scale ramp, and exactly the time of the "pop" event,
    // which therefore counts as reached.
    Step(15);
    EXPECT_NEAR(panel->LocalScale().x, 0.5f, 1e-4f);
    EXPECT_EQ(heard, "+in pop ");
    // Now 0.75 s in: in ended at 0.5 s, the waiting "hide" took shown straight on to out, and out
    // is 0.25 s into its 0.5 s fade, so alpha is 0.5.
    Step(30);
    EXPECT_NEAR(panel->GetComponent<SpriteRenderer>()->GetColor().a, 0.5f, 1e-4f);
    RunFor(2);
    EXPECT_EQ(heard, "+in pop -in +out -out ");
}

TEST_F(Animators, SkipNothingInOneLongStep) {
    Animator& animator = Make(Popup);
    animator.SetTrigger("show");
    animator.SetTrigger("hide");
    // One step now covers 100/60, about 1.67 s, more than the 1 s that in and out take together,
    // so the whole cycle has to unfold inside it.
    Time().SetScale(100);
    Step();
    EXPECT_EQ(heard, "+in pop -in +out -out ");
    // The last update is given the state's end, 1, and not a time beyond it, although the step ran
    // far past.
    EXPECT_FLOAT_EQ(animator.GetBehaviour<Reporter>()->reached, 1);
    EXPECT_EQ(animator.CurrentState().name, "hidden");
}

TEST_F(Animators, RunThroughAPauseOnlyInRealTime) {
    WriteContent("animators/test.json", Popup);
    Time().SetScale(0);
    // The doubled braces in the format string are escapes for literal ones; the single pair takes
    // the flag as true or false.
    for (const bool realTime : {false, true}) {
        SceneObject& root = Spawn(fmt::format(R"({{ "components": [
            {{ "type": "Animator", "controller": "animators/test", "realTime": {} }}],
            "children": [{{ "name": "Panel", "components": [{{ "type": "SpriteRenderer" }}] }}] }})",
                                              realTime));
        root.RequireComponent<Animator>().SetTrigger("show");
        Step(15);
        // With the time scale at 0, the real-time animator still gets 0.25 s out of 15 steps and
        // reaches half scale, while the other stays at its starting pose.
        EXPECT_NEAR(root.Find("Panel")->LocalScale().x, realTime ? 0.5f : 0, 1e-4f) << realTime;
    }
}

TEST_F(Animators, CanBeSetUpUnderAnInactiveParentAndShareNoBehaviours) {
    SceneObject& parked = SceneObject::Create("Parked");
    parked.SetActive(false);
    Animator& other = Make(Popup);
    Animator& animator = Make(Popup, &parked);
    // Both animators use the same controller path, yet each needs its own Reporter, or the state
    // of one would leak into the other.
    EXPECT_NE(animator.GetBehaviour<Reporter>(), other.GetBehaviour<Reporter>());
    // Set before the animator is initialized; the trigger has to survive until the parent becomes
    // active.
    animator.SetTrigger("show");
    Step(3);
    EXPECT_FALSE(animator.IsInitialized());
    parked.SetActive(true);
    Step();
    EXPECT_TRUE(animator.IsInitialized());
    // The other animator was given no trigger, so the single "+in" comes from the one just woken.
    EXPECT_EQ(heard, "+in ");
}

TEST_F(Animators, KeepTheirStateWhenABehaviourDeactivatesThemOnlyIfAskedTo) {
    for (const bool keep : {true, false}) {
        Animator& animator = Make(Popup);
        animator.SetKeepStateWhileInactive(keep);
        // Switches the object off from within the exit callback of in, in the middle of the
        // transition to shown. For "+in" the call leaves the object active.
        animator.GetBehaviour<Reporter>()->OnHeard.Add(
            this, [&animator](const std::string& word) { animator.Object().SetActive(word != "-in"); });
        animator.SetTrigger("show");
        RunFor(1);
        ASSERT_FALSE(animator.Object().IsActiveSelf());
        animator.Object().SetActive(true);
        Step();
        // Keeping the state resumes in shown, the target of the interrupted transition; otherwise
        // the animator starts over from hidden.
        EXPECT_EQ(animator.CurrentState().name, keep ? "shown" : "hidden");
    }
}

TEST_F(Animators, RankBooleansByTheirOrderAndFadeBetweenStates) {
    // The top-level "on" rules hold whatever state is current. The question mark precedes a key
    // whose child, Absent, is not in the spawned tree.
    Animator& animator = Make(R"({ "booleans": ["locked", "selected"],
        "on": { "locked": "locked", "selected": "raised", "!locked & !selected": "idle" },
        "states": { "idle": { "fade": 0.2, "keys": { "Panel.offsetX": 0 } }, "locked": {},
                    "raised": { "fade": 0.2, "keys": { "Panel.offsetX": 8, "?Absent.active": true } } } })");
    animator.SetBool("selected", true);
    Step(6);
    // 6 steps are 0.1 s, half of the 0.2 s fade. The fade is eased, so 0.75 of the way is done by
    // then: 5 + 8 * 0.75 = 11.
    EXPECT_NEAR(panel->LocalPosition().x, 5 + 8 * 0.75f, 1e-2f);
    // Both booleans are true now, and "locked" wins because it comes first in the list.
    animator.SetBool("locked", true);
    Step(3);
    EXPECT_EQ(animator.CurrentState().name, "locked");
    animator.SetBool("locked", false);
    animator.SetBool("selected", false);
    RunFor(1);
    // The idle offset of 0 is counted from where Panel was spawned, which gives 5 and not 0.
    EXPECT_NEAR(panel->LocalPosition().x, 5, 1e-4f);
}

TEST_F(Animators, ShareATriggerBetweenLayersAndHoldAScrubbedOne) {
    Animator& animator = Make(R"({ "states": { "a": { "on": { "go": "b" } }, "b": { "on": { "go": "a" } } },
        "layers": { "Scroll Layer": { "states": { "rest": { "on": { "go": "Scroll" } },
            "Scroll": { "speed": 0, "keys": { "Panel.y": [[0, 0], [2, 100, "Linear"]] } } } } } })");
    const int layer = animator.LayerIndex("Scroll Layer");
    animator.SetTrigger("go");
    // One "go" moves both layers. State b listens for "go" as well, but the trigger is used up by
    // then and doesn't send it back to a.
    Step(2);
    EXPECT_EQ(animator.CurrentState().name, "b");
    EXPECT_EQ(animator.CurrentState(layer).name, "Scroll");
    // 0.25 is a share of the 2 s clip, so 0.5 s, where the line from 0 to 100 stands at 25. The
    // pose shows before the next step, and speed 0 holds it there.
    animator.Play("Scroll", layer, 0.25f);
    EXPECT_FLOAT_EQ(panel->LocalPosition().y, 25);
    Step(10);
    EXPECT_FLOAT_EQ(panel->LocalPosition().y, 25);
}

TEST_F(Animators, PlayClipsOnARigAndTurnItsEventsIntoActions) {
    WriteContent("rigs/test.json",
                 R"({ "clips": { "burst": { "length": 1, "events": [[0.5, "Rebind"]] } } })");
    WriteContent("animators/test.json", R"({ "states": { "idle": { "on": { "hit": "burst" } },
        "burst": { "rigClip": "burst", "next": "gone" }, "gone": {} } })");
    auto& animator = Spawn(R"({ "components": [{ "type": "Animator", "controller": "animators/test" },
        { "type": "Rig", "rig": "rigs/test" }] })")
                         .RequireComponent<Animator>();
    animator.SetTrigger("hit");
    // 25 steps are about 0.42 s, short of the event at 0.5 s.
    Step(25);
    EXPECT_EQ(animator.CurrentState().name, "burst");
    // At 35 steps the "Rebind" event has passed and sent the animator back to its first state. Had
    // the 1 s clip merely ended, the state would be "gone".
    Step(10);
    EXPECT_EQ(animator.CurrentState().name, "idle");
}

TEST_F(Animators, NameWhatIsWrongWithTheirContent) {
    const std::pair<std::string_view, std::string> faults[] = {
        {R"({ "states": { "a": { "next": "b" } } })", "states.a.next"},
        {R"({ "states": { "a": { "on": { "!open": "a" } } } })", "booleans"},
        {R"({ "states": { "a": { "keys": { ".x": [[1, 0], [0, 1]] } } } })", "order of time"},
        {R"({ "states": { "a": { "behaviours": [{ "kind": "Nobody" }] } } })", "Nobody"},
    };
    int count = 0;
    for (const auto& [json, complaint] : faults) {
        const std::string path = "animators/bad" + std::to_string(++count);
        WriteContent(path + ".json", json);
        EXPECT_THAT([&] { LoadAsset<AnimatorController>(path); },
                    ThrowsMessage<std::exception>(HasSubstr(complaint)));
    }
    // A key whose child is missing doesn't stop the controller from loading: it is reported as an
    // error when the animator is set up on an object.
    Make(R"({ "states": { "a": { "keys": { "Pannel.scale": 1 } } } })");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("Pannel.scale")));
}

}  // namespace
}  // namespace engine

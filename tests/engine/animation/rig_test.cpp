/*
 * Poses a rig from JSON bones and clips and checks where a follower object ends up, which events
 * are heard, and how faulty content is reported. The rig sits at x = 100 and is mirrored, so a
 * bone at local x appears at 100 - x. A follower carries the Hook along with the tip bone, while a
 * driver feeds the Lever's rotation into the arm. The expected positions follow from 60 steps to
 * the second.
 */
#include "engine/animation/rig.h"

#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class Rigs : public support::EngineTest {
protected:
    // The base file lists tip before its parent arm, so order in the file doesn't matter. The
    // crane moves arm to (1, 0) and inherits the rest. "ar*" matches arm, while "sail*" matches no
    // bone and is let pass.
    Rigs() {
        WriteContent("rigs/base.json", R"({ "mix": 0.5,
            "bones": { "tip": { "parent": "arm", "at": [2, 0] }, "arm": { "at": [9, 9] } },
            "clips": {
                "raise": { "keys": { "ar*.rotation": [[0, 0], [1, 90, "Linear"]] }, "events": [[0, "a"], [1, "z"]] },
                "low": { "length": 1, "keys": { "arm.y": -4, "sail*.scale": 3 } },
                "high": { "length": 1, "keys": { "arm.y": 8 } } } })");
        WriteContent("rigs/crane.json",
                     R"({ "extends": "rigs/base", "bones": { "arm": { "at": [1, 0] } } })");
        SceneObject& root = Spawn(R"({ "position": [100, 0], "scale": [-1, 1],
            "components": [{ "type": "Rig", "rig": "rigs/crane" }],
            "children": [{ "name": "Hook", "components": [{ "type": "BoneFollower", "bone": "tip" }] },
                         { "name": "Lever", "components": [{ "type": "BoneDriver", "bone": "arm" }] }] })");
        rig = root.GetComponent<Rig>();
        rig->OnEvent.Add(this, [this](std::string_view name) { heard += name; });
        rig->OnCompleted.Add(this, [this] { heard += "."; });
    }

    float HookDistanceFrom(Vec2 point) const {
        return Distance(rig->Object().Find("Hook")->Position2(), point);
    }

    Rig* rig = nullptr;
    std::string heard;
};

TEST_F(Rigs, CarryFollowersThroughInheritedClipsDriversAndMirroring) {
    // At rest the tip is at 1 + 2 = 3 along x, mirrored to 100 - 3 = 97.
    EXPECT_LT(HookDistanceFrom({97, 0}), 1e-3f);
    rig->Play("raise", false);
    RunFor(2);
    // The finished clip holds its last pose: arm turned by 90 puts the tip at (1, 2), mirrored to
    // (99, 2).
    EXPECT_LT(HookDistanceFrom({99, 2}), 1e-3f);
    // The driver adds to the clip's 90, making 180: the tip is at 1 - 2 = -1, mirrored to 101.
    rig->Object().Find("Lever")->SetLocalRotation(90);
    Step();
    EXPECT_LT(HookDistanceFrom({101, 0}), 1e-3f);
}

TEST_F(Rigs, MixOneClipIntoTheNext) {
    rig->Play("low", true);
    Step();
    rig->Play("high", true);
    Step(15);
    // 0.25 s is half of the 0.5 s mix, so the height is midway between -4 and 8, which is 2.
    EXPECT_LT(HookDistanceFrom({97, 2}), 1e-3f);
}

TEST_F(Rigs, StartAfreshFromTheRestPoseOnceReinitialized) {
    rig->Play("low", true, [this] { heard += "dropped"; });
    Step();
    rig->Reinitialize();
    EXPECT_EQ(rig->ClipName(), "");
    Step();
    EXPECT_LT(HookDistanceFrom({97, 0}), 1e-3f) << "the rest pose";
    rig->Play("high", true);
    Step(15);
    // A mix from low would stand at 2 here; the full 8 shows that the reinitialized rig had no
    // clip to blend with.
    EXPECT_LT(HookDistanceFrom({97, 8}), 1e-3f) << "nothing left to mix from";
    EXPECT_EQ(heard, "");
}

TEST_F(Rigs, RaiseEveryEventOfEveryLoopButCallBackOnce) {
    rig->Play("raise", true, [this] { heard += "!"; });
    Step(60);
    // At exactly 1 s the loop's end event "z" and the next loop's "a" both fire, then the
    // completion signal, then the callback.
    EXPECT_EQ(heard, "aza.!");
    // One step is now 130/60, about 2.17 s, and crosses two loop ends. Both pairs of events are
    // raised, but completion is signalled once, after them.
    Time().SetScale(130);
    Step();
    EXPECT_EQ(heard, "aza.!zaza.");
}

TEST_F(Rigs, DropTheCallbackOfAReplacedClip) {
    rig->Play("low", false, [this] { heard += "dropped"; });
    Step(30);
    // The callback starts another clip from inside the completion of this one, so the first "."
    // belongs to high and "az." to raise.
    rig->Play("high", false, [this] { rig->Play("raise", false); });
    RunFor(5);
    EXPECT_EQ(heard, ".az.");
}

TEST_F(Rigs, NameWhatIsMissing) {
    EXPECT_THROW(rig->Play("dance", false), ContentError);
    EXPECT_THROW(rig->SetSkin("gold"), ContentError);
    const std::pair<std::string_view, std::string> faults[] = {
        {R"({ "bones": { "a": { "parent": "b" }, "b": { "parent": "a" } } })", "hang from itself"},
        {R"({ "clips": { "c": { "keys": { "leg.x": 1 } } } })", "no bone \"leg\""},
        {R"({ "bones": { "a": { "sprite": "no/such" } } })", "bones.a.sprite"},
        {R"({ "extends": "rigs/bad4" })", "extends itself"},
    };
    int count = 0;
    for (const auto& [json, complaint] : faults) {
        const std::string path = "rigs/bad" + std::to_string(++count);
        WriteContent(path + ".json", json);
        EXPECT_THAT([&] { LoadAsset<RigDefinition>(path); },
                    ThrowsMessage<std::exception>(HasSubstr(complaint)));
    }
}

}  // namespace
}  // namespace engine

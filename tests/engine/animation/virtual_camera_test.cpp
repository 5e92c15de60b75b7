/*
 * Checks the view that a camera brain produces from competing virtual cameras: priority blends,
 * damped following, confiners, target groups, narrow screens and shakes. Tests change priorities,
 * targets or bounds, step the engine, and then read the output camera's rectangle. An orthographic
 * size is half the view's height, so 10 shows 20 units and 30 shows 60. Far outranks Near at the
 * start, and blends between cameras are linear over 1 s, or 60 steps.
 */
#include "engine/animation/virtual_camera.h"

#include "engine/core/global.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "support/engine_test.h"

namespace engine {
namespace {

class VirtualCameras : public support::EngineTest {
protected:
    VirtualCamera& Named(std::string_view name) const {
        return root.Find(name)->RequireComponent<VirtualCamera>();
    }
    Rect View() const { return brain.OutputCamera().ViewRect(); }

    // Declared ahead of brain, whose initializer searches this tree; swapping the two members
    // would read root before it is set.
    SceneObject& root = Spawn(R"({ "children": [
        { "name": "Eye", "components": [{ "type": "Camera" },
                                        { "type": "CameraBrain", "blendSeconds": 1, "blendEase": "Linear" }] },
        { "name": "Near", "components": [{ "type": "VirtualCamera", "orthographicSize": 10 }] },
        { "name": "Far", "position": [100, 0],
          "components": [{ "type": "VirtualCamera", "orthographicSize": 30, "priority": 1, "damping": 1 }] },
        { "name": "Group", "components": [{ "type": "TargetGroup" }] } ] })");
    CameraBrain& brain = *root.GetComponentInChildren<CameraBrain>();
};

TEST_F(VirtualCameras, BlendToTheHighestPriorityAndStayOnATie) {
    // Lowered before the first step so that Near goes live at once and there is something to blend
    // from.
    Named("Far").SetPriority(-1);
    Step();
    EXPECT_FALSE(brain.IsBlending());
    Named("Far").SetPriority(1);
    Step(30);
    // Half of the blend: x midway between 0 and 100, height midway between 20 and 60.
    EXPECT_NEAR(View().Center().x, 50, 0.01f);
    EXPECT_NEAR(View().height, 40, 0.01f);
    Named("Near").SetPriority(1);
    // Equal priority doesn't take over from the live camera. The blend goes on towards Far and
    // stands at x = 75 after these 15 steps.
    Step(15);
    EXPECT_EQ(brain.LiveCamera(), &Named("Far"));

    // The camera being blended to disappears midway; the new blend starts from the view as it was,
    // at 75, so half of it lands on 37.5.
    Named("Far").Object().Destroy();
    Named("Near").SetPriority(2);
    Step(30);
    EXPECT_NEAR(View().Center().x, 37.5f, 0.01f) << "half way back from 75";
}

TEST_F(VirtualCameras, FollowWithDampingInsideTheConfiner) {
    SceneObject& shell = SceneObject::Create("Shell");
    Named("Far").SetFollow(shell);
    Named("Far").SetConfiner(Rect{-200, 0, 400, 40});
    Step();
    // The first step places the view on the target without damping, though Far itself stands at x
    // = 100. The view is 60 tall and the bounds 40, so y is their middle, 20.
    EXPECT_EQ(View().Center(), Vec2(0, 20)) << "too tall for the bounds, so centred";
    shell.SetPosition(Vec2(100, 0));
    Step(30);
    // With a damping of 1, half a second leaves a tenth of the 100 units still to go.
    EXPECT_NEAR(View().Center().x, 90, 0.01f);
    shell.SetPosition(Vec2(900, 0));
    RunFor(1);
    // The target is far outside, so the view's right edge rests on the bounds' edge, -200 + 400 =
    // 200.
    EXPECT_NEAR(View().XMax(), 200, 0.01f);
}

TEST_F(VirtualCameras, ShrinkToTheConfinerAtAnyAspect) {
    SceneObject& fit = Spawn(R"({ "name": "Fit", "position": [100, 0], "components": [
        { "type": "VirtualCamera", "orthographicSize": 30, "priority": 5, "shrinkToConfiner": true }] })");
    fit.RequireComponent<VirtualCamera>().SetConfiner(Rect{-200, 0, 400, 40});
    // Fit has the highest priority when the first step comes, so the view cuts to it without a
    // blend.
    Step();
    EXPECT_NEAR(View().height, 40, 0.01f) << "too tall, so it shrinks to the confiner's height";
    EXPECT_GE(View().x, -200.01f);
    EXPECT_LE(View().XMax(), 200.01f);
    EXPECT_NEAR(View().y, 0, 0.01f);
    fit.RequireComponent<VirtualCamera>().SetConfiner(Rect{0, 0, 20, 400});
    Step();
    EXPECT_NEAR(View().width, 20, 0.01f) << "too wide for a narrow confiner, so it shrinks to its width";
    EXPECT_NEAR(View().x, 0, 0.01f);
}

TEST_F(VirtualCameras, FrameAGroupByWeightAndForgetItsDead) {
    auto& group = *root.GetComponentInChildren<TargetGroup>();
    SceneObject& heavy = SceneObject::Create("Heavy");
    SceneObject& light = SceneObject::Create("Light");
    light.SetPosition(Vec2(0, 40));
    group.AddMember(heavy, 3, 15);
    group.AddMember(light, 1, 6);
    Named("Far").SetFollow(group.Object());
    Step();
    // The centre is the weighted mean: (3 * 0 + 1 * 40) / 4 = 10.
    EXPECT_NEAR(View().Center().y, 10, 0.01f);
    // The bottom is Heavy's lower edge, 0 - 15. The view is centred on 10, so its top is at 35:
    // the lighter member's upper edge at 46 isn't fully framed.
    EXPECT_NEAR(View().y, -15, 0.01f);
    heavy.Destroy();
    // Long enough for the damping to settle on Light alone, whose upper edge is 40 + 6 = 46.
    RunFor(3);
    EXPECT_EQ(group.Members().size(), 1u);
    EXPECT_NEAR(View().YMax(), 46, 0.01f);
}

// Framed as on a 2:1 screen, then shown on a square one: as wide, twice as tall, half the gain going below.
TEST_F(VirtualCameras, KeepTheReferenceWidthOnANarrowScreen) {
    // Done before the camera spawns, so its first frame is already worked out for the square
    // screen.
    Global<Screen>().Resize(1000, 1000);
    SceneObject& tall = Spawn(R"({ "name": "Tall", "position": [0, 10], "components": [
        { "type": "VirtualCamera", "orthographicSize": 10, "priority": 5, "shrinkToConfiner": true,
          "referenceAspect": 2, "narrowDrop": 0.5, "narrowDepth": 30 }] })");
    auto& camera = tall.RequireComponent<VirtualCamera>();
    camera.SetConfiner(Rect{-100, 0, 200, 100});
    Step();
    EXPECT_NEAR(View().width, 40, 0.01f);
    // The 2:1 frame is 40 by 20, spanning y from 0 to 20. On the square screen it is 40 tall:
    // evenly grown it would span -10 to 30, and the drop moves that 5 lower, to -15 and 25.
    EXPECT_NEAR(View().y, -15, 0.01f) << "below the confiner, by less than the depth";
    EXPECT_NEAR(View().YMax(), 25, 0.01f);

    // Turns the extra height off, so the view is back to twice its orthographic size and inside
    // the confiner.
    camera.SetNarrowWidening(0);
    Step();
    EXPECT_NEAR(View().height, 20, 0.01f) << "framed as it is";
    EXPECT_NEAR(View().y, 0, 0.01f);

    Spawn(R"({ "name": "Shallow", "position": [0, 10], "components": [
        { "type": "VirtualCamera", "orthographicSize": 10, "priority": 6, "shrinkToConfiner": true,
          "referenceAspect": 2, "narrowDrop": 0.5, "narrowDepth": 10 }] })")
        .RequireComponent<VirtualCamera>()
        .SetConfiner(Rect{-100, 0, 200, 100});
    // Waits out the 1 s blend from Tall. The same framing would reach -15, but a depth of 10 stops
    // it at -10, and the height stays 40.
    RunFor(3);
    EXPECT_NEAR(View().y, -10, 0.01f) << "no deeper than the depth";
    EXPECT_NEAR(View().height, 40, 0.01f);
}

TEST_F(VirtualCameras, ShakeAlongTheProfilesAxesAndSettle) {
    Vec2 farthest(0);
    // Records the largest distance from Far's position on each axis over the updates, so a peak
    // between checks isn't missed.
    brain.OnUpdated.Add(this,
                        [&] { farthest = glm::max(farthest, glm::abs(View().Center() - Vec2(100, 0))); });
    brain.Shake({.amplitude = {0, 1}}, 3);
    RunFor(1);
    EXPECT_NEAR(farthest.x, 0, 1e-4f);
    // The strength of 3 scales an amplitude of 1 on y alone, so 3 bounds the swing there while x
    // stays still.
    EXPECT_THAT(farthest.y, testing::AllOf(testing::Gt(1.5f), testing::Le(3.0f)));
    // The shake has died out within the second and leaves no offset behind.
    EXPECT_NEAR(View().Center().y, 0, 1e-4f);
}

}  // namespace
}  // namespace engine

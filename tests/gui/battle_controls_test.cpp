/*
 * Checks the touch controls and the health bar in isolation, without a battle. The move joysticks
 * are made from their template on canvases of their own and dragged by script, while handlers
 * record what they report; the aim and health bar tests call one decision each with chosen values.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/ui/rect_transform.h"
#include "gui/battle/aim_controller.h"
#include "gui/battle/battle_indicators.h"
#include "gui/battle/move_controller.h"
#include "support/game/game_test.h"

namespace gui::battle {
namespace {

class BattleControls : public support::GameTest {
protected:
    // A joystick on a canvas of its own, at rest.
    MotionJoystickController& MakeJoystick(std::string name, engine::Vec2 position) {
        engine::SceneObject& stage = engine::Template<>("ui/kit/canvas").Instantiate();
        engine::SceneObject& joystick = engine::Template<>("ui/battle/move_joystick").Instantiate(&stage);
        // The script finds a joystick by this name, as in "Once/Touch", so names must differ
        // within a test.
        joystick.SetName(std::move(name));
        joystick.GetComponent<engine::RectTransform>()->SetAnchoredPosition(position);
        joystick.SetActive(true);
        return *joystick.GetComponent<MotionJoystickController>();
    }

    static float KnobX(const MotionJoystickController& joystick) {
        return joystick.Object().Find("Track/Knob")->GetComponent<engine::RectTransform>()->X();
    }
};

// Enabling again, as a change of leader within one action does, must not double the drag.
TEST_F(BattleControls, AMoveJoystickEnabledTwiceDragsOnce) {
    // Set 800 units apart, so that a drag on one does not touch the other.
    MotionJoystickController& once = MakeJoystick("Once", {-400, 0});
    MotionJoystickController& twice = MakeJoystick("Twice", {400, 0});
    once.Enable();
    twice.Enable();
    twice.Enable();
    std::vector<float> onceDrags;
    std::vector<float> twiceDrags;
    once.OnControlDrag.Add(this, [&](float direction) { onceDrags.push_back(direction); });
    twice.OnControlDrag.Add(this, [&](float direction) { twiceDrags.push_back(direction); });
    int releases = 0;
    twice.OnControlReleased.Add(this, [&] { ++releases; });
    Step(2);
    Play("drag Once/Touch 40 0\ndrag Twice/Touch 40 0");
    ASSERT_FALSE(onceDrags.empty());
    // The whole sequences are compared, so a handler hooked up twice would show as extra entries
    // even though each value is right.
    EXPECT_EQ(twiceDrags, onceDrags);
    EXPECT_EQ(twiceDrags.back(), 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(KnobX(twice), 0);  // Back at rest once let go.
}

TEST_F(BattleControls, ADisabledMoveJoystickIgnoresTheFinger) {
    MotionJoystickController& joystick = MakeJoystick("Off", {0, 0});
    // Enabled first, so the test proves that Disable undoes Enable and not merely that a new
    // joystick is idle.
    joystick.Enable();
    joystick.Disable();
    int drags = 0;
    joystick.OnControlDrag.Add(this, [&](float) { ++drags; });
    Step(2);
    Play("drag Off/Touch 40 0");
    EXPECT_EQ(drags, 0);
    EXPECT_FALSE(joystick.IsEnabled());
}

// The aim joystick's template resets within 22 layout units of the centre.
TEST_F(BattleControls, ReleasingOnTheResetRadiusFires) {
    auto& aim = *engine::Template<>("ui/battle/aim_joystick").Instantiate().GetComponent<AimController>();
    EXPECT_TRUE(aim.ShouldResetAim({0, 0}));
    // The distance is about 21.2, just inside the radius. At exactly 22 the shot is no longer
    // reset, so the limit itself counts as outside.
    EXPECT_TRUE(aim.ShouldResetAim({15, -15}));
    EXPECT_FALSE(aim.ShouldResetAim({22, 0}));
    EXPECT_FALSE(aim.ShouldResetAim({0, -30}));
}

// Ten segments, as the in-battle screen has.
TEST(HealthBarSegments, AFloatingTeamKeepsOneSegment) {
    const struct {
        int health;
        int maxHealth;
        int lit;
    } cases[] = {{1000, 1000, 10}, {990, 1000, 9}, {50, 1000, 1}, {1, 1000, 1}, {0, 1000, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(HealthBar::LitSegments(c.health, c.maxHealth, 10), c.lit)
            << c.health << " of " << c.maxHealth;
    }
}

}  // namespace
}  // namespace gui::battle

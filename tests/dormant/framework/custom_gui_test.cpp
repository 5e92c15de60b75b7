/*
 * On a desktop the GUI object starts disabled and is gone after one step, leaving no debug
 * handlers behind.
 */
#include "dormant/framework/custom_gui.h"

#include "support/engine_test.h"

namespace framework {
namespace {

class CustomGuis : public support::EngineTest {};

TEST_F(CustomGuis, TakeThemselvesAwayAtOnceAndCountNoGestureOnADesktop) {
    const engine::Ref<CustomGUI> gui = CustomGUI::Instance();
    ASSERT_TRUE(gui);
    EXPECT_FALSE(gui->IsEnabled());
    EXPECT_FALSE(gui->IsMultipleClicksSwitchAvailable());  // No click yet: every time is the lowest.
    EXPECT_FALSE(CustomGUI::IsDevicePlatform());
    EXPECT_FALSE(CustomGUI::IsSimultaneousTouchesSwitchAvailable());
    Step();
    // The reference turns false once its object is destroyed, so it can still be tested here.
    EXPECT_FALSE(gui);
    EXPECT_FALSE(CustomGUI::OnDebugGUI().HasHandlers());
}

}  // namespace
}  // namespace framework

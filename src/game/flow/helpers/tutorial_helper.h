#pragma once

namespace game::flow {

// Whether the main state machine enters a meta-game tutorial. Each of these tutorials is switched off: the
// answers are false, so the selector goes on to the vehicle unlocks and the main screen.
class TutorialHelper {
public:
    static bool ShouldShowUpgradesTutorial() { return false; }
    static bool ShouldShowPostUpgradesTutorial() { return false; }
    static bool ShouldShowStoreTutorial() { return false; }
    // No state asks these two.
    static bool ShouldShowProgressionTutorial() { return false; }
    static bool ShouldShowPostProgressionTutorial() { return false; }
};

}  // namespace game::flow

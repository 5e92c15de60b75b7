#pragma once

namespace game::flow {

// Whether the main state machine enters a meta-game tutorial. Each of these tutorials is switched off: the
// answers are false, so the selector goes on to the vehicle unlocks and the main screen.
namespace TutorialHelper {
inline bool ShouldShowUpgradesTutorial() {
    return false;
}
inline bool ShouldShowPostUpgradesTutorial() {
    return false;
}
inline bool ShouldShowStoreTutorial() {
    return false;
}
// No state asks these two.
inline bool ShouldShowProgressionTutorial() {
    return false;
}
inline bool ShouldShowPostProgressionTutorial() {
    return false;
}
}  // namespace TutorialHelper

}  // namespace game::flow

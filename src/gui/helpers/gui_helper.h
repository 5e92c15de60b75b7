#pragma once

#include <string>

#include "engine/core/function.h"
#include "engine/core/owner.h"

namespace engine {
class SceneObject;
}

namespace gui::menus {
struct RewardedVideoButtonSettings;
}

namespace gui::helpers {

// Shows or hides a part that a prefab may leave out; an absent part is skipped.
void SetActiveIfPresent(const engine::Ref<engine::SceneObject>& object, bool value);

// Opens the settings and exit popups for the flow's states and hides them again by alias.
namespace GuiHelper {
// The battle's menu; its main-menu button asks first, and leaving runs exitCallback.
void ShowInGameSettingsPopup(engine::Action<> exitCallback);
void ShowMainSettingsPopup();
// Exit hides this popup and the battle's menu, then runs exitCallback; cancel hides this popup only, then
// runs cancelCallback. Each is skipped when absent.
void ShowExitConfirmationPopup(engine::Action<> shownCallback, engine::Action<> exitCallback,
                               engine::Action<> cancelCallback);
// A notice, shown as given; continuing hides it.
void ShowMessagePopup(std::string message);
void ShowNoInternetPopup();
void ShowNoAdsPopup();
// The charges store; its close button hides it.
void ShowChargesStore();
// The win screens ask whether to offer a rating; this game never does, and answers false.
bool TryShowRateUs();
// A video button's settings for the placement: the advertising manager, the updater, and the no-internet
// and no-ads popups for the failures.
gui::menus::RewardedVideoButtonSettings GetRewardedVideoButtonSettings(std::string placementName,
                                                                       engine::Action<> onRewardAchieved);
}  // namespace GuiHelper

// What the settings popups' switches do.
namespace SettingsHelper {
void SwitchVibration(bool isEnabled);
// Stored, and told to the sound manager at once.
void SwitchMusic(bool isEnabled);
void SwitchSound(bool isEnabled);
// Offline, the no-internet popup; otherwise the privacy manager's address in the browser, or a notice
// when it cannot be had. Without a privacy manager nothing happens.
void OpenTermsAndPolicy();
}  // namespace SettingsHelper

}  // namespace gui::helpers

/*
 * Opens the game's settings, exit, notice and store popups by filling a settings object with
 * callbacks and handing it to the UI manager under an alias; the callbacks later hide the popup
 * through that same alias. Services are looked up at the moment they are needed and nothing is
 * kept here between calls, so what a callback needs travels in its captures. The settings switches
 * write a preference first and, for music and sound, then pass the value to the sound manager. The
 * UI manager and, for the switches, the player preferences must exist before these calls.
 */
#include "gui/helpers/gui_helper.h"

#include <memory>

#include "engine/core/global.h"
#include "engine/device/device.h"
#include "engine/scene/scene_object.h"
#include "framework/contracts/privacy.h"
#include "framework/services.h"
#include "game/media/localization_service.h"
#include "game/media/music_manager.h"
#include "game/media/sound_manager.h"
#include "game/meta/charges_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/services/cached_services.h"
#include "game/services/ui/ui_item_type.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/updater_service.h"
#include "gui/menus/rewarded_video_button.h"
#include "gui/popups/charges_store_popup.h"
#include "gui/popups/message_popups.h"
#include "gui/popups/settings_popups.h"
#include "platform/http/http_policies.h"

namespace gui::helpers {

namespace CachedServices = game::services::CachedServices;
namespace UiItemType = game::services::UiItemType;

void SetActiveIfPresent(const engine::Ref<engine::SceneObject>& object, bool value) {
    if (object) {
        object->SetActive(value);
    }
}

namespace {

// The music plays its radio version while a settings popup is open.
void SwitchToRadioMusic() {
    // The manager is looked up when the popup fires the callback, not when it is wired; without
    // one the music stays as it is.
    if (const auto music = CachedServices::MusicManager()) {
        music->SwitchToRadioVersion();
    }
}

// Undoes SwitchToRadioMusic: a popup that sets that one as onShow needs this one as onHidden, or
// the radio version would stay on after it closes.
void SwitchToNormalMusic() {
    if (const auto music = CachedServices::MusicManager()) {
        music->SwitchToNormalVersion();
    }
}

void WireSwitches(gui::popups::SwitchableButtonSettings& settings) {
    // Points into the player preferences instead of copying them, so they must outlive the
    // settings object.
    settings.commonPrefs = &CachedServices::PlayerPrefs()->Common();
    settings.onVibrationButtonClicked = &SettingsHelper::SwitchVibration;
    settings.onMusicButtonClicked = &SettingsHelper::SwitchMusic;
    settings.onSoundButtonClicked = &SettingsHelper::SwitchSound;
}

// The alias must be the one the popup was shown under, since nothing else identifies it.
void Hide(const char* alias) {
    CachedServices::UiManager()->Hide(alias);
}

}  // namespace

void GuiHelper::ShowInGameSettingsPopup(engine::Action<> exitCallback) {
    auto settings = std::make_shared<gui::popups::CustomInGameSettingsPopupSettings>();
    WireSwitches(*settings);
    settings->onShow = &SwitchToRadioMusic;
    settings->onHidden = &SwitchToNormalMusic;
    settings->onResumeButtonClicked = [] { Hide(UiItemType::InGameSettingsPopup); };
    // The menu is not hidden here, so cancelling the confirmation leaves it in place; only
    // confirming the exit hides both. The callback is captured by copy and copied again on each
    // press, so the button still works after a cancelled attempt.
    settings->onMainMenuButtonClicked = [exitCallback] { ShowExitConfirmationPopup({}, exitCallback, {}); };
    CachedServices::UiManager()->Show<gui::popups::CustomInGameSettingsPopup>(UiItemType::InGameSettingsPopup,
                                                                              settings);
}

void GuiHelper::ShowMainSettingsPopup() {
    auto settings = std::make_shared<gui::popups::CustomMainSettingsPopupSettings>();
    WireSwitches(*settings);
    const auto privacy = framework::Services::PrivacyManager();
    // The short circuit makes the flag false when there is no privacy manager.
    settings->isPrivacyPolicyAvailable = privacy && privacy->IsPrivacyButtonAvailable();
    settings->onShow = &SwitchToRadioMusic;
    settings->onHidden = &SwitchToNormalMusic;
    settings->onPrivacyButtonClicked = &SettingsHelper::OpenTermsAndPolicy;
    settings->onCloseButtonClicked = [] { Hide(UiItemType::MainSettingsPopup); };
    CachedServices::UiManager()->Show<gui::popups::CustomMainSettingsPopup>(UiItemType::MainSettingsPopup,
                                                                            settings);
}

void GuiHelper::ShowExitConfirmationPopup(engine::Action<> shownCallback, engine::Action<> exitCallback,
                                          engine::Action<> cancelCallback) {
    auto settings = std::make_shared<gui::popups::CustomExitConfirmationPopupSettings>();
    // Both popups are told to hide before exitCallback runs, so these calls cannot close a popup
    // that the callback itself opens under either alias.
    settings->onExitButtonClicked = [exitCallback] {
        Hide(UiItemType::ExitConfirmationPopup);
        Hide(UiItemType::InGameSettingsPopup);
        if (exitCallback) {
            exitCallback();
        }
    };
    settings->onCancelRequested = [cancelCallback] {
        Hide(UiItemType::ExitConfirmationPopup);
        if (cancelCallback) {
            cancelCallback();
        }
    };
    // shownCallback goes to the UI manager and not into the settings, because it belongs to the
    // showing and not to a button.
    CachedServices::UiManager()->Show<gui::popups::CustomExitConfirmationPopup>(
        UiItemType::ExitConfirmationPopup, settings, {}, std::move(shownCallback));
}

void GuiHelper::ShowMessagePopup(std::string message) {
    auto settings = std::make_shared<gui::popups::MessagePopupSettings>();
    settings->message = std::move(message);
    settings->hideCallback = [] { Hide(UiItemType::MessagePopup); };
    CachedServices::UiManager()->Show<gui::popups::MessagePopup>(UiItemType::MessagePopup, settings);
}

void GuiHelper::ShowNoInternetPopup() {
    auto settings = std::make_shared<gui::popups::CommonPopupSettings>();
    settings->onCloseRequested = [] { Hide(UiItemType::NoInternetPopup); };
    CachedServices::UiManager()->Show<gui::popups::CommonPopup>(UiItemType::NoInternetPopup, settings);
}

void GuiHelper::ShowNoAdsPopup() {
    ShowMessagePopup("No ads available right now, check back later!");
}

void GuiHelper::ShowChargesStore() {
    auto settings = std::make_shared<gui::popups::ChargesStorePopupSettings>();
    // The store opens even when a service is absent; the fields that depend on it then keep the
    // defaults of the settings type. The fields that are filled hold plain addresses, so they do
    // not keep the preferences or the service alive.
    if (const auto prefs = CachedServices::PlayerPrefs()) {
        settings->chargesPrefs = &prefs->GetChargesPrefs();
        settings->hardCurrencyPref = &prefs->HardCurrency();
    }
    if (const auto charges = CachedServices::ChargesService()) {
        settings->chargesService = &*charges;
    }
    settings->onCloseButtonClicked = [] { Hide(UiItemType::ChargesStorePopup); };
    CachedServices::UiManager()->Show<gui::popups::ChargesStorePopup>(UiItemType::ChargesStorePopup,
                                                                      settings);
}

bool GuiHelper::TryShowRateUs() {
    return false;
}

// The result is returned by value, so each caller owns its settings and can adjust them without
// affecting another button. Both managers are passed on as the lookups return them.
gui::menus::RewardedVideoButtonSettings GuiHelper::GetRewardedVideoButtonSettings(
    std::string placementName, engine::Action<> onRewardAchieved) {
    gui::menus::RewardedVideoButtonSettings settings;
    settings.placementName = std::move(placementName);
    settings.advertisingManager = framework::Services::AdvertisingManager();
    settings.updaterService = CachedServices::Updater();
    settings.onRewardAchieved = std::move(onRewardAchieved);
    settings.onNoInternetConnection = &GuiHelper::ShowNoInternetPopup;
    settings.onNoAdAvaliable = &GuiHelper::ShowNoAdsPopup;
    return settings;
}

void SettingsHelper::OpenTermsAndPolicy() {
    // Reachability is tested first, so that no address is requested while offline.
    if (!platform::http::IsInternetReachable()) {
        GuiHelper::ShowNoInternetPopup();
        return;
    }
    const auto privacy = framework::Services::PrivacyManager();
    if (!privacy) {
        return;
    }
    // The answer arrives through a callback that captures nothing, so it does not depend on
    // anything local to this call. OpenUrl is tried only after a success; a failed request and an
    // address that does not open both fall through to the notice.
    privacy->GetTermsAndPolicyURI([](bool succeeded, const std::string& address) {
        if (succeeded && engine::Global<engine::Device>().OpenUrl(address)) {
            return;
        }
        const auto localization = CachedServices::Localization();
        // Without a localization service the notice still appears, with an empty text.
        GuiHelper::ShowMessagePopup(localization
                                        ? localization->GetTextForKey("UI/Message_Popup/Terms_Privacy_Error")
                                        : std::string());
    });
}

void SettingsHelper::SwitchVibration(bool isEnabled) {
    // Only the preference changes here; no other service is told.
    CachedServices::PlayerPrefs()->Common().SetVibrationEnabled(isEnabled);
}

void SettingsHelper::SwitchMusic(bool isEnabled) {
    // Written before the sound manager is looked up, so the choice is kept even when there is no
    // manager to apply it.
    CachedServices::PlayerPrefs()->Common().SetMusicEnabled(isEnabled);
    if (const auto sound = CachedServices::SoundManager()) {
        sound->SetIsMusicEnabled(isEnabled);
    }
}

void SettingsHelper::SwitchSound(bool isEnabled) {
    // Takes the same two steps as SwitchMusic on a separate preference, so either can be off while
    // the other is on.
    CachedServices::PlayerPrefs()->Common().SetSoundEnabled(isEnabled);
    if (const auto sound = CachedServices::SoundManager()) {
        sound->SetIsSoundEnabled(isEnabled);
    }
}

}  // namespace gui::helpers

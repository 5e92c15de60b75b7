#include "game/flow/menus/menu_screen_states.h"

#include "game/media/music_manager.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/services/cached_services.h"
#include "game/services/ui/ui_manager.h"
#include "gui/menus/ship_selection_screen.h"
#include "gui/menus/store_screen.h"

namespace game::flow {

using services::CachedServices;

engine::Action<> MenuScreenState::SwitchToRadioMusic() {
    return [] {
        if (const auto music = CachedServices::MusicManager()) {
            music->SwitchToRadioVersion();
        }
    };
}

engine::Action<> MenuScreenState::SwitchToNormalMusic() {
    return [] {
        if (const auto music = CachedServices::MusicManager()) {
            music->SwitchToNormalVersion();
        }
    };
}

void MenuScreenState::ShowScreen(std::shared_ptr<services::IUiItemSettings> settings) {
    CachedServices::UiManager()->Show(screenAlias, std::move(settings));
}

void MenuScreenState::OnExit() {
    CachedServices::UiManager()->Hide(screenAlias, {}, {this, [this] { SequencerState::OnExit(); }});
}

void TankSelectionState::OnEnter() {
    MenuScreenState::OnEnter();
    auto settings = std::make_shared<gui::menus::ShipSelectionScreenSettings>();
    settings->onSettingsClicked = [this] {
        if (OnSettingsClicked) {
            OnSettingsClicked();
        }
    };
    settings->onExitClicked = {this, [this] { CloseState(); }};
    settings->onSelected = [this](const std::string& tankId) {
        if (OnSelected) {
            OnSelected(tankId);
        }
    };
    settings->onShow = SwitchToRadioMusic();
    settings->onHidden = SwitchToNormalMusic();
    settings->excludeDebugTank = false;
    settings->tanksService = CachedServices::Tanks();
    settings->tanksUpgradeService = CachedServices::TanksUpgrade();
    settings->localizationService = CachedServices::Localization();
    settings->playerPrefsService = CachedServices::PlayerPrefs();
    ShowScreen(std::move(settings));
}

void StoreState::OnEnter() {
    MenuScreenState::OnEnter();
    auto settings = std::make_shared<gui::menus::StoreScreenSettings>();
    settings->onShow = SwitchToRadioMusic();
    settings->onHidden = SwitchToNormalMusic();
    settings->onSettingsClicked = [this] {
        if (OnSettingsClicked) {
            OnSettingsClicked();
        }
    };
    settings->onExitClicked = [this] {
        if (OnCloseRequested) {
            OnCloseRequested();
        }
    };
    if (const auto prefs = CachedServices::PlayerPrefs()) {
        settings->softCurrency = &prefs->SoftCurrency();
        settings->hardCurrency = &prefs->HardCurrency();
        settings->storePrefs = &prefs->Store();
    }
    settings->localizationService = CachedServices::Localization();
    settings->chargesService = CachedServices::ChargesService();
    settings->storeService = CachedServices::StoreService();
    settings->contentService = CachedServices::Content();
    settings->onNoInternetConnection = [] { CachedServices::UiManager()->Show(NoInternetPopupAlias); };
    ShowScreen(std::move(settings));
}

}  // namespace game::flow

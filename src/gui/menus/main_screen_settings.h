#pragma once

#include "engine/core/function.h"
#include "engine/core/owner.h"
#include "game/enums.h"

namespace game::ads {
class IAdsPopupService;
}

namespace game::media {
class ILocalizationService;
}

namespace game::meta {
class IChargesService;
class IChestService;
class IContentService;
class CurrencyPrefs;
class IEquipmentService;
class IProgressionRewardsService;
class IProgressionService;
class ITanksService;
class TankSelectionScreenPrefs;
}  // namespace game::meta

namespace game::services {
class IUpdaterService;
}

namespace gui::menus {

// What the main screen reads and how it reports back. The main screen state fills it; the services are the
// state's and outlive the screen. Callbacks that are not set do nothing.
struct MainScreenSettings {
    engine::Action<game::GameMode> onPlayClicked;
    engine::Action<> onSettingsClicked;
    engine::Action<> onTankSelectionClicked;
    engine::Action<const std::string&> onTankCustomizeClicked;
    engine::Action<> onShown;
    engine::Action<> onProgressionRewardClicked;
    engine::Action<> onStoreClicked;
    engine::Action<> onChargesStoreClicked;
    engine::Ref<game::meta::IChestService> chestService;
    engine::Ref<game::meta::ITanksService> tanksService;
    engine::Ref<game::meta::IEquipmentService> equipmentService;
    engine::Ref<game::meta::IContentService> contentService;
    engine::Ref<game::media::ILocalizationService> localizationService;
    game::meta::CurrencyPrefs* softCurrency = nullptr;  // The player prefs service owns both.
    game::meta::CurrencyPrefs* hardCurrency = nullptr;
    game::meta::TankSelectionScreenPrefs* tankSelectionScreenPrefs = nullptr;
    engine::Ref<game::meta::IProgressionService> progressionService;
    engine::Ref<game::meta::IProgressionRewardsService> progressionRewardsService;
    engine::Ref<game::ads::IAdsPopupService> adsPopupService;
    engine::Ref<game::services::IUpdaterService> updaterService;
    engine::Action<> onAdsButtonClicked;
    // When set, the screen shows the road's panel, whose collect button reports onProgressionRewardClicked.
    bool shouldShowProgressionPanel = false;
    bool isStoreAvailable = false;
    bool hasAnyNewStoreItems = false;
    bool hasAnyFreeStoreItems = false;
    engine::Ref<game::meta::IChargesService> chargesService;
    engine::Function<bool()> isRandomInsanityModeAvailable;

    // Whether any unlocked ship, debug ships included, is still marked as new.
    engine::Function<bool()> HasAnyNewTank() const;
};

}  // namespace gui::menus

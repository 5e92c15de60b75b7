/*
 * Builds the carousel in which the player picks a ship. Settings from the caller become one
 * ShipSelectionCellSettings per ship, unlocked ships first, and each carousel cell draws itself
 * from the record it is given. A tap on an unlocked ship goes back out through the onSelected
 * callback, while a quick drag moves the scroller by one ship. Icons are loaded before the cell
 * records are made and disposed of when the panel hides, so Initialize and OnHidden work as a
 * pair. The tutorial controller is created by the screen and shared with every cell, and swiping
 * stays off while it has tutorials left.
 */
#include "gui/menus/ship_selection_screen.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/clock.h"
#include "engine/core/enum.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/vehicles/data/tank_assets.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/content/assets_loader.h"
#include "game/content/settings/tank_economy_settings.h"
#include "game/content/storages.h"
#include "game/media/localization_service.h"
#include "game/media/sound_manager.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/garage/power_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/garage/weapons_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/garage_prefs.h"
#include "game/services/cached_services.h"
#include "game/tutorials/ui_tutorials.h"
#include "gui/helpers/gui_helper.h"
#include "gui/menus/hangar.h"

namespace gui::menus {

using game::meta::TankConfig;

// Works from the settings stored by Initialize or Refresh, so one of them has to come first. If
// the label, the config source or the localization service is missing, the label keeps the text it
// had.
void BaseShipProgressPanel::Configure() {
    if (shipNameLabel && settings.getVehicleConfig && settings.localizationService) {
        shipNameLabel->SetText(
            settings.localizationService->GetTextForKey(settings.getVehicleConfig().NameLocalizationKey()));
    }
}

// The name label is a protected field of the base, which has no Describe of its own. It is
// registered here, and has to be named through the derived class to be accessible.
void ShipLevelProgressPanel::Describe(engine::Schema<ShipLevelProgressPanel>& schema) {
    schema.Field("shipNameLabel", &ShipLevelProgressPanel::shipNameLabel)
        .Field("shipLevelLabel", &ShipLevelProgressPanel::shipLevelLabel);
}

// The base call fills in the name; the level is handled apart, so a panel without a localization
// service still shows its level.
void ShipLevelProgressPanel::Configure() {
    BaseShipProgressPanel::Configure();
    if (shipLevelLabel && settings.getTankLevel) {
        shipLevelLabel->SetText(std::to_string(settings.getTankLevel()));
    }
}

// Needs currentTankConfig to be set. The shared record that cells are copied from has none, so
// this may be asked only of a finished cell record. The reference points into the ship's
// definition, not into the record.
const std::string& ShipSelectionCellSettings::TankId() const {
    return currentTankConfig->Id();
}

namespace {

// Combines health at the ship's level, the damage of the equipped weapons and the armor multiplier
// through the power service. Weapons are looked up on each call, so the result follows the current
// equipment. Both the screen settings and the cells' getTankTotalPower come here, which keeps
// their numbers equal.
int TankTotalPower(const game::meta::ITanksService& tanksService, const TankConfig& config) {
    const std::string& id = config.Id();
    const int level = tanksService.IsTankUnlocked(id) ? tanksService.GetLevel(id) : 1;
    const auto weapons = game::services::CachedServices::EquipmentService()->GetEquippedWeapons(id);
    return game::services::CachedServices::PowerService()->CalculatePower(
        config.GetHealthForLevel(level), level,
        game::services::CachedServices::Weapons()->ConstructWeaponsDamage(weapons), config.ArmorMultiplier());
}

}  // namespace

int ShipSelectionScreenSettings::CalculateTankTotalPower(const TankConfig& config) const {
    return TankTotalPower(*tanksService, config);
}

// Counts with the same excludeDebugTank flag that MakeCellSettings uses, so the label and the
// carousel agree on whether the debug ship belongs.
int ShipSelectionScreenSettings::GetUnlockedTanksCount() const {
    return static_cast<int>(tanksService->GetAllUnlockedTankConfigs(excludeDebugTank).size());
}

int ShipSelectionScreenSettings::GetTotalTanksCount() const {
    return static_cast<int>(tanksService->GetAllConfigs(excludeDebugTank).size());
}

namespace {

// What every cell of the screen shares: how it reports, which ship is the player's, and how a ship's lock
// reads.
ShipSelectionCellSettings SharedCellSettings(
    const ShipSelectionScreenSettings& screen,
    const std::shared_ptr<game::tutorials::IUiTutorialController>& tutorialController) {
    ShipSelectionCellSettings shared;
    shared.onSelected = screen.onSelected;
    shared.tutorialController = tutorialController;
    // Read once, when the records are built. A cell's selected mark compares against this copy and
    // so does not follow a later change of ship.
    shared.currentPlayerTankId = screen.tanksService->CurrentPlayerVehicleId();
    // Each function captures the service handle by value and not `screen`, which is only a
    // reference parameter and may be gone when a cell calls. The answer is looked up at the time
    // of the call, so a ship unlocked later is reported as unlocked.
    shared.isTankUnlocked = [service = screen.tanksService](const std::string& id) {
        return service->IsTankUnlocked(id);
    };
    shared.isTankMaxLevelReached = [service = screen.tanksService](const std::string& id) {
        return service->IsMaxLevelReached(id);
    };
    shared.getTankTotalPower = [service = screen.tanksService](const TankConfig& config) {
        return TankTotalPower(*service, config);
    };
    shared.getPromotionLevel = [service = screen.tanksService](const std::string& id) {
        return service->GetTankPromotion(id);
    };
    shared.getCurrentCardsCount = [service = screen.tanksUpgradeService](const std::string& id) {
        return service->GetTankCardsCount(id);
    };
    shared.getCardsCountToPromote = [service = screen.tanksUpgradeService](const std::string& id) {
        return service->GetCardsCountToPromote(id);
    };
    shared.hasAnyAvailableUpgrade = [service = screen.tanksService](const std::string& id) {
        // A locked ship answers false before its equipment is looked up.
        if (!service->IsTankUnlocked(id)) {
            return false;
        }
        const auto upgrades = game::services::CachedServices::WeaponsUpgrade();
        // One upgradable weapon is enough: with two equipped and only the second upgradable the
        // result is true. With no weapons equipped it is false.
        return std::ranges::any_of(game::services::CachedServices::EquipmentService()->GetEquippedWeapons(id),
                                   [&](const game::meta::WeaponEquipmentData& weapon) {
                                       return upgrades->IsAvailableToUpgrade(weapon);
                                   });
    };
    // The explicit return type matters: without it the lambda would return a copy of the link, and
    // the reference handed to the caller would refer to a temporary.
    shared.getUpgradeAssetLink =
        [service = screen.tanksService](const std::string& id) -> const game::services::AssetLink& {
        return service->GetTankConfig(id)->ShipUpgradeAssetLink();
    };
    // Falls back in steps: a ship without a blocking ship gets the fixed placeholder name, and
    // without a localization service the raw name key stands in for the name. The level comes from
    // the unlock config in either case.
    shared.getBlockTankInfo = [service = screen.tanksService,
                               texts = screen.localizationService](const std::string& id) {
        const game::content::TankUnlockConfigs& unlock = service->GetUnlockConfig(id);
        const std::string& blockId = unlock.BlockTankId();
        std::string name = "No block tank id";
        if (!blockId.empty()) {
            const std::string& key = service->GetTankConfig(blockId)->NameLocalizationKey();
            name = texts ? texts->GetTextForKey(key) : key;
        }
        return std::pair{name, unlock.BlockTankLevel()};
    };
    // Stays null without a prefs service; cells test for that and then show no "new" notification.
    if (screen.playerPrefsService) {
        shared.tankSelectionScreenPrefs = &screen.playerPrefsService->TankSelectionScreen();
    }
    return shared;
}

// One ship's cell: its icons, its showcase and its progress panel. Throws ShipSelectionException for a ship
// without a selection icon.
std::shared_ptr<ShipSelectionCellSettings> CellSettingsFor(const ShipSelectionScreenSettings& screen,
                                                           const ShipSelectionCellSettings& shared,
                                                           const engine::Asset<TankConfig>& config,
                                                           const ShipSelectionAssetsLoader& assets) {
    // Starts as a copy of the shared record, so the fields set below belong to this ship alone.
    auto cell = std::make_shared<ShipSelectionCellSettings>(shared);
    // A copy of the id, since the panel functions below capture it and outlive this call.
    const std::string id = config->Id();
    cell->currentTankConfig = config;
    cell->tankHangarIcon = assets.GetTankHangarAsset(*config).selectionIcon;
    // Only the first available skin is used for the showcase. A ship with no skins keeps an empty
    // link, and its cell then does not initialize the hangar loader.
    if (!config->AvailableSkinIds().empty()) {
        cell->tankUiAssetLink =
            screen.tanksService->GetUiSkinTemplateReference(config->AvailableSkinIds().front());
    }
    ShipProgressPanelSettings& panel = cell->progressPanelSettings;
    // Captures the asset handle by value and returns the definition by reference, so the panel
    // reads the ship's definition itself and not a copy.
    panel.getVehicleConfig = [config]() -> const game::meta::VehicleConfig& { return *config; };
    panel.getTankLevel = [service = screen.tanksService, id] { return service->GetLevel(id); };
    // Without an upgrade service the experience reads as 0. The functions converting between level
    // and experience, and the particle manager, are not filled in here, so a panel must test them
    // before use.
    panel.getTankExperience = [upgrades = screen.tanksUpgradeService, id] {
        return upgrades ? upgrades->GetTankExperience(id) : 0;
    };
    panel.getTankRewardExperience = [] { return 0; };
    panel.localizationService = screen.localizationService;
    return cell;
}

}  // namespace

void ShipSelectionAssetsLoader::Initialize(const std::vector<engine::Asset<TankConfig>>& allShipConfigs,
                                           const game::content::TankTypeIconStorage& typeIconStorage) {
    // Clearing only forgets the records and disposes of nothing, so Deinitialize has to come
    // before a second Initialize.
    shipSelectionAssets.clear();
    shipTypeIconAssets.clear();
    for (const engine::Asset<TankConfig>& config : allShipConfigs) {
        const game::services::AssetLink& link = config->ShipSelectionIconAssetLink();
        if (!link) {
            throw ShipSelectionException("Tank selection assets link is null");
        }
        // Deinitialize disposes of every link recorded here. Accepting a link that was loaded
        // elsewhere would mean letting go of an asset another user still needs.
        if (link.IsLoaded()) {
            throw ShipSelectionException("Tank selection assets has already loaded");
        }
        // The record keeps a pointer to the link inside the definition, and holds the config
        // handle beside it. It is added link by link, so if a later ship throws, Deinitialize can
        // still dispose of the ones loaded before it.
        shipSelectionAssets.push_back(
            {config, &link, link.GetAsset<game::vehicles::ShipSelectionIconAssets>()});
    }
    // Ship type icons follow the same rules as the ship icons: a missing or already loaded link
    // throws.
    for (const game::TankType type : typeIconStorage.Keys()) {
        const game::services::AssetLink* link = typeIconStorage.TryGetAssetLink(type);
        if (!link) {
            throw ShipSelectionException("Tank type icon link is null");
        }
        if (link->IsLoaded()) {
            throw ShipSelectionException("Tank type icon has already loaded");
        }
        shipTypeIconAssets.push_back({type, link, link->GetAsset<engine::Sprite>()});
    }
}

const game::vehicles::ShipSelectionIconAssets& ShipSelectionAssetsLoader::GetTankHangarAsset(
    const TankConfig& tankConfig) const {
    // Matches by address and not by id, so the caller must pass the same definition object that
    // Initialize was given; another object with an equal id is not found.
    const auto found = std::ranges::find_if(shipSelectionAssets, [&](const ShipSelectionAssets& assets) {
        return assets.tankConfig.Get() == &tankConfig;
    });
    if (found == shipSelectionAssets.end()) {
        throw ShipSelectionException("Tank gui assets for " + tankConfig.Id() + " config not found");
    }
    // The reference leads into assets held by this loader's record, so use it or copy from it
    // before Deinitialize.
    return *found->loadedAssets;
}

engine::Asset<engine::Sprite> ShipSelectionAssetsLoader::GetLoadedTankTypeIcon(
    game::TankType tankType) const {
    const auto found = std::ranges::find(shipTypeIconAssets, tankType, &ShipTypeIconAssets::tankType);
    if (found == shipTypeIconAssets.end()) {
        throw ShipSelectionException(
            engine::Format("Tank type icon for {0} not found", engine::EnumName(tankType)));
    }
    return found->loadedSprite;
}

// Links are disposed of before the lists are cleared, because the records hold the only pointers
// this loader has to them. A second call finds empty lists and does nothing.
void ShipSelectionAssetsLoader::Deinitialize() {
    for (const ShipSelectionAssets& assets : shipSelectionAssets) {
        assets.assetLink->Dispose();
    }
    for (const ShipTypeIconAssets& icon : shipTypeIconAssets) {
        icon.assetLink->Dispose();
    }
    shipSelectionAssets.clear();
    shipTypeIconAssets.clear();
}

const game::content::TankTypeIconStorage& ShipSelectionScreenSettings::GetTankTypeIconsStorage() const {
    return assetsLoader->Storage().tankTypeIconStorage;
}

std::vector<std::shared_ptr<ShipSelectionCellSettings>> ShipSelectionScreenSettings::MakeCellSettings(
    const std::shared_ptr<game::tutorials::IUiTutorialController>& tutorialController,
    const ShipSelectionAssetsLoader& assets) const {
    const ShipSelectionCellSettings shared = SharedCellSettings(*this, tutorialController);
    // Unlocked ships must form one unbroken run at the front, because GetLastUnlockedIndex takes
    // the first locked ship as its end. With 3 unlocked and 5 locked ships, indexes 0 to 2 are
    // unlocked, 3 to 7 are locked, and swiping stops at 2.
    std::vector<engine::Asset<TankConfig>> order = tanksService->GetAllUnlockedTankConfigs(excludeDebugTank);
    std::ranges::move(tanksService->GetAllLockedTankConfigs(excludeDebugTank), std::back_inserter(order));
    std::vector<std::shared_ptr<ShipSelectionCellSettings>> cells;
    for (const engine::Asset<TankConfig>& config : order) {
        // The icon lookup throws for a ship the loader was not given, so the loader must have been
        // initialized with the same excludeDebugTank value.
        cells.push_back(CellSettingsFor(*this, shared, config, assets));
    }
    return cells;
}

void CellTemplateByTankRarity::Describe(engine::Schema<CellTemplateByTankRarity>& schema) {
    schema.Field("tankRarity", &CellTemplateByTankRarity::tankRarity)
        .Field("cellTemplate", &CellTemplateByTankRarity::cellTemplate);
}

void CellProgressBarController::Describe(engine::Schema<CellProgressBarController>& schema) {
    using T = CellProgressBarController;
    schema.Field("currentCardsCountLabels", &T::currentCardsCountLabels)
        .Field("cardsCountToUpgradeLabels", &T::cardsCountToUpgradeLabels)
        .Field("levelCounterLabels", &T::levelCounterLabels)
        .Field("root", &T::root)
        .Field("progressBarRect", &T::progressBarRect)
        .Field("progressBar", &T::progressBar)
        .Field("circleProgressBar", &T::circleProgressBar)
        .Field("filledProgressBar", &T::filledProgressBar)
        .Field("maxLevelProgressBar", &T::maxLevelProgressBar);
}

bool CellProgressBarController::IsActive() const {
    return root->IsActiveSelf();
}

void CellProgressBarController::SetActive(bool value) {
    root->SetActive(value);
}

// Has two outcomes. With 30 cards of 40 the bar is shown at a share of 0.75 and the filled mark is
// off; with 50 of 40 the filled mark is on and the share stops at 1. With no next level only the
// max level bar replaces them, and the circle still depends on having any cards.
void CellProgressBarController::ApplyConfiguration(int currentCardsCount,
                                                   std::optional<int> cardsCountToUpgrade, int tankLevel) {
    progressBar->SetActive(cardsCountToUpgrade.has_value());
    circleProgressBar->SetActive(currentCardsCount > 0);
    filledProgressBar->SetActive(cardsCountToUpgrade && currentCardsCount >= *cardsCountToUpgrade);
    maxLevelProgressBar->SetActive(!cardsCountToUpgrade);
    for (const auto& label : levelCounterLabels) {
        label->SetText(std::to_string(tankLevel));
    }
    // Nothing below applies at the last level, and the count is dereferenced there, so this return
    // has to stay ahead of it. The card labels keep their old text.
    if (!cardsCountToUpgrade) {
        return;
    }
    const float share = std::clamp(
        static_cast<float>(currentCardsCount) / static_cast<float>(*cardsCountToUpgrade), 0.f, 1.f);
    // Only the horizontal anchor carries the share; the vertical one is written back unchanged.
    progressBarRect->SetAnchorMax({share, progressBarRect->AnchorMax().y});
    for (const auto& label : currentCardsCountLabels) {
        label->SetText(std::to_string(currentCardsCount));
    }
    for (const auto& label : cardsCountToUpgradeLabels) {
        label->SetText(std::to_string(*cardsCountToUpgrade));
    }
}

void ShipSelectionCell::Describe(engine::Schema<ShipSelectionCell>& schema) {
    schema.Field("cellButton", &ShipSelectionCell::cellButton)
        .Field("shipProgressPanel", &ShipSelectionCell::shipProgressPanel)
        .Field("shipNameLabel", &ShipSelectionCell::shipNameLabel)
        .Field("lockTextLocalizationKey", &ShipSelectionCell::lockTextLocalizationKey)
        .Field("lockText", &ShipSelectionCell::lockText)
        .Field("tankIcon", &ShipSelectionCell::tankIcon)
        .Field("hangarTankLoader", &ShipSelectionCell::hangarTankLoader)
        .Field("newTankNotification", &ShipSelectionCell::newTankNotification)
        .Field("lockedMark", &ShipSelectionCell::lockedMark)
        .Field("selectedMark", &ShipSelectionCell::selectedMark)
        .Field("sideScale", &ShipSelectionCell::sideScale);
}

// False until the cell has been given a ship. It asks the service each time, so it can turn true
// while the cell still has its locked look, which changes only in UpdateContent.
bool ShipSelectionCell::IsCurrentTankUnlocked() const {
    return shipSelectionCellSettings &&
           shipSelectionCellSettings->isTankUnlocked(shipSelectionCellSettings->TankId());
}

void ShipSelectionCell::UpdateContent(const ShipCellItem& item) {
    // Stored first, because the unlocked and selected checks below read it and not the parameter.
    shipSelectionCellSettings = item;
    // Lets the item lead back to the object that shows it. GetFirstUnlockedTankCellNode depends on
    // this to find the place for the tutorial.
    item->currentNode = Object();
    const std::string& id = item->TankId();
    tankIcon->SetSprite(item->tankHangarIcon);
    if (item->tankUiAssetLink) {
        hangarTankLoader->Initialize(item->tankUiAssetLink);
    }
    const bool unlocked = IsCurrentTankUnlocked();
    // Both sides are set each time, not just the one to show, because a cell may have shown a ship
    // in the other state before.
    shipProgressPanel->Object().SetActive(unlocked);
    shipNameLabel->Object().SetActive(!unlocked);
    lockText->Object().SetActive(!unlocked);
    if (unlocked) {
        // Initialize has to come before Configure, which reads the settings it stores.
        shipProgressPanel->Initialize(item->progressPanelSettings);
        shipProgressPanel->Configure();
    } else {
        const auto& texts = item->progressPanelSettings.localizationService;
        const std::string& nameKey = item->currentTankConfig->NameLocalizationKey();
        shipNameLabel->SetText(texts ? texts->GetTextForKey(nameKey) : nameKey);
        const auto [blockName, blockLevel] = item->getBlockTankInfo(id);
        // The localized text takes two parameters in this order: the blocking ship's name, then
        // the level it must reach. Without a localization service the bare key is shown.
        lockText->SetText(
            texts ? texts->GetTextForKey(lockTextLocalizationKey, {blockName, std::to_string(blockLevel)})
                  : lockTextLocalizationKey);
    }
    // UpdateContent can run many times on one cell. Without removing the old handler first, each
    // run would add another and one tap would be reported several times.
    cellButton->OnClick.RemoveAll(this);
    cellButton->OnClick.Add(this, &ShipSelectionCell::HandleClick);
    helpers::SetActiveIfPresent(lockedMark, !unlocked);
    helpers::SetActiveIfPresent(selectedMark, IsCurrentCellSelected());
    if (newTankNotification) {
        newTankNotification->SetActive(item->tankSelectionScreenPrefs &&
                                       item->tankSelectionScreenPrefs->IsTankMarkedAsNew(id));
    }
}

// Unlike IsCurrentTankUnlocked this does not test for a missing record, so call it, or
// IsCurrentCellSelected, only after UpdateContent.
const std::string& ShipSelectionCell::CurrentCellTankId() const {
    return shipSelectionCellSettings->TankId();
}

bool ShipSelectionCell::IsCurrentCellSelected() const {
    return CurrentCellTankId() == shipSelectionCellSettings->currentPlayerTankId;
}

void ShipSelectionCell::UpdatePosition(float position) {
    // 0.5 is the centre. The cell slides across the carousel's width and shrinks away from the centre.
    auto* rect = Object().GetComponent<engine::RectTransform>();
    auto* parent = Object().Parent() ? Object().Parent()->GetComponent<engine::RectTransform>() : nullptr;
    // Without its own rectangle or a parent's to measure the width from, the cell stays where it
    // is.
    if (!rect || !parent) {
        return;
    }
    const float width = parent->Width();
    rect->SetAnchoredPosition({(position - 0.5f) * width, rect->AnchoredPosition().y});
    // Reaches 1 at a distance of 0.2 from the centre and stays there. With a sideScale of 0.8 and
    // a parent 1000 wide, position 0.6 puts the cell at x = 100 with scale 0.9, and position 0.7
    // puts it at x = 200 with scale 0.8.
    const float away = std::min(1.0f, std::abs(position - 0.5f) * 5);
    const float scale = 1 - (1 - sideScale) * away;
    Object().SetLocalScale({scale, scale});
}

void ShipSelectionCell::HandleClick() {
    if (!shipSelectionCellSettings) {
        return;
    }
    // A locked ship has no skin on, so its upgrades cannot open: it is not a selection.
    if (!IsCurrentTankUnlocked()) {
        return;
    }
    if (shipSelectionCellSettings->tutorialController) {
        shipSelectionCellSettings->tutorialController->ReportTrigger(
            game::tutorials::UiTutorialElementAliases::ShipSelectionScreenUpgrades);
    }
    // A copy, so the id stays valid through the callbacks below even if one of them gives this
    // cell another ship.
    const std::string id = shipSelectionCellSettings->TankId();
    if (auto* prefs = shipSelectionCellSettings->tankSelectionScreenPrefs;
        prefs && prefs->IsTankMarkedAsNew(id)) {
        // Removes the mark from the prefs and hides the notification at once, since a tap does not
        // run UpdateContent again.
        prefs->UnmarkTankAsNew(id);
        helpers::SetActiveIfPresent(newTankNotification, false);
    }
    // Comes last, so the tutorial trigger and the "new" mark are already dealt with when the
    // listener reacts.
    if (shipSelectionCellSettings->onSelected) {
        shipSelectionCellSettings->onSelected(id);
    }
}

void ShipScrollSwipe::Describe(engine::Schema<ShipScrollSwipe>& schema) {
    schema.Field("scroller", &ShipScrollSwipe::scroller)
        .Field("selectionPanel", &ShipScrollSwipe::selectionPanel)
        .Field("stepSound", &ShipScrollSwipe::stepSound)
        .Field("threshold", &ShipScrollSwipe::threshold)
        .Field("speedThreshold", &ShipScrollSwipe::speedThreshold)
        .Field("duration", &ShipScrollSwipe::duration)
        .Field("disableScrollOnDisabledShips", &ShipScrollSwipe::disableScrollOnDisabledShips);
}

// Records the state that OnEndDrag measures against. The nearest whole item is kept as well, to
// tell later whether the swipe really leads to another ship.
void ShipScrollSwipe::OnBeginDrag(const engine::PointerEvent& event) {
    startPosition = event.position;
    startTime = engine::Time().GameSeconds();
    startScroll = scroller->Position();
    startItem = static_cast<int>(engine::Round(startScroll));
}

void ShipScrollSwipe::OnEndDrag(const engine::PointerEvent& event) {
    // Tested here too, because swiping may be switched off between the start and the end of a
    // drag.
    if (!isEnabled) {
        return;
    }
    // Start minus end, so a drag to the left gives a positive x: from 300 to 200 is +100, which
    // leads to the next ship.
    const engine::Vec2 direction = startPosition - event.position;
    const float distance = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // The lower bound keeps the division below valid when a drag begins and ends at the same game
    // time.
    const double elapsed = std::max(engine::Time().GameSeconds() - startTime, 1e-6);
    // A drag must be both long and fast enough. With the default values, 90 units in 0.2 s is 450
    // a second and counts; the same 90 in 0.5 s is 180 a second and does not, nor do 50 units at
    // any speed.
    if (distance < threshold || distance / elapsed < speedThreshold) {
        return;
    }
    // Screen points grow downwards in y but rightwards in x, as layout units do: only x matters here.
    const int target = TargetOf(startScroll, direction.x);
    // At either end of the allowed range the target is the ship the drag began on. No sound is
    // played then, but the scroll below still runs and brings the dragged carousel back to that
    // ship.
    if (target != startItem && stepSound) {
        game::media::PlayIfPresent(stepSound);
    }
    scroller->ScrollTo(static_cast<float>(target), duration);
}

// Moves exactly one item from the nearest one, with an x of zero counting as forwards. From
// position 2 a positive x gives 3; if the last unlocked index is 2, the result is 2 again.
int ShipScrollSwipe::TargetOf(float position, float directionX) const {
    int target = static_cast<int>(engine::Round(position)) + (directionX >= 0 ? 1 : -1);
    if (disableScrollOnDisabledShips && selectionPanel) {
        // The limit is -1 when the first ship is locked; the clamp below turns that into 0.
        target = std::min(target, selectionPanel->GetLastUnlockedIndex());
    }
    // Nor before the first ship, whatever the direction.
    return std::clamp(target, 0, std::max(0, scroller->TotalCount() - 1));
}

void ShipSelectionPanel::Describe(engine::Schema<ShipSelectionPanel>& schema) {
    schema.Base<engine::CarouselBase>()
        .Field("cellTemplate", &ShipSelectionPanel::cellTemplate)
        .Field("scroller", &ShipSelectionPanel::scroller)
        .Field("swipeController", &ShipSelectionPanel::swipeController);
}

void ShipSelectionPanel::Initialize(
    const ShipSelectionScreenSettings& screen,
    const std::shared_ptr<game::tutorials::IUiTutorialController>& tutorialController) {
    // Kept in the member before loading starts, so that if loading throws, OnHidden can still
    // dispose of what was loaded.
    assetsLoader = std::make_unique<ShipSelectionAssetsLoader>();
    assetsLoader->Initialize(screen.tanksService->GetAllTankConfigs(screen.excludeDebugTank),
                             screen.GetTankTypeIconsStorage());
    // The cell records take their icons from the loader, so it must be filled by now. The
    // controller is dereferenced here and must not be null.
    InitializeCells(screen.MakeCellSettings(tutorialController, *assetsLoader),
                    tutorialController->NoTutorialsLeft());
}

void ShipSelectionPanel::InitializeCells(std::vector<ShipCellItem> cellItems, bool swipeEnabled) {
    if (cellItems.empty()) {
        throw ShipSelectionException("There are no cells to create");
    }
    // The starting index and the count are taken before the list is moved into the carousel. If
    // the player's current ship is not among the cells, the carousel starts at 0.
    const auto currentItem = std::ranges::find_if(
        cellItems, [](const ShipCellItem& item) { return item->TankId() == item->currentPlayerTankId; });
    const int current =
        currentItem == cellItems.end() ? 0 : static_cast<int>(currentItem - cellItems.begin());
    const int count = static_cast<int>(cellItems.size());
    UpdateContents(std::move(cellItems));
    scroller->SetTotalCount(count);
    // Dropping the earlier handler keeps a repeated call from moving the cells twice for each
    // change.
    scroller->OnValueChanged.RemoveAll(this);
    scroller->OnValueChanged.Add(this, [this](float position) { UpdatePosition(position); });
    scroller->JumpTo(current);
    // Places the cells explicitly, so their layout does not depend on whether the jump raised a
    // change event.
    UpdatePosition(scroller->Position());
    if (swipeController) {
        swipeController->SetEnabled(swipeEnabled);
    }
}

void ShipSelectionPanel::OnHidden() {
    scroller->OnValueChanged.RemoveAll(this);
    // Moving the loader out leaves the member empty, so a second call has nothing to dispose of;
    // the loader itself is destroyed at the end of this block.
    if (const auto loader = std::move(assetsLoader)) {
        loader->Deinitialize();
    }
}

// Usable only after the cells have been filled, since UpdateContent sets the node. Throws if the
// first unlocked ship has not been given to a cell yet, or if no ship is unlocked.
engine::SceneObject& ShipSelectionPanel::GetFirstUnlockedTankCellNode() const {
    for (const ShipCellItem& item : Items()) {
        if (item->isTankUnlocked(item->TankId())) {
            if (!item->currentNode) {
                throw ShipSelectionException("Created slot transform not set");
            }
            return *item->currentNode;
        }
    }
    throw ShipSelectionException("No unlocked tanks found");
}

// Finds the first locked ship and steps back one: a first locked index of 3 gives 2. With no
// locked ship the search ends past the list, which gives its last index; an empty list gives -1.
int ShipSelectionPanel::GetLastUnlockedIndex() const {
    const auto& items = Items();
    const auto firstLocked = std::ranges::find_if(
        items, [](const ShipCellItem& item) { return !item->isTankUnlocked(item->TankId()); });
    return static_cast<int>(firstLocked - items.begin()) - 1;
}

void ShipSelectionScreen::Describe(engine::Schema<ShipSelectionScreen>& schema) {
    schema.Base<UiBaseItem>()
        .Field("exitButton", &ShipSelectionScreen::exitButton)
        .Field("settingsButton", &ShipSelectionScreen::settingsButton)
        .Field("selectionPanel", &ShipSelectionScreen::selectionPanel)
        .Field("unlockedTanksCountLabel", &ShipSelectionScreen::unlockedTanksCountLabel)
        .Field("totalTanksCountLabel", &ShipSelectionScreen::totalTanksCountLabel)
        .Field("upgradeTutorialTemplate", &ShipSelectionScreen::upgradeTutorialTemplate);
}

void ShipSelectionScreen::Initialize(const std::string& itemAlias,
                                     const std::shared_ptr<ShipSelectionScreenSettings>& settings) {
    // Has to come first, as ItemSettings reads what it stores.
    UiItem::Initialize(itemAlias, settings);
    ShipSelectionScreenSettings& screen = ItemSettings();
    unlockedTanksCountLabel->SetText(std::to_string(screen.GetUnlockedTanksCount()));
    totalTanksCountLabel->SetText(std::to_string(screen.GetTotalTanksCount()));
    // Created before the panel, which hands it to every cell and asks it whether swiping is
    // allowed.
    tutorialController =
        game::tutorials::UiTutorialControllerInitializer::Initialize(screen.tutorialSettings);
    // While a tutorial leads to a ship's upgrades, the carousel stays on the ship it points at.
    selectionPanel->Initialize(screen, tutorialController);
    // Runs after the panel is initialized because the tutorial needs the object of an existing
    // cell. With no tutorials left the lookup, which can throw, is skipped.
    if (!tutorialController->NoTutorialsLeft()) {
        tutorialController->SetInstantiateSettings(
            game::tutorials::UiTutorialPartIds::UpgradesOpenUpgradesScreen,
            {&selectionPanel->GetFirstUnlockedTankCellNode(), upgradeTutorialTemplate});
    }
}

void ShipSelectionScreen::OnShow() {
    UiItem::OnShow();
    // Needs the controller made by Initialize. OnHidden lets go of it, so Initialize has to run
    // again before the screen is shown again.
    tutorialController->OnShow();
    if (ItemSettings().onShow) {
        ItemSettings().onShow();
    }
    // Handlers are added on showing and removed on hiding, which keeps one per button. The
    // callback is looked up at the time of the click, so one that was never set is simply skipped.
    exitButton->OnClick.Add(this, [this] {
        if (ItemSettings().onExitClicked) {
            ItemSettings().onExitClicked();
        }
    });
    settingsButton->OnClick.Add(this, [this] {
        if (ItemSettings().onSettingsClicked) {
            ItemSettings().onSettingsClicked();
        }
    });
}

void ShipSelectionScreen::OnHidden() {
    // The listener is told first, while the buttons and the tutorial controller are still in
    // place; the base class is told last.
    if (ItemSettings().onHidden) {
        ItemSettings().onHidden();
    }
    exitButton->OnClick.RemoveAll(this);
    settingsButton->OnClick.RemoveAll(this);
    // Gives up only the screen's share of the controller; cell records that still exist hold their
    // own.
    tutorialController = nullptr;
    UiItem::OnHidden();
}

}  // namespace gui::menus

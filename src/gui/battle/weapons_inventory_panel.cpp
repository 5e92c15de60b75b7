/*
 * Builds the weapon panels of a battle and keeps them in step with each ship's inventory.
 * WeaponsInventoryLoader makes one panel per ship, hidden at first, and the panel makes one pooled
 * cell per weapon. A touch on a cell only asks the inventory to select; the inventory's
 * OnWeaponSelected comes back to the shown panel, which finds the matching cell and moves the mark
 * to it. Box weapons are followed from Initialize to Deinitialize, selection and driving only
 * between OnShow and OnHidden. The loader's Deinitialize has to run before its OnHidden, which
 * destroys the panels.
 */
#include "gui/battle/weapons_inventory_panel.h"

#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/core/enum.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/analytics/data_collector_service.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/level_init_data.h"
#include "game/battle/level/level_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/battle/vehicles/data/vehicle_data.h"
#include "game/battle/vehicles/inventory/inventory_weapon.h"
#include "game/battle/vehicles/inventory/weapons_inventory.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/vehicles/vehicle_events.h"
#include "game/battle/weapons/weapon_data.h"
#include "game/media/localization_service.h"
#include "game/media/sound_players.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"
#include "game/tutorials/ui_tutorials.h"
#include "gui/battle/battle_gui_helpers.h"
#include "gui/battle/battle_indicators.h"
#include "gui/battle/in_game_screen_settings.h"
#include "gui/battle/inventory_cell_animator.h"
#include "gui/helpers/gui_helper.h"

namespace gui::battle {

using game::services::ObjectCreator;
namespace PoolHolder = game::services::PoolHolder;
using game::vehicles::InventoryWeapon;
using InventoryWeapons = std::vector<std::shared_ptr<InventoryWeapon>>;

void BaseInventoryCell::Describe(engine::Schema<BaseInventoryCell>& schema) {
    schema.Field("iconImage", &BaseInventoryCell::iconImage)
        .Field("button", &BaseInventoryCell::button)
        .Field("weaponLevel", &BaseInventoryCell::weaponLevel)
        .Field("animatorController", &BaseInventoryCell::animatorController);
}

// Cells come from a pool and may have served another weapon, so old listeners are removed before
// new ones are added, and the mark is taken off. The weapon and its data must exist; the gui
// assets may be missing, and the icon then stays as it was.
void BaseInventoryCell::Initialize(std::shared_ptr<InventoryWeapon> weapon,
                                   game::media::ILocalizationService* /*localizationService*/,
                                   game::media::SoundPlayer* player, bool isClickable) {
    inventoryWeapon = std::move(weapon);
    soundPlayer = player;
    const game::weapons::WeaponData& data = *inventoryWeapon->Data();
    if (data.guiAssets) {
        iconImage->SetSprite(data.guiAssets->weaponIcon);
    }
    weaponLevel->SetText(engine::FormatInteger(data.currentLevel));
    button->OnClick.RemoveAll(this);
    button->OnClick.Add(this, &BaseInventoryCell::HandleClick);
    button->SetInteractable(isClickable);
    SetSelected(false);
    if (animatorController) {
        animatorController->OnInitialized.RemoveAll(this);
        animatorController->OnInitialized.Add(this, &BaseInventoryCell::HandleAnimatorInitialized);
    }
}

void BaseInventoryCell::Deinitialize() {
    button->OnClick.RemoveAll(this);
    if (animatorController) {
        animatorController->OnInitialized.RemoveAll(this);
        animatorController->OnCellHidden.RemoveAll(this);
    }
    // Let go last; from here on the cell has no weapon, so a caller that compares weapons must do
    // so before calling Deinitialize.
    inventoryWeapon.reset();
}

void BaseInventoryCell::SetSelected(bool value) {
    if (animatorController) {
        animatorController->SetSelected(value);
    }
}

// A cell without an animator counts as ready, so the panel marks it at once instead of waiting for
// an event that would not come.
bool BaseInventoryCell::IsAnimatorInitialized() const {
    return !animatorController || animatorController->IsAnimatorInitialized();
}

// Passed on once per Initialize: the listener goes before the event is raised, so a repeat from
// the animator is not forwarded.
void BaseInventoryCell::HandleAnimatorInitialized() {
    animatorController->OnInitialized.RemoveAll(this);
    OnAnimatorInitialized.Raise(*this);
}

// OnHidden is raised in both cases, but at different times: without an animator before this method
// returns, with one only when the animation reports its end. A second call during the animation
// replaces the listener, so the end is still reported once.
void BaseInventoryCell::PlayHideAnimation() {
    if (!animatorController) {
        OnHidden.Raise(*this);
        return;
    }
    animatorController->OnCellHidden.RemoveAll(this);
    animatorController->OnCellHidden.Add(this, &BaseInventoryCell::HandleCellHidden);
    animatorController->PlayHideAnimation();
}

void BaseInventoryCell::HandleCellHidden() {
    animatorController->OnCellHidden.RemoveAll(this);
    OnHidden.Raise(*this);
}

void BaseInventoryCell::HandleClick() {
    if (soundPlayer) {
        soundPlayer->PlaySound();
    }
    OnClicked.Raise(*this);
}

void StaticCell::Describe(engine::Schema<StaticCell>& schema) {
    schema.Base<BaseInventoryCell>().Field("weaponName", &StaticCell::weaponName);
}

void StaticCell::Initialize(std::shared_ptr<InventoryWeapon> weapon,
                            game::media::ILocalizationService* localization, game::media::SoundPlayer* player,
                            bool isClickable) {
    // The parameter is moved away here, so the lines below read the weapon through Weapon().
    BaseInventoryCell::Initialize(std::move(weapon), localization, player, isClickable);
    const auto& config = Weapon()->Data()->config;
    if (weaponName && localization && config) {
        weaponName->SetText(localization->GetTextForKey(config->nameLocalizationKey));
    }
}

void ShellRarity::Describe(engine::Schema<ShellRarity>& schema) {
    schema.Field("weaponRarity", &ShellRarity::weaponRarity)
        .Field("shellSprite", &ShellRarity::shellSprite)
        .Field("shellColor", &ShellRarity::shellColor);
}

void CooldownCell::Describe(engine::Schema<CooldownCell>& schema) {
    schema.Base<BaseInventoryCell>()
        .Field("shellRarity", &CooldownCell::shellRarity)
        .Field("levelPanel", &CooldownCell::levelPanel)
        .Field("shellRarities", &CooldownCell::shellRarities)
        .Field("cooldownText", &CooldownCell::cooldownText)
        .Field("lockedCell", &CooldownCell::lockedCell)
        .Field("lockedCellBlackout", &CooldownCell::lockedCellBlackout);
}

void CooldownCell::Initialize(std::shared_ptr<InventoryWeapon> weapon,
                              game::media::ILocalizationService* localization,
                              game::media::SoundPlayer* player, bool isClickable) {
    BaseInventoryCell::Initialize(std::move(weapon), localization, player, isClickable);
    // Runs after the base, whose isClickable it overrides: from now on the button follows the
    // weapon's availability alone.
    RefreshCooldown();
    ShowRarity(Weapon()->Data()->rarity);
}

// A rarity that the template does not list gets no sprite and a transparent panel, so a reused
// cell does not keep the look of its previous weapon.
void CooldownCell::ShowRarity(game::WeaponRarity rarity) {
    const auto found = std::ranges::find(shellRarities, rarity, &ShellRarity::weaponRarity);
    if (shellRarity) {
        shellRarity->SetSprite(found != shellRarities.end() ? found->shellSprite
                                                            : engine::Asset<engine::Sprite>());
    }
    if (levelPanel) {
        levelPanel->SetColor(found != shellRarities.end() ? found->shellColor : engine::Color::Clear());
    }
}

void CooldownCell::RefreshCooldown() {
    SetAvailable(Weapon()->IsAvailableToUse());
    cooldownText->SetText(engine::Format("{0} turn", Weapon()->CurrentCooldown()));
}

void CooldownCell::SetAvailable(bool value) {
    button->SetInteractable(value);
    lockedCell->SetActive(!value);
    helpers::SetActiveIfPresent(lockedCellBlackout, !value);
}

void InventoryScaleFitter::Describe(engine::Schema<InventoryScaleFitter>& schema) {
    schema.Field("target", &InventoryScaleFitter::target)
        .Field("fitScaleDuration", &InventoryScaleFitter::fitScaleDuration);
}

// The engine's own fixed step, so the fit follows layouts rebuilt in the same frame.
void InventoryScaleFitter::FixedUpdate(float) {
    if (isDirty) {
        Refresh();
        isDirty = false;
    }
}

// Shrinks the target to fit this object's width and never scales it above 1: 600 available for 800
// needed gives 0.75, while 900 for 800 gives 1.125 and is clamped to 1. A target with no width
// gets 1, which also avoids dividing by zero.
void InventoryScaleFitter::Refresh() {
    // An unfinished tween is completed first, so two of them do not pull the scale in different
    // directions; the id set below is what finds it here.
    engine::CompleteTweens(this);
    const float available = Object().GetComponent<engine::RectTransform>()->Width();
    const float needed = target->Width();
    const float scale = needed > 0 ? engine::Clamp01(available / needed) : 1.0f;
    engine::TweenScale(this, target->Object(), {scale, scale}, fitScaleDuration).SetId(this);
}

void InventoryScaleFitter::Deinitialize() {
    engine::CompleteTweens(this);
}

void BaseInventoryController::Describe(engine::Schema<BaseInventoryController>& schema) {
    schema.Field("cellTemplate", &BaseInventoryController::cellTemplate)
        .Field("currentCellsRoot", &BaseInventoryController::currentCellsRoot)
        .Field("boxCellsRoot", &BaseInventoryController::boxCellsRoot)
        .Field("emptyBoxSlot", &BaseInventoryController::emptyBoxSlot)
        .Field("shootButton", &BaseInventoryController::shootButton)
        .Field("soundPlayer", &BaseInventoryController::soundPlayer)
        .Field("xRayIndicatorController", &BaseInventoryController::xRayIndicatorController)
        .Field("tutorialTemplate", &BaseInventoryController::tutorialTemplate);
}

void BaseInventoryController::Initialize(const GuiInventorySettings& inventorySettings) {
    settings = inventorySettings;
    game::vehicles::BaseWeaponsInventory& inventory = *settings.weaponsInventory;
    // Held until Deinitialize, not just while shown, so the box cells stay right on a panel that
    // waits hidden for its ship's turn.
    inventory.OnBoxWeaponsAdded.Add(this, &BaseInventoryController::HandleBoxWeaponsAdded);
    inventory.OnBoxWeaponsRemoved.Add(this, &BaseInventoryController::HandleBoxWeaponsRemoved);
    if (xRayIndicatorController && settings.levelFlowEvents) {
        xRayIndicatorController->Initialize(*settings.levelFlowEvents);
    }
    for (const auto& weapon : inventory.CurrentCommonWeapons()) {
        currentCells.emplace_back(CreateCell(weapon, *currentCellsRoot));
    }
    for (const auto& weapon : inventory.CurrentBoxWeapons()) {
        boxCells.emplace_back(CreateCell(weapon, *boxCellsRoot));
    }
    boxCellsRoot->Object().SetActive(settings.gameMode != game::GameMode::RandomInsanity);
    RefreshEmptyBoxSlot();
    // The tutorial points at the last common weapon's cell. The check for an empty list matters,
    // as back() on an empty vector is undefined.
    if (settings.tutorialController && !settings.tutorialController->NoTutorialsLeft() &&
        !currentCells.empty()) {
        settings.tutorialController->SetInstantiateSettings(
            game::tutorials::UiTutorialPartIds::InGameSelectWeapon,
            {&currentCells.back()->Object(), tutorialTemplate});
    }
    if (shootButton) {
        shootButton->OnClick.Add(this, [this] { OnShootButtonClicked.Raise(); });
    }
}

// The cells come from the gameplay pool, which the battle's end clears while this screen may still be
// hiding (a battle that ends as its screen appears): those cells are gone already and have nothing to undo.
void BaseInventoryController::Deinitialize() {
    for (auto& cell : currentCells) {
        if (cell) {
            DestroyCell(*cell);
        }
    }
    for (auto& cell : boxCells) {
        if (cell) {
            DestroyCell(*cell);
        }
    }
    currentCells.clear();
    boxCells.clear();
    if (xRayIndicatorController) {
        xRayIndicatorController->Deinitialize();
    }
    if (settings.weaponsInventory) {
        settings.weaponsInventory->OnBoxWeaponsAdded.RemoveAll(this);
        settings.weaponsInventory->OnBoxWeaponsRemoved.RemoveAll(this);
    }
    if (shootButton) {
        shootButton->OnClick.RemoveAll(this);
    }
    // Last, since the steps above unsubscribe through it. With the inventory gone from the
    // settings, an OnHidden that follows passes over it by its guards.
    settings = {};
}

bool BaseInventoryController::IsVisible() const {
    return Object().IsActiveSelf();
}

void BaseInventoryController::SetVisible(bool value) {
    Object().SetActive(value);
}

BaseInventoryCell& BaseInventoryController::CreateCell(const std::shared_ptr<InventoryWeapon>& weapon,
                                                       engine::RectTransform& cellsRoot) {
    engine::Ref<BaseInventoryCell> cell =
        ObjectCreator::CreateObject(cellTemplate, &cellsRoot.Object(), PoolHolder::GameplayPool());
    cell->Initialize(weapon, settings.localizationService.Get(), soundPlayer.Get(), true);
    cell->OnClicked.Add(this, &BaseInventoryController::HandleCellClicked);
    // An animator may be ready already, before this listener exists, so OnShow also asks the
    // cell's state instead of relying on the event alone.
    cell->OnAnimatorInitialized.Add(this, &BaseInventoryController::HandleCellAnimatorInitialized);
    return *cell;
}

// Unsubscribes before the cell goes back to the pool it came from; otherwise its next user's
// touches would still reach this panel.
void BaseInventoryController::DestroyCell(BaseInventoryCell& cell) {
    cell.OnClicked.RemoveAll(this);
    cell.OnAnimatorInitialized.RemoveAll(this);
    cell.Deinitialize();
    ObjectCreator::DestroyObject(cell.Object(), PoolHolder::GameplayPool());
}

// Throws when nothing is selected, when an index on the way to the match is not cached, or when no
// cell matches. Data alone is not enough, because several entries may share it: of two cells with
// the same data at indexes 1 and 3, a selected index of 3 picks the second. The index check comes
// before the comparison, since two unset indexes would count as equal.
BaseInventoryCell& BaseInventoryController::FindSelectedCell() const {
    const game::vehicles::BaseWeaponsInventory& inventory = *settings.weaponsInventory;
    const auto& selected = inventory.SelectedInventoryWeapon();
    if (!selected) {
        throw GuiInventoryException("Gui inventory does not contain selected weapon");
    }
    const auto& cells = selected->IsBox() ? boxCells : currentCells;
    for (const auto& cell : cells) {
        const InventoryWeapon& weapon = *cell->Weapon();
        if (!weapon.CachedIndex() || !selected->CachedIndex()) {
            throw GuiInventoryException("Index is not cached");
        }
        if (weapon.Data() == selected->Data() && weapon.CachedIndex() == selected->CachedIndex()) {
            return *cell;
        }
    }
    throw GuiInventoryException("Gui inventory does not contain selected weapon");
}

// A panel rests inactive between its ship's turns, so the chosen cell's animator may begin to run only now;
// the cell is marked chosen once it has.
void BaseInventoryController::OnShow() {
    selectedCell = FindSelectedCell();
    HandleWeaponSelection(*selectedCell->Weapon());
    // Set before the animator is asked: if it is not ready, HandleCellAnimatorInitialized finds
    // the flag and marks the cell later; if it is, PlayAutoSelection clears the flag straight
    // away.
    shouldAutoSelectCell = true;
    if (selectedCell->IsAnimatorInitialized()) {
        PlayAutoSelection();
    }
    EnableShooting();
    if (settings.tutorialController) {
        settings.tutorialController->OnShow();
    }
    game::vehicles::BaseWeaponsInventory& inventory = *settings.weaponsInventory;
    // These listeners use shownSubscription as their key, so OnHidden can drop them and leave the
    // box listeners, keyed by the panel itself, in place.
    inventory.OnWeaponSelected.Add(&shownSubscription, [this](auto&) { HandleWeaponSelected(); });
    settings.vehicle->ReadOnlyVehicleEvents().OnMoveStarted.Add(&shownSubscription,
                                                                [this] { DisableShooting(); });
    settings.vehicle->ReadOnlyVehicleEvents().OnMoveFinished.Add(&shownSubscription,
                                                                 [this] { EnableShooting(); });
}

void BaseInventoryController::OnHidden() {
    DisableShooting();
    if (settings.weaponsInventory) {
        settings.weaponsInventory->OnWeaponSelected.RemoveAll(&shownSubscription);
    }
    if (settings.vehicle) {
        settings.vehicle->ReadOnlyVehicleEvents().OnMoveStarted.RemoveAll(&shownSubscription);
        settings.vehicle->ReadOnlyVehicleEvents().OnMoveFinished.RemoveAll(&shownSubscription);
    }
    if (selectedCell) {
        selectedCell->SetSelected(false);
    }
    // Forgetting the cell and the flag keeps an animator that becomes ready after the hide from
    // marking a cell on a hidden panel.
    selectedCell = nullptr;
    shouldAutoSelectCell = false;
}

void BaseInventoryController::PlayAutoSelection() {
    shouldAutoSelectCell = false;
    selectedCell->SetSelected(true);
}

void BaseInventoryController::HandleCellAnimatorInitialized(BaseInventoryCell& cell) {
    if (shouldAutoSelectCell && selectedCell == &cell) {
        PlayAutoSelection();
    }
}

// A touch selects even while the ship drives; only the static panel's weapon button rests then.
void BaseInventoryController::HandleCellClicked(BaseInventoryCell& cell) {
    // Copied, so the weapon outlives whatever the selection does to the cell; its data is still
    // read below.
    const std::shared_ptr<InventoryWeapon> weapon = cell.Weapon();
    // The mark is not moved here. The inventory's OnWeaponSelected leads to HandleWeaponSelected,
    // so a selection made elsewhere goes the same way.
    if (weapon->IsBox()) {
        settings.weaponsInventory->SelectBoxWeapon(weapon.get());
    } else {
        settings.weaponsInventory->SelectCommonWeapon(weapon.get());
    }
    if (settings.tutorialController) {
        settings.tutorialController->ReportTrigger(
            game::tutorials::UiTutorialElementAliases::InGameSelectWeaponCell);
    }
    if (const auto collector = game::services::CachedServices::DataCollectorService();
        collector && weapon->Data() && weapon->Data()->config) {
        collector->IncreaseWeaponSwitchedCount(weapon->Data()->config->id);
    }
}

// The mark comes off the old cell before the new one is looked up. With selectedCell empty, as
// after its box weapon was removed, there is nothing to unmark. Clearing shouldAutoSelectCell
// cancels a pending first marking, which would otherwise mark the new cell a second time.
void BaseInventoryController::HandleWeaponSelected() {
    if (selectedCell) {
        selectedCell->SetSelected(false);
    }
    selectedCell = FindSelectedCell();
    shouldAutoSelectCell = false;
    selectedCell->SetSelected(true);
    HandleWeaponSelection(*selectedCell->Weapon());
}

void BaseInventoryController::HandleBoxWeaponsAdded(const InventoryWeapons& weapons) {
    for (const auto& weapon : weapons) {
        boxCells.emplace_back(CreateCell(weapon, *boxCellsRoot));
    }
    RefreshEmptyBoxSlot();
}

void BaseInventoryController::HandleBoxWeaponsRemoved(const InventoryWeapons& weapons) {
    // The predicate is applied once to each cell, so destroying inside it happens once per removed
    // cell. The weapon is compared first, as DestroyCell empties it.
    std::erase_if(boxCells, [&](const engine::Ref<BaseInventoryCell>& cell) {
        const bool removed = std::ranges::find(weapons, cell->Weapon()) != weapons.end();
        if (removed) {
            // Dropped before the cell returns to the pool, or OnHidden and the next selection
            // would unmark a cell that may by then belong to another panel.
            if (selectedCell == cell) {
                selectedCell = nullptr;
            }
            DestroyCell(*cell);
        }
        return removed;
    });
    RefreshEmptyBoxSlot();
}

// The placeholder stands in while there are no box cells, so adding and removing them both end
// with this call.
void BaseInventoryController::RefreshEmptyBoxSlot() {
    helpers::SetActiveIfPresent(emptyBoxSlot, boxCells.empty());
}

void BaseInventoryController::EnableShooting() {
    if (shootButton) {
        shootButton->SetInteractable(true);
    }
}

void BaseInventoryController::DisableShooting() {
    if (shootButton) {
        shootButton->SetInteractable(false);
    }
}

void StaticInventoryController::Describe(engine::Schema<StaticInventoryController>& schema) {
    schema.Base<BaseInventoryController>()
        .Field("closeButton", &StaticInventoryController::closeButton)
        .Field("inventoryPanel", &StaticInventoryController::inventoryPanel)
        .Field("weaponButton", &StaticInventoryController::weaponButton)
        .Field("weaponIconImage", &StaticInventoryController::weaponIconImage);
}

void StaticInventoryController::OnShow() {
    BaseInventoryController::OnShow();
    if (!dynamic_cast<game::vehicles::StaticInventory*>(Settings().weaponsInventory.Get())) {
        throw GuiInventoryException("Not matching inventory (StaticInventory)");
    }
    closeButton->OnClick.Add(&shownSubscription, [this] { SetInventoryOpened(false); });
    if (const auto& selected = Settings().weaponsInventory->SelectedInventoryWeapon()) {
        ShowWeaponIcon(*selected);
    }
    // Each showing starts with the list closed, however the last one ended.
    SetInventoryOpened(false);
}

void StaticInventoryController::OnHidden() {
    closeButton->OnClick.RemoveAll(&shownSubscription);
    BaseInventoryController::OnHidden();
}

bool StaticInventoryController::IsInventoryOpened() const {
    return inventoryPanel->IsActiveSelf();
}

void StaticInventoryController::SetInventoryOpened(bool value) {
    inventoryPanel->SetActive(value);
}

// Called on showing and again after each drive, hence RemoveAll before Add: the listeners would
// otherwise pile up. This one is keyed by the panel, not by shownSubscription, and it is
// DisableShooting, called on hiding, that takes it off.
void StaticInventoryController::EnableShooting() {
    BaseInventoryController::EnableShooting();
    weaponButton->SetInteractable(true);
    weaponButton->OnClick.RemoveAll(this);
    weaponButton->OnClick.Add(this, [this] { SetInventoryOpened(true); });
}

void StaticInventoryController::DisableShooting() {
    BaseInventoryController::DisableShooting();
    weaponButton->SetInteractable(false);
    weaponButton->OnClick.RemoveAll(this);
}

// The base's OnShow and HandleWeaponSelected both come here, so choosing a weapon from the list
// also closes it.
void StaticInventoryController::HandleWeaponSelection(const InventoryWeapon& weapon) {
    ShowWeaponIcon(weapon);
    SetInventoryOpened(false);
}

// A weapon without data or gui assets leaves the previous icon in place.
void StaticInventoryController::ShowWeaponIcon(const InventoryWeapon& weapon) {
    if (weapon.Data() && weapon.Data()->guiAssets) {
        weaponIconImage->SetSprite(weapon.Data()->guiAssets->weaponIcon);
    }
}

void CooldownInventoryController::Describe(engine::Schema<CooldownInventoryController>& schema) {
    schema.Base<BaseInventoryController>()
        .Field("rebuildingLayout", &CooldownInventoryController::rebuildingLayout)
        .Field("inventoryScaleFitter", &CooldownInventoryController::inventoryScaleFitter);
}

void CooldownInventoryController::OnShow() {
    BaseInventoryController::OnShow();
    if (!dynamic_cast<game::vehicles::CooldownInventory*>(Settings().weaponsInventory.Get())) {
        throw GuiInventoryException("Not matching inventory (CooldownInventory)");
    }
    // A refresh adds and removes no cells, so the row is marked for a refit without forcing a
    // layout rebuild.
    Settings().weaponsInventory->OnRefreshed.Add(&shownSubscription, [this](auto&) {
        RefreshCooldowns();
        if (inventoryScaleFitter) {
            inventoryScaleFitter->MarkDirty();
        }
    });
    // OnRefreshed is heard only while shown, so the cells catch up here with cooldowns that
    // changed in the meantime.
    RefreshCooldowns();
    RefitRow();
}

void CooldownInventoryController::OnHidden() {
    // Completes a scale tween still running, so the row is at its final size when the panel is
    // hidden.
    if (inventoryScaleFitter) {
        inventoryScaleFitter->Deinitialize();
    }
    if (Settings().weaponsInventory) {
        Settings().weaponsInventory->OnRefreshed.RemoveAll(&shownSubscription);
    }
    BaseInventoryController::OnHidden();
}

// The base makes the cells first, so the refit measures a row that already contains them.
void CooldownInventoryController::HandleBoxWeaponsAdded(const InventoryWeapons& weapons) {
    BaseInventoryController::HandleBoxWeaponsAdded(weapons);
    RefitRow();
}

void CooldownInventoryController::HandleBoxWeaponsRemoved(const InventoryWeapons& weapons) {
    BaseInventoryController::HandleBoxWeaponsRemoved(weapons);
    RefitRow();
}

// The row's width is known only once its layout is rebuilt.
void CooldownInventoryController::RefitRow() {
    if (rebuildingLayout) {
        rebuildingLayout->RebuildLayout();
    }
    if (inventoryScaleFitter) {
        inventoryScaleFitter->MarkDirty();
    }
}

void CooldownInventoryController::RefreshCooldowns() {
    for (const auto& cell : CurrentCells()) {
        cell->RefreshCooldown();
    }
}

void InventoryControllerByType::Describe(engine::Schema<InventoryControllerByType>& schema) {
    schema.Field("type", &InventoryControllerByType::type)
        .Field("root", &InventoryControllerByType::root)
        .Field("controller", &InventoryControllerByType::controller);
}

void WeaponsInventoryLoader::Describe(engine::Schema<WeaponsInventoryLoader>& schema) {
    schema.Field("inventoryControllers", &WeaponsInventoryLoader::inventoryControllers);
}

void WeaponsInventoryLoader::Initialize(const InGameScreenSettings& screenSettings,
                                        const std::vector<game::level::VehicleEntity*>& vehicleEntities,
                                        std::shared_ptr<game::tutorials::IUiTutorialController> controller) {
    // The panels share this one controller; a missing one is replaced by what the initializer
    // makes of a null.
    tutorialController = controller ? std::move(controller)
                                    : game::tutorials::UiTutorialControllerInitializer::Initialize(nullptr);
    levelFlowEvents = screenSettings.levelFlowEvents;
    localizationService = screenSettings.localizationService;
    // Has to be settled before the loop, because CreateInventory copies the mode into each panel's
    // settings. Without a level manager or init data the mode keeps its earlier value.
    if (screenSettings.levelManager) {
        if (const auto& initData = screenSettings.levelManager->CurrentLevelInitData()) {
            gameMode = initData->mode;
        }
    }
    for (game::level::VehicleEntity* entity : vehicleEntities) {
        if (ShouldShowInventoryForTankEntity(*entity)) {
            CreateInventory(*entity);
        }
    }
}

bool WeaponsInventoryLoader::ShouldShowInventoryForTankEntity(
    const game::level::VehicleEntity& entity) const {
    return IsControlsVisible(entity);
}

// Returns the panel made earlier or makes one now, which also serves ships that Initialize left
// out; an entry whose panel is empty is replaced. It throws as CreateInventory does when the
// template lacks the type.
BaseInventoryController& WeaponsInventoryLoader::GetInventoryController(game::level::VehicleEntity& entity) {
    const auto found = createdInventories.find(&entity);
    return found != createdInventories.end() && found->second ? *found->second : CreateInventory(entity);
}

// Compares each pair once, as j starts after i; for types A, B, A it stops at i = 0 and j = 2. A
// duplicate matters because CreateInventory takes the first entry of a type, and a later one would
// be ignored.
bool WeaponsInventoryLoader::ContainsDuplicates() const {
    for (std::size_t i = 0; i < inventoryControllers.size(); ++i) {
        for (std::size_t j = i + 1; j < inventoryControllers.size(); ++j) {
            if (inventoryControllers[i].type == inventoryControllers[j].type) {
                return true;
            }
        }
    }
    return false;
}

BaseInventoryController& WeaponsInventoryLoader::CreateInventory(game::level::VehicleEntity& entity) {
    const game::InventoryType type = entity.Controller().Data().Config().GetInventoryType();
    const auto entry = std::ranges::find(inventoryControllers, type, &InventoryControllerByType::type);
    if (entry == inventoryControllers.end()) {
        throw GuiInventoryException(
            engine::Format("There is no inventory controller with type : {0}", engine::EnumName(type)));
    }
    engine::Ref<BaseInventoryController> panel =
        ObjectCreator::CreateObject(entry->controller, &entry->root->Object(), nullptr, false);
    GuiInventorySettings settings;
    settings.weaponsInventory = entity.Controller().WeaponsInventory();
    settings.vehicle = entity.Controller();
    settings.localizationService = localizationService;
    settings.gameMode = gameMode;
    settings.levelFlowEvents = levelFlowEvents;
    settings.tutorialController = tutorialController;
    panel->Initialize(settings);
    panel->SetVisible(false);
    createdInventories[&entity] = panel;
    return *panel;
}

// Undoes the panels' work but keeps them in the map, so they still exist while the screen hides.
// OnHidden empties the map, so in the other order this would find nothing and the cells would not
// go back to the pool.
void WeaponsInventoryLoader::Deinitialize() {
    for (auto& [entity, panel] : createdInventories) {
        if (panel) {
            panel->Deinitialize();
        }
    }
}

void WeaponsInventoryLoader::OnHidden() {
    for (auto& [entity, panel] : createdInventories) {
        if (panel) {
            panel->Object().Destroy();
        }
    }
    createdInventories.clear();
}

}  // namespace gui::battle

#include "gui/battle/weapons_inventory_panel.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/level/level_flow_events.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/vehicles/inventory/inventory_weapon.h"
#include "game/battle/vehicles/inventory/weapons_inventory.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/vehicles/vehicle_events.h"
#include "game/battle/weapons/weapon_config.h"
#include "game/media/sound_players.h"
#include "game/services/object_creator.h"
#include "gui/battle/battle_gui_helpers.h"
#include "gui/battle/in_game_screen_settings.h"

namespace gui::battle {

using game::services::ObjectCreator;
using game::services::PoolHolder;
using game::vehicles::InventoryWeapon;
using InventoryWeapons = std::vector<std::shared_ptr<InventoryWeapon>>;

void CooldownCell::Describe(engine::Schema<CooldownCell>& schema) {
    schema.Field("iconImage", &CooldownCell::iconImage)
        .Field("button", &CooldownCell::button)
        .Field("weaponLevel", &CooldownCell::weaponLevel)
        .Field("cooldownText", &CooldownCell::cooldownText)
        .Field("lockedCell", &CooldownCell::lockedCell)
        .Field("selectedMark", &CooldownCell::selectedMark);
}

void CooldownCell::Initialize(std::shared_ptr<InventoryWeapon> weapon, game::media::SoundPlayer* player,
                              bool isClickable) {
    inventoryWeapon = std::move(weapon);
    soundPlayer = player;
    const game::weapons::WeaponData& data = *inventoryWeapon->Data();
    if (data.guiAssets) {
        iconImage->SetSprite(data.guiAssets->weaponIcon);
    }
    weaponLevel->SetText(fmt::format("{}", data.currentLevel));
    button->OnClick.RemoveAll(this);
    if (isClickable) {
        button->OnClick.Add(this, &CooldownCell::HandleClick);
    }
    SetSelected(false);
    RefreshCooldown();
}

void CooldownCell::Deinitialize() {
    button->OnClick.RemoveAll(this);
    inventoryWeapon.reset();
}

void CooldownCell::RefreshCooldown() {
    SetAvailable(inventoryWeapon->IsAvailableToUse());
    cooldownText->SetText(fmt::format("{} turn", inventoryWeapon->CurrentCooldown()));
}

void CooldownCell::SetAvailable(bool value) {
    button->SetInteractable(value);
    lockedCell->SetActive(!value);
}

void CooldownCell::SetSelected(bool value) {
    if (selectedMark) {
        selectedMark->SetActive(value);
    }
}

void CooldownCell::HandleClick() {
    if (soundPlayer) {
        soundPlayer->PlaySound();
    }
    OnClicked.Raise(*this);
}

void CooldownInventoryController::Describe(engine::Schema<CooldownInventoryController>& schema) {
    schema.Field("cellTemplate", &CooldownInventoryController::cellTemplate)
        .Field("currentCellsRoot", &CooldownInventoryController::currentCellsRoot)
        .Field("boxCellsRoot", &CooldownInventoryController::boxCellsRoot)
        .Field("emptyBoxSlot", &CooldownInventoryController::emptyBoxSlot)
        .Field("shootButton", &CooldownInventoryController::shootButton)
        .Field("soundPlayer", &CooldownInventoryController::soundPlayer);
}

void CooldownInventoryController::Initialize(const GuiInventorySettings& inventorySettings) {
    settings = inventorySettings;
    game::vehicles::BaseWeaponsInventory& inventory = *settings.weaponsInventory;
    inventory.OnBoxWeaponsAdded.Add(this, &CooldownInventoryController::HandleBoxWeaponsAdded);
    inventory.OnBoxWeaponsRemoved.Add(this, &CooldownInventoryController::HandleBoxWeaponsRemoved);
    for (const auto& weapon : inventory.CurrentCommonWeapons()) {
        currentCells.emplace_back(CreateCell(weapon, *currentCellsRoot));
    }
    for (const auto& weapon : inventory.CurrentBoxWeapons()) {
        boxCells.emplace_back(CreateCell(weapon, *boxCellsRoot));
    }
    boxCellsRoot->Object().SetActive(settings.gameMode != game::GameMode::RandomInsanity);
    RefreshEmptyBoxSlot();
    if (shootButton) {
        shootButton->OnClick.Add(this, [this] { OnShootButtonClicked.Raise(); });
    }
}

void CooldownInventoryController::Deinitialize() {
    for (auto& cell : currentCells) {
        DestroyCell(*cell);
    }
    for (auto& cell : boxCells) {
        DestroyCell(*cell);
    }
    currentCells.clear();
    boxCells.clear();
    if (settings.weaponsInventory) {
        settings.weaponsInventory->OnBoxWeaponsAdded.RemoveAll(this);
        settings.weaponsInventory->OnBoxWeaponsRemoved.RemoveAll(this);
    }
    if (shootButton) {
        shootButton->OnClick.RemoveAll(this);
    }
    settings = {};
}

bool CooldownInventoryController::IsVisible() const {
    return Object().IsActiveSelf();
}

void CooldownInventoryController::SetVisible(bool value) {
    Object().SetActive(value);
}

CooldownCell& CooldownInventoryController::CreateCell(const std::shared_ptr<InventoryWeapon>& weapon,
                                                      engine::RectTransform& cellsRoot) {
    engine::Ref<CooldownCell> cell =
        ObjectCreator::CreateObject(cellTemplate, &cellsRoot.Object(), PoolHolder::GameplayPool());
    cell->Initialize(weapon, soundPlayer.Get(), true);
    cell->OnClicked.Add(this, &CooldownInventoryController::HandleCellClicked);
    return *cell;
}

void CooldownInventoryController::DestroyCell(CooldownCell& cell) {
    cell.OnClicked.RemoveAll(this);
    cell.Deinitialize();
    ObjectCreator::DestroyObject(cell.Object(), PoolHolder::GameplayPool());
}

CooldownCell& CooldownInventoryController::FindSelectedCell() const {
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

void CooldownInventoryController::OnShow() {
    if (!dynamic_cast<game::vehicles::CooldownInventory*>(settings.weaponsInventory.Get())) {
        throw GuiInventoryException("Not matching inventory (CooldownInventory)");
    }
    selectedCell = FindSelectedCell();
    selectedCell->SetSelected(true);
    SetShootingEnabled(true);
    game::vehicles::BaseWeaponsInventory& inventory = *settings.weaponsInventory;
    inventory.OnWeaponSelected.Add(&shownSubscription, [this](auto&) { HandleWeaponSelected(); });
    inventory.OnRefreshed.Add(&shownSubscription, [this](auto&) { RefreshCooldowns(); });
    settings.vehicle->ReadOnlyVehicleEvents().OnMoveStarted.Add(&shownSubscription,
                                                                [this] { SetShootingEnabled(false); });
    settings.vehicle->ReadOnlyVehicleEvents().OnMoveFinished.Add(&shownSubscription,
                                                                 [this] { SetShootingEnabled(true); });
    RefreshCooldowns();
}

void CooldownInventoryController::OnHidden() {
    SetShootingEnabled(false);
    if (settings.weaponsInventory) {
        settings.weaponsInventory->OnWeaponSelected.RemoveAll(&shownSubscription);
        settings.weaponsInventory->OnRefreshed.RemoveAll(&shownSubscription);
    }
    if (settings.vehicle) {
        settings.vehicle->ReadOnlyVehicleEvents().OnMoveStarted.RemoveAll(&shownSubscription);
        settings.vehicle->ReadOnlyVehicleEvents().OnMoveFinished.RemoveAll(&shownSubscription);
    }
    if (selectedCell) {
        selectedCell->SetSelected(false);
    }
    selectedCell = nullptr;
}

void CooldownInventoryController::HandleCellClicked(CooldownCell& cell) {
    const InventoryWeapon* weapon = cell.Weapon().get();
    if (weapon->IsBox()) {
        settings.weaponsInventory->SelectBoxWeapon(weapon);
    } else {
        settings.weaponsInventory->SelectCommonWeapon(weapon);
    }
}

void CooldownInventoryController::HandleWeaponSelected() {
    if (selectedCell) {
        selectedCell->SetSelected(false);
    }
    selectedCell = FindSelectedCell();
    selectedCell->SetSelected(true);
}

void CooldownInventoryController::HandleBoxWeaponsAdded(const InventoryWeapons& weapons) {
    for (const auto& weapon : weapons) {
        boxCells.emplace_back(CreateCell(weapon, *boxCellsRoot));
    }
    RefreshEmptyBoxSlot();
}

void CooldownInventoryController::HandleBoxWeaponsRemoved(const InventoryWeapons& weapons) {
    std::erase_if(boxCells, [&](const engine::Ref<CooldownCell>& cell) {
        const bool removed = std::ranges::find(weapons, cell->Weapon()) != weapons.end();
        if (removed) {
            if (selectedCell == cell) {
                selectedCell = nullptr;
            }
            DestroyCell(*cell);
        }
        return removed;
    });
    RefreshEmptyBoxSlot();
}

void CooldownInventoryController::RefreshCooldowns() {
    for (const auto& cell : currentCells) {
        cell->RefreshCooldown();
    }
}

void CooldownInventoryController::RefreshEmptyBoxSlot() {
    if (emptyBoxSlot) {
        emptyBoxSlot->SetActive(boxCells.empty());
    }
}

void CooldownInventoryController::SetShootingEnabled(bool value) {
    if (shootButton) {
        shootButton->SetInteractable(value);
    }
}

void WeaponsInventoryLoader::Describe(engine::Schema<WeaponsInventoryLoader>& schema) {
    schema.Field("cooldownInventoryTemplate", &WeaponsInventoryLoader::cooldownInventoryTemplate)
        .Field("root", &WeaponsInventoryLoader::root);
}

void WeaponsInventoryLoader::Initialize(const InGameScreenSettings& screenSettings,
                                        const std::vector<game::level::VehicleEntity*>& vehicleEntities) {
    levelFlowEvents = screenSettings.levelFlowEvents;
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

CooldownInventoryController& WeaponsInventoryLoader::GetInventoryController(
    game::level::VehicleEntity& entity) {
    const auto found = createdInventories.find(&entity);
    return found != createdInventories.end() && found->second ? *found->second : CreateInventory(entity);
}

CooldownInventoryController& WeaponsInventoryLoader::CreateInventory(game::level::VehicleEntity& entity) {
    engine::Ref<CooldownInventoryController> panel =
        ObjectCreator::CreateObject(cooldownInventoryTemplate, &root->Object(), nullptr, false);
    GuiInventorySettings settings;
    settings.weaponsInventory = entity.Controller().WeaponsInventory();
    settings.vehicle = entity.Controller();
    settings.levelFlowEvents = levelFlowEvents;
    panel->Initialize(settings);
    panel->SetVisible(false);
    createdInventories[&entity] = panel;
    return *panel;
}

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

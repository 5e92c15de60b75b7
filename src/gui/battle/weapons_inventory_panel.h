#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/enums.h"
#include "game/services/ui/ui_lifecycle_followers.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game::level {
class LevelFlowEvents;
class VehicleEntity;
}  // namespace game::level

namespace game::media {
class SoundPlayer;
}

namespace game::vehicles {
class BaseWeaponsInventory;
class InventoryWeapon;
class VehicleController;
}  // namespace game::vehicles

namespace gui::battle {

struct InGameScreenSettings;

class GuiInventoryException : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// One weapon of the acting ship: its icon, its level and the turns it still needs. A touch picks it.
class CooldownCell final : public engine::Component {
public:
    engine::Event<CooldownCell&> OnClicked;

    static void Describe(engine::Schema<CooldownCell>& schema);

    void Initialize(std::shared_ptr<game::vehicles::InventoryWeapon> weapon,
                    game::media::SoundPlayer* soundPlayer, bool isClickable);
    void Deinitialize();
    const std::shared_ptr<game::vehicles::InventoryWeapon>& Weapon() const { return inventoryWeapon; }
    void RefreshCooldown();
    void SetSelected(bool value);

private:
    void SetAvailable(bool value);
    void HandleClick();

    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> weaponLevel;
    engine::Ref<engine::Text> cooldownText;
    engine::Ref<engine::SceneObject> lockedCell;
    engine::Ref<engine::SceneObject> selectedMark;

    std::shared_ptr<game::vehicles::InventoryWeapon> inventoryWeapon;
    engine::Ref<game::media::SoundPlayer> soundPlayer;
};

// What a panel works with: the ship's inventory and its events.
struct GuiInventorySettings {
    engine::Ref<game::vehicles::BaseWeaponsInventory> weaponsInventory;
    engine::Ref<game::vehicles::VehicleController> vehicle;  // The level may go before the screen has hidden.
    game::GameMode gameMode = game::GameMode::Common;
    engine::Ref<game::level::LevelFlowEvents> levelFlowEvents;
};

// The row of the acting ship's weapons, with its supply-box weapons after them. A touch on a cell selects
// that weapon on the ship; while the ship drives, the fire button rests.
class CooldownInventoryController final : public engine::Component {
public:
    engine::Event<> OnShootButtonClicked;

    static void Describe(engine::Schema<CooldownInventoryController>& schema);

    void Initialize(const GuiInventorySettings& settings);
    void Deinitialize();
    void OnShow();
    void OnHidden();

    bool IsVisible() const;
    void SetVisible(bool value);

private:
    CooldownCell& CreateCell(const std::shared_ptr<game::vehicles::InventoryWeapon>& weapon,
                             engine::RectTransform& root);
    void DestroyCell(CooldownCell& cell);
    CooldownCell& FindSelectedCell() const;
    void HandleCellClicked(CooldownCell& cell);
    void HandleWeaponSelected();
    void HandleBoxWeaponsAdded(const std::vector<std::shared_ptr<game::vehicles::InventoryWeapon>>& weapons);
    void HandleBoxWeaponsRemoved(
        const std::vector<std::shared_ptr<game::vehicles::InventoryWeapon>>& weapons);
    void RefreshCooldowns();
    void RefreshEmptyBoxSlot();
    void SetShootingEnabled(bool value);

    engine::Template<CooldownCell> cellTemplate;
    engine::Ref<engine::RectTransform> currentCellsRoot;
    engine::Ref<engine::RectTransform> boxCellsRoot;
    engine::Ref<engine::SceneObject> emptyBoxSlot;  // Shown while no supply-box weapon is held.
    engine::Ref<engine::Button> shootButton;
    engine::Ref<game::media::SoundPlayer> soundPlayer;

    GuiInventorySettings settings;
    std::vector<engine::Ref<CooldownCell>> currentCells;
    std::vector<engine::Ref<CooldownCell>> boxCells;
    engine::Ref<CooldownCell> selectedCell;
    engine::Owner shownSubscription;  // What lasts from OnShow to OnHidden.
};

// Makes one panel for each ship of a team that shows controls, and destroys them with the screen.
class WeaponsInventoryLoader final : public engine::Component, public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<WeaponsInventoryLoader>& schema);

    void Initialize(const InGameScreenSettings& screenSettings,
                    const std::vector<game::level::VehicleEntity*>& vehicleEntities);
    bool ShouldShowInventoryForTankEntity(const game::level::VehicleEntity& entity) const;
    CooldownInventoryController& GetInventoryController(game::level::VehicleEntity& entity);
    void Deinitialize();
    void OnHidden() override;

private:
    CooldownInventoryController& CreateInventory(game::level::VehicleEntity& entity);

    engine::Template<CooldownInventoryController> cooldownInventoryTemplate;
    engine::Ref<engine::RectTransform> root;

    engine::Ref<game::level::LevelFlowEvents> levelFlowEvents;
    game::GameMode gameMode = game::GameMode::Common;
    std::map<const game::level::VehicleEntity*, engine::Ref<CooldownInventoryController>> createdInventories;
};

}  // namespace gui::battle

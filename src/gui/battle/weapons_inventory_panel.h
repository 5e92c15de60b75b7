#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/enums.h"
#include "game/services/ui/ui_lifecycle_followers.h"

namespace engine {
class Button;
class SceneObject;
class Image;
class RectTransform;
class Text;
struct Sprite;
}  // namespace engine

namespace game::arena {
class LevelFlowEvents;
}  // namespace game::arena

namespace game::level {
class VehicleEntity;
}  // namespace game::level

namespace game::tutorials {
class IUiTutorialController;
}

namespace gui::battle {
class CellAnimatorController;
class XRayIndicatorController;
}  // namespace gui::battle

namespace game::media {
class ILocalizationService;
class SoundPlayer;
}  // namespace game::media

namespace game::vehicles {
class BaseWeaponsInventory;
class InventoryWeapon;
class VehicleController;
}  // namespace game::vehicles

namespace gui::battle {

struct InGameScreenSettings;

// clang-format off
struct GuiInventoryException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// One weapon of the acting ship: its icon and level. A touch picks it. Its look (chosen, hiding) is its
// animator's, through the animator controller.
class BaseInventoryCell : public engine::Component {
public:
    engine::Event<BaseInventoryCell&> OnClicked;
    engine::Event<BaseInventoryCell&> OnHidden;
    // Once, when the cell's animator has begun to run.
    engine::Event<BaseInventoryCell&> OnAnimatorInitialized;

    static void Describe(engine::Schema<BaseInventoryCell>& schema);

    virtual void Initialize(std::shared_ptr<game::vehicles::InventoryWeapon> weapon,
                            game::media::ILocalizationService* localizationService,
                            game::media::SoundPlayer* soundPlayer, bool isClickable);
    void Deinitialize();
    const std::shared_ptr<game::vehicles::InventoryWeapon>& Weapon() const { return inventoryWeapon; }
    virtual void RefreshCooldown() {}
    void SetSelected(bool value);
    // True without an animator: there is nothing to wait for.
    bool IsAnimatorInitialized() const;
    // Raises OnHidden once the animator has played its hiding state, or at once if it has none.
    void PlayHideAnimation();

protected:
    engine::Ref<engine::Button> button;

private:
    void HandleClick();
    void HandleAnimatorInitialized();
    void HandleCellHidden();

    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> weaponLevel;
    engine::Ref<CellAnimatorController> animatorController;

    // An entry of the ship's inventory, which holds it.
    std::shared_ptr<game::vehicles::InventoryWeapon> inventoryWeapon;
    engine::Ref<game::media::SoundPlayer> soundPlayer;
};

// A weapon of the static list, with its name.
class StaticCell final : public BaseInventoryCell {
public:
    static void Describe(engine::Schema<StaticCell>& schema);

    void Initialize(std::shared_ptr<game::vehicles::InventoryWeapon> weapon,
                    game::media::ILocalizationService* localizationService,
                    game::media::SoundPlayer* soundPlayer, bool isClickable) override;

private:
    engine::Ref<engine::Text> weaponName;
};

// How a cooldown cell shows its weapon's rarity: a shell behind the icon and the level badge's colour.
struct ShellRarity {
    static void Describe(engine::Schema<ShellRarity>& schema);

    game::WeaponRarity weaponRarity = game::WeaponRarity::None;
    engine::Asset<engine::Sprite> shellSprite;
    engine::Color shellColor;
};

// A weapon of the cooldown row: while it recharges it is locked and counts its turns down.
class CooldownCell final : public BaseInventoryCell {
public:
    static void Describe(engine::Schema<CooldownCell>& schema);

    void Initialize(std::shared_ptr<game::vehicles::InventoryWeapon> weapon,
                    game::media::ILocalizationService* localizationService,
                    game::media::SoundPlayer* soundPlayer, bool isClickable) override;
    void RefreshCooldown() override;

private:
    void SetAvailable(bool value);

    // A rarity missing from the table shows no shell and a transparent badge.
    void ShowRarity(game::WeaponRarity rarity);

    engine::Ref<engine::Image> shellRarity;
    engine::Ref<engine::Image> levelPanel;
    std::vector<ShellRarity> shellRarities;
    engine::Ref<engine::Text> cooldownText;
    engine::Ref<engine::SceneObject> lockedCell;
    engine::Ref<engine::SceneObject> lockedCellBlackout;
};

// Keeps a row within its panel: when the row is wider than the panel it shrinks to fit, and a narrower row
// keeps its size. A dirty fitter refits on the engine's next fixed step.
class InventoryScaleFitter final : public engine::Component {
public:
    static void Describe(engine::Schema<InventoryScaleFitter>& schema);

    void MarkDirty() { isDirty = true; }
    bool IsDirty() const { return isDirty; }
    void Refresh();
    // Ends a running fit at its end.
    void Deinitialize();

private:
    void FixedUpdate(float fixedDeltaTime) override;

    engine::Ref<engine::RectTransform> target;
    float fitScaleDuration = 0.2f;  // Seconds.
    bool isDirty = false;
};

// What a panel works with: the ship's inventory and its events.
struct GuiInventorySettings {
    engine::Ref<game::vehicles::BaseWeaponsInventory> weaponsInventory;
    engine::Ref<game::vehicles::VehicleController> vehicle;  // The level may go before the screen has hidden.
    engine::Ref<game::media::ILocalizationService> localizationService;
    game::GameMode gameMode = game::GameMode::Common;
    engine::Ref<game::arena::LevelFlowEvents> levelFlowEvents;
    // The battle screen's; it points at the cells while the "in_game" tutorial has parts left.
    std::shared_ptr<game::tutorials::IUiTutorialController> tutorialController;
};

// The acting ship's weapons, with its supply-box weapons after them. A touch on a cell selects that weapon
// on the ship. Each kind of inventory has its own panel.
class BaseInventoryController : public engine::Component {
public:
    engine::Event<> OnShootButtonClicked;

    static void Describe(engine::Schema<BaseInventoryController>& schema);

    virtual void Initialize(const GuiInventorySettings& settings);
    virtual void Deinitialize();
    // Throws GuiInventoryException when the ship's selected weapon has no cell.
    virtual void OnShow();
    virtual void OnHidden();

    bool IsVisible() const;
    void SetVisible(bool value);

protected:
    virtual void HandleBoxWeaponsAdded(
        const std::vector<std::shared_ptr<game::vehicles::InventoryWeapon>>& weapons);
    virtual void HandleBoxWeaponsRemoved(
        const std::vector<std::shared_ptr<game::vehicles::InventoryWeapon>>& weapons);
    virtual void EnableShooting();
    virtual void DisableShooting();
    virtual void HandleWeaponSelection(const game::vehicles::InventoryWeapon& weapon) {}

    const GuiInventorySettings& Settings() const { return settings; }
    const std::vector<engine::Ref<BaseInventoryCell>>& CurrentCells() const { return currentCells; }
    engine::Owner shownSubscription;  // What lasts from OnShow to OnHidden.

private:
    BaseInventoryCell& CreateCell(const std::shared_ptr<game::vehicles::InventoryWeapon>& weapon,
                                  engine::RectTransform& root);
    void DestroyCell(BaseInventoryCell& cell);
    BaseInventoryCell& FindSelectedCell() const;
    void HandleCellClicked(BaseInventoryCell& cell);
    void HandleWeaponSelected();
    void HandleCellAnimatorInitialized(BaseInventoryCell& cell);
    void PlayAutoSelection();
    void RefreshEmptyBoxSlot();

    engine::Template<BaseInventoryCell> cellTemplate;
    engine::Ref<engine::RectTransform> currentCellsRoot;
    engine::Ref<engine::RectTransform> boxCellsRoot;
    engine::Ref<engine::SceneObject> emptyBoxSlot;  // Shown while no supply-box weapon is held.
    engine::Ref<engine::Button> shootButton;
    engine::Ref<game::media::SoundPlayer> soundPlayer;
    engine::Ref<XRayIndicatorController> xRayIndicatorController;  // Optional.
    engine::Template<> tutorialTemplate;  // The hint over the last weapon while the tutorial asks for one.

    GuiInventorySettings settings;
    std::vector<engine::Ref<BaseInventoryCell>> currentCells;
    std::vector<engine::Ref<BaseInventoryCell>> boxCells;
    engine::Ref<BaseInventoryCell> selectedCell;
    // The shown ship's cell waits for its animator before it looks chosen.
    bool shouldAutoSelectCell = false;
};

// One weapon button with the selected weapon's icon; it opens the list of all the ship's weapons, and a pick
// closes it again. While the ship drives, the button rests.
class StaticInventoryController final : public BaseInventoryController {
public:
    static void Describe(engine::Schema<StaticInventoryController>& schema);

    void OnShow() override;
    void OnHidden() override;
    bool IsInventoryOpened() const;

protected:
    void EnableShooting() override;
    void DisableShooting() override;
    void HandleWeaponSelection(const game::vehicles::InventoryWeapon& weapon) override;

private:
    void SetInventoryOpened(bool value);
    void ShowWeaponIcon(const game::vehicles::InventoryWeapon& weapon);

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::SceneObject> inventoryPanel;
    engine::Ref<engine::Button> weaponButton;
    engine::Ref<engine::Image> weaponIconImage;
};

// The row of the ship's weapons, each counting the turns it still needs. The row shrinks to fit its panel.
class CooldownInventoryController final : public BaseInventoryController {
public:
    static void Describe(engine::Schema<CooldownInventoryController>& schema);

    void OnShow() override;
    void OnHidden() override;

protected:
    void HandleBoxWeaponsAdded(
        const std::vector<std::shared_ptr<game::vehicles::InventoryWeapon>>& weapons) override;
    void HandleBoxWeaponsRemoved(
        const std::vector<std::shared_ptr<game::vehicles::InventoryWeapon>>& weapons) override;

private:
    void RefreshCooldowns();
    void RefitRow();

    engine::Ref<engine::RectTransform> rebuildingLayout;
    engine::Ref<InventoryScaleFitter> inventoryScaleFitter;
};

// Which panel a kind of inventory gets, and where.
struct InventoryControllerByType {
    static void Describe(engine::Schema<InventoryControllerByType>& schema);

    game::InventoryType type = game::InventoryType::None;
    engine::Ref<engine::RectTransform> root;
    engine::Template<BaseInventoryController> controller;
};

// Makes one panel for each ship of a team that shows controls, and destroys them with the screen.
class WeaponsInventoryLoader final : public engine::Component, public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<WeaponsInventoryLoader>& schema);

    // Without a tutorial controller the panels get one with no parts.
    void Initialize(const InGameScreenSettings& screenSettings,
                    const std::vector<game::level::VehicleEntity*>& vehicleEntities,
                    std::shared_ptr<game::tutorials::IUiTutorialController> tutorialController = {});
    bool ShouldShowInventoryForTankEntity(const game::level::VehicleEntity& entity) const;
    BaseInventoryController& GetInventoryController(game::level::VehicleEntity& entity);
    void Deinitialize();
    void OnHidden() override;
    // Two entries for one kind of inventory: only the first would ever be used.
    bool ContainsDuplicates() const;

private:
    // Throws GuiInventoryException when no entry fits the ship's kind of inventory.
    BaseInventoryController& CreateInventory(game::level::VehicleEntity& entity);

    std::vector<InventoryControllerByType> inventoryControllers;

    engine::Ref<game::arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<game::media::ILocalizationService> localizationService;
    game::GameMode gameMode = game::GameMode::Common;
    // Shared with the battle screen and each ship's panel, which point at the cells.
    std::shared_ptr<game::tutorials::IUiTutorialController> tutorialController;
    std::map<const game::level::VehicleEntity*, engine::Ref<BaseInventoryController>> createdInventories;
};

}  // namespace gui::battle

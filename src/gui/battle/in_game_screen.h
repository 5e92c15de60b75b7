#pragma once

#include "game/media/sound_config.h"
#include "game/services/ui/ui_item.h"
#include "gui/battle/in_game_screen_settings.h"

namespace engine {
class Button;
}  // namespace engine

namespace gui::battle {

class ActivateWeaponHelperOverlay;
class AimController;
class AimInfoOverlay;
class BaseInventoryController;
class FuelBarController;
class HpBarController;
class HpInfoOverlayLayer;
class MoveController;
class PerfectController;
class PointersController;
class ScreenAffectsController;
class WeaponsInventoryLoader;

// "In_Game_Screen": the player's view of a running battle. It carries the aim and move joysticks, the
// acting ship's weapons, both sides' health and the fuel, and reports the menu and exit buttons through
// its settings. It never drives the battle: shots are asked of the acting ship.
class CommonInGameScreen final : public game::services::UiItem<CommonInGameScreenSettings> {
public:
    static void Describe(engine::Schema<CommonInGameScreen>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<CommonInGameScreenSettings>& settings) override;

    void ShowInventory(game::level::VehicleEntity& entity);
    void HideActiveInventory();
    void ShowPlayerControls();
    void HidePlayerControls();

protected:
    void OnShow() override;
    void OnShown() override;
    void OnHidden() override;

private:
    void HandlePlayerActionStarted(game::level::VehicleEntity* entity);
    void HandlePlayerActionCompleted();
    void HandleShootRequested();

    engine::Ref<MoveController> moveController;
    engine::Ref<AimController> aimController;
    engine::Ref<AimInfoOverlay> aimInfoOverlay;
    engine::Ref<FuelBarController> fuelBarController;
    engine::Ref<WeaponsInventoryLoader> inventoryLoader;
    engine::Ref<HpBarController> hpBarController;
    engine::Ref<engine::Button> exitButton;
    engine::Ref<engine::Button> menuButton;
    engine::Ref<PerfectController> perfectController;
    engine::Ref<HpInfoOverlayLayer> hpInfoOverlayLayer;
    engine::Ref<PointersController> pointersController;
    engine::Ref<ScreenAffectsController> screenAffectsController;
    engine::Ref<ActivateWeaponHelperOverlay> activateWeaponHelperOverlay;
    // Rung as the player's controls come up for a turn.
    engine::Asset<game::media::SoundConfig> turnStartSound;

    engine::Ref<BaseInventoryController> activeInventory;
};

}  // namespace gui::battle

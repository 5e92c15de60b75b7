/*
 * Runs the in-battle screen by joining player controls to level events. Initialize hands the
 * shared settings to the child controllers, and OnShow subscribes to the turn, shoot and button
 * events. When a turn starts, the acting ship's inventory panel becomes activeInventory, and the
 * joysticks appear if that ship's controls are visible to the player; the turn's end hides both.
 * Shoot requests from the joystick and the panel meet in one handler, which passes them to the
 * acting ship. OnHidden undoes the subscriptions and releases the panel before the loader is
 * deinitialized.
 */
#include "gui/battle/in_game_screen.h"

#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/media/sound_manager.h"
#include "game/overrides/cheat_events.h"
#include "game/services/cached_services.h"
#include "game/tutorials/tutorial_service.h"
#include "game/tutorials/ui_tutorials.h"
#include "gui/battle/aim_controller.h"
#include "gui/battle/battle_gui_helpers.h"
#include "gui/battle/battle_indicators.h"
#include "gui/battle/battle_overlays.h"
#include "gui/battle/hp_info_overlay.h"
#include "gui/battle/move_controller.h"
#include "gui/battle/perfect_controller.h"
#include "gui/battle/weapons_inventory_panel.h"

namespace gui::battle {

using game::level::VehicleEntity;

void CommonInGameScreen::Describe(engine::Schema<CommonInGameScreen>& schema) {
    schema.Base<UiBaseItem>()
        .Field("moveController", &CommonInGameScreen::moveController)
        .Field("aimController", &CommonInGameScreen::aimController)
        .Field("aimInfoOverlay", &CommonInGameScreen::aimInfoOverlay)
        .Field("fuelBarController", &CommonInGameScreen::fuelBarController)
        .Field("inventoryLoader", &CommonInGameScreen::inventoryLoader)
        .Field("hpBarController", &CommonInGameScreen::hpBarController)
        .Field("exitButton", &CommonInGameScreen::exitButton)
        .Field("menuButton", &CommonInGameScreen::menuButton)
        .Field("perfectController", &CommonInGameScreen::perfectController)
        .Field("hpInfoOverlayLayer", &CommonInGameScreen::hpInfoOverlayLayer)
        .Field("pointersController", &CommonInGameScreen::pointersController)
        .Field("screenAffectsController", &CommonInGameScreen::screenAffectsController)
        .Field("activateWeaponHelperOverlay", &CommonInGameScreen::activateWeaponHelperOverlay)
        .Field("turnStartSound", &CommonInGameScreen::turnStartSound);
}

void CommonInGameScreen::Initialize(const std::string& itemAlias,
                                    const std::shared_ptr<CommonInGameScreenSettings>& screenSettings) {
    // The settings go to the base class first, because everything below reads them back through
    // ItemSettings().
    UiItem::Initialize(itemAlias, screenSettings);
    CommonInGameScreenSettings& settings = ItemSettings();
    game::arena::LevelFlowEvents& events = *settings.levelFlowEvents;
    auto& rectangle = *Object().GetComponent<engine::RectTransform>();
    aimController->Initialize(events);
    moveController->Initialize(events);
    aimInfoOverlay->Initialize(settings.aimOverlaySettings, rectangle);
    fuelBarController->Initialize(events);
    // Components tested for null in this method are optional parts of the screen; the others are
    // dereferenced directly and have to be assigned.
    if (pointersController) {
        pointersController->Initialize(settings.pointersSettings, rectangle);
    }
    // Needs both the component and its event source, so a battle without affect events leaves the
    // controller uninitialized. The perfect controller below follows the same rule.
    if (screenAffectsController && settings.affectEvents) {
        screenAffectsController->Initialize(*settings.affectEvents, *settings.teamManager);
    }
    if (perfectController && settings.perfectEvents) {
        perfectController->Initialize(*settings.perfectEvents);
    }
    inventoryLoader->Initialize(settings, settings.teamManager->AllVehicleEntities());
    if (hpInfoOverlayLayer) {
        hpInfoOverlayLayer->Initialize(events, *settings.teamManager, settings.levelType,
                                       settings.hpOverlaySettings);
    }
    if (activateWeaponHelperOverlay) {
        activateWeaponHelperOverlay->Initialize(events);
    }
    // Starts with the joysticks hidden; they wait for HandlePlayerActionStarted to bring them up
    // for a ship whose controls are visible.
    HidePlayerControls();
    hpBarController->Initialize(settings.hpBarSettings);
}

void CommonInGameScreen::OnShow() {
    UiItem::OnShow();
    CommonInGameScreenSettings& settings = ItemSettings();
    settings.levelFlowEvents->OnPlayerActionStarted.Add(this, &CommonInGameScreen::HandlePlayerActionStarted);
    settings.levelFlowEvents->OnPlayerActionCompleted.Add(this,
                                                          &CommonInGameScreen::HandlePlayerActionCompleted);
    aimController->OnShootRequested.Add(this, &CommonInGameScreen::HandleShootRequested);
    // The developers' recording switch hides the whole screen, and shows it again.
    game::overrides::UaTab().OnChangeUiVisibility.Add(
        this, [this](bool visible) { GetCanvasGroup().SetAlpha(visible ? 1 : 0); });
    // A new player first learns the battle screen whole; leaving comes once its tutorial is done.
    const auto tutorial = game::services::CachedServices::TutorialService();
    if (tutorial && tutorial->ShouldShowUiTutorial(game::tutorials::UiTutorialSequenceIds::InGame)) {
        exitButton->Object().SetActive(false);
    }
    exitButton->OnClick.Add(this, [this] {
        // The callback is looked up at the time of the click, so one assigned to the settings
        // after OnShow is still used, and an empty one is ignored.
        if (ItemSettings().onExitButtonClicked) {
            ItemSettings().onExitButtonClicked();
        }
    });
    if (menuButton) {
        menuButton->OnClick.Add(this, [this] {
            if (ItemSettings().onMenuButtonClicked) {
                ItemSettings().onMenuButtonClicked();
            }
        });
    }
}

void CommonInGameScreen::OnShown() {
    UiItem::OnShown();
    if (ItemSettings().onShown) {
        ItemSettings().onShown();
    }
}

void CommonInGameScreen::OnHidden() {
    // Uses the shared pointer rather than ItemSettings() because the settings, or the events in
    // them, may be absent by the time the screen hides.
    if (const auto& settings = SharedItemSettings(); settings && settings->levelFlowEvents) {
        settings->levelFlowEvents->OnPlayerActionStarted.RemoveAll(this);
        settings->levelFlowEvents->OnPlayerActionCompleted.RemoveAll(this);
    }
    aimController->OnShootRequested.RemoveAll(this);
    game::overrides::UaTab().OnChangeUiVisibility.RemoveAll(this);
    exitButton->OnClick.RemoveAll(this);
    if (menuButton) {
        menuButton->OnClick.RemoveAll(this);
    }
    // Must precede the loader's Deinitialize, as activeInventory is a panel obtained from that
    // loader and still has to be hidden and unsubscribed. It does nothing if the last turn already
    // ended.
    HideActiveInventory();
    inventoryLoader->Deinitialize();
    UiItem::OnHidden();
}

void CommonInGameScreen::HandlePlayerActionStarted(VehicleEntity* entity) {
    // An action can start with no entity; the inventory and controls are then left as they are.
    if (!entity) {
        return;
    }
    // The panel is prepared for every acting ship that should have one, whereas the joysticks and
    // the turn sound depend on the controls being visible.
    ShowInventory(*entity);
    if (IsControlsVisible(*entity)) {
        ShowPlayerControls();
        if (turnStartSound) {
            game::media::PlayIfPresent(turnStartSound);
        }
    }
}

void CommonInGameScreen::HandlePlayerActionCompleted() {
    HidePlayerControls();
    HideActiveInventory();
}

void CommonInGameScreen::ShowInventory(VehicleEntity& entity) {
    // Only one panel may be active, so each ShowInventory has to be followed by
    // HideActiveInventory before the next. Two action starts without a completion between them end
    // in this exception if the first one opened a panel.
    if (activeInventory) {
        throw GuiInventoryException("Active inventory already exists");
    }
    // Leaves activeInventory null, which HideActiveInventory accepts at the end of the turn.
    if (!inventoryLoader->ShouldShowInventoryForTankEntity(entity)) {
        return;
    }
    BaseInventoryController& panel = inventoryLoader->GetInventoryController(entity);
    // A ship whose controls aren't visible still gets its panel shown, subscribed and stored as
    // active, but kept out of sight, so the turn's end handles both cases alike.
    panel.SetVisible(IsControlsVisible(entity));
    panel.OnShow();
    panel.OnShootButtonClicked.Add(this, &CommonInGameScreen::HandleShootRequested);
    activeInventory = panel;
}

void CommonInGameScreen::HideActiveInventory() {
    if (!activeInventory) {
        return;
    }
    activeInventory->OnHidden();
    // Panels come from the loader and may be asked for again on a later turn. Without this removal
    // the handler would be added a second time and one press would request two shots.
    activeInventory->OnShootButtonClicked.RemoveAll(this);
    activeInventory->SetVisible(false);
    // Clearing the reference makes a repeated call harmless and lets the next ShowInventory
    // through.
    activeInventory = nullptr;
}

void CommonInGameScreen::ShowPlayerControls() {
    moveController->SetHidden(false);
    aimController->SetHidden(false);
}

void CommonInGameScreen::HidePlayerControls() {
    // Both joysticks are switched together here and in ShowPlayerControls, so neither stays usable
    // alone.
    moveController->SetHidden(true);
    aimController->SetHidden(true);
}

// The fire button and a release of the aim joystick ask the same of the acting ship.
void CommonInGameScreen::HandleShootRequested() {
    game::level::TeamManager& teams = *ItemSettings().teamManager;
    // The ship is looked up at each request instead of being remembered from the turn's start, so
    // a request that arrives when nobody is acting is dropped.
    VehicleEntity* entity = teams.ActingVehicleEntity();
    if (!entity) {
        return;
    }
    game::vehicles::VehicleController& vehicle = entity->Controller();
    // The shot carries the ship's relative X position, which its own team works out from the
    // controller.
    vehicle.RequestShot(entity->GetTeam().GetVehicleControllerRelativePositionX(vehicle));
}

}  // namespace gui::battle

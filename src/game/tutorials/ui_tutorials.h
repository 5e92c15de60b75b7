#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/owner.h"
#include "engine/scene/template.h"
#include "game/services/ui/ui_lifecycle_followers.h"

namespace engine {
class SceneObject;
}

// Screen tutorials: a named sequence of parts, each pointing at one interface element by its alias. A screen
// runs the parts that belong to it, in order, and a part ends when the screen reports that its element was
// used. Completion is kept in the tutorial's preferences, part by part.
namespace game::tutorials {

class ITutorialService;

// The ids of the screen tutorials, as the content names them.
namespace UiTutorialSequenceIds {
inline constexpr auto Upgrades = "upgrades";
inline constexpr auto PostUpgrades = "post_upgrades";
inline constexpr auto Progression = "progression";
inline constexpr auto PostProgression = "post_progression";
inline constexpr auto FirstWinResult = "first_win_result";
inline constexpr auto SecondWinResult = "second_win_result";
inline constexpr auto InGame = "in_game";
inline constexpr auto Store = "store";
}  // namespace UiTutorialSequenceIds

// The ids of the screen tutorials' steps, as the content names them.
namespace UiTutorialPartIds {
inline constexpr auto UpgradesOpenShipSelectionScreen = "upgrades_open_ship_selection_screen";
inline constexpr auto UpgradesOpenUpgradesScreen = "upgrades_open_upgrades_screen";
inline constexpr auto UpgradesSelectSlot = "upgrades_select_slot";
inline constexpr auto UpgradesSelectWeapon = "upgrades_select_weapon";
inline constexpr auto UpgradesEquipWeapon = "upgrades_equip_weapon";
inline constexpr auto UpgradesCloseUpgradePopup = "upgrades_close_upgrade_popup";
inline constexpr auto UpgradesPickShip = "upgrades_pick_ship";
inline constexpr auto PostUpgradesPlay = "post_upgrades_play";
inline constexpr auto ProgressionOpenProgressionScreen = "progression_open_progression_screen";
inline constexpr auto ProgressionGetSecondRewardComplete = "progression_get_second_reward_complete";
inline constexpr auto ProgressionGetFirstRewardStart = "progression_get_first_reward_start";
inline constexpr auto ProgressionGetFirstRewardComplete = "progression_get_first_reward_complete";
inline constexpr auto ProgressionCloseProgressionScreen = "progression_close_progression_screen";
inline constexpr auto PostProgressionPlay = "post_progression_play";
inline constexpr auto FirstWinResultOpenChest = "first_win_result_open_chest";
inline constexpr auto FirstWinResultGetChestRewardComplete = "first_win_result_get_chest_reward_complete";
inline constexpr auto FirstWinResultClickMainMenuButton = "first_win_result_click_main_menu_button";
inline constexpr auto SecondWinResultClickMainMenuButton = "second_win_result_click_main_menu_button";
inline constexpr auto InGameSelectWeapon = "in_game_select_weapon";
inline constexpr auto StoreOpenStoreScreen = "store_open_store_screen";
inline constexpr auto StoreOpenChest = "store_open_chest";
inline constexpr auto StoreConfirmPurchase = "store_confirm_purchase";
}  // namespace UiTutorialPartIds

// The aliases under which screens register the elements that parts point at, and report their use.
namespace UiTutorialElementAliases {
inline constexpr auto MainScreenShipSelection = "main_screen_ship_selection_button";
inline constexpr auto ShipSelectionScreenUpgrades = "ship_selection_screen_upgrades_button";
inline constexpr auto UpgradeScreenSelectSlot = "upgrade_screen_select_slot_button";
inline constexpr auto UpgradeScreenSelectWeapon = "upgrade_screen_select_weapon_button";
inline constexpr auto UpgradePopupEquipWeapon = "upgrade_popup_equip_weapon_button";
inline constexpr auto UpgradePopupClose = "upgrade_popup_close_button";
inline constexpr auto UpgradeScreenPickShip = "upgrade_screen_pick_ship_button";
inline constexpr auto MainScreenPlay = "main_screen_play_button";
inline constexpr auto MainScreenProgression = "main_screen_progression_button";
inline constexpr auto ProgressionScreenFirstReward = "progression_screen_first_reward_button";
inline constexpr auto ProgressionScreenWaitReward = "progression_screen_wait_reward";
inline constexpr auto ProgressionScreenClose = "progression_screen_close_button";
inline constexpr auto WinResultScreenMainMenuButton = "win_result_screen_main_menu_button";
inline constexpr auto WinResultScreenWaitReward = "win_result_screen_wait_reward";
inline constexpr auto WinResultScreenChestButton = "win_result_screen_chest_button";
inline constexpr auto InGameSelectWeaponCell = "in_game_select_weapon_cell";
inline constexpr auto MainScreenStoreButton = "main_screen_store_button";
inline constexpr auto StoreScreenChestButton = "store_screen_chest_button";
inline constexpr auto StoreConfirmPurchaseButton = "store_confirm_purchase_button";
}  // namespace UiTutorialElementAliases

// For a part that first makes its own copy of something to press: where and from what.
struct TutorialInstantiateSettings {
    engine::Ref<engine::SceneObject> parent;
    engine::Template<> tutorialTemplate;
};

// What a screen talks to while it hosts a tutorial. Every operation is harmless when no part is left.
class IUiTutorialController : public services::IUiShowable {
public:
    virtual bool NoTutorialsLeft() const = 0;
    // The element of that alias was used; the active part ends when it is its own.
    virtual void ReportTrigger(const std::string& uiElementAlias) = 0;
    // Ends the active part as completed and takes its highlight away.
    virtual void HideActiveTutorial() = 0;
    // Takes the active part's highlight away without completing it.
    virtual void ResetActiveHighlight() = 0;
    // Throws UiTutorialException for a part that makes no copy of its own.
    virtual void SetInstantiateSettings(const std::string& partId, TutorialInstantiateSettings settings) = 0;
};

// The controller of a screen without a tutorial.
class EmptyUiController final : public IUiTutorialController {
public:
    bool NoTutorialsLeft() const override { return true; }
    void ReportTrigger(const std::string& /*uiElementAlias*/) override {}
    void HideActiveTutorial() override {}
    void ResetActiveHighlight() override {}
    void SetInstantiateSettings(const std::string& /*partId*/,
                                TutorialInstantiateSettings /*settings*/) override {}
    void OnShow() override {}
};

// One part on its screen: shown as a highlight of its element through the tutorial service.
class BasicUiTutorial : public services::IUiShowable, public services::IUiHiddenable {
public:
    BasicUiTutorial(std::string sequenceId, std::string partId, std::string uiElementAlias,
                    ITutorialService& tutorialService)
        : sequenceId(std::move(sequenceId)),
          partId(std::move(partId)),
          uiElementAlias(std::move(uiElementAlias)),
          tutorialService(tutorialService) {}

    const std::string& SequenceId() const { return sequenceId; }
    const std::string& PartId() const { return partId; }
    const std::string& UiElementAlias() const { return uiElementAlias; }

    void OnShow() override;
    void OnHidden() override;

protected:
    std::string sequenceId;
    std::string partId;
    std::string uiElementAlias;
    ITutorialService& tutorialService;  // A service, which outlives every screen.
};

// A part that makes its own object on the screen (such as a copy of the button to press) and highlights
// that; the object goes with the part.
class InstantiatingUiTutorial final : public BasicUiTutorial {
public:
    using BasicUiTutorial::BasicUiTutorial;

    void SetInstantiateSettings(TutorialInstantiateSettings settings) {
        instantiateSettings = std::move(settings);
    }

    void OnShow() override;
    void OnHidden() override;

private:
    std::optional<TutorialInstantiateSettings> instantiateSettings;
    engine::Ref<engine::SceneObject> tutorialInstance;
};

// Runs the given parts of one sequence on one screen, one after another, and marks each complete as it ends.
class UiTutorialController final : public IUiTutorialController {
public:
    // Throws UiTutorialException for a part that the sequence lacks.
    UiTutorialController(std::string sequenceId, const std::vector<std::string>& tutorialPartIds,
                         ITutorialService& tutorialService);

    bool NoTutorialsLeft() const override { return noTutorialsLeft; }
    // Starts again at the first part.
    void OnShow() override;
    void ReportTrigger(const std::string& uiElementAlias) override;
    void HideActiveTutorial() override;
    void ResetActiveHighlight() override;
    void SetInstantiateSettings(const std::string& partId, TutorialInstantiateSettings settings) override;

private:
    void ShowNextTutorial();
    BasicUiTutorial* ActiveTutorial() const;

    std::string sequenceId;
    ITutorialService& tutorialService;
    std::vector<std::unique_ptr<BasicUiTutorial>> tutorials;
    int activeIndex = 0;
    bool noTutorialsLeft = true;
};

// What a flow state passes on to the screen it shows.
struct TutorialSettings {
    // Shared with the screen and its parts, which each point at what the tutorial shows.
    std::shared_ptr<IUiTutorialController> tutorialController;
};

// Makes the controller that a screen talks to for its tutorial.
namespace UiTutorialControllerInitializer {
// The settings' controller, or one that does nothing.
std::shared_ptr<IUiTutorialController> Initialize(const std::shared_ptr<TutorialSettings>& settings);
}  // namespace UiTutorialControllerInitializer

// A flow state that shows a screen able to host a tutorial keeps the settings it was given for it; a tutorial
// sets them before the state is entered.
class ITutorialScreenState {
public:
    virtual ~ITutorialScreenState() = default;
    const std::shared_ptr<TutorialSettings>& GetTutorialSettings() const { return tutorialSettings; }
    void SetTutorialSettings(std::shared_ptr<TutorialSettings> settings) {
        tutorialSettings = std::move(settings);
    }

protected:
    // Made by the tutorial's state, shared with the settings of the screen it shows.
    std::shared_ptr<TutorialSettings> tutorialSettings;
};

}  // namespace game::tutorials

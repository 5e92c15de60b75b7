/*
 * Builds the page that steers battles. Most widgets write into the shared developer overrides,
 * which other code reads when it needs them, while the kill, low HP and box buttons raise events
 * for whoever has subscribed. Ending a level is a two-step matter: a dropdown stores the wanted
 * result in state kept outside the page, and the button then passes it to the running level. The
 * played-battles input is the exception that changes the player's saved preferences.
 */
#include <fmt/format.h>

#include "engine/core/global.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/level.h"
#include "game/battle/level/level_manager.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/overrides/cheat_events.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
#include "tools/cheat_panel/tabs.h"
#include "tools/dev_menu/widget_models.h"

namespace tools::cheat_panel {
namespace {

using game::overrides::DevOverrides;
namespace CachedServices = game::services::CachedServices;

// Sits in front of the vehicle ids in the right tank's dropdown, so the real ids start at index 1.
constexpr auto DefaultTankOption = "[Default Tank]";

// The panel's result for "Level" ("Complete"), kept for the whole run.
struct GameplayTabState {
    // None is the state before anything is chosen, and the "Complete" button refuses it.
    game::LevelResultType levelSuccess = game::LevelResultType::None;
};

// Held by the engine and not by the page, so the handlers can reach it without capturing anything
// and a rebuilt page starts from the last choice.
GameplayTabState& State() {
    return engine::Global<GameplayTabState>();
}

}  // namespace

void GameplayTab::Create(int index) {
    BaseTab::Create(index);
    AddSeparator("GAMEPLAY");
    game::overrides::OverrideDevContentProperties& overrides = DevOverrides();
    game::overrides::GameplayTabEvents& events = game::overrides::GameplayTab();

    AddSeparator("Level Settings");
    // The dropdown works with positions and the enum with values, and the two are cast straight
    // into each other. This holds only while the options are listed in the order of the enum's
    // values, starting at 0 and without gaps. The inventory and movement dropdowns further down
    // depend on the same rule.
    AddDropdown("Level success", EnumOptions<game::LevelResultType>(), static_cast<int>(State().levelSuccess),
                [](int chosen) { State().levelSuccess = static_cast<game::LevelResultType>(chosen); });
    AddButton("Level", "Complete", [] {
        const auto levelManager = CachedServices::LevelManager();
        // Either the manager or its current level can be missing, for instance outside a battle.
        // Both cases end as a null level, and the button then does nothing.
        game::level::BaseLevel* level = levelManager ? levelManager->CurrentLevel() : nullptr;
        if (!level) {
            return;
        }
        // The game has no ending for a battle without a result.
        if (State().levelSuccess == game::LevelResultType::None) {
            Tell("Choose a result under Level success first.");
            return;
        }
        // Reached only with a level present and a result chosen, so the level's flow events always
        // receive something other than None.
        level->GetLevelFlowEvents().FinishLevel(State().levelSuccess);
    });
    // Not kept in "ua_data.json": brought back at a later start, it would undo the battles played since.
    AddIntInput(
        "Level number (Press enter to apply)", "Press enter to apply", 0,
        [](int number) {
            // 1 is the smallest number accepted: 0 or -3 gives the message and leaves the
            // preferences untouched, while 5 is stored unchanged as the count of played battles.
            if (number < 1) {
                Tell("Level number can't be less than one.");
                return;
            }
            CachedServices::PlayerPrefs()->Common().SetPlayedBattlesCount(number);
        },
        false);

    AddSeparator("Tanks Settings");
    // Friendly fire is read and written through static functions of the overrides class, so the
    // setter is handed over directly and no captured object is needed.
    AddSwitch("Enabled friendly fire", game::overrides::OverrideDevContentProperties::IsFriendlyFireEnabled(),
              &game::overrides::OverrideDevContentProperties::SetFriendlyFireEnabled);
    AddSwitch("Left tank is Player?", true,
              [&overrides](bool isOn) { overrides.left.isPlayerControlled = isOn; });
    AddSwitch("Right tank is Player?", false,
              [&overrides](bool isOn) { overrides.right.isPlayerControlled = isOn; });
    std::vector<std::string> tankIds{DefaultTankOption};
    for (std::string& id : CachedServices::Tanks()->GetAllVehicleIds(false)) {
        tankIds.push_back(std::move(id));
    }
    // The handler captures its own copy of the list, since the local vector is gone by the time a
    // choice is made. The position must match the list shown, and at() throws if it lies outside
    // it.
    AddDropdown("Right tank id", tankIds, 0,
                [&overrides, tankIds](int chosen) { overrides.right.tankId = tankIds.at(chosen); });
    AddIntInput("Left tank upgrades Level", "", 1,
                [&overrides](int level) { overrides.left.tankUpgradesLevel = level; });
    AddIntInput("Left tank promotion", "", 0,
                [&overrides](int promotion) { overrides.left.tankPromotion = promotion; });
    AddIntInput("Right tank upgrades Level", "", 1,
                [&overrides](int level) { overrides.right.tankUpgradesLevel = level; });
    AddIntInput("Right tank promotion", "", 0,
                [&overrides](int promotion) { overrides.right.tankPromotion = promotion; });
    AddDropdown("All tanks inventory type", EnumOptions<game::InventoryType>(), 0, [&overrides](int chosen) {
        overrides.currentInventoryType = static_cast<game::InventoryType>(chosen);
    });
    // The page doesn't touch the tanks itself. These buttons only raise an event, so what happens,
    // if anything, depends on the listeners subscribed at that moment.
    AddButton("Current Tank", "Kill", [&events] { events.OnCurrentTankKillRequested.Raise(); });
    AddButton("Opponent Tank", "Kill", [&events] { events.OnOpponentTankKillRequested.Raise(); });
    AddButton("Opponent Tanks", "Kill All", [&events] { events.OnOpponentTanksKillRequested.Raise(); });
    AddButton("Current Tank", "Set Low HP", [&events] { events.OnCurrentTankSetLowHPRequested.Raise(); });
    AddButton("Opponent Tanks", "Set Opponents Low HP",
              [&events] { events.OnOpponentTanksSetLowHPRequested.Raise(); });

    AddSeparator("Ai [BOT] Settings");
    AddIntInput("Ai Step Length", "", 2, [&overrides](int length) { overrides.aiStepLength = length; });
    // Shared by the AI weights below, whose overrides are optional: an empty one means that no
    // value has been set from here. The handler captures the target by reference, which binds it
    // to the field inside the overrides and not to this helper's parameter, so it stays valid
    // after Create has returned.
    const auto aiInput = [](std::string label, float start, std::optional<float>& target) {
        AddFloatInput(std::move(label), "", start, [&target](float value) { target = value; });
    };
    // The number is what the input starts with, and this call doesn't itself store it in the
    // override. Entering 5 here makes aiAngleSpread hold 5. To add another weight, give it an
    // optional float in the overrides and one more line like these.
    aiInput("Ai Angle Spread", 8, overrides.aiAngleSpread);
    aiInput("Ai Force Spread", 0.06f, overrides.aiStrengthSpread);
    aiInput("Point Selection Accuracy", 1, overrides.aiPointSelectionAccuracy);
    aiInput("Ai WeaponBox Weight", 2, overrides.aiWeaponBoxWeight);
    aiInput("Ai Point Aim Weight", 4, overrides.aiPointAimWeight);
    aiInput("Ai Mine Weight", -1, overrides.aiMineWeight);
    aiInput("Ai Affect Weight", -1, overrides.aiAffectWeight);
    aiInput("Ai Bonus Box Weight", 3, overrides.aiBonusBoxWeight);
    aiInput("Ai Damaged Tank Weight", 0, overrides.aiDamagedTankWeight);
    aiInput("Ai Distance Priority Weight", 1, overrides.aiDistancePriorityWeight);
    aiInput("Ai Near Enemy Distance Weight", -10, overrides.aiNearEnemyDistanceWeight);
    aiInput("Ai Min Tank World Distance", 20, overrides.aiMinTankWorldDistance);
    AddDropdown("Ai movement types", EnumOptions<game::MoveType>(), 0,
                [&overrides](int chosen) { overrides.moveType = static_cast<game::MoveType>(chosen); });

    AddSeparator("Box Settings");
    // Captures the page because the box type is read from its member at the click. The page must
    // therefore live as long as the button.
    AddButton("Box", "Spawn", [this, &events] {
        events.OnBoxSpawnRequested.Raise(
            game::overrides::BonusBoxDebugData{.bonusBoxType = currentBonusBoxType});
    });

    AddSeparator("Other Settings");
    // The id is stored as typed, with no check here. Recognizing a wrong id is left to the code
    // that reads the override; the terrain id below works the same way.
    AddTextInput("Color scheme", "Enter color scheme id. Enter wrong id to reset.",
                 [&overrides](const std::string& id) { overrides.colorSchemeId = id; });
    AddIntInput("Max animals count", "Enter terrain max animal count", 4,
                [&overrides](int count) { overrides.terrainAnimalMaxCount = count; });
    AddVector2("Destructible terrain offset", {0, 0},
               [&overrides](engine::Vec2 offset) { overrides.destructibleTerrainOffset = offset; });
    AddIntInput("No spawn extent", "Enter no spawn extent", 50,
                [&overrides](int extent) { overrides.noSpawnExtent = extent; });
    AddTextInput("Pre-assembled terrain", "Enter terrain id. Enter wrong id to reset.",
                 [&overrides](const std::string& id) { overrides.preAssembledTerrainId = id; });
    // These four switches take their starting position from the override itself, so a rebuilt page
    // shows the current state and not a fixed default.
    AddSwitch("Enable background", overrides.enableBackground.IsOn(),
              [&overrides](bool isOn) { overrides.enableBackground.Set(isOn); });
    AddSwitch("Enable on-terrain affects VFX", overrides.enableTerrainAffectsVfx.IsOn(),
              [&overrides](bool isOn) { overrides.enableTerrainAffectsVfx.Set(isOn); });
    AddSwitch("Enable UI affects VFX", overrides.enableUiAffectsVfx.IsOn(),
              [&overrides](bool isOn) { overrides.enableUiAffectsVfx.Set(isOn); });
    AddSwitch("Show matchmaking info", overrides.showPresetsInfo.IsOn(),
              [&overrides](bool isOn) { overrides.showPresetsInfo.Set(isOn); });
}

}  // namespace tools::cheat_panel

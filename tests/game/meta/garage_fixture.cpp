/*
 * Builds the small garage that the meta tests share: it writes test content for ships and weapons,
 * then starts the services that read it. Content has to be written before the start, and a derived
 * test can delay the start to change the content or add services of its own. Startup runs through
 * the queue and is waited for, after which the test itself drives the updater. Unlock popups are
 * handled here too, since a test cannot go on cleanly while one is owed.
 */
#include "game/meta/garage_fixture.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/storage/preference_store.h"
#include "framework/services.h"

#include "game/content/settings_service.h"
#include "game/media/localization_service.h"
#include "game/meta/charges_service.h"
#include "game/meta/garage/catalogue_services.h"
#include "game/meta/garage/equipment_services.h"
#include "game/meta/garage/experience_bonus_services.h"
#include "game/meta/garage/game_services.h"
#include "game/meta/garage/power_services.h"
#include "game/meta/garage/tanks_services.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/progression/progression_services.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/updater_service.h"
#include "gui/helpers/reward_popup_helper.h"

namespace support {
namespace {

// Sloop and tug share the deck gun; the viking is the only one with the lance.
constexpr auto Ships = R"({
    "extends": "services/tanks_service",
    "set": { "TanksService": { "tanksStorage": {
        "defaultSelectedTankId": "sloop",
        "debugTankIds": ["viking"],
        "configs": [
            { "id": "sloop", "availableSkinIds": ["sloop_blue", "sloop_red"],
              "weapons": [{ "id": "deck_gun", "useWhenUnlock": true }, { "id": "hailstorm", "useWhenUnlock": true },
                          { "id": "gull_raid" }] },
            { "id": "tug", "availableSkinIds": ["tug_blue"],
              "weapons": [{ "id": "deck_gun", "useWhenUnlock": true }, { "id": "shatterpot", "useWhenUnlock": true }] },
            { "id": "viking", "availableSkinIds": ["viking_blue"],
              "weapons": [{ "id": "noon_lance", "useWhenUnlock": true }, { "id": "deck_gun" }] }
        ]
    } } }
})";

}  // namespace

// One list feeds both the weapon storage below and random picks in tests, so the two cannot drift
// apart. It must contain the weapon ids named in the ship content above. The static is built once,
// and the returned reference stays valid.
const std::vector<std::string>& GarageTest::Weapons() {
    static const std::vector<std::string> ids{"deck_gun",   "hailstorm", "triple_tide", "shatterpot",
                                              "noon_lance", "gull_raid", "signal_buoy", "barnacle"};
    return ids;
}

GarageTest::GarageTest(bool start) {
    WriteContent("services/test_tanks_service.json", Ships);
    std::string weapons;
    for (const std::string& id : Weapons()) {
        // The separator is left out for the first entry, giving { "id": "deck_gun" }, { "id":
        // "hailstorm" } and so on. In a format string a doubled brace prints one brace; the ship
        // content is written without formatting and so uses single ones.
        weapons += fmt::format("{}{{ \"id\": \"{}\" }}", weapons.empty() ? "" : ", ", id);
    }
    WriteContent("services/test_weapons_service.json",
                 fmt::format(R"({{ "extends": "services/weapons_service",
                                  "set": {{ "WeaponsService": {{ "weaponsStorage": {{ "configs": [{}] }} }} }} }})",
                             weapons));
    // While this constructor runs, a virtual call does not reach a derived class, so an
    // AddServices override would be skipped. A test that has one passes false and calls
    // StartServices from its own constructor.
    if (start) {
        StartServices();
    }
}

void GarageTest::AddRewardPopups(framework::InitializationQueue& queue) {
    // The popups are registered directly under their interface instead of through the queue, so
    // they are already there when the queued services start.
    framework::Services::CreateServiceSingleton<game::meta::IRewardPopups, gui::helpers::RewardPopups>(
        std::make_shared<gui::helpers::RewardPopups>());
    queue.AddService<game::media::LocalizationService>(engine::Template<>("services/localization_service"))
        .AddService<game::services::UiManager>(engine::Template<>("services/ui_manager"));
}

void GarageTest::CollectOwedUnlocks() {
    // Each pass waits for one popup, collects it and waits until it has gone. With nothing held
    // the loop does not run, so the method can be called after any action.
    for (int popups = 0; engine::Preferences().IsHeld() && popups < 10; ++popups) {
        Play(
            "wait-for Tank_Unlock_Reward_Popup 5\ntap Tank_Unlock_Reward_Popup/Collect\nwait-gone "
            "Tank_Unlock_Reward_Popup 5");
    }
    ASSERT_FALSE(engine::Preferences().IsHeld()) << "an unlock is still owed";
}

void GarageTest::StartServices() {
    using namespace game;
    bool started = false;
    auto& queue = services::StartUpQueue();
    queue.AddService<services::UpdaterService>()
        .AddService<content::ExternalGameSettingsService>(
            engine::Template<>("services/external_game_settings_service"))
        .AddService<meta::PlayerPrefsService>()
        .AddService<meta::TanksService>(engine::Template<>(tanksTemplate))
        .AddService<meta::TanksUpgradeService>(engine::Template<>("services/tanks_upgrade_service"))
        .AddService<meta::WeaponsService>(engine::Template<>(weaponsTemplate))
        .AddService<meta::ArtifactsService>(engine::Template<>("services/artifacts_service"))
        .AddService<meta::EquipmentService>()
        .AddService<meta::EquipmentMergeService>()
        .AddService<meta::WeaponsUpgradeService>()
        .AddService<meta::PowerService>(engine::Template<>("services/power_service"))
        .AddService<meta::GameService>(engine::Template<>("services/game_service"))
        .AddService<meta::ProgressionService>(engine::Template<>("services/progression_service"))
        .AddService<meta::ExperienceBonusService>(engine::Template<>("services/experience_bonus_service"))
        .AddService<meta::ChargesService>(engine::Template<>("services/charges_service"));
    // Services of the derived test join the same queue after the common ones and before Apply, so
    // one completion callback covers them all.
    AddServices(queue);
    queue.SetOnComplete([&] { started = true; }).Apply();
    // Runs the engine until the queue reports completion, for at most 10. On a timeout the
    // assertion leaves the method, and the updater is not hooked up.
    ASSERT_TRUE(RunUntil([&] { return started; }, 10));
    // The game's application manager ticks the updater; here the test does.
    GetEngine().On(engine::Phase::Update).Add(this, [] {
        // The updater is looked up on each frame rather than captured, so the callback holds no
        // service of its own. It is added after the start has completed, when the updater exists.
        game::services::CachedServices::Updater()->CustomUpdate(engine::Time().Delta());
    });
}

}  // namespace support

/*
 * Checks the settings service at three depths: started through the start-up queue with no server,
 * instantiated from its template and told to read its built-in copies, and single documents handed
 * to ParseContainer. Tests of the first kind call Start and wait for IsBound before they touch
 * Settings. Those of the second kind skip the queue so that they can choose the vehicle readers
 * before anything is read. Content that a test replaces has to be written before the read, and
 * many failures are matched by message text, so rewording a message breaks tests here.
 */
#include "game/content/settings_service.h"
#include "game/content/remote/remote_loading_service.h"

#include <nlohmann/json.hpp>

#include "engine/assets/content.h"
#include "engine/core/describe.h"

#include "game/content/settings/bonus_box_settings.h"
#include "game/content/settings/progression_settings.h"
#include "game/content/settings/result_reward_settings.h"
#include "game/content/settings/store_settings.h"
#include "game/content/settings/vehicle_settings.h"
#include "game/content/settings/weapon_settings.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "support/game/game_test.h"

namespace game::content {
namespace {

using testing::HasSubstr;

class SettingsServiceTest : public support::GameTest {
protected:
    // Only sets the queue going. The service is bound on a later frame, so callers wait for
    // IsBound before they use Settings.
    void Start() {
        services::StartUpQueue()
            .AddService<ExternalGameSettingsService>(
                engine::Template<>("services/external_game_settings_service"))
            .Apply();
    }

    // Dereferences the cached service without a check, so it may be called only once IsBound is
    // true.
    static const IExternalGameSettingsService& Settings() {
        return *services::CachedServices::ExternalGameSettingsService();
    }
    static bool IsBound() {
        return static_cast<bool>(services::CachedServices::ExternalGameSettingsService());
    }
};

TEST_F(SettingsServiceTest, StartsFromTheBuiltInCopiesWithoutAServer) {
    Start();
    ASSERT_TRUE(RunUntil(IsBound, 10));

    EXPECT_EQ(Settings().BonusBoxGeneralSettings().MaxSpawnedBoxesCount(), 2);
    EXPECT_EQ(Settings().BonusBoxGeneralSettings().GetFirstDropTurnWeights().at(0).value, 2);
    const auto& service = static_cast<const ExternalGameSettingsService&>(Settings());
    // Fatal on a wrong count, because the checks below index records 0 and 2.
    ASSERT_EQ(service.LoadRecords().size(), 5U);
    // The whole record is compared, which also pins the order of the entries and the absence of a
    // trailing line break.
    EXPECT_EQ(
        service.LoadRecords()[0],
        "common-?: [Built-in]\nContents:\nbonus_box_general_settings : 1\nbonus_box_spawn_settings : 1\n"
        "matchmaking_level_overrides : 1");
    EXPECT_THAT(service.LoadRecords()[2], HasSubstr("tank_upgrade_experience : 1"));
    EXPECT_THAT(service.LoadRecords()[2], testing::Not(HasSubstr("promotion")));
}

TEST_F(SettingsServiceTest, LookUpsNameWhatTheyMiss) {
    Start();
    ASSERT_TRUE(RunUntil(IsBound, 10));

    // Turns a look-up into its error text. A look-up that succeeds gives "nothing thrown", which
    // matches none of the expected messages, and an exception of another type passes through and
    // fails the test.
    const auto failure = [](const engine::Action<>& lookUp) {
        try {
            lookUp();
        } catch (const ExternalSettingsException& error) {
            return std::string(error.what());
        }
        return std::string("nothing thrown");
    };
    EXPECT_EQ(failure([] { Settings().GetWeaponSettings("no_such_weapon"); }),
              "Settings for weapon 'no_such_weapon' not found.");
    EXPECT_EQ(failure([] { Settings().GetLevelResultPoolRewardsContainer(GameMode::None); }),
              "Unexpected game mode: None");
    // The whole vehicle type is missing here, so the message names the type and not the id "x".
    EXPECT_EQ(failure([] { Settings().GetVehicleConfig<ExternalTankConfig>(VehicleType::Kamikadze, "x"); }),
              "Configs for vehicle type 'Kamikadze' not found.");
    // The documents give base damage to the four rarities of owned weapons only.
    EXPECT_EQ(failure([] { Settings().GetWeaponBaseDamage(WeaponRarity::None); }),
              "Weapon base damage for rarity 'None' not found.");
    // With true as the second argument the look-up goes to the development container, which this
    // start-up leaves null, so the message is about the container and not about the id.
    EXPECT_EQ(failure([] { Settings().GetWeaponSettings("x", true); }),
              "Development WeaponSettingsContainer is null");

    // Before its document is read, a getter names the container that it serves.
    auto& unread = engine::Template<ExternalGameSettingsService>("services/external_game_settings_service")
                       .Instantiate();
    // This instance is separate from the one that Start bound, so the calls go through it and not
    // through Settings, whose containers are filled.
    EXPECT_EQ(failure([&] { unread.GetTanksUnlockContainer(); }), "TanksUnlockContainer is null");
    EXPECT_EQ(failure([&] { unread.ProgressionSettings(); }), "ProgressionSettings is null");
}

TEST_F(SettingsServiceTest, RefusesToChangeTheBuiltInSwitch) {
    Start();
    ASSERT_TRUE(RunUntil(IsBound, 10));
    auto& service = *services::CachedServices::ExternalGameSettingsService();

    EXPECT_THROW(service.SetForceBuiltInSettings(true), ExternalSettingsException);
    // The refused call must also leave the switch as it was, not throw after changing it.
    EXPECT_FALSE(service.ForceBuiltInSettings());
}

}  // namespace
}  // namespace game::content

namespace game::content {
namespace {

// The first definition of a type decides how its text is read; a look-up must ask for that record type.
TEST_F(SettingsServiceTest, ReadsEachCustomVehicleTypeOnce) {
    // Both documents have to be in place before ReadBuiltInCopies runs below, since that call is
    // what reads them.
    WriteContent("settings/balance/vehicle_configs_tank.json",
                 R"({ "Configs": { "raider": { "Speed": 3 } } })");
    WriteContent("settings/balance/vehicle_configs_kamikadze.json",
                 R"({ "Configs": { "fireship": { "MinMoveDistance": 4 } } })");
    auto& service = engine::Template<ExternalGameSettingsService>("services/external_game_settings_service")
                        .Instantiate();
    // Tank is listed twice on purpose: the repeated entry must neither cause an error nor replace
    // what the first one read.
    service.SetVehicleTextReaders({{VehicleType::Tank}, {VehicleType::Kamikadze}, {VehicleType::Tank}});

    // The result lists one message for each text that failed, so empty means that both vehicle
    // texts were read. It is fatal because the look-ups below need them.
    ASSERT_THAT(service.ReadBuiltInCopies(), testing::IsEmpty());

    const auto& raider = service.GetVehicleConfig<ExternalTankConfig>(VehicleType::Tank, "raider");
    EXPECT_EQ(raider.Speed(), 3);
    // The record's own text holds only Speed. The id comes from its key under Configs.
    EXPECT_EQ(raider.Id(), "raider");
    // Compares addresses: a second look-up has to give the same stored record, not a new one read
    // from the text again.
    EXPECT_EQ(&service.GetVehicleConfig<ExternalTankConfig>(VehicleType::Tank, "raider"), &raider);
    EXPECT_EQ(service.GetVehicleConfig<ExternalKamikadzeConfig>(VehicleType::Kamikadze, "fireship")
                  .MinMoveDistance(),
              4);
    // The id exists under Tank, but it was read as a tank record, so asking for it as another
    // record type throws instead of handing back a wrongly typed reference.
    EXPECT_THROW(service.GetVehicleConfig<ExternalKamikadzeConfig>(VehicleType::Tank, "raider"),
                 ExternalSettingsException);
}

// A vehicle text that does not read is named by its file, as the other texts are.
TEST_F(SettingsServiceTest, NamesTheFileOfAVehicleTextThatDoesNotRead) {
    WriteContent("settings/balance/vehicle_configs_kamikadze.json",
                 R"({ "Configs": { "fireship": { "MaxLevel": "high" } } })");
    auto& service = engine::Template<ExternalGameSettingsService>("services/external_game_settings_service")
                        .Instantiate();
    service.SetVehicleTextReaders({{VehicleType::Kamikadze}});

    // ElementsAre demands exactly one message for the one reader. The expected text stops at
    // Configs, which leaves the rest of the place and the wording free to change.
    EXPECT_THAT(service.ReadBuiltInCopies(),
                testing::ElementsAre(HasSubstr("settings/balance/vehicle_configs_kamikadze.json: Configs")));
}

}  // namespace
}  // namespace game::content

namespace game::content {
namespace {

// A text that the server, the cache or the built-in copies give and that does not parse stops the start-up
// rather than fall back: the settings are not half there.
TEST_F(SettingsServiceTest, ATextThatDoesNotParseStopsTheStartUp) {
    // The replacement is well-formed JSON, so it is the content that stops the start, not the
    // syntax.
    WriteContent("settings/balance/weapon_configs.json",
                 R"({ "Configs": { "gun": { "Rarity": "Mythical" } }, "Damages": {} })");
    Start();
    // A start that has stopped gives nothing to wait for, so the test runs a fixed time and then
    // checks that the service is still unbound.
    RunFor(1);

    EXPECT_FALSE(IsBound());
}

// A shipped document with one value that the game cannot use is refused where it is read, naming its file
// and place, rather than accepted to hang a battle, leave a lost one without its result screen, or keep the
// store from opening.
TEST_F(SettingsServiceTest, ADocumentWithAValueThatTheGameCannotUseIsRefusedWhereItLoads) {
    // One way to spoil a shipped document: the value at pointer is replaced, and fault is the text
    // expected after the file's name. The parser is a plain function pointer, so the lambdas
    // assigned to it must capture nothing.
    struct Damage {
        const char* file;
        const char* pointer;
        engine::Json value;
        const char* fault;
        void (*parse)(std::string_view text, std::string_view file);
    };
    const auto weapons = [](std::string_view text, std::string_view file) {
        ParseContainer<WeaponConfigsContainer>(text, file);
    };
    const auto medals = [](std::string_view text, std::string_view file) {
        ParseContainer<GameModeRewardsContainer>(text, file);
    };
    const auto coins = [](std::string_view text, std::string_view file) {
        ParseContainer<DefaultStoreSettingsContainer>(text, file);
    };
    // Pointer and fault write the same place in two notations: /Settings/1/StoreItems/0/Count is
    // reported as Settings[1].StoreItems[0].Count, both counting from 0. The rows rely on the
    // shipped files having an entry at each place. A price of 1000001 is one above the limit and
    // so tests the boundary itself.
    const Damage damages[] = {
        {"settings/balance/weapon_configs.json", "/Configs/deck_gun/ShotCooldown", 2147483647,
         "Configs.deck_gun.ShotCooldown: must be from 0 to 100, not 2147483647", weapons},
        {"settings/modes/game_mode_rewards.json", "/Configs/Common/Fail", -3000,
         "Configs.Common.Fail: must be from 0 to 1000000, not -3000", medals},
        {"settings/store/soft_currency.json", "/Settings/1/Price", -20,
         "Settings[1].Price: must be from 0 to 1000000, not -20", coins},
        {"settings/store/soft_currency.json", "/Settings/1/StoreItems/0/Count", -500,
         "Settings[1].StoreItems[0].Count: must be from 0 to 1000000, not -500", coins},
        // More than a balance can carry: a second pack would take it past the largest int.
        {"settings/store/soft_currency.json", "/Settings/1/StoreItems/0/Count", 2147483647,
         "Settings[1].StoreItems[0].Count: must be from 0 to 1000000, not 2147483647", coins},
        {"settings/store/soft_currency.json", "/Settings/1/Price", 1000001,
         "Settings[1].Price: must be from 0 to 1000000, not 1000001", coins},
        {"settings/store/soft_currency.json", "/Settings/1/PaymentType", 99,
         "Settings[1].PaymentType: 99 is none of None, Soft, Hard, Free, Ads", coins},
        {"settings/store/soft_currency.json", "/Settings/1/Price", 20.5,
         "Settings[1].Price: must be a whole number, not 20.5", coins},
    };
    for (const Damage& damage : damages) {
        const std::string text = engine::ReadContentFile(damage.file);
        // The untouched text has to parse first. Otherwise the exception below could come from the
        // shipped file and not from the value put into it.
        EXPECT_NO_THROW(damage.parse(text, damage.file)) << "the shipped " << damage.file;
        // Parsed anew for each row, so that the damage of one row does not carry over into the
        // next.
        engine::Json json = engine::ParseJson(text, damage.file);
        // The non-const operator[] creates a missing key instead of failing, so a mistyped pointer
        // would add a value beside the real one. The check of the message then catches it.
        json[engine::Json::json_pointer(damage.pointer)] = damage.value;
        EXPECT_THAT([&] { damage.parse(engine::PrintJson(json), damage.file); },
                    testing::ThrowsMessage<engine::JsonError>(
                        HasSubstr(std::string(damage.file) + ": " + damage.fault)))
            << damage.pointer;
    }
}

}  // namespace
}  // namespace game::content

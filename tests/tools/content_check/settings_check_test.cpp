/*
 * Tests that the settings check reports a fault by file and by place within it. One test breaks
 * several documents at once, one writes a document that cannot be read, and a parameterised one
 * takes a shipped document, changes a single value and expects the matching fault. All of them
 * write into the test's own content folder, which is searched first, and then collect the report
 * through Faults.
 */
#include "tools/content_check/settings_check.h"

#include <nlohmann/json.hpp>

#include "engine/assets/content.h"

#include "support/game/game_test.h"
#include "tools/content_check/content_check.h"

namespace tools {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::StartsWith;

class SettingsCheckTest : public support::GameTest {
protected:
    // Both checks write into one report, so a test need not know which of them found a fault.
    std::vector<std::string> Faults() {
        ContentReport report;
        CheckSettings(report);
        CheckDevSettingsSwitch(report);
        return report.Faults();
    }
};

// A deliberately broken copy of the documents: each fault must name its file and place.
TEST_F(SettingsCheckTest, NamesTheFileAndPlaceOfEachFault) {
    // The sloop has no Armor, which is the fault expected for this file. It is also the only ship
    // listed, so the brig written below has no balance entry.
    WriteContent("settings/balance/tank_configs.json", R"({ "Configs": {
        "sloop": { "MaxLevel": 3, "HP": "100,120,140", "Speed": 1, "MaxFuelAmount": 10, "FuelReductionRatio": 1,
                   "TankType": "Light", "Rarity": "Common", "RankMin": 0 } } })");
    WriteContent("settings/economy/tanks_unlock.json", R"({ "Config": {
        "sloop": { "BlockTankId": "", "BlockTankLevel": 0, "UnlockTankId": "frigate" } } })");
    WriteContent("settings/store/offer_popups.json", R"({ "Settings": [
        { "StoreId": "nothing", "PopupPrefabId": "no_such_popup", "ExcludesStoreIds": [], "AvailabilityType": 1 } ] })");
    WriteContent("settings/modes/common_level_result_pool_rewards.json", R"({ "TierCooldownMinutes": 60,
        "Configs": [ { "Id": "chest_a", "Tier": 0, "NextIds": [ { "Id": "chest_b", "Weight": 1 } ] } ] })");
    // The component type is a made-up one; the fault expected here concerns the switch beside it.
    WriteContent("ships/odd.json", R"({ "components": [ { "type": "X", "useDevSettings": true } ] })");
    WriteContent("ships/brig/config.json", R"({ "id": "brig", "nameLocalizationKey": "ship_name_brig",
        "weapons": [ { "id": "culverin" } ] })");

    // The check goes on after a fault, so a single run must yield all those expected below, from
    // six different files.
    const std::vector<std::string> faults = Faults();

    EXPECT_THAT(
        faults,
        Contains("settings/balance/tank_configs.json: Configs.sloop: Parameter 'Armor' not set to 'sloop'"));
    EXPECT_THAT(
        faults,
        Contains(
            "settings/economy/tanks_unlock.json: Config.sloop.UnlockTankId: there is no ship \"frigate\""));
    EXPECT_THAT(
        faults,
        Contains("settings/store/offer_popups.json: Settings[0].StoreId: there is no offer \"nothing\""));
    EXPECT_THAT(faults,
                Contains("settings/store/offer_popups.json: Settings[0].PopupPrefabId: there is no popup "
                         "\"no_such_popup\""));
    EXPECT_THAT(faults,
                Contains("settings/modes/common_level_result_pool_rewards.json: Configs[0].Id: there is no "
                         "pool \"chest_a\""));
    EXPECT_THAT(faults, Contains(HasSubstr("ships/odd.json: components[0].useDevSettings: must be false")));
    EXPECT_THAT(faults,
                Contains("ships/brig/config.json: id: there is no ship in the balance settings \"brig\""));
    EXPECT_THAT(faults,
                Contains("ships/brig/config.json: weapons[0].id: there is no weapon in the balance settings "
                         "\"culverin\""));
    EXPECT_THAT(faults,
                Contains("ships/brig/config.json: nameLocalizationKey: there is no text \"ship_name_brig\""));
}

TEST_F(SettingsCheckTest, ADocumentThatDoesNotParseIsNamed) {
    // The document is valid JSON, but its Type is not one the reader knows. The report must give
    // both the file's name and the reader's own message.
    WriteContent("settings/common/bonus_box_spawn.json",
                 R"({ "SpawnConfigs": [ { "Type": "betweenTankAndEdge" } ] })");

    EXPECT_THAT(Faults(), Contains(HasSubstr("settings/common/bonus_box_spawn.json")));
    EXPECT_THAT(Faults(), Contains(HasSubstr("Unknown bonus box setting type 'betweenTankAndEdge'")));
}

// A shipped document with one fault that reading it would let pass, or that would break play.
struct Damage {
    const char* file;
    // A JSON pointer from the root, with array items by number: /Settings/1/Price is the price of
    // the second entry, which the report writes as Settings[1].Price.
    const char* pointer;
    std::optional<engine::Json> value;  // None removes the member.
    const char* fault;                  // After the file's name.
};

// The value 2147483647 is the largest that a signed 32-bit integer holds, so it still reads as a
// number and has to be caught by the range. In a list written as text each part is judged alone:
// \"100,,140\" has an empty second part, and that is the one named. Some rows give just the
// beginning of the message.
const Damage Damages[] = {
    {"settings/balance/weapon_configs.json", "/Configs/deck_gun/ShotCooldown", 2147483647,
     "Configs.deck_gun.ShotCooldown: must be from 0 to 100"},
    {"settings/modes/game_mode_rewards.json", "/Configs/Common/Fail", -3000,
     "Configs.Common.Fail: must be from 0 to 1000000"},
    {"settings/store/soft_currency.json", "/Settings/1/Price", -20,
     "Settings[1].Price: must be from 0 to 1000000, not -20"},
    {"settings/store/soft_currency.json", "/Settings/1/StoreItems/0/Count", -500,
     "Settings[1].StoreItems[0].Count: must be from 0 to 1000000, not -500"},
    {"settings/store/soft_currency.json", "/Settings/1/StoreItems/0/Count", 2147483647,
     "Settings[1].StoreItems[0].Count: must be from 0 to 1000000, not 2147483647"},
    {"settings/economy/tanks_upgrade.json", "/PriceConfig/sloop/UpgradePrices/1/CoinsCount", 2147483647,
     "PriceConfig.sloop.UpgradePrices.1.CoinsCount: must be from 0 to 1000000, not 2147483647"},
    {"settings/economy/weapon_upgrade_cost.json", "/Configs/skipper/RarityConfig/Common/PriceConfig/1", -50,
     "Configs.skipper.RarityConfig.Common.PriceConfig.1: must be from 0 to 1000000, not -50"},
    {"settings/store/soft_currency.json", "/Settings/1/PaymentType", 99,
     "Settings[1].PaymentType: 99 is none of"},
    {"settings/store/soft_currency.json", "/Settings/1/Price", 20.5,
     "Settings[1].Price: must be a whole number, not 20.5"},
    {"settings/store/soft_currency.json", "/Settings/1/Bogus", 1, "Settings[1].Bogus: unknown field"},
    {"settings/store/soft_currency.json", "/version", std::nullopt, "\"version\" is missing"},
    {"settings/balance/weapon_settings.json", "/Configs/deck_gun/Damage", "x, 110, 120",
     "Configs.deck_gun.Damage: \"x\" is not a whole number"},
    {"settings/balance/tank_configs.json", "/Configs/sloop/HP", "100,,140",
     "Configs.sloop.HP: \"\" is not a whole number"},
};

// Takes Faults from the settings fixture and its row of the table from the parameter interface.
class DamagedDocumentTest : public SettingsCheckTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedDocumentTest, IsRefusedNamingItsFileAndPlace) {
    const Damage& damage = GetParam();
    // The document is read before anything is written over it, so all but the damaged place keeps
    // its shipped content.
    engine::Json json = engine::ParseJson(engine::ReadContentFile(damage.file), damage.file);
    const engine::Json::json_pointer at(damage.pointer);
    if (damage.value) {
        // Indexing by pointer creates a member that is not there, which the row for
        // /Settings/1/Bogus relies on to add its unknown field.
        json[at] = *damage.value;
    } else {
        // The last part of the pointer is erased from the root object, so a row without a value
        // must name a top-level member, as /version does.
        json.erase(at.back());
    }
    // The damaged copy goes to the test's own folder under the same path, where the check finds it
    // ahead of the shipped file.
    WriteContent(damage.file, engine::PrintJson(json));

    // The prefix joins file and place, as in \"settings/store/soft_currency.json:
    // Settings[1].Price: must be\", so the same fault reported for another file would not pass.
    EXPECT_THAT(Faults(), Contains(StartsWith(std::string(damage.file) + ": " + damage.fault)));
}

// Each row becomes a test of its own, numbered from 0 in table order, so a new row needs no
// further code.
INSTANTIATE_TEST_SUITE_P(Settings, DamagedDocumentTest, testing::ValuesIn(Damages));

}  // namespace
}  // namespace tools

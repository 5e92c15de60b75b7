#include "tools/content_check/settings_check.h"

#include "support/game/game_test.h"
#include "tools/content_check/content_check.h"

namespace tools {
namespace {

using testing::Contains;
using testing::HasSubstr;

class SettingsCheckTest : public support::GameTest {
protected:
    std::vector<std::string> Faults() {
        ContentReport report;
        CheckSettings(report);
        CheckDevSettingsSwitch(report);
        return report.Faults();
    }
};

// A deliberately broken copy of the documents: each fault must name its file and place.
TEST_F(SettingsCheckTest, NamesTheFileAndPlaceOfEachFault) {
    WriteContent("settings/balance/tank_configs.json", R"({ "Configs": {
        "sloop": { "MaxLevel": 3, "HP": "100,120,140", "Speed": 1, "MaxFuelAmount": 10, "FuelReductionRatio": 1,
                   "TankType": "Light", "Rarity": "Common", "RankMin": 0 } } })");
    WriteContent("settings/economy/tanks_unlock.json", R"({ "Config": {
        "sloop": { "BlockTankId": "", "BlockTankLevel": 0, "UnlockTankId": "frigate" } } })");
    WriteContent("settings/store/offer_popups.json", R"({ "Settings": [
        { "StoreId": "nothing", "PopupPrefabId": "no_such_popup", "ExcludesStoreIds": [], "AvailabilityType": 1 } ] })");
    WriteContent("settings/modes/common_level_result_pool_rewards.json", R"({ "TierCooldownMinutes": 60,
        "Configs": [ { "Id": "chest_a", "Tier": 0, "NextIds": [ { "Id": "chest_b", "Weight": 1 } ] } ] })");
    WriteContent("ships/odd.json", R"({ "components": [ { "type": "X", "useDevSettings": true } ] })");
    WriteContent("ships/brig/config.json", R"({ "id": "brig", "nameLocalizationKey": "ship_name_brig",
        "weapons": [ { "id": "culverin" } ] })");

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
    WriteContent("settings/common/bonus_box_spawn.json",
                 R"({ "SpawnConfigs": [ { "Type": "betweenTankAndEdge" } ] })");

    EXPECT_THAT(Faults(), Contains(HasSubstr("settings/common/bonus_box_spawn.json")));
    EXPECT_THAT(Faults(), Contains(HasSubstr("Unknown bonus box setting type 'betweenTankAndEdge'")));
}

}  // namespace
}  // namespace tools

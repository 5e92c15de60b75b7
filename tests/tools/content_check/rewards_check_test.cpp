/*
 * Runs the rewards check on the game's own content, which must give no faults, and then on
 * documents written to break its rules, where each expected fault must appear by file and place.
 * The written files have the paths of the game's files and are found first, so they replace those
 * documents while all others stay as they are.
 */
#include "tools/content_check/rewards_check.h"

#include "support/game/game_test.h"
#include "tools/content_check/content_check.h"

namespace tools {
namespace {

using testing::Contains;
using testing::IsEmpty;

class RewardsCheckTest : public support::GameTest {
protected:
    // Every call fills a new report, so the result reflects the content as it is at that moment.
    std::vector<std::string> Faults() {
        ContentReport report;
        CheckRewards(report);
        return report.Faults();
    }
};

TEST_F(RewardsCheckTest, TheGamesRewardsAreSound) {
    EXPECT_THAT(Faults(), IsEmpty());
}

TEST_F(RewardsCheckTest, NamesWhatAPopupCouldNotShowAndWhatIsMissing) {
    // These four items become the whole database. That is why the last expectation finds \"gems\"
    // missing for progression.json, a document this test does not write.
    WriteContent("rewards/content_database.json", R"({ "itemsList": [
        { "id": "coins", "item": { "kind": "SoftCurrencyItem" } },
        { "id": "book", "item": { "kind": "ExperienceBookItem", "bookType": 1 } },
        { "id": "lance", "item": { "kind": "WeaponUnlockItem", "weaponId": "noon_lance" } },
        { "id": "ChestAdv", "item": { "kind": "ChestItem", "chestId": "ChestAdv" } } ] })");
    // Line id \"a\" stands in both pools, DefaultContent is a CYCLE that drops coins, and ChestAdv
    // holds a book and points to a pool that does not exist. As just two pools are listed,
    // RV_SLOT_1 and ChestTutorial are reported missing as well.
    WriteContent("settings/economy/content_rewards.json", R"({ "Lists": {
        "DefaultContent": { "Type": "CYCLE", "DropSizeMin": -1, "Items": [
            { "ProbabilityId": "a", "Type": "ITEM", "Field": "coins" } ] },
        "ChestAdv": { "DropSizeMin": 1, "DropSizeMax": 2, "Items": [
            { "ProbabilityId": "a", "Type": "ITEM", "Field": "book" },
            { "ProbabilityId": "b", "Type": "LIST", "Field": "Nowhere" } ] } } })");
    // The lance is refused here because it shares its reward with coins.
    WriteContent("settings/store/offers.json", R"({ "Settings": [
        { "StoreId": "pack", "PaymentType": 2, "Price": 5, "StoreItems": [
            { "Field": "coins", "Count": 1 }, { "Field": "lance", "Count": 1 } ] } ] })");
    WriteContent("settings/store/daily_deals.json", R"({ "Duration": 1440, "ItemsCount": 3, "Settings": [
        { "StoreId": "c", "PaymentType": 4, "Price": 0, "StoreItems": [{ "Field": "coins", "Count": 9 }] },
        { "StoreId": "b", "PaymentType": 1, "Price": 5, "StoreItems": [
            { "Field": "book", "Count": 2 }] } ] })");
    WriteContent("settings/store/chests.json", R"({ "Settings": [
        { "StoreId": "c", "StoreItems": [{ "Field": "ChestAdv", "Count": 1 }],
          "Prices": [{ "PaymentType": 1, "Price": 5 }, { "PaymentType": 5, "Price": 0 }] } ] })");

    // One run collects the faults of all five documents, and Contains lets others stand beside
    // those named below.
    const auto faults = Faults();
    const std::string pools = "settings/economy/content_rewards.json: ";
    EXPECT_THAT(faults,
                Contains(pools + "Lists.ChestAdv: the line id \"a\" is also in pool \"DefaultContent\""));
    EXPECT_THAT(faults, Contains(pools + "Lists.ChestAdv.b: there is no pool \"Nowhere\""));
    EXPECT_THAT(faults, Contains(pools + "the pool \"RV_SLOT_1\" is missing"));
    EXPECT_THAT(faults, Contains(pools + "the chest \"ChestTutorial\" needs a pool and a content item"));
    EXPECT_THAT(faults, Contains(pools + "Lists.DefaultContent: must be an unlimited \"BASE\" pool"));
    EXPECT_THAT(faults,
                Contains(pools + "Lists.DefaultContent: must unlock the default ship once, for certain"));
    EXPECT_THAT(faults,
                Contains(pools + "Lists.ChestAdv.a: a chest cannot hold \"book\" (the chest ChestAdv)"));
    EXPECT_THAT(faults,
                Contains("settings/store/offers.json: Settings[0].StoreItems[1]: a reward of several items "
                         "cannot show \"lance\""));
    EXPECT_THAT(faults, Contains("settings/store/chests.json: Settings[0].Prices: list Ads first"));
    EXPECT_THAT(faults, Contains("settings/store/daily_deals.json: Settings[1].StoreItems[0]: nothing in the "
                                 "game spends \"book\", so the store cannot sell it"));
    EXPECT_THAT(faults,
                Contains("settings/economy/progression.json: Configs[1]: there is no content item \"gems\""));
}

}  // namespace
}  // namespace tools

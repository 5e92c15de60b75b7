/*
 * Exercises the reward system end to end: a small item database and a set of drop pools, both
 * written as JSON, are loaded by the real content service, and test items record in one shared map
 * what they were granted. The fixture writes the content, registers the item kinds and starts the
 * services, in that order, and can restart the game while the map keeps its counts. The tests then
 * draw from pools, inspect the entries of a reward and apply it, comparing the map with the
 * expected totals. A second fixture reuses this setup for the chest that is filled by watching
 * ads.
 */
#include <map>

#include "engine/assets/assets.h"
#include "engine/core/describe.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "framework/custom_player_prefs.h"
#include "framework/services.h"
#include "game/analytics/analytics_ids.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage_fixture.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/rewards/ad_views_chest_service.h"
#include "game/meta/rewards/ads_reward_pools.h"
#include "game/meta/rewards/content_items.h"
#include "game/meta/rewards/content_services.h"
#include "game/meta/rewards/pending_reward.h"
#include "game/services/asset_link.h"
#include "game/services/cached_services.h"

namespace game::meta {
namespace {

namespace CachedServices = services::CachedServices;
using testing::ElementsAre;
using testing::ThrowsMessage;

// Items that write down what they were granted, so that pools and rewards can be tested on their own. It
// survives restarts of the engine, as the player's account would.
std::map<std::string, int>& Granted() {
    // Indexing the map inserts a zero for a name not seen before, so a test can read the count of
    // an item that was never granted and get 0.
    static std::map<std::string, int> granted;
    return granted;
}

// Carries the data shared by the test items but implements none of the countable, uncountable or
// chest interfaces. A bare instance therefore serves as the item that a reward must refuse.
class TestItem : public ContentItem {
public:
    static void Describe(engine::Schema<TestItem>& schema) {
        schema.Field("name", &TestItem::name).Field("priority", &TestItem::priority);
    }
    ContentItemKind Kind() const override { return this; }
    int SortPriority() const override { return priority; }
    std::string Name() const override { return name; }
    const services::AssetLink& IconAssetLink() const override { return link; }

protected:
    std::string name;
    // Stays 0 for an item whose JSON gives no priority, such as the coins, which puts them behind
    // the others when a reward is sorted.
    int priority = 0;
    services::AssetLink link;
};

// Adds the whole count to the record, so grants from several rewards sum up: 150 coins at the
// start and 12 later read as 162.
class TestCountable final : public TestItem, public ICountableContentItem {
public:
    void ApplyPrize(int count, game::analytics::EventSourceTypes) override { Granted()[name] += count; }
    std::string GetFormattedRewardString(int count) const override {
        return name + " x" + std::to_string(count);
    }
};

// Available while nothing of it was granted.
class TestOnce final : public TestItem, public IUncountableContentItem, public IConditional {
public:
    void ApplyPrize(game::analytics::EventSourceTypes) override { ++Granted()[name]; }
    std::string GetFormattedRewardString() const override { return name; }
    // Depends on the shared record rather than on the object, so a test can make the item
    // unavailable by writing a count, and it stays unavailable after a restart.
    bool IsAvailable() const override { return Granted()[name] == 0; }
};

// Uses its name as the weapon id too, so the names in the database double as weapon ids when a
// pool decides whether the gun may drop.
class TestWeapon final : public TestItem, public IUncountableContentItem, public IWeaponUnlockItem {
public:
    ContentItemKind Kind() const override { return static_cast<const IWeaponUnlockItem*>(this); }
    void ApplyPrize(game::analytics::EventSourceTypes) override { ++Granted()[name]; }
    std::string GetFormattedRewardString() const override { return name; }
    std::string WeaponId() const override { return name; }
    int WeaponLevel() const override { return 1; }
    WeaponRarity GetWeaponRarity() const override { return WeaponRarity::Common; }
};

// Records nothing under its own name: it applies the reward it is handed, and the items inside
// that reward do the recording. Its chest id is its name, which matches the pool called Crate.
class TestChest final : public TestItem, public IChestContentItem {
public:
    const std::string& ChestId() const override { return name; }
    void ApplyPrize(Reward& reward, game::analytics::EventSourceTypes eventSource) override {
        reward.ApplyPrizes(eventSource);
    }
    std::string GetFormattedRewardString() const override { return name; }
};

// The order matters to the test that expects Crate at index 5 of six items. The priorities are all
// different except for the two guns, which makes the sorted order of coins, gems and trophy
// predictable.
constexpr auto Database = R"({ "itemsList": [
    { "id": "coins", "item": { "kind": "TestCountable", "name": "coins" } },
    { "id": "gems", "item": { "kind": "TestCountable", "name": "gems", "priority": 50 } },
    { "id": "trophy", "item": { "kind": "TestOnce", "name": "trophy", "priority": 3000 } },
    { "id": "deck_gun", "item": { "kind": "TestWeapon", "name": "deck_gun", "priority": 500 } },
    { "id": "ghost_gun", "item": { "kind": "TestWeapon", "name": "ghost_gun", "priority": 500 } },
    { "id": "Crate", "item": { "kind": "TestChest", "name": "Crate", "priority": 2000 } }
] })";

// Each pool isolates one rule: a chance that grows, a line that runs out, a cycle, a limited draw
// with distinct lines, a nested list. ProbabilityId is the key under which a line's chance and
// remaining amount are looked up in the player's prefs, so it must differ from line to line.
constexpr auto Pools = R"({ "Lists": {
    "DefaultContent": { "Type": "BASE", "DropSizeMin": -1, "DropSizeMax": -1, "Items": [
        { "ProbabilityId": "start_coins", "Type": "ITEM", "Field": "coins", "ValueMin": 150, "ValueMax": 150 } ] },
    "Never": { "Type": "BASE", "DropSizeMin": -1, "DropSizeMax": -1, "Items": [
        { "ProbabilityId": "never_rare", "Type": "ITEM", "Field": "gems", "Probability": 0, "probability_up": 10,
          "AvailableAmount": 100 } ] },
    "Once": { "Type": "BASE", "DropSizeMin": -1, "DropSizeMax": -1, "Items": [
        { "ProbabilityId": "once_gems", "Type": "ITEM", "Field": "gems" } ] },
    "Cycle": { "Type": "CYCLE", "DropSizeMin": -1, "DropSizeMax": -1, "Items": [
        { "ProbabilityId": "cycle_a", "Type": "ITEM", "Field": "coins" },
        { "ProbabilityId": "cycle_b", "Type": "ITEM", "Field": "gems", "probability_up": 5 } ] },
    "Pick": { "DropSizeMin": 2, "DropSizeMax": 4, "Items": [
        { "ProbabilityId": "pick_coins", "Type": "ITEM", "Field": "coins", "ValueMin": 1, "ValueMax": 3 },
        { "ProbabilityId": "pick_gems", "Type": "ITEM", "Field": "gems", "ValueMin": 5, "ValueMax": 5 },
        { "ProbabilityId": "pick_trophy", "Type": "ITEM", "Field": "trophy" },
        { "ProbabilityId": "pick_ghost", "Type": "ITEM", "Field": "ghost_gun" } ] },
    "Tens": { "DropSizeMin": 1, "DropSizeMax": 1, "Items": [
        { "ProbabilityId": "tens_coins", "Type": "ITEM", "Field": "coins", "ValueMin": 10, "ValueMax": 10 } ] },
    "Nested": { "DropSizeMin": 1, "DropSizeMax": 1, "Items": [
        { "ProbabilityId": "nested_tens", "Type": "LIST", "Field": "Tens", "ValueMin": 3, "ValueMax": 3 } ] },
    "CommonDrop": { "Type": "BASE", "DropSizeMin": -1, "DropSizeMax": -1, "Items": [
        { "ProbabilityId": "common_coins", "Type": "ITEM", "Field": "coins", "ValueMin": 9, "ValueMax": 9,
          "AvailableAmount": 100 } ] },
    "KingDrop": { "Type": "BASE", "DropSizeMin": -1, "DropSizeMax": -1, "Items": [
        { "ProbabilityId": "king_trophy", "Type": "ITEM", "Field": "trophy" } ] },
    "Crate": { "DropSizeMin": 2, "DropSizeMax": 2, "Items": [
        { "ProbabilityId": "crate_coins", "Type": "ITEM", "Field": "coins", "ValueMin": 7, "ValueMax": 7 },
        { "ProbabilityId": "crate_gun", "Type": "ITEM", "Field": "deck_gun" } ] }
} })";

// Starts the services itself, as the last step of its constructor, because they load the JSON
// written just before and that JSON names the test kinds.
class Rewards : public support::GarageTest {
protected:
    Rewards() : GarageTest(false) {
        RegisterTestKinds();
        WriteContent("rewards/test_database.json", Database);
        WriteContent("settings/economy/content_rewards.json", Pools);
        WriteContent(
            "services/test_content_service.json",
            R"({ "components": [{ "type": "ContentService", "contentDatabase": "rewards/test_database" }] })");
        // Must come before the services start: the first start grants the default 150 coins, and
        // clearing afterwards would wipe them from the record. It also drops whatever an earlier
        // test left in the static map.
        Granted().clear();
        StartServices();
    }

    // Repeats the registration of the kinds before the services load the database again. The
    // record of grants is deliberately not cleared, so a test can tell whether the restart granted
    // anything a second time.
    void RestartWithTestKinds() {
        RestartGame();
        RegisterTestKinds();
        StartServices();
    }

    static void RegisterTestKinds() {
        engine::Types()
            .AddKind<ContentItem, TestCountable>("TestCountable")
            .AddKind<ContentItem, TestOnce>("TestOnce")
            .AddKind<ContentItem, TestWeapon>("TestWeapon")
            .AddKind<ContentItem, TestChest>("TestChest");
    }

    // Being virtual, this override is reached by a call made while the Rewards constructor runs,
    // but would not be by one made from the GarageTest constructor, when the object is not yet a
    // Rewards.
    void AddServices(framework::InitializationQueue& queue) override {
        queue.AddService<ContentService>(engine::Template<>("services/test_content_service"))
            .AddService<AdViewsChestService>(engine::Template<>("services/ad_views_chest_service"));
    }

    // Looks the service up on each call, so code that runs after a restart does not hold on to the
    // service from before it.
    static IContentService& Content() { return *CachedServices::Content(); }

    // Keeps the order of the entries, which lets the tests check sorting and merging with one
    // comparison of texts.
    static std::vector<std::string> Names(const Reward& reward) {
        std::vector<std::string> names;
        for (const auto& entry : reward.Items()) {
            names.push_back(FormattedRewardString(entry));
        }
        return names;
    }
};

TEST_F(Rewards, TheDefaultContentIsGrantedOnceAtTheFirstStart) {
    EXPECT_EQ(Granted()["coins"], 150);
    EXPECT_TRUE(CachedServices::Tanks()->GetAllUnlockedTankIds(false).empty());
    RestartWithTestKinds();
    // A second grant of the default content would show here as 300, since the record outlives the
    // restart.
    EXPECT_EQ(Granted()["coins"], 150);
}

TEST_F(Rewards, EntriesMergeSortAndApplyOnce) {
    auto reward = std::make_shared<Reward>();
    reward->AddItem(Content().GetContentItem("coins"), 5);
    reward->AddItem(Content().GetContentItem("trophy"), 9);
    reward->AddItem(Content().GetContentItem("coins"), 7);
    reward->AddItem(Content().GetContentItem("trophy"), 1);
    reward->AddItem(Content().GetContentItem("gems"), 2);
    reward->SortItems();
    // The coins merge into 5 + 7 = 12, while the trophy is uncountable, so its 9 and 1 leave a
    // single entry without a number. Sorting puts the highest priority first: 3000, 50, 0.
    EXPECT_THAT(Names(*reward), ElementsAre("trophy", "gems x2", "coins x12"));
    reward->ApplyPrizes(game::analytics::EventSourceTypes::None);
    EXPECT_EQ(Granted()["coins"], 150 + 12);
    EXPECT_THAT([&] { reward->ApplyPrizes(game::analytics::EventSourceTypes::None); },
                ThrowsMessage<ContentException>(
                    "Reward prizes have been already applied. Can't complete action: ApplyPrizes"));
    // Applying closes the reward for additions as well as for a second grant, so everything has to
    // be added beforehand.
    EXPECT_THROW(reward->AddItem(Content().GetContentItem("coins"), 1), ContentException);
    EXPECT_THAT(Names(*Content().GenerateReward("coins", 5)), ElementsAre("coins x5"));
    EXPECT_THAT([] { Content().GetContentItem("nothing"); },
                ThrowsMessage<ContentException>("Missing item with id nothing"));
    // The trophy exists but is not countable; this lookup answers null for a wrong type, where the
    // plain lookup above throws for an unknown id.
    EXPECT_EQ(Content().TryGetContentItem<ICountableContentItem>("trophy"), nullptr);
    // The highest priority in the database is 3000, so the predicate matches nothing and the
    // search ends in null.
    EXPECT_EQ(Content().FindContentItem([](const IContentItem& item) { return item.SortPriority() > 9000; }),
              nullptr);
}

TEST_F(Rewards, AMissedLineGrowsLikelierUntilItAlwaysDrops) {
    RewardPoolPrefs& chances = CachedServices::PlayerPrefs()->RewardPool();
    int drops = 0;
    // Eleven draws guarantee a drop: in the worst case the chance climbs 0, 10, 20 and so on up to
    // 100 over ten misses, and the eleventh draw cannot miss.
    for (int i = 0; i < 11; ++i) {
        // Read before the draw, because the draw itself changes the stored chance.
        const int before = chances.GetProbability("never_rare", 0);
        const bool dropped = !Content().GetPoolReward("Never")->IsEmpty();
        drops += dropped ? 1 : 0;
        // A miss raises the chance by 10 points, a drop leaves it.
        EXPECT_EQ(chances.GetProbability("never_rare", 0), dropped ? before : before + 10) << i;
    }
    EXPECT_GE(drops, 1);  // From 0 %, ten misses make 100 %.
    // A drop does not lower the chance, so setting it to 100 once makes all five of the following
    // draws certain.
    chances.SetProbability("never_rare", 100);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(Content().GetPoolReward("Never")->IsEmpty());
    }
    // Only drops use up the amount, misses do not. With 3 drops in the first loop, 100 - 3 - 5 =
    // 92 remain; at most 16 drops can happen in all, so the line never runs out here.
    EXPECT_EQ(chances.GetAvailableAmount("never_rare", 0), 100 - drops - 5);
}

TEST_F(Rewards, ALineDropsItsAmountThenOnlyACyclePoolComesBack) {
    EXPECT_FALSE(Content().GetPoolReward("Once")->IsEmpty());
    // The line names no available amount and still drops just once, so a line without one is good
    // for a single drop.
    EXPECT_TRUE(Content().GetPoolReward("Once")->IsEmpty());

    // A cycle pool gives one line a draw; once both are spent, it starts again.
    std::vector<std::string> drawn;
    // Four draws are two full rounds over two lines, enough to see the pool start over and keep
    // its order.
    for (int i = 0; i < 4; ++i) {
        const auto reward = Content().GetPoolReward("Cycle");
        ASSERT_EQ(reward->ItemsCount(), 1) << i;
        drawn.push_back(ItemOf(reward->Items()[0]).Name());
    }
    EXPECT_THAT(drawn, ElementsAre("coins", "gems", "coins", "gems"));
}

TEST_F(Rewards, ALimitedPoolDrawsDistinctLinesWithinItsSizes) {
    CachedServices::Tanks()->TryUnlockTank("sloop");
    // Written straight into the record, which is what TestOnce reads to decide whether it is
    // available.
    Granted()["trophy"] = 1;  // No longer available.
    for (int i = 0; i < 30; ++i) {
        const auto reward = Content().GetPoolReward("Pick");
        // Only coins and gems are left: the trophy is granted and no ship carries the ghost gun.
        ASSERT_EQ(reward->ItemsCount(), 2) << i;
        for (const auto& entry : reward->Items()) {
            const std::string text = FormattedRewardString(entry);
            // An amount from 1 to 3 may come out as 1 or 2 but not 3: the upper bound is excluded
            // unless it equals the lower one, as with the gems, where 5 to 5 gives 5.
            EXPECT_TRUE(text == "gems x5" || text == "coins x1" || text == "coins x2") << text;
        }
    }
    // The outer line asks for the inner list three times, and the three drops of 10 coins merge
    // into one entry of 30.
    EXPECT_THAT(Names(*Content().GetPoolReward("Nested")), ElementsAre("coins x30"));
}

// Each kind of item is listed as its kind of entry, which errors name; an item of no kind is refused.
TEST_F(Rewards, AnItemIsListedAsTheEntryOfItsKind) {
    Reward reward;
    for (const char* id : {"coins", "trophy", "Crate"}) {
        reward.AddItem(Content().GetContentItem(id), 2);
    }
    std::vector<std::string> kinds;
    for (const ContentReward& entry : reward.Items()) {
        kinds.push_back(KindName(entry));
    }
    EXPECT_THAT(kinds, ElementsAre("game::meta::CountableContentReward",
                                   "game::meta::UncountableContentReward", "game::meta::ChestContentReward"));
    // Compares addresses: the entry refers to the very item held by the database, not to a copy of
    // it.
    EXPECT_EQ(&ItemOf(reward.Items()[2]), Content().GetContentItem("Crate").get());
    EXPECT_EQ(std::get<CountableContentReward>(reward.Items()[0]).count, 2);
    // No item gives no entry, without an exception; the refusal by exception comes from adding an
    // item of an unknown kind.
    EXPECT_FALSE(EntryOf(nullptr, 1));
    EXPECT_THAT([&] { reward.AddItem(std::make_shared<TestItem>(), 1); },
                ThrowsMessage<ContentException>("Unknown item type "));
}

TEST_F(Rewards, AChestShowsAndGrantsTheSameDraw) {
    CachedServices::Tanks()->TryUnlockTank("sloop");
    auto reward = Content().GenerateReward("Crate", 1);
    // Points into the entries of the reward, so nothing may be added to or sorted in that reward
    // while the pointer is in use.
    const auto* chest = std::get_if<ChestContentReward>(&reward->Items()[0]);
    ASSERT_TRUE(chest);
    // A popup lists the entry again before anything is drawn; its copy draws for both.
    Reward shown;
    shown.AddEntry(*chest);
    const std::shared_ptr<Reward> drawn = std::get<ChestContentReward>(shown.Items()[0]).GetReward();
    EXPECT_EQ(drawn->ItemsCount(), 2);
    // Equality of the pointers is the real proof of a shared draw. Crate always yields both of its
    // lines with fixed amounts, so two separate draws would have looked alike by content.
    EXPECT_EQ(chest->GetReward(), drawn);
    // The grant passes through TestChest, which applies the drawn reward: 7 coins on top of the
    // starting 150, and the gun once.
    reward->ApplyPrizes(game::analytics::EventSourceTypes::Chest);
    EXPECT_EQ(Granted()["coins"], 150 + 7);
    EXPECT_EQ(Granted()["deck_gun"], 1);
}

TEST_F(Rewards, TheDatabaseChecksTheKindOfAnItem) {
    const ContentDatabase& database = static_cast<ContentService&>(Content()).Database();
    EXPECT_EQ(database.GetContentItem<ICountableContentItem>("gems")->Name(), "gems");
    // A wrong type and a missing id raise the same exception class, so only the message tells them
    // apart.
    EXPECT_THAT([&] { database.GetContentItem<IChestContentItem>("gems"); },
                ThrowsMessage<ContentException>("Content item type is invalid."));
    EXPECT_THAT([&] { database.GetContentItem<IChestContentItem>("nothing"); },
                ThrowsMessage<ContentException>("Missing item with id nothing"));
    ASSERT_EQ(database.AllItems().size(), 6u);
    EXPECT_EQ(database.AllItems()[5]->Name(), "Crate");
}

// The chests' looks come from the service's storage, in its order; the chest records that nothing reads,
// and the cards table, hold what they are given.
TEST_F(Rewards, TheChestStorageAnswersByIdAndTheUnreadRecordsLoad) {
    engine::SceneObject& service = engine::Template<>("services/chest_service").Instantiate();
    const auto& chests = *service.GetComponent<ChestService>();
    ASSERT_FALSE(chests.AllChestIds().empty());
    // The ids come from the storage itself, so the test does not depend on which chests the
    // content lists, only on there being at least one.
    const std::string first = chests.AllChestIds().front();
    EXPECT_EQ(chests.GetData(first).id, first);
    EXPECT_THAT([&] { chests.GetData("NoSuchChest"); },
                ThrowsMessage<std::runtime_error>("Chest data not found (id: NoSuchChest)"));

    const auto button = engine::FromJsonText<ChestButtonData>(
        R"({ "id": "ChestWooden", "chestUiButtonAsset": "ui/chests/chest_open" })");
    EXPECT_EQ(button.id, "ChestWooden");
    EXPECT_EQ(button.chestUiButtonAsset.AssetGUID(), "ui/chests/chest_open");
    EXPECT_EQ(engine::FromJsonText<ChestAssets>(R"({ "uiIcon": "icons/chest_wooden" })").uiIcon,
              engine::LoadAsset<engine::Sprite>("icons/chest_wooden"));
    const auto cards = engine::FromJsonText<UpgradeConfig>(
        R"({ "CardsToLevelUpTank": [2, 4, 8], "CardsToLevelUpWeapon": [1, 3] })");
    EXPECT_THAT(cards.CardsToLevelUpTank, ElementsAre(2, 4, 8));
    EXPECT_THAT(cards.CardsToLevelUpWeapon, ElementsAre(1, 3));
    // The test created this object itself and so removes it; the chests reference belongs to one
    // of its components and must not be used after this.
    service.Destroy();
}

// The developer's pool diagnostics draw for real: the drops are granted, or at least used up.
TEST_F(Rewards, TheDiagnosticsDrawFromThePoolsAsTheGameWould) {
    auto& content = static_cast<ContentService&>(Content());
    content.Test_Reward_CommonDrop();
    content.Test_Reward_KingDrop();
    content.Test_Reward_KingDrop();  // Dropped its one time already.
    // The common pool adds its 9 coins to the starting 150, which shows that these diagnostics
    // really apply what they draw, unlike the pool test below.
    EXPECT_EQ(Granted()["coins"], 150 + 9);
    EXPECT_EQ(Granted()["trophy"], 1);

    content.TestPoolRewards("Once", 3, 0);
    EXPECT_EQ(Granted()["gems"], 0) << "drawn, not granted";
    EXPECT_TRUE(Content().GetPoolReward("Once")->IsEmpty()) << "the draws used the line up";
}

// The rewarded videos' diagnostics draw from the pools that the ad popups name, asked through the meta's
// contract.
TEST_F(Rewards, TheRewardedVideoDiagnosticsDrawFromTheAdPopupsPools) {
    struct AdsPools final : engine::Owner, IAdsRewardPools {
        const std::vector<std::string>& RewardPools() const override { return pools; }
        std::vector<std::string> pools{"Once"};
    };
    // Has to be registered before the diagnostics run, since they ask this service which pools to
    // draw from. Naming only Once makes the effect visible: its single drop is gone afterwards.
    framework::Services::CreateServiceSingleton<IAdsRewardPools, AdsPools>(std::make_shared<AdsPools>());
    static_cast<ContentService&>(Content()).TestRvSlots(1);
    EXPECT_EQ(Granted()["gems"], 0) << "drawn, not granted";
    EXPECT_TRUE(Content().GetPoolReward("Once")->IsEmpty()) << "the draws used the line up";
}

// A paid reward that is still on screen when the game quits is granted before the last save.
TEST_F(Rewards, APendingRewardIsGrantedOnceAtQuit) {
    bool applied = false;
    auto pending = PendingReward::Hold(Content().GenerateReward("gems", 4),
                                       game::analytics::EventSourceTypes::Store, [&] { applied = true; });
    // While a reward is pending, the preferences are held, so the state before the grant is tied
    // to the reward's completion.
    EXPECT_TRUE(engine::Preferences().IsHeld());
    // Gives up the test's own handle, showing that the grant at quit does not depend on the caller
    // keeping the reward alive.
    pending.reset();
    RestartWithTestKinds();
    EXPECT_EQ(Granted()["gems"], 4);
    // The callback runs on the quit path too, not only when a popup completes the reward. It
    // captures a local by reference, which is still in scope here.
    EXPECT_TRUE(applied);

    auto shown =
        PendingReward::Hold(Content().GenerateReward("gems", 1), game::analytics::EventSourceTypes::Store);
    shown->Complete();
    // The second call must change nothing: the gems go from 4 to 5, not to 6, and the hold on the
    // preferences is already released.
    shown->Complete();
    EXPECT_FALSE(engine::Preferences().IsHeld());
    EXPECT_EQ(Granted()["gems"], 5);
}

}  // namespace
}  // namespace game::meta

namespace game::meta {
namespace {

class AdViewsChest : public Rewards {
protected:
    // Fetches the service anew on each call, which matters because the test below goes on using it
    // after a restart.
    static AdViewsChestService& Chest() {
        return static_cast<AdViewsChestService&>(*CachedServices::AdViewsChestService());
    }
};

TEST_F(AdViewsChest, ViewsFillTheChestAndTwoChestsStartACooldownThatSurvivesRestarts) {
    int registered = 0;
    Chest().OnAdViewRegistered().Add(this, [&] { ++registered; });
    // One view more than the chest takes: the count stops at 10, yet the event fires for the
    // eleventh view as well.
    for (int i = 0; i < 11; ++i) {
        Chest().RegisterAdView();
    }
    EXPECT_EQ(Chest().RegisteredAdViews(), 10);
    EXPECT_EQ(registered, 11);
    EXPECT_TRUE(Chest().CanGiveReward());
    Chest().RegisterRewardGiven();
    EXPECT_EQ(Chest().RegisteredAdViews(), 0);
    // The first chest only empties the counter. The cooldown begins with the second one, so the
    // views have to be collected once more before it can be seen.
    EXPECT_FALSE(Chest().IsCooldownActive());
    for (int i = 0; i < 10; ++i) {
        Chest().RegisterAdView();
    }
    Chest().RegisterRewardGiven();
    EXPECT_TRUE(Chest().IsCooldownActive());
    EXPECT_EQ(Chest().CooldownRemainingTime(), engine::TimeSpan(6, 0, 0));

    RestartWithTestKinds();
    EXPECT_TRUE(Chest().IsCooldownActive());
    Chest().RegisterAdView();
    EXPECT_EQ(Chest().RegisteredAdViews(), 0);  // Lost during the cooldown.
    // Moves time on by 21600 seconds, the six hours that the cooldown was given.
    Advance(6 * 3600);
    Step();
    EXPECT_FALSE(Chest().IsCooldownActive());
    Chest().RegisterAdView();
    EXPECT_EQ(Chest().RegisteredAdViews(), 1);
    // A finished cooldown also removes its stored timer, so no stale key is left for a later start
    // to read.
    EXPECT_EQ(framework::CustomPlayerPrefs::HasKey("ferrowind_timer_timer_ad_views_chest_cooldown"), false);
}

}  // namespace
}  // namespace game::meta

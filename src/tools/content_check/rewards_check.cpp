/*
 * Cross-checks the content database, the reward pools, the progression road, the ship unlocks and
 * the store documents, and adds what does not fit together to the report. CheckRewards drives it:
 * it loads the database and gives up if that fails, then gathers the relic ids, then instantiates
 * the settings service and reads its built-in copies. RewardsChecker indexes the database by item
 * id, and the store helpers hand it one document at a time. The checker only points into the
 * database and the service, so both have to stay alive until the last check is done.
 */
#include "tools/content_check/rewards_check.h"

#include <fmt/format.h>

#include <map>
#include <set>

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/content/configs/artifacts.h"
#include "game/content/settings/pool_settings.h"
#include "game/content/settings/progression_settings.h"
#include "game/content/settings/store_settings.h"
#include "game/content/settings/tank_economy_settings.h"
#include "game/content/settings_service.h"
#include "game/meta/rewards/content_database.h"
#include "gui/menus/store_card.h"
#include "tools/content_check/content_check.h"

namespace tools {
namespace {

using namespace game;
using namespace game::content;
using meta::ContentDatabase;
using meta::IContentItem;

// These two are asset paths, which LoadAsset takes without an extension. PoolsFile carries its
// extension because it is only printed in faults.
constexpr auto DatabasePath = "rewards/content_database";
constexpr auto StoreLooksPath = "ui/menus/store_card_looks";
constexpr auto PoolsFile = "settings/economy/content_rewards.json";
constexpr std::string_view DefaultShip = "sloop";

// What kinds of item a popup that shows a reward can present.
enum class Shown { Anything, Chest, MultipleReward, RoadItem };

// Returns the middle of a fault sentence, to be put between a place and a quoted item id, or an
// empty string when the popup can present the item. The kinds are tested independently of one
// another. A weapon card, for example, is refused on the road but passes in a chest and in a
// reward of several items, unless it is also of a refused kind. Shown::Anything reaches the
// default branch and refuses nothing.
std::string Refusal(const IContentItem& item, Shown shown) {
    const bool isArtifact = meta::AsKind<meta::ArtifactUnlockItem>(item) != nullptr;
    const bool isBook = meta::AsKind<meta::ExperienceBookItem>(item) != nullptr;
    const bool isChest = meta::AsKind<meta::IChestContentItem>(item) != nullptr;
    const bool isNoAds = meta::AsKind<meta::LockAdsItem>(item) != nullptr;
    const bool isWeaponUnlock = meta::AsKind<meta::IWeaponUnlockItem>(item) != nullptr;
    const bool isWeaponCard = meta::AsKind<meta::WeaponCardItem>(item) != nullptr;
    switch (shown) {
        case Shown::Chest:
            return isArtifact || isBook || isChest || isNoAds ? "a chest cannot hold" : "";
        case Shown::MultipleReward:
            return isWeaponUnlock || isArtifact || isBook ? "a reward of several items cannot show" : "";
        case Shown::RoadItem:
            return isWeaponCard || isBook || isNoAds ? "the progression road cannot show" : "";
        default:
            return "";
    }
}

// Answers whether an item id exists and whether a given popup can present it. It owns neither the
// items nor the pools, so it must not outlive the database and the container it was built from.
class RewardsChecker {
public:
    RewardsChecker(ContentReport& report, const ContentDatabase& database, const PoolItemsContainer& pools)
        : report(report), pools(pools) {
        // emplace keeps the first entry when two share an id, so later lookups see that one.
        for (const auto& entry : database.Entries()) {
            items.emplace(entry.id, entry.item.get());
        }
    }

    // Checks the pools on their own first: unique line ids, references that resolve, and the pools
    // that must exist. Then it walks the pool behind each chest item of the database.
    void CheckPools() {
        std::map<std::string, std::string> lineOwners;
        for (const auto& [poolId, pool] : pools.Lists()) {
            for (const RewardItem& line : pool.Items()) {
                // emplace leaves an existing owner in place, so on a clash `owner` is the pool
                // where the id was met first. Line ids have to be unique across all pools, not
                // just within one: an id "a" in pool P and again in pool Q is reported at Q and
                // names P.
                const auto [owner, isNew] = lineOwners.emplace(line.Id(), poolId);
                if (!isNew) {
                    Fault(PoolsFile, fmt::format("Lists.{}: the line id \"{}\" is also in pool \"{}\"",
                                                 poolId, line.Id(), owner->second));
                }
                const std::string place = fmt::format("Lists.{}.{}", poolId, line.Id());
                // The line's type decides where its field is looked up: LIST among the pools, ITEM
                // among the database items. A line of another type is not looked up here.
                if (line.Type() == "LIST" && !pools.Lists().Find(line.Field())) {
                    Fault(PoolsFile, place + ": there is no pool \"" + line.Field() + "\"");
                } else if (line.Type() == "ITEM" && !items.contains(line.Field())) {
                    Fault(PoolsFile, place + ": there is no content item \"" + line.Field() + "\"");
                }
            }
        }
        // These pools are demanded by name, whether or not a line or a chest refers to them.
        for (const char* required : {"DefaultContent", "RV_SLOT_1", "RV_SLOT_2", "RV_SLOT_3", "RV_SLOT_4"}) {
            if (!pools.Lists().Find(required)) {
                Fault(PoolsFile, fmt::format("the pool \"{}\" is missing", required));
            }
        }
        // A chest needs both halves, the item and the pool of the same name. One fault covers
        // either of them missing.
        for (const char* chest : {"ChestAdv", "ChestTutorial"}) {
            if (!pools.Lists().Find(chest) || !items.contains(chest)) {
                Fault(PoolsFile, fmt::format("the chest \"{}\" needs a pool and a content item", chest));
            }
        }
        CheckDefaultContent();
        for (const auto& [id, item] : items) {
            if (const auto* chest = meta::AsKind<meta::IChestContentItem>(*item)) {
                // The set is new for each chest, so a pool that two chests share is walked for
                // both, and its faults name the chest concerned.
                std::set<std::string> visited;
                CheckPoolShows(chest->ChestId(), Shown::Chest, "the chest " + id, visited);
            }
        }
    }

    // Every item that the document names is in the database, and the popup that shows it can.
    void CheckNamed(const std::string& file, const std::string& place, const std::string& itemId,
                    Shown shown) {
        // An unknown id ends the check here, since the tests below need the item itself.
        const auto found = items.find(itemId);
        if (found == items.end()) {
            Fault(file, place + ": there is no content item \"" + itemId + "\"");
            return;
        }
        if (const std::string refusal = Refusal(*found->second, shown); !refusal.empty()) {
            Fault(file, fmt::format("{}: {} \"{}\"", place, refusal, itemId));
        }
        // CheckPoolShows passes over a missing pool without a word, so a chest whose pool is
        // absent is reported here, at the place that names the chest.
        if (const auto* chest = meta::AsKind<meta::IChestContentItem>(*found->second)) {
            if (!pools.Lists().Find(chest->ChestId())) {
                Fault(file, place + ": the chest has no pool \"" + chest->ChestId() + "\"");
            }
        }
    }

    // The store sells only what the player can use: nothing in the game spends a logbook.
    void CheckSold(const std::string& file, const std::string& place, const std::string& itemId) {
        // An unknown id passes silently, because CheckStoreDocument calls CheckNamed on the same
        // entry first and that reports it.
        const auto found = items.find(itemId);
        if (found != items.end() && meta::AsKind<meta::ExperienceBookItem>(*found->second)) {
            Fault(file, fmt::format("{}: nothing in the game spends \"{}\", so the store cannot sell it",
                                    place, itemId));
        }
    }

private:
    void CheckDefaultContent() {
        const ExternalPoolItemsConfig* pool = pools.Lists().Find("DefaultContent");
        if (!pool) {
            // CheckPools has already reported the missing pool.
            return;
        }
        if (pool->Type() != ExternalPoolItemsConfig::TypeBase || pool->UseDropSizeLimit()) {
            Fault(PoolsFile, "Lists.DefaultContent: must be an unlimited \"BASE\" pool");
        }
        // One single line has to meet every condition: it unlocks DefaultShip, its amount is
        // exactly 1 and its probability is at least 99. Two lines that each meet a part do not add
        // up to a pass.
        const bool unlocksDefault = std::ranges::any_of(pool->Items(), [&](const RewardItem& line) {
            const auto found = items.find(line.Field());
            const auto* unlock =
                found == items.end() ? nullptr : meta::AsKind<meta::TankUnlockItem>(*found->second);
            return unlock && unlock->TankId() == DefaultShip && line.DefaultAvailableAmount() == 1 &&
                   line.DefaultProbability() >= 99;
        });
        if (!unlocksDefault) {
            Fault(PoolsFile, "Lists.DefaultContent: must unlock the default ship once, for certain");
        }
    }

    // Follows LIST lines down through nested pools and tests the items at the ends. A fault names
    // the nested pool and line where the item stands, while `what` carries the chest that the walk
    // began from.
    void CheckPoolShows(const std::string& poolId, Shown shown, const std::string& what,
                        std::set<std::string>& visited) {
        // insert reports false for a pool already walked. That ends a cycle such as A to B to A,
        // which would otherwise recurse without end, and keeps a pool reached by two routes from
        // being checked twice.
        if (!visited.insert(poolId).second) {
            return;
        }
        const ExternalPoolItemsConfig* pool = pools.Lists().Find(poolId);
        if (!pool) {
            return;
        }
        for (const RewardItem& line : pool->Items()) {
            if (line.Type() == "LIST") {
                // `visited` goes down by reference, so all branches of the walk share it. In the
                // other branch an unknown item is skipped, as CheckPools reports the ITEM lines
                // that do not resolve.
                CheckPoolShows(line.Field(), shown, what, visited);
            } else if (const auto found = items.find(line.Field()); found != items.end()) {
                if (const std::string refusal = Refusal(*found->second, shown); !refusal.empty()) {
                    Fault(PoolsFile, fmt::format("Lists.{}.{}: {} \"{}\" ({})", poolId, line.Id(), refusal,
                                                 line.Field(), what));
                }
            }
        }
    }

    // Puts the file first, as ContentReport expects of a fault.
    void Fault(const std::string& file, const std::string& what) { report.Add(file + ": " + what); }

    ContentReport& report;
    const PoolItemsContainer& pools;
    // The pointers belong to the database entries.
    std::map<std::string, const IContentItem*> items;
};

// Applies the item checks to one store document. It is a template because the six store containers
// are passed in as they are, and it needs only Settings() and StoreItems() of them.
template <class Container>
void CheckStoreDocument(RewardsChecker& checker, const std::string& file, const Container& container) {
    for (std::size_t i = 0; i < container.Settings().size(); ++i) {
        const auto& settings = container.Settings()[i];
        const auto& entries = settings.StoreItems();
        // The number of entries picks the popup, not the amount in each: one entry may be of any
        // kind, while two or more have to pass the rules for a reward of several items.
        const Shown shown = entries.size() > 1 ? Shown::MultipleReward : Shown::Anything;
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const std::string place = fmt::format("Settings[{}].StoreItems[{}]", i, k);
            checker.CheckNamed(file, place, entries[k].Field(), shown);
            checker.CheckSold(file, place, entries[k].Field());
        }
    }
}

// Every entry needs a card look with an icon per item it grants, or its tab fails to open.
template <class Container>
void CheckStoreLooks(ContentReport& report, const gui::menus::CardVisualSettingsContainer& looks,
                     gui::menus::StoreTabType tab, const std::string& file, const Container& container) {
    // A look must show exactly as many items as the entry lists: three StoreItems need a look with
    // three.
    for (std::size_t i = 0; i < container.Settings().size(); ++i) {
        const auto& entry = container.Settings()[i];
        // The try is inside the loop, so an entry without a look is reported and the next one is
        // still compared. An exception of another type goes up to the Try in CheckRewards and ends
        // the checks there.
        try {
            const auto& look = looks.GetSettingsByType(tab).GetCardSettingsById(entry.StoreId());
            if (look.ItemsCount() != static_cast<int>(entry.StoreItems().size())) {
                report.Add(fmt::format("{}: Settings[{}]: its card look in {} shows {} items, not {}", file,
                                       i, StoreLooksPath, look.ItemsCount(), entry.StoreItems().size()));
            }
        } catch (const gui::menus::StoreScreenException& error) {
            report.Add(fmt::format("{}: Settings[{}]: {} in {}", file, i, error.what(), StoreLooksPath));
        }
    }
}

}  // namespace

void CheckRewards(ContentReport& report) {
    // Held outside the lambda so that the database lives until the end of the function.
    // RewardsChecker keeps raw pointers to its items.
    std::shared_ptr<const ContentDatabase> database;
    if (!report.Try(DatabasePath,
                    [&] { database = engine::LoadAsset<ContentDatabase>(DatabasePath).Shared(); })) {
        // Everything below needs the database, and the service has not been instantiated yet, so
        // there is nothing to destroy.
        return;
    }
    for (const std::string& path : engine::ListContent("rewards/icons", ".json")) {
        // The loaded asset is dropped; loading it is the whole check.
        report.Try(path, [&] { engine::LoadAsset<meta::ContentItemAssets>(path); });
    }
    // A relic handed out must be one that the game defines, or granting it throws.
    std::set<std::string> relics;
    for (const std::string& path : engine::ListContent("weapons/artifacts", ".json")) {
        // The listed paths have no extension, so the suffix test sees the bare file name. The ids
        // come from inside the loaded files, not from their names, and a relic whose file fails to
        // load is missing from the set, so an item that hands it out is reported too.
        if (!path.ends_with("_icon")) {
            report.Try(path, [&] { relics.insert(engine::LoadAsset<content::ArtifactConfig>(path)->id); });
        }
    }
    for (const auto& entry : database->Entries()) {
        const auto* relic = meta::AsKind<meta::ArtifactUnlockItem>(*entry.item);
        if (relic && !relics.contains(relic->ArtifactId())) {
            report.Add(fmt::format("{}: {}: no relic \"{}\" is defined under weapons/artifacts", DatabasePath,
                                   entry.id, relic->ArtifactId()));
        }
    }
    auto& service = engine::Template<ExternalGameSettingsService>("services/external_game_settings_service")
                        .Instantiate();
    // The returned faults are dropped on purpose here; CheckSettings adds them to the report.
    service.ReadBuiltInCopies();  // Faults of the documents themselves are the settings check's.
    // One Try holds all the checks that use the service. An exception ends the remaining ones and
    // is listed under the pools file, whichever document it came from, but control still reaches
    // the Destroy below.
    report.Try(PoolsFile, [&] {
        RewardsChecker checker(report, *database, service.PoolItems());
        checker.CheckPools();
        const auto& road = service.ProgressionSettings();
        // Levels count from 0 and MaxLevel is itself a level, so a MaxLevel of 30 gives 31 checks.
        for (int level = 0; level <= road.MaxLevel(); ++level) {
            checker.CheckNamed("settings/economy/progression.json", fmt::format("Configs[{}]", level),
                               road.GetProgressConfig(level).RewardId(), Shown::RoadItem);
        }
        checker.CheckNamed("settings/economy/progression.json", "EndlessConfig",
                           road.EndlessConfig().RewardId(), Shown::RoadItem);
        // A ship that another's level opens is handed out as this item, when the result screen shows it.
        for (const auto& [id, rule] : service.GetTanksUnlockContainer().Configs()) {
            checker.CheckNamed("settings/economy/tanks_unlock.json", "Config." + id + ".UnlockTankId",
                               rule.UnlockTankId(), Shown::Anything);
        }
        using gui::menus::StoreTabType;
        // Each store document with its tab, for the checks that go over all six.
        const auto forEachStore = [&](const auto& check) {
            // The containers are of different types, so `check` has to be a lambda with an auto
            // parameter that is instantiated anew for each type.
            check(StoreTabType::Soft, "settings/store/soft_currency.json",
                  service.SoftCurrencyStoreSettingsContainer());
            check(StoreTabType::Hard, "settings/store/hard_currency.json",
                  service.HardCurrencyStoreSettingsContainer());
            check(StoreTabType::Chests, "settings/store/chests.json",
                  service.GetChestStoreSettingsContainer());
            check(StoreTabType::DailyDeal, "settings/store/daily_deals.json",
                  service.DailyDealsStoreSettingsContainer());
            check(StoreTabType::Offer, "settings/store/offers.json",
                  service.GetOffersStoreSettingsContainer());
            check(StoreTabType::RewardShop, "settings/store/reward_shop.json",
                  service.GetRewardShopStoreSettingsContainer());
        };
        forEachStore([&](StoreTabType, const std::string& file, const auto& container) {
            CheckStoreDocument(checker, file, container);
        });
        // Loaded after the item checks, so their faults are already in the report if this throws.
        const auto& looks = *engine::LoadAsset<gui::menus::CardVisualSettingsContainer>(StoreLooksPath);
        forEachStore([&](StoreTabType tab, const std::string& file, const auto& container) {
            CheckStoreLooks(report, looks, tab, file, container);
        });
        const auto& chests = service.GetChestStoreSettingsContainer().Settings();
        for (std::size_t i = 0; i < chests.size(); ++i) {
            const auto& prices = chests[i].Prices();
            // Only an Ads price behind another is a fault: prices of Hard, Ads are reported, while
            // Ads, Hard passes, and so does a list without Ads.
            const auto ads = std::ranges::find(prices, StorePaymentType::Ads, &PriceSettings::paymentType);
            if (ads != prices.end() && ads != prices.begin()) {
                report.Add(fmt::format("settings/store/chests.json: Settings[{}].Prices: list Ads first", i));
            }
        }
    });
    // Stands outside the Try, so the instantiated object is removed even when a check threw.
    service.Object().Destroy();
}

}  // namespace tools

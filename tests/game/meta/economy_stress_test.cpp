/*
 * Drives the economy services with a seeded stream of random actions and compares the inventory
 * with a running tally after each one. An action adjusts the tally of weapon copies itself where
 * it can know the result, while weapons that come with a newly unlocked ship are added by the main
 * loop from a snapshot taken before the action. The two must not overlap, or a copy is counted
 * twice. Restarts, some of them in the middle of a purchase, check that the saved state brings
 * back the same inventory.
 */
#include <map>
#include <random>
#include <set>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/storage/preference_store.h"
#include "game/analytics/analytics_ids.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/store_settings.h"
#include "game/media/dummy_sound_manager.h"
#include "game/media/sound_manager.h"
#include "game/meta/charges_service.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/garage_fixture.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/garage_prefs.h"
#include "game/meta/rewards/ad_views_chest_service.h"
#include "game/meta/rewards/content_services.h"
#include "game/meta/store/store_services.h"
#include "game/services/cached_services.h"
#include "tools/script/target.h"

namespace game::meta {
namespace {

namespace CachedServices = services::CachedServices;

// Thousands of random purchases, upgrades, merges and clock jumps with restarts between them: no balance
// goes negative, no copy is duplicated or lost, and no ship carries what the player does not own.
class EconomyStress : public support::GarageTest {
protected:
    EconomyStress() : GarageTest(false) {
        // The chests drop cards of every ship of the game.
        UseTheGamesShips();
        StartServices();
        // The default content has given the sloop and its weapons.
        expectedCopies = static_cast<int>(CachedServices::EquipmentService()->GetAllWeapons().size());
    }

    void AddServices(framework::InitializationQueue& queue) override {
        queue.AddService<ContentService>(engine::Template<>("services/content_service"))
            .AddService<AdViewsChestService>(engine::Template<>("services/ad_views_chest_service"))
            .AddService<ChestService>(engine::Template<>("services/chest_service"))
            .AddService<StoreService>()
            .AddService<media::SoundManager>(engine::Template<>("services/sound_manager"))
            .AddService<media::DummySoundManager>(engine::Template<>("services/dummy_sound_manager"));
        AddRewardPopups(queue);
    }

    std::set<std::string> UnlockedShips() const {
        const auto ids = CachedServices::Tanks()->GetAllUnlockedTankIds(false);
        return {ids.begin(), ids.end()};
    }

    // A ship unlocked, by cards or outright, comes with its default weapons.
    void CountUnlocked(const std::set<std::string>& before) {
        // Works on the difference from the snapshot, so it has to run after the owed unlocks are
        // collected and once per step. Two new ships with two default weapons each add 4.
        for (const std::string& ship : UnlockedShips()) {
            if (!before.contains(ship)) {
                expectedCopies +=
                    static_cast<int>(CachedServices::Tanks()->GetTankConfig(ship)->DefaultWeaponIds().size());
            }
        }
    }

    // The fixed seed makes a failing step repeatable. Each draw moves the stream on, so adding or
    // removing one changes all the actions after it. The distributions are not specified exactly
    // by the standard, so another standard library may play another run.
    std::mt19937 random{20261228};
    int expectedCopies = 0;  // Owned weapon copies that the operations should have left.
    int purchases = 0;
    int quitsWithPurchaseShown = 0;

    // Gives 0 to count - 1, so count must be at least 1; callers with a list that may be empty
    // check it first.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    // Chance(70) holds for the draws 0 to 69, which is 70 out of 100.
    bool Chance(int percent) { return Pick(100) < percent; }

    static std::vector<std::string> Ships() { return CachedServices::Tanks()->GetAllVehicleIds(false); }

    void Operate(int step) {
        auto prefs = CachedServices::PlayerPrefs();
        auto tanks = CachedServices::Tanks();
        auto upgrades = CachedServices::TanksUpgrade();
        auto equipment = CachedServices::EquipmentService();
        const auto ships = Ships();
        // Drawn from all the ships, locked ones included. Cases that need an unlocked ship check
        // for it themselves and otherwise do nothing.
        const std::string ship = ships[Pick(static_cast<int>(ships.size()))];
        switch (Pick(15)) {
            case 0: {
                // Ranges from -100 to 499. A draw of 40 gives -60, which must throw, while a draw
                // of 100 gives 0, which must be accepted.
                const int amount = Pick(600) - 100;
                const bool validated = Chance(70);
                const auto add = [&] {
                    prefs->SoftCurrency().AddCurrency(amount, game::analytics::EventSourceTypes::CommonLevel,
                                                      validated);
                };
                if (amount < 0) {
                    EXPECT_THROW(add(), std::invalid_argument);
                } else {
                    add();
                }
                break;
            }
            case 1:
                Chance(50) ? prefs->SoftCurrency().ValidateCurrency()
                           : prefs->SoftCurrency().InvalidateCurrency();
                prefs->HardCurrency().AddCurrency(Pick(30), game::analytics::EventSourceTypes::Store, true);
                break;
            case 2:
                if (CachedServices::ChargesService()->HasCharges()) {
                    CachedServices::ChargesService()->TakeCharge();
                } else {
                    // Only a forced addition passes a negative count on, and that is refused.
                    const int count = Pick(8) - 2;
                    // The count runs from -2 to 5. Drawn as -1, it must throw when forced and must
                    // pass without an exception when not.
                    const bool forced = Chance(30);
                    if (forced && count < 0) {
                        EXPECT_THROW(CachedServices::ChargesService()->AddCharges(count, true),
                                     std::invalid_argument);
                    } else {
                        CachedServices::ChargesService()->AddCharges(count, forced);
                    }
                }
                break;
            case 3:
                tanks->TryUnlockTank(ship);  // Its weapons are counted with every other unlock.
                break;
            case 4:
                if (tanks->IsTankUnlocked(ship)) {
                    upgrades->AddTankExperience(ship, Pick(400));
                    upgrades->TryUpgradeTankLevel(ship, Chance(50));
                }
                break;
            case 5:
                // At least one book is added before one is used, so an unlocked ship has a book to
                // spend. For a locked ship the books simply pile up.
                prefs->GetExperienceBookPrefs().AddBooks(ExperienceBookType::Rare, 1 + Pick(2));
                if (tanks->IsTankUnlocked(ship)) {
                    upgrades->UseBooks(ship, ExperienceBookType::Rare, 1);
                }
                break;
            case 6:
                // Cards go to locked ships as well, which is one of the ways a ship opens during
                // the run. The result of the promotion is ignored, because a refusal is a valid
                // outcome.
                upgrades->AddTankCards(ship, Pick(20), game::analytics::EventSourceTypes::Chest);
                upgrades->TryPromoteTank(ship);
                break;
            case 7: {
                const auto owned = equipment->GetAllWeapons();
                if (!owned.empty()) {
                    // The weapon and the ship are drawn independently, so the pair need not belong
                    // together. Whatever the service decides, the later check compares the level
                    // of a carried copy with the owned one.
                    CachedServices::WeaponsUpgrade()->TryUpgradeWeapon(
                        owned[Pick(static_cast<int>(owned.size()))], ship);
                }
                break;
            }
            case 8: {
                const auto& ids = Weapons();
                // Casts 1 to 3, so the rarity with value 0 is not drawn here.
                const auto rarity = static_cast<WeaponRarity>(1 + Pick(3));
                equipment->AddWeapon(EquipmentDataFactory::CreateWeaponEquipmentData(
                    ids[Pick(static_cast<int>(ids.size()))], 1, rarity));
                ++expectedCopies;
                break;
            }
            case 9:
                TryMerge();
                break;
            case 10:
                if (tanks->IsTankUnlocked(ship)) {
                    Equip(ship);
                }
                break;
            case 11:
                // One jump in three may be long, up to 199999; the others stay below 120. Timers
                // are thus crossed both in small pieces and in one leap.
                Advance(Pick(3) == 0 ? Pick(200000) : Pick(120));
                Step();
                break;
            case 12:
                OpenChest();
                break;
            case 13:
                Buy();
                break;
            default:
                // Pick(15) reaches this branch with 14 alone, and four out of five steps are then
                // skipped, so a restart comes about once in 75 steps. The service handles taken at
                // the top of the method are not used after it.
                if (step % 5 == 0) {
                    RestartGame();
                    StartServices();
                }
                break;
        }
    }

    // Weapons that a reward adds to the inventory when it is applied.
    static int WeaponsIn(const Reward& reward) {
        int count = 0;
        for (const ContentReward& entry : reward.Items()) {
            if (AsKind<IWeaponUnlockItem>(ItemOf(entry))) {
                ++count;
            } else if (const auto* chest = std::get_if<ChestContentReward>(&entry)) {
                // A chest can sit inside a reward, so its contents are counted by recursion: two
                // weapons beside a chest that holds three make 5.
                count += WeaponsIn(*chest->GetReward());
            }
        }
        return count;
    }

    void OpenChest() {
        static constexpr const char* chests[] = {"ChestWooden", "ChestSilver", "ChestGolden", "ChestAdv"};
        auto reward = CachedServices::Content()->GenerateReward(chests[Pick(4)], 1);
        // The draw is already made when the reward is generated, so it can be counted before it is
        // applied. Ships that its cards unlock are left to the main loop.
        expectedCopies += WeaponsIn(*reward);
        reward->ApplyPrizes(game::analytics::EventSourceTypes::Chest);
    }

    // Buys through the store itself. The reward is on screen until the player collects it; sometimes the game
    // quits first, and the purchase must still be granted, once.
    void Buy() {
        const auto& settings = *CachedServices::ExternalGameSettingsService();
        // Pointers into three settings containers, gathered so that one draw covers the items of
        // all of them evenly. They hold only while the settings live, hence no use of item after
        // the restart below.
        std::vector<const content::BaseStoreSettings*> items;
        for (const auto& item : settings.SoftCurrencyStoreSettingsContainer().Settings()) {
            items.push_back(&item);
        }
        for (const auto& item : settings.HardCurrencyStoreSettingsContainer().Settings()) {
            items.push_back(&item);
        }
        for (const auto& item : settings.GetChestStoreSettingsContainer().Settings()) {
            items.push_back(&item);
        }
        const content::BaseStoreSettings& item = *items[Pick(static_cast<int>(items.size()))];
        const std::string storeId = item.StoreId();  // The settings go with a restart.
        auto& store = *CachedServices::StoreService();
        // An item that is not on offer ends the action without touching the tally or the purchase
        // counter.
        if (!store.IsPurchaseAvailable(item)) {
            return;
        }
        const auto ownedBefore = CachedServices::EquipmentService()->GetAllWeapons();
        const auto shipsBefore = UnlockedShips();
        std::vector<bool> reported;
        // The list outlives the restart because it belongs to this call. Comparing it with a
        // single true catches a callback that did not come, came twice or reported a failure.
        store.TryPurchaseItem(item, [&](bool success) { reported.push_back(success); });
        if (Chance(30)) {
            ++quitsWithPurchaseShown;
            RestartGame();
            StartServices();
        } else {
            CollectShownRewards();
        }
        ASSERT_EQ(reported, std::vector<bool>{true}) << storeId;
        ++purchases;

        // What the draw gave cannot be known here; what was owned must still be, and the ships it unlocked
        // bring their weapons, which the caller counts.
        const auto owned = CachedServices::EquipmentService()->GetAllWeapons();
        // Each copy owned before must be found again by equality, so a loss cannot hide behind a
        // gain of the same size.
        for (const auto& weapon : ownedBefore) {
            ASSERT_NE(std::ranges::find(owned, weapon), owned.end()) << "a purchase lost a copy";
        }
        int grown = static_cast<int>(owned.size() - ownedBefore.size());
        for (const std::string& ship : UnlockedShips()) {
            if (!shipsBefore.contains(ship)) {
                // Takes out the default weapons of ships that this purchase unlocked. If the
                // inventory grows from 5 to 9 and a new ship brought 2, grown is 2; the main loop
                // adds the other 2, and the tally reaches 9 instead of 11.
                grown -=
                    static_cast<int>(CachedServices::Tanks()->GetTankConfig(ship)->DefaultWeaponIds().size());
            }
        }
        ASSERT_GE(grown, 0);
        expectedCopies += grown;
    }

    // Taps every reward popup shown until nothing paid for is left owed.
    void CollectShownRewards() {
        const auto present = [](const char* target) { return tools::Target({target}).IsPresent(); };
        // Preferences stay held while something is owed, so that is the condition to tap on. The
        // limit of 20 taps, and the break when no button shows in time, keep a stuck popup from
        // hanging the test; the assertion at the end then reports it.
        for (int taps = 0; engine::Preferences().IsHeld() && taps < 20; ++taps) {
            if (!RunUntil([&] { return present("Open") || present("Collect"); }, 5)) {
                break;
            }
            // Open goes first when both buttons are present, and the short wait lets the popup
            // react before the next look.
            Play(present("Open") ? "tap Open\nwait 0.3" : "tap Collect\nwait 0.3");
        }
        RunFor(0.5);
        ASSERT_FALSE(engine::Preferences().IsHeld()) << "a purchase is still owed";
    }

    void TryMerge() {
        const auto owned = CachedServices::EquipmentService()->GetAllWeapons();
        std::map<std::pair<std::string, WeaponRarity>, std::vector<WeaponEquipmentData>> groups;
        for (const auto& weapon : owned) {
            // Copies are grouped by id and rarity, without regard to level. The first group with
            // three or more supplies the merge, and the map's order makes that choice the same for
            // the same inventory.
            groups[{weapon.Id(), weapon.GetWeaponRarity()}].push_back(weapon);
        }
        std::vector<WeaponEquipmentData> chosen;
        for (const auto& [key, copies] : groups) {
            if (copies.size() >= 3) {
                chosen.assign(copies.begin(), copies.begin() + 3);
                break;
            }
        }
        if (chosen.empty() && owned.size() >= 2) {
            chosen = {owned[0], owned[0], owned[1]};  // A copy given twice never merges.
        }
        std::optional<WeaponEquipmentData> merged;
        if (!chosen.empty() && CachedServices::MergeService()->TryMergeWeapons(chosen, merged)) {
            // Three copies go in and one comes out, so the tally falls by 2. A refused merge
            // leaves it alone.
            expectedCopies -= 2;
        }
    }

    void Equip(const std::string& ship) {
        auto owned = CachedServices::EquipmentService()->GetAllWeaponsShip(ship);
        std::shuffle(owned.begin(), owned.end(), random);
        // Keeps one to three weapons of the shuffled list. The minimum matters: resizing beyond
        // the owned count would append default-constructed weapons that nobody owns.
        owned.resize(std::min<std::size_t>(owned.size(), 1 + Pick(3)));
        if (!owned.empty()) {
            CachedServices::EquipmentService()->EquipWeapons(owned, ship);
        }
    }

    void CheckInvariants(int step) {
        auto prefs = CachedServices::PlayerPrefs();
        ASSERT_GE(prefs->SoftCurrency().CurrencyCount(), 0) << step;
        ASSERT_TRUE(prefs->SoftCurrency().IsEnoughCurrency(0, false)) << step;
        ASSERT_TRUE(prefs->HardCurrency().IsEnoughCurrency(0, false)) << step;
        ASSERT_GE(prefs->GetChargesPrefs().CurrencyCount(), 0) << step;

        const auto owned = CachedServices::EquipmentService()->GetAllWeapons();
        ASSERT_EQ(static_cast<int>(owned.size()), expectedCopies) << step;
        std::map<std::string, WeaponEquipmentData> byUniqId;
        for (const auto& weapon : owned) {
            // emplace refuses a key that is already there, so two copies with one id fail here.
            // The map then serves as the reference for what the ships carry.
            ASSERT_TRUE(byUniqId.emplace(weapon.UniqId(), weapon).second) << "duplicated copy at " << step;
        }
        for (const std::string& ship : Ships()) {
            const int level = CachedServices::Tanks()->GetLevel(ship);
            ASSERT_GE(level, 0);
            ASSERT_LE(level, CachedServices::Tanks()->GetTankConfig(ship)->MaxLevel());
            ASSERT_GE(prefs->Tank().GetTankCardsCount(ship), 0);
            std::set<std::string> onShip;
            for (const auto& weapon : CachedServices::EquipmentService()->GetEquippedWeapons(ship)) {
                const auto found = byUniqId.find(weapon.UniqId());
                ASSERT_NE(found, byUniqId.end()) << ship << " carries a copy it does not own at " << step;
                // A ship must carry the current state of a copy. If the inventory holds it at
                // level 3 after an upgrade and the ship still shows level 2, this fails.
                ASSERT_EQ(found->second.WeaponLevel(), weapon.WeaponLevel()) << ship << " at " << step;
                ASSERT_EQ(found->second.GetWeaponRarity(), weapon.GetWeaponRarity())
                    << ship << " at " << step;
                // The set starts empty for each ship, so this forbids a copy twice on one ship and
                // says nothing about the same copy on two.
                ASSERT_TRUE(onShip.insert(weapon.UniqId()).second)
                    << ship << " carries a copy twice at " << step;
            }
        }
        ASSERT_GE(prefs->GetExperienceBookPrefs().GetBooksCount(ExperienceBookType::Rare), 0);
    }
};

TEST_F(EconomyStress, ThousandsOfRandomActionsKeepTheFleetAndTheBalancesSound) {
    // The snapshot comes first and the check last, with the owed unlocks collected in between, so
    // that whatever they grant is in both the tally and the inventory. About one step in fifteen
    // tries a purchase, some 133 in all, which leaves room for items not on offer.
    for (int step = 0; step < 2000; ++step) {
        const auto before = UnlockedShips();
        Operate(step);
        CollectOwedUnlocks();
        CountUnlocked(before);
        CheckInvariants(step);
        // A fatal assertion returns only from the method it stands in, so the loop has to ask for
        // it and stop, or later steps would run on a broken state.
        if (HasFatalFailure()) {
            return;
        }
    }
    // The run must have bought, and quit over shown purchases, often enough to mean something.
    EXPECT_GT(purchases, 40);
    EXPECT_GT(quitsWithPurchaseShown, 10);
}

}  // namespace
}  // namespace game::meta

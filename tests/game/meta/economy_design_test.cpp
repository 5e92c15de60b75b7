/*
 * Simulates won battles through the running services and checks the pace of the balance: an early
 * upgrade is affordable, and ships open within a limited number of wins. A win feeds medals and
 * experience into the progression and upgrade services, then turns the levels reached into rewards
 * from the content service. Nothing is reset between wins, so each builds on the state that the
 * earlier ones left.
 */
#include "game/analytics/analytics_ids.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/progression_settings.h"
#include "game/content/settings/result_reward_settings.h"
#include "game/content/settings/tank_economy_settings.h"
#include "game/content/settings/weapon_upgrade_settings.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/garage/experience_bonus_services.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/garage_fixture.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/progression/progression_services.h"
#include "game/meta/rewards/content_services.h"
#include "game/services/cached_services.h"

namespace game::meta {
namespace {

namespace CachedServices = services::CachedServices;

// The game's own economy, played win after win: what a new player can afford, and how soon the fleet grows.
// A ship joins when another ship's level opens her, as the harbour grants after each battle, or when the
// road's cards of her (enough to unlock her) come first.
class EconomyDesign : public support::GarageTest {
protected:
    // Passing false keeps the base from starting the services, because the choice of ships has to
    // be made before StartServices adds them from their templates.
    EconomyDesign() : GarageTest(false) {
        UseTheGamesShips();
        StartServices();
    }

    void AddServices(framework::InitializationQueue& queue) override {
        queue.AddService<ProgressionRewardsService>().AddService<ContentService>(
            engine::Template<>("services/content_service"));
        AddRewardPopups(queue);
    }

    // One won battle with the current ship: its medals and experience, then every road reward now due, and
    // the ships that the harbour then grants.
    void Win() {
        const auto& settings = *CachedServices::ExternalGameSettingsService();
        const std::string ship = CachedServices::Tanks()->CurrentPlayerVehicleId();
        CachedServices::ProgressionService()->AddMedals(
            settings.GetGameModeRewardsContainer().TryGetMedals(GameMode::Common, LevelResultType::Success));
        auto& bonus = *CachedServices::ExperienceBonusService();
        // The service holds the bonus between these calls: it must be calculated before it is
        // read, and it is reset afterwards so that the next win starts without it.
        bonus.CalculateLevelExperienceBonus(LevelResultType::Success, ship);
        CachedServices::TanksUpgrade()->AddTankExperience(ship, bonus.CurrentLevelExperienceBonus());
        bonus.ResetLevelExperienceBonus();
        CachedServices::TanksUpgrade()->TryUpgradeTankLevel(ship, false);
        const auto rewards = CachedServices::ProgressionRewardsService();
        for (const int level : rewards->GetUncollectedRewardLevels()) {
            const auto& entry = CachedServices::ProgressionService()->GetProgressConfig(level);
            CachedServices::Content()
                ->GenerateReward(entry.RewardId(), entry.RewardCount())
                ->ApplyPrizes(game::analytics::EventSourceTypes::Progression);
            rewards->CollectReward(level);
            // A reward can unlock a ship and leave its popup waiting. Collecting it here, inside
            // the loop, settles one reward before the next is granted.
            CollectOwedUnlocks();
        }
        const auto tanks = CachedServices::Tanks();
        // The list is asked for again after each grant, since a grant changes it. The loop ends
        // when no ship is ready, so it relies on the prize really unlocking the ship it names.
        for (auto ready = tanks->GetUnlockedTank(); !ready.empty(); ready = tanks->GetUnlockedTank()) {
            CachedServices::Content()
                ->GenerateReward(tanks->GetUnlockConfig(ready.front()).UnlockTankId(), 1)
                ->ApplyPrizes(game::analytics::EventSourceTypes::Progression);
        }
    }

    static int UnlockedShips() {
        return static_cast<int>(CachedServices::Tanks()->GetAllUnlockedTankIds(true).size());
    }
};

TEST_F(EconomyDesign, ANewPlayerCanAffordAFirstUpgrade) {
    ASSERT_EQ(UnlockedShips(), 1);
    const auto weapons = CachedServices::EquipmentService()->GetEquippedWeapons("sloop");
    ASSERT_FALSE(weapons.empty());
    EXPECT_TRUE(CachedServices::WeaponsUpgrade()->IsAvailableToUpgrade(weapons[0]));
    EXPECT_TRUE(CachedServices::PlayerPrefs()->SoftCurrency().IsEnoughCurrency(
        CachedServices::TanksUpgrade()->GetCoinsCountToLevelUp("sloop", 2), false));
}

TEST_F(EconomyDesign, ASecondShipWithinTenWinsAndTheWholeFleetByPlaying) {
    int wins = 0;
    // Stops at the second ship or at ten wins, whichever comes first. The check below wants
    // exactly 2, so a win that opened two ships at once would fail it too.
    while (UnlockedShips() < 2 && wins < 10) {
        Win();
        ++wins;
    }
    EXPECT_EQ(UnlockedShips(), 2) << "after " << wins << " wins";
    const int ships = static_cast<int>(CachedServices::Tanks()->GetAllVehicleIds(true).size());
    // The counter carries on from the first loop, so the limit of 1000 includes the wins already
    // played.
    while (UnlockedShips() < ships && wins < 1000) {
        Win();
        ++wins;
    }
    EXPECT_EQ(UnlockedShips(), ships) << "after " << wins << " wins";
    // Holds when MaxLevel is 29 or more.
    EXPECT_GE(CachedServices::ProgressionService()->MaxLevel() + 1, 30);
}

}  // namespace
}  // namespace game::meta

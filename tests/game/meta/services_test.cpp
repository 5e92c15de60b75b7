/*
 * Checks charges, progression medals and their rewards against the player prefs, with the services
 * started from one queue and reached through CachedServices. The fixture starts them and then
 * hooks the updater into the engine's Update phase, so frame-driven work such as regeneration
 * shows up once a test runs a frame. The usual order is Start or StartWithQuickCharges, then
 * Advance to move the clock, then Step to let the services react. Progress is kept in the prefs,
 * so a test that needs an earlier saved state writes the raw keys before it starts the services or
 * builds a controller.
 */
#include "engine/core/clock.h"
#include "framework/custom_player_prefs.h"
#include "game/content/settings/progression_settings.h"
#include "game/content/settings_service.h"
#include "game/meta/charges_service.h"
#include "game/meta/meta_test.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/garage_prefs.h"
#include "game/meta/prefs/player_prefs_keys.h"
#include "game/meta/prefs/progression_prefs.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/progression/progression_services.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "game/services/updater_service.h"

namespace game::meta {
namespace {

using framework::CustomPlayerPrefs;
namespace CachedServices = services::CachedServices;
using testing::ThrowsMessage;

// The player's state over the game's own settings documents, with the updater ticking.
class MetaServices : public support::MetaTest {
protected:
    // The completion callback sets the flag that RunUntil polls. If the flag stays false up to the
    // limit of 10, ASSERT_TRUE returns from Start before the update handler is added, but it
    // leaves only this helper: the calling test body still goes on.
    void Start(const char* chargesTemplate = "services/charges_service") {
        services::StartUpQueue()
            .AddService<services::UpdaterService>()
            .AddService<content::ExternalGameSettingsService>(
                engine::Template<>("services/external_game_settings_service"))
            .AddService<PlayerPrefsService>()
            .AddService<ProgressionService>(engine::Template<>("services/progression_service"))
            .AddService<ProgressionRewardsService>()
            .AddService<ChargesService>(engine::Template<>(chargesTemplate))
            .SetOnComplete([this] { started = true; })
            .Apply();
        ASSERT_TRUE(RunUntil([this] { return started; }, 10));
        // Added after the queue has completed, so the frames run during the start do not tick the
        // updater through this handler. Each tick passes a fixed sixtieth of a second, whatever
        // Advance did to the clock in between.
        GetEngine().On(engine::Phase::Update).Add(this, [] {
            CachedServices::Updater()->CustomUpdate(1 / 60.0f);
        });
    }

    // Charges that regenerate every 15 seconds.
    void StartWithQuickCharges() {
        // The template extends the normal one and replaces two durations only, so the maximum of 5
        // charges still holds in the tests that use it. It has to be written before Start, which
        // names it by the same path without the extension.
        WriteContent("services/quick_charges.json", R"({
            "extends": "services/charges_service",
            "set": { "ChargesService": { "rechargeCooldownSeconds": 15, "infiniteModeDurationSeconds": 300 } }
        })");
        Start("services/quick_charges");
    }

    // The accessors are static so that the captureless lambdas given to EXPECT_THAT can call them.
    // They dereference the cached service on every call, so a test uses them after Start.
    static IPlayerPrefsService& Prefs() { return *CachedServices::PlayerPrefs(); }
    static IChargesService& Charges() { return *CachedServices::ChargesService(); }
    static IProgressionService& Progression() { return *CachedServices::ProgressionService(); }

    bool started = false;
};

TEST_F(MetaServices, AFreshStoreReadsTheDefaults) {
    Start();
    EXPECT_EQ(Prefs().SoftCurrency().CurrencyCount(), 0);
    EXPECT_EQ(Prefs().Tank().GetTankLevel("sloop"), 0);
    EXPECT_EQ(Prefs().Progression().Level(), 0);
    // The default is the lowest 32-bit integer, which keeps it apart from rank 0, the rank a new
    // player has.
    EXPECT_EQ(Prefs().AdsPopup().LastRewardsRefreshPlayerRank(), -2147483648);
    EXPECT_EQ(Prefs().GetLevelResultRewardPrefs(GameMode::Common).GetAvailableTiersCount(), 3);
    EXPECT_THAT([] { Prefs().GetLevelResultRewardPrefs(GameMode::None); },
                ThrowsMessage<PlayerPrefsException>("Level result prefs don't exist for None"));
}

TEST_F(MetaServices, TheFirstStartFillsTheCharges) {
    Start();
    EXPECT_EQ(Charges().ChargesCount(), 5);
    EXPECT_TRUE(Charges().FullCharge());
    EXPECT_EQ(Charges().RemainingTime(), std::nullopt);
    EXPECT_EQ(Prefs().GetChargesPrefs().LastTimeChargesChanged(), engine::Time().Now());
    // The refill is looked up as the newest journal entry, so another event logged after it during
    // the start would break the checks below.
    const auto& refill = Journal().entries.back();
    EXPECT_EQ(refill.eventId, "values_receive");
    EXPECT_EQ(std::get<std::string>(*refill.data.Find("values_source")), "controller");
    EXPECT_EQ(std::get<int>(*refill.data.Find("values_count")), 5);
}

// Charges held and seconds since the last change, then the charges and how far the date moves at start.
TEST_F(MetaServices, ChargesCatchUpWhatPassedWhileTheGameWasClosed) {
    struct Case {
        int charges;
        double secondsAgo;
        int expected;
        double dateMoves;
    };
    // With a period of 15 seconds, 50 seconds hold three whole periods: 2 charges become 5 and the
    // date moves 45, leaving 5 seconds toward the next. After 100 seconds six periods have passed,
    // yet the date moves 75, which is five periods, even though only one charge was missing. After
    // 20 seconds one charge comes and 5 seconds are left over. A date 30 seconds in the future
    // changes neither value.
    for (const Case c : {Case{2, 50, 5, 45}, Case{4, 100, 5, 75}, Case{1, 20, 2, 15}, Case{3, -30, 3, 0}}) {
        const engine::DateTime last = engine::Time().Now().AddSeconds(-c.secondsAgo);
        CustomPlayerPrefs::SetInt("ferrowind_charges_count", c.charges);
        CustomPlayerPrefs::SetDateTime("ferrowind_last_time_charges_changed", last);
        // Built after the raw keys are written, so that the controller starts from the saved count
        // and date. The services are not started here: the controller does its catching up while
        // it is constructed.
        ChargesPrefs prefs;
        FiniteChargesController controller(prefs, 5, 15);
        EXPECT_EQ(controller.ChargesCount(), c.expected) << c.charges << " " << c.secondsAgo;
        EXPECT_EQ(prefs.LastTimeChargesChanged(), last.AddSeconds(c.dateMoves))
            << c.charges << " " << c.secondsAgo;
    }
}

TEST_F(MetaServices, SpendingFromFullStartsTheCooldownAndABoughtSurplusStays) {
    StartWithQuickCharges();
    Advance(100);
    // The 100 seconds spent at full do not count toward regeneration. Taking the first charge from
    // a full store sets the date to now, so the cooldown begins here.
    Charges().TakeCharge();
    EXPECT_EQ(Prefs().GetChargesPrefs().LastTimeChargesChanged(), engine::Time().Now());
    const engine::DateTime spent = engine::Time().Now();
    Advance(5);
    // The second charge is taken while the cooldown already runs, so the date must stay at the
    // first spending. Five of the 15 seconds are gone, which leaves the 10 checked below.
    Charges().TakeCharge();
    EXPECT_EQ(Prefs().GetChargesPrefs().LastTimeChargesChanged(), spent);
    ASSERT_TRUE(Charges().RemainingTime());
    EXPECT_EQ(*Charges().RemainingTime(), engine::TimeSpan::FromSeconds(10));

    // Three charges are held at this point, and passing true lets the sum of 6 go over the maximum
    // of 5.
    Charges().AddCharges(3, true);
    EXPECT_EQ(Charges().ChargesCount(), 6);
    Charges().AddCharges(3, false);  // Above the maximum, nothing more: neither a throw nor a loss.
    Charges().AddCharge();
    EXPECT_EQ(Charges().ChargesCount(), 6);
    // Four whole periods pass and two frames run, which must neither add to the surplus nor cut it
    // back to 5.
    Advance(60);
    Step(2);
    EXPECT_EQ(Charges().ChargesCount(), 6);
}

TEST_F(MetaServices, OneChargeAFrameWhileRunningAndThePeriodRestartsFromThen) {
    StartWithQuickCharges();
    for (int i = 0; i < 3; ++i) {
        Charges().TakeCharge();
    }
    // Two charges are left, and 40 seconds hold two whole periods, but a running game gives one
    // charge for the frame and sets the date to now. The other 25 seconds are dropped, so the next
    // Step adds nothing. A controller built over the same saved values would instead credit both
    // periods at once.
    Advance(40);
    Step();
    EXPECT_EQ(Charges().ChargesCount(), 3);
    EXPECT_EQ(Prefs().GetChargesPrefs().LastTimeChargesChanged(), engine::Time().Now());
    Step();
    EXPECT_EQ(Charges().ChargesCount(), 3);
    while (Charges().ChargesCount() > 0) {
        Charges().TakeCharge();
    }
    EXPECT_FALSE(Charges().HasCharges());
    EXPECT_THAT([] { Charges().TakeCharge(); }, ThrowsMessage<ChargeException>("Not enough charges"));
}

TEST_F(MetaServices, AnInfinitePeriodEndsBackInTheFiniteCharges) {
    StartWithQuickCharges();
    // This local counter hides the fixture's flag of the same name inside the test.
    int started = 0;
    int stopped = 0;
    Charges().OnInfiniteModeStarted().Add(this, [&] { ++started; });
    Charges().OnInfiniteModeStopped().Add(this, [&] { ++stopped; });
    Charges().ActivateInfiniteMode();
    // Activating again during the period must not raise the started event a second time.
    Charges().ActivateInfiniteMode();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Charges().ChargesCount(), 2147483647);
    EXPECT_TRUE(Charges().FullCharge());
    // Spending during the infinite period leaves the saved finite count alone, so 5 charges are
    // still there when it ends.
    Charges().TakeCharge();
    EXPECT_EQ(Prefs().GetChargesPrefs().CurrencyCount(), 5);

    // One second past the 300 of the quick template; the stop event is checked after the frame
    // that follows.
    Advance(301);
    Step();
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(Charges().IsInfiniteModeActive());
    EXPECT_EQ(Charges().ChargesCount(), 5);
}

TEST_F(MetaServices, AnInfinitePeriodRunningAtStartEndsToo) {
    // The expiration date is saved before the start, as if the period had been activated in an
    // earlier run. No activation call is made, so the stop has to come from the restored date.
    CustomPlayerPrefs::SetDateTime("ferrowind_infinite_charges_expiration_date",
                                   engine::Time().Now().AddSeconds(30));
    StartWithQuickCharges();
    EXPECT_TRUE(Charges().IsInfiniteModeActive());
    int stopped = 0;
    Charges().OnInfiniteModeStopped().Add(this, [&] { ++stopped; });
    Advance(31);
    Step();
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(Charges().IsInfiniteModeActive());
    EXPECT_THAT([] { InfiniteChargesController(Prefs().GetChargesPrefs(), 300).TakeCharge(); },
                ThrowsMessage<ChargeException>("Infinite charges is expired"));
}

TEST_F(MetaServices, MedalsCompleteLevelsAndTheRankFollowsTheLastOne) {
    Start();
    int updated = 0;
    Progression().OnUpdated().Add(this, [&] { ++updated; });
    const int first = Progression().GetProgressData(0).targetMedalsCount;
    const int second = Progression().GetProgressData(1).targetMedalsCount;
    // The target of level 1 is a running total that already includes level 0, as the check on
    // startMedalsCount shows. Adding it once therefore completes levels 0 and 1 and leads to level
    // 2, while the rank is still taken from level 1.
    Progression().AddMedals(second);
    EXPECT_EQ(Progression().Level(), 2);
    EXPECT_EQ(Progression().Rank(), Progression().GetProgressData(1).rank);
    EXPECT_EQ(Progression().GetProgressData(1).startMedalsCount, first);
    Progression().AddMedals(0);
    EXPECT_EQ(updated, 2);

    const auto rewards = CachedServices::ProgressionRewardsService();
    EXPECT_EQ(rewards->GetUncollectedRewardLevels(), (std::vector{0, 1}));
    EXPECT_EQ(rewards->GetLastUncollectedRewardLevel(), 1);
    // Rewards may be collected out of order: taking level 1 leaves level 0 waiting, and taking
    // level 1 again throws.
    rewards->CollectReward(1);
    EXPECT_TRUE(rewards->IsRewardCollected(1));
    EXPECT_EQ(rewards->GetUncollectedRewardLevels(), (std::vector{0}));
    EXPECT_THROW(rewards->CollectReward(1), ProgressionException);
    EXPECT_THAT([] { (void)Progression().GetProgressData(Progression().MaxLevel() + 1); },
                ThrowsMessage<ProgressionException>(testing::HasSubstr("is out of range")));
}

TEST_F(MetaServices, TheRoadRunsIntoTheEndlessLoop) {
    Start();
    const auto& endless = Progression().GetEndlessConfig();
    // Fills the whole road and adds exactly enough for one endless reward. Level stays at its
    // maximum, and ActualMedalsCount then counts only the surplus beyond the road.
    Progression().AddMedals(Progression().MaxMedalsCount() + endless.MedalsCountForReward());
    EXPECT_EQ(Progression().Level(), Progression().MaxLevel());
    EXPECT_EQ(Progression().Rank(), Progression().GetProgressData(Progression().MaxLevel()).rank);
    // Addresses are compared, because the current progress has to be the endless record itself and
    // not an equal copy.
    EXPECT_EQ(&Progression().ActualProgressData(), &Progression().EndlessProgressData());
    EXPECT_EQ(Progression().ActualMedalsCount(), endless.MedalsCountForReward());
    const auto rewards = CachedServices::ProgressionRewardsService();
    EXPECT_TRUE(rewards->IsEndlessRewardAvailable());
    rewards->CollectEndlessReward();
    EXPECT_FALSE(rewards->IsEndlessRewardAvailable());
    Progression().ResetAll();
    EXPECT_EQ(Progression().MedalsCount(), 0);
    EXPECT_EQ(Progression().EndlessMedalsCount(), 0);
    // The collected endless reward is kept: a medal past the end already makes one endless level.
    Progression().AddMedals(Progression().MaxMedalsCount() + 1);
    EXPECT_EQ(Progression().EndlessLevelCounter(), 1);
}

}  // namespace
}  // namespace game::meta

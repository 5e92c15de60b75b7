/*
 * Drives the advertising manager through the desktop mediation and checks which result each
 * request is answered with, and how often. The fixture installs the plugins and the mediation,
 * fills the settings, listens to the manager and only then initializes it. Tests request ads, move
 * the game on with `Step` or `Play` scripts, and compare the results gathered in `answers` and
 * `hides`. Refusals are expected inside the call itself, while an ad that is shown answers later,
 * when its panel closes. Derived fixtures change the key or the interstitial unit before the
 * manager starts.
 */
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/ads/ab_test_records.h"
#include "host/desktop_mediation.h"
#include "host/desktop_plugins.h"
#include "platform/native/thread_dispatcher.h"
#include "platform/reachability.h"
#include "sdk/ads/advertising_manager.h"
#include "sdk/ads/mediation.h"
#include "support/game/game_test.h"

namespace host {
namespace {

using framework::AdActionResultType;
using framework::AdModule;

// A player with nothing that would switch ads off, so a refusal in these tests has to come from
// the ad unit, the network, a pause, a lock or an ad on screen.
class PlayerState final : public framework::IAdvertisingNecessaryInfo {
public:
    bool IsSubscriptionActive() const override { return false; }
    bool IsNoAdsActive() const override { return false; }
    bool IsPersonalDataDeleted() const override { return false; }
    int CurrentPlayerLevel() const override { return 10; }
};

// The real manager over the real mediation bridge, with the desktop's stand-in behind it.
class DesktopAds : public support::GameTest {
protected:
    // The arguments must take effect before `Initialize`, so a test cannot change them in its
    // body. TEST_F builds its fixture without arguments, which is why each variation is a derived
    // class.
    explicit DesktopAds(bool withKey = true, const std::string& interstitialId = "") {
        platform::ThreadDispatcher::Initialize();
        platform::InstallNativePlugins(std::make_shared<DesktopPlugins>());
        sdk::ads::InstallMediationFacility(mediation);
        platform::ReachabilityHandler::Instance().SetNetworkStatus(platform::NetworkStatus::ReachableViaWiFi);

        settings.advertisingInfo = std::make_shared<PlayerState>();
        auto rewards = std::make_shared<framework::AbTestRewardSettingsData>();
        framework::AbTestRvSettings second;
        second.rewardValue = 999;
        // The same placement is listed twice on purpose. The second entry carries 999, so a reward
        // of 50 for "store" shows that the first one was taken.
        rewards->rewardedVideoAbSettings = {{"store", {}}, {"store", second}};
        // The settings share `inGameData` with the fixture by pointer, which lets a test change
        // the interstitial delay after the manager has started.
        settings.abTestData = {inGameData, rewards};
        if (!withKey) {
            sdk::ads::NxMediationSettings::Instance().SdkKey.clear();
        }
        sdk::ads::NxMediationSettings::Instance().InterstitialId = interstitialId;
        settings.adServices = {std::make_shared<sdk::ads::MediationAdvertisingServiceImplementor>()};
        // Both listeners are added before `Initialize`, so that a status reported during the start
        // is not missed. The three steps afterwards give the start time to finish before the test
        // body looks at `startStatuses`.
        manager.OnInitialized.Add(
            &manager, [this](framework::InitializationStatus status) { startStatuses.push_back(status); });
        manager.OnAdHide.Add(&manager,
                             [this](AdModule, AdActionResultType result) { hides.push_back(result); });
        manager.Initialize(settings);
        Step(3);
    }

    // Requests a rewarded video and waits until its panel is up.
    void ShowRewardedVideo() {
        // Needs `answers` to be empty beforehand, or the check after the request fails; a test
        // that shows a second video clears it first.
        manager.TryShowAdByModule(AdModule::RewardedVideo, "rewarded_video_popup_slot_1",
                                  [this](AdActionResultType result) { answers.push_back(result); });
        EXPECT_TRUE(answers.empty()) << "answered inside the call";
        Play("wait-for FullScreenAdStandIn 1");
    }

    std::shared_ptr<DesktopMediation> mediation = std::make_shared<DesktopMediation>();
    std::shared_ptr<game::ads::AdvertisingAbTestData> inGameData =
        std::make_shared<game::ads::AdvertisingAbTestData>();
    framework::AdvertisingManagerSettings settings;
    sdk::ads::AdvertisingManager manager;
    std::vector<framework::InitializationStatus> startStatuses;
    std::vector<AdActionResultType> answers;
    std::vector<AdActionResultType> hides;
};

TEST_F(DesktopAds, AWatchedVideoPaysOnceAndASkippedOneDoesNot) {
    ASSERT_EQ(startStatuses, std::vector{framework::InitializationStatus::Success});

    ShowRewardedVideo();
    EXPECT_TRUE(manager.IsFullScreenAdShowing());
    // The countdown starts at 5 seconds. After 3 of them nothing may be paid yet, and the panel
    // then has 3 more to go away, enough for the 2 that remain.
    Play("expect FullScreenAdStandIn/Countdown \"5\"\nwait 3");
    EXPECT_TRUE(answers.empty()) << "paid before the video ended";
    Play("wait-gone FullScreenAdStandIn 3\nwait 0.5");
    EXPECT_EQ(answers, std::vector{AdActionResultType::Success});
    EXPECT_EQ(hides, std::vector{AdActionResultType::Success});
    EXPECT_FALSE(manager.IsFullScreenAdShowing());

    answers.clear();
    hides.clear();
    ShowRewardedVideo();
    // Closed after about 1 second, the video would have had 4 left. Waiting 6 more goes past its
    // natural end, so a countdown still running behind the closed panel would show up as a second
    // answer.
    Play("wait 1\ntap FullScreenAdStandIn/Window/Close\nwait-gone FullScreenAdStandIn 1\nwait 6");
    EXPECT_EQ(answers, std::vector{AdActionResultType::Skip});
    EXPECT_EQ(hides, std::vector{AdActionResultType::Skip});
}

TEST_F(DesktopAds, EveryVideoIsAnsweredOnceWhateverIsTapped) {
    ShowRewardedVideo();
    Play("monkey 40");
    // Only the close button ends it early; a random tap may hit it, and then no reward is paid.
    Play("wait 6");
    // Just the number of answers is checked, since the random taps decide between Success and
    // Skip. The 6 seconds before this outlast the 5-second countdown, so an untouched video has
    // ended too.
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(hides.size(), 1U);
}

TEST_F(DesktopAds, FormatsWithoutAnAdUnitAnswerNotAvailableAtOnce) {
    for (AdModule module : {AdModule::Interstitial, AdModule::Banner}) {
        answers.clear();
        manager.TryShowAdByModule(module, "Default",
                                  [this](AdActionResultType result) { answers.push_back(result); });
        // No step runs between the request and this check, so the callback has to be called inside
        // `TryShowAdByModule`.
        EXPECT_EQ(answers, std::vector{AdActionResultType::NotAvailable}) << engine::EnumName(module);
    }
}

TEST_F(DesktopAds, RequestsForNoFormatAreAnsweredToo) {
    manager.TryShowAdByModule(AdModule::None, "Default",
                              [this](AdActionResultType result) { answers.push_back(result); });
    manager.TryHideAdByModule(AdModule::None,
                              [this](AdActionResultType result) { answers.push_back(result); });
    // The order is that of the calls: showing gives NotAvailable, hiding gives Error, and both
    // answer without a step in between.
    EXPECT_EQ(answers, (std::vector{AdActionResultType::NotAvailable, AdActionResultType::Error}));
}

TEST_F(DesktopAds, ASecondRequestWhileAVideoIsOnScreenIsRefusedAndTheFirstStillPays) {
    ShowRewardedVideo();
    std::vector<AdActionResultType> second;
    manager.TryShowAdByModule(AdModule::RewardedVideo, "ads_popup_skip_timer",
                              [&](AdActionResultType result) { second.push_back(result); });
    // The refusal goes to the second request's own callback at once. The first request keeps its
    // callback, which is paid when the video ends.
    EXPECT_EQ(second, std::vector{AdActionResultType::NotAvailable});
    Play("wait 6");
    EXPECT_EQ(answers, std::vector{AdActionResultType::Success});
}

TEST_F(DesktopAds, ARewardedPlacementListedTwiceInTheManifestTakesTheFirstEntry) {
    EXPECT_EQ(manager.GetPlacementSettings("store").reward, 50);
}

class DesktopAdsWithoutKey : public DesktopAds {
protected:
    DesktopAdsWithoutKey() : DesktopAds(false) {}
};

TEST_F(DesktopAdsWithoutKey, TheBridgeIsSkippedSoTheStartGoesOnWithoutAds) {
    // A missing key does not make the start fail: the manager still reports Success, and the lack
    // of ads shows only when one is requested.
    EXPECT_EQ(startStatuses, std::vector{framework::InitializationStatus::Success});
    manager.TryShowAdByModule(AdModule::RewardedVideo, "Default",
                              [this](AdActionResultType result) { answers.push_back(result); });
    EXPECT_EQ(answers, std::vector{AdActionResultType::NotAvailable});
}

class DesktopAdsWithInterstitials : public DesktopAds {
protected:
    DesktopAdsWithInterstitials() : DesktopAds(true, "ferrowind-interstitial") {}
};

TEST_F(DesktopAdsWithInterstitials, AnInterstitialWithItsUnitSetShowsOnThePanelAndClosesAsASkip) {
    manager.TryShowAdByModule(AdModule::Interstitial, "result_screen_interstitial",
                              [this](AdActionResultType result) { answers.push_back(result); });
    EXPECT_TRUE(answers.empty());
    Play("wait-for \"Interstitial\" 1\nwait 6");
    // Left alone until it closes, an interstitial still ends as Skip, not Success, unlike a
    // rewarded video watched to its end. It counts as shown all the same.
    EXPECT_EQ(answers, std::vector{AdActionResultType::Skip});
    EXPECT_EQ(manager.InterstitialTimesShown(), 1);
}

TEST_F(DesktopAdsWithInterstitials, AVideoJustHiddenHoldsInterstitialsBackAndLocksCountEachReason) {
    ShowRewardedVideo();
    std::string reason;
    EXPECT_FALSE(manager.IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Default",
                                                        [&](const std::string& why) { reason = why; }));
    EXPECT_EQ(reason, "AdIsShowing");
    Play("wait 6");
    ASSERT_EQ(answers, std::vector{AdActionResultType::Success});
    manager.TryShowAdByModule(AdModule::Interstitial, "Default",
                              [this](AdActionResultType result) { answers.push_back(result); });
    // The video's own Success is still the first entry, so only the last answer belongs to the
    // interstitial. It is refused because the video went away only about a second earlier.
    EXPECT_EQ(answers.back(), AdActionResultType::NotAvailable);

    manager.LockAd(AdModule::RewardedVideo, "tutorial");
    // Locks with the same reason add up: two locks and one unlock leave one, so the module stays
    // unavailable until the second unlock. The reason handed back for a locked module is
    // "Default", not the "tutorial" it was locked with.
    manager.LockAd(AdModule::RewardedVideo, "tutorial");
    manager.UnlockAd(AdModule::RewardedVideo, "tutorial");
    EXPECT_FALSE(manager.IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "Default",
                                                        [&](const std::string& why) { reason = why; }));
    EXPECT_EQ(reason, "Default");
    manager.UnlockAd(AdModule::RewardedVideo, "tutorial");
    EXPECT_TRUE(manager.IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "Default"));
}

// A seeded run is the same game on a busy machine: the pause between full-screen ads is counted on the game's
// clock, which real time spent between steps does not move.
TEST_F(DesktopAdsWithInterstitials, ThePauseAfterAVideoIsCountedInTheGamesTimeNotTheMachines) {
    inGameData->delayBetweenInterstitials = 0.5f;
    ShowRewardedVideo();
    // Stepping one frame at a time stops at the frame that brings the answer, so hardly any of the
    // 0.5 second pause is used up. A fixed wait of 6 seconds would run past it. The limit of 600
    // steps lets a video that does not answer fail at the check below instead of looping forever.
    for (int step = 0; step < 600 && answers.empty(); ++step) {
        Step(1);
    }
    ASSERT_EQ(answers, std::vector{AdActionResultType::Success});
    // 700 milliseconds of real time exceed the pause but run no step, so the interstitial must
    // still be held back. The 0.6 seconds of game time played afterwards release it.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const auto interstitialShows = [this] {
        return manager.IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Default");
    };
    EXPECT_FALSE(interstitialShows()) << "held back by time that passed outside the game";
    Play("wait 0.6");
    EXPECT_TRUE(interstitialShows());
}

TEST_F(DesktopAds, OfflineARewardedRequestAnswersNoInternet) {
    // The fixture sets WiFi before each test, so going offline here does not carry over to the
    // next one. The request must answer NoInternet rather than the NotAvailable of a missing ad.
    platform::ReachabilityHandler::Instance().SetNetworkStatus(platform::NetworkStatus::NotReachable);
    manager.TryShowAdByModule(AdModule::RewardedVideo, "Default",
                              [this](AdActionResultType result) { answers.push_back(result); });
    EXPECT_EQ(answers, std::vector{AdActionResultType::NoInternet});
}

}  // namespace
}  // namespace host

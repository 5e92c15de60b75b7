/*
 * Runs a simulated ad network, first its countdown timer alone and then the whole service with its
 * banner, interstitial and rewarded modules. The fixture listens to the modules before it
 * initializes the service, collecting load answers in one list and closings in another. Ads take
 * time to load, so the tests that show one first wait, then show and close it by script or call.
 * They compare the whole list of closings, so an extra or a missing one fails as well.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/scheduler.h"
#include "sdk/ads/ad_simulation.h"
#include "support/game/game_test.h"

namespace sdk::ads {
namespace {

using framework::AdActionResultType;
using framework::AdModule;

// 1 - 0.5 - 0.5 is exactly 0 in floating point, so the second update must already count as the end
// and the third must not run the callback again. A reset to 0 runs it inside ResetTimer, with no
// update needed.
TEST(SimpleTimerTest, ACountdownLandingExactlyOnZeroRunsItsCallbackOnce) {
    int runs = 0;
    SimpleTimer timer;
    timer.ResetTimer(1, [&] { ++runs; });
    timer.CustomUpdate(0.5f);
    timer.CustomUpdate(0.5f);
    timer.CustomUpdate(0.5f);
    EXPECT_EQ(runs, 1);
    timer.ResetTimer(0, [&] { ++runs; });
    EXPECT_EQ(runs, 2);
}

// The simulated network driven as a controller would, on its overlay.
class AdSimulation : public support::GameTest {
protected:
    AdSimulation() {
        platform::Scheduler::Instance();
        // The handlers are added before Initialize, so no load answer can come too early to be
        // recorded.
        for (const auto& module : service.SupportedAdsModules()) {
            module->OnAdRespond.Add(
                &service,
                [this](IAdvertisingService&, AdModule module, int, AdActionResultType, const std::string&,
                       const std::string&, const std::string&) { ready.push_back(module); });
            module->OnAdHide.Add(&service, [this](IAdvertisingService&, AdModule, AdActionResultType result,
                                                  const std::string&, const std::string& adIdentifier) {
                hides.push_back(result);
                // Checked inside the handler, so it holds for every closing in every test of this
                // fixture.
                EXPECT_EQ(adIdentifier, "adIdentifier");
            });
        }
        service.Initialize();
    }

    // Finds a module by its real type. A missing one throws instead of giving null, so tests can
    // use the reference directly; the service still owns the module.
    template <class T>
    T& Module() {
        for (const auto& module : service.SupportedAdsModules()) {
            if (auto* typed = dynamic_cast<T*>(module.get())) {
                return *typed;
            }
        }
        throw std::logic_error("no such module");
    }

    // Must stay above the service: members are built in the order they are declared, and the
    // service is built from these settings.
    AdvertisingEditorSettings settings;
    EditorAdvertisingServiceImplementor service{settings};
    std::vector<AdModule> ready;
    std::vector<AdActionResultType> hides;
};

TEST_F(AdSimulation, EachFormatLoadsAfterASecondAndAnEarlyCloseIsASkip) {
    Play("wait 1.5");
    // One answer from each of the three modules.
    EXPECT_EQ(ready.size(), 3U);
    auto& rewarded = Module<RewardedVideoModuleImplementor>();
    ASSERT_TRUE(rewarded.IsVideoAvailable());
    rewarded.ShowVideo("slot");
    // The ad is closed about two seconds after it appears, which is too early and counts as Skip.
    // Closing also uses the ad up, so none is available until another has loaded.
    Play("wait-for \"RewardedVideo\" 1\nwait 2\ntap AdvertisingEditorCanvas/FullScreen/Close\nwait 0.2");
    EXPECT_EQ(hides, std::vector{AdActionResultType::Skip});
    EXPECT_FALSE(rewarded.IsVideoAvailable());
    Play("wait 2.5");
    EXPECT_TRUE(rewarded.IsVideoAvailable());
}

TEST_F(AdSimulation, AfterAHotKeyCloseTheCloseButtonStillWorks) {
    Play("wait 1.5");
    auto& interstitial = Module<InterstitialModuleImplementor>();
    interstitial.ShowInterstitial("menu");
    // Escape closes this ad with Success. The wait after it leaves time for the next ad to load
    // before it is shown.
    Play("wait 1\nkey Escape\nwait 3");
    EXPECT_EQ(hides, std::vector{AdActionResultType::Success});

    interstitial.ShowInterstitial("menu");
    // This close goes through the button. The second entry in the list proves that the tap was
    // heard after the earlier close by key.
    Play("wait 6\ntap AdvertisingEditorCanvas/FullScreen/Close\nwait 0.2");
    EXPECT_EQ(hides, (std::vector{AdActionResultType::Success, AdActionResultType::Skip}));
}

TEST_F(AdSimulation, ABannerShowsItsPlacementAndAnswersOnTheNextStep) {
    Play("wait 1.5");
    auto& banner = Module<BannerModuleImplementor>();
    banner.ShowBanner("menu");
    // The banner's text carries the placement passed to ShowBanner, here "menu".
    Play("expect AdvertisingEditorCanvas/Banner \"BANNER: menu\"");
    banner.HideBanner();
    Play("wait-gone \"BANNER: menu\" 1\nwait 0.2");
    EXPECT_EQ(hides, std::vector{AdActionResultType::Success});
}

TEST_F(AdSimulation, TheSupportedFlagsChooseTheModules) {
    // The setting is a set of flags held in an int; with the Banner flag alone, one module is
    // made. Initialize is not called, so the choice is made in the constructor.
    AdvertisingEditorSettings bannerOnly;
    bannerOnly.supportedModules = static_cast<int>(AdModule::Banner);
    const EditorAdvertisingServiceImplementor banner(bannerOnly);
    ASSERT_EQ(banner.SupportedAdsModules().size(), 1U);
    EXPECT_EQ(banner.SupportedAdsModules()[0]->Module(), AdModule::Banner);
    EXPECT_FALSE(banner.IsSupportedByCurrentPlatform());
}

}  // namespace
}  // namespace sdk::ads

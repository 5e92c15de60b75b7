/*
 * Drives the rewarded video buttons against a fake advertising manager. Initialize gives a button
 * its placement, a click asks the fake for an ad, and the test then calls the stored answer to
 * play the part of the ad service. Availability and placement settings come from the same fake, so
 * a test steers a button by changing its fields. The types and the fake must be registered before
 * a button is spawned and initialized.
 */
#include "dormant/game/ui/uikit_rewarded_video_buttons.h"

#include "dormant/dormant_types.h"
#include "engine/engine.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "framework/services.h"
#include "support/engine_test.h"

namespace game::ui {
namespace {

using framework::AdActionResultType;
using framework::AdModule;
using State = framework::RewardedVideoShowingAdsState;

// Keeps each request's callback for the test to answer, and says whether a video is ready.
struct FakeAds final : engine::Owner, framework::IAdvertisingManager {
    void Initialize(const framework::AdvertisingManagerSettings&) override {}
    void TryShowAdByModule(AdModule, const std::string& placement, ResultCallback callback) override {
        asked.push_back(placement);
        // The request is only stored, so the button stays waiting until the test calls answer; a
        // newer request replaces the older callback.
        answer = std::move(callback);
    }
    void TryHideAdByModule(AdModule, ResultCallback) override {}
    bool IsAdModuleByPlacementAvailable(AdModule, const std::string&,
                                        engine::Action<const std::string&>) override {
        // One flag answers for any module and placement, and the callback argument is left alone.
        return available;
    }
    framework::RewardedVideoPlacementSettings GetPlacementSettings(const std::string&) override {
        return settings;
    }
    void LockAd(AdModule, const std::string&) override {}
    void UnlockAd(AdModule, const std::string&) override {}
    framework::IAdvertisingService* FindService(std::type_index) const override { return nullptr; }
    bool IsFullScreenAdShowing() const override { return false; }
    void CreateInactivityTimer(engine::Function<bool()>) override {}

    std::vector<std::string> asked;
    ResultCallback answer;
    bool available = false;
    framework::RewardedVideoPlacementSettings settings;
};

// Offered as often as the test says, from the test's A/B list.
struct CountedButton final : CustomCounterRewardedVideoButton {
    // The schema takes over the fields of UiKitRewardedVideoButton, which lets the same JSON parts
    // fill this type.
    static void Describe(engine::Schema<CountedButton>& schema) { schema.Base<UiKitRewardedVideoButton>(); }
    int Counter() const override { return count; }
    const framework::AbTestRewardSettingsData& AbTestData() const override { return data; }
    using CustomCounterRewardedVideoButton::CurrentPlacementSettings;

    int count = 1;
    framework::AbTestRewardSettingsData data;
};

// The single button's parts; `free` adds those of the button that may offer a free reward.
std::string ButtonJson(const std::string& type, bool free) {
    // Only the references are optional. The child Free is in the JSON either way, but the single
    // button is not given field names that belong to the other type.
    const std::string freeFields =
        free
            ? R"(, "freeRewardButton": "Free", "freeRewardButtonComponent": "Free", "rewardButtonComponent": "Video")"
            : "";
    return R"({"name": "Rv", "components": [{"type": ")" + type + R"(", "rewardButton": "Video",
        "videoImageComponent": "Video/Image", "advertisingLoaderComponent": "Loader", "counter": "Count")" +
           freeFields + R"(}],
        "children": [{"name": "Video", "rect": {}, "components": [{"type": "Button"}], "children": [{"name": "Image"}]},
                     {"name": "Loader"}, {"name": "Count", "rect": {}, "text": {}},
                     {"name": "Free", "rect": {}, "components": [{"type": "Button"}]}]})";
}

class UiKitRewardedVideoButtons : public support::EngineTest {
protected:
    UiKitRewardedVideoButtons() {
        dormant::RegisterDormantTypes(engine::Types());
        engine::Types().Add<CountedButton>("CountedButton");
        // The container is given the same object that ads points to, so what a test changes there
        // is what the button sees.
        framework::Services::Container().AddSingletonService<FakeAds, framework::IAdvertisingManager>({},
                                                                                                      ads);
    }

    engine::SceneObject& SpawnButton(const std::string& type, bool free = true) {
        return Spawn(ButtonJson(type, free));
    }
    std::string Count(engine::SceneObject& button) const {
        return button.Find("Count")->GetComponent<engine::Text>()->GetText();
    }

    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
};

TEST_F(UiKitRewardedVideoButtons, CountDownWhileNoVideoCanBeShownAndStopOnceOneCan) {
    engine::SceneObject& object = SpawnButton("UiKitSingleRewardedVideoButton", false);
    auto& button = *object.GetComponent<UiKitSingleRewardedVideoButton>();
    std::vector<AdActionResultType> shown;
    button.OnRewardedVideoShown.Add(this, [&](AdActionResultType result) { shown.push_back(result); });
    button.Initialize("shop");
    object.Find("Video")->GetComponent<engine::Button>()->OnClick.Raise();
    ASSERT_EQ(ads->asked, std::vector<std::string>{"shop"});
    // Off while the request is open, so a second click cannot ask again before the first answer.
    EXPECT_FALSE(object.Find("Video")->GetComponent<engine::Button>()->IsInteractable());

    ads->answer(AdActionResultType::NotAvailable);
    EXPECT_TRUE(button.IsTimerStarted());
    EXPECT_TRUE(object.Find("Loader")->IsActiveSelf());
    EXPECT_FALSE(object.Find("Video/Image")->IsActiveSelf());
    // The label starts at 9 and must have dropped by exactly one after the run of 1.2 below.
    EXPECT_EQ(Count(object), "9");
    RunFor(1.2);
    EXPECT_EQ(Count(object), "8");

    ads->available = true;
    // A single step is enough: the button looks at availability while it counts and does not wait
    // for the countdown to end.
    Step();
    EXPECT_FALSE(button.IsTimerStarted());
    EXPECT_TRUE(object.Find("Video/Image")->IsActiveSelf());
    // The callback stored by the one click is called a second time, which shows that each of the
    // two answers raises the event.
    ads->answer(AdActionResultType::Success);
    EXPECT_EQ(shown, (std::vector{AdActionResultType::NotAvailable, AdActionResultType::Success}));
}

TEST_F(UiKitRewardedVideoButtons, OfferAFreeRewardOrNothingAsThePlacementSays) {
    ads->settings = {State::FreeReward, 25};
    engine::SceneObject& object = SpawnButton("UiKitRewardedVideoButton");
    auto& button = *object.GetComponent<UiKitRewardedVideoButton>();
    std::vector<std::tuple<State, AdActionResultType, float>> shown;
    button.OnRewardedVideoButtonShow.Add(this, [&](State state, AdActionResultType result, float reward) {
        shown.emplace_back(state, result, reward);
    });
    button.Initialize("chest");
    EXPECT_TRUE(object.Find("Free")->IsActiveSelf());
    EXPECT_FALSE(object.Find("Video")->IsActiveSelf());
    object.Find("Free")->GetComponent<engine::Button>()->OnClick.Raise();
    // The free button reports Success with the reward of 25 directly; the test calls no stored ad
    // answer for it.
    EXPECT_EQ(shown, (std::vector{std::tuple{State::FreeReward, AdActionResultType::Success, 25.0f}}));

    ads->settings = {State::None, 0};
    // Initialize reads the settings anew, so the same button can be set up again; None hides the
    // whole object, not just its parts.
    button.Initialize("chest");
    EXPECT_FALSE(object.IsActiveSelf());
}

TEST_F(UiKitRewardedVideoButtons, ACountedButtonWalksItsMainListAndThenLoops) {
    engine::SceneObject& object = SpawnButton("CountedButton");
    auto& button = *object.GetComponent<CountedButton>();
    framework::RvPlacementAbTestData entry{.placementName = "rv"};
    // The fake's own settings are left untouched here, so the 7 checked below comes from this
    // entry, whose name is the one given to Initialize.
    entry.rvSettings.rewardValue = 7;
    button.data.rewardedVideoAbSettings = {entry};
    // The default list: main None, FreeReward, None, Rewarded; then Rewarded, None for ever.
    const struct {
        int count;
        State state;
    } cases[] = {{1, State::None},     {2, State::FreeReward}, {4, State::Rewarded},
                 {5, State::Rewarded}, {6, State::None},       {7, State::Rewarded}};
    // Counts 1 to 4 walk the main list; from 5 on the loop of two repeats: 5 gives Rewarded, 6
    // None, 7 Rewarded again. The same button is set up anew for each count, so a None step must
    // not block the ones after it.
    for (const auto& c : cases) {
        button.count = c.count;
        button.Initialize("rv");
        EXPECT_EQ(button.CurrentPlacementSettings().showAdsState, c.state) << c.count;
        EXPECT_EQ(button.CurrentPlacementSettings().reward, 7);
    }
}

}  // namespace
}  // namespace game::ui

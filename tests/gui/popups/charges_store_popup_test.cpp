/*
 * Checks the popup that offers charges for gems or for a watched video, and the charges service
 * behind it. The fixture starts a chosen set of services, ticks the updater from the engine's
 * update phase, and opens the popup on the live preferences and charges service. Tests press
 * buttons by raising their events or hand the video button an ad result, then read charges, gems
 * and captions back. Waiting times are tested by moving the wall clock, so no test sits through
 * five minutes.
 */
#include "gui/popups/charges_store_popup.h"

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "framework/contracts/advertising.h"
#include "game/analytics/analytics_ids.h"
#include "game/content/settings_service.h"
#include "game/media/dummy_sound_manager.h"
#include "game/media/particle_systems_manager.h"
#include "game/media/sound_manager.h"
#include "game/meta/charges_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/updater_service.h"
#include "gui/menus/rewarded_video_button.h"
#include "support/game/game_test.h"

namespace gui::popups {
namespace {

namespace CachedServices = game::services::CachedServices;

class ChargesStore : public support::GameTest {
protected:
    void SetUp() override {
        // The queue reports completion through a callback, so SetUp runs the engine until the flag
        // turns true. The lambda holds a reference to this local, which is why the wait has to
        // happen inside SetUp.
        bool started = false;
        game::services::StartUpQueue()
            .AddService<game::services::UpdaterService>()
            .AddService<game::content::ExternalGameSettingsService>(
                engine::Template<>("services/external_game_settings_service"))
            .AddService<game::meta::PlayerPrefsService>()
            .AddService<game::meta::ChargesService>(engine::Template<>("services/charges_service"))
            .AddService<game::media::SoundManager>(engine::Template<>("services/sound_manager"))
            .AddService<game::media::DummySoundManager>(engine::Template<>("services/dummy_sound_manager"))
            .AddService<game::media::ParticleSystemsManager>(
                engine::Template<>("services/particle_systems_manager"))
            .AddService<game::services::UiManager>(engine::Template<>("services/ui_manager"))
            .SetOnComplete([&] { started = true; })
            .Apply();
        ASSERT_TRUE(RunUntil([&] { return started; }, 10));
        // Added once the queue has finished, because the lambda fetches the updater on each engine
        // update. It passes a fixed 1/60 second step.
        GetEngine().On(engine::Phase::Update).Add(this, [] {
            CachedServices::Updater()->CustomUpdate(1 / 60.0f);
        });
    }

    // The settings carry plain pointers to the preferences and the service, which must outlive the
    // popup. Closing is only counted here; Close() does the hiding. Two frames run before the
    // popup is handed to the test.
    engine::SceneObject& Open() {
        auto settings = std::make_shared<ChargesStorePopupSettings>();
        settings->hardCurrencyPref = &CachedServices::PlayerPrefs()->HardCurrency();
        settings->chargesPrefs = &CachedServices::PlayerPrefs()->GetChargesPrefs();
        settings->chargesService = &*CachedServices::ChargesService();
        settings->onCloseButtonClicked = [this] { ++closes; };
        auto popup = CachedServices::UiManager()->Show<ChargesStorePopup>("Charges_Store_Popup", settings);
        Step(2);
        return popup->Object();
    }
    static engine::Button& Buy(engine::SceneObject& popup) {
        return *popup.Find("Panel/Content/Gems/Buy")->GetComponent<engine::Button>();
    }
    static engine::Button& Watch(engine::SceneObject& popup) {
        return *popup.Find("Panel/Content/Video/Watch")->GetComponent<engine::Button>();
    }
    // Sits on the same object as the button from Watch(): that one tells whether it can be
    // pressed, this one takes the ad's result and knows the cooldown.
    static menus::CooldownRewardedVideoButton& Video(engine::SceneObject& popup) {
        return *popup.Find("Panel/Content/Video/Watch")->GetComponent<menus::CooldownRewardedVideoButton>();
    }
    static std::string Caption(engine::SceneObject& popup) {
        return popup.Find("Panel/Content/Video/Watch/Face/Label")->GetComponent<engine::Text>()->GetText();
    }
    // Hiding ends some frames after the call, so this waits for the callback; a following Open()
    // then starts from a hidden popup.
    void Close() {
        bool hidden = false;
        CachedServices::UiManager()->Hide("Charges_Store_Popup", {}, [&] { hidden = true; });
        ASSERT_TRUE(RunUntil([&] { return hidden; }, 5));
    }

    int closes = 0;
};

TEST_F(ChargesStore, ThreeChargesForAHundredGemsEvenPastTheMaximum) {
    game::meta::IChargesService& charges = *CachedServices::ChargesService();
    game::meta::CurrencyPrefs& gems = CachedServices::PlayerPrefs()->HardCurrency();
    // Full charges would disable the offer, so one is taken to make room.
    charges.TakeCharge();
    // Adds the difference, which may be negative, so the balance is exactly 100 whatever it was
    // before.
    gems.AddCurrency(100 - gems.CurrencyCount(), game::analytics::EventSourceTypes::None, true);
    const int before = charges.ChargesCount();

    engine::SceneObject& popup = Open();
    EXPECT_TRUE(Buy(popup).IsInteractable());
    EXPECT_EQ(popup.Find("Panel/Content/Gems/Buy/Face/Label")->GetComponent<engine::Text>()->GetText(),
              "100");
    Buy(popup).OnClick.Raise();
    EXPECT_EQ(gems.CurrencyCount(), 0);
    EXPECT_EQ(charges.ChargesCount(), before + 3);
    // A purchase is not cut off at the maximum: with a maximum of 5, say, 4 charges become 7.
    EXPECT_GT(charges.ChargesCount(), charges.MaxChargesCount());
    EXPECT_FALSE(Buy(popup).IsInteractable());  // Full now, and no gems left.
    // Raised by hand on the disabled button: a press that arrives all the same must leave the
    // charges at before + 3.
    Buy(popup).OnClick.Raise();
    EXPECT_EQ(charges.ChargesCount(), before + 3);

    popup.Find("Panel/CloseButton")->GetComponent<engine::Button>()->OnClick.Raise();
    EXPECT_EQ(closes, 1);
}

TEST_F(ChargesStore, TheDevelopersTakeOnlyTheChargesThereAreAndSaySoAfter) {
    auto& charges = dynamic_cast<game::meta::ChargesService&>(*CachedServices::ChargesService());
    std::vector<std::string> lines;
    // The listener writes to a local vector, so it is removed by its owner key at the end of the
    // test.
    GetEngine().OnLog.Add(this, [&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    GetEngine().SetLogEnabled(true);
    while (charges.HasCharges()) {
        charges.TakeChargeIfAny();
    }
    EXPECT_THAT(lines, testing::IsEmpty());
    // One take beyond the last charge: the count stays at 0 instead of going negative, and exactly
    // one line is logged.
    charges.TakeChargeIfAny();
    EXPECT_EQ(charges.ChargesCount(), 0);
    EXPECT_EQ(lines, std::vector<std::string>{"No charges"});
    GetEngine().OnLog.RemoveAll(this);
}

TEST_F(ChargesStore, AWatchedVideoGivesOneChargeAndBlocksTheOfferForFiveMinutesAcrossShowings) {
    game::meta::IChargesService& charges = *CachedServices::ChargesService();
    // Two are taken so that one is still missing after the video's charge. The button is then
    // disabled by the cooldown and not by full charges.
    charges.TakeCharge();
    charges.TakeCharge();
    const int before = charges.ChargesCount();

    engine::SceneObject* popup = &Open();
    EXPECT_TRUE(Watch(*popup).IsInteractable());
    EXPECT_EQ(Caption(*popup), "FREE");
    // A skipped video gives no charge and starts no wait, so the offer stays open.
    Video(*popup).HandleAnswer(framework::AdActionResultType::Skip);
    EXPECT_EQ(charges.ChargesCount(), before);
    EXPECT_TRUE(Watch(*popup).IsInteractable());

    Video(*popup).HandleAnswer(framework::AdActionResultType::Success);
    EXPECT_EQ(charges.ChargesCount(), before + 1);
    EXPECT_FALSE(Watch(*popup).IsInteractable());
    RunFor(1.5);
    // 300 seconds less 1.5 leaves 298.5, shown with the fraction dropped as 4 minutes 58.
    EXPECT_EQ(Caption(*popup), "04:58");
    Close();

    // Shown again a minute later, it still counts down the same five minutes.
    engine::Time().AdvanceWallClock(engine::TimeSpan::FromSeconds(60));
    popup = &Open();
    EXPECT_FALSE(Watch(*popup).IsInteractable());
    EXPECT_TRUE(Video(*popup).IsCooldown());
    // About 238 seconds are left after the extra minute. Only the minutes are compared, since
    // closing and reopening take some time too.
    EXPECT_EQ(Caption(*popup).substr(0, 2), "03");
    // 240 seconds is more than what is left, so the wait is over; the frames after it let the
    // caption change back.
    engine::Time().AdvanceWallClock(engine::TimeSpan::FromSeconds(240));
    Step(2);
    EXPECT_EQ(Caption(*popup), "FREE");
    EXPECT_TRUE(Watch(*popup).IsInteractable());
}

// With the clock put back two hours after a video, the wait is over two hours, and the countdown says so.
TEST_F(ChargesStore, ACountdownOfOverAnHourShowsItsHours) {
    CachedServices::ChargesService()->TakeCharge();
    engine::SceneObject& popup = Open();
    Video(popup).HandleAnswer(framework::AdActionResultType::Success);
    engine::Time().AdvanceWallClock(-engine::TimeSpan::FromHours(2));
    RunFor(1.5);
    // The wait's end stays put while the clock goes back: 2:05:00 less 1.5 seconds shows as
    // 2:04:58. The hours have no leading zero.
    EXPECT_EQ(Caption(popup), "2:04:58");
}

TEST_F(ChargesStore, NothingIsBoughtOnceHidingHasStarted) {
    game::meta::IChargesService& charges = *CachedServices::ChargesService();
    // A missing charge and 100 more gems make the purchase possible, so that hiding is the one
    // thing left to prevent it.
    charges.TakeCharge();
    CachedServices::PlayerPrefs()->HardCurrency().AddCurrency(100, game::analytics::EventSourceTypes::None,
                                                              true);
    engine::SceneObject& popup = Open();
    engine::Button& buy = Buy(popup);
    const int before = charges.ChargesCount();
    // Does not wait for hiding to finish, unlike Close(): the press must fall while the popup is
    // still on its way out.
    CachedServices::UiManager()->Hide("Charges_Store_Popup");
    buy.OnClick.Raise();
    EXPECT_EQ(charges.ChargesCount(), before);
}

TEST_F(ChargesStore, FullChargesDisableBothOffers) {
    // Enough gems for the price, so a disabled gem offer can only come from the full charges.
    CachedServices::PlayerPrefs()->HardCurrency().AddCurrency(500, game::analytics::EventSourceTypes::None,
                                                              true);
    engine::SceneObject& popup = Open();
    ASSERT_TRUE(CachedServices::ChargesService()->FullCharge());
    EXPECT_FALSE(Buy(popup).IsInteractable());
    EXPECT_FALSE(Watch(popup).IsInteractable());
    // The video button is disabled without a cooldown: full charges and a running wait block it
    // independently.
    EXPECT_FALSE(Video(popup).IsCooldown());
}

}  // namespace
}  // namespace gui::popups

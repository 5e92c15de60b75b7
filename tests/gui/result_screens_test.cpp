/*
 * Puts the win, loss and draw screens up over hand-built battle results and checks what they show,
 * what their buttons set off and how they fit. A test builds rewards, wraps them in a result and
 * then in a screen's settings, shows the screen and looks its parts up by path; others question
 * the content, chest service or loaders directly. A second fixture extends the first with drafted
 * ships and with rewards that record what is done to them. Chest tests share the player's
 * result-screen prefs, so they set the win count before asking a service for its offer. A screen
 * shown repeatedly under one alias is hidden before the next showing.
 */
#include "gui/battle/results/result_screens.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <variant>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/survey.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_ids.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/level/level_manager.h"
#include "game/battle/level/level_result_data.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/content/settings_service.h"
#include "game/media/audio_source_wrapper.h"
#include "game/media/sound_manager.h"
#include "game/meta/garage/custom_vehicles_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/rewards/reward.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/updater_service.h"
#include "game/tutorials/tutorial_configs.h"
#include "game/tutorials/tutorial_elements.h"
#include "game/tutorials/tutorial_service.h"
#include "gui/battle/results/result_screen_reward_service.h"
#include "gui/menus/menu_test.h"
#include "gui/menus/rewarded_video_button.h"
#include "gui/menus/ship_experience_progress_panel.h"

namespace gui::battle::results {
namespace {

using game::level::CommonRewardType;
namespace CachedServices = game::services::CachedServices;

// The helpers nest: Coins makes a reward list, Common turns it into a result with a chest service,
// SettingsOf puts that result into a screen's settings, and Show puts the screen up.
class ResultScreensTest : public menus::MenuTest {
protected:
    // The battle is recorded as a Fail whichever screen is to show it, so a common-mode test picks
    // win, loss or draw by its screen and settings types, not by this value.
    static std::shared_ptr<game::level::CommonLevelResultData> ResultWith(
        game::level::CommonRewards rewards) {
        return std::make_shared<game::level::CommonLevelResultData>(
            game::LevelResultType::Fail, nullptr, game::level::MatchmakingData{},
            std::make_unique<game::level::LevelResultRewards>(std::move(rewards)),
            std::vector<game::meta::ArtifactEquipmentData>{});
    }

    // A common battle's result with no chest on offer unless a reward service is given.
    static CommonResult Common(game::level::CommonRewards rewards,
                               std::shared_ptr<IResultScreenRewardService> rewardService =
                                   std::make_shared<EmptyResultScreenRewardService>()) {
        // The default argument is evaluated anew at each call, so two results never share one
        // empty service.
        return {ResultWith(std::move(rewards)), std::move(rewardService)};
    }

    // The list holds unique pointers, so it is filled with push_back: a braced list would have to
    // copy its elements. For a battle without coins pass an empty list, which is not the same as
    // Coins(0).
    static game::level::CommonRewards Coins(int amount) {
        game::level::CommonRewards rewards;
        rewards.push_back(std::make_unique<game::level::SoftCurrencyCommonReward>(nullptr, amount));
        return rewards;
    }

    // S needs the fields onClose and result. A common result and a random insanity one both
    // convert to ResultMode, so both fixtures use this helper. Left out, onClose is a
    // default-constructed action.
    template <class S>
    static std::shared_ptr<S> SettingsOf(ResultMode result, engine::Action<> onClose = {}) {
        auto settings = std::make_shared<S>();
        settings->onClose = std::move(onClose);
        settings->result = std::move(result);
        return settings;
    }

    // Screen has to be named at the call, since it cannot be deduced from its nested Settings
    // type. The object returned is the one that paths such as "Panel/Coins" start from.
    template <class Screen>
    engine::SceneObject& Show(const std::string& alias, std::shared_ptr<typename Screen::Settings> settings) {
        return ShowScreen<Screen>(alias, std::move(settings))->Object();
    }
};

TEST_F(ResultScreensTest, ShowsTheCoinsWonAndReportsItsButtons) {
    bool closed = false;
    auto settings = SettingsOf<FailResultScreenSettings>(Common(Coins(40)), [&] { closed = true; });
    engine::SceneObject& screen = Show<FailResultScreen>("Result_Screen_Lose", settings);
    EXPECT_TRUE(screen.Find("Panel/Coins")->IsActiveInHierarchy());
    EXPECT_EQ(screen.Find("Panel/Coins/Counter/Label")->GetComponent<engine::Text>()->GetText(), "+40");
    // A loss offers no chest but the x2 video, and the next battle only with a play charge in hand.
    EXPECT_FALSE(screen.Find("Panel/Chest")->IsActiveSelf());
    EXPECT_TRUE(screen.Find("Panel/Double/Button")->IsActiveInHierarchy());
    // Compared with the charges service rather than with a constant, so the expectation follows
    // whatever the profile holds.
    EXPECT_EQ(screen.Find("Bottom/Next")->GetComponent<engine::Button>()->IsInteractable(),
              CachedServices::ChargesService()->HasCharges());
    // The player lost: its panel is the left one, the experience panel.
    EXPECT_EQ(screen.Find("Left/Player/Level/Label")->GetComponent<engine::Text>()->GetText(), "1");
    // Raising OnClick directly skips the pointer, so this proves the link from the button to
    // onClose, not that the button can be reached by a touch.
    screen.Find("Bottom/MainMenu")->GetComponent<engine::Button>()->OnClick.Raise();
    EXPECT_TRUE(closed);
}

// A battle that earned no coins has no such reward at all: the row hides, and doubling passes it by.
TEST_F(ResultScreensTest, HidesTheCoinsRowAndSkipsThemInTheDoublingWhenNoneWereEarned) {
    auto settings = SettingsOf<DrawResultScreenSettings>(Common({}));
    engine::SceneObject& screen = Show<DrawResultScreen>("Result_Screen_Draw", settings);
    EXPECT_FALSE(screen.Find("Panel/Coins")->IsActiveSelf());
    // The absence of an exception would also be seen if the answer were ignored; this flag shows
    // that the reward was really handed out.
    bool refreshed = false;
    ResultStatsPanel& panel = *screen.Find("Panel")->GetComponent<ResultStatsPanel>();
    panel.OnGetReward.Add(this, [&] { refreshed = true; });
    // The button is given the ad's successful answer directly, so no video has to play before the
    // doubling runs.
    EXPECT_NO_THROW(screen.Find("Panel/Double/Button")
                        ->GetComponent<menus::RewardedVideoButton>()
                        ->HandleAnswer(framework::AdActionResultType::Success));
    EXPECT_TRUE(refreshed);
    // Doubling refreshes the panel, and that refresh must not bring back a row that has nothing to
    // count.
    EXPECT_FALSE(screen.Find("Panel/Coins")->IsActiveSelf());
    // The doubling is offered once.
    EXPECT_FALSE(screen.Find("Panel/Double/Button")->IsActiveSelf());
}

// Asks the content directly, with no screen shown. Addresses are compared, so the link must be the
// very object that the tanks service holds and not an equal copy.
TEST_F(ResultScreensTest, AShipsShowcaseSkinIsTheGaragesInTheCommonMode) {
    ResultScreenContent content(*SettingsOf<FailResultScreenSettings>(Common({})));
    game::level::TankCreationData record;
    record.id = "sloop";
    // Taking the skin from the ship's own config keeps the id valid when the content data changes;
    // front() needs the ship to have at least one.
    const std::string skin = CachedServices::Tanks()->GetTankConfig("sloop")->AvailableSkinIds().front();
    record.skin = game::meta::SkinEquipmentData(skin, "copy");
    EXPECT_EQ(&content.GetUiTankSkinAssetLink(record),
              &CachedServices::Tanks()->GetUiSkinTemplateReference(skin));
}

// A chest from the third win since the last one collected; a video chest hides the x2 button, and with no
// chest the x2 button takes its place.
TEST_F(ResultScreensTest, OffersTheChestFromTheThirdWinInPlaceOfTheDoubling) {
    game::meta::ResultScreenPrefs& prefs = CachedServices::PlayerPrefs()->ResultScreen();
    struct Case {
        int winCount;
        bool freeChest;
        bool chestShown;
        bool videoIcon;
    };
    // Two wins fall short of three, so the x2 button stays. Three wins without the free flag give
    // a chest with the video icon. Five wins with the flag give a chest without the icon, and the
    // x2 button is gone there as well.
    for (const Case& c :
         {Case{2, false, false, false}, Case{3, false, true, true}, Case{5, true, true, false}}) {
        // Both prefs are written before the row's service and screen are made, so a row does not
        // depend on what the one before it left behind.
        prefs.SetWinCount(c.winCount);
        prefs.SetFreeChestActive(c.freeChest);
        // False asks for the ordinary service, which goes by the win count; true would make it a
        // tutorial's, which offers a chest even at zero wins.
        auto service = std::make_shared<ResultScreenRewardService>(prefs, false);
        auto settings = SettingsOf<WinResultScreenSettings>(Common(Coins(10), service));
        engine::SceneObject& screen = Show<WinResultScreen>("Result_Screen_Win", settings);
        SCOPED_TRACE(c.winCount);
        EXPECT_EQ(screen.Find("Panel/Chest")->IsActiveSelf(), c.chestShown);
        EXPECT_EQ(screen.Find("Panel/Double/Button")->IsActiveSelf(), !c.chestShown);
        // The icon sits inside the chest, so videoIcon means nothing in the row without one. The
        // win count in the picture's name keeps the two shots from overwriting each other.
        if (c.chestShown) {
            EXPECT_EQ(screen.Find("Panel/Chest/Face/Video")->IsActiveSelf(), c.videoIcon);
            Play("wait 1\n" +
                 support::ShotLine("ResultScreens_chest_" + std::to_string(c.winCount) + ".png"));
        }
        HideScreen("Result_Screen_Win");
    }
}

// Both services read the same prefs at zero wins, so the difference in their offers comes from the
// constructor's flag alone.
TEST_F(ResultScreensTest, ATutorialAlwaysOffersItsOwnChestAndTheLossNone) {
    game::meta::ResultScreenPrefs& prefs = CachedServices::PlayerPrefs()->ResultScreen();
    prefs.SetWinCount(0);
    ResultScreenRewardService tutorial(prefs, true);
    const ResultScreenChestSettings chest = tutorial.GetCurrentChestRewardSettings();
    EXPECT_TRUE(chest.chestIsAvailable);
    EXPECT_EQ(chest.contentId, "ChestTutorial");
    EXPECT_FALSE(ResultScreenRewardService(prefs, false).GetCurrentChestRewardSettings().chestIsAvailable);
    EmptyResultScreenRewardService none;
    EXPECT_FALSE(none.GetCurrentChestRewardSettings().chestIsAvailable);
    // The empty service refuses to open a chest instead of ignoring the call, so a caller must
    // look at chestIsAvailable first.
    EXPECT_THROW(none.Open({}), std::logic_error);
}

}  // namespace
}  // namespace gui::battle::results

namespace gui::battle::results {
namespace {

// Back over a battle's result asks for a second press in a toast, which must leave the result's title, panels
// and buttons in sight, from 4:3 to 21:9: the buttons stand too low for it at the foot.
TEST_F(ResultScreensTest, TheToastOfAFirstBackPressLeavesTheResultInSight) {
    for (const auto [width, height] : ToastSizes) {
        // The size is set before the screen is shown, so the screen is laid out for it from the
        // start.
        engine::Global<engine::Screen>().Resize(width, height);
        Show<WinResultScreen>("Result_Screen_Win", SettingsOf<WinResultScreenSettings>(Common(Coins(40))));
        Play("wait 1");
        const SeenPast won = ExpectTheExitToastLeavesTheScreenInSight();
        HideScreen("Result_Screen_Win");
        Show<FailResultScreen>("Result_Screen_Lose", SettingsOf<FailResultScreenSettings>(Common(Coins(40))));
        Play("wait 1");
        const SeenPast lost = ExpectTheExitToastLeavesTheScreenInSight();
        HideScreen("Result_Screen_Lose");
        // The title, the heading, the coins, both ships' names and the two buttons, with their labels, at
        // least.
        for (const SeenPast& seen : {won, lost}) {
            // The lower bounds keep the check from passing on a screen where hardly anything was
            // seen.
            EXPECT_GE(seen.texts, 7) << width;
            EXPECT_GE(seen.touchables, 2) << width;
        }
    }
}

// A six-figure sum makes the coin label long, so the fit is tried on a wide number rather than on
// the two digits used elsewhere.
TEST_F(ResultScreensTest, FitsFromFourThirdsToUltraWide) {
    auto settings = SettingsOf<DrawResultScreenSettings>(Common(Coins(123456)));
    Show<DrawResultScreen>("Result_Screen_Draw", settings);
    Step(60);
    ExpectTextsFit("ResultScreen_draw");
}

}  // namespace
}  // namespace gui::battle::results

namespace gui::battle::results {
namespace {

// A video chest opens once the video paid; collecting it resets the count, makes the next chest free and
// offers no second chest on this screen. A free one then opens at once and makes the next cost a video.
TEST_F(ResultScreensTest, VideoAndFreeChestsAlternate) {
    game::meta::ResultScreenPrefs& prefs = CachedServices::PlayerPrefs()->ResultScreen();
    prefs.SetWinCount(3);
    prefs.SetFreeChestActive(false);
    ResultScreenRewardService service(prefs, false);
    // collected counts the service's own event and exits the callback given to Open. Both must end
    // at exactly one for a single chest.
    int collected = 0;
    int exits = 0;
    service.OnRewardCollected().Add(this, [&] { collected++; });
    service.Open([&] { exits++; });
    // The ad has to appear and go before the popup is awaited, so a chest that opened without its
    // video would fail here.
    Play("wait-for FullScreenAdStandIn 10\nwait-gone FullScreenAdStandIn 10\nwait-for Chest_Open_Popup 10");
    Play("tap Chest_Open_Popup/Open\ntap Chest_Open_Popup/Collect\nwait-gone Chest_Open_Popup 10");
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(prefs.WinCount(), 0);
    EXPECT_TRUE(prefs.FreeChestActive());
    // Five wins and a free chest would be enough for a new service, as the next one shows. The
    // refusal therefore comes from this service having already given its chest.
    prefs.SetWinCount(5);
    EXPECT_FALSE(service.GetCurrentChestRewardSettings().chestIsAvailable);

    // A second service over the same prefs stands for the next result screen: it sees five wins
    // and the free flag, and knows nothing of the chest already collected.
    ResultScreenRewardService next(prefs, false);
    EXPECT_TRUE(next.GetCurrentChestRewardSettings().chestIsAvailable);
    next.Open({});
    // No ad is awaited this time; the script goes straight to the popup.
    Play(
        "wait-for Chest_Open_Popup 5\ntap Chest_Open_Popup/Open\ntap Chest_Open_Popup/Collect\nwait-gone "
        "Chest_Open_Popup 10");
    EXPECT_FALSE(prefs.FreeChestActive());
}

}  // namespace
}  // namespace gui::battle::results

namespace gui::battle::results {
namespace {

// Level 3 of 10, thresholds 100 and 250, 180 experience of which 120 just earned: the bar fills from 60/100,
// the level rises to 4 with the level-up sound, though the shipped panel has no burst to go with it, and the
// bar goes on to 180/250. Nothing earned leaves the stored 60/100 standing, in silence.
TEST_F(ResultScreensTest, TheExperiencePanelFillsThroughALevelUp) {
    struct Case {
        int experience;
        int reward;
        const char* level;
        const char* bar;
        bool levelUpHeard;
    };
    const auto levelUpPlaying = [] {
        // The cast is to a reference, so a sound manager of another type throws std::bad_cast
        // instead of reading as silence.
        const auto& sounds =
            dynamic_cast<game::media::SoundManager&>(*CachedServices::SoundManager()).ActiveSounds();
        // The validity check comes first and short-circuits, so a handle that is no longer valid
        // is not dereferenced.
        return std::ranges::any_of(sounds, [](const game::media::SoundHandle& sound) {
            return sound.IsValid() && sound.Get()->ConfigId() == "ui/upgrade";
        });
    };
    for (const Case& test : {Case{180, 120, "4", "180/250", true}, Case{60, 0, "3", "60/100", false}}) {
        engine::SceneObject& panel = engine::Template<>("ui/results/ship_progress").Instantiate();
        menus::ShipProgressPanelSettings settings;
        const auto config = CachedServices::Tanks()->GetTankConfig("sloop");
        // The written return type matters: without it the lambda would return a copy of the
        // config. It holds its own copy of the pointer because the reference it returns leads into
        // what that points at.
        settings.getVehicleConfig = [config]() -> const game::meta::VehicleConfig& { return *config; };
        settings.getTankLevel = [] { return 3; };
        settings.getTankExperience = [experience = test.experience] { return experience; };
        settings.getTankRewardExperience = [reward = test.reward] { return reward; };
        // These two stand in for the real level table. With 180 experience the level is 4, whose
        // threshold is 250, hence "180/250"; with 60 it stays 3, whose threshold is 100, hence
        // "60/100".
        settings.getTankLevelByExperience = [](int experience) { return experience >= 100 ? 4 : 3; };
        settings.getTankExperienceByLevel = [](int level) { return level <= 3 ? 100 : 250; };
        auto& progress = *panel.GetComponent<menus::ShipExperienceProgressPanel>();
        progress.Initialize(settings);
        progress.Configure();
        bool levelUpHeard = false;
        // All 300 steps run even after the sound is heard, because the labels below are compared
        // once the bar has finished. The sound is polled at every step, since it counts as active
        // only while it plays and could be over by the end.
        for (int step = 0; step < 300; ++step) {
            Step(1);
            levelUpHeard = levelUpHeard || levelUpPlaying();
        }
        SCOPED_TRACE(test.reward);
        EXPECT_EQ(levelUpHeard, test.levelUpHeard);
        EXPECT_EQ(panel.Find("Level/Label")->GetComponent<engine::Text>()->GetText(), test.level);
        EXPECT_EQ(panel.Find("Bar/Label")->GetComponent<engine::Text>()->GetText(), test.bar);
        // This panel was instantiated by hand rather than shown as a screen, so the test ends it
        // itself: first the hide, while its parts still exist, then the destruction.
        progress.OnHidden();
        panel.Destroy();
    }
}

}  // namespace
}  // namespace gui::battle::results

namespace gui::battle::results {
namespace {

// A battle reward that records what the doubling does to it.
class RecordingReward final : public game::level::ILevelResultCommonReward {
public:
    RecordingReward(CommonRewardType type, int value) : type(type), value(value) {}
    CommonRewardType Type() const override { return type; }
    int Value() const override { return value; }
    // Changes the value in place, so a doubled reward of 30 reads 60 afterwards and an untouched
    // one keeps its first number.
    void Multiply(int multiplier) override { value *= multiplier; }
    // Grants nothing to the player; it notes the source's text, so a test can tell whether, how
    // often and on what grounds the prize was applied.
    void ApplyPrize(game::analytics::EventSourceTypes eventSourceType) override {
        sources.emplace_back(game::analytics::EventSourceText(eventSourceType));
    }
    std::string ToString() const override { return "recording"; }

    CommonRewardType type;
    int value;
    // One entry for each ApplyPrize call, in order. Empty means that the reward was never granted.
    std::vector<std::string> sources;
};

// The result type given to Result goes into the battle data itself, unlike in the common fixture,
// so the content can work out from it which side won.
class RandomInsanityResultScreensTest : public ResultScreensTest {
protected:
    // With rewards of its own, which the fields then point at.
    RandomInsanityResult Result(game::LevelResultType type) {
        game::level::MatchmakingData teams;
        for (const auto& [team, id] : {std::pair{game::TeamType::Left, "random_insanity_player"},
                                       std::pair{game::TeamType::Right, "random_insanity_ai"}}) {
            auto record = std::make_shared<game::level::CustomTankCreationData>();
            record->id = id;
            // The two sides get different levels, so a label that reads "4" can only have come
            // from the player's record.
            record->level = team == game::TeamType::Left ? 4 : 6;
            teams[team].push_back(record);
        }
        game::level::CommonRewards rewards;
        coins = &Add(rewards, CommonRewardType::SoftCurrency, 30);
        medals = &Add(rewards, CommonRewardType::Medals, 2);
        experience = &Add(rewards, CommonRewardType::Experience, 50);
        return {std::make_shared<game::level::RandomInsanityLevelResultData>(
            type, nullptr, std::move(teams),
            std::make_unique<game::level::LevelResultRewards>(std::move(rewards)))};
    }

    // Keeps hold of the reward after the list has taken ownership. The reference is taken before
    // the move, which empties the unique pointer; the object itself stays where it is even if the
    // list reallocates.
    static RecordingReward& Add(game::level::CommonRewards& rewards, CommonRewardType type, int value) {
        auto reward = std::make_unique<RecordingReward>(type, value);
        RecordingReward& added = *reward;
        rewards.push_back(std::move(reward));
        return added;
    }

    // These three borrow from the result that owns the rewards, so they may be used only after
    // Result has run and while something, such as the settings, keeps that result alive. Another
    // call to Result points them at its own rewards.
    RecordingReward* coins = nullptr;
    RecordingReward* medals = nullptr;
    RecordingReward* experience = nullptr;
};

// The drafted ships come from their own definitions, earn no experience and are offered no chest: the x2
// video takes the chest's place and grants the medals and coins again, never the experience.
TEST_F(RandomInsanityResultScreensTest, ShowsTheDraftedShipsAndDoublesOnlyMedalsAndCoins) {
    bool closed = false;
    auto settings =
        SettingsOf<FailResultScreenSettings>(Result(game::LevelResultType::Fail), [&] { closed = true; });
    ResultScreenContent content(*settings);
    const ResultStatsPanelSettings& stats = content.GetResultStatsPanelSettings();
    // The same address twice means that the settings are not rebuilt at each call, so a reference
    // from an earlier call is still the one in use.
    EXPECT_EQ(&stats, &content.GetResultStatsPanelSettings());
    EXPECT_EQ(stats.resultStatsRvButtonSettings.rvButtonSettings.placementName,
              "fail_result_screen_rv_button");
    // A null service and an empty chest callback are how this mode says that it has no chest. The
    // experience getters can still be called, and answer zero.
    EXPECT_EQ(stats.rewardService, nullptr);
    EXPECT_FALSE(stats.getResultScreenChestSettings);
    EXPECT_EQ(stats.getTotalExperienceCount(), 0);
    EXPECT_EQ(stats.getResultExperienceCount(), 0);
    // After a loss the winner is the computer, on the right.
    EXPECT_EQ(content.WinTankId(), "random_insanity_ai");
    EXPECT_EQ(content.FailedTankId(), "random_insanity_player");
    // The failed side here is the player's. Its empty experience getter goes with the hidden bar
    // that is checked on the screen below.
    EXPECT_FALSE(content.FailedSideProgressPanelSettings().getTankExperience);

    engine::SceneObject& screen = Show<FailResultScreen>("Result_Screen_Lose", settings);
    Step(120);
    EXPECT_EQ(screen.Find("Panel/Coins/Counter/Label")->GetComponent<engine::Text>()->GetText(), "+30");
    EXPECT_EQ(screen.Find("Left/Player/Level/Label")->GetComponent<engine::Text>()->GetText(), "4");
    EXPECT_FALSE(screen.Find("Left/Player/Bar")->IsActiveSelf()) << "no experience to show";
    EXPECT_FALSE(screen.Find("Panel/Chest")->IsActiveSelf());
    ASSERT_TRUE(screen.Find("Panel/Double/Button")->IsActiveInHierarchy());
    Play(support::ShotLine("ResultScreens_random_insanity_loss.png"));
    screen.Find("Panel/Double/Button")
        ->GetComponent<menus::RewardedVideoButton>()
        ->HandleAnswer(framework::AdActionResultType::Success);
    // The x2 turns 30 coins into 60 and 2 medals into 4, while the experience stays at 50. The
    // single "ads" entry shows that the coins were granted once, on account of the video.
    EXPECT_EQ(coins->value, 60);
    EXPECT_EQ(medals->value, 4);
    EXPECT_EQ(experience->value, 50);
    EXPECT_EQ(coins->sources, std::vector<std::string>{"ads"});
    EXPECT_TRUE(experience->sources.empty());
    EXPECT_EQ(screen.Find("Panel/Coins/Counter/Label")->GetComponent<engine::Text>()->GetText(), "+60");
    screen.Find("Bottom/MainMenu")->GetComponent<engine::Button>()->OnClick.Raise();
    EXPECT_TRUE(closed);
    HideScreen("Result_Screen_Lose");
}

TEST_F(RandomInsanityResultScreensTest, ThePlacementNamesTheResultAndAShiplessIdIsRefused) {
    ResultScreenContent win(*SettingsOf<WinResultScreenSettings>(Result(game::LevelResultType::Success)));
    ResultScreenContent draw(*SettingsOf<DrawResultScreenSettings>(Result(game::LevelResultType::Draw)));
    EXPECT_EQ(win.GetResultStatsPanelSettings().resultStatsRvButtonSettings.rvButtonSettings.placementName,
              "success_result_screen_rv_button");
    EXPECT_EQ(draw.GetResultStatsPanelSettings().resultStatsRvButtonSettings.rvButtonSettings.placementName,
              "draw_result_screen_rv_button");
    // After a win the player's ship is the winner, the reverse of the loss above. A draw has no
    // winner, so its ships are asked for by side.
    EXPECT_EQ(win.WinTankData()->id, "random_insanity_player");
    EXPECT_EQ(draw.RightTankId(), "random_insanity_ai");
    EXPECT_TRUE(win.GetCustomTankConfig("random_insanity_ai"));
    // Caught by hand because the message matters too. Without ADD_FAILURE a call that did not
    // throw would pass unnoticed; an exception of another type escapes the handler and fails the
    // test.
    try {
        win.GetCustomTankConfig("kamikaze");
        ADD_FAILURE() << "the kamikaze boat is no ship";
    } catch (const ResultScreenException& error) {
        EXPECT_STREQ(error.what(), "Wrong vehicle config");
    }
    EXPECT_TRUE(win.GetTankGraveSettings("random_insanity_ai").getTankGraveAssetLink());
    const auto customVehicles = game::services::CachedServices::CustomVehicles();
    game::level::CustomTankCreationData drafted;
    drafted.id = "random_insanity_ai";
    const std::string skin = customVehicles->GetCustomVehicleConfig(drafted.id)->AvailableSkinIds().front();
    drafted.skin = game::meta::SkinEquipmentData(skin, "copy");
    // For a drafted ship the link has to be the custom vehicles service's own object, where the
    // common mode takes the tanks service's.
    EXPECT_EQ(&win.GetUiTankSkinAssetLink(drafted), &customVehicles->GetUiSkinTemplateReference(skin));
}

}  // namespace
}  // namespace gui::battle::results

namespace gui::battle::results {
namespace {

// The grave picture comes from the drafted ship's own definition and goes with the hide; a second load or a
// missing link is refused.
TEST_F(RandomInsanityResultScreensTest, TheGraveIconLoadsOnceAndGoesWithTheHide) {
    ResultScreenContent content(*SettingsOf<FailResultScreenSettings>(Result(game::LevelResultType::Fail)));
    engine::SceneObject& grave = engine::Template<>("ui/results/grave_icon").Instantiate();
    auto& loader = *grave.GetComponent<UiTankGraveIconLoader>();
    auto& image = *grave.GetComponent<engine::Image>();
    loader.Initialize(content.GetTankGraveSettings("random_insanity_ai"));
    EXPECT_TRUE(image.GetSprite());
    // The first picture is still loaded, so the loader refuses even the same settings until it has
    // been hidden.
    EXPECT_THROW(loader.Initialize(content.GetTankGraveSettings("random_insanity_ai")),
                 ResultScreenException);
    // The hide has to come before the next attempt. The message expected below then shows that the
    // refusal is about the missing link and not about the earlier load.
    loader.OnHidden();
    try {
        loader.Initialize({});
        ADD_FAILURE() << "no link";
    } catch (const ResultScreenException& error) {
        EXPECT_STREQ(error.what(), "Assets link is null");
    }
    grave.Destroy();
}

// The backdrop is the battle's colour scheme's; it is made once and destroyed by the hide, which refuses to
// run without one.
TEST_F(ResultScreensTest, TheBackgroundIsTheSchemesBackdropUntilTheHide) {
    const game::arena::ColorSchemeConfig& schemes =
        *CachedServices::LevelManager()->GetColorSchemesStorage().GetConfig(game::LevelType::RandomInsanity);
    // The settings keep a bare pointer into the schemes config, which is held by reference here
    // and must outlive the loader's use of it.
    const UiBackgroundLoaderSettings settings{.currentColorSchemeId = "RandomInsanity",
                                              .colorSchemeTitlesStorage = &schemes.colorSchemesStorage};
    engine::SceneObject& background = engine::Template<>("ui/results/background").Instantiate();
    auto& loader = *background.GetComponent<UiBackgroundLoader>();
    engine::SceneObject& root = *background.Find("Root");
    loader.Initialize(settings);
    // Asserted rather than expected, because front() on an empty list is undefined.
    ASSERT_EQ(root.Children().size(), 1u);
    EXPECT_EQ(root.Children().front()->Name(), "random_insanity");
    try {
        loader.Initialize(settings);
        ADD_FAILURE() << "a second backdrop";
    } catch (const ResultScreenException& error) {
        EXPECT_STREQ(error.what(), "Background is already created");
    }
    // The refused second call must leave the first backdrop in place and known to the loader: this
    // hide still finds it, and the root ends up empty.
    loader.OnHidden();
    // A step runs before the children are counted, since a destroyed object may leave its parent
    // only at the next update.
    Step(1);
    EXPECT_TRUE(root.Children().empty());
    EXPECT_THROW(loader.OnHidden(), ResultScreenException);
    background.Destroy();
}

// The tutorial's elements stand for their buttons: hiding one by its alias hides that button alone.
TEST_F(ResultScreensTest, ATutorialElementStandsForItsButtonAlone) {
    auto settings = SettingsOf<FailResultScreenSettings>(Common({}));
    engine::SceneObject& screen = Show<FailResultScreen>("Result_Screen_Lose", settings);
    game::tutorials::ITutorialService& tutorials = *CachedServices::TutorialService();
    // The aliases begin with "win" but are found on the loss screen too. For the chest the
    // neighbour is its own parent, which shows that hiding does not reach upwards.
    for (const auto& [alias, button, neighbour] :
         {std::tuple{"win_result_screen_main_menu_button", "Bottom/MainMenu", "Bottom/Next"},
          std::tuple{"win_result_screen_chest_button", "Panel/Chest", "Panel"}}) {
        // After a loss the chest starts out hidden. Were it not switched on first, the check after
        // HideUiElement would pass even if that call did nothing.
        screen.Find(button)->SetActive(true);
        tutorials.HideUiElement(alias);
        EXPECT_FALSE(screen.Find(button)->IsActiveSelf()) << alias;
        EXPECT_TRUE(screen.Find(neighbour)->IsActiveInHierarchy()) << alias;
        tutorials.ShowUiElement(alias);
        EXPECT_TRUE(screen.Find(button)->IsActiveInHierarchy()) << alias;
    }
}

// The first win's tutorial locks the screen on the button it points at: that button is lifted above the wall,
// takes touches alone and carries the hand, until the step ends.
TEST_F(ResultScreensTest, TheFirstWinTutorialLetsOnlyThePointedAtButtonBeTouched) {
    auto settings = SettingsOf<FailResultScreenSettings>(Common({}));
    engine::SceneObject& screen = Show<FailResultScreen>("Result_Screen_Lose", settings);
    game::tutorials::ITutorialService& tutorials = *CachedServices::TutorialService();
    const auto& sequence = tutorials.GetUiTutorialSequenceConfig("first_win_result");
    // What a press at the middle of that object, or at that pixel, would press.
    const auto pressed = [](std::variant<const engine::SceneObject*, engine::Vec2> at) {
        // The variant holds a pointer and get_if returns a pointer to that, hence the double
        // dereference. The middle is the corner plus half the size: a corner at (100, 40) and a
        // size of (200, 60) give (200, 70). An object with no visible rectangle falls back to a
        // default point.
        engine::Vec2 point;
        if (const auto* object = std::get_if<const engine::SceneObject*>(&at)) {
            const auto rect = engine::VisibleRectOf(**object);
            point = rect ? rect->Min() + rect->Size() * 0.5f : engine::Vec2{};
        } else {
            point = std::get<engine::Vec2>(at);
        }
        // Finds what lies at the point first, and then which object would take a press there.
        return engine::FindPointerTarget(engine::TouchedAt(point), &engine::Gestures::press);
    };
    for (const auto& [partId, button, other] :
         {std::tuple{"first_win_result_open_chest", "Panel/Chest", "Bottom/MainMenu"},
          std::tuple{"first_win_result_click_main_menu_button", "Bottom/MainMenu", "Panel/Chest"}}) {
        engine::SceneObject& lifted = *screen.Find(button);
        // Both buttons are switched on because the chest, hidden after a loss, is the target in
        // one round and the other button in the next.
        lifted.SetActive(true);
        screen.Find(other)->SetActive(true);
        const auto& part = sequence.GetPartById(partId);
        // The wall and the sorting checked below belong to a locking step, so a part that does not
        // lock would make the rest of the round pointless.
        ASSERT_TRUE(part.shouldLock) << partId;
        tutorials.HighlightUiElement(part);
        Step(2);
        const auto* canvas = lifted.GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr) << partId;
        EXPECT_TRUE(canvas->OverridesSorting()) << partId;
        EXPECT_EQ(canvas->SortingOrder(), 402) << partId;
        const auto* wall = lifted.GetComponentInChildren<game::tutorials::TutorialLockWall>();
        ASSERT_NE(wall, nullptr) << partId;
        EXPECT_TRUE(wall->Object().IsActiveInHierarchy()) << partId;
        EXPECT_NE(lifted.GetComponentInChildren<game::tutorials::TutorialHand>(), nullptr) << partId;
        // Pressing the darkened screen, even on another button or in a far corner, presses nothing.
        EXPECT_EQ(pressed(&lifted), &lifted) << partId;
        for (const auto at : {pressed(screen.Find("Bottom/Next")), pressed(screen.Find(other)),
                              pressed(engine::Vec2{5, 5})}) {
            // The press must land on the wall itself. Finding no target at all would not do, as it
            // would not show that the wall is what stops the touch.
            EXPECT_EQ(at, &wall->Object()) << partId;
        }

        // Ends the step before the next round, whose target would otherwise lie behind this
        // round's wall. The canvas is still read afterwards: it stays on the button and merely
        // gives up its sorting override.
        tutorials.ResetUiElementHighlight(part.uiElementAlias);
        Step(2);
        EXPECT_FALSE(canvas->OverridesSorting()) << partId;
        EXPECT_EQ(pressed(screen.Find(other)), screen.Find(other)) << partId;
    }
}

}  // namespace
}  // namespace gui::battle::results

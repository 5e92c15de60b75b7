/*
 * Shows the harbour screen over the running game's services and checks what it displays and what
 * its buttons report. MakeSettings wires every callback to append a word to one shared list, so a
 * test plays taps and then compares the list, order included. Tests change the settings or the
 * player's progress before Show, because the screen is given its settings there, and one adds
 * medals while it is open. The showcase tests go past the screen to the ship loader, its skin, its
 * particles and the active sounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/rig.h"
#include "engine/core/date_time.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_ids.h"
#include "game/media/audio_source_wrapper.h"
#include "game/media/sound_manager.h"
#include "game/meta/charges_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/progression/progression_service.h"
#include "game/meta/rewards/content_service.h"
#include "game/services/asset_link.h"
#include "game/services/cached_services.h"
#include "game/services/ui/ui_manager.h"
#include "gui/menus/content_item_view.h"
#include "gui/menus/hangar.h"
#include "gui/menus/main_screen.h"
#include "gui/menus/menu_test.h"
#include "gui/widgets/image_fill_progress_bar.h"

namespace gui::menus {
namespace {

namespace CachedServices = game::services::CachedServices;

class MainScreenTest : public MenuTest {
protected:
    // Returns settings that the caller may still alter before showing the screen. The callbacks
    // capture the fixture, and the currencies are borrowed from the preferences service, so the
    // settings must not be used after either is gone.
    std::shared_ptr<MainScreenSettings> MakeSettings() {
        auto settings = std::make_shared<MainScreenSettings>();
        game::meta::IPlayerPrefsService& prefs = *CachedServices::PlayerPrefs();
        settings->tanksService = CachedServices::Tanks();
        settings->equipmentService = CachedServices::EquipmentService();
        settings->softCurrency = &prefs.SoftCurrency();
        settings->hardCurrency = &prefs.HardCurrency();
        settings->chargesService = CachedServices::ChargesService();
        settings->progressionService = CachedServices::ProgressionService();
        settings->progressionRewardsService = CachedServices::ProgressionRewardsService();
        settings->contentService = CachedServices::Content();
        settings->isStoreAvailable = true;
        settings->shouldShowProgressionPanel = true;
        settings->onPlayClicked = [this](game::GameMode mode) {
            // Any mode but Common is logged as "play other", so a wrong mode fails the comparison
            // instead of passing as a play.
            calls.push_back(mode == game::GameMode::Common ? "play common" : "play other");
        };
        settings->onTankSelectionClicked = [this] { calls.push_back("ships"); };
        settings->onTankCustomizeClicked = [this](const std::string& id) {
            calls.push_back("customize " + id);
        };
        settings->onStoreClicked = [this] { calls.push_back("store"); };
        settings->onChargesStoreClicked = [this] { calls.push_back("charges store"); };
        settings->onSettingsClicked = [this] { calls.push_back("settings"); };
        settings->onProgressionRewardClicked = [this] { calls.push_back("road prize"); };
        return settings;
    }

    engine::Ref<MainScreen> Show(std::shared_ptr<MainScreenSettings> settings) {
        return ShowScreen<MainScreen>("Main_Screen", std::move(settings));
    }

    // What the buttons reported, in order. Nothing clears it within a test, so a comparison covers
    // every tap since the test began.
    std::vector<std::string> calls;
};

TEST_F(MainScreenTest, ReportsEveryButtonAndShowsTheCurrentShip) {
    // Added before the screen is shown. The label is compared with the whole balance further down,
    // so coins the player already had do not matter.
    CachedServices::PlayerPrefs()->SoftCurrency().AddCurrency(1234, game::analytics::EventSourceTypes::None,
                                                              true);
    const auto settings = MakeSettings();
    ASSERT_TRUE(Show(settings));
    Play(R"(
        tap Main_Screen/Bottom/Play
        tap Main_Screen/Bottom/Ships
        tap Main_Screen/Bottom/Customize
        tap Main_Screen/Bottom/Store
        tap Main_Screen/Top/Settings
        tap Main_Screen/Top/Currencies/Wallet
    )");
    const std::string current = settings->tanksService->CurrentPlayerVehicleId();
    // Six taps give six entries. The last "store" comes from the wallet, which leads to the same
    // place as the Store button.
    EXPECT_EQ(calls, (std::vector<std::string>{"play common", "ships", "customize " + current, "store",
                                               "settings", "store"}));
    EXPECT_EQ(Part("Top/Currencies/Wallet/Face/Coins/Label").GetComponent<engine::Text>()->GetText(),
              std::to_string(settings->softCurrency->CurrencyCount()));
    // The showcase ship comes a frame later, and answers a tap with a shot.
    auto* loader = Part("Hangar/Ship").GetComponent<HangarTankLoader>();
    // The steps taken in Show and Play have given the loader time to make the ship. Its skin is
    // dereferenced next, so the test must stop here without one.
    ASSERT_TRUE(loader->CreatedHangarTank());
    TankUiSkin& skin = *loader->CreatedHangarTank()->CreatedSkin();
    Play("tap Main_Screen/Hangar/Ship");
    EXPECT_EQ(skin.CurrentAnimation(), "salute");
    // The salute plays once and gives way to another animation; if it looped, this wait would run
    // out after 5 seconds.
    EXPECT_TRUE(RunUntil([&] { return skin.CurrentAnimation() != "salute"; }, 5));
}

TEST_F(MainScreenTest, WithoutAStoreNothingLeadsThere) {
    const auto settings = MakeSettings();
    settings->isStoreAvailable = false;
    Show(settings);
    EXPECT_FALSE(Part("Bottom/Store").IsActiveInHierarchy());
    EXPECT_FALSE(Part("Top/Currencies/Wallet/Face/Coins/Plus").IsActiveInHierarchy());
    EXPECT_FALSE(Part("Top/Currencies/Wallet/Face/Gems/Plus").IsActiveInHierarchy());
    EXPECT_FALSE(Part("Top/Currencies/Wallet").GetComponent<engine::Button>()->IsInteractable());
    // The wallet itself stays on screen, so the tap is still played to show that it reports
    // nothing.
    Play("tap Main_Screen/Top/Currencies/Wallet");
    EXPECT_TRUE(calls.empty());
}

TEST_F(MainScreenTest, FullChargesShowMaxAndOpenNoChargesStore) {
    // Filled before the screen is shown, so the timer reads "MAX" from the start.
    CachedServices::ChargesService()->AddMaxCharges();
    Show(MakeSettings());
    EXPECT_EQ(Part("Top/Currencies/Charges/Face/Timer").GetComponent<engine::Text>()->GetText(), "MAX");
    EXPECT_FALSE(Part("Top/Currencies/Charges/Face/Counter/Plus").IsActiveInHierarchy());
    Play("tap Main_Screen/Top/Currencies/Charges");
    EXPECT_TRUE(calls.empty());
}

TEST_F(MainScreenTest, TheRoadPanelShowsOnlyWhenAskedAndReportsItsPrize) {
    auto hidden = MakeSettings();
    hidden->shouldShowProgressionPanel = false;
    Show(hidden);
    EXPECT_FALSE(Part("Left/Progression").IsActiveInHierarchy());
    // The first screen must be gone before the second is shown under the same alias, or Part and
    // the taps could meet the old one.
    HideScreen("Main_Screen");

    CachedServices::ProgressionService()->AddMedals(1000);
    // Enough medals to leave at least one prize uncollected, which is what brings up the Collect
    // part.
    Show(MakeSettings());
    ASSERT_TRUE(Part("Left/Progression/Collect").IsActiveInHierarchy());
    // The panel shows the next prize at the end of its bar, and the one waiting on its button.
    game::meta::IProgressionService& progression = *CachedServices::ProgressionService();
    // Finds the expected picture through the item's own loader, so the test names no sprite and
    // holds if the road's prizes change.
    const auto iconOf = [](const std::string& id) {
        const auto item = CachedServices::Content()->GetContentItem(id);
        return GetIconLoader(*item)->LoadIcon(item->IconAssetLink());
    };
    const auto shown = [this](std::string_view path) {
        return Part(path).GetComponent<engine::Image>()->GetSprite();
    };
    EXPECT_EQ(shown("Left/Progression/Next/Icon"), iconOf(progression.ActualProgressData().nextRewardId));
    const std::optional<int> waiting =
        CachedServices::ProgressionRewardsService()->GetLastUncollectedRewardLevel();
    ASSERT_TRUE(waiting.has_value());
    // The level that GetLastUncollectedRewardLevel gives is passed to GetProgressData, and the
    // nextRewardId there is the prize waiting at that level.
    EXPECT_EQ(shown("Left/Progression/Collect/Button/Prize/Icon"),
              iconOf(progression.GetProgressData(*waiting).nextRewardId));
    Play("tap Main_Screen/Left/Progression/Collect/Button");
    EXPECT_EQ(calls, std::vector<std::string>{"road prize"});
}

// The road's bar counts from the last prize to the next, as the road does; its label gives the medals alone,
// not a count out of the next prize's that the bar would contradict.
TEST_F(MainScreenTest, TheRoadPanelsBarAndLabelAgree) {
    game::meta::IProgressionService& progression = *CachedServices::ProgressionService();
    Show(MakeSettings());
    // Added while the screen is open and with no step afterwards, so the panel has to follow the
    // change at once.
    progression.AddMedals(50);
    const game::meta::ProgressData& progress = progression.ActualProgressData();
    // These two fix the stretch of road that the expected value rests on: 50 medals between 45 and
    // 70 fill (50 - 45) / (70 - 45) = 5 / 25 = 0.2. If the road's content changes, the test stops
    // here and not at a puzzling fraction.
    ASSERT_EQ(progress.startMedalsCount, 45);
    ASSERT_EQ(progress.targetMedalsCount, 70);
    EXPECT_FLOAT_EQ(
        Part("Left/Progression/Bar").GetComponent<widgets::ImageFillProgressBar>()->CurrentValue(), 0.2f);
    EXPECT_EQ(Part("Left/Progression/Bar/Label").GetComponent<engine::Text>()->GetText(), "50");
}

// The harbour chinks for the medals won since it last showed them in this run of the game; a game started
// again counts afresh, and chinks for none of the medals that it finds.
TEST_F(MainScreenTest, ChinksForMedalsWonSinceTheLastShowAndNoneAfterARestart) {
    // Counts the medal sounds still active, so it must be asked soon after a show. IsValid comes
    // before Get, since a listed handle may no longer hold a sound. The cast throws std::bad_cast
    // if the sound manager is of another class.
    const auto chinks = [] {
        const auto& sounds =
            dynamic_cast<game::media::SoundManager&>(*CachedServices::SoundManager()).ActiveSounds();
        return std::ranges::count_if(sounds, [](const game::media::SoundHandle& sound) {
            return sound.IsValid() && sound.Get()->ConfigId() == "ui/medal";
        });
    };
    Show(MakeSettings());
    EXPECT_EQ(chinks(), 0) << "the first show of a run";
    HideScreen("Main_Screen");
    CachedServices::ProgressionService()->AddMedals(5);
    Show(MakeSettings());
    // One sound for the whole gain, not one for each of the five medals.
    EXPECT_EQ(chinks(), 1) << "five medals won";
    HideScreen("Main_Screen");

    // Won while the screen is hidden, so no show has announced them before the restart.
    CachedServices::ProgressionService()->AddMedals(5);
    Restart();
    app::StartGame();
    // The restarted game sets its services up again over some frames, and MakeSettings needs them.
    ASSERT_TRUE(
        RunUntil([] { return CachedServices::UiManager() && CachedServices::ProgressionService(); }, 30));
    Show(MakeSettings());
    EXPECT_EQ(chinks(), 0) << "the first show after a restart";
}

// A new ship before the last one appeared replaces it: only the newer is made, and the same one twice is
// made once.
TEST_F(MainScreenTest, TheShowcaseMakesOnlyTheLatestShip) {
    Show(MakeSettings());
    auto& loader = *Part("Hangar/Ship").GetComponent<HangarTankLoader>();
    // No step is taken between the three calls, so neither of the first two ships has had a frame
    // in which to appear.
    loader.SetCurrentTankUiSkinLink(game::services::AssetLink("ships/tug/ui_skin_blue"));
    loader.SetCurrentTankUiSkinLink(game::services::AssetLink("ships/viking/ui_skin_red"));
    loader.SetCurrentTankUiSkinLink(game::services::AssetLink("ships/viking/ui_skin_red"));
    Step(3);
    ASSERT_TRUE(loader.CreatedHangarTank());
    // Counts the ships under the loader: the one from the first show must have gone and the tug
    // must never have been left there. A second viking would make it 2.
    EXPECT_EQ(Part("Hangar/Ship").GetComponentsInChildren<HangarTankController>().size(), 1u);
    EXPECT_EQ(
        loader.CreatedHangarTank()->CreatedSkin()->Object().Find("Rig")->GetComponent<engine::Rig>()->Skin(),
        "red");
    // The ship is checked one step later, once its removal has had a frame to happen.
    loader.Deinitialize();
    Step();
    EXPECT_FALSE(loader.CreatedHangarTank());
}

// The showcase ship smokes while it idles; a tap fires: flash, bang, and back to idling. The idle hum
// belongs to the "idle" clip alone, runs once however often it is asked for, and ends with the ship or its
// sounds switched off, as the harbour's own sound around it does.
TEST_F(MainScreenTest, TheShowcaseShipSmokesHumsAndFiresWithAFlashAndABang) {
    Show(MakeSettings());
    auto& loader = *Part("Hangar/Ship").GetComponent<HangarTankLoader>();
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(loader.CreatedHangarTank()); }, 2));
    TankUiSkin& skin = *loader.CreatedHangarTank()->CreatedSkin();
    // A missing or inactive object counts as not emitting, and the order of the tests keeps
    // GetComponent off a null pointer.
    const auto emitting = [&](const char* path) {
        const engine::SceneObject* effect = skin.Object().Find(path);
        return effect && effect->IsActiveInHierarchy() &&
               effect->GetComponent<engine::ParticleSystem>()->IsEmitting();
    };
    const auto playing = [](const char* config) {
        const auto& sounds =
            dynamic_cast<game::media::SoundManager&>(*CachedServices::SoundManager()).ActiveSounds();
        return std::ranges::count_if(sounds, [config](const game::media::SoundHandle& sound) {
            return sound.IsValid() && sound.Get()->ConfigId() == config;
        });
    };
    EXPECT_TRUE(emitting("Rig/Smokestack/Smoke"));
    EXPECT_FALSE(emitting("Rig/Muzzle/Shot"));
    EXPECT_EQ(playing("ships/harbour"), 1);

    // The shot and the smoke exclude each other: while the salute plays, the muzzle emits and the
    // smokestack does not, and the smoke returns when the salute ends.
    Play("tap Main_Screen/Hangar/Ship");
    EXPECT_EQ(skin.CurrentAnimation(), "salute");
    EXPECT_TRUE(emitting("Rig/Muzzle/Shot"));
    EXPECT_FALSE(emitting("Rig/Smokestack/Smoke"));
    EXPECT_EQ(playing("ships/hangar_shoot"), 1);
    EXPECT_EQ(playing("ships/hangar_idle"), 0);
    ASSERT_TRUE(RunUntil([&] { return skin.CurrentAnimation() != "salute"; }, 5));
    EXPECT_TRUE(emitting("Rig/Smokestack/Smoke"));

    TankUiSkinSoundsPlayer& sounds = *skin.UiSkinSkinSoundsConfigsPlayer();
    // Called directly with clip names, so the hum can be checked without waiting for the
    // animations to change.
    sounds.StartIdleSoundByAnimationName("idle");
    sounds.StartIdleSoundByAnimationName("idle");
    EXPECT_EQ(playing("ships/hangar_idle"), 1);
    // Any other clip's name ends the hum; "watch" stands for such a clip.
    sounds.StartIdleSoundByAnimationName("watch");
    EXPECT_EQ(playing("ships/hangar_idle"), 0);
    // The hum is started again so that there is one to silence. The later count of 0 then shows
    // both that it was stopped and that a new request is refused.
    sounds.StartIdleSoundByAnimationName("idle");
    // Silenced, it stays so through its later idles.
    loader.DisableAllTankSounds();
    EXPECT_EQ(playing("ships/harbour"), 0);
    sounds.StartIdleSoundByAnimationName("idle");
    EXPECT_EQ(playing("ships/hangar_idle"), 0);
    loader.Deinitialize();
    EXPECT_EQ(playing("ships/hangar_idle"), 0);
}

TEST_F(MainScreenTest, FitsFromFourByThreeToUltrawide) {
    Show(MakeSettings());
    // Tries widths of 1440, 1920 and 2520 at a height of 1080. The name makes it take a picture at
    // each width, such as MainScreenTest_1440.png.
    ExpectTextsFit("MainScreenTest");
}

}  // namespace
}  // namespace gui::menus

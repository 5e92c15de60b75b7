/*
 * Runs the settings, exit, message and no-internet popups over started game services and checks
 * them from outside. A test fills a settings object with callbacks, shows a popup under its alias,
 * steps some frames, raises button clicks by scene path, then compares the popup's look with the
 * stored preferences, the sound manager and the UI manager's list of active items. These services
 * are reached through CachedServices, so callbacks, popups and checks in a test share one state,
 * and the start queue has to finish before any of it is touched. The later tests go through the
 * GUI helpers, which build the popup settings themselves.
 */
#include "gui/popups/settings_popups.h"
#include <filesystem>
#include <fstream>

#include "engine/scene/scene_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/content/settings_service.h"
#include "game/media/sound_manager.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "game/services/ui/ui_item_manager.h"
#include "game/services/ui/ui_item_type.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/updater_service.h"
#include "gui/helpers/gui_helper.h"
#include "gui/helpers/store_helper.h"
#include "gui/popups/message_popups.h"
#include "support/game/game_test.h"

namespace gui::popups {
namespace {

namespace CachedServices = game::services::CachedServices;
namespace UiItemType = game::services::UiItemType;

class SettingsPopupsTest : public support::GameTest {
protected:
    // The queue reports completion through a callback that sets a local flag, so frames have to be
    // run here until it fires.
    void SetUp() override {
        bool started = false;
        game::services::StartUpQueue()
            .AddService<game::services::UpdaterService>()
            .AddService<game::content::ExternalGameSettingsService>(
                engine::Template<>("services/external_game_settings_service"))
            .AddService<game::meta::PlayerPrefsService>()
            .AddService<game::media::SoundManager>(engine::Template<>("services/sound_manager"))
            .AddService<game::services::UiManager>(engine::Template<>("services/ui_manager"))
            .SetOnComplete([&] { started = true; })
            .Apply();
        // Fatal on purpose: googletest skips the test body after a fatal failure in SetUp, and the
        // body would otherwise use services that are not up.
        ASSERT_TRUE(RunUntil([&] { return started; }, 10));
    }

    // Returns the service's own object by reference, so a check made after a click reads what the
    // callback has just written.
    static game::meta::CommonPrefs& Prefs() { return CachedServices::PlayerPrefs()->Common(); }

    // The switches as the game wires them: each stores its flag, and sound and music also reach the sound
    // manager.
    static void WireSwitches(SwitchableButtonSettings& settings) {
        // The popup reads the flags through this pointer while the callbacks write them through
        // Prefs(). Both must mean the same object, or a click would not show in the next look.
        settings.commonPrefs = &Prefs();
        settings.onVibrationButtonClicked = [](bool value) { Prefs().SetVibrationEnabled(value); };
        settings.onMusicButtonClicked = [](bool value) {
            Prefs().SetMusicEnabled(value);
            CachedServices::SoundManager()->SetIsMusicEnabled(value);
        };
        settings.onSoundButtonClicked = [](bool value) {
            Prefs().SetSoundEnabled(value);
            CachedServices::SoundManager()->SetIsSoundEnabled(value);
        };
    }

    // Popup cannot be deduced from the nested Settings type, so callers name it. The returned
    // object belongs to the shown popup: use it only until that popup is hidden, then show or look
    // up the item again.
    template <class Popup>
    engine::SceneObject& Show(const std::string& alias, std::shared_ptr<typename Popup::Settings> settings) {
        auto popup = CachedServices::UiManager()->Show<Popup>(alias, std::move(settings));
        Step(30);
        return popup->Object();
    }

    // Raises the event directly instead of sending a touch, so it does not test whether the button
    // is visible or covered. The path must lead to an object that has a Button.
    void Click(engine::SceneObject& popup, const std::string& path) {
        popup.Find(path)->GetComponent<engine::Button>()->OnClick.Raise();
        Step(5);
    }

    // Reads the look alone, from the active flag of the switch's "On" object. The stored
    // preference is checked separately, since the two can differ.
    static bool ShowsOn(engine::SceneObject& popup, const std::string& switchName) {
        return popup.Find("Panel/Content/Switches/" + switchName + "/Face/Toggle/On")->IsActiveSelf();
    }

    // Gives the first active item with this alias, or null when there is none. Callers that
    // dereference the result directly rely on the popup being listed at that moment.
    static game::services::UiBaseItem* Active(const char* alias) {
        auto& manager = dynamic_cast<game::services::UiManager&>(*CachedServices::UiManager());
        for (game::services::UiBaseItem* item : manager.ItemManager().ActiveItems()) {
            if (item->Alias() == alias) {
                return item;
            }
        }
        return nullptr;
    }
    static bool IsListed(const char* alias) { return Active(alias) != nullptr; }
};

TEST_F(SettingsPopupsTest, MainSettingsShowTheStoredSwitchesAndStoreEachChange) {
    auto settings = std::make_shared<CustomMainSettingsPopupSettings>();
    WireSwitches(*settings);
    int closes = 0;
    // The close button only calls back; taking the popup off the screen is left to this callback,
    // as the game's own wiring would do it.
    settings->onCloseButtonClicked = [&] {
        ++closes;
        CachedServices::UiManager()->Hide(UiItemType::MainSettingsPopup);
    };
    engine::SceneObject& popup = Show<CustomMainSettingsPopup>(UiItemType::MainSettingsPopup, settings);
    // A first run: vibration off, music and sound on.
    EXPECT_FALSE(ShowsOn(popup, "Vibration"));
    EXPECT_TRUE(ShowsOn(popup, "Music"));
    EXPECT_TRUE(ShowsOn(popup, "Sound"));

    // The feedback group is a follower here and must hear show once: one click is one change.
    Click(popup, "Panel/Content/Switches/Music");
    // Music starts on, so one change leaves the flag false. A click handled twice would take it
    // from true to false and back to true, and fail here.
    EXPECT_FALSE(Prefs().IsMusicEnabled());
    EXPECT_FALSE(CachedServices::SoundManager()->IsMusicEnabled());
    EXPECT_FALSE(ShowsOn(popup, "Music"));
    Click(popup, "Panel/Content/Switches/Music");
    EXPECT_TRUE(Prefs().IsMusicEnabled());
    EXPECT_TRUE(CachedServices::SoundManager()->IsMusicEnabled());
    EXPECT_TRUE(ShowsOn(popup, "Music"));

    // Neither switch is put back: sound ends off and vibration on, the reverse of the first-run
    // state. The second showing below can therefore tell stored values from defaults.
    Click(popup, "Panel/Content/Switches/Sound");
    Click(popup, "Panel/Content/Switches/Vibration");
    EXPECT_FALSE(Prefs().IsSoundEnabled());
    EXPECT_FALSE(CachedServices::SoundManager()->IsSoundEnabled());
    EXPECT_TRUE(Prefs().IsVibrationEnabled());

    // Without a hide animation it is gone at once and can be shown again, now with the stored looks.
    Click(popup, "Panel/CloseButton");
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(IsListed(UiItemType::MainSettingsPopup));
    // The same settings object serves again, but the scene object is taken anew, because the first
    // popup has been hidden.
    engine::SceneObject& again = Show<CustomMainSettingsPopup>(UiItemType::MainSettingsPopup, settings);
    EXPECT_FALSE(ShowsOn(again, "Sound"));
    EXPECT_TRUE(ShowsOn(again, "Vibration"));
}

TEST_F(SettingsPopupsTest, MainSettingsShowThePrivacyRowOnlyWhenOffered) {
    for (const bool offered : {false, true}) {
        auto settings = std::make_shared<CustomMainSettingsPopupSettings>();
        WireSwitches(*settings);
        settings->isPrivacyPolicyAvailable = offered;
        int privacyClicks = 0;
        settings->onPrivacyButtonClicked = [&] { ++privacyClicks; };
        engine::SceneObject& popup = Show<CustomMainSettingsPopup>(UiItemType::MainSettingsPopup, settings);
        EXPECT_EQ(popup.Find("Panel/Optional")->IsActiveSelf(), offered);
        // Click would raise the event on a hidden button too, so the privacy button is pressed
        // only in the round that offers it.
        if (offered) {
            Click(popup, "Panel/Optional/Privacy");
            EXPECT_EQ(privacyClicks, 1);
        }
        // No close callback is set in this test, so the popup is hidden by hand before the next
        // round shows one under the same alias.
        CachedServices::UiManager()->Hide(UiItemType::MainSettingsPopup);
        Step(5);
    }
}

// A switch whose callback is absent moves only its look, and the next click reads the unchanged flag.
TEST_F(SettingsPopupsTest, ASwitchWithoutCallbackChangesOnlyItsLook) {
    // WireSwitches is left out on purpose: the popup gets the flags to read but nothing that would
    // store a change.
    auto settings = std::make_shared<CustomMainSettingsPopupSettings>();
    settings->commonPrefs = &Prefs();
    engine::SceneObject& popup = Show<CustomMainSettingsPopup>(UiItemType::MainSettingsPopup, settings);
    // The flag stays true, so both clicks work out "not true" and turn the look off. Were the look
    // toggled from its own state, the second click would show it on again.
    for (int click = 0; click < 2; ++click) {
        Click(popup, "Panel/Content/Switches/Sound");
        EXPECT_FALSE(ShowsOn(popup, "Sound"));
        EXPECT_TRUE(Prefs().IsSoundEnabled());
    }
}

TEST_F(SettingsPopupsTest, InGameSettingsResumeOrAskBeforeLeaving) {
    auto settings = std::make_shared<CustomInGameSettingsPopupSettings>();
    WireSwitches(*settings);
    int resumes = 0;
    bool left = false;
    bool shown = false;
    bool hidden = false;
    settings->onShow = [&] { shown = true; };
    settings->onHidden = [&] { hidden = true; };
    settings->onResumeButtonClicked = [&] { ++resumes; };
    // Leaving takes two steps: this callback only opens the question over the menu, and the
    // question's own callbacks decide which popups go.
    settings->onMainMenuButtonClicked = [&] {
        auto exit = std::make_shared<CustomExitConfirmationPopupSettings>();
        exit->onExitButtonClicked = [&] {
            CachedServices::UiManager()->Hide(UiItemType::ExitConfirmationPopup);
            CachedServices::UiManager()->Hide(UiItemType::InGameSettingsPopup);
            left = true;
        };
        // Hides the question alone, so the menu beneath stays listed and its button can be pressed
        // again.
        exit->onCancelRequested = [] {
            CachedServices::UiManager()->Hide(UiItemType::ExitConfirmationPopup);
        };
        CachedServices::UiManager()->Show<CustomExitConfirmationPopup>(UiItemType::ExitConfirmationPopup,
                                                                       exit);
    };
    engine::SceneObject& popup = Show<CustomInGameSettingsPopup>(UiItemType::InGameSettingsPopup, settings);
    EXPECT_TRUE(shown);

    // The popup tells its group itself and the template lists no followers: one click is one change.
    Click(popup, "Panel/Content/Switches/Vibration");
    EXPECT_TRUE(Prefs().IsVibrationEnabled());
    EXPECT_TRUE(ShowsOn(popup, "Vibration"));

    // Both buttons lead to the resume callback, hence the count of two. That callback only counts,
    // so the popup is still open for the steps that follow.
    Click(popup, "Panel/Content/Resume");
    Click(popup, "Panel/CloseButton");
    EXPECT_EQ(resumes, 2);

    // Cancelling the question keeps the menu; confirming closes both.
    Click(popup, "Panel/Content/MainMenu");
    // The question was opened inside the click, not by the Show helper, so it gets its frames
    // here.
    Step(30);
    ASSERT_TRUE(IsListed(UiItemType::ExitConfirmationPopup));
    engine::SceneObject* question = &Active(UiItemType::ExitConfirmationPopup)->Object();
    Click(*question, "Panel/Content/Stay");
    EXPECT_FALSE(IsListed(UiItemType::ExitConfirmationPopup));
    EXPECT_TRUE(IsListed(UiItemType::InGameSettingsPopup));
    EXPECT_FALSE(left);

    Click(popup, "Panel/Content/MainMenu");
    Step(30);
    // Looked up again because cancelling hid the first question, and the second press of the menu
    // button opened another.
    question = &Active(UiItemType::ExitConfirmationPopup)->Object();
    Click(*question, "Panel/Content/Exit");
    EXPECT_TRUE(left);
    // Set by the menu's own hidden callback, so this shows that the menu heard of its closing as
    // well as leaving the list.
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(IsListed(UiItemType::ExitConfirmationPopup));
    EXPECT_FALSE(IsListed(UiItemType::InGameSettingsPopup));
}

// The flow's helpers, as the main screen and the battle open them.
TEST_F(SettingsPopupsTest, TheFlowsHelpersStoreTheSwitchesAndCloseThePopups) {
    gui::helpers::GuiHelper::ShowMainSettingsPopup();
    Step(30);
    engine::SceneObject& popup = Active(UiItemType::MainSettingsPopup)->Object();
    EXPECT_FALSE(popup.Find("Panel/Optional")->IsActiveSelf());  // No privacy manager here.
    Click(popup, "Panel/Content/Switches/Sound");
    EXPECT_FALSE(Prefs().IsSoundEnabled());
    EXPECT_FALSE(CachedServices::SoundManager()->IsSoundEnabled());
    Click(popup, "Panel/CloseButton");
    EXPECT_FALSE(IsListed(UiItemType::MainSettingsPopup));

    // Without actions the question still hides itself and the battle's menu.
    for (const char* button : {"Panel/Content/Stay", "Panel/Content/Exit"}) {
        // The menu is shown before the question in each round, so that the answer has something to
        // keep or close: Stay leaves the menu listed, Exit takes both away.
        gui::helpers::GuiHelper::ShowInGameSettingsPopup({});
        gui::helpers::GuiHelper::ShowExitConfirmationPopup({}, {}, {});
        Step(30);
        Click(Active(UiItemType::ExitConfirmationPopup)->Object(), button);
        EXPECT_FALSE(IsListed(UiItemType::ExitConfirmationPopup));
        EXPECT_EQ(IsListed(UiItemType::InGameSettingsPopup), std::string(button) == "Panel/Content/Stay");
        // Needed after Stay, where the menu is still open and would carry over into the next
        // round. After Exit it is already gone.
        CachedServices::UiManager()->Hide(UiItemType::InGameSettingsPopup);
        Step(5);
    }
}

// The notice shows its text as given, or the default one when there is none, and its button hides the popup
// before the caller hears of it.
TEST_F(SettingsPopupsTest, AMessageShowsItsTextAndHidesItselfOnContinue) {
    // Paired by index with the expected texts below: the entry without a message expects the
    // default words, the others their own text unchanged.
    const std::optional<std::string> cases[] = {std::nullopt, "Not enough currency", ""};
    const std::string shown[] = {"Something went wrong!", "Not enough currency", ""};
    for (int index = 0; index < 3; ++index) {
        auto settings = std::make_shared<MessagePopupSettings>();
        settings->message = cases[index];
        // Starts as true so that a callback that never runs fails the check too. The callback
        // records whether the popup is listed at the very moment it is called.
        bool listedWhenCalled = true;
        settings->hideCallback = [&] { listedWhenCalled = IsListed(UiItemType::MessagePopup); };
        engine::SceneObject& popup = Show<MessagePopup>(UiItemType::MessagePopup, settings);
        EXPECT_EQ(popup.Find("Panel/Content/Message")->GetComponent<engine::Text>()->GetText(), shown[index]);
        Click(popup, "Panel/Content/Continue");
        EXPECT_FALSE(listedWhenCalled);
        EXPECT_FALSE(IsListed(UiItemType::MessagePopup));
    }
}

TEST_F(SettingsPopupsTest, TheNoInternetPopupAsksToCloseFromEitherButton) {
    int requests = 0;
    auto settings = std::make_shared<CommonPopupSettings>();
    // Only counts, so the popup is still there for the second button.
    settings->onCloseRequested = [&] { ++requests; };
    engine::SceneObject& popup = Show<CommonPopup>(UiItemType::NoInternetPopup, settings);
    Click(popup, "Panel/CloseButton");
    Click(popup, "Panel/Content/Ok");
    EXPECT_EQ(requests, 2);
    // It never hides itself: that is its caller's decision.
    EXPECT_TRUE(IsListed(UiItemType::NoInternetPopup));
}

// Offline, the privacy button only tells the player so, and that notice closes from its button.
TEST_F(SettingsPopupsTest, ThePrivacyPageOfflineShowsTheNoInternetPopup) {
    // An output stream does not create missing folders, so the folder has to exist before the file
    // is opened.
    std::filesystem::create_directories(DataFolder());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the helper is called.
    std::ofstream(DataFolder() / "host.json") << R"({ "networkStatus": 0 })";
    gui::helpers::SettingsHelper::OpenTermsAndPolicy();
    Step(30);
    ASSERT_TRUE(IsListed(UiItemType::NoInternetPopup));
    // Unlike in the test above, the popup goes at the press, because the helper that opened it
    // also handles the close request.
    Click(Active(UiItemType::NoInternetPopup)->Object(), "Panel/Content/Ok");
    EXPECT_FALSE(IsListed(UiItemType::NoInternetPopup));
}

// The store asks the same before it tries anything offline.
TEST_F(SettingsPopupsTest, TheStoreTellsWhenThereIsNoInternet) {
    std::filesystem::create_directories(DataFolder());
    std::ofstream(DataFolder() / "host.json") << R"({ "networkStatus": 0 })";
    // The result tells the caller that the notice was called for; the list is checked after some
    // frames to confirm that it was shown.
    EXPECT_TRUE(gui::helpers::StoreHelper::TryShowNoInternetPopup());
    Step(30);
    EXPECT_TRUE(IsListed(UiItemType::NoInternetPopup));
}

}  // namespace
}  // namespace gui::popups

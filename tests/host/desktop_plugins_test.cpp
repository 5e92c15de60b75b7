#include <optional>
#include <string>
#include <vector>

#include "dormant/platform/gpgs/game_services.h"
#include "dormant/platform/gpgs/saved_games.h"
#include "engine/scene/scene.h"
#include "engine/ui/survey.h"
#include "host/desktop_plugins.h"
#include "platform/native/nx_activity.h"
#include "platform/native/thread_dispatcher.h"
#include "support/game/game_test.h"

namespace host {
namespace {

using platform::NxActivity;
using platform::NxAndroidButtonOnPopup;

class DesktopAnswers : public support::GameTest {
protected:
    DesktopAnswers() {
        platform::ThreadDispatcher::Initialize();
        platform::InstallNativePlugins(plugins);
    }

    // Where the toast's message stands, if it shows.
    static std::optional<engine::Rect> ToastRect() {
        for (const engine::VisibleText& text : engine::VisibleTexts()) {
            if (text.text == "Press Back to exit") {
                return text.rect;
            }
        }
        return std::nullopt;
    }

    std::shared_ptr<DesktopPlugins> plugins = std::make_shared<DesktopPlugins>();
};

TEST_F(DesktopAnswers, APopupIsDrawnAndAnswersThroughTheButtonPressed) {
    std::vector<std::string> pressed;
    NxActivity::ShowPopup(
        "Leave the harbour?", "The tide is turning.", false,
        {{"Stay", [&] { pressed.push_back("stay"); }, NxAndroidButtonOnPopup::ButtonIndex::Negative},
         {"Sail", [&] { pressed.push_back("sail"); }, NxAndroidButtonOnPopup::ButtonIndex::Positive}},
        true);
    Play("wait-for \"The tide is turning.\" 1\ntap \"Sail\"\nwait-gone \"The tide is turning.\" 1");
    EXPECT_EQ(pressed, std::vector<std::string>{"sail"});
}

TEST_F(DesktopAnswers, AToastFadesByItself) {
    NxActivity::ShowToast("Press Back to exit");
    Play("wait-for \"Press Back to exit\" 1\nwait-gone \"Press Back to exit\" 5");
}

// Over a popup, the screen's controls are out of reach and the toast stands at the foot; once the popup
// closes, a tab bar at the foot is back, and the toast must leave it in sight.
TEST_F(DesktopAnswers, AToastMovesClearOfControlsThatComeBackUnderIt) {
    Spawn(R"({"rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"name": "Tabs", "rect": {"anchor": "Bottom", "y": 10, "size": [1400, 130]},
         "components": [{"type": "Button"}]}]})");
    NxActivity::ShowPopup("Buy this?", "A chest of silver.", true,
                          {{"Close", [] {}, NxAndroidButtonOnPopup::ButtonIndex::Negative}}, true);
    NxActivity::ShowToast("Press Back to exit");
    Play("wait-for \"Press Back to exit\" 1");
    const engine::Rect tabs = *engine::VisibleRectOf(*engine::GetScene().Find("Tabs"));
    ASSERT_TRUE(ToastRect());
    EXPECT_TRUE(ToastRect()->Overlaps(tabs));

    Play("tap \"Close\"\nwait-gone \"A chest of silver.\" 1\nwait 0.1");
    ASSERT_TRUE(ToastRect());
    EXPECT_FALSE(ToastRect()->Overlaps(tabs));
}

// A text that comes to stand under the toast while it shows, as a tutorial's hint popping up, moves it clear.
TEST_F(DesktopAnswers, AToastMovesClearOfAHintThatPopsUpUnderIt) {
    engine::SceneObject& hint = Spawn(R"({"rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"name": "Hint", "rect": {"anchor": "Bottom", "y": 20, "size": [600, 60]}, "text": {"text": "Tap to fire!"}}]})");
    hint.Find("Hint")->SetActive(false);
    NxActivity::ShowToast("Press Back to exit");
    Play("wait-for \"Press Back to exit\" 1");
    const engine::Rect atFirst = *ToastRect();
    hint.Find("Hint")->SetActive(true);
    Play("wait-for \"Tap to fire!\" 1\nwait 0.1");
    const engine::Rect shown = *engine::VisibleRectOf(*hint.Find("Hint"));
    EXPECT_TRUE(atFirst.Overlaps(shown));
    ASSERT_TRUE(ToastRect());
    EXPECT_FALSE(ToastRect()->Overlaps(shown));
}

// A text's plate, as a title's ribbon or a counter's pill, is as much in sight as the text: the toast stands
// clear of a pill at the foot whose count is written at its far end, past the toast's width.
TEST_F(DesktopAnswers, AToastLeavesTheWholePlateOfACountInSight) {
    Spawn(R"({"rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"name": "Pill", "rect": {"anchor": "Bottom", "y": 20, "size": [1000, 50]}, "image": {},
         "children": [{"rect": {"anchor": "Right", "size": [100, 50]}, "text": {"text": "30"}}]}]})");
    NxActivity::ShowToast("Press Back to exit");
    Play("wait-for \"Press Back to exit\" 1");
    const engine::Rect pill = *engine::VisibleRectOf(*engine::GetScene().Find("Pill"));
    ASSERT_TRUE(ToastRect());
    EXPECT_FALSE(ToastRect()->Overlaps(pill));
}

TEST_F(DesktopAnswers, MinimisingTheWindowSendsTheApplicationToTheBackground) {
    std::vector<bool> heard;
    platform::NxApplicationStateRegister::AddOnApplicationEnteredBackground(
        this, [&](bool isBackground) { heard.push_back(isBackground); });
    GetEngine().SetPaused(true);
    GetEngine().SetPaused(false);
    Step(2);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(DesktopAnswers, NobodyIsSignedInToTheGameServices) {
    using namespace platform::gpgs;
    GpgsManager::Reset();
    std::vector<bool> answers;
    GpgsManager::LocalUserGpgs().Authenticate([&](bool ok) { answers.push_back(ok); });
    GpgsManager::SocialGpgs().ReportScore(10, "board", [&](bool ok) { answers.push_back(ok); });
    GpgsManager::SavedGamesGpgs().Initialize();
    Step(3);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(GpgsManager::LocalUserGpgs().Authenticated());
    EXPECT_FALSE(GpgsManager::SavedGamesGpgs().IsAuthenticated());
    GpgsManager::Reset();
}

}  // namespace
}  // namespace host

#include <string>
#include <vector>

#include "dormant/platform/gpgs/game_services.h"
#include "dormant/platform/gpgs/saved_games.h"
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

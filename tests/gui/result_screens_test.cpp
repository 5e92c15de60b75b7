#include "gui/battle/results/result_screens.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/content/settings_service.h"
#include "game/flow/rewards/level_result_data.h"
#include "game/media/sound_manager.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/rewards/reward.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/updater_service.h"
#include "gui/menus/rewarded_video_button.h"
#include "support/game/game_test.h"

namespace gui::battle::results {
namespace {

using game::flow::CommonRewardType;
using game::services::CachedServices;

class ResultScreensTest : public support::GameTest {
protected:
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
        ASSERT_TRUE(RunUntil([&] { return started; }, 10));
    }

    static std::shared_ptr<game::flow::CommonLevelResultData> ResultWith(
        std::vector<std::shared_ptr<game::flow::ILevelResultCommonReward>> rewards) {
        return std::make_shared<game::flow::CommonLevelResultData>(
            game::LevelResultType::Fail, nullptr, game::level::MatchmakingData{},
            std::make_shared<game::flow::LevelResultRewards>(std::make_shared<game::meta::Reward>(),
                                                             std::move(rewards)),
            std::vector<game::meta::ArtifactEquipmentData>{});
    }

    engine::SceneObject& Show(const std::string& alias, std::shared_ptr<IResultScreenSettings> settings) {
        auto screen = CachedServices::UiManager()->Show(alias, std::move(settings));
        Step(30);
        return screen->Object();
    }
};

TEST_F(ResultScreensTest, ShowsTheCoinsWonAndReportsItsButtons) {
    bool closed = false;
    auto settings = std::make_shared<FailResultScreenSettings>(
        [&] { closed = true; }, [] {},
        ResultWith({std::make_shared<game::flow::SoftCurrencyCommonReward>(nullptr, 40)}),
        std::make_shared<EmptyResultScreenRewardService>());
    engine::SceneObject& screen = Show("Result_Screen_Lose", settings);
    EXPECT_TRUE(screen.Find("Panel/Coins")->IsActiveInHierarchy());
    EXPECT_EQ(screen.Find("Panel/Coins/Counter/Label")->GetComponent<engine::Text>()->GetText(), "+40");
    // A loss offers no chest, and without a play charge no next battle.
    EXPECT_FALSE(screen.Find("Panel/Chest")->IsActiveSelf());
    EXPECT_FALSE(screen.Find("Bottom/Next")->GetComponent<engine::Button>()->IsInteractable());
    screen.Find("Bottom/MainMenu")->GetComponent<engine::Button>()->OnClick.Raise();
    EXPECT_TRUE(closed);
}

// A battle that earned no coins has no such reward at all: the row hides, and doubling passes it by.
TEST_F(ResultScreensTest, HidesTheCoinsRowAndSkipsThemInTheDoublingWhenNoneWereEarned) {
    auto settings = std::make_shared<DrawResultScreenSettings>(
        [] {}, [] {}, ResultWith({}), std::make_shared<EmptyResultScreenRewardService>());
    engine::SceneObject& screen = Show("Result_Screen_Draw", settings);
    EXPECT_FALSE(screen.Find("Panel/Coins")->IsActiveSelf());
    bool refreshed = false;
    ResultStatsPanel& panel = *screen.Find("Panel")->GetComponent<ResultStatsPanel>();
    panel.OnGetReward.Add(this, [&] { refreshed = true; });
    EXPECT_NO_THROW(screen.Find("Panel/Double/Button")
                        ->GetComponent<menus::RewardedVideoButton>()
                        ->HandleAnswer(framework::AdActionResultType::Success));
    EXPECT_TRUE(refreshed);
    EXPECT_FALSE(screen.Find("Panel/Coins")->IsActiveSelf());
}

}  // namespace
}  // namespace gui::battle::results

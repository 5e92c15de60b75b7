#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/level.h"
#include "game/battle/level/level_manager.h"
#include "game/battle/level/level_result_data.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/vehicles/data/vehicle_data.h"
#include "game/content/configs/artifacts.h"
#include "game/flow/flow_errors.h"
#include "game/flow/level_sequence/result_states.h"
#include "game/meta/garage/experience_bonus_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "gui/menus/menu_test.h"

namespace game::flow {
namespace {

namespace Services = game::services::CachedServices;

// The real game, played through its two tutorial battles to the harbour, then common battles ended from
// code with each result.
class ResultSequencesTest : public gui::menus::MenuTest {
protected:
    void PlayTutorials() { Play(gui::menus::TutorialBattles()); }

    // Starts a common battle and spends every charge. A result comes from code, with the battle's settings
    // popup open; the exit through the player's own way out.
    void EndBattle(LevelResultType result) {
        Play("tap \"Battle!\"\nwait-for In_Game_Screen 90");
        while (Services::ChargesService()->HasCharges()) {
            Services::ChargesService()->TakeCharge();
        }
        if (result == LevelResultType::Exit) {
            Play("tap In_Game_Screen/Top/Exit\nwait-for Exit_Confirmation_Popup 10\ntap \"Leave\"");
            return;
        }
        Play("tap In_Game_Screen/Top/Menu\nwait-for In_Game_Settings_Popup 10");
        Services::LevelManager()->CurrentLevel()->GetLevelFlowEvents().FinishLevel(result);
    }

    int UnlockModeBattles() const {
        return Services::PlayerPrefs()->GetMatchmakingPrefs().UnlockTankMode().GetData(tankId).playedBattle;
    }

    std::string tankId;
};

// Before any battle there is no common battle's record for a result screen to show.
TEST_F(ResultSequencesTest, AResultScreenWithoutACommonBattlesRecordFails) {
    ASSERT_FALSE(Services::LevelManager()->LastPlayedLevelResultData());
    ASSERT_FALSE(Services::LevelManager()->CurrentLevelResultData());
    using Make = services::SequencerState& (*)(services::FlowSequencer&);
    for (const Make make : {
             +[](services::FlowSequencer& flow) -> services::SequencerState& {
                 return flow.CreateState<WinResultState>("win_result");
             },
             +[](services::FlowSequencer& flow) -> services::SequencerState& {
                 return flow.CreateState<FailResultState>("level_fail");
             },
             +[](services::FlowSequencer& flow) -> services::SequencerState& {
                 return flow.CreateState<DrawResultState>("draw_result");
             },
         }) {
        const auto sequencer = services::FlowSequencer::Create("Results");
        sequencer->SetEntryState(make(*sequencer));
        EXPECT_THAT([&] { sequencer->Run(); },
                    testing::ThrowsMessage<ResultStateException>("Result data is not for common level"));
    }
}

// A ship in its unlock matchmaking counts every battle of it, lost, drawn or left. A loss or a draw closes
// the battle's popups as a win does, and a loss or an exit without a charge left takes none (a charge is
// only missing here because the test spent them all).
TEST_F(ResultSequencesTest, EveryResultClosesTheBattlesPopupsAndCountsTheUnlockModeWithoutACharge) {
    PlayTutorials();
    // As when the player takes a newly unlocked ship into battle.
    tankId = Services::Tanks()->CurrentPlayerVehicleId();
    Services::Tanks()->SetCurrentPlayerVehicleId(tankId);
    Services::PlayerPrefs()->GetMatchmakingPrefs().UnlockTankMode().ApplyMode(tankId);

    struct Case {
        LevelResultType result;
        const char* resultScreen;  // None for an exit.
    };
    int expected = 0;
    for (const Case& c :
         {Case{LevelResultType::Fail, "Result_Screen_Lose"},
          Case{LevelResultType::Draw, "Result_Screen_Draw"}, Case{LevelResultType::Exit, nullptr}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        EndBattle(c.result);
        Play("wait-gone In_Game_Settings_Popup 10\nwait-gone In_Game_Screen 60");
        if (c.resultScreen) {
            Play(std::string("wait-for ") + c.resultScreen + " 60\ntap \"HARBOUR\"");
        }
        Play("wait-for Main_Screen 120");
        EXPECT_EQ(UnlockModeBattles(), ++expected);
        EXPECT_EQ(Services::ChargesService()->ChargesCount(), 0);
        Services::ChargesService()->AddMaxCharges();
    }
}

// An experience relic of the player's ship raises the experience that the battle grants, not only the
// figure that the result screen shows.
TEST_F(ResultSequencesTest, TheShipsRelicsRaiseTheExperienceGranted) {
    PlayTutorials();
    Play("tap \"Battle!\"\nwait-for In_Game_Screen 90");
    level::BaseLevel& level = *Services::LevelManager()->CurrentLevel();
    level::VehicleEntity& leader = *level.GetTeamManager().LeftTeamEntity();
    auto config = std::make_shared<content::ArtifactConfig>();
    config->id = "manual_of_admiral";
    content::ArtifactData relic;
    relic.config = engine::Asset<content::ArtifactConfig>(config);
    relic.multiplier = 0.5f;
    leader.GetVehicleData().artifacts = {relic};

    meta::IExperienceBonusService& bonus = *Services::ExperienceBonusService();
    bonus.CalculateLevelExperienceBonus(LevelResultType::Success,
                                        Services::Tanks()->CurrentPlayerVehicleId());
    const int plain = bonus.CurrentLevelExperienceBonus();
    ASSERT_GT(plain, 0);
    const auto result = level.GetResultData(LevelResultType::Success);
    EXPECT_EQ(result->rewards->GetCommonRewardValue(level::CommonRewardType::Experience),
              plain + static_cast<int>(std::ceil(0.5f * static_cast<float>(plain))));
}

}  // namespace
}  // namespace game::flow

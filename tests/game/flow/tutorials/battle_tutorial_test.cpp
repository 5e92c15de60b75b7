#include "game/flow/tutorials/battle_tutorial.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/enum.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/audio/audio_announcer.h"
#include "game/battle/level/level.h"
#include "game/battle/level/level_manager.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/objects/bonus_box/bonus_box.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/content/settings_service.h"
#include "game/media/touch_service.h"
#include "game/meta/garage/experience_bonus_services.h"
#include "game/meta/garage/game_services.h"
#include "game/meta/meta_test.h"
#include "game/meta/player_prefs_service.h"
#include "game/services/cached_services.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "game/services/start_order.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/updater_service.h"
#include "game/tutorials/tutorial_configs.h"
#include "game/tutorials/tutorial_elements.h"
#include "game/tutorials/tutorial_service.h"
#include "gui/menus/menu_test.h"

namespace game::tutorials {
namespace {

namespace CachedServices = services::CachedServices;
namespace Services = game::services::CachedServices;

// The activate step on its own: a flow of it and a state after it, over the real touch and game services.
class ActivateWeaponStepTest : public support::MetaTest {
protected:
    void SetUp() override {
        bool started = false;
        services::StartUpQueue()
            .AddService<services::UpdaterService>()
            .AddService<content::ExternalGameSettingsService>(
                engine::Template<>("services/external_game_settings_service"))
            .AddService<meta::PlayerPrefsService>()
            .AddService<services::UiManager>(engine::Template<>("services/ui_manager"))
            .AddService<media::TouchService>(engine::Template<>("services/touch_service"))
            .AddService<meta::GameService>(engine::Template<>("services/game_service"))
            .AddService<TutorialService>(engine::Template<>("services/tutorial_service"))
            .SetOnComplete([&] { started = true; })
            .Apply();
        ASSERT_TRUE(RunUntil([&] { return started; }, 10));
    }

    // Runs the step with its part of the record.
    void Start(GameTutorialPartConfig part = {.stateId = TutorialGameFlowStateNames::ActivateWeaponState,
                                              .shouldShow = true}) {
        config.delayBeforeWeaponActivate = 1;
        config.parts.push_back(std::move(part));
        flow = services::FlowSequencer::Create("Tutorial Battle Flow");
        auto& activate =
            flow->CreateState<ActivateWeaponState>(TutorialGameFlowStateNames::ActivateWeaponState);
        next = &flow->CreateState<IdleState>("idle");
        TutorialGameFlowStateBase::Dependencies deps;
        deps.tutorialService = CachedServices::TutorialService().Get();
        deps.tutorialGameEvents = &CachedServices::TutorialService()->GetTutorialGameEvents();
        deps.tutorialGameConfig = &config;
        activate.Initialize(deps);
        activate.GoesTo(*next);
        flow->SetEntryState(activate);
        flow->Run();
    }

    bool TouchesLocked() { return CachedServices::TouchService()->IsTouchesLocked(); }

    TutorialGameConfig config;
    std::shared_ptr<services::FlowSequencer> flow;
    services::SequencerState* next = nullptr;
};

TEST_F(ActivateWeaponStepTest, PausesForTheTapAfterTheDelayAndResumesOnIt) {
    Start();
    EXPECT_TRUE(TouchesLocked());
    bool tapHintRequested = false;
    CachedServices::TutorialService()->GetTutorialGameEvents().OnRequestShowTapHint.Add(
        this, [&] { tapHintRequested = true; });
    RunFor(1.2);
    EXPECT_TRUE(tapHintRequested);
    EXPECT_FALSE(TouchesLocked());
    EXPECT_TRUE(CachedServices::Game()->IsGamePaused());

    CachedServices::TouchService()->TouchBegan(1, {100, 100});
    CachedServices::TouchService()->TouchEnded(1);
    EXPECT_EQ(flow->CurrentState(), next);
    EXPECT_FALSE(CachedServices::Game()->IsGamePaused());
    EXPECT_FLOAT_EQ(engine::Time().Scale(), 1);
}

// Leaving while the shell still flies must not leave the player unable to touch anything.
TEST_F(ActivateWeaponStepTest, UnlocksTouchesWhenLeftDuringTheDelay) {
    Start();
    ASSERT_TRUE(TouchesLocked());
    flow->SetState(*next);
    EXPECT_FALSE(TouchesLocked());
    RunFor(1.2);
    EXPECT_FALSE(CachedServices::Game()->IsGamePaused());
}

// A step may open with an animated hint, a close-only popup, which goes when it asks to and with the step.
TEST_F(ActivateWeaponStepTest, AnAnimatedHintClosesOnItsOwnButton) {
    Start({.stateId = TutorialGameFlowStateNames::ActivateWeaponState,
           .shouldShow = true,
           .hintAnimationPopup = "No_Internet_Popup"});
    Play(
        "wait-for No_Internet_Popup 5\ntap No_Internet_Popup/Panel/Content/Ok\nwait-gone No_Internet_Popup "
        "5");
    EXPECT_EQ(flow->CurrentState(), flow->GetState(TutorialGameFlowStateNames::ActivateWeaponState));
}

// The last step over a real tutorial battle. Whoever's shot it was, only the computer's column sinks: a
// shot of the player's that ended before the tap must not let the computer's next shot sink the player.
using ForceCompleteStepTest = gui::menus::MenuTest;

TEST_F(ForceCompleteStepTest, SinksTheComputersColumnAfterEitherSidesShot) {
    Play("wait-for In_Game_Screen 90");
    level::BaseLevel& level = *Services::LevelManager()->CurrentLevel();
    level::TeamManager& teams = level.GetTeamManager();
    auto flow = services::FlowSequencer::Create("Force complete test");
    auto& complete = flow->CreateState<ForceCompleteTutorialState>("complete_tutorial_forced");
    complete.Initialize(level.GetLevelFlowEvents(), teams);
    flow->SetEntryState(complete);
    flow->Run();
    if (teams.LeftTeamIsActive()) {
        teams.SwitchActingTeam();
    }
    level.GetLevelFlowEvents().CompleteShot(teams.RightTeam());
    EXPECT_TRUE(teams.RightTeam().GetAliveTeamEntities().empty());
    EXPECT_FALSE(teams.LeftTeam().GetAliveTeamEntities().empty());
}

// The first tutorial's shot, aimed as its gold arc says, lands on the computer's column: the hits come
// before the shot completes, so the first mate calls a hit and never a miss.
using ScriptedShotTest = gui::menus::MenuTest;

TEST_F(ScriptedShotTest, TheFirstTutorialsShotHitsBeforeItCompletes) {
    Play("wait-for In_Game_Screen 90");
    level::BaseLevel& level = *Services::LevelManager()->CurrentLevel();
    auto& announcer = *level.Object().FindDescendant("AudioAnnouncer")->GetComponent<level::AudioAnnouncer>();
    int hitsBeforeCompletion = -1;
    int hits = 0;
    for (level::VehicleEntity* entity : level.GetTeamManager().RightTeamEntities()) {
        entity->Controller().ReadOnlyVehicleEvents().OnVehicleDamaged.Add(
            &announcer, [&hits](const weapons::DamageData&) { ++hits; });
    }
    bool missed = false;
    level.GetLevelFlowEvents().OnShootCompleted.Add(&announcer, [&](level::Team&) {
        if (hitsBeforeCompletion < 0) {
            hitsBeforeCompletion = hits;
        }
        missed = missed || std::ranges::count(announcer.Queue(), level::AudioAnnouncerSoundIds::Miss) > 0;
    });
    Play(std::string(gui::menus::FirstTutorialBattle)
             .substr(std::string_view("wait-for In_Game_Screen 90\n").size()));
    EXPECT_GT(hitsBeforeCompletion, 0);
    EXPECT_FALSE(missed);
}

// The second tutorial battle's move step, played on the real game: its box drops ahead of the column, where
// no ship touches it, and the ship sails only towards it. Trying the wrong way first must not stop the same
// touch from sailing the right way.
using MoveStepTest = gui::menus::MenuTest;

TEST_F(MoveStepTest, TheBoxDropsAheadAndTheShipSailsOnlyTowardsIt) {
    Play(std::string(gui::menus::FirstTutorialBattle) + R"(
expect Tutorial_Hint_Popup "Drag the wheel to the right to sail to the supply box!")");
    level::TeamManager& teams = Services::LevelManager()->CurrentLevel()->GetTeamManager();
    const vehicles::VehicleController& ship = teams.ActingVehicleEntity()->Controller();
    const float start = ship.Object().Position().x;
    const float front = teams.LeftTeamEntities().front()->Controller().Object().Position().x;
    const std::vector<objects::BonusBox*> boxes = engine::GetScene().FindComponents<objects::BonusBox>();
    ASSERT_EQ(boxes.size(), 1U);
    const float box = boxes.front()->Object().Position().x;
    EXPECT_FLOAT_EQ(box,
                    start + Services::TutorialService()->GetTutorialGameConfig()->boxSpawnPositionOffset.x);
    EXPECT_GT(box, front + 10) << "a ship of the column would take the box without sailing";

    Play("press Bottom/Move/Touch\nmove -60 0\nwait 1\nrelease\nwait 1");
    EXPECT_FLOAT_EQ(ship.Object().Position().x, start);
    Play(
        "press Bottom/Move/Touch\nmove -60 0\nwait 0.5\nmove 140 0\nwait-gone \"Drag the wheel to the right "
        "to "
        "sail to the supply box!\" 10\nrelease");
    EXPECT_GT(ship.Object().Position().x, start + 5);
    EXPECT_GT(ship.AvailableMoveDistance(), 0) << "the box must lie within the fuel's reach";
    // The box's weapon is asked for in words, and the hand taps its cell clear of the weapon's icon.
    Play(
        "wait-for Row/Box/TutorialHand 10\nexpect Tutorial_Hint_Popup \"Tap the new weapon to load "
        "it!\"\nwait 1");
    const engine::SceneObject* hand = nullptr;
    for (const TutorialHand* shown : engine::GetScene().FindComponents<TutorialHand>()) {
        if (shown->Object().IsActiveInHierarchy()) {
            hand = &shown->Object();
        }
    }
    ASSERT_NE(hand, nullptr);
    const engine::SceneObject* icon = hand->Parent()->Find("weapon_cell/Face/Icon");
    ASSERT_NE(icon, nullptr);
    const engine::Rect drawn = icon->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Vec2 fingertip = hand->Position2();
    EXPECT_FALSE(fingertip.x < drawn.x + drawn.width && fingertip.y > drawn.y)
        << "the fingertip lies on the icon, and the hand below and right of it covers it";
}

// Who fired, as the tutorial's damage rule asks it.
class StandInShooter final : public engine::Component, public weapons::IShooter {
public:
    ActorType actorType = ActorType::Player;

    ActorType GetActorType() const override { return actorType; }
    engine::SceneObject& SceneTransform() const override { return Object(); }
    engine::Collider* GetCollider() const override { return nullptr; }
    terrain::ITerrainMotion* Motion() const override { return nullptr; }
    void PlayShootAnimation() override {}
};

// The first tutorial battle bends every hit: the player's deals a quarter of the first opponent's maximum
// health, whatever it would have dealt, and the computer's passes unless it would sink the player's column.
using TutorialDamageRuleTest = gui::menus::MenuTest;

TEST_F(TutorialDamageRuleTest, ThePlayersHitsDealAQuarterAndTheComputersNeverSinkTheColumn) {
    Play("wait-for In_Game_Screen 90");
    level::TeamManager& teams = Services::LevelManager()->CurrentLevel()->GetTeamManager();
    const std::vector<TutorialGameManager*> managers =
        engine::GetScene().FindComponents<TutorialGameManager>();
    ASSERT_EQ(managers.size(), 1U);
    const int opponentHealth = teams.RightTeamEntities().front()->Controller().MaxHealthPoints();
    const int columnHealth = teams.LeftTeam().HealthPoints();
    ASSERT_GT(columnHealth, 1);
    const int quarter = (opponentHealth + 3) / 4;  // Rounded up.

    auto& shooter = engine::SceneObject::Create("Shooter").AddComponent<StandInShooter>();
    struct Case {
        ActorType actor;
        int damage;
        int expected;
    } cases[] = {
        {ActorType::Player, 1, quarter},
        {ActorType::Player, 100000, quarter},
        {ActorType::Ai, 1, 1},
        {ActorType::Ai, columnHealth - 1, columnHealth - 1},
        {ActorType::Ai, columnHealth, 0},
        {ActorType::AggressiveEnvironment, columnHealth + 50, 0},
    };
    for (const Case& c : cases) {
        shooter.actorType = c.actor;
        weapons::DamageData hit = weapons::DamageData::From("deck_gun", &shooter);
        hit.clampedDamage = c.damage;
        hit.fullDamage = c.damage;
        const weapons::DamageData bent = managers.front()->ModifyDamage(hit);
        EXPECT_EQ(bent.clampedDamage, c.expected) << engine::EnumName(c.actor) << " " << c.damage;
        EXPECT_EQ(bent.fullDamage, c.expected) << engine::EnumName(c.actor) << " " << c.damage;
    }
}

}  // namespace
}  // namespace game::tutorials

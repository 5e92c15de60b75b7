#include <limits>
#include <string>
#include <vector>

#include "engine/animation/virtual_camera.h"
#include "engine/core/global.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/battle/arena/feedback_events.h"
#include "game/battle/level/camera/camera_controller.h"
#include "game/battle/weapons/auxiliary/weapon_camera_controller.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "game/services/updater_service.h"
#include "support/game/game_test.h"

namespace game::level {
namespace {

using Type = InGameCameraType;

class CameraRig : public support::GameTest {
protected:
    CameraRig() {
        services::StartUpQueue().AddService<services::UpdaterService>().Apply();
        GetEngine().On(engine::Phase::Update).Add(this, [] {
            services::CachedServices::Updater()->CustomUpdate(1 / 60.0f);
        });
        rig.Initialize(feedback, engine::Bounds{{0, 165, 0}, {380, 470, 100}});
    }
    ~CameraRig() override { rig.Deinitialize(); }

    engine::Rect View() const { return rig.MainCamera().ViewRect(); }
    int Priority(Type type) const { return rig.GetVirtualCameraByType(type).Priority(); }

    arena::FeedbackEvents feedback;
    engine::SceneObject& root = Spawn(R"({ "extends": "levels/camera_rig" })");
    CameraController& rig = root.RequireComponent<CameraController>();
};

TEST_F(CameraRig, StartsOnTheIntroWithEveryOtherCameraAtTheBottom) {
    EXPECT_EQ(Priority(Type::Intro_Level), 50);
    for (Type type :
         {Type::Vehicle_Main, Type::Vehicle_Additional, Type::Weapon, Type::Death, Type::Bonus_Box}) {
        EXPECT_EQ(Priority(type), std::numeric_limits<int>::min()) << engine::EnumName(type);
    }
    EXPECT_EQ(rig.CurrentTankCameraType(), Type::Vehicle_Main);
    EXPECT_THROW(rig.ActivateCamera(Type::None), VirtualCameraNotExistException);
}

TEST(CameraRigFailures, CarryTheirTexts) {
    EXPECT_STREQ(VirtualCameraNotExistException(Type::Death).what(),
                 "VirtualCamera of Death type not exist.");
    EXPECT_STREQ(WeaponGroupNotExistException(3).what(), "WeaponGroup with priority 3 not exist.");
}

TEST_F(CameraRig, TheVehicleCamerasTakeTurns) {
    rig.ActivateCamera(Type::Vehicle_Main);
    EXPECT_EQ(rig.CurrentTankCameraType(), Type::Vehicle_Additional);
    rig.ActivateCamera(Type::Vehicle_Main);
    EXPECT_EQ(rig.CurrentTankCameraType(), Type::Vehicle_Additional);
    rig.ActivateCamera(Type::Weapon);
    EXPECT_EQ(rig.CurrentTankCameraType(), Type::Vehicle_Additional);
    rig.ActivateCamera(Type::Vehicle_Additional);
    EXPECT_EQ(rig.CurrentTankCameraType(), Type::Vehicle_Main);
}

TEST_F(CameraRig, FollowsTheViewpointAndZoomsOutWithTheAim) {
    engine::SceneObject& ship = engine::SceneObject::Create("Ship");
    ship.SetPosition(engine::Vec2(20, 20));
    rig.SetupTankViewpoint(ship, {0, 10});
    rig.ActivateCamera(Type::Vehicle_Main);
    rig.ResetCamera(Type::Intro_Level);
    RunFor(4);
    EXPECT_NEAR(View().Center().x, 20, 0.5f);
    EXPECT_NEAR(View().height / 2, 84, 0.5f) << "the base size";

    // Between the smallest (94) and the largest (100) size, by the aim's strength.
    rig.SetAimVector({0.3f, 0.4f});
    RunFor(3);
    EXPECT_NEAR(View().height / 2, 97, 0.5f);
    rig.SetAimVector({3, 4});
    RunFor(3);
    EXPECT_NEAR(View().height / 2, 100, 0.5f);
    rig.ResetAimZoom();
    RunFor(3);
    EXPECT_NEAR(View().height / 2, 84, 0.5f);
}

TEST_F(CameraRig, LeadsTheViewTowardTheAimSoThatTheTargetShows) {
    // On a field wide enough that its edges leave the view free to move.
    rig.Deinitialize();
    rig.Initialize(feedback, engine::Bounds{{0, 165, 0}, {2000, 470, 100}});
    engine::SceneObject& ship = engine::SceneObject::Create("Ship");
    ship.SetPosition(engine::Vec2(0, 40));
    rig.SetupTankViewpoint(ship, {0, 10});
    rig.ActivateCamera(Type::Vehicle_Main);
    rig.ResetCamera(Type::Intro_Level);
    RunFor(4);
    EXPECT_NEAR(View().Center().x, 0, 0.5f);
    rig.SetAimVector({0.6f, 0.8f});
    RunFor(4);
    // 108 units toward the side it aims at, and a quarter of the aim's upward part of that.
    EXPECT_NEAR(View().Center().x, 108, 0.5f);
    EXPECT_NEAR(View().Center().y, 40 + 10 + 21.6f, 0.5f);
    // A gentle, steep shot shows its target as well as a strong one; a touch that has barely moved leads a
    // quarter as far.
    rig.SetAimVector({0.2f, 0.3f});
    RunFor(4);
    EXPECT_NEAR(View().Center().x, 108, 0.5f);
    rig.SetAimVector({0.05f, 0.05f});
    RunFor(4);
    EXPECT_NEAR(View().Center().x, 27, 0.5f);
    rig.SetAimVector({-0.8f, 0.6f});
    RunFor(4);
    EXPECT_NEAR(View().Center().x, -108, 0.5f) << "backwards, as far";
    rig.ResetAimZoom();
    RunFor(4);
    EXPECT_NEAR(View().Center().x, 0, 0.5f);
}

// Zoomed out, the view rests on the sea bed, so the larger it grows the lower the sea line sinks on the
// screen; past about two thirds from the top, ships would sail behind the aim joystick in the lower right.
TEST_F(CameraRig, AFullAimKeepsTheSeaLineAboveTheAimJoystick) {
    engine::SceneObject& ship = engine::SceneObject::Create("Ship");
    ship.SetPosition(engine::Vec2(0, 0));
    rig.SetupTankViewpoint(ship, {0, 10});
    rig.ActivateCamera(Type::Vehicle_Main);
    rig.ResetCamera(Type::Intro_Level);
    rig.SetAimVector({0.8f, 0.6f});
    RunFor(4);
    const engine::Rect view = View();
    ASSERT_NEAR(view.y, -70, 0.5f) << "resting on the sea bed";
    EXPECT_LE(view.YMax() / view.height, 0.66f) << "the sea line's share of the view from the top";
}

// At 4:3 the aiming view spans as much across as at 16:9, where both columns fit with a margin (at 330 across
// the end ships were cut), and the height it gains goes half into the sea, so that the sea line rises on the
// screen instead of leaving its upper half to the sky.
TEST_F(CameraRig, OnANarrowScreenTheAimingViewStillHoldsBothColumns) {
    engine::SceneObject& ship = engine::SceneObject::Create("Ship");
    ship.SetPosition(engine::Vec2(0, 0));
    rig.SetupTankViewpoint(ship, {0, 10});
    rig.ActivateCamera(Type::Vehicle_Main);
    rig.ResetCamera(Type::Intro_Level);
    rig.SetAimVector({0.3f, 0.4f});
    RunFor(4);
    const engine::Rect wide = View();
    engine::Global<engine::Screen>().Resize(1024, 768);
    RunFor(4);
    const engine::Rect narrow = View();
    EXPECT_NEAR(narrow.width, wide.width, 0.5f);
    EXPECT_NEAR(narrow.Center().x, wide.Center().x, 0.5f);
    EXPECT_NEAR(narrow.y, wide.y - 1.5f * (narrow.height - wide.height) / 2, 0.5f)
        << "the bottom sinks by the half height gained and by half of that again";
    EXPECT_LT(narrow.YMax() / narrow.height, 0.56f) << "the sea line's share of the view from the top";
    rig.ResetAimZoom();
    RunFor(4);
    EXPECT_NEAR(View().height / 2, 84, 0.5f) << "not aiming, the base size, so that the ship stays large";
    EXPECT_NEAR(View().y, -70, 0.5f) << "resting on the sea bed";
}

// Through the turn, whether the ship aims yet or not, its opponents' whole column stays in view beside it at
// every window size: the view slides toward them, as the battle's first turn needs, or grows where they
// stand too far apart for the view at that size.
TEST_F(CameraRig, KeepsTheOpponentsColumnInViewThroughTheTurnAtEverySize) {
    struct Case {
        int width;
        int height;
        float shipX;
        float rearX;  // The opponents' farthest ship; the column is five ships, 18 apart.
    };
    const Case cases[] = {{1280, 720, -78, 102},  {1024, 768, -78, 102},  {2560, 1080, -78, 102},
                          {1280, 720, -150, 170}, {1024, 768, -150, 170}, {2560, 1080, -150, 170}};
    engine::SceneObject& ship = engine::SceneObject::Create("Ship");
    std::vector<engine::Ref<engine::SceneObject>> opponents;
    for (int index = 0; index < 5; ++index) {
        opponents.emplace_back(engine::SceneObject::Create("Opponent"));
    }
    for (const Case& test : cases) {
        engine::Global<engine::Screen>().Resize(test.width, test.height);
        ship.SetPosition(engine::Vec2(test.shipX, 0));
        for (int index = 0; index < 5; ++index) {
            opponents[index]->SetPosition(engine::Vec2(test.rearX - 18.f * float(index), 0));
        }
        rig.SetupTankViewpoint(ship, {0, 10});
        rig.SetupTankFramedObjects(opponents);
        rig.ActivateCamera(rig.CurrentTankCameraType());
        rig.ResetCamera(Type::Intro_Level);
        for (const engine::Vec2& aim :
             {engine::Vec2(0), engine::Vec2(0.1f, 0.1f), engine::Vec2(0.6f, 0.8f)}) {
            rig.SetAimVector(aim);
            if (aim == engine::Vec2(0)) {
                rig.ResetAimZoom();
            }
            RunFor(4);
            const engine::Rect view = View();
            SCOPED_TRACE(std::to_string(test.width) + "x" + std::to_string(test.height) + " ship at " +
                         std::to_string(test.shipX) + " aim " + std::to_string(aim.x));
            EXPECT_LE(view.x, test.shipX - 19) << "the acting ship";
            EXPECT_GE(view.XMax(), test.rearX + 19) << "the opponents' rear ship";
        }
        rig.ResetAimZoom();
        rig.ResetCamera(Type::Vehicle_Main);
        rig.ResetCamera(Type::Vehicle_Additional);
    }
    // Without opponents to frame the view follows the ship alone, and leaves the far end of the field out.
    engine::Global<engine::Screen>().Resize(1280, 720);
    ship.SetPosition(engine::Vec2(-150, 0));
    rig.SetupTankViewpoint(ship, {0, 10});
    rig.SetupTankFramedObjects({});
    rig.ActivateCamera(rig.CurrentTankCameraType());
    RunFor(4);
    EXPECT_LT(View().XMax(), 151);
}

TEST_F(CameraRig, NeverShowsPastTheBattlefieldsEdgeAtAnyAspect) {
    // The intro starts wider than the battlefield, here over its corner.
    rig.SetupIntroViewport(Type::Intro_Level, {-900, 900});
    const std::pair<int, int> screens[] = {{1280, 720}, {1024, 768}, {720, 1280}, {2560, 720}};
    for (const auto& [width, height] : screens) {
        engine::Global<engine::Screen>().Resize(width, height);
        RunFor(3);
        const engine::Rect view = View();
        EXPECT_GE(view.x, -190.01f) << width << "x" << height;
        EXPECT_LE(view.XMax(), 190.01f) << width << "x" << height;
        // A narrow screen may look deeper into the sea, which reaches 94 below the bounds.
        EXPECT_GE(view.y, width * 9 < height * 16 ? -160.01f : -70.01f) << width << "x" << height;
        EXPECT_LE(view.YMax(), 400.01f) << width << "x" << height;
    }
}

TEST_F(CameraRig, TheWeaponCameraKeepsItsDefaultTargetWhenCleared) {
    weapons::WeaponCameraController& weapon = rig.GetWeaponCameraController();
    EXPECT_FALSE(weapon.HasTargets());
    weapon.ClearCameraTargets();
    EXPECT_FALSE(weapon.HasTargets());
    engine::SceneObject& mine = Spawn(R"({ "name": "Mine", "components": [{ "type": "TargetGroup" }] })");
    weapon.AddCameraTarget(mine.RequireComponent<engine::TargetGroup>(), 5000, 80);
    EXPECT_TRUE(weapon.HasTargets());
    weapon.ClearCameraTargets();
    EXPECT_FALSE(weapon.HasTargets());
}

TEST_F(CameraRig, ShakesOnRequestUntilDeinitialized) {
    rig.SetupIntroViewport(Type::Intro_Level, {0, 174});
    RunFor(3);
    const engine::Vec2 still = View().Center();
    feedback.RequestCameraShake(3);
    Step(3);
    EXPECT_NE(View().Center(), still);
    RunFor(2);
    rig.Deinitialize();
    feedback.RequestCameraShake(3);
    feedback.RequestVerticalCameraShake(3);
    Step(3);
    EXPECT_NEAR(View().Center().x, still.x, 0.01f);
    EXPECT_NEAR(View().Center().y, still.y, 0.01f);
    rig.Initialize(feedback, engine::Bounds{{0, 165, 0}, {380, 470, 100}});
}

}  // namespace
}  // namespace game::level

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/game_setup.h"
#include "engine/render/camera.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/level/level.h"
#include "game/battle/level/level_manager.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/weapons/damage/damage.h"
#include "game/media/audio_source_wrapper.h"
#include "game/media/sound_manager.h"
#include "game/overrides/cheat_events.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
#include "game/services/ui/ui_manager.h"
#include "gui/battle/battle_indicators.h"
#include "gui/battle/battle_overlays.h"
#include "gui/battle/hp_info_overlay.h"
#include "gui/battle/in_game_screen.h"
#include "gui/battle/perfect_controller.h"
#include "support/game/game_test.h"

namespace gui::battle {
namespace {

// The first tutorial battle's screen, as a new player sees it.
class BattleOverlaysTest : public support::GameTest {
protected:
    BattleOverlaysTest() {
        app::StartGame();
        Play("wait-for In_Game_Screen 90\nwait-for Tutorial_Hint_Popup 60");
    }

    template <class T>
    static T& Find() {
        T* found = engine::GetScene().FindComponent<T>();
        if (!found) {
            throw std::runtime_error("not on the screen");
        }
        return *found;
    }
};

// A screen's objects as its canvas draws them, each over those before.
void InDrawingOrder(const engine::SceneObject& object, std::vector<const engine::SceneObject*>& drawn) {
    drawn.push_back(&object);
    for (const engine::SceneObject* child : object.Children()) {
        InDrawingOrder(*child, drawn);
    }
}

// The hint comes a moment after the player's own shot and goes with the next touch's release.
TEST_F(BattleOverlaysTest, TheTapHintFollowsThePlayersShellUntilATouchEnds) {
    engine::CanvasGroup& group =
        *Find<ActivateWeaponHelperOverlay>().Object().GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(group.Alpha(), 0);
    Play("press Right/Aim/Touch\nmove -44 44\nwait 0.3\nrelease\nwait 1.8");
    EXPECT_EQ(group.Alpha(), 1);
    Play("tap 960,400\nwait 0.5");
    EXPECT_EQ(group.Alpha(), 0);
}

// The fuel bar glugs when it shows a turn's top-up, the first one included, but not for the trickle a hit
// earns nor while it drains.
TEST_F(BattleOverlaysTest, TheFuelBarSoundsARefillOnly) {
    const auto refuels = [] {
        const auto& sounds =
            dynamic_cast<game::media::SoundManager&>(*game::services::CachedServices::SoundManager())
                .ActiveSounds();
        return std::ranges::count_if(sounds, [](const game::media::SoundHandle& sound) {
            return sound.IsValid() && sound.Get()->ConfigId() == "objects/refuel";
        });
    };
    game::level::TeamFuelController& fuel = game::services::CachedServices::LevelManager()
                                                ->CurrentLevel()
                                                ->GetTeamManager()
                                                .LeftTeam()
                                                .FuelController();
    ASSERT_GT(fuel.MaxFuelAmount(), 0);
    ASSERT_TRUE(RunUntil([&] { return refuels() == 0; }, 3)) << "the first turn's top-up rings out";
    fuel.FuelReducing(fuel.MaxFuelAmount() * 0.6f);
    fuel.ApplyEnemyDamaged();
    fuel.ApplyTeamDamaged();
    EXPECT_EQ(refuels(), 0);
    fuel.ApplyNextTurnFuel();
    EXPECT_EQ(refuels(), 1);
}

// An effect is made once and replayed; while the developers switch them off none is made or played.
TEST_F(BattleOverlaysTest, ScreenAffectsFollowTheDevelopersSwitch) {
    ScreenAffectsController& affects = Find<ScreenAffectsController>();
    EXPECT_THROW(affects.Spawn(game::AffectType::None), InGameScreenException);
    ScreenAnchorAffect& fire = *affects.GetAffectByType(game::AffectType::FireZone);

    game::overrides::DevOverrides().enableUiAffectsVfx.Set(false);
    affects.Spawn(game::AffectType::FireZone);
    EXPECT_FALSE(fire.createdAffect);
    game::overrides::DevOverrides().enableUiAffectsVfx.Set(true);
    ASSERT_TRUE(fire.createdAffect);
    EXPECT_TRUE(fire.isPlaying);

    const auto first = fire.createdAffect;
    affects.Stop(game::AffectType::FireZone);
    EXPECT_FALSE(fire.isPlaying);
    affects.Spawn(game::AffectType::FireZone);
    EXPECT_EQ(fire.createdAffect, first);
    EXPECT_TRUE(fire.isPlaying);
}

// The opponent's acting ship lies beyond the right edge at the start: its arrow stands on the band's right
// side at the ship's height, clamped into the band. While a ship sinks no arrow shows.
TEST_F(BattleOverlaysTest, TheOpponentOutOfViewHasAnArrowUntilAShipSinks) {
    Pointer* opponent = nullptr;
    const auto& teams = game::services::CachedServices::LevelManager()->CurrentLevel()->GetTeamManager();
    game::vehicles::VehicleController& target = teams.RightTeamEntity()->Controller();
    for (Pointer* pointer : engine::GetScene().FindComponents<Pointer>(engine::Inactive::Include)) {
        if (pointer->TargetVehicle() == &target) {
            opponent = pointer;
        }
    }
    ASSERT_NE(opponent, nullptr);
    ASSERT_TRUE(opponent->IsActive());
    const engine::RectTransform& band =
        *Find<PointersController>().Object().Find("Band")->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(opponent->Object().GetComponent<engine::RectTransform>()->AnchoredPosition().x,
                    band.LocalRect().XMax());
    EXPECT_GT(opponent->Object().LocalScale().x, 0) << "it points right";

    PointersController& pointers = Find<PointersController>();
    target.ApplyFatalDamage();
    EXPECT_TRUE(pointers.IsPointersHidden());
    EXPECT_TRUE(RunUntil([&] { return !pointers.IsPointersHidden(); }, 30))
        << "the others come back once it has sunk";
}

// The recording switch of the developers' panel fades the whole battle screen out, and back in; the screen's
// own animation does not undo it.
TEST_F(BattleOverlaysTest, TheDevelopersUiSwitchHidesAndShowsTheWholeScreen) {
    engine::CanvasGroup& screen = Find<CommonInGameScreen>().GetCanvasGroup();
    ASSERT_EQ(screen.Alpha(), 1);
    game::overrides::UaTab().OnChangeUiVisibility.Raise(false);
    Step(3);
    EXPECT_EQ(screen.Alpha(), 0);
    game::overrides::UaTab().OnChangeUiVisibility.Raise(true);
    Step(3);
    EXPECT_EQ(screen.Alpha(), 1);
}

// A ship's damage number rises through its bar and, higher up, the praise banners: it is drawn over them, in
// the screen's own order (later is on top), and stands where the ship is as the battle's camera shows it.
TEST_F(BattleOverlaysTest, ADamageNumberIsDrawnOverTheShipsBarsAndBanners) {
    const CommonInGameScreen& screen = Find<CommonInGameScreen>();
    ASSERT_TRUE(RunUntil([] { return engine::GetScene().FindComponent<HpInfoOverlay>() != nullptr; }, 10));
    const auto& level = *game::services::CachedServices::LevelManager()->CurrentLevel();
    game::vehicles::VehicleController& target = level.GetTeamManager().RightTeamEntity()->Controller();
    game::weapons::DamageData hit;
    hit.clampedDamage = 37;
    hit.fullDamage = 37;
    target.ApplyDamage(hit);
    Step(1);
    const engine::TextRenderer* number = nullptr;
    for (const engine::TextRenderer* text : engine::GetScene().FindComponents<engine::TextRenderer>()) {
        if (text->Object().IsActiveInHierarchy() && text->Text() == "37") {
            number = text;
        }
    }
    ASSERT_NE(number, nullptr);

    std::vector<const engine::SceneObject*> drawn;
    InDrawingOrder(screen.Object(), drawn);
    const auto place = [&](const engine::SceneObject& object) {
        return std::ranges::find(drawn, &object) - drawn.begin();
    };
    ASSERT_LT(place(number->Object()), std::ssize(drawn))
        << "drawn within the screen, not below the interface";
    const auto lastOf = [&](const engine::SceneObject& root) {
        const auto it =
            std::ranges::find_if(drawn.rbegin(), drawn.rend(),
                                 [&](const engine::SceneObject* object) { return object->IsWithin(root); });
        return std::ssize(drawn) - 1 - (it - drawn.rbegin());
    };
    for (const HpInfoOverlay* bar : engine::GetScene().FindComponents<HpInfoOverlay>()) {
        EXPECT_GT(place(number->Object()), lastOf(bar->Object())) << "over the ships' bars";
    }
    EXPECT_GT(place(number->Object()), lastOf(Find<PerfectController>().Object())) << "over the banners";

    // Where the battle's camera shows the number's own point and one a number's height above it.
    const engine::Camera& battle = level.MainCamera();
    const engine::Camera& interface = game::services::CachedServices::UiManager()->UiCamera();
    const engine::SceneObject& layer = *number->Object().Parent();
    for (int frames : {0, 30}) {
        if (frames > 0) {
            Step(frames);
        }
        const engine::Vec2 at(number->Object().LocalPosition());
        for (const engine::Vec2& point : {at, at + engine::Vec2(0, 4.4f)}) {
            const engine::Vec2 seen = interface.WorldToScreenPoint(layer.TransformPoint(point));
            const engine::Vec2 expected = battle.WorldToScreenPoint(point);
            EXPECT_NEAR(seen.x, expected.x, 1) << frames;
            EXPECT_NEAR(seen.y, expected.y, 1) << frames;
        }
    }
}

}  // namespace
}  // namespace gui::battle

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "game/battle/level/observers/perfect_events.h"
#include "gui/battle/perfect_controller.h"
#include "support/game/game_test.h"

namespace gui::battle {
namespace {

// The in-battle screen's praise, on a canvas of its own.
class PerfectControllerTest : public support::GameTest {
protected:
    PerfectControllerTest() {
        WriteContent("test/praise.json", R"({ "extends": "ui/kit/canvas", "children": [{
            "name": "Praise", "rect": { "anchor": "Stretch" },
            "components": [{ "type": "PerfectController", "canShowCombo": true, "comboDisappearDelay": 1.2,
                "comboTemplate": { "template": "ui/battle/combo_banner", "anchor": "Praise/Combo" },
                "regularTemplates": [
                    { "id": "hit", "anchor": "Praise/Centre", "template": "ui/battle/perfect_banner" }] }],
            "children": [{ "name": "Combo", "rect": { "size": 10 } }, { "name": "Centre", "rect": { "size": 10 } }] }] })");
        engine::SceneObject& stage = engine::Template<>("test/praise").Instantiate();
        controller = stage.Find("Praise")->GetComponent<PerfectController>();
        controller->Initialize(events);
        controller->OnShow();
    }

    ~PerfectControllerTest() override { controller->OnHidden(); }

    // The combo banner's count, or nothing while there is none.
    std::string ComboShown() const {
        const engine::SceneObject* count = controller->Object().Find("Combo/combo_banner/Count");
        return count && count->IsActiveInHierarchy() ? count->GetComponent<engine::Text>()->GetText() : "";
    }

    // Whether a "Hit!" banner stands over the battle.
    bool HitShown() const {
        const engine::SceneObject* banner = controller->Object().Find("Centre/perfect_banner");
        return banner && banner->IsActiveInHierarchy();
    }

    game::level::PerfectEvents events;
    engine::Ref<PerfectController> controller;
};

TEST_F(PerfectControllerTest, CombosCountUpOnOneBannerThatGoesAfterTheLast) {
    for (const int combo : {2, 3, 4}) {
        events.CreateComboPerfect(combo);
        Step(30);
        EXPECT_EQ(ComboShown(), "x" + std::to_string(combo));
    }
    RunFor(0.5);  // 1 s after the last.
    EXPECT_EQ(ComboShown(), "x4");
    RunFor(0.5);
    EXPECT_EQ(ComboShown(), "");
}

// The banner shows for 1.4 s. A second "Hit!" at 0.8 s replaces the first with the same pooled banner, which
// then stands for its own 1.4 s, to 2.2 s.
TEST_F(PerfectControllerTest, ASecondBannerOfTheSameKindStandsItsFullTime) {
    events.CreatePerfect(game::level::PerfectIds::Hit);
    RunFor(0.8);
    events.CreatePerfect(game::level::PerfectIds::Hit);
    RunFor(0.8);  // 1.6 s.
    EXPECT_TRUE(HitShown());
    RunFor(0.5);  // 2.1 s.
    EXPECT_TRUE(HitShown());
    RunFor(0.2);  // 2.3 s.
    EXPECT_FALSE(HitShown());
}

}  // namespace
}  // namespace gui::battle

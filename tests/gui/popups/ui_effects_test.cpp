#include <gtest/gtest.h>

#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "engine/ui/rect_transform.h"
#include "gui/popups/ui_effects.h"
#include "support/game/game_test.h"

namespace gui::popups {
namespace {

// The smallest interface effect: it spawns nothing.
class ProbeUiEffect final : public UiBaseEffect {
public:
    static void Describe(engine::Schema<ProbeUiEffect>& schema) { schema.Base<UiBaseEffect>(); }
    void Spawn(const game::arena::ColorScheme* /*colorScheme*/) override {}
};

class UiEffects : public support::GameTest {
protected:
    UiEffects() {
        engine::Types().Add<ProbeUiEffect>("ProbeUiEffect");
        WriteContent("ui/probe_effects.json", R"({
            "rect": {}, "components": [{ "type": "UiEffectsController" }, { "type": "ProbeUiEffect" }],
            "children": [
                { "name": "Sparks", "rect": {}, "active": false, "components": [{ "type": "ProbeUiEffect" }] },
                { "name": "Anchor", "rect": {} }
            ]
        })");
    }
};

// A controller that lists none finds every effect below it, hidden ones too, and hands them one anchor.
TEST_F(UiEffects, TheControllerHandsEveryEffectBelowItsAnchor) {
    engine::SceneObject& root = engine::Template<>("ui/probe_effects").Instantiate();
    auto* controller = root.GetComponent<UiEffectsController>();
    ASSERT_EQ(controller->Effects().size(), 2u);
    auto* anchor = root.Find("Anchor");
    controller->Initialize(anchor);
    for (const auto& effect : controller->Effects()) {
        EXPECT_EQ(effect->DefaultEffectAnchor(), anchor->GetComponent<engine::RectTransform>());
    }
    controller->Initialize(nullptr);
    EXPECT_EQ(controller->Effects()[1]->DefaultEffectAnchor(), nullptr);
}

}  // namespace
}  // namespace gui::popups

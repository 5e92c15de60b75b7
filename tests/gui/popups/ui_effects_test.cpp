/*
 * Checks how a controller finds interface effects, gives them an anchor and passes spawn, stop and
 * kill on to those with a matching id. A probe effect records each call it receives, and the
 * fixture writes a small template with one probe beside the controller and another on an inactive
 * child. The tests then compare the recorded calls and the effect each probe still holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "engine/ui/rect_transform.h"
#include "game/media/media_errors.h"
#include "game/media/particle_systems_manager.h"
#include "game/services/start_order.h"
#include "game/services/updater_service.h"
#include "gui/popups/ui_effects.h"
#include "support/game/game_test.h"

namespace gui::popups {
namespace {

// The smallest interface effect: it plays its effect under its own object, and says what it was asked.
class ProbeUiEffect final : public UiBaseEffect {
public:
    // The probe adds no fields of its own: the effectId and effectTemplate given in the JSON are
    // read through the base schema.
    static void Describe(engine::Schema<ProbeUiEffect>& schema) { schema.Base<UiBaseEffect>(); }
    void Spawn() override {
        calls.push_back("Spawn");
        // A second Spawn while an effect is held is recorded but makes nothing new, so the held
        // effect is not replaced and lost. Once a stop or kill has cleared it, the next Spawn
        // makes another.
        if (!CreatedEffect()) {
            SetCreatedEffect(ParticleSystemsManager().Spawn(EffectTemplate(), &Object()));
        }
    }

    // Calls in the order they came; the tests compare the whole list, so an extra or missing hook
    // fails as well.
    std::vector<std::string> calls;

protected:
    void BeforeStop() override { calls.push_back("BeforeStop"); }
    void BeforeKill() override { calls.push_back("BeforeKill"); }
};

class UiEffects : public support::GameTest {
protected:
    // The type is registered under the name the JSON uses before any test instantiates the
    // template. The controller entry lists no effects, which makes it search for them, and Sparks
    // sits on an inactive child to show that the search reaches there.
    UiEffects() {
        engine::Types().Add<ProbeUiEffect>("ProbeUiEffect");
        WriteContent("ui/probe_effects.json", R"({
            "rect": {}, "components": [
                { "type": "UiEffectsController" },
                { "type": "ProbeUiEffect", "effectId": "Shine", "effectTemplate": "effects/lasting" }
            ],
            "children": [
                { "name": "Sparks", "rect": {}, "active": false, "components": [
                    { "type": "ProbeUiEffect", "effectId": "Sparks", "effectTemplate": "effects/lasting" }
                ] },
                { "name": "Anchor", "rect": {} }
            ]
        })");
    }

    // Index 0 is Shine on the root and 1 is Sparks on the child. An index out of range throws from
    // at(), and the cast expects every effect here to be a probe.
    static ProbeUiEffect& Probe(const UiEffectsController& controller, int index) {
        return *dynamic_cast<ProbeUiEffect*>(controller.Effects().at(static_cast<std::size_t>(index)));
    }
};

// A controller that lists none finds every effect below it, hidden ones too, and hands them one anchor.
TEST_F(UiEffects, TheControllerHandsEveryEffectBelowItsAnchor) {
    engine::SceneObject& root = engine::Template<>("ui/probe_effects").Instantiate();
    auto* controller = root.GetComponent<UiEffectsController>();
    ASSERT_EQ(controller->Effects().size(), 2u);
    auto* anchor = root.Find("Anchor");
    controller->Initialize(anchor);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Probe(*controller, i).DefaultEffectAnchor(), anchor->GetComponent<engine::RectTransform>());
    }
    // A null anchor is accepted and replaces the earlier one, here on the effect of the inactive
    // child.
    controller->Initialize(nullptr);
    EXPECT_EQ(Probe(*controller, 1).DefaultEffectAnchor(), nullptr);
}

// Effects answer to their own id only; stopping and killing each run their hook first and forget the effect,
// so that the next spawn makes a new one.
TEST_F(UiEffects, TheControllerActsOnTheEffectsOfOneIdAndTheyForgetWhatTheyStopOrKill) {
    // The probe's Spawn goes through the particle systems manager, so the services are started
    // before the first SpawnEffects.
    game::services::StartUpQueue()
        .AddService<game::services::UpdaterService>()
        .AddService<game::media::ParticleSystemsManager>(
            engine::Template<>("services/particle_systems_manager"))
        .Apply();
    engine::SceneObject& root = engine::Template<>("ui/probe_effects").Instantiate();
    const auto& controller = *root.GetComponent<UiEffectsController>();
    ProbeUiEffect& shine = Probe(controller, 0);
    ProbeUiEffect& sparks = Probe(controller, 1);

    controller.SpawnEffects("Shine");
    controller.SpawnEffects("Shine");
    game::media::ParticleSystemWrapper* first = shine.CreatedEffect();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(shine.calls, (std::vector<std::string>{"Spawn", "Spawn"})) << "the same effect plays again";
    EXPECT_TRUE(sparks.calls.empty());

    // The stop adds BeforeStop and clears the held effect, the unknown id adds nothing, and the
    // kill adds BeforeKill: four entries in all after the two spawns.
    controller.StopEffects("Shine");
    EXPECT_EQ(shine.CreatedEffect(), nullptr);
    controller.StopEffects("Nothing");
    controller.KillEffects("Shine");
    EXPECT_EQ(shine.calls, (std::vector<std::string>{"Spawn", "Spawn", "BeforeStop", "BeforeKill"}))
        << "an id that no effect carries matches nothing; a kill with nothing made still runs its hook";

    // Sparks is on an inactive object, and spawning and killing by id work there too.
    controller.SpawnEffects("Sparks");
    ASSERT_NE(sparks.CreatedEffect(), nullptr);
    controller.KillEffects("Sparks");
    EXPECT_EQ(sparks.CreatedEffect(), nullptr);

    // Caught by hand, not with EXPECT_THROW, so that the message can be compared too. ADD_FAILURE
    // is reached only if the call returns.
    try {
        controller.SpawnEffects("");
        ADD_FAILURE() << "an empty id is refused";
    } catch (const game::media::BaseEffectException& error) {
        EXPECT_STREQ(error.what(), "Wrong effect type - ");
    }
}

}  // namespace
}  // namespace gui::popups

/*
 * Checks two arena components on small spawned scenes. A collision reporter on a trigger collider
 * forwards what enters it to a separate target object, here one whose listener records each entry.
 * A color changer writes a color into the properties of a renderer, where the test reads it back.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/arena/collision_reporter.h"
#include "game/battle/arena/color_changer.h"
#include "support/game/game_test.h"

namespace game::arena {
namespace {

// Hears trigger entries, and nothing else.
class TriggerListener final : public engine::Component, public IOnTriggerEnter2D {
public:
    void ProcessTriggerEnter(CollisionReporter2D& reporter, engine::Collider& collider) override {
        entries.push_back({&reporter, &collider});
    }

    // The pointers are kept to compare identities, so the test reads them while both objects are
    // still in the scene.
    std::vector<std::pair<CollisionReporter2D*, engine::Collider*>> entries;
};

class CollisionReporterTest : public support::GameTest {};

TEST_F(CollisionReporterTest, PassesTriggerEntriesToItsTargetAlone) {
    engine::SceneObject& target = engine::SceneObject::Create("Ship");
    auto& listener = target.AddComponent<TriggerListener>();
    engine::SceneObject& hull = Spawn(R"({ "components": [
        { "type": "CircleCollider", "radius": 1, "isTrigger": true }, { "type": "CollisionReporter2D" } ] })");
    auto& reporter = hull.RequireComponent<CollisionReporter2D>();
    // The target is a separate object with no collider of its own, so an entry can reach the
    // listener only through the reporter.
    reporter.SetTarget(&target);
    EXPECT_EQ(reporter.TargetAs<TriggerListener>(), &listener);

    // At x = 10 the shell is far outside the combined radius of 1 + 0.5 = 1.5, so the first steps
    // must report nothing.
    engine::SceneObject& shell = Spawn(R"({ "position": [10, 0], "components": [
        { "type": "CircleCollider", "radius": 0.5 }, { "type": "RigidBody", "mass": 1 } ] })");
    Step(2);
    EXPECT_TRUE(listener.entries.empty());
    // Now the centers are 0.5 apart, well within 1.5. The second step with the shell inside must
    // not add another entry.
    shell.SetPosition(engine::Vec2(0.5f, 0));
    Step(2);
    ASSERT_EQ(listener.entries.size(), 1u);
    EXPECT_EQ(listener.entries[0].first, &reporter);
    // The collider handed over is the one that came in, not the hull's own trigger.
    EXPECT_EQ(listener.entries[0].second, &shell.RequireComponent<engine::CircleCollider>());
    shell.SetPosition(engine::Vec2(10, 0));
    Step(2);
    EXPECT_EQ(listener.entries.size(), 1u) << "an exit is not passed to a target that does not listen for it";
}

TEST_F(CollisionReporterTest, AColorChangerSetsTheRenderersOwnProperty) {
    // The renderer path "." points at the object that carries the changer, which is why the tint
    // is read from the sail itself below.
    engine::SceneObject& sail = Spawn(R"({ "components": [
        { "type": "SpriteRenderer" },
        { "type": "ColorChanger", "rendererTargets": [{ "renderer": ".", "propertyToChange": "_Tint" }] } ] })");
    sail.RequireComponent<ColorChanger>().ApplyColor(engine::Color(1, 0, 0, 1));
    const auto* tint = sail.RequireComponent<engine::SpriteRenderer>().Properties().Find("_Tint");
    ASSERT_TRUE(tint);
    EXPECT_EQ(std::get<engine::Color>(*tint), engine::Color(1, 0, 0, 1));
    // A changer that was given no renderer throws instead of ignoring the color.
    EXPECT_THROW(RendererPropertiesChanger{}.ApplyColor(engine::Color(1, 1, 1, 1)),
                 RendererPropertiesChangerException);
}

}  // namespace
}  // namespace game::arena

/*
 * Runs particle systems built from short JSON fragments and checks how many particles live, where
 * they are and when they die. Make spawns an object with one system, and the tests move time on
 * with Step, at 60 steps a second, or RunFor. Expected values follow from rates, lifetimes and
 * speeds over the time simulated, so changing a step count means working them out again.
 */
#include "engine/particles/particle_system.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "support/engine_test.h"

namespace engine {
namespace {

class Particles : public support::EngineTest {
protected:
    // The fields are pasted in after the type, so they must be JSON members without a leading or
    // trailing comma.
    ParticleSystem& Make(const std::string& fields, SceneObject* parent = nullptr) {
        return Spawn(R"({ "components": [{ "type": "ParticleSystem", )" + fields + "}] }", parent)
            .RequireComponent<ParticleSystem>();
    }
};

TEST_F(Particles, AreBornAsScheduledWhateverTheStep) {
    // Two seconds pass in each case and a lifetime of 9 outlasts them, so the count is the number
    // born. The looping burst fires at 0, 0.75 and 1.5, giving 3 * 2 = 6; the delayed stream has
    // half a second left, and 11 * 0.5 = 5.5 gives 5.
    const std::pair<std::string, int> cases[] = {
        {R"("burst": 7)", 7},
        {R"("burst": 2, "loop": true, "duration": 0.75)", 6},
        {R"("bursts": [{ "time": 0.2, "count": 3, "cycles": 4, "interval": 0.1 }])", 12},
        {R"("rate": 10.5)", 10},
        {R"("rate": 11, "loop": true, "delay": 1.5)", 5},
        {R"("rate": 1000, "maxParticles": 30)", 30},
        {R"("burst": 7, "emissionEnabled": false)", 0},
    };
    for (const auto& [fields, expected] : cases) {
        for (const int steps : {120, 1}) {
            // 120 steps at scale 1 and one step at scale 120 both make two seconds, so births may
            // not depend on the step's length.
            Time().SetScale(120.0f / static_cast<float>(steps));
            const ParticleSystem& system = Make(R"("lifetime": 9, )" + fields);
            Step(steps);
            EXPECT_EQ(system.ParticleCount(), expected) << fields << " in " << steps;
        }
    }
}

TEST_F(Particles, PlayPauseStopAndClearAsATree) {
    const std::string stream = R"("playOnEnable": false, "loop": true, "rate": 60, "lifetime": 0.5)";
    ParticleSystem& root = Make(stream);
    const ParticleSystem& child = Make(stream, &root.Object());
    EXPECT_FALSE(child.IsAlive());
    root.Play();
    // No step has run since Play, so a system counts as alive as soon as it plays.
    EXPECT_TRUE(child.IsAlive());
    Step(10);
    root.Pause();
    // The pause lasts four lifetimes, yet the ten particles neither age nor gain company.
    RunFor(2);
    EXPECT_NEAR(child.ParticleCount(), 10, 1);
    root.Play();
    RunFor(10);
    EXPECT_NEAR(child.ParticleCount(), 30, 1) << "the dead make room under the cap";
    root.Stop();
    // Stop ends births only. The youngest particle lives 0.5 s, or 30 steps: some remain after 20,
    // none after 31.
    Step(20);
    EXPECT_TRUE(child.IsAlive());
    Step(11);
    EXPECT_FALSE(child.IsAlive());
    root.Play();
    Step(5);
    root.Stop();
    root.Clear();
    EXPECT_FALSE(child.IsAlive());
}

TEST_F(Particles, FlyFromWhereTheEffectWasPlacedAndScaleWithIt) {
    const std::string shot = R"("burst": 1, "lifetime": 5, "direction": 0, "spread": 0, "speed": 10, )";
    // The scale of -2 turns the speed of 10 into -20 a second. After one second gravity gives x =
    // 100 - 20 = 80 and y = -(6 / 2) * 2 = -6. A drag of ln 2 halves the speed each second, which
    // shortens the way to 10 / ln 2. The local case is reported in the system's own space,
    // unscaled.
    const std::pair<std::string, Vec2> cases[] = {
        {R"("gravity": 6)", {80, -6}},
        {R"("drag": 0.693147)", {100 - 10 / 0.693147f, 0}},
        {R"("space": "Local")", {10, 0}},
    };
    for (const auto& [fields, expected] : cases) {
        ParticleSystem& system = Make(shot + fields);
        system.Object().SetPosition(Vec2(100, 0));
        system.Object().SetLocalScale({-2, 2});
        Step();
        // Moved after the birth, so world-space particles must stay where the effect was.
        system.Object().SetPosition(Vec2(0, 0));
        Step(60);
        EXPECT_LT(Distance(system.ParticlePositions().at(0), expected), 1e-2f) << fields;
    }
}

TEST_F(Particles, AreLaidEvenlyAlongAFastMoveWithoutTouchingTheGamesRandomNumbers) {
    // A copy taken beforehand: if both sources still give the same bits at the end, the system
    // drew nothing from the game's.
    RandomSource untouched = Random();
    ParticleSystem& system = Make(R"("rateOverDistance": 0.5, "loop": true)");
    // Settles the starting point, from which the move of 8 is measured; 0.5 per unit puts one
    // particle every 2 units.
    Step();
    system.Object().SetPosition(Vec2(8, 0));
    Step();
    EXPECT_THAT(system.ParticlePositions(),
                testing::ElementsAre(Vec2(2, 0), Vec2(4, 0), Vec2(6, 0), Vec2(8, 0)));
    EXPECT_EQ(Random().NextBits(), untouched.NextBits());
}

TEST_F(Particles, CanBeEmittedByHandWithOverrides) {
    ParticleSystem& system =
        Make(R"("playOnEnable": false, "radius": 50, "maxParticles": 3, "lifetime": 0.1)");
    // Five are asked for but the cap admits three. Without the overrides they would be scattered
    // over the radius of 50 and dead after 0.1 s.
    system.Emit(
        5, {.position = Vec2(7, 0), .applyShapeToPosition = false, .velocity = Vec2(0, 2), .lifetime = 2.0f});
    Step(60);
    ASSERT_EQ(system.ParticleCount(), 3);
    EXPECT_LT(Distance(system.ParticlePositions()[2], {7, 2}), 1e-3f);
    system.Object().SetActive(false);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(Particles, ArePulledIntoATriggerAndDieThere) {
    const SceneObject& purse = Spawn(R"({ "position": [60, 40], "components": [
        { "type": "ParticleForceField", "acceleration": 300 }, { "type": "CircleCollider", "radius": 4 }] })");
    ParticleSystem& coins = Make(R"("burst": 20, "speed": 30, "lifetime": 100)");
    coins.AddForceField(purse.RequireComponent<ParticleForceField>());
    coins.SetTriggerCollider(0, purse.GetComponent<Collider>());
    Step(10);
    EXPECT_EQ(coins.ParticleCount(), 20);
    // With a lifetime of 100, only the trigger can have removed them.
    RunFor(4);
    EXPECT_FALSE(coins.IsAlive());
}

}  // namespace
}  // namespace engine

/*
 * Checks when weapon activators fire, how often, and what they carry from one use to the next.
 * Each test spawns an object from a JSON template, subscribes to its events, initializes it with
 * data from MakeData and then drives it, either by calling its update or scan directly or by
 * stepping the engine. Listeners record names, colliders or counts, so the expectations cover
 * order and repetition as well as the fact of firing. Several tests run Initialize and
 * Deinitialize twice, since an activator has to start afresh when its object is used again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/codec.h"
#include "flight_test.h"
#include "game/battle/weapons/activators/flight_activators.h"
#include "game/battle/weapons/activators/scan_activators.h"
#include "game/battle/weapons/activators/timer_activators.h"
#include "game/battle/weapons/activators/trigger_activators.h"
#include "game/battle/weapons/combatants.h"
#include "game/content/settings/weapon_settings.h"

namespace game::weapons {
namespace {

using engine::Vec2;

// An opponent standing somewhere, for the activators that measure the distance to one.
class Opponent final : public engine::Component, public IShooter {
public:
    ActorType GetActorType() const override { return ActorType::Ai; }
    // The shooter's position is that of the object the component sits on, so a test places the
    // opponent by moving that object.
    engine::SceneObject& SceneTransform() const override { return Object(); }
    engine::Collider* GetCollider() const override { return nullptr; }
    terrain::ITerrainMotion* Motion() const override { return nullptr; }
    void PlayShootAnimation() override {}
};

// A ship of the shooter's column, with its hull.
class Mate final : public engine::Component, public IShooter {
public:
    ActorType GetActorType() const override { return ActorType::Player; }
    engine::SceneObject& SceneTransform() const override { return Object(); }
    // Looks for the collider on its own object, so a mate has to be spawned with one. It gives a
    // scan something to compare its hits with, which Opponent, returning null, does not.
    engine::Collider* GetCollider() const override { return Object().GetComponent<engine::Collider>(); }
    terrain::ITerrainMotion* Motion() const override { return nullptr; }
    void PlayShootAnimation() override {}
};

class ActivatorTest : public FlightTest {
protected:
    // A projectile flying right at `speed` with a distance activator of `distance`.
    engine::SceneObject& Projectile(float speed, float distance, bool isStatic = true) {
        // The static flag is spliced into the JSON as text, since it belongs to the template. The
        // distance is handed over later through the external settings, as in the other distance
        // test below.
        auto& object = Spawn(std::string(R"({ "components": [
            { "type": "ArcMotion", "id": "Motion", "useShipOrderMultiplier": false },
            { "type": "DistanceActivator", "motion": "Motion", "isStatic": )") +
                             (isStatic ? "true" : "false") + "}]}");
        auto& motion = *object.GetComponent<ArcMotion>();
        motion.SetMaxSpeed(speed);
        auto& activator = *object.GetComponent<DistanceActivator>();
        // Doubled braces come out of Format as single ones, so a distance of 2 gives an object
        // whose ActivationDistance is 2.
        activator.SetExternalSettings(engine::FromJsonText<content::ExternalWeaponSettings>(
            engine::Format(R"({{ "ActivationDistance": {0} }})", distance)));
        return object;
    }
};

// Static activators of one salvo go off together when the first of them has covered its distance,
// while a non-static one goes by its own flight and fires again in each later step. In the second
// step fast has covered 2 units and slow only 1, yet both fire. The loner fires in steps two to
// six, which makes its five entries.
TEST_F(ActivatorTest, StaticDistancesSplitASalvoOnceWhenTheFirstGetsThere) {
    auto& fast = Projectile(60, 2);
    auto& slow = Projectile(30, 2);
    auto& loner = Projectile(60, 2, false);
    std::vector<std::string> fired;
    auto listen = [&](engine::SceneObject& object, std::string name) {
        object.GetComponent<DistanceActivator>()->OnActivated.Add(this,
                                                                  [&fired, name] { fired.push_back(name); });
    };
    listen(fast, "fast");
    listen(slow, "slow");
    listen(loner, "loner");
    // One data object serves all three, so the static activators belong to the same use and can
    // find each other.
    auto& use = MakeData();
    for (engine::SceneObject* object : {&fast, &slow, &loner}) {
        object->GetComponent<DistanceActivator>()->Initialize(use);
        object->GetComponent<ArcMotion>()->Launch({1, 0});
    }
    // Within a step the order is fast, slow, loner. Slow is set off from inside fast's update, so
    // its name comes ahead of the loner's first one.
    for (int step = 0; step < 6; ++step) {
        for (engine::SceneObject* object : {&fast, &slow, &loner}) {
            object->GetComponent<DistanceActivator>()->CustomFixedUpdate(FrameTime);
        }
    }
    // At one unit a step, the fast ones get there in the second step; the slow one is carried along.
    EXPECT_EQ(fired, (std::vector<std::string>{"fast", "slow", "loner", "loner", "loner", "loner", "loner"}));

    // Back from the pool, a static one is active and fires again.
    fired.clear();
    for (engine::SceneObject* object : {&fast, &slow}) {
        object->GetComponent<DistanceActivator>()->Deinitialize();
        object->GetComponent<DistanceActivator>()->Initialize(use);
    }
    // Only fast is updated here, so slow's entry can come from nowhere but fast setting it off.
    // Four steps go past the 2 units, which also shows that neither of them fires twice.
    for (int step = 0; step < 4; ++step) {
        fast.GetComponent<DistanceActivator>()->CustomFixedUpdate(FrameTime);
    }
    EXPECT_EQ(fired, (std::vector<std::string>{"fast", "slow"}));
}

// The set of static activators changes while it is being worked through: first's own listener
// initializes the child, which joins the same use. The child must not be swept along by the burst
// that made it, and its own later burst must not set off the two that have already fired.
TEST_F(ActivatorTest, AStaticDistanceSetsOffNeitherTheFiredNorTheChildrenItMakes) {
    auto& first = Projectile(60, 2);
    auto& second = Projectile(30, 2);
    auto& child = Projectile(60, 2);
    std::vector<std::string> fired;
    auto& use = MakeData();
    auto listen = [&](engine::SceneObject& object, std::string name) {
        object.GetComponent<DistanceActivator>()->OnActivated.Add(this,
                                                                  [&fired, name] { fired.push_back(name); });
    };
    listen(first, "first");
    listen(second, "second");
    listen(child, "child");
    // The first one's burst makes a child stage with a static activator of its own.
    first.GetComponent<DistanceActivator>()->OnActivated.Add(this, [&] {
        // Runs inside first's activation, before second has been reached, which is the moment at
        // which a newcomer could be picked up by mistake.
        child.GetComponent<DistanceActivator>()->Initialize(use);
        child.GetComponent<ArcMotion>()->Launch({1, 0});
    });
    for (engine::SceneObject* object : {&first, &second}) {
        object->GetComponent<DistanceActivator>()->Initialize(use);
        object->GetComponent<ArcMotion>()->Launch({1, 0});
    }
    // Two steps at one unit each bring first to its distance of 2. Second is never updated and
    // fires because first does.
    for (int step = 0; step < 2; ++step) {
        first.GetComponent<DistanceActivator>()->CustomFixedUpdate(FrameTime);
    }
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second"})) << "the child joined during the walk";

    // The child has flown none of its distance so far, so it needs two steps of its own.
    for (int step = 0; step < 2; ++step) {
        child.GetComponent<DistanceActivator>()->CustomFixedUpdate(FrameTime);
    }
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second", "child"})) << "the salvo fired again";
}

TEST_F(ActivatorTest, AHomingScanIgnoresItsAuthoredCollidersInEveryUse) {
    auto& seeker = Spawn(R"({ "components": [
        { "type": "HomingActivator", "activationRadius": 20, "ignoreColliders": ["Decoy"] } ],
        "children": [{ "name": "Decoy", "components": [{ "type": "CircleCollider", "radius": 0.5 }] }] })");
    // At 2 units the decoy is nearer than the target at 8, and both lie within the radius of 20. A
    // scan that did not ignore it would report the decoy.
    seeker.Find("Decoy")->SetLocalPosition(engine::Vec2{2, 0});
    auto& target = Spawn(R"({ "components": [{ "type": "CircleCollider", "radius": 0.5 }] })");
    target.SetPosition(Vec2{8, 0});
    auto& homing = *seeker.GetComponent<HomingActivator>();
    std::vector<const engine::Collider*> found;
    homing.OnActivated.Add(this,
                           [&](const ContactData& contact) { found.push_back(ColliderOf(contact.payload)); });
    // The second round shows that the ignored colliders named in the template still hold after
    // Deinitialize. If they were dropped with the first use, the second entry would be the decoy.
    for (int use = 0; use < 2; ++use) {
        homing.Initialize(MakeData());
        homing.ScanForClosestShooter();
        homing.Deinitialize();
    }
    const engine::Collider* wanted = target.GetComponent<engine::Collider>();
    EXPECT_EQ(found, (std::vector<const engine::Collider*>{wanted, wanted}));
}

// The object flies 10 units above the opponent, so a straight-line distance would never come under
// 5: at x = 4 it is about 10.8. Firing at -4 and 4 therefore shows that height is left out and
// that the sign of the offset does not matter.
TEST_F(ActivatorTest, AHorizontalDistanceCountsOnEitherSideOfTheOpponent) {
    auto& opponent = Spawn(R"({})").AddComponent<Opponent>();
    opponent.Object().SetPosition(Vec2{0, 0});
    auto& object = Spawn(R"({ "components": [{ "type": "ArcMotion", "id": "Motion" },
        { "type": "DistanceToPlayerActivator", "motion": "Motion", "calculationType": "Horizontal",
          "isStatic": false }] })");
    auto& activator = *object.GetComponent<DistanceToPlayerActivator>();
    activator.SetExternalSettings(
        engine::FromJsonText<content::ExternalWeaponSettings>(R"({ "ActivationDistance": 5 })"));
    auto& use = MakeData();
    // The activator measures against the opponents listed in the use, so the list is filled before
    // Initialize.
    use.opponentsShooters = {engine::Ref<IShooter>(&opponent)};
    activator.Initialize(use);
    int fired = 0;
    activator.OnActivated.Add(this, [&] { ++fired; });
    // Of the five places, -30, -6 and 30 are out of range. Being non-static, the activator may
    // fire at both of the others, which gives 2.
    for (const float x : {-30.f, -6.f, -4.f, 4.f, 30.f}) {
        object.SetPosition(Vec2{x, 10});
        activator.CustomFixedUpdate(FrameTime);
    }
    EXPECT_EQ(fired, 2) << "only within 5 units to the left or the right";
}

// Steps are counted as sixtieths of a second. After 20 steps, a third of a second, the 0.5 second
// timer is still waiting. After 40, about 0.67 seconds, it has fired once, and the periodic one
// has run its three periods of 0.2 seconds and completed.
TEST_F(ActivatorTest, TimersFireOnGameTimeAndDieWithTheUse) {
    auto& object = Spawn(R"({ "components": [
        { "type": "TimerActivator", "delayTime": 0.5 },
        { "type": "PeriodicActivator", "repeatTime": 0.2, "infinite": false, "repeatCount": 3 } ] })");
    auto& timer = *object.GetComponent<TimerActivator>();
    auto& periodic = *object.GetComponent<PeriodicActivator>();
    int timed = 0;
    int periods = 0;
    int completed = 0;
    timer.OnActivated.Add(this, [&] { ++timed; });
    periodic.OnActivated.Add(this, [&] { ++periods; });
    periodic.OnCompleted.Add(this, [&] { ++completed; });
    auto& use = MakeData();
    timer.Initialize(use);
    periodic.Initialize(use);
    Step(20);
    EXPECT_EQ(timed, 0);
    Step(20);
    EXPECT_EQ(timed, 1);
    EXPECT_EQ(periods, 3);
    EXPECT_EQ(completed, 1);

    // The delay is changed while the first use is still on, and Deinitialize then has to bring
    // back the template's 0.5 seconds.
    timer.SetDelay(0.1f);
    timer.Deinitialize();
    timer.Initialize(use);
    // Twelve steps are 0.2 seconds: enough for a delay of 0.1 to fire, too few for 0.5. The
    // unchanged count thus tells the two delays apart.
    Step(12);
    EXPECT_EQ(timed, 1) << "a delay set in one use does not last into the next";
    timer.Deinitialize();
    // A full second is well past the 0.5 second delay, so a timer that outlived its use would show
    // up in the count.
    Step(60);
    EXPECT_EQ(timed, 1) << "a timer dies unfired with its use";
}

TEST_F(ActivatorTest, AVelocityTestMirrorsForALeftwardFlight) {
    auto& object = Spawn(R"({ "components": [{ "type": "ArcMotion", "id": "Motion" },
        { "type": "VelocityActivator", "motion": "Motion", "xAxisCheckMode": "Less", "xAxisTargetValue": 0 }] })");
    auto& motion = *object.GetComponent<ArcMotion>();
    auto& activator = *object.GetComponent<VelocityActivator>();
    int fired = 0;
    activator.OnActivated.Add(this, [&] { ++fired; });
    // Each velocity is queued just before its own update, so the activator judges -3 and 3
    // separately against the threshold of 0. The two have the same size and differ only in
    // direction, and just one of them may fire.
    motion.QueueVelocityChange({-3, 0});
    activator.CustomFixedUpdate(FrameTime);
    motion.QueueVelocityChange({3, 0});
    activator.CustomFixedUpdate(FrameTime);
    EXPECT_EQ(fired, 1);
}

TEST_F(ActivatorTest, TheMiddleOfTheBattlefieldCountsAsItsLeftHalf) {
    auto& object = Spawn(R"({ "components": [{ "type": "TerrainPartitionActivator" }] })");
    auto& activator = *object.GetComponent<TerrainPartitionActivator>();
    activator.Initialize(MakeData());
    std::vector<std::string> sides;
    activator.OnActivatedLeft.Add(this, [&] { sides.push_back("left"); });
    activator.OnActivatedRight.Add(this, [&] { sides.push_back("right"); });
    // Activate is given the contact point directly, so no flight or scan is needed. The middle
    // value, 0, is the edge case: it goes to the left, and only x above 0 goes to the right.
    for (const float x : {-1.f, 0.f, 1.f}) {
        activator.Activate({{x, 0}, {}});
    }
    EXPECT_EQ(sides, (std::vector<std::string>{"left", "left", "right"}));
}

// Automatic activation can be spent once in a use and is available again after the next
// Initialize. Two uses with two calls each therefore give 2 and not 4.
TEST_F(ActivatorTest, TheComputerSetsOffATouchStageOnceInEveryUse) {
    auto& touch = Spawn(R"({ "components": [{ "type": "ScreenTouchActivator", "isActive": false }] })")
                      .RequireComponent<ScreenTouchActivator>();
    int automatic = 0;
    touch.OnAutoActivate.Add(this, [&] { ++automatic; });
    for (int use = 0; use < 2; ++use) {
        touch.Initialize(MakeData());
        // The template leaves the activator inactive, so each use has to switch it on.
        // Deinitialize is then expected to return it to false.
        touch.SetActive(true);
        ASSERT_TRUE(touch.CanEnableAutoActivate());
        touch.EnableAutoActivate();
        // The repeated call must do nothing, as the first one has used up this round's activation.
        touch.EnableAutoActivate();
        EXPECT_FALSE(touch.CanEnableAutoActivate());
        touch.Deinitialize();
        EXPECT_FALSE(touch.IsActive()) << "back to the template's value";
    }
    EXPECT_EQ(automatic, 2);
}

}  // namespace
}  // namespace game::weapons

namespace game::weapons {
namespace {

// A blink that lands on the nearest ship passes over the shooter's own column to the opponent beyond it,
// unless the template lets it pick team-mates.
TEST_F(ActivatorTest, AClosestShipScanSkipsTeamMatesWhenAskedTo) {
    auto& mate =
        Spawn(R"({ "components": [{ "type": "CircleCollider", "radius": 1 }] })").AddComponent<Mate>();
    // With the finder at the origin, the mate's circle of radius 1 begins at 2 and the opponent's
    // at 8. The contact point's x is enough to tell which ship was picked.
    mate.Object().SetPosition(Vec2{3, 0});
    auto& opponent = Spawn(R"({ "components": [{ "type": "CircleCollider", "radius": 1 }] })");
    opponent.SetPosition(Vec2{9, 0});
    // The flag is part of the template, so each value gets a finder of its own. With true the mate
    // is passed over and 8 is found. With false the nearer mate wins and 2 is found.
    for (const bool ignoreTeamMates : {true, false}) {
        auto& finder = Spawn(engine::Format(R"({{ "components": [
            {{ "type": "ClosestShooterActivator", "activationRadius": 20, "ignoreTeamMates": {0} }} ] }})",
                                            ignoreTeamMates ? "true" : "false"));
        auto& scan = *finder.GetComponent<ClosestShooterActivator>();
        std::vector<float> found;
        scan.OnActivated.Add(this, [&](const ContactData& contact) { found.push_back(contact.point.x); });
        for (int use = 0; use < 2; ++use) {
            auto& data = MakeData();
            // The team list is filled for each use before Initialize, because it is how the scan
            // can know that the nearer collider belongs to a team-mate.
            data.teamShooters = {engine::Ref<IShooter>(&mate)};
            scan.Initialize(data);
            scan.ScanForClosestShooter();
            scan.Deinitialize();
        }
        const float wanted = ignoreTeamMates ? 8 : 2;  // The near edge of the ship it picked.
        EXPECT_EQ(found, (std::vector<float>{wanted, wanted})) << "ignoreTeamMates " << ignoreTeamMates;
    }
}

}  // namespace
}  // namespace game::weapons

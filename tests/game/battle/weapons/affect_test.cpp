#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/physics/collider.h"
#include "flight_test.h"
#include "game/battle/arena/collision_reporter.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/affect_manager.h"
#include "game/battle/terrain/motion/motion_interpreter.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/battle/weapons/affects/affect_events.h"
#include "game/battle/weapons/affects/affects.h"
#include "game/battle/weapons/damage/damage.h"

namespace game::weapons {
namespace {

using engine::Vec2;
using services::MinMaxVector2;

// A ship as the affects see it: it burns, freezes and slows, and counts what it took.
class Ship final : public engine::Component,
                   public IFireAffectable,
                   public IRadiationAffectable,
                   public IColdAffectable,
                   public IFrostAffectable,
                   public IDamageReceiver {
public:
    // The type is remembered until ResetAffectMemory clears it, apart from holding, which says
    // whether a type has a grip on the ship now and is switched on and off one type at a time.
    void SetAffectedInCurrentActByType(AffectType type) override { act.insert(type); }
    bool IsAffectedInCurrentActByType(AffectType type) const override { return act.contains(type); }
    void ResetAffectMemory() override { act.clear(); }
    Vec2 WorldPosition2D() const override { return Object().Position2(); }
    // With no size the ship counts as a point, so being inside a zone depends on its position
    // alone.
    float SizeX() const override { return 0; }
    Vec2 Size() const override { return Vec2(0); }
    bool CanBeAffected() const override { return true; }
    bool IsAffectingByType(AffectType type) const override { return holding.contains(type); }
    void SetIsAffectingByType(AffectType type, bool on) override {
        // Both results are cast to void because insert and erase return different types, which the
        // conditional operator could not combine.
        on ? (void)holding.insert(type) : (void)holding.erase(type);
    }
    bool IsColdAffected() const override { return cold != nullptr; }
    ColdAffectZone* CurrentColdAffect() const override { return cold; }
    void SetColdAffected(ColdAffectZone& affect) override { cold = &affect; }
    void StopCurrentColdAffect() override { cold = nullptr; }
    bool IsFrostAffected() const override { return frost != nullptr; }
    FrostAffect* CurrentFrostAffect() const override { return frost; }
    void SetFrostAffected(FrostAffect* affect) override {
        // The first frost stays until it is stopped, so a second one set over it has no effect. An
        // affect that is to take over has to stop the current one first.
        if (!frost) {
            frost = affect;
        }
    }
    void StopCurrentFrostAffect() override { frost = nullptr; }
    // The method is const but has to return a receiver that can be changed, hence the cast on the
    // ship itself.
    IDamageReceiver* DamageReceiver() const override { return const_cast<Ship*>(this); }
    const std::vector<IDamageAffect*>& CurrentDamageAffects() const override { return burning; }
    void SetDamageAffected(IDamageAffect& affect) override { burning.push_back(&affect); }
    void StopCurrentDamageAffect(AffectType type) override {
        // Takes out the first affect of that type and leaves the others. If none is found, nothing
        // happens.
        const auto found =
            std::ranges::find_if(burning, [&](auto* zone) { return zone->GetAffectType() == type; });
        if (found != burning.end()) {
            burning.erase(found);
        }
    }
    bool IsEmptyHealthPoints() const override { return health <= 0; }
    int CurrentHealthPoints() const override { return health; }
    // Health has no lower limit here and may go below zero, which is why emptiness is tested with
    // <= 0.
    void ApplyDamage(const DamageData& damage) override { health -= damage.clampedDamage; }
    void ApplyFatalDamage() override { health = 0; }

    int health = 1000;

private:
    std::set<AffectType> act;
    std::set<AffectType> holding;
    // The pointers here and in burning do not own the affects. Whoever ends an affect has to call
    // the matching stop method, or the ship would keep pointing at it.
    ColdAffectZone* cold = nullptr;
    FrostAffect* frost = nullptr;
    std::vector<IDamageAffect*> burning;
};

class AffectTest : public FlightTest {
protected:
    AffectTest() {
        interpreter = &Spawn(R"({})").AddComponent<terrain::MotionInterpreter>();
        manager = &Spawn(R"({})").AddComponent<level::AffectManager>();
        manager->Initialize(events, *interpreter, terrainEvents, flowEvents);
    }

    // Runs before the event members are destroyed, so the manager can still let go of them.
    ~AffectTest() override { manager->Deinitialize(); }

    // The ship can be found in two ways: by position, through AddAffectable, and by its collider,
    // whose reporter names the object as its target. The components are added before AddAffectable
    // announces the ship.
    Ship& ShipAt(Vec2 at) {
        auto& object =
            Spawn(R"({ "layer": "Shooter", "components": [{ "type": "CircleCollider", "radius": 1 }] })");
        object.SetPosition(at);
        auto& ship = object.AddComponent<Ship>();
        object.AddComponent<arena::CollisionReporter2D>().SetTarget(&object);
        events.AddAffectable(ship);
        return ship;
    }

    // Reaches from -5 to 5 in height, so a ship at y = 0 is inside whenever its x lies between
    // left and right.
    static AffectRanges Box(float left, float right) { return {MinMaxVector2{{left, -5}, {right, 5}}}; }

    void Fire(AffectRanges where, int damage = 10, int rounds = 3, int level = 1) {
        FireAffectSpawner spawner(level, rounds, damage, nullptr, std::move(where));
        events.SpawnAffect(spawner);
    }
    void Cold(AffectRanges where, float multiplier = 0.5f, int rounds = 3) {
        ColdAffectSpawner spawner(1, rounds, multiplier, std::move(where));
        events.SpawnAffect(spawner);
    }
    // Unlike the zones, a frost is given a point, a size of 3 and a contact filter and not a set
    // of ranges.
    void Frost(Vec2 at, int rounds) {
        FrostAffectSpawner spawner(at, 3.f, 1, rounds, engine::ContactFilter{});
        events.SpawnAffect(spawner);
    }

    AffectEvents events;
    terrain::TerrainEvents terrainEvents;
    arena::LevelFlowEvents flowEvents;
    terrain::MotionInterpreter* interpreter = nullptr;
    level::AffectManager* manager = nullptr;
};

// All three cover the same box. The fire takes away the cold zone's whole range and loses its own
// in return, so both are left with 0 ranges, while the radiation keeps its one.
TEST_F(AffectTest, FireAndColdPutEachOtherOutAndRadiationCutsNothing) {
    Cold(Box(0, 10));
    RadiationAffectSpawner radiation(1, 3, 5, nullptr, Box(0, 10));
    events.SpawnAffect(radiation);
    Fire(Box(0, 10));
    // The index follows the order of spawning: 0 is the cold, 1 the radiation and 2 the fire.
    const auto rangesOf = [this](int index) {
        return dynamic_cast<const IAffectZone&>(*manager->ActiveAffects()[index]).Ranges().size();
    };
    EXPECT_EQ(rangesOf(0), 0u);
    EXPECT_EQ(rangesOf(1), 1u);
    EXPECT_EQ(rangesOf(2), 0u);
    // The emptied zones stay in the list until this pass, which removes them although their rounds
    // are not used up.
    events.ActAffects();
    ASSERT_EQ(manager->ActiveAffects().size(), 1u);
    EXPECT_EQ(manager->ActiveAffects()[0]->GetAffectType(), AffectType::RadiationZone);
    EXPECT_EQ(manager->ActiveAffectsRanges().size(), 1u);
}

TEST_F(AffectTest, AZoneBurnsOnceAnActForItsRoundsAndTheStrongestOfATypeWins) {
    Ship& ship = ShipAt({2, 0});
    // The levels are 2, 3 and 1, the damages 10, 25 and 40. The ship loses 25, so the strongest is
    // the one of the highest level and not of the highest damage, and the three do not add up.
    Fire(Box(0, 10), 10, 3, 2);
    Fire(Box(0, 10), 25, 3, 3);
    Fire(Box(0, 10), 40, 3, 1);
    EXPECT_EQ(ship.health, 1000) << "a new zone acts at the next pass";
    events.ActAffects();
    EXPECT_EQ(ship.health, 975);
    events.ActAffects();
    EXPECT_EQ(ship.health, 950);
    // Health goes from 1000 to 975 and 950 in the first two passes. The third must take nothing,
    // and by then the zones are gone and the ship is released.
    events.ActAffects();
    EXPECT_EQ(ship.health, 950) << "three rounds act in the two passes after the spawn";
    EXPECT_TRUE(manager->ActiveAffects().empty());
    EXPECT_TRUE(manager->ActiveAffectsRanges().empty());
    EXPECT_FALSE(ship.IsAffectingByType(AffectType::FireZone));
}

TEST_F(AffectTest, AColdZoneLetsGoOfAShipThatLeavesIt) {
    Ship& ship = ShipAt({2, 0});
    Cold(Box(0, 10));
    events.ActAffects();
    EXPECT_TRUE(ship.IsColdAffected());
    // Moves the ship from x = 2 to 20, outside the box that ends at 10. The change has to be
    // raised by hand, and the zone lets go at once without another pass.
    ship.Object().SetPosition(Vec2{20, 0});
    ship.OnAffectStateChanged.Raise(ship);
    EXPECT_FALSE(ship.IsColdAffected());
    EXPECT_FALSE(ship.IsAffectingByType(AffectType::ColdZone));
}

TEST_F(AffectTest, FrostHoldsUntilFireMeltsItAndThenForGood) {
    Ship& ship = ShipAt({2, 0});
    Frost({2, 0}, 5);
    EXPECT_TRUE(ship.IsFrostAffected()) << "a frost explosion freezes what it catches at once";
    events.ActAffects();
    EXPECT_TRUE(ship.IsFrostAffected());

    // A fire of 2 rounds acts in just one pass after its spawn, costing 10 health, while the frost
    // of 5 rounds outlasts it. The last pass therefore checks that a frost with rounds left does
    // not seize the ship again after melting.
    Fire(Box(-10, 10), 10, 2);
    events.ActAffects();
    EXPECT_FALSE(ship.IsFrostAffected()) << "the fire melts it";
    EXPECT_EQ(ship.health, 990);
    events.ActAffects();
    EXPECT_FALSE(ship.IsFrostAffected()) << "the fire is out, and the explosion must not freeze it again";
}

TEST_F(AffectTest, ALongerFrostTakesOverAndAShorterOneDoesNot) {
    Ship& ship = ShipAt({2, 0});
    Frost({2, 0}, 3);
    FrostAffect* first = ship.CurrentFrostAffect();
    // Another 3 rounds is no longer than what the first has, so the ship keeps the first affect.
    // Comparing the pointers tells a replacement from a ship that merely stayed frozen.
    Frost({2, 0}, 3);
    EXPECT_EQ(ship.CurrentFrostAffect(), first);
    // With 5 rounds against 3 the new frost replaces the old one, and the ship stays frozen
    // through the change.
    Frost({2, 0}, 5);
    EXPECT_NE(ship.CurrentFrostAffect(), first);
    EXPECT_TRUE(ship.IsFrostAffected());
}

TEST_F(AffectTest, OnlyAnExpiredAffectCanBeTerminated) {
    // The new zone has 2 rounds and has not expired, so ending it throws. After ExpireForced the
    // same call goes through without any pass having been run.
    auto zone = std::make_shared<ColdAffectZone>(Box(0, 1), 1, 2, 0.5f);
    EXPECT_THROW(zone->Terminate({}), AffectException);
    zone->ExpireForced();
    EXPECT_NO_THROW(zone->Terminate({}));
}

}  // namespace
}  // namespace game::weapons

/*
 * Checks how an animal's perception zone turns nearby colliders and fire into a nearest-hazard
 * direction and blocked sides. The fixture starts the updater service, drives it from the engine's
 * update phase, then takes both zone components from a crab and records each sensed direction.
 * Tests initialize the zone, place hazards and let time run before asserting, because sensing
 * happens during those updates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/collider.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/battle/objects/animal.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "game/services/updater_service.h"
#include "support/game/game_test.h"

namespace game::objects {
namespace {

// A burning strip of ground, as the area affects would report one.
class Fire final : public weapons::IDamageAffect {
public:
    explicit Fire(weapons::AffectRanges strips) : ranges(std::move(strips)) {}

    AffectType GetAffectType() const override { return AffectType::FireZone; }
    // Spawn and current ranges are the same list, and SubtractRanges does nothing, so the fire
    // keeps its full extent throughout a test.
    const weapons::AffectRanges& SpawnRanges() const override { return ranges; }
    const weapons::AffectRanges& Ranges() const override { return ranges; }
    int Level() const override { return 1; }
    int LifetimeRounds() const override { return 1; }
    int RemainingRounds() const override { return 1; }
    bool IsExpired() const override { return false; }
    std::vector<weapons::IntersectionData> GetAllDestroyingIntersections(
        const weapons::AffectList&) override {
        return {};
    }
    bool Contains(weapons::IAffectable&) const override { return false; }
    void PreprocessAffecting(weapons::IAffectable&) override {}
    bool ProcessAffecting(weapons::IAffectable&) override { return false; }
    void ProcessActing() override {}
    void PostProcessActing() override {}
    void Terminate(const std::vector<weapons::IAffectable*>&) override {}
    void ExpireForced() override {}
    void SubtractRanges(const weapons::AffectRanges&) override {}
    std::string ToString() const override { return "fire"; }

private:
    // Both range accessors hand out references to this member, so they are valid only while the
    // Fire lives.
    weapons::AffectRanges ranges;
};

class PerceptionZone : public support::GameTest {
protected:
    PerceptionZone() {
        bool started = false;
        // Startup completes through a callback, so frames must run until the flag flips. This
        // comes before the update handler below, which dereferences the updater on every call.
        services::StartUpQueue()
            .AddService<services::UpdaterService>()
            .SetOnComplete([&] { started = true; })
            .Apply();
        EXPECT_TRUE(RunUntil([&] { return started; }, 5));
        GetEngine().On(engine::Phase::Update).Add(this, [] {
            services::CachedServices::Updater()->CustomUpdate(1 / 60.0f);
        });
        // A crab's own zone; the crab itself is never started.
        engine::SceneObject& crab = engine::Template<>("objects/animals/crab").InstantiateObject();
        // Expected directions are offsets from x = 100, so moving the crab changes every hazard
        // position in the tests.
        crab.SetPosition(engine::Vec2(100, -1));
        engine::SceneObject& perception = *crab.Find("Perception");
        affectable = perception.GetComponent<AffectableAnimalPerceptionZone>();
        zone = perception.GetComponent<AnimalPerceptionZone>();
        zone->OnDangerSensed.Add(this, [this](engine::Vec2 direction) { sensed.push_back(direction); });
    }

    // Returns the collider so that a test can still alter it, for instance into a trigger, before
    // time runs.
    engine::Collider& Hazard(engine::Vec2 at, const char* layer = "Shooter") {
        engine::SceneObject& hazard = engine::SceneObject::Create("Hazard");
        hazard.SetLayer(engine::Layer::Named(layer));
        hazard.SetPosition(at);
        return hazard.AddComponent<engine::BoxCollider>();
    }

    // Both pointers refer to components of the crab's Perception child and are not owned here.
    AffectableAnimalPerceptionZone* affectable = nullptr;
    AnimalPerceptionZone* zone = nullptr;
    std::vector<engine::Vec2> sensed;
};

TEST_F(PerceptionZone, TheHazardNearestAlongTheGroundWinsWhereverTheOriginIs) {
    // Zone at x = 100: a ship 3 to its right, and a fire whose centre is 5 to its left, nearer the origin.
    zone->Initialize(0);
    Hazard({103, 0});
    // The strip's centre is (93 + 97) / 2 = 95, an offset of -5, so the ship at +3 is nearer.
    // Comparing raw x values would wrongly pick 95 over 103.
    Fire fire({services::MinMaxVector2({93, -1}, {97, 1})});
    affectable->SetDamageAffected(fire);
    RunFor(0.1);

    EXPECT_EQ(zone->NearestHazardColliderDirection(), engine::Vec2(3, 0));
    const DirectionsWithoutHazards free = zone->GetDirectionsWithoutHazards();
    // The nearest hazard alone sets the direction, yet the farther fire still blocks its own side.
    EXPECT_FALSE(free.canGoLeft);
    EXPECT_FALSE(free.canGoRight);
    ASSERT_FALSE(sensed.empty());
    EXPECT_EQ(sensed.front(), engine::Vec2(3, 0)) << "the ship is reported once, towards it";
    zone->Deinitialize();
}

TEST_F(PerceptionZone, AnIncomingShellIsSensedThoughItsColliderIsATrigger) {
    // Shells fly with trigger colliders; a crab must still see one land beside it and run.
    zone->Initialize(0);
    Hazard({96, 0}, "Weapons").SetTrigger(true);
    RunFor(0.1);

    // The shell stays in place for the whole run, so a count of one also shows that a lasting
    // hazard is not reported again on each update.
    ASSERT_EQ(sensed.size(), 1u);
    EXPECT_EQ(sensed.front(), engine::Vec2(-4, 0));
    EXPECT_FALSE(zone->GetDirectionsWithoutHazards().canGoLeft);
    zone->Deinitialize();
}

TEST_F(PerceptionZone, AFrostBlastWithoutRangesIsAnError) {
    zone->Initialize(0.5f);
    // The empty list has no centre to compute. The function is static, so the exception depends on
    // its argument and not on this zone.
    EXPECT_THROW(AffectableAnimalPerceptionZone::GetAffectZoneCenter({}), weapons::AffectException);
    zone->Deinitialize();
}

}  // namespace
}  // namespace game::objects

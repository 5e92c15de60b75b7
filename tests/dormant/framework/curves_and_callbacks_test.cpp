/*
 * Covers four unrelated helpers: points on curves, callbacks kept under a key, edits to a vector
 * and a box collider that follows its rectangle. The curve and callback tests are plain calls
 * without an engine. The other two use the engine fixture, one to read the log and one because the
 * collider is adjusted during a step.
 */
#include <string>
#include <vector>

#include "dormant/dormant_types.h"
#include "dormant/framework/util/array_helper.h"
#include "dormant/framework/util/bezier.h"
#include "dormant/framework/util/box2d_collider_scaler.h"
#include "dormant/framework/util/callback_cache.h"
#include "engine/core/describe.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_test.h"

namespace framework {
namespace {

using engine::Vec2;
using engine::Vec3;

// Compares by distance, since interpolated floats rarely match to the last bit.
MATCHER_P(Near, expected, "") {
    return glm::distance(arg, expected) < 1e-5f;
}

TEST(Bezier, PointsFollowTheBernsteinWeights) {
    const Vec3 start(0, 0, 0);
    const Vec3 end(4, 0, 2);
    // A quarter of the way from (0, 0, 0) to (4, 0, 2).
    EXPECT_THAT(Bezier::GetLinearPoint(start, end, 0.25f), Near(Vec3(1, 0, 0.5f)));
    // Halfway, the quadratic weights are 1/4, 1/2 and 1/4; the cubic ones 1/8, 3/8, 3/8 and 1/8.
    EXPECT_THAT(Bezier::GetQuadraticPoint(start, end, Vec3(2, 4, 0), 0.5f), Near(Vec3(2, 2, 0.5f)));
    // With both pivots at height 8, y is (3/8 + 3/8) * 8 = 6. x is 3/8 * 4 + 1/8 * 4 = 2, and z
    // comes from the end alone: 1/8 * 2 = 0.25.
    EXPECT_THAT(Bezier::GetCubicPoint(start, end, Vec3(0, 8, 0), Vec3(4, 8, 0), 0.5f),
                Near(Vec3(2, 6, 0.25f)));
    EXPECT_THAT(Bezier::GetCubicPoint(start, end, Vec3(0, 8, 0), Vec3(4, 8, 0), 1), Near(end));
}

TEST(Bezier, CurvesLeaveOutTheStartAndEndOnTheEnd) {
    // Four points at t = 1/4, 1/2, 3/4 and 1 give x = 2, 4, 6 and 8. The start is left out, so
    // curves can be chained without a doubled point.
    const std::vector<Vec3> line = Bezier::GetLinearCurve(Vec3(0), Vec3(8, 0, 0), 4);
    ASSERT_EQ(line.size(), 4u);
    EXPECT_THAT(line[0], Near(Vec3(2, 0, 0)));
    EXPECT_THAT(line[3], Near(Vec3(8, 0, 0)));

    // Curviness 0 puts the pivot in the middle of the line, and the quadratic formula then reduces
    // to even steps along it.
    const std::vector<Vec3> straight = Bezier::GetQuadraticCurve(Vec3(0), Vec3(8, 0, 0), 0.f, 4);
    ASSERT_EQ(straight.size(), line.size());
    for (std::size_t index = 0; index < line.size(); ++index) {
        EXPECT_THAT(straight[index], Near(line[index]));
    }

    // Equal pivots make the cubic curve the quadratic one through them.
    const std::vector<Vec3> cubic =
        Bezier::GetCubicCurve(Vec3(0), Vec3(8, 0, 0), Vec3(4, 4, 0), Vec3(4, 4, 0), 2);
    // The first of two points is at t = 1/2, where y is 1/2 * 4 = 2. GetCubicPoint with these same
    // pivots would give 3/4 * 4 = 3, so the curve function doesn't take its pivots in the same
    // sense.
    EXPECT_THAT(cubic[0], Near(Vec3(4, 2, 0)));
}

TEST(Bezier, CurvinessBendsToTheRightOfTheWayForward) {
    // From (0, 0) to (4, 0), 1 puts the pivot 2 below the middle; -1 puts it 2 above. The pivot's depth is 0.
    const auto middleOf = [](float curviness) {
        return Bezier::GetQuadraticCurve(Vec3(0, 0, 3), Vec3(4, 0, 3), curviness, 2)[0];
    };
    // Halfway, the pivot counts for one half: y is 1/2 * -2 = -1. Depth is 1/4 * 3 + 1/2 * 0 + 1/4
    // * 3 = 1.5, not 3, because of the pivot's zero depth.
    EXPECT_THAT(middleOf(1), Near(Vec3(2, -1, 1.5f)));
    EXPECT_THAT(middleOf(-1), Near(Vec3(2, 1, 1.5f)));
}

TEST(CallbackCache, CallsEachCallbackOnceAndThenForgetsTheKey) {
    CallbackCache<int> cache;
    std::vector<std::string> calls;
    // Held in a variable so that the same callback can be added twice; two separately written
    // lambdas would not be the same one.
    const engine::Action<int> first = [&](int value) { calls.push_back("first " + std::to_string(value)); };
    cache.AddCallback("shop", first);
    cache.AddCallback("shop", first);  // The same callback is kept once.
    cache.AddCallback("shop", [&](int value) { calls.push_back("second " + std::to_string(value)); });
    EXPECT_TRUE(cache.DoesCallersExist("shop"));
    EXPECT_FALSE(cache.Call("chests", 1));

    // Callbacks run in the order they were added, and the result tells whether the key had any.
    EXPECT_TRUE(cache.Call("shop", 7));
    EXPECT_THAT(calls, testing::ElementsAre("first 7", "second 7"));
    EXPECT_FALSE(cache.DoesCallersExist("shop"));
    EXPECT_FALSE(cache.Call("shop", 8));

    cache.AddCallback("shop", first);
    cache.RemoveAll("shop");
    EXPECT_FALSE(cache.Call("shop", 9));
    EXPECT_EQ(calls.size(), 2u);
}

TEST(CallbackCache, AFailingCallbackStopsTheCallsAndKeepsTheKey) {
    CallbackCache<int> cache;
    int later = 0;
    cache.AddCallback("key", [](int) { throw std::runtime_error("broken"); });
    cache.AddCallback("key", [&](int) { ++later; });
    // The exception leaves Call before the second callback runs and before the key is dropped, so
    // the failing callback is still registered afterwards.
    EXPECT_THROW(cache.Call("key", 0), std::runtime_error);
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(cache.DoesCallersExist("key"));
}

class ArrayHelperTest : public support::EngineTest {};

TEST_F(ArrayHelperTest, AddsAtTheEndAndDeletesOnlyAValidIndex) {
    std::vector<std::string> names;
    ArrayHelper::AddArrayElement(names, std::string("a"));
    // Without a value, a default one is appended and returned, here an empty string.
    EXPECT_EQ(ArrayHelper::AddArrayElement(names), "");
    ArrayHelper::AddArrayElement(names, std::string("c"));
    ArrayHelper::DeleteArrayElement(names, 1);
    EXPECT_THAT(names, testing::ElementsAre("a", "c"));

    // A refused index shows only in the log, so logging is switched on before stderr is captured.
    GetEngine().SetLogEnabled(true);
    testing::internal::CaptureStderr();
    // The nearest invalid indices on both sides: one below the first, and the size itself.
    ArrayHelper::DeleteArrayElement(names, -1);
    ArrayHelper::DeleteArrayElement(names, 2);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(names, testing::ElementsAre("a", "c"));
    EXPECT_THAT(log, testing::HasSubstr("invalid index in DeleteArrayElement: -1"));
    EXPECT_THAT(log, testing::HasSubstr("invalid index in DeleteArrayElement: 2"));
}

class ColliderScaler : public support::EngineTest {
protected:
    // The scene text names Box2dColliderScaler by its type string, so the type has to be
    // registered before anything is spawned.
    ColliderScaler() { dormant::RegisterDormantTypes(engine::Types()); }
};

TEST_F(ColliderScaler, KeepsTheBoxOnTheRectangle) {
    engine::SceneObject& panel = Spawn(R"({"rect": {"size": [200, 80], "pivot": [0, 0]}, "components": [
        {"type": "BoxCollider"},
        {"type": "Box2dColliderScaler", "rootTransform": ".", "rootCollider": "."}]})");
    auto& box = panel.RequireComponent<engine::BoxCollider>();
    Step();
    EXPECT_EQ(box.Size(), Vec2(200, 80));
    // With the pivot in a corner, the rectangle's centre lies half its size away: 200 / 2 = 100
    // and 80 / 2 = 40.
    EXPECT_EQ(box.Offset(), Vec2(100, 40));

    // The new size reaches the box in the next step, and the offset moves along with it to (25,
    // 30).
    panel.RequireComponent<engine::RectTransform>().SetSizeDelta(Vec2(50, 60));
    Step();
    EXPECT_EQ(box.Size(), Vec2(50, 60));
    EXPECT_EQ(box.Offset(), Vec2(25, 30));
}

TEST_F(ColliderScaler, DoesNothingWithoutItsCollider) {
    // The scaler has no rootCollider here, so the box keeps its own size of 2 beside a rectangle
    // of 30.
    engine::SceneObject& panel = Spawn(R"({"rect": {"size": 30}, "components": [
        {"type": "BoxCollider", "size": 2}, {"type": "Box2dColliderScaler", "rootTransform": "."}]})");
    Step();
    EXPECT_EQ(panel.RequireComponent<engine::BoxCollider>().Size(), Vec2(2, 2));
}

}  // namespace
}  // namespace framework

/*
 * Checks small helpers for geometry, curves, sorting, collections and scene objects. The plain
 * cases call a helper with fixed numbers and compare the result; the cases on the SceneHelpers
 * fixture need a running engine because they spawn objects, read a camera or wait for a frame to
 * end. Several cases pin down edge input such as empty lists, swapped bounds and null pointers.
 */
#include "dormant/game/services/util/common_utills.h"

#include <list>

#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace game::services {
namespace {

using engine::Vec2;
using engine::Vec3;

TEST(CommonUtills, GrahamIndexesGoCounterClockwiseFromTheLeftmostPointAndSkipInnerOnes) {
    const std::vector<Vec2> square = {{1, 1}, {0.5f, 0.5f}, {0, 0}, {1, 0}, {0, 1}};
    // The result holds indexes into the input, not points: 2 is (0, 0), then come (1, 0), (1, 1)
    // and (0, 1). Point 4 is just as far left as point 2, but the lower one starts. The inner
    // point 1 is left out.
    EXPECT_THAT(CommonUtills::GrahamIndexes(square), testing::ElementsAre(2, 3, 0, 4));
    EXPECT_THROW(CommonUtills::GrahamIndexes({{0, 0}}), std::out_of_range);
}

TEST(CommonUtills, IsPointInPolygonUsesTheEvenOddRuleOnXAndY) {
    // The z values differ between corners and from the query's 100, so a check that took depth
    // into account would fail here.
    const std::vector<Vec3> square = {{0, 0, 5}, {1, 0, 5}, {1, 1, -5}, {0, 1, 0}};
    EXPECT_TRUE(CommonUtills::IsPointInPolygon(square, Vec3(0.5f, 0.5f, 100)));
    EXPECT_FALSE(CommonUtills::IsPointInPolygon(square, Vec3(1.5f, 0.5f, 0)));
    EXPECT_FALSE(CommonUtills::IsPointInPolygon({}, Vec3(0)));
}

TEST(CommonUtills, ClampTakesEitherCornerAsTheLowerOne) {
    // Per axis, 5 falls to 1, -5 rises to 0 and 0.5 stays, although the first corner given is the
    // higher one.
    EXPECT_EQ(CommonUtills::Clamp(Vec3(5, -5, 0.5f), Vec3(1, 1, 1), Vec3(0, 0, 0)), Vec3(1, 0, 0.5f));
}

TEST(CommonUtills, LinesMeetOnlyInOnePlaneAndNotParallel) {
    Vec3 intersection(9);
    // Each line is a point followed by a direction: the x axis meets the upright line through x =
    // 1 at (1, 0, 0).
    EXPECT_TRUE(CommonUtills::LineLineIntersection(intersection, Vec3(0), Vec3(1, 0, 0), Vec3(1, -1, 0),
                                                   Vec3(0, 1, 0)));
    EXPECT_LT(glm::distance(intersection, Vec3(1, 0, 0)), 1e-5f);
    EXPECT_FALSE(CommonUtills::LineLineIntersection(intersection, Vec3(0), Vec3(1, 0, 0), Vec3(0, 1, 0),
                                                    Vec3(2, 0, 0)));
    EXPECT_EQ(intersection, Vec3(0));
    // Set to 9 again so that the next check proves a failed call writes zero, and does not just
    // find the zero left by the call before.
    intersection = Vec3(9);
    EXPECT_FALSE(CommonUtills::LineLineIntersection(intersection, Vec3(0), Vec3(1, 0, 0), Vec3(0, 1, 1),
                                                    Vec3(0, 1, 0)));  // Skew.
    EXPECT_EQ(intersection, Vec3(0));
}

TEST(CommonUtills, ClosestToLineIsTheUnclampedShareOfTheWay) {
    EXPECT_FLOAT_EQ(CommonUtills::ClosestToLine(Vec3(0.5f, 5, 0), Vec3(0), Vec3(1, 0, 0)), 0.5f);
    EXPECT_FLOAT_EQ(CommonUtills::ClosestToLine(Vec3(-2, 1, 0), Vec3(0), Vec3(1, 0, 0)), -2);
}

TEST(CommonUtills, IntegrateCurveByTrapezoids) {
    EXPECT_FLOAT_EQ(CommonUtills::IntegrateCurve(engine::Curve::Constant(2), 0, 3, 4), 6);
    // A straight line is integrated exactly: 0 to 4 over [0, 2] encloses 4.
    EXPECT_FLOAT_EQ(CommonUtills::IntegrateCurve(engine::Curve::Linear(0, 0, 2, 4), 0, 2, 3), 4);
}

TEST(CommonUtills, SortArraySortsOnlyTheRange) {
    std::vector<int> values = {9, 5, 3, 4, 1, 0};
    CommonUtills::SortArray(values, 1, 3, [](int left, int right) { return left - right; });
    // Indexes 1 to 3 held 5, 3, 4 and become 3, 4, 5; the 9 before them and the 1, 0 after them
    // stay.
    EXPECT_THAT(values, testing::ElementsAre(9, 3, 4, 5, 1, 0));
}

TEST(Extensions, CompareCollectAndClamp) {
    EXPECT_TRUE(ComparableExtensions::IsLess(std::string("a"), std::string("b")));
    EXPECT_TRUE(ComparableExtensions::IsGreater(3, 2));
    EXPECT_TRUE(ComparableExtensions::IsLEqual(2, 2));
    EXPECT_FALSE(ComparableExtensions::IsGEqual(1, 2));
    EXPECT_TRUE(ComparableExtensions::IsEqual(2, 2));

    const std::list<int> numbers = {1, 2, 3};
    EXPECT_EQ(CollectionExtensions::PrintCollection(numbers, ", "), "1, 2, 3");
    EXPECT_EQ(CollectionExtensions::PrintCollection(std::vector<std::string>{"a", "b"}, "|"), "a|b");
    const std::vector<int> empty;
    // The type is spelled out because nullptr gives the template nothing to deduce it from.
    EXPECT_TRUE(CollectionExtensions::IsNullOrEmpty<std::vector<int>>(nullptr));
    EXPECT_TRUE(CollectionExtensions::IsNullOrEmpty(&empty));
    EXPECT_TRUE(CollectionExtensions::IsEmpty(empty));
    EXPECT_FALSE(CollectionExtensions::IsNullOrEmpty(&numbers));
    EXPECT_TRUE(CollectionExtensions::IsCorrectIndex(&numbers, 2));
    EXPECT_FALSE(CollectionExtensions::IsCorrectIndex(&numbers, 3));
    EXPECT_FALSE(CollectionExtensions::IsCorrectIndex(&numbers, -1));
    EXPECT_FALSE(CollectionExtensions::IsCorrectIndex<std::vector<int>>(nullptr, 0));

    // Swapped bounds are not put in order here, unlike in the Vec3 Clamp: 5 is below 10, so 10 is
    // the answer.
    EXPECT_EQ(MathUtils::Clamp(5, 10, 0), 10);  // The lower bound is tried first.
    EXPECT_EQ(MathUtils::Clamp(-1, 0, 1), 0);
    EXPECT_EQ(MathUtils::Clamp(0.5, 0, 1), 0.5);
}

class SceneHelpers : public support::EngineTest {};

TEST_F(SceneHelpers, CallInEndOfFrameCallsBackAtTheEndOfTheStep) {
    engine::SceneObject& watcher = Spawn("{}");
    std::vector<std::string> order;
    GetEngine().On(engine::Phase::LateUpdate).Add(&watcher, [&] { order.push_back("late update"); });
    const engine::Task<> call = CommonUtills::CallInEndOfFrame([&] { order.push_back("end of frame"); });
    EXPECT_TRUE(order.empty());
    Step();
    EXPECT_THAT(order, testing::ElementsAre("late update", "end of frame"));
    EXPECT_TRUE(call.IsDone());
    Step();
    // Two steps give two late updates, and the single end of frame makes three.
    EXPECT_EQ(order.size(), 3u);  // Once.
}

TEST_F(SceneHelpers, PositionizeRigidbodyKeepsTheBodyKinematicAsItWas) {
    engine::SceneObject& crate =
        Spawn(R"({"components": [{"type": "BoxCollider"}, {"type": "RigidBody", "isKinematic": true}]})");
    auto& body = crate.RequireComponent<engine::RigidBody>();
    CommonUtills::PositionizeRigidbody(&body, Vec2(3, 4));
    EXPECT_EQ(crate.Position2(), Vec2(3, 4));
    EXPECT_TRUE(body.IsKinematic());
    // A null body must be accepted without a crash.
    CommonUtills::PositionizeRigidbody(nullptr, Vec2(0));
}

TEST_F(SceneHelpers, WorldTouchPositionOnObjectTakesTheObjectsDepth) {
    engine::SceneObject& eye =
        Spawn(R"({"position": [10, 20], "components": [{"type": "Camera", "orthographicSize": 5}]})");
    engine::SceneObject& target = Spawn(R"({"position": [0, 0, 3]})");
    const auto& camera = eye.RequireComponent<engine::Camera>();
    // The middle of the screen maps to the camera's own x and y, so the expected point is (10, 20)
    // whatever the view size; only z comes from the target.
    const Vec2 centre(static_cast<float>(camera.PixelWidth()) / 2,
                      static_cast<float>(camera.PixelHeight()) / 2);
    const Vec3 point = CommonUtills::WorldTouchPositionOnObject(centre, target, &camera);
    EXPECT_NEAR(point.x, 10, 1e-3);
    EXPECT_NEAR(point.y, 20, 1e-3);
    EXPECT_EQ(point.z, 3);
}

TEST_F(SceneHelpers, TransformExtensionsCopyAndReset) {
    engine::SceneObject& from = Spawn(R"({"position": [1, 2, 3], "rotation": 30, "scale": [2, 3]})");
    engine::SceneObject& to = Spawn("{}");
    EXPECT_EQ(&TransformExtensions::CopyLocalValuesFrom(to, from), &to);
    EXPECT_EQ(to.LocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(to.LocalRotation(), 30);
    EXPECT_EQ(to.LocalScale(), Vec2(2, 3));
    TransformExtensions::ResetValues(to);
    EXPECT_EQ(to.LocalPosition(), Vec3(0));
    EXPECT_EQ(to.LocalRotation(), 0);
    // Scale goes back to 1, not 0, so a reset object does not shrink to nothing.
    EXPECT_EQ(to.LocalScale(), Vec2(1));
}

}  // namespace
}  // namespace game::services

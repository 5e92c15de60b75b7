/*
 * Exercises helpers for scene objects, colours, vectors and routines. The scene tests spawn small
 * trees from JSON, apply a helper and read the objects back, while colours and vectors are plain
 * values that need no engine. Time matters in two places: a scene is only there after a step, and
 * a routine advances by one step per frame.
 */
#include "dormant/framework/util/engine_extensions.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_test.h"

namespace framework {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

class EngineExtensions : public support::EngineTest {};

TEST_F(EngineExtensions, FindComponentsDepthFirstAndOnlyInActiveParentsWhenAsked) {
    SceneObject& level = Spawn(R"({"name": "Level", "components": [{"type": "BoxCollider"}], "children": [
        {"name": "Team", "active": false, "components": [{"type": "BoxCollider"}], "children": [
            {"name": "Tank", "components": [{"type": "CircleCollider"}]}]},
        {"name": "Sea", "components": [{"type": "CircleCollider"}]}]})");
    SceneObject& tank = *level.Find("Team/Tank");
    EXPECT_EQ(TransformExtension::FullTransformName(&tank), "/Level/Team/Tank");
    EXPECT_EQ(TransformExtension::FullTransformName(nullptr), "");

    // The search goes down through Team before it reaches Sea, and Team being inactive doesn't
    // stop it. So Tank wins although Sea is nearer to the root.
    EXPECT_EQ(SceneObjectExtension::FindComponentInChildren<engine::CircleCollider>(&level),
              tank.GetComponent<engine::CircleCollider>());
    std::vector<engine::Collider*> colliders;
    SceneObjectExtension::FindComponentsInChildren(&level, colliders);
    // Depth-first order puts Level at 0, Team at 1, Tank at 2 and Sea at 3.
    ASSERT_EQ(colliders.size(), 4u);
    EXPECT_EQ(&colliders[2]->Object(), &tank);
    EXPECT_EQ(&colliders[3]->Object(), level.Find("Sea"));

    // The inactive team is passed over by the walk that looks only at active parents.
    EXPECT_EQ(&SceneObjectExtension::FindComponentInParent<engine::BoxCollider>(&tank)->Object(),
              tank.Parent());
    EXPECT_EQ(&SceneObjectExtension::GetComponentOnlyInParent<engine::BoxCollider>(&tank)->Object(), &level);
    // This walk starts above the given object, so Level's own box doesn't count.
    EXPECT_EQ(SceneObjectExtension::GetComponentOnlyInParent<engine::BoxCollider>(&level), nullptr);

    engine::BoxCollider* held = nullptr;
    // Tank was spawned with a circle collider only. The return value, the out parameter and a
    // later lookup must all agree on one box.
    EXPECT_EQ(SceneObjectExtension::GetRequiredComponent(&tank, held), held);
    EXPECT_EQ(held, tank.GetComponent<engine::BoxCollider>());
}

TEST_F(EngineExtensions, SetGlobalScaleDividesByTheParentsScale) {
    SceneObject& parent =
        Spawn(R"({"scale": [2, 4], "children": [{"name": "Child", "position": [3, 3, 3]}]})");
    SceneObject& child = *parent.Find("Child");
    EngineClassesExtension::SetGlobalScale(child, Vec2(1));
    // For a global scale of 1 under a parent scaled (2, 4), the local scale has to be 1/2 and 1/4.
    EXPECT_EQ(child.LocalScale(), Vec2(0.5f, 0.25f));
    EngineClassesExtension::LocalReset(child, 2);
    EXPECT_EQ(child.LocalPosition(), Vec3(0, 0, 2));
    EXPECT_EQ(child.LocalScale(), Vec2(1));
    TransformExtension::SetGlobalPositionX(child, 5);
    TransformExtension::SetLocalPositionY(child, 1);
    // x was set globally and stays 5 when only the local y changes. y is the local 1 times the
    // parent's scale of 4.
    EXPECT_EQ(child.Position2(), Vec2(5, 4));
}

TEST_F(EngineExtensions, SortingLayersAndFillingTheParent) {
    SceneObject& root = Spawn(R"({"components": [{"type": "SpriteRenderer"}],
        "children": [{"name": "Flag", "components": [{"type": "SpriteRenderer", "sortingOrder": 3}]}]})");
    // Without an order argument only the layer changes, so Flag keeps its 3. The call below passes
    // 7 and overwrites it.
    SceneObjectExtension::SetSortingLayerRecursively(&root, engine::SortingLayer::Foreground);
    const auto& flag = root.Find("Flag")->RequireComponent<engine::SpriteRenderer>();
    EXPECT_EQ(flag.GetSortingLayer(), engine::SortingLayer::Foreground);
    EXPECT_EQ(flag.SortingOrder(), 3);
    SceneObjectExtension::SetSortingLayerRecursively(&root, engine::SortingLayer::UI, 7);
    EXPECT_EQ(flag.SortingOrder(), 7);

    SceneObject& panel = Spawn(R"({"rect": {"size": [40, 20]}, "scale": [2, 2]})");
    // Anchors at 0 and 1 with no size delta make the rectangle match its parent, so the panel's
    // own size and scale are given up.
    EngineClassesExtension::FillParent(panel);
    const auto& rect = panel.RequireComponent<engine::RectTransform>();
    EXPECT_EQ(rect.AnchorMin(), Vec2(0));
    EXPECT_EQ(rect.AnchorMax(), Vec2(1));
    EXPECT_EQ(rect.SizeDelta(), Vec2(0));
    EXPECT_EQ(panel.LocalScale(), Vec2(1));
}

TEST_F(EngineExtensions, GetRootComponentLooksInALoadedSceneActiveOnesFirst) {
    // Wreck comes first but is inactive, so Reef has to win the box collider. Sunk is the only
    // sprite renderer, which shows that inactive roots still serve as a fallback.
    WriteContent("scenes/cove.json", R"({"children": [
        {"name": "Wreck", "active": false, "components": [{"type": "BoxCollider"}]},
        {"name": "Reef", "components": [{"type": "BoxCollider"}, {"type": "CircleCollider"}]},
        {"name": "Sunk", "active": false, "components": [{"type": "SpriteRenderer"}]}]})");
    const engine::SceneHandle cove = engine::Scenes().Load("scenes/cove");
    // The scene isn't loaded until the next step, and asking too early gives null. An empty handle
    // does the same at the end.
    EXPECT_EQ(EngineClassesExtension::GetRootComponent<engine::BoxCollider>(cove), nullptr);
    Step();
    ASSERT_TRUE(cove.IsLoaded());
    EXPECT_EQ(EngineClassesExtension::GetRootComponent<engine::BoxCollider>(cove)->Object().Name(), "Reef");
    EXPECT_EQ(EngineClassesExtension::GetRootComponent<engine::SpriteRenderer>(cove)->Object().Name(),
              "Sunk");
    EXPECT_EQ(EngineClassesExtension::GetRootComponent<engine::BoxCollider>(engine::SceneHandle()), nullptr);
}

TEST(ColorExtensions, ConvertShiftAndMeasure) {
    const Color32Extension::Color32 orange{255, 128, 0, 255};
    EXPECT_EQ(Color32Extension::ToHex(orange), "#FF8000FF");
    // The integer holds alpha in its top byte, then red, green and blue, whereas the hex text puts
    // alpha last.
    EXPECT_EQ(Color32Extension::ToUInt(orange), 0xFFFF8000u);
    // The same bits read as signed: the value is -32768.
    EXPECT_EQ(Color32Extension::ToInt(orange), static_cast<std::int32_t>(0xFFFF8000u));
    EXPECT_EQ(Color32Extension::ToColor32(0xFFFF8000u), orange);
    // Channels stop at 255, as 250 + 10 does here, and alpha is left alone.
    EXPECT_EQ(Color32Extension::Shift({250, 0, 10, 7}, 10), (Color32Extension::Color32{255, 10, 20, 7}));
    EXPECT_EQ(ColorExtension::Shift({0.95f, 0, 0, 0.5f}, 0.1f).r, 1);
    EXPECT_EQ(ColorExtension::ToHex({1, 0.5f, 0, 1}), "#FF8000FF");  // 127.5 goes to the even 128.
    EXPECT_EQ(ColorExtension::SetA(Color::White(), 0.25f), Color(1, 1, 1, 0.25f));

    EXPECT_FLOAT_EQ(ColorExtension::GetHue({1, 0, 0, 1}), 0);
    EXPECT_FLOAT_EQ(ColorExtension::GetHue({0, 1, 0, 1}), 120);
    EXPECT_FLOAT_EQ(ColorExtension::GetHue({0, 0, 1, 1}), 240);
    // Blue above green puts the hue before red: 60 * (0 - 0.5) / 1 = -30, which wraps round to
    // 330.
    EXPECT_FLOAT_EQ(ColorExtension::GetHue({1, 0, 0.5f, 1}), 330);
    // Grey has no spread between its channels to divide by, so both hue and saturation have to
    // come out as 0.
    EXPECT_FLOAT_EQ(ColorExtension::GetHue({0.5f, 0.5f, 0.5f, 1}), 0);
    EXPECT_FLOAT_EQ(ColorExtension::GetSaturation({0.5f, 0.5f, 0.5f, 1}), 0);
    // The spread is 0.75 - 0.25 = 0.5. Dividing it by the largest channel would give 2/3 instead.
    EXPECT_FLOAT_EQ(ColorExtension::GetSaturation({0.75f, 0.25f, 0.25f, 1}), 0.5f);
    EXPECT_FLOAT_EQ(ColorExtension::GetBrightness({0.75f, 0.25f, 0.5f, 1}), 0.5f);
}

TEST(VectorExtensions, ClampTranslateAndCompare) {
    EXPECT_EQ(VectorExtension::Clamp(Vec3(-5, 5, 15), 0, 10), Vec3(0, 5, 10));
    EXPECT_EQ(VectorExtension::Translate(Vec2(1, 2), 1, 1, 9), Vec3(2, 3, 9));
    // A two-dimensional operand leaves z as it was.
    EXPECT_EQ(VectorExtension::Sub(Vec3(1, 2, 3), Vec2(1, 1)), Vec3(0, 1, 3));
    EXPECT_TRUE(VectorExtension::CompareTo(Vec2(1, 1), Vec2(1.05f, 0.95f), 0.1f));
    // As floats, 1.1 - 1 is slightly more than 0.1, so this pair falls just outside the tolerance.
    EXPECT_FALSE(VectorExtension::CompareTo(Vec3(1, 1, 1), Vec3(1, 1, 1.1f), 0.1f));

    EXPECT_EQ(Vector2i::Parse("3  4"), (Vector2i{3, 4}));
    EXPECT_EQ(Vector2i::Parse(Vector2i{-2, 9}.ToString()), (Vector2i{-2, 9}));
    // Three parts are refused as a whole and give zero, while in "7 y" below only the unreadable
    // part becomes 0. Repeated spaces count as one separator.
    EXPECT_EQ(Vector2i::Parse("3 4 5"), Vector2i::zero());
    EXPECT_EQ(Vector2i::Parse("x"), Vector2i::zero());
    EXPECT_EQ(Vector2i::Parse("7 y"), (Vector2i{7, 0}));
    EXPECT_EQ(Vector2i::Distance(Vector2i::left(), Vector2i::up()), 2);
    EXPECT_EQ(Vector2i::one() + Vector2i::down(), (Vector2i{1, 0}));
}

TEST_F(EngineExtensions, RoutinesStepOnceAFrameAndCallBackAtTheirEnd) {
    int steps = 0;
    int finished = 0;
    // Returning true asks for another step. One step at the start and two in the next frames make
    // three; the third returns false, which ends the routine and calls back once.
    AsyncOperationExtension::StartRoutine([&] { return ++steps < 3; }, [&] { ++finished; });
    EXPECT_EQ(steps, 1);  // The first step is taken at once.
    Step(2);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(finished, 1);
    Step(2);
    EXPECT_EQ(steps, 3);

    const engine::TaskSource<> done;
    done.SetResult();
    AsyncOperationExtension::StartRoutine(done.GetTask(), [&] { ++finished; });
    EXPECT_EQ(finished, 2);  // Already over: called during the start.

    const engine::TaskSource<> never;
    const auto stopped = AsyncOperationExtension::StartRoutine(never.GetTask(), [&] { ++finished; });
    AsyncOperationExtension::StopRoutine(stopped);
    // The task completes only after its routine was stopped, so the callback must stay silent and
    // finished remains 2.
    never.SetResult();
    Step(2);
    EXPECT_EQ(finished, 2);
}

}  // namespace
}  // namespace framework

/*
 * Checks that the static anchor lookups answer only between Initialize and Deinitialize of a
 * container, and that a bad entry makes Initialize throw. The lookups are called on the class, so
 * the container's lifecycle alone decides whether there is an instance to answer.
 */
#include "game/battle/arena/anchors_container.h"
#include "support/game/game_test.h"

namespace game::arena {
namespace {

class Anchors : public support::GameTest {};

TEST_F(Anchors, GiveDepthsOnlyBetweenTheLevelsInitializationAndTeardown) {
    auto& anchors = engine::Template<AnchorsContainer>("terrain/anchors").Instantiate();
    EXPECT_THROW(AnchorsContainer::GetPositionZ(AnchorType::Vehicle),
                 AnchorsContainerInstanceNotExistException);
    anchors.Initialize();
    EXPECT_EQ(AnchorsContainer::GetPositionZ(AnchorType::Background), 40);
    // X and y pass through and only z comes from the anchor: (3, 4) under UnderUi becomes (3, 4,
    // -20).
    EXPECT_EQ(AnchorsContainer::SetGlobalPositionZ(engine::Vec2(3, 4), AnchorType::UnderUi),
              engine::Vec3(3, 4, -20));
    // An instance exists by now, so a type without an anchor raises a different exception from the
    // one for a missing instance.
    EXPECT_THROW(AnchorsContainer::GetPositionZ(AnchorType::None), AnchorsNotSetUpException);
    anchors.Deinitialize();
    try {
        AnchorsContainer::GetPositionZ(AnchorType::Vehicle);
        // Reached only if the lookup does not throw; without it the test would pass in silence.
        ADD_FAILURE();
    } catch (const AnchorsContainerInstanceNotExistException& error) {
        EXPECT_STREQ(error.what(), "Anchors container instance not exist!");
    }
}

TEST_F(Anchors, RefuseAnEntryWithoutATypeOrAnObject) {
    auto& untyped = Spawn(R"({ "components": [{ "type": "AnchorsContainer",
        "anchors": [{ "anchorType": "None", "anchorTransform": "Deep" }] }], "children": [{ "name": "Deep" }] })")
                        .RequireComponent<AnchorsContainer>();
    EXPECT_THROW(untyped.Initialize(), AnchorsNotSetUpException);
    // The reverse case: the type is valid and only the object is missing.
    auto& missing = Spawn(R"({ "components": [{ "type": "AnchorsContainer",
        "anchors": [{ "anchorType": "Vehicle", "anchorTransform": null }] }] })")
                        .RequireComponent<AnchorsContainer>();
    EXPECT_THROW(missing.Initialize(), AnchorsNotSetUpException);
    // Neither failed Initialize may leave its container behind as the instance.
    EXPECT_THROW(AnchorsContainer::Instance(), AnchorsContainerInstanceNotExistException);
}

}  // namespace
}  // namespace game::arena

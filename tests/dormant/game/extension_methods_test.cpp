/*
 * Checks sprite loading through asset links, both directly and by callback, and two list helpers.
 * The fixture writes the table that turns a link's id into a content path, so it must be there
 * before a link is loaded.
 */
#include "dormant/game/services/ui/extension_methods.h"

#include "support/engine_test.h"

namespace game::services {
namespace {

class SpriteLinks : public support::EngineTest {
protected:
    SpriteLinks() {
        // The second id has an entry but yields no sprite, so it tests a failed load rather than
        // an unknown id.
        WriteContent("guids.json", R"({
            "corner": "Assets/Resources/ui/badge_blue.svg",
            "missing": "Assets/Resources/test/nowhere.png"})");
    }
};

TEST_F(SpriteLinks, GetSpriteLoadsTheLinkedSpriteOrNothing) {
    framework::AssetLink<engine::Sprite> corner("corner");
    EXPECT_TRUE(ExtensionMethods::IsValid(corner));
    const engine::Asset<engine::Sprite> sprite = ExtensionMethods::GetSprite(corner);
    ASSERT_TRUE(sprite);
    // The name is the path without its Assets/Resources/ prefix and its extension.
    EXPECT_EQ(sprite->name, "ui/badge_blue");

    framework::AssetLink<engine::Sprite> missing("missing");
    EXPECT_FALSE(ExtensionMethods::GetSprite(missing));
    EXPECT_FALSE(ExtensionMethods::IsValid(framework::AssetLink<engine::Sprite>()));
}

TEST_F(SpriteLinks, GetSpriteAsyncHandsTheSpriteToTheCallback) {
    framework::AssetLink<engine::Sprite> corner("corner");
    engine::Asset<engine::Sprite> received;
    // Kept apart from the sprite, so that a callback with an empty sprite can be told from no
    // callback.
    bool called = false;
    ExtensionMethods::GetSpriteAsync(corner, [&](engine::Asset<engine::Sprite> sprite) {
        received = std::move(sprite);
        called = true;
    });
    ASSERT_TRUE(RunUntil([&] { return called; }, 10));
    EXPECT_TRUE(received);
}

TEST(ExtensionMethods, AddAppendsToACopyAndIsSortedComparesNeighbours) {
    const std::optional<std::vector<int>> list = std::vector<int>{1, 2};
    EXPECT_THAT(*ExtensionMethods::Add(list, 3), testing::ElementsAre(1, 2, 3));
    EXPECT_THAT(*list, testing::ElementsAre(1, 2));
    // An absent list stays absent; the item does not start a new one.
    EXPECT_FALSE(ExtensionMethods::Add(std::optional<std::vector<int>>(), 3));

    const auto ascending = [](int left, int right) { return left - right; };
    EXPECT_TRUE(ExtensionMethods::IsSorted(std::vector<int>{1, 1, 4}, ascending));
    EXPECT_FALSE(ExtensionMethods::IsSorted(std::vector<int>{1, 4, 2}, ascending));
    EXPECT_TRUE(ExtensionMethods::IsSorted(std::vector<int>{}, ascending));
}

}  // namespace
}  // namespace game::services

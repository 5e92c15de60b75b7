/*
 * Feeds one container a valid follower list and then faulty ones, and checks that each faulty list
 * is refused with its own message and leaves the earlier list in place. The container passes
 * OnShow on to its followers, and Badge counts those calls.
 */
#include "game/services/ui/ui_lifecycle_followers.h"

#include "engine/physics/collider.h"
#include "engine/scene/schema.h"
#include "game/services/ui/ui_exception.h"
#include "support/engine_test.h"

namespace game::services {
namespace {

struct Badge final : engine::Component, IUiShowable {
    static void Describe(engine::Schema<Badge>&) {}
    void OnShow() override { ++shows; }
    int shows = 0;
};

class UiFollowers : public support::EngineTest {
protected:
    // The JSON in the test names the type "Badge", so it has to be registered before the first
    // Spawn.
    UiFollowers() { engine::Types().Add<Badge>("Badge"); }
};

TEST_F(UiFollowers, InitializeRefusesAbsentUnfitAndRepeatedFollowersBeforeChangingAnything) {
    engine::SceneObject& item = Spawn(R"({"components": [{"type": "Badge"}, {"type": "BoxCollider"}]})");
    const engine::Ref<engine::Component> badge = item.GetComponent<Badge>();
    const engine::Ref<engine::Component> collider = item.GetComponent<engine::BoxCollider>();
    engine::SceneObject& other = Spawn(R"({"components": [{"type": "Badge"}]})");
    const engine::Ref<engine::Component> otherBadge = other.GetComponent<Badge>();
    UiLifecycleFollowersContainer container;
    container.Initialize({badge});

    // The first list holds both an empty reference and a component that is no follower; the null
    // message is expected, so that check has to come first.
    const struct {
        std::vector<engine::Ref<engine::Component>> list;
        const char* message;
    } cases[] = {
        {{badge, {}, collider}, "One or more followers is null."},
        {{collider}, "One or more followers is not followers."},
        {{otherBadge, otherBadge}, "Duplicates is not allowed"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT([&] { container.Initialize(c.list); }, testing::ThrowsMessage<UiException>(c.message));
    }
    EXPECT_TRUE(UiLifecycleFollowersContainer::ContainsDuplicates({badge, collider, badge}));
    EXPECT_FALSE(UiLifecycleFollowersContainer::ContainsIncorrectFollowers({badge}));

    container.OnShow();  // Still the first list.
    // One show and not two: the badge also stood in the first refused list, which added nothing.
    EXPECT_EQ(item.RequireComponent<Badge>().shows, 1);
    EXPECT_EQ(other.RequireComponent<Badge>().shows, 0);
}

}  // namespace
}  // namespace game::services

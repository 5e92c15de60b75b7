#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/media/localization_service.h"
#include "game/media/touch_service.h"
#include "game/meta/progression/progression_service.h"
#include "game/meta/progression/progression_services.h"
#include "game/overrides/cheat_events.h"
#include "game/services/object_creator.h"
#include "gui/menus/menu_test.h"
#include "gui/widgets/common_widgets.h"

namespace gui::widgets {
namespace {

class CommonWidgets : public menus::MenuTest {
protected:
    engine::SceneObject& UiRoot() const { return *Services::UiManager()->UiCamera().Object().Parent(); }
};

TEST_F(CommonWidgets, ARankShowsItsNameWithOrWithoutItsCounter) {
    auto loader = game::services::ObjectCreator::CreateObject<RankLoader>(
        engine::Template<>("ui/widgets/rank_loader"), UiRoot().Find("Items"));
    loader->Initialize(Services::Localization());
    const game::meta::RankConfig& rank = Services::ProgressionService()->GetRankConfig(1);
    const std::string name = Services::Localization()->GetTextForKey(rank.localizationNameKey);
    loader->TrySetRank(rank, 0);
    ASSERT_NE(loader->View(), nullptr);
    const auto text = [&] {
        return loader->View()->Object().Find("Name")->GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(text(), name);
    engine::Ref<RankView> view = loader->View();
    loader->TrySetRank(rank, 3);
    EXPECT_EQ(text(), name + " 3");
    EXPECT_EQ(loader->View(), view.Get());  // The same view template: the view is kept.
    loader->OnHidden();
    EXPECT_EQ(loader->View(), nullptr);
}

// While the switch is on, the cross follows the finger. A destroyed controller leaves nothing subscribed to
// the touches, so the touch service does not gather dead handlers screen after screen.
TEST_F(CommonWidgets, TheRedCrossFollowsTheFingerAndLetsGoWhenDestroyed) {
    auto* cross = UiRoot().Find("RedCross")->GetComponent<RedCrossController>();
    ASSERT_NE(cross, nullptr);
    auto touches = Services::TouchService();
    const std::size_t before = touches->OnTouchBegan.Subscriptions().size() +
                               touches->OnTouchMove.Subscriptions().size() +
                               touches->OnTouchEnded.Subscriptions().size();
    game::overrides::UaTab().OnRedCrossEnabled.Raise(true);
    game::media::TouchInfo touch;
    touch.fingerPositionsInfo.push_back({{300, 200}, 0});
    touches->OnTouchBegan.Raise(1, touch);
    EXPECT_TRUE(cross->IsMarkerShown());
    touch.fingerPositionsInfo.push_back({{320, 240}, 0});
    touches->OnTouchMove.Raise(1, touch);
    EXPECT_EQ(cross->FingerPosition(), engine::Vec2(320, 240));
    touches->OnTouchEnded.Raise(1, touch);
    EXPECT_FALSE(cross->IsMarkerShown());
    cross->Object().Destroy();
    Step(2);
    const std::size_t after = touches->OnTouchBegan.Subscriptions().size() +
                              touches->OnTouchMove.Subscriptions().size() +
                              touches->OnTouchEnded.Subscriptions().size();
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace gui::widgets

#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/function.h"
#include "engine/scene/template.h"
#include "game/meta/rewards/reward.h"
#include "game/services/asset_link.h"
#include "game/services/ui/ui_item.h"

namespace engine {
class Animator;
class Button;
class Image;
class SceneObject;
struct Sprite;
class Text;
}  // namespace engine

namespace game::media {
class ISoundManager;
}

namespace game::meta {
struct ChestData;
}

namespace game::services {
class FlowSequencer;
}

namespace gui::menus {
class ContentItemView;
}

namespace gui::popups {

class CardTemplateHolder;
class IChestRewardItem;
class RewardView;

// A reward shown by one of the single-reward aliases was missing or empty.
struct RewardPopupException : std::runtime_error {
    RewardPopupException() : runtime_error("Reward popup exception") {}
    using runtime_error::runtime_error;

    // Throws for no reward or one without entries; a reward of several entries is only logged, and its first
    // entry is shown.
    static void ThrowIfInvalidReward(const std::shared_ptr<game::meta::Reward>& reward);
};

// The same for "Multiple_Reward_Popup"; a reward of one entry is only logged.
struct MultipleRewardPopupException : std::runtime_error {
    using runtime_error::runtime_error;

    static void ThrowIfInvalidReward(const std::shared_ptr<game::meta::Reward>& reward);
};

// What a single-reward popup shows and whom it tells.
struct RewardPopupSettings {
    std::optional<int> rank;                     // Only for "Rank_Tank_Reward_Popup".
    std::shared_ptr<game::meta::Reward> reward;  // Shared with whoever granted it.
    engine::Action<> onCloseRequested;
    engine::Action<> onShow;
    engine::Action<> onHidden;
    game::media::ISoundManager* soundManager = nullptr;  // A service, or null.
};

// What "Multiple_Reward_Popup" shows and whom it tells.
struct MultipleRewardPopupSettings {
    engine::Action<> onShow;
    engine::Action<> onHidden;
    engine::Action<> onCloseRequested;
    std::shared_ptr<game::meta::Reward> reward;  // Shared with whoever granted it.
};

// What "Chest_Open_Popup" opens: the chest's own reward and its look.
struct ChestPopupSettings {
    std::shared_ptr<game::meta::Reward> chestReward;  // Shared with the granted chest's entry.
    engine::Action<> onCloseRequested;
    engine::Action<> onShow;
    engine::Action<> onHidden;
    const game::meta::ChestData* chestData = nullptr;    // Owned by the chest service.
    game::media::ISoundManager* soundManager = nullptr;  // A service, or null.
};

// A single-reward popup's steps: the entry appears, the collect button waits, the entry goes and the popup
// asks to be closed. The last state never closes; Deinitialize stops the flow.
class RewardPopupFlow {
public:
    static constexpr auto SequencerAlias = "Reward_Popup";

    engine::Ref<engine::Animator> rewardAnimator;
    engine::Ref<engine::SceneObject> contentContainer;
    engine::Ref<engine::SceneObject> hiddenContainer;
    engine::Ref<engine::Button> collectButton;
    engine::Action<> onFinishedCallback;

    ~RewardPopupFlow();

    void Initialize();
    void Deinitialize();

private:
    // Shared: it keeps itself alive while it runs.
    std::shared_ptr<game::services::FlowSequencer> sequencer;
};

// One reward entry, its picture, amount and name, and a collect button that asks the caller to close the
// popup. It only displays: granting is the caller's work.
class RewardPopup final : public game::services::UiItem<RewardPopupSettings> {
public:
    static void Describe(engine::Schema<RewardPopup>& schema);

    // Throws RewardPopupException for no reward or one without entries, once the collect button is parked.
    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<RewardPopupSettings>& settings) override;

protected:
    void OnShow() override;
    void OnHidden() override;

private:
    void ClosePopup();
    void ShowPlainItem(const game::meta::ContentReward& entry);

    engine::Ref<engine::SceneObject> hiddenContainer;  // Kept inactive: the collect button waits there.
    engine::Ref<engine::SceneObject> contentContainer;
    engine::Ref<RewardView> rewardView;   // How the entry shows, where the template has one,
    engine::Ref<engine::Image> itemIcon;  // and else as a plain picture, count and name.
    engine::Ref<engine::Text> itemCount;
    engine::Ref<engine::Text> itemName;
    game::services::AssetLink itemIconLink;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Animator> rewardAnimator;
    std::unique_ptr<RewardPopupFlow> rewardPopupFlow;
};

// The picture and words of a custom reward, and who hears the close.
struct CustomRewardPopupSettings {
    engine::Asset<engine::Sprite> icon;
    std::string rewardDescription;
    engine::Action<> closeCallback;
};

// A reward told by a picture and a line of words, with a button that asks the caller to close the popup.
// The game has no alias for it.
class CustomRewardPopup final : public game::services::UiItem<CustomRewardPopupSettings> {
public:
    static void Describe(engine::Schema<CustomRewardPopup>& schema);

protected:
    void OnShow() override;
    void OnHidden() override;

private:
    void HandleGetButtonClicked();

    engine::Ref<engine::Button> getButton;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Text> rewardDescription;
};

// What a multiple-reward popup plays: the cards appear, the big rewards are handed to popups of their own,
// the collect button waits, and the cards go as the popup asks to be closed.
class MultipleRewardPopupFlow {
public:
    static constexpr auto SequencerAlias = "Multiple_Reward_Popup";

    engine::Action<> onCloseCallback;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::SceneObject> hiddenContainer;
    engine::Ref<engine::SceneObject> contentContainer;
    engine::Ref<engine::SceneObject> groupRewardItemsContainer;
    engine::Ref<engine::Animator> groupRewardItemsAnimator;
    std::vector<std::shared_ptr<game::meta::Reward>> bigRewards;
    std::vector<IChestRewardItem*> groupRewardItems;  // Owned by the popup, which outlives the flow.

    ~MultipleRewardPopupFlow();

    void BuildAndRun();
    void CleanupAndStop();

private:
    // Shared: it keeps itself alive while it runs.
    std::shared_ptr<game::services::FlowSequencer> sequencer;
};

// "Multiple_Reward_Popup": currencies, ship cards and gun cards side by side on cards, while chests, new
// ships and the end of ads each open a single-reward popup of their own; and a collect button.
class MultipleRewardPopup final : public game::services::UiItem<MultipleRewardPopupSettings> {
public:
    static void Describe(engine::Schema<MultipleRewardPopup>& schema);

    // Throws MultipleRewardPopupException for an invalid reward or an entry of a kind it cannot show.
    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<MultipleRewardPopupSettings>& settings) override;

protected:
    void OnShow() override;
    void OnHidden() override;

private:
    void ConfigureReward(const game::meta::Reward& reward);
    void DestroyCards();

    engine::Ref<engine::SceneObject> hiddenContainer;
    engine::Ref<engine::SceneObject> contentContainer;
    engine::Ref<engine::SceneObject> groupRewardItemsContainer;
    engine::Ref<engine::Animator> groupRewardItemsAnimator;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<CardTemplateHolder> cardTemplateHolder;

    std::unique_ptr<MultipleRewardPopupFlow> flow;
    std::vector<std::shared_ptr<game::meta::Reward>> bigRewards;
    std::vector<engine::Ref<IChestRewardItem>> groupRewardItems;
};

}  // namespace gui::popups

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/core/function.h"
#include "game/media/sound_players.h"
#include "game/services/asset_link.h"
#include "game/services/ui/ui_item.h"
#include "gui/popups/reward_popups.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace game::services {
class FlowSequencer;
}

namespace gui::popups {

class CardTemplateHolder;
class IChestRewardItem;

// The ids under which a chest's template lists its sounds.
namespace ChestPopupSoundsIds {
inline constexpr auto ShowSound = "Show_Sound";
inline constexpr auto IdleSound = "Idle_Sound";
inline constexpr auto OpenSound = "Open_Sound";
}  // namespace ChestPopupSoundsIds

// The chest's appearing, idle and opening sounds, by id.
class ChestPopupSoundsPlayer final : public game::media::SoundConfigsPlayer {
public:
    static void Describe(engine::Schema<ChestPopupSoundsPlayer>& schema);
    // Throws std::invalid_argument for an id listed twice.
    void Initialize() override;

private:
    std::vector<game::media::SoundEntry> chestSounds;
};

// Behaviours on the states of a chest's animator, which tell the chest popup's flow where the animation is.
// The threshold ones are raised on every update from exitNormalizedTime on, so a listener that wants one call
// leaves at the first.
class ChestAppearedDispatcher final : public engine::StateBehaviour {
public:
    engine::Event<> OnChestAppeared;
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&) override {
        OnChestAppeared.Raise();
    }
};

// What the threshold dispatchers share: every update of their state from exitNormalizedTime on calls
// Reached.
class ThresholdStateDispatcher : public engine::StateBehaviour {
public:
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) final;

protected:
    explicit ThresholdStateDispatcher(float defaultExitNormalizedTime)
        : exitNormalizedTime(defaultExitNormalizedTime) {}
    template <class Dispatcher>
    static void DescribeThreshold(engine::Schema<Dispatcher>& schema);
    virtual void Reached() = 0;

private:
    float exitNormalizedTime;  // A share of the state's length.
};

// On the opening state: the lid is up and the cards may be laid out.
class ChestOpenedDispatcher final : public ThresholdStateDispatcher {
public:
    engine::Event<> OnChestOpened;
    static void Describe(engine::Schema<ChestOpenedDispatcher>& schema);
    ChestOpenedDispatcher() : ThresholdStateDispatcher(0.6f) {}

private:
    void Reached() override { OnChestOpened.Raise(); }
};

// On the leaving state: the chest has gone.
class ChestDisappearedDispatcher final : public ThresholdStateDispatcher {
public:
    engine::Event<> OnChestDisappeared;
    static void Describe(engine::Schema<ChestDisappearedDispatcher>& schema);
    ChestDisappearedDispatcher() : ThresholdStateDispatcher(0.99f) {}

private:
    void Reached() override { OnChestDisappeared.Raise(); }
};

// The same for the entry of a single-reward popup: it has appeared, and it has gone.
class RewardAppearedDispatcher final : public engine::StateBehaviour {
public:
    engine::Event<> OnRewardAppeared;
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&) override {
        OnRewardAppeared.Raise();
    }
};

// On the entry's leaving state.
class RewardDisappearedDispatcher final : public ThresholdStateDispatcher {
public:
    engine::Event<> OnRewardDisappeared;
    static void Describe(engine::Schema<RewardDisappearedDispatcher>& schema);
    RewardDisappearedDispatcher() : ThresholdStateDispatcher(0.99f) {}

private:
    void Reached() override { OnRewardDisappeared.Raise(); }
};

// The root of a chest's opening animation; the popup uses the animator of the copy it makes and its own
// sound player.
class ChestAnimation final : public engine::Component {
public:
    static void Describe(engine::Schema<ChestAnimation>& schema);
    engine::Animator* ChestAnimator() const { return chestAnimator.Get(); }
    ChestPopupSoundsPlayer* SoundsPlayer() const { return overridenSoundsPlayer.Get(); }

private:
    engine::Ref<engine::Animator> chestAnimator;
    engine::Ref<ChestPopupSoundsPlayer> overridenSoundsPlayer;
};

// The opening of one chest, step by step: the chest appears, waits for a tap, opens and lays out its cards,
// a ship unlock among them shows once more in its own popup, the collect tap, and chest and cards go. Each
// state closes itself to follow its one transition; the last never closes, and Deinitialize stops the flow.
class ChestPopupFlow {
public:
    static constexpr auto SequencerAlias = "Chest_Popup";

    engine::Ref<engine::Animator> chestAnimator;
    std::vector<IChestRewardItem*> rewardCards;  // Owned by the popup, which outlives the flow.
    // The popup's, shared with the flow's state that shows it and the single-reward popup; none without one.
    std::shared_ptr<game::meta::Reward> bigReward;
    engine::Ref<engine::SceneObject> contentContainer;
    engine::Ref<engine::SceneObject> hiddenContainer;
    engine::Ref<engine::Animator> rewardCardsGroupAnimator;
    engine::Ref<engine::SceneObject> rewardCardsContainer;
    engine::Ref<engine::Button> openChestButton;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<ChestPopupSoundsPlayer> soundsPlayer;
    engine::Ref<engine::Text> itemsRemaningText;
    engine::Action<> onFinishedCallback;

    ~ChestPopupFlow();

    void Initialize();
    void Deinitialize();

private:
    // Shared: it keeps itself alive while it runs.
    std::shared_ptr<game::services::FlowSequencer> sequencer;
};

// "Chest_Open_Popup": a chest's contents, revealed. It only displays; granting is the caller's work.
class ChestPopup final : public game::services::UiItem<ChestPopupSettings> {
public:
    static void Describe(engine::Schema<ChestPopup>& schema);

    // Throws ChestPopupException for a missing sound player or an entry without a card.
    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<ChestPopupSettings>& settings) override;

protected:
    void OnShow() override;
    void OnHidden() override;

private:
    void HideContent();
    void LoadChestAnimation();
    void SetupRewardsForItems();
    IChestRewardItem& CreateRewardItem(const engine::Template<IChestRewardItem>& cardTemplate,
                                       const game::meta::ContentReward& entry);
    void DestroyRewardItems();
    void UnloadChestAnimation();
    void CollectRewardAndClose();

    engine::Ref<engine::SceneObject> hiddenContainer;
    engine::Ref<engine::SceneObject> contentContainer;
    engine::Ref<engine::Animator> rewardCardsGroupAnimator;
    engine::Ref<engine::SceneObject> rewardCardsContainer;
    engine::Ref<engine::Button> openChestButton;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Text> itemsRemaningText;
    engine::Ref<CardTemplateHolder> cardTemplateHolder;
    engine::Ref<ChestPopupSoundsPlayer> chestSoundsPlayer;

    std::shared_ptr<game::meta::Reward> chestReward;  // The settings', shared with the chest's entry.
    // A ship unlock among the contents, as a reward of its own, shared with the flow.
    std::shared_ptr<game::meta::Reward> bigReward;
    std::vector<engine::Ref<IChestRewardItem>> rewardItems;
    engine::Ref<engine::SceneObject> chestAnimationObject;
    engine::Ref<engine::Animator> chestAnimator;
    game::services::AssetLink chestAnimatorAssetReference;
    std::unique_ptr<ChestPopupFlow> chestPopupFlow;
};

}  // namespace gui::popups

/*
 * Reveals a chest's contents as a fixed chain of steps. ChestPopup::Initialize loads the chest
 * animation, builds a card for each reward entry under a hidden container and copies its
 * references into a ChestPopupFlow, whose sequencer runs the states defined here. Dispatchers on
 * the animator's states report moments of the animation and buttons report taps; a state closes
 * itself on its signal to let the next one start. When the last state is done the popup asks its
 * owner to close it, and OnHidden stops the flow before destroying the cards and the animation it
 * uses.
 */
#include "gui/popups/chest_popup.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/analytics/custom_analytics_service.h"
#include "game/meta/rewards/chest_service.h"
#include "game/meta/rewards/content_items.h"
#include "game/meta/rewards/content_service.h"
#include "game/meta/rewards/reward.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "gui/helpers/reward_popup_helper.h"
#include "gui/popups/popup_flow_states.h"
#include "gui/popups/reward_cards.h"

namespace gui::popups {

namespace CachedServices = game::services::CachedServices;
using game::services::SequencerState;

void ChestPopupSoundsPlayer::Describe(engine::Schema<ChestPopupSoundsPlayer>& schema) {
    schema.Field("chestSounds", &ChestPopupSoundsPlayer::chestSounds);
}

void ChestPopupSoundsPlayer::Initialize() {
    SoundConfigsPlayer::Initialize();
    SetSoundsDictionary(chestSounds);
}

// Updates come at uneven moments, so the test is for reaching the threshold, not for hitting it.
// With 0.6 and updates at 0.58, 0.63 and 0.68, Reached runs at 0.63 and again at 0.68.
void ThresholdStateDispatcher::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& state) {
    if (state.normalizedTime >= exitNormalizedTime) {
        Reached();
    }
}

// The body is visible only in this file, so a dispatcher described elsewhere would need it moved
// to the header. The field is private to the base, which is why the derived classes describe it
// through this helper.
template <class Dispatcher>
void ThresholdStateDispatcher::DescribeThreshold(engine::Schema<Dispatcher>& schema) {
    schema.Field("exitNormalizedTime", &ThresholdStateDispatcher::exitNormalizedTime);
}

void ChestOpenedDispatcher::Describe(engine::Schema<ChestOpenedDispatcher>& schema) {
    DescribeThreshold(schema);
}

void ChestDisappearedDispatcher::Describe(engine::Schema<ChestDisappearedDispatcher>& schema) {
    DescribeThreshold(schema);
}

void RewardDisappearedDispatcher::Describe(engine::Schema<RewardDisappearedDispatcher>& schema) {
    DescribeThreshold(schema);
}

void ChestAnimation::Describe(engine::Schema<ChestAnimation>& schema) {
    schema.Field("chestAnimator", &ChestAnimation::chestAnimator)
        .Field("overridenSoundsPlayer", &ChestAnimation::overridenSoundsPlayer);
}

namespace {

// The chest comes into sight with its sounds, and the state closes once its appearing animation is over.
class ShowState final : public SequencerState {
public:
    explicit ShowState(ChestPopupFlow& flow) : flow(flow) {}

    void OnEnter() override {
        SequencerState::OnEnter();
        engine::SceneObject& chest = flow.chestAnimator->Object();
        // Until now the chest sat under the inactive hidden container, so this move is what brings
        // it into view.
        MoveTo(chest, *flow.contentContainer);
        chest.SetAsFirstSibling();
        appeared.Subscribe(flow.chestAnimator, this, &ShowState::HandleAppeared);
        flow.soundsPlayer->PlaySound(ChestPopupSoundsIds::ShowSound);
        flow.soundsPlayer->StartSound(ChestPopupSoundsIds::IdleSound);
    }

    void OnExit() override {
        appeared.Unsubscribe(this, &ShowState::HandleAppeared);
        SequencerState::OnExit();
    }

private:
    void HandleAppeared() { CloseState(); }

    ChestPopupFlow& flow;
    DispatcherSubscription<ChestAppearedDispatcher, &ChestAppearedDispatcher::OnChestAppeared> appeared;
};

// The chest waits for the tap that opens it.
class IdleChestState final : public ParkedButtonState {
public:
    explicit IdleChestState(ChestPopupFlow& flow)
        : ParkedButtonState(flow.openChestButton, flow.contentContainer, flow.hiddenContainer) {}
};

// The lid opens; at the dispatcher's moment the cards are laid out with their count.
class OpenState final : public SequencerState {
public:
    explicit OpenState(ChestPopupFlow& flow) : flow(flow) {}

    void OnEnter() override {
        SequencerState::OnEnter();
        // Subscribing before the trigger is set means the opening moment cannot pass unheard.
        opened.Subscribe(flow.chestAnimator, this, &OpenState::HandleOpened);
        flow.chestAnimator->SetTrigger("opening");
        flow.soundsPlayer->PlaySound(ChestPopupSoundsIds::OpenSound);
    }

    void OnExit() override {
        opened.Unsubscribe(this, &OpenState::HandleOpened);
        SequencerState::OnExit();
    }

private:
    // The dispatcher raises its event on each update past its threshold. Closing the state ends
    // the subscription in OnExit, so the cards are laid out once.
    void HandleOpened() {
        flow.rewardCardsGroupAnimator->Object().SetActive(true);
        for (IChestRewardItem* card : flow.rewardCards) {
            MoveTo(card->Object(), *flow.rewardCardsContainer);
        }
        if (flow.itemsRemaningText) {
            // This counts cards, not the amounts on them: a chest with three entries reads "3",
            // however much each one grants.
            flow.itemsRemaningText->SetText(std::to_string(flow.rewardCards.size()));
        }
        CloseState();
    }

    ChestPopupFlow& flow;
    DispatcherSubscription<ChestOpenedDispatcher, &ChestOpenedDispatcher::OnChestOpened> opened;
};

// A ship unlock shows once more in its own popup, and the flow waits for it to close.
class BigRewardState final : public SequencerState {
public:
    explicit BigRewardState(std::shared_ptr<game::meta::Reward> reward) : reward(std::move(reward)) {}

    void OnEnter() override {
        SequencerState::OnEnter();
        // Without a ship unlock there is no popup to wait for, so the state closes while still
        // being entered and the flow goes on to the collect button.
        if (!reward) {
            CloseState();
            return;
        }
        // The reward popup may close after the flow has been stopped and this state destroyed, so
        // the callback holds a Ref and tests it.
        engine::Ref<BigRewardState> self = *this;
        gui::helpers::RewardPopupHelper::ShowPopupForSingleReward(reward, [self] {
            if (self) {
                self->CloseState();
            }
        });
    }

private:
    std::shared_ptr<game::meta::Reward> reward;
};

// The cards wait for the collect tap, which is also reported to analytics.
class IdleRewardsState final : public ParkedButtonState {
public:
    explicit IdleRewardsState(ChestPopupFlow& flow)
        : ParkedButtonState(flow.collectButton, flow.contentContainer, flow.hiddenContainer) {}

protected:
    // The base handler is not called, so this override has to close the state itself or the flow
    // would stay here.
    void HandleClick() override {
        game::analytics::SendAnalyticsEvent("chest_weapon_clicked");
        CloseState();
    }
};

}  // namespace

ChestPopupFlow::~ChestPopupFlow() {
    Deinitialize();
}

// The public fields must be filled before this call: the big reward and final states are handed
// their values now, and the first state starts before it returns. Other states keep a reference to
// this flow, so it must stay at one address while the sequencer runs.
void ChestPopupFlow::Initialize() {
    sequencer = game::services::FlowSequencer::Create(SequencerAlias);
    rewardCardsGroupAnimator->Object().SetActive(false);
    auto& show = sequencer->CreateState<ShowState>("show_state", *this);
    auto& idleChest = sequencer->CreateState<IdleChestState>("idle_chest_state", *this);
    auto& open = sequencer->CreateState<OpenState>("open_state", *this);
    auto& big = sequencer->CreateState<BigRewardState>("big_reward_state", bigReward);
    auto& idleRewards = sequencer->CreateState<IdleRewardsState>("idle_rewards_state", *this);
    // No transition leads on from here; the chain ends with onFinishedCallback.
    auto& final = sequencer->CreateState<
        DisappearingState<ChestDisappearedDispatcher, &ChestDisappearedDispatcher::OnChestDisappeared>>(
        "final_state", chestAnimator, "disappear", onFinishedCallback, rewardCardsGroupAnimator);
    show.GoesTo(idleChest);
    idleChest.GoesTo(open);
    open.GoesTo(big);
    big.GoesTo(idleRewards);
    idleRewards.GoesTo(final);
    // Entering the first state comes last, once every transition it may lead to is in place.
    sequencer->SetState(show);
}

void ChestPopupFlow::Deinitialize() {
    if (sequencer) {
        // Moving the pointer out empties the member before Stop runs, so a nested or repeated call
        // finds nothing to do, while the local copy keeps the sequencer alive until Stop returns.
        const auto stopped = std::move(sequencer);
        stopped->Stop();
    }
}

void ChestPopup::Describe(engine::Schema<ChestPopup>& schema) {
    schema.Base<game::services::UiBaseItem>()
        .Field("hiddenContainer", &ChestPopup::hiddenContainer)
        .Field("contentContainer", &ChestPopup::contentContainer)
        .Field("rewardCardsGroupAnimator", &ChestPopup::rewardCardsGroupAnimator)
        .Field("rewardCardsContainer", &ChestPopup::rewardCardsContainer)
        .Field("openChestButton", &ChestPopup::openChestButton)
        .Field("collectButton", &ChestPopup::collectButton)
        .Field("itemsRemaningText", &ChestPopup::itemsRemaningText)
        .Field("cardTemplateHolder", &ChestPopup::cardTemplateHolder)
        .Field("chestSoundsPlayer", &ChestPopup::chestSoundsPlayer);
}

void ChestPopup::Initialize(const std::string& itemAlias,
                            const std::shared_ptr<ChestPopupSettings>& settings) {
    UiItem::Initialize(itemAlias, settings);
    chestReward = ItemSettings().chestReward;
    if (!chestReward) {
        throw RewardPopupException("Reward is null");
    }
    // The order of these calls matters: the template holder must be ready before cards are looked
    // up, and the hidden container must be inactive before the chest and cards are created in it,
    // or they would show too early.
    cardTemplateHolder->Initialize();
    HideContent();
    LoadChestAnimation();
    SetupRewardsForItems();
    chestPopupFlow = std::make_unique<ChestPopupFlow>();
    ChestPopupFlow& flow = *chestPopupFlow;
    flow.chestAnimator = chestAnimator;
    for (const auto& card : rewardItems) {
        // The flow gets plain pointers; rewardItems keeps the cards, so it must not be cleared
        // while the flow runs.
        flow.rewardCards.push_back(card.Get());
    }
    flow.bigReward = bigReward;
    flow.contentContainer = contentContainer;
    flow.hiddenContainer = hiddenContainer;
    flow.rewardCardsGroupAnimator = rewardCardsGroupAnimator;
    flow.rewardCardsContainer = rewardCardsContainer;
    flow.openChestButton = openChestButton;
    flow.collectButton = collectButton;
    flow.soundsPlayer = chestSoundsPlayer;
    flow.itemsRemaningText = itemsRemaningText;
    flow.onFinishedCallback = {this, &ChestPopup::CollectRewardAndClose};
    // This enters the first state at once, so the flow has to be complete by now.
    flow.Initialize();
}

void ChestPopup::HideContent() {
    hiddenContainer->SetActive(false);
    // Both buttons wait out of sight until their states need them. Keeping the local transform
    // preserves their placement relative to the parent.
    collectButton->Object().SetParent(hiddenContainer.Get(), engine::Keep::Local);
    openChestButton->Object().SetParent(hiddenContainer.Get(), engine::Keep::Local);
}

void ChestPopup::LoadChestAnimation() {
    const game::meta::ChestData* data = ItemSettings().chestData;
    if (!data) {
        throw ChestPopupException("Chest data not found");
    }
    // The link is kept in a member because the loaded template is held through it until
    // UnloadChestAnimation disposes of it.
    chestAnimatorAssetReference = data->chestUIOpenAnimationAsset;
    const auto chestTemplate = chestAnimatorAssetReference.GetAsset<engine::SceneObject>();
    chestAnimationObject = game::services::ObjectCreator::CreateObject(chestTemplate, hiddenContainer.Get());
    // The copy was created under the inactive hidden container, so a search that skipped inactive
    // objects would miss its animator.
    chestAnimator = chestAnimationObject->GetComponentInChildren<engine::Animator>(engine::Inactive::Include);
    if (!chestAnimator) {
        throw ChestPopupException("Chest animation has no animator");
    }
    if (!chestSoundsPlayer) {
        throw ChestPopupException("ChestPopupSoundsPlayer not found");
    }
    chestSoundsPlayer->Initialize();
}

// The card of each entry in the reward's order; the last ship unlock is shown again on its own.
void ChestPopup::SetupRewardsForItems() {
    using namespace game::meta;
    // Clearing it first keeps a ship unlock of an earlier chest from showing again when the new
    // one has none.
    bigReward = nullptr;
    for (const ContentReward& entry : chestReward->Items()) {
        const IContentItem& item = ItemOf(entry);
        const engine::Template<IChestRewardItem>* cardTemplate = cardTemplateHolder->TemplateFor(item);
        if (!cardTemplate) {
            throw ChestPopupException("Unknown item type " + KindName(entry));
        }
        // Each unlock starts a new Reward, so with two of them in the chest the second replaces
        // the first. The lookup compares addresses to find this very item in the content service,
        // not merely one like it.
        if (const auto* unlock = AsKind<TankUnlockItem>(item)) {
            bigReward = std::make_shared<Reward>();
            bigReward->AddItem(CachedServices::Content()->FindContentItem(
                                   [unlock](const IContentItem& candidate) { return &candidate == unlock; }),
                               1);
            bigReward->SortItems();
        }
        // A ship unlock gets its ordinary card as well, besides its own popup.
        rewardItems.emplace_back(CreateRewardItem(*cardTemplate, entry));
    }
}

IChestRewardItem& ChestPopup::CreateRewardItem(const engine::Template<IChestRewardItem>& cardTemplate,
                                               const game::meta::ContentReward& entry) {
    // The card comes from the main menu pool, and DestroyRewardItems has to name the same pool
    // when it gives the card back. LoadContent is likewise matched by UnloadContent there.
    IChestRewardItem& card = *game::services::ObjectCreator::CreateObject(
        cardTemplate, hiddenContainer.Get(), game::services::PoolHolder::MainMenuPool());
    card.Initialize(entry);
    card.LoadContent();
    return card;
}

void ChestPopup::OnShow() {
    UiItem::OnShow();
    if (const auto& onShow = ItemSettings().onShow) {
        onShow();
    }
    game::analytics::SendAnalyticsEvent("chest_opened");
}

void ChestPopup::OnHidden() {
    UiItem::OnHidden();
    if (chestSoundsPlayer) {
        chestSoundsPlayer->Deinitialize();
    }
    // Destroying the flow stops its sequencer. This must precede the next two calls, because the
    // states still point to the cards and the chest's animator.
    chestPopupFlow.reset();
    DestroyRewardItems();
    UnloadChestAnimation();
    // The caller hears of the hiding last, when the cards and the animation have already been
    // released.
    if (const auto& onHidden = ItemSettings().onHidden) {
        onHidden();
    }
}

void ChestPopup::DestroyRewardItems() {
    for (const auto& card : rewardItems) {
        // A Ref is empty if its card has been destroyed in the meantime; such entries are skipped.
        if (card) {
            card->UnloadContent();
            game::services::ObjectCreator::DestroyObject(card->Object(),
                                                         game::services::PoolHolder::MainMenuPool());
        }
    }
    rewardItems.clear();
}

void ChestPopup::UnloadChestAnimation() {
    if (chestAnimationObject) {
        // The copy goes before the asset link it was made from is disposed of. Resetting the
        // members afterwards lets a second call pass without destroying anything twice.
        chestAnimationObject->Destroy();
    }
    chestAnimationObject = {};
    chestAnimator = {};
    chestAnimatorAssetReference.Dispose();
    chestAnimatorAssetReference = {};
}

// The flow calls this as its onFinishedCallback. Nothing is granted or hidden here: the owner is
// asked to close the popup, and the cleanup follows in OnHidden.
void ChestPopup::CollectRewardAndClose() {
    if (const auto& onCloseRequested = ItemSettings().onCloseRequested) {
        onCloseRequested();
    }
}

}  // namespace gui::popups

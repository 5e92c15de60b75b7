/*
 * Runs the reward popups: one entry shown by itself, a custom picture with words, and a group of
 * cards. Initialize checks the reward, parks the collect button in the inactive hidden container,
 * prepares what is displayed and starts a flow whose states take turns on a sequencer. The last
 * state only asks the caller to close the popup; OnHidden then stops the flow and gives up what
 * was loaded. Chests, new ships and the end of ads leave the group for popups of their own, queued
 * by alias. Flows keep references to the popup's objects, so their fields have to be filled before
 * they start.
 */
#include "gui/popups/reward_popups.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/meta/rewards/content_items.h"
#include "game/meta/rewards/reward.h"
#include "game/services/object_creator.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "gui/helpers/reward_popup_helper.h"
#include "gui/menus/content_item_view.h"
#include "gui/popups/chest_popup.h"
#include "gui/popups/popup_flow_states.h"
#include "gui/popups/reward_cards.h"
#include "gui/popups/reward_views.h"

namespace gui::popups {
namespace {

using game::meta::ContentReward;
using game::meta::ItemOf;
using game::meta::KindName;

// Logs the message twice, bare and then with a prefix, and returns, so the caller goes on with the
// reward it has.
void LogNotCrash(const std::string& message) {
    engine::LogError(message);
    engine::LogError("Logged exception: " + message);
}

// Zero stands both for an entry that has no count and for a count of zero; ShowPlainItem hides the
// label for either.
int CountOf(const ContentReward& entry) {
    const auto* countable = std::get_if<game::meta::CountableContentReward>(&entry);
    return countable ? countable->count : 0;
}

}  // namespace

// Null is tested first because the later checks call into the reward. Once this returns, there is
// a first entry to read.
void RewardPopupException::ThrowIfInvalidReward(const std::shared_ptr<game::meta::Reward>& reward) {
    if (!reward) {
        throw RewardPopupException("Reward is null");
    }
    if (reward->IsEmpty()) {
        throw RewardPopupException("No containing items");
    }
    if (reward->ItemsCount() > 1) {
        LogNotCrash(
            "[IMPORTANT ERROR LOG, NOT CRASH] Trying to show single reward popup for multiple containing "
            "items");
    }
}

// Mirrors the single-reward check with the count test reversed: two entries pass silently, one is
// logged and still shown, none throws.
void MultipleRewardPopupException::ThrowIfInvalidReward(const std::shared_ptr<game::meta::Reward>& reward) {
    if (!reward) {
        throw MultipleRewardPopupException("Reward is null");
    }
    if (reward->IsEmpty()) {
        throw MultipleRewardPopupException("No containing items");
    }
    if (reward->ItemsCount() == 1) {
        LogNotCrash(
            "[IMPORTANT ERROR LOG, NOT CRASH] Trying to show multiple reward popup for single containing "
            "items");
    }
}

namespace {

using game::services::SequencerState;

// The entry's appearing animation; the state closes once it is over.
class RewardShowState final : public SequencerState {
public:
    // The state keeps a reference, not a copy, so the flow has to outlive it; the flow's
    // destructor stops the sequencer for that reason.
    explicit RewardShowState(RewardPopupFlow& flow) : flow(flow) {}

    void OnEnter() override {
        SequencerState::OnEnter();
        // Subscribed before the trigger is set, so the end of the animation cannot be reported
        // while nobody listens.
        appeared.Subscribe(flow.rewardAnimator, this, &RewardShowState::CloseState);
        flow.rewardAnimator->SetTrigger("open");
    }

    void OnExit() override {
        // Pairs with the subscription in OnEnter, so a later report from the same animator no
        // longer reaches a state that has been left.
        appeared.Unsubscribe(this, &RewardShowState::CloseState);
        SequencerState::OnExit();
    }

private:
    RewardPopupFlow& flow;
    DispatcherSubscription<RewardAppearedDispatcher, &RewardAppearedDispatcher::OnRewardAppeared> appeared;
};

}  // namespace

RewardPopupFlow::~RewardPopupFlow() {
    // Stops the states while the members they refer to still exist.
    Deinitialize();
}

// Needs the animator, containers, button and callback set beforehand, since they are handed to the
// states as these are created.
void RewardPopupFlow::Initialize() {
    sequencer = game::services::FlowSequencer::Create(SequencerAlias);
    auto& show = sequencer->CreateState<RewardShowState>("show_state", *this);
    auto& idle = sequencer->CreateState<ParkedButtonState>("idle_reward_state", collectButton,
                                                           contentContainer, hiddenContainer);
    auto& final = sequencer->CreateState<
        DisappearingState<RewardDisappearedDispatcher, &RewardDisappearedDispatcher::OnRewardDisappeared>>(
        "final_state", rewardAnimator, "close", onFinishedCallback);
    show.GoesTo(idle);
    idle.GoesTo(final);
    // Starting comes last: a state that closes needs its successor already linked.
    sequencer->SetState(show);
}

void RewardPopupFlow::Deinitialize() {
    if (sequencer) {
        // The member is emptied before Stop, so a call that comes back here during Stop finds
        // nothing to do, and the local pointer keeps the sequencer alive until Stop returns. A
        // second call later is harmless for the same reason.
        const auto stopped = std::move(sequencer);
        stopped->Stop();
    }
}

// The view, icon, count and name may be left unset in a template, as the code tests them before
// use. The hidden container, collect button and animator are used without a test and have to be
// set.
void RewardPopup::Describe(engine::Schema<RewardPopup>& schema) {
    schema.Base<game::services::UiBaseItem>()
        .Field("hiddenContainer", &RewardPopup::hiddenContainer)
        .Field("contentContainer", &RewardPopup::contentContainer)
        .Field("rewardView", &RewardPopup::rewardView)
        .Field("itemIcon", &RewardPopup::itemIcon)
        .Field("itemCount", &RewardPopup::itemCount)
        .Field("itemName", &RewardPopup::itemName)
        .Field("collectButton", &RewardPopup::collectButton)
        .Field("rewardAnimator", &RewardPopup::rewardAnimator);
}

void RewardPopup::Initialize(const std::string& itemAlias,
                             const std::shared_ptr<RewardPopupSettings>& settings) {
    UiItem::Initialize(itemAlias, settings);
    const auto& reward = ItemSettings().reward;
    // The button is parked before the reward is checked, so it is out of sight even when the check
    // throws.
    hiddenContainer->SetActive(false);
    MoveTo(collectButton->Object(), *hiddenContainer);
    RewardPopupException::ThrowIfInvalidReward(reward);
    // The check above rules out an empty reward, so front() is valid. With three entries, the
    // second and third are not displayed.
    const ContentReward& entry = reward->Items().front();
    if (rewardView) {
        rewardView->Initialize(ItemSettings().soundManager);
        // The rank is optional and reaches the view before the entry does.
        if (const std::optional<int> rank = ItemSettings().rank) {
            rewardView->SetRank(*rank);
        }
        rewardView->TrySetContentReward(entry);
    } else {
        ShowPlainItem(entry);
    }
    // A new flow for each Initialize; assigning it destroys any earlier one, which stops that
    // one's sequencer before the new one starts.
    rewardPopupFlow = std::make_unique<RewardPopupFlow>();
    rewardPopupFlow->rewardAnimator = rewardAnimator;
    rewardPopupFlow->contentContainer = contentContainer;
    rewardPopupFlow->hiddenContainer = hiddenContainer;
    rewardPopupFlow->collectButton = collectButton;
    // Bound to this popup, so the flow must not outlast it; OnHidden drops the flow.
    rewardPopupFlow->onFinishedCallback = {this, &RewardPopup::ClosePopup};
    rewardPopupFlow->Initialize();
}

// Fallback for templates without a reward view. Each of the three parts is filled only if the
// template has it.
void RewardPopup::ShowPlainItem(const ContentReward& entry) {
    const game::meta::IContentItem& item = ItemOf(entry);
    if (itemIcon) {
        // Kept in a member so that OnHidden can dispose of it once the picture is no longer
        // displayed.
        itemIconLink = item.IconAssetLink();
        const auto loader = menus::GetIconLoader(item);
        // Without a loader or a link the image gets an empty sprite, so it does not keep the
        // picture of an earlier entry.
        itemIcon->SetSprite(loader && itemIconLink ? loader->LoadIcon(itemIconLink)
                                                   : engine::Asset<engine::Sprite>());
    }
    if (itemCount) {
        const int count = CountOf(entry);
        // A count of 25 shows "x25". An entry without a count yields 0, so the label is switched
        // off, and a later countable entry switches it on again.
        itemCount->Object().SetActive(count > 0);
        itemCount->SetText("x" + engine::FormatInteger(count));
    }
    if (itemName) {
        itemName->SetText(item.Name());
    }
}

void RewardPopup::OnShow() {
    UiItem::OnShow();
    if (const auto& onShow = ItemSettings().onShow) {
        onShow();
    }
    if (rewardView) {
        rewardView->OnShow();
    }
}

// The flow stops first, so no state acts on a popup that is being taken down. The caller hears of
// it last, after the link and the view have been released.
void RewardPopup::OnHidden() {
    UiItem::OnHidden();
    rewardPopupFlow.reset();
    itemIconLink.Dispose();
    if (rewardView) {
        rewardView->OnHidden();
    }
    if (const auto& onHidden = ItemSettings().onHidden) {
        onHidden();
    }
}

// Only passes the request on; the popup does not hide itself. Without a callback nothing happens
// here.
void RewardPopup::ClosePopup() {
    if (const auto& onCloseRequested = ItemSettings().onCloseRequested) {
        onCloseRequested();
    }
}

void CustomRewardPopup::Describe(engine::Schema<CustomRewardPopup>& schema) {
    schema.Base<game::services::UiBaseItem>()
        .Field("getButton", &CustomRewardPopup::getButton)
        .Field("rewardImage", &CustomRewardPopup::rewardImage)
        .Field("rewardDescription", &CustomRewardPopup::rewardDescription);
}

void CustomRewardPopup::OnShow() {
    UiItem::OnShow();
    rewardImage->SetSprite(ItemSettings().icon);
    rewardDescription->SetText(ItemSettings().rewardDescription);
    // Added on show and removed on hide, so showing the popup again does not make one click count
    // twice.
    getButton->OnClick.Add(this, &CustomRewardPopup::HandleGetButtonClicked);
}

void CustomRewardPopup::OnHidden() {
    getButton->OnClick.RemoveAll(this);
    UiItem::OnHidden();
}

void CustomRewardPopup::HandleGetButtonClicked() {
    if (const auto& close = ItemSettings().closeCallback) {
        close();
    }
}

namespace {

// The cards come into sight together.
class ShowRewardsState final : public SequencerState {
public:
    explicit ShowRewardsState(MultipleRewardPopupFlow& flow) : flow(flow) {
        // Runs when the state is created, not when it is entered, so the group is already inactive
        // before the flow starts.
        flow.groupRewardItemsAnimator->Object().SetActive(false);
    }

    void OnEnter() override {
        SequencerState::OnEnter();
        flow.groupRewardItemsAnimator->Object().SetActive(true);
        for (IChestRewardItem* card : flow.groupRewardItems) {
            // The cards were created under the hidden container; changing their parent is what
            // brings them into view.
            MoveTo(card->Object(), *flow.groupRewardItemsContainer);
        }
        // Closes at once without waiting for an animation, so the big rewards are requested during
        // the same step.
        CloseState();
    }

private:
    MultipleRewardPopupFlow& flow;
};

// Big rewards waiting for their popup, by alias: the UI manager shows one item per alias, so a second chest
// (or a second new ship) is shown only once the popup of the first is gone.
struct BigRewardQueues {
    // Each row pairs an alias with its waiting rewards. A vector, unlike a map, keeps the aliases
    // in the order in which they first appear.
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<game::meta::Reward>>>> byAlias;

    // Shows the first waiting reward and passes itself on as the closed callback. With A and B
    // waiting, A is taken out and shown, its closing shows B, and B's closing finds the row empty
    // and ends the chain.
    static void ShowNext(const std::shared_ptr<BigRewardQueues>& queues, size_t index) {
        auto& waiting = queues->byAlias[index].second;
        if (waiting.empty()) {
            return;
        }
        // Taken out of the row before the popup is requested, so the callback finds the next
        // reward and not this one again.
        auto reward = std::move(waiting.front());
        waiting.erase(waiting.begin());
        // The callback holds the shared pointer, which keeps the queues alive after the state has
        // closed. The index stays valid because rows are neither added nor removed once showing
        // begins.
        gui::helpers::RewardPopupHelper::ShowPopupForSingleReward(
            std::move(reward), [queues, index] { ShowNext(queues, index); });
    }
};

// Hands the big rewards to popups of their own.
class PostShowRewardsState final : public SequencerState {
public:
    explicit PostShowRewardsState(MultipleRewardPopupFlow& flow) : flow(flow) {}

    // Every big reward is requested at once, in the reward's order, unless its alias is taken by an earlier
    // one; nothing waits for them.
    void OnEnter() override {
        SequencerState::OnEnter();
        // Shared by the popup-closed callbacks of every alias; the state closes before any of them runs.
        auto queues = std::make_shared<BigRewardQueues>();
        // Grouping example: chest 1, ship, chest 2 under two aliases give the rows {chest 1, chest
        // 2} and {ship}. Chest 1 and the ship are requested now, chest 2 when the popup of chest 1
        // closes.
        for (const auto& reward : flow.bigRewards) {
            const std::string alias = gui::helpers::RewardPopupHelper::SingleRewardAlias(*reward);
            auto found = std::ranges::find(queues->byAlias, alias, [](const auto& row) { return row.first; });
            if (found == queues->byAlias.end()) {
                queues->byAlias.emplace_back(alias, std::vector<std::shared_ptr<game::meta::Reward>>{});
                // Adding a row may move the vector's storage, so the iterator is taken again.
                found = std::prev(queues->byAlias.end());
            }
            found->second.push_back(reward);
        }
        // A separate pass after the grouping, because ShowNext holds a reference into the rows
        // that adding another could invalidate.
        for (size_t index = 0; index < queues->byAlias.size(); ++index) {
            BigRewardQueues::ShowNext(queues, index);
        }
        CloseState();
    }

private:
    MultipleRewardPopupFlow& flow;
};

// The cards close and the popup asks to be closed; the flow rests here until it is stopped.
class MultipleFinalState final : public SequencerState {
public:
    explicit MultipleFinalState(MultipleRewardPopupFlow& flow) : flow(flow) {}

    void OnEnter() override {
        SequencerState::OnEnter();
        flow.groupRewardItemsAnimator->SetTrigger("close");
        // Keep this call last: a caller that hides the popup straight away leads to OnHidden,
        // which destroys the flow this state refers to.
        if (flow.onCloseCallback) {
            flow.onCloseCallback();
        }
    }

private:
    MultipleRewardPopupFlow& flow;
};

}  // namespace

MultipleRewardPopupFlow::~MultipleRewardPopupFlow() {
    CleanupAndStop();
}

// Call it once all public fields are set: creating the first state already uses the cards'
// animator, and entering it moves the cards.
void MultipleRewardPopupFlow::BuildAndRun() {
    sequencer = game::services::FlowSequencer::Create(SequencerAlias);
    auto& show = sequencer->CreateState<ShowRewardsState>("show_rewards_state", *this);
    auto& post = sequencer->CreateState<PostShowRewardsState>("post_show_rewards_state", *this);
    auto& idle = sequencer->CreateState<ParkedButtonState>("idle_rewards_state", collectButton,
                                                           contentContainer, hiddenContainer);
    auto& final = sequencer->CreateState<MultipleFinalState>("final_rewards_state", *this);
    show.GoesTo(post);
    post.GoesTo(idle);
    idle.GoesTo(final);
    // The first two states close inside their own OnEnter, so the whole chain has to be linked
    // before the first is set.
    sequencer->SetState(show);
}

// Empties the member before stopping, as RewardPopupFlow does, so repeated or nested calls do
// nothing.
void MultipleRewardPopupFlow::CleanupAndStop() {
    if (sequencer) {
        const auto stopped = std::move(sequencer);
        stopped->Stop();
    }
}

void MultipleRewardPopup::Describe(engine::Schema<MultipleRewardPopup>& schema) {
    schema.Base<game::services::UiBaseItem>()
        .Field("hiddenContainer", &MultipleRewardPopup::hiddenContainer)
        .Field("contentContainer", &MultipleRewardPopup::contentContainer)
        .Field("groupRewardItemsContainer", &MultipleRewardPopup::groupRewardItemsContainer)
        .Field("groupRewardItemsAnimator", &MultipleRewardPopup::groupRewardItemsAnimator)
        .Field("collectButton", &MultipleRewardPopup::collectButton)
        .Field("cardTemplateHolder", &MultipleRewardPopup::cardTemplateHolder);
}

void MultipleRewardPopup::Initialize(const std::string& itemAlias,
                                     const std::shared_ptr<MultipleRewardPopupSettings>& settings) {
    UiItem::Initialize(itemAlias, settings);
    const auto& reward = ItemSettings().reward;
    // Unlike in RewardPopup, the check comes before anything in the popup is touched.
    MultipleRewardPopupException::ThrowIfInvalidReward(reward);
    // Builds the lookup tables that ConfigureReward reads below.
    cardTemplateHolder->Initialize();
    hiddenContainer->SetActive(false);
    MoveTo(collectButton->Object(), *hiddenContainer);
    // Has to run before the flow is filled, since the flow receives copies of both lists made
    // here.
    ConfigureReward(*reward);
    flow = std::make_unique<MultipleRewardPopupFlow>();
    flow->onCloseCallback = ItemSettings().onCloseRequested;
    flow->collectButton = collectButton;
    flow->hiddenContainer = hiddenContainer;
    flow->contentContainer = contentContainer;
    flow->groupRewardItemsContainer = groupRewardItemsContainer;
    flow->groupRewardItemsAnimator = groupRewardItemsAnimator;
    flow->bigRewards = bigRewards;
    for (const auto& card : groupRewardItems) {
        // Plain pointers: the flow reads them only on entering its first state, while the popup
        // still holds the cards.
        flow->groupRewardItems.push_back(card.Get());
    }
    flow->BuildAndRun();
}

// Cards for currencies and cards; chests, new ships and the end of ads go to popups of their own. A big
// reward holds the very entry of this reward, so a chest shows what it drew for this reward, which is what
// granting it applies.
void MultipleRewardPopup::ConfigureReward(const game::meta::Reward& reward) {
    using namespace game::meta;
    bigRewards.clear();
    groupRewardItems.clear();
    for (const ContentReward& entry : reward.Items()) {
        const IContentItem& item = ItemOf(entry);
        // These kinds get no card; each is wrapped in a reward with a single entry, the form the
        // single-reward popup expects.
        if (AsKind<ChestItem>(item) || AsKind<TankUnlockItem>(item) || AsKind<LockAdsItem>(item)) {
            auto bigReward = std::make_shared<Reward>();
            bigReward->AddEntry(entry);
            bigRewards.push_back(std::move(bigReward));
            continue;
        }
        // Gun unlocks have no card here.
        const auto* cardTemplate =
            AsKind<IWeaponUnlockItem>(item) ? nullptr : cardTemplateHolder->TemplateFor(item);
        // Reached for gun unlocks and for each kind the holder has no card for.
        if (!cardTemplate) {
            throw MultipleRewardPopupException("Unknown item type " + KindName(entry));
        }
        // Created under the inactive container, so the card stays unseen until the flow moves it.
        // DestroyCards has to return it to this same pool.
        IChestRewardItem& card = *game::services::ObjectCreator::CreateObject(
            *cardTemplate, hiddenContainer.Get(), game::services::PoolHolder::MainMenuPool());
        // The entry comes first, because it decides what LoadContent has to load.
        card.Initialize(entry);
        card.LoadContent();
        groupRewardItems.emplace_back(card);
    }
}

void MultipleRewardPopup::OnShow() {
    UiItem::OnShow();
    if (const auto& onShow = ItemSettings().onShow) {
        onShow();
    }
}

// Here the caller is told first, while the cards still exist, and the base class is called last.
void MultipleRewardPopup::OnHidden() {
    if (const auto& onHidden = ItemSettings().onHidden) {
        onHidden();
    }
    DestroyCards();
    // Does not cancel big rewards still waiting for their popup: the queues hold their own shared
    // pointers, so these appear even after this popup is gone.
    bigRewards.clear();
    flow.reset();
    UiItem::OnHidden();
}

void MultipleRewardPopup::DestroyCards() {
    for (const auto& card : groupRewardItems) {
        if (card) {
            // Content is released before the object returns to the pool, so a pooled card does not
            // hold on to what it displayed. Empty references are skipped.
            card->UnloadContent();
            game::services::ObjectCreator::DestroyObject(card->Object(),
                                                         game::services::PoolHolder::MainMenuPool());
        }
    }
    // Leaves nothing for a second call to return to the pool again.
    groupRewardItems.clear();
}

}  // namespace gui::popups

#include "gui/popups/reward_popups.h"

#include "engine/core/log.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "game/meta/rewards/reward.h"
#include "gui/menus/content_item_view.h"
#include "gui/popups/reward_views.h"

namespace gui::popups {
namespace {

using game::meta::IContentReward;

void LogNotCrash(const std::string& message) {
    engine::LogError(message);
    engine::LogError("Logged exception: " + message);
}

int CountOf(const IContentReward& entry) {
    const auto* countable = dynamic_cast<const game::meta::CountableContentReward*>(&entry);
    return countable ? countable->Count() : 0;
}

}  // namespace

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

void RewardPopup::Describe(engine::Schema<RewardPopup>& schema) {
    schema.Base<game::services::UiBaseItem>()
        .Field("rewardView", &RewardPopup::rewardView)
        .Field("itemView", &RewardPopup::itemView)
        .Field("collectButton", &RewardPopup::collectButton);
}

void RewardPopup::Initialize(const std::string& itemAlias,
                             const std::shared_ptr<IRewardPopupSettings>& settings) {
    UiItem::Initialize(itemAlias, settings);
    closeRequested = false;
    const auto& reward = ItemSettings().Reward();
    RewardPopupException::ThrowIfInvalidReward(reward);
    const IContentReward& entry = *reward->Items().front();
    if (rewardView) {
        rewardView->Initialize(ItemSettings().SoundManager());
        if (const std::optional<int> rank = ItemSettings().Rank()) {
            rewardView->SetRank(*rank);
        }
        rewardView->TrySetContentReward(entry);
    } else {
        itemView->Show(entry.ContentItem(), CountOf(entry));
    }
}

void RewardPopup::OnShow() {
    UiItem::OnShow();
    if (const auto& onShow = ItemSettings().OnShow()) {
        onShow();
    }
    collectButton->OnClick.Add(this, &RewardPopup::ClosePopup);
    if (rewardView) {
        rewardView->OnShow();
    }
}

void RewardPopup::OnHidden() {
    collectButton->OnClick.RemoveAll(this);
    UiItem::OnHidden();
    if (rewardView) {
        rewardView->OnHidden();
    }
    if (const auto& onHidden = ItemSettings().OnHidden()) {
        onHidden();
    }
}

// A second tap while the popup hides asks nothing more.
void RewardPopup::ClosePopup() {
    if (closeRequested) {
        return;
    }
    closeRequested = true;
    if (const auto& onCloseRequested = ItemSettings().OnCloseRequested()) {
        onCloseRequested();
    }
}

void MultipleRewardPopup::Describe(engine::Schema<MultipleRewardPopup>& schema) {
    schema.Base<game::services::UiBaseItem>()
        .Field("itemsContainer", &MultipleRewardPopup::itemsContainer)
        .Field("itemTemplate", &MultipleRewardPopup::itemTemplate)
        .Field("collectButton", &MultipleRewardPopup::collectButton);
}

void MultipleRewardPopup::Initialize(const std::string& itemAlias,
                                     const std::shared_ptr<IMultipleRewardPopupSettings>& settings) {
    UiItem::Initialize(itemAlias, settings);
    closeRequested = false;
    const auto& reward = ItemSettings().Reward();
    MultipleRewardPopupException::ThrowIfInvalidReward(reward);
    for (const auto& entry : reward->Items()) {
        itemTemplate.Instantiate(itemsContainer.Get()).Show(entry->ContentItem(), CountOf(*entry));
    }
}

void MultipleRewardPopup::OnShow() {
    UiItem::OnShow();
    if (const auto& onShow = ItemSettings().OnShow()) {
        onShow();
    }
    collectButton->OnClick.Add(this, &MultipleRewardPopup::ClosePopup);
}

void MultipleRewardPopup::OnHidden() {
    collectButton->OnClick.RemoveAll(this);
    UiItem::OnHidden();
    if (const auto& onHidden = ItemSettings().OnHidden()) {
        onHidden();
    }
}

void MultipleRewardPopup::ClosePopup() {
    if (closeRequested) {
        return;
    }
    closeRequested = true;
    if (const auto& onCloseRequested = ItemSettings().OnCloseRequested()) {
        onCloseRequested();
    }
}

}  // namespace gui::popups

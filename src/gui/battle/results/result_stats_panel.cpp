#include "gui/battle/results/result_stats_panel.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/services/ui/formatted_text_field.h"

namespace gui::battle::results {

void ResultStatsElement::Describe(engine::Schema<ResultStatsElement>& schema) {
    schema.Field("elementContainer", &ResultStatsElement::elementContainer)
        .Field("elementCountLabel", &ResultStatsElement::elementCountLabel)
        .Field("modifier", &ResultStatsElement::modifier)
        .Field("layouts", &ResultStatsElement::layouts);
}

void ResultStatsElement::Initialize(ResultStatsElementSettings settings) {
    resultStatsElementSettings = std::move(settings);
}

void ResultStatsElement::Configure() {
    const auto& settings = resultStatsElementSettings;
    const std::optional<int> bonus = settings.getElementBonus ? settings.getElementBonus() : std::nullopt;
    elementContainer->SetActive(bonus.has_value());
    if (bonus) {
        elementCountLabel->SetTextParameters(*bonus);
    }
    if (modifier) {
        const std::optional<int> value =
            settings.getElementModifier ? settings.getElementModifier() : std::nullopt;
        modifier->SetActive(value && *value > 0);
    }
}

void ResultStatsElement::RebuildLayouts() {
    for (const auto& layout : layouts) {
        if (layout) {
            layout->RebuildLayout();
        }
    }
}

void ResultStatsElement::Refresh() {
    Configure();
    RebuildLayouts();
    if (resultStatsElementSettings.onRewardsUpdated) {
        resultStatsElementSettings.onRewardsUpdated();
    }
}

void ResultTypeLabel::Describe(engine::Schema<ResultTypeLabel>& schema) {
    schema.Field("levelType", &ResultTypeLabel::levelType).Field("label", &ResultTypeLabel::label);
}

void ResultTypeLabel::SetActive(bool value) const {
    if (label) {
        label->SetActive(value);
    }
}

void ResultScreenChest::Describe(engine::Schema<ResultScreenChest>& schema) {
    schema.Field("collectButton", &ResultScreenChest::collectButton)
        .Field("chestIcon", &ResultScreenChest::chestIcon)
        .Field("videoIcon", &ResultScreenChest::videoIcon);
}

void ResultScreenChest::Initialize(engine::Action<> onNotAvailable) {
    onNotAvailableChests = std::move(onNotAvailable);
    collectButton->OnClick.Add(this, &ResultScreenChest::OnCollectClicked);
    isAlreadyOpened = false;
}

void ResultScreenChest::UpdateChest(const ResultScreenChestSettings& settings) {
    chestSettings = settings;
    Object().SetActive(settings.chestIsAvailable && !isAlreadyOpened);
    if (videoIcon) {
        videoIcon->SetActive(!settings.freeChestIsAvailable);
    }
    if (!settings.chestIsAvailable && !isAlreadyOpened && onNotAvailableChests) {
        onNotAvailableChests();
    }
}

void ResultScreenChest::OnCollectClicked() {
    OnChestOpen.Raise();
    isAlreadyOpened = true;
}

void ResultScreenChest::Deinitialize() {
    collectButton->OnClick.Remove(this, &ResultScreenChest::OnCollectClicked);
    isAlreadyOpened = false;
}

void ResultStatsPanel::Describe(engine::Schema<ResultStatsPanel>& schema) {
    schema.Field("softCurrencyElement", &ResultStatsPanel::softCurrencyElement)
        .Field("resultLabels", &ResultStatsPanel::resultLabels)
        .Field("rewardChest", &ResultStatsPanel::rewardChest)
        .Field("layouts", &ResultStatsPanel::layouts);
}

void ResultStatsPanel::Initialize(const ResultStatsPanelSettings& settings) {
    resultStatsPanelSettings = &settings;
    for (const ResultTypeLabel& label : resultLabels) {
        label.SetActive(false);
    }
    if (rewardChest) {
        rewardChest->Initialize({this, &ResultStatsPanel::HandleNoChest});
        if (settings.getResultScreenChestSettings) {
            rewardChest->UpdateChest(settings.getResultScreenChestSettings());
        } else {
            rewardChest->UpdateChest({});
        }
    }
    ConfigureSoftCurrency();
    RebuildLayouts();
}

void ResultStatsPanel::ConfigureSoftCurrency() {
    if (!softCurrencyElement) {
        return;
    }
    softCurrencyElement->Initialize({.onRewardAchieved = resultStatsPanelSettings->onRewardAchieved,
                                     .getElementBonus = resultStatsPanelSettings->getSoftCurrencyBonus});
    softCurrencyElement->Configure();
    softCurrencyElement->RebuildLayouts();
}

void ResultStatsPanel::RebuildLayouts() {
    for (const auto& layout : layouts) {
        if (layout) {
            layout->RebuildLayout();
        }
    }
}

void ResultStatsPanel::OnShow() {
    if (rewardChest) {
        rewardChest->OnChestOpen.Add(this, &ResultStatsPanel::HandleChestOpen);
    }
    if (resultStatsPanelSettings && resultStatsPanelSettings->rewardService) {
        resultStatsPanelSettings->rewardService->OnRewardCollected().Add(
            this, &ResultStatsPanel::HandleRewardCollected);
    }
}

void ResultStatsPanel::OnHidden() {
    if (rewardChest) {
        rewardChest->OnChestOpen.Remove(this, &ResultStatsPanel::HandleChestOpen);
        rewardChest->Deinitialize();
    }
    if (resultStatsPanelSettings && resultStatsPanelSettings->rewardService) {
        resultStatsPanelSettings->rewardService->OnRewardCollected().Remove(
            this, &ResultStatsPanel::HandleRewardCollected);
    }
    resultStatsPanelSettings = nullptr;
}

void ResultStatsPanel::HandleRewardAchieved(int multiplier) {
    if (resultStatsPanelSettings->onRewardAchieved) {
        resultStatsPanelSettings->onRewardAchieved(multiplier);
    }
    ConfigureSoftCurrency();
    RebuildLayouts();
    OnGetReward.Raise();
}

void ResultStatsPanel::HandleChestOpen() {
    OnChestOpened.Raise();
    if (resultStatsPanelSettings->onChestOpen) {
        resultStatsPanelSettings->onChestOpen();
    }
}

void ResultStatsPanel::HandleRewardCollected() {
    if (rewardChest && resultStatsPanelSettings->getResultScreenChestSettings) {
        rewardChest->UpdateChest(resultStatsPanelSettings->getResultScreenChestSettings());
    }
}

}  // namespace gui::battle::results

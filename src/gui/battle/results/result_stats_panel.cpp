/*
 * Runs the reward part of a result screen: the coins row, the x2 video button and the chest.
 * ResultStatsPanel drives the other components: its Initialize keeps a pointer to the screen's
 * settings and fills the parts, OnShow subscribes to them, and OnHidden undoes both, so the calls
 * go in that order. The chest decides whether the x2 button appears, because an update that finds
 * nothing to offer calls back into the panel, which enables the button. A payout travels from the
 * video button through the panel to the settings' callback, after which the coins are read again.
 */
#include "gui/battle/results/result_stats_panel.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/meta/rewards/content_items.h"
#include "game/services/ui/formatted_text_field.h"
#include "gui/helpers/gui_helper.h"

namespace gui::battle::results {

namespace {

// A row and the panel list the same kind of layouts, any of which the template may leave empty.
void RebuildEach(const std::vector<engine::Ref<engine::RectTransform>>& layouts) {
    for (const auto& layout : layouts) {
        if (layout) {
            layout->RebuildLayout();
        }
    }
}

}  // namespace

void ResultStatsElement::Describe(engine::Schema<ResultStatsElement>& schema) {
    schema.Field("elementContainer", &ResultStatsElement::elementContainer)
        .Field("elementCountLabel", &ResultStatsElement::elementCountLabel)
        .Field("modifier", &ResultStatsElement::modifier)
        .Field("layouts", &ResultStatsElement::layouts);
}

void ResultStatsElement::Initialize(ResultStatsElementSettings settings) {
    resultStatsElementSettings = std::move(settings);
}

// No value and zero differ here: without a value the row is hidden and its label keeps the old
// text, while a bonus of 0 shows the row with a 0. The badge is stricter and lights only above
// zero, so a modifier of 0 leaves it dark. A getter that was not set counts as no value.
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
    RebuildEach(layouts);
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
    helpers::SetActiveIfPresent(label, value);
}

void ResultScreenChest::Describe(engine::Schema<ResultScreenChest>& schema) {
    schema.Field("collectButton", &ResultScreenChest::collectButton)
        .Field("chestIcon", &ResultScreenChest::chestIcon)
        .Field("videoIcon", &ResultScreenChest::videoIcon);
}

void ResultStatsRvButton::Describe(engine::Schema<ResultStatsRvButton>& schema) {
    schema.Field("rewardedVideoButton", &ResultStatsRvButton::rewardedVideoButton)
        .Field("multiplierLabel", &ResultStatsRvButton::multiplierLabel);
}

// Can run again on the same button: the settings are replaced and the listener is removed before
// it is added, so one payout is still reported once. The button stays hidden until Enable.
void ResultStatsRvButton::Initialize(const ResultStatsRvButtonSettings& buttonSettings) {
    settings = buttonSettings;
    if (multiplierLabel) {
        multiplierLabel->SetText(std::to_string(settings.multiplier));
    }
    rewardedVideoButton->Initialize(settings.rvButtonSettings);
    rewardedVideoButton->Object().SetActive(false);
    rewardedVideoButton->OnRewardAchieved.RemoveAll(this);
    rewardedVideoButton->OnRewardAchieved.Add(this, &ResultStatsRvButton::HandleRewardAchieved);
}

void ResultStatsRvButton::Enable() {
    rewardedVideoButton->Object().SetActive(true);
}

void ResultStatsRvButton::Disable() {
    rewardedVideoButton->Object().SetActive(false);
}

void ResultStatsRvButton::Deinitialize() {
    if (rewardedVideoButton) {
        rewardedVideoButton->OnRewardAchieved.Remove(this, &ResultStatsRvButton::HandleRewardAchieved);
        rewardedVideoButton->Deinitialize();
    }
}

// Hidden first, so a second payout of the same showing cannot be asked for.
void ResultStatsRvButton::HandleRewardAchieved() {
    Disable();
    OnRewardAchieved.Raise();
}

void ResultScreenChest::Initialize(engine::Action<> onNotAvailable) {
    onNotAvailableChests = std::move(onNotAvailable);
    collectButton->OnClick.Add(this, &ResultScreenChest::OnCollectClicked);
    isAlreadyOpened = false;
}

// The chest holds the icon's link for as long as it shows the picture, so each update and the
// final Deinitialize dispose of it first.
void ResultScreenChest::ReleaseIcon() {
    if (chestSettings.chestIconAssetLink) {
        chestSettings.chestIconAssetLink.Dispose();
    }
}

void ResultScreenChest::UpdateChest(const ResultScreenChestSettings& settings) {
    // Has to come before chestSettings is overwritten, because afterwards the old link could no
    // longer be reached from here.
    ReleaseIcon();
    chestSettings = settings;
    Object().SetActive(settings.chestIsAvailable && !isAlreadyOpened);
    helpers::SetActiveIfPresent(videoIcon, !settings.freeChestIsAvailable);
    if (chestIcon) {
        chestIcon->SetSprite(settings.chestIconAssetLink
                                 ? settings.chestIconAssetLink.GetAsset<engine::Sprite>()
                                 : engine::Asset<engine::Sprite>{});
    }
    // An opened chest does not call back, so collecting it does not bring up the x2 button in its
    // place. Default settings on a fresh chest do: nothing is available and nothing was opened, so
    // the callback runs.
    if (!settings.chestIsAvailable && !isAlreadyOpened && onNotAvailableChests) {
        onNotAvailableChests();
    }
}

void ResultScreenChest::OnCollectClicked() {
    OnChestOpen.Raise();
    isAlreadyOpened = true;
}

void ResultScreenChest::Deinitialize() {
    ReleaseIcon();
    collectButton->OnClick.Remove(this, &ResultScreenChest::OnCollectClicked);
    isAlreadyOpened = false;
}

void ResultStatsPanel::Describe(engine::Schema<ResultStatsPanel>& schema) {
    schema.Field("totalExperienceElement", &ResultStatsPanel::totalExperienceElement)
        .Field("softCurrencyElement", &ResultStatsPanel::softCurrencyElement)
        .Field("rewardedVideoButton", &ResultStatsPanel::rewardedVideoButton)
        .Field("resultLabels", &ResultStatsPanel::resultLabels)
        .Field("rewardChest", &ResultStatsPanel::rewardChest)
        .Field("layouts", &ResultStatsPanel::layouts);
}

void ResultStatsPanel::Initialize(const ResultStatsPanelSettings& settings) {
    // Only the address is kept, so the settings must stay alive until OnHidden.
    resultStatsPanelSettings = &settings;
    for (const ResultTypeLabel& label : resultLabels) {
        label.SetActive(false);
    }
    if (rewardChest) {
        rewardChest->Initialize({this, &ResultStatsPanel::HandleNoChest});
    }
    if (rewardedVideoButton) {
        rewardedVideoButton->Initialize(settings.resultStatsRvButtonSettings);
        rewardedVideoButton->Disable();
    }
    // Comes after the video button is disabled: an update without a chest enables that button at
    // once through HandleNoChest, and a later Disable would hide it again. Without a getter the
    // chest receives default settings, which offer nothing, and the x2 button is shown.
    if (rewardChest) {
        rewardChest->UpdateChest(settings.getResultScreenChestSettings
                                     ? settings.getResultScreenChestSettings()
                                     : ResultScreenChestSettings{});
    }
    ConfigureSoftCurrency();
    RebuildLayouts();
}

// Runs at the start and again after a payout; getSoftCurrencyBonus is asked anew each time, so the
// row shows the amount of that moment.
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
    RebuildEach(layouts);
}

void ResultStatsPanel::HandleNoChest() {
    if (rewardedVideoButton) {
        rewardedVideoButton->Enable();
    }
}

void ResultStatsPanel::OnShow() {
    if (rewardedVideoButton) {
        rewardedVideoButton->OnRewardAchieved.Add(this, &ResultStatsPanel::HandleRvRewardAchieved);
    }
    if (rewardChest) {
        rewardChest->OnChestOpen.Add(this, &ResultStatsPanel::HandleChestOpen);
    }
    if (resultStatsPanelSettings && resultStatsPanelSettings->rewardService) {
        resultStatsPanelSettings->rewardService->OnRewardCollected().Add(
            this, &ResultStatsPanel::HandleRewardCollected);
    }
}

void ResultStatsPanel::OnHidden() {
    if (rewardedVideoButton) {
        rewardedVideoButton->OnRewardAchieved.Remove(this, &ResultStatsPanel::HandleRvRewardAchieved);
        rewardedVideoButton->Deinitialize();
    }
    if (rewardChest) {
        rewardChest->OnChestOpen.Remove(this, &ResultStatsPanel::HandleChestOpen);
        rewardChest->Deinitialize();
    }
    if (resultStatsPanelSettings && resultStatsPanelSettings->rewardService) {
        resultStatsPanelSettings->rewardService->OnRewardCollected().Remove(
            this, &ResultStatsPanel::HandleRewardCollected);
    }
    // Cleared last, since the unsubscribing above still takes the service from it. The handlers
    // count on it being set, so they are subscribed only between OnShow and OnHidden, and
    // Initialize has to come before OnShow.
    resultStatsPanelSettings = nullptr;
}

// The callback comes first, so that the bonus read next can include what it paid out; with the
// default multiplier it receives 2. OnGetReward goes last, when the row has already been
// refreshed.
void ResultStatsPanel::HandleRvRewardAchieved() {
    if (resultStatsPanelSettings->onRewardAchieved) {
        resultStatsPanelSettings->onRewardAchieved(rewardedVideoButton->Multiplier());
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

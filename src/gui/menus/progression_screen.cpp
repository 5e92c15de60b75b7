#include "gui/menus/progression_screen.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/meta/progression/progression_service.h"
#include "game/meta/progression/progression_services.h"
#include "gui/menus/content_item_view.h"
#include "gui/widgets/image_fill_progress_bar.h"

namespace gui::menus {

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool value) {
    if (object) {
        object->SetActive(value);
    }
}

float Share(int value, int start, int target) {
    return target > start ? static_cast<float>(value - start) / static_cast<float>(target - start) : 1.0f;
}

}  // namespace

// --- Prize looks ---

void ProgressionPrizeAnimator::Describe(engine::Schema<ProgressionPrizeAnimator>& schema) {
    schema.Field("collectMark", &ProgressionPrizeAnimator::collectMark)
        .Field("nextMark", &ProgressionPrizeAnimator::nextMark)
        .Field("receivedMark", &ProgressionPrizeAnimator::receivedMark);
}

std::string ProgressionPrizeAnimator::SetData(bool isAvailable, bool isCollected, bool isCurrent,
                                              bool isNext) {
    std::string trigger = "reset";
    if (!isAvailable && !isCollected && isNext) {
        trigger = "next";
    } else if (isAvailable && !isCollected && isCurrent) {
        trigger = "collect";
    } else if (isCollected) {
        trigger = "received";
    }
    Apply(trigger);
    return trigger;
}

std::string ProgressionPrizeAnimator::SetData(bool isAvailable, bool isCurrent, bool isNext) {
    std::string trigger = "received";
    if (!isAvailable && isNext) {
        trigger = "next";
    } else if (isAvailable && isCurrent) {
        trigger = "collect";
    } else if (isCurrent) {
        trigger = "reset";
    }
    Apply(trigger);
    return trigger;
}

void ProgressionPrizeAnimator::Apply(const std::string& trigger) {
    SetActive(collectMark, trigger == "collect");
    SetActive(nextMark, trigger == "next");
    SetActive(receivedMark, trigger == "received");
}

// --- ProgressionPrize ---

void ProgressionPrize::Describe(engine::Schema<ProgressionPrize>& schema) {
    schema.Field("prizeType", &ProgressionPrize::type)
        .Field("animator", &ProgressionPrize::animator)
        .Field("collectButton", &ProgressionPrize::collectButton)
        .Field("contentItemView", &ProgressionPrize::contentItemView)
        .Field("contentItemNameView", &ProgressionPrize::contentItemNameView)
        .Field("medalsCountText", &ProgressionPrize::medalsCountText)
        .Field("rankIcon", &ProgressionPrize::rankIcon)
        .Field("rankName", &ProgressionPrize::rankName);
}

void ProgressionPrize::Initialize(const ProgressionScreenSettings& screenSettings,
                                  const game::meta::IProgressData& data, int prizeLevel) {
    settings = &screenSettings;
    progressData = &data;
    level = prizeLevel;
    Refresh();
}

void ProgressionPrize::Refresh() {
    const game::meta::IProgressionService& progression = *settings->progressionService;
    const game::meta::IProgressionRewardsService& rewards = *settings->progressionRewardsService;
    ShowPrize();
    const bool reached = progression.MedalsCount() >= progressData->TargetMedalsCount();
    const bool collected = rewards.IsRewardCollected(level);
    const std::optional<int> pending = rewards.GetLastUncollectedRewardLevel();
    const bool isPending = pending && *pending >= level;
    currentTrigger = animator.SetData(reached, collected, isPending, progression.Level() == level);
    collectButton->SetInteractable(reached && !collected);
    if (medalsCountText) {
        medalsCountText->SetText(std::to_string(progressData->TargetMedalsCount()));
    }
}

void ProgressionPrize::ShowPrize() {
    contentItemView->Initialize(*settings->contentService);
    contentItemView->TrySetContentItemId(progressData->NextRewardId());
    if (contentItemNameView) {
        contentItemNameView->Initialize(*settings->contentService);
        contentItemNameView->TrySetContentItemId(progressData->NextRewardId(),
                                                 progressData->NextRewardCount());
    }
}

void ProgressionPrize::SetRank(const game::meta::RankConfig& rank, int counter) {
    if (rankIcon && rank.rankAssetsReference) {
        rankIcon->SetSprite(rank.rankAssetsReference->icon);
    }
    if (rankName) {
        rankName->SetTerm(rank.localizationNameKey);
    }
    (void)counter;
}

void ProgressionPrize::OnShow() {
    collectButton->OnClick.Add(this, &ProgressionPrize::HandleCollectButtonClick);
}

void ProgressionPrize::OnHidden() {
    collectButton->OnClick.RemoveAll(this);
    contentItemView->OnHidden();
    if (contentItemNameView) {
        contentItemNameView->OnHidden();
    }
}

void ProgressionPrize::HandleCollectButtonClick() {
    if (settings && settings->prizeCallbackSettings.onRewardCollected) {
        settings->prizeCallbackSettings.onRewardCollected(level);
    }
}

void EndlessProgressionPrize::Describe(engine::Schema<EndlessProgressionPrize>& schema) {
    schema.Base<ProgressionPrize>()
        .Field("progressBar", &EndlessProgressionPrize::progressBar)
        .Field("currentMedalsCountTexts", &EndlessProgressionPrize::currentMedalsCountTexts);
}

void EndlessProgressionPrize::Refresh() {
    const game::meta::IProgressionService& progression = *settings->progressionService;
    ShowPrize();
    const bool available = settings->progressionRewardsService->IsEndlessRewardAvailable();
    const bool next = progression.Level() == progression.MaxLevel() &&
                      progression.MedalsCount() >= progression.MaxMedalsCount();
    currentTrigger = animator.SetData(available, available, next);
    collectButton->SetInteractable(available);
    for (const auto& text : currentMedalsCountTexts) {
        text->SetText(std::to_string(progression.EndlessMedalsCount()));
    }
    if (progressBar) {
        progressBar->SetCurrentValue(
            Share(progression.EndlessMedalsCount(), 0, progressData->TargetMedalsCount()));
    }
    if (medalsCountText) {
        medalsCountText->SetText(
            engine::Format("{0}/{1}", progression.EndlessMedalsCount(), progressData->TargetMedalsCount()));
    }
    const int rank = std::max(progressData->Rank(), progression.Rank());
    SetRank(progression.GetRankConfig(rank),
            progression.ClampEndlessLevelCounter(progression.EndlessLevelCounter() + 1));
}

void EndlessProgressionPrize::HandleCollectButtonClick() {
    if (settings && settings->prizeCallbackSettings.onEndlessRewardCollected) {
        settings->prizeCallbackSettings.onEndlessRewardCollected();
    }
}

// --- ProgressionSegment ---

void SegmentTypedContainer::Describe(engine::Schema<SegmentTypedContainer>& schema) {
    schema.Field("type", &SegmentTypedContainer::type).Field("container", &SegmentTypedContainer::container);
}

void ProgressionSegment::Describe(engine::Schema<ProgressionSegment>& schema) {
    schema.Field("experienceProgressBar", &ProgressionSegment::experienceProgressBar)
        .Field("containersList", &ProgressionSegment::containersList);
}

engine::RectTransform& ProgressionSegment::LayoutRect() const {
    return *Object().GetComponent<engine::RectTransform>();
}

void ProgressionSegment::Initialize(const ProgressionScreenSettings& screenSettings, int segmentLevel,
                                    const engine::Template<ProgressionPrize>& prizeTemplate) {
    settings = &screenSettings;
    level = segmentLevel;
    const ProgressionSegmentType prizeType =
        prizeTemplate.PrototypeObject().GetComponent<ProgressionPrize>()->Type();
    const auto found = std::ranges::find_if(
        containersList, [&](const SegmentTypedContainer& entry) { return entry.type == prizeType; });
    if (found == containersList.end() || !found->container) {
        throw game::meta::ProgressionException(
            engine::Format("Couldn't find matching container for type {0}", engine::ToText(prizeType)));
    }
    progressionPrize = prizeTemplate.Instantiate(found->container.Get());
    progressionPrize->Initialize(screenSettings, settings->progressionService->GetProgressData(level), level);
    if (prizeType == ProgressionSegmentType::Big) {
        const game::meta::IProgressionService& progression = *settings->progressionService;
        progressionPrize->SetRank(progression.GetRankConfig(progression.GetProgressData(level).Rank()), 0);
    }
    Refresh();
}

void ProgressionSegment::Refresh() {
    const game::meta::IProgressionService& progression = *settings->progressionService;
    const game::meta::IProgressData& data = progression.GetProgressData(level);
    experienceProgressBar->SetCurrentValue(
        Share(progression.MedalsCount(), data.StartMedalsCount(), data.TargetMedalsCount()));
    progressionPrize->Refresh();
}

void ProgressionSegment::OnShow() {
    progressionPrize->OnShow();
}

void ProgressionSegment::OnHidden() {
    progressionPrize->OnHidden();
}

// --- ProgressionTemplatesHelper ---

void ProgressionTemplatesHelper::Describe(engine::Schema<ProgressionTemplatesHelper>& schema) {
    schema.Field("firstSegmentTemplate", &ProgressionTemplatesHelper::firstSegmentTemplate)
        .Field("bigSegmentTemplate", &ProgressionTemplatesHelper::bigSegmentTemplate)
        .Field("segmentTemplate", &ProgressionTemplatesHelper::segmentTemplate)
        .Field("smallSegmentTemplate", &ProgressionTemplatesHelper::smallSegmentTemplate)
        .Field("progressionPrizeTemplate", &ProgressionTemplatesHelper::progressionPrizeTemplate)
        .Field("bigProgressionPrizeTemplate", &ProgressionTemplatesHelper::bigProgressionPrizeTemplate);
}

const engine::Template<ProgressionSegment>& ProgressionTemplatesHelper::GetSegmentTemplate(
    bool isFirst, bool isBig, bool isAfterBig) const {
    if (isFirst) {
        return firstSegmentTemplate;
    }
    if (isBig) {
        return bigSegmentTemplate;
    }
    return isAfterBig ? segmentTemplate : smallSegmentTemplate;
}

const engine::Template<ProgressionPrize>& ProgressionTemplatesHelper::GetPrizeTemplate(bool isBig) const {
    return isBig ? bigProgressionPrizeTemplate : progressionPrizeTemplate;
}

// --- ProgressionScreenContent ---

void ProgressionScreenContent::Describe(engine::Schema<ProgressionScreenContent>& schema) {
    schema.Field("templatesHelper", &ProgressionScreenContent::templatesHelper)
        .Field("segmentsScroll", &ProgressionScreenContent::segmentsScroll)
        .Field("endlessSegment", &ProgressionScreenContent::endlessSegment)
        .Field("endlessPrize", &ProgressionScreenContent::endlessPrize)
        .Field("medalsCountLabel", &ProgressionScreenContent::medalsCountLabel)
        .Field("mainLabel", &ProgressionScreenContent::mainLabel)
        .Field("leftLabel", &ProgressionScreenContent::leftLabel)
        .Field("rightLabel", &ProgressionScreenContent::rightLabel);
}

void ProgressionScreenContent::Initialize(const ProgressionScreenSettings& screenSettings) {
    settings = &screenSettings;
    const game::meta::IProgressionService& progression = *settings->progressionService;
    endlessPrize->Initialize(screenSettings, progression.EndlessProgressData(), progression.MaxLevel() + 1);

    engine::RectTransform& scrollContent = segmentsScroll->Content();
    const auto rankOf = [&](int level) { return level < 0 ? 0 : progression.GetProgressData(level).Rank(); };
    float x = 0;
    for (int level = 0; level <= progression.MaxLevel(); ++level) {
        const bool isBig = rankOf(level) != rankOf(level - 1);
        const bool isAfterBig = level == 1 ? rankOf(0) != 0 : rankOf(level - 1) != rankOf(level - 2);
        const auto& segmentTemplate = templatesHelper->GetSegmentTemplate(level == 0, isBig, isAfterBig);
        ProgressionSegment& segment = segmentTemplate.Instantiate(&scrollContent.Object());
        segment.Object().SetActive(true);
        segment.Initialize(screenSettings, level, templatesHelper->GetPrizeTemplate(isBig));
        engine::RectTransform& rect = segment.LayoutRect();
        rect.SetAnchoredPosition({x, endlessSegment->AnchoredPosition().y});
        x += rect.Width();
        segments.emplace_back(segment);
    }
    endlessSegment->Object().SetSiblingIndex(
        static_cast<int>(endlessSegment->Object().Parent()->Children().size()) - 1);
    endlessSegment->SetAnchoredPosition({x, endlessSegment->AnchoredPosition().y});
    scrollContent.SetWidth(x + endlessSegment->Width());
    if (mainLabel) {
        mainLabel->Object().SetSiblingIndex(static_cast<int>(scrollContent.Object().Children().size()) - 1);
    }
    PlaceMedalsMarker();
}

void ProgressionScreenContent::PlaceMedalsMarker() {
    const game::meta::IProgressionService& progression = *settings->progressionService;
    const std::string count = std::to_string(progression.MedalsCount());
    for (const auto& label : {medalsCountLabel}) {
        if (label) {
            label->SetText(count);
        }
    }
    for (const auto& rect : {mainLabel, leftLabel, rightLabel}) {
        if (rect) {
            for (auto* text :
                 rect->Object().GetComponentsInChildren<engine::Text>(engine::Inactive::Include)) {
                text->SetText(count);
            }
        }
    }
    if (!mainLabel || segments.empty()) {
        return;
    }
    const int level = std::clamp(progression.Level(), 0, static_cast<int>(segments.size()) - 1);
    const game::meta::IProgressData& data = progression.GetProgressData(level);
    const engine::RectTransform& rect = segments[level]->LayoutRect();
    const float share = std::clamp(
        Share(progression.MedalsCount(), data.StartMedalsCount(), data.TargetMedalsCount()), 0.0f, 1.0f);
    mainLabel->SetAnchoredPosition(
        {rect.AnchoredPosition().x + share * rect.Width(), mainLabel->AnchoredPosition().y});
}

bool ProgressionScreenContent::IsLeftLabelShown() const {
    return leftLabel && leftLabel->Object().IsActiveSelf();
}

bool ProgressionScreenContent::IsRightLabelShown() const {
    return rightLabel && rightLabel->Object().IsActiveSelf();
}

void ProgressionScreenContent::Update(float /*deltaTime*/) {
    if (!mainLabel || !settings) {
        return;
    }
    const float viewWidth = segmentsScroll->Object().GetComponent<engine::RectTransform>()->Width();
    const float x = segmentsScroll->Content().AnchoredPosition().x + mainLabel->AnchoredPosition().x;
    const float half = mainLabel->Width() / 2;
    const auto show = [](const engine::Ref<engine::RectTransform>& label, bool value) {
        if (label && label->Object().IsActiveSelf() != value) {
            label->Object().SetActive(value);
        }
    };
    show(rightLabel, x - half > viewWidth);
    show(leftLabel, x + half < 0);
}

void ProgressionScreenContent::OnShow() {
    for (const auto& segment : segments) {
        segment->OnShow();
    }
    endlessPrize->OnShow();
    settings->progressionService->OnUpdated().Add(this, &ProgressionScreenContent::RefreshAll);
    ScrollToCurrentLevel();
}

void ProgressionScreenContent::OnHidden() {
    for (const auto& segment : segments) {
        if (segment) {
            segment->OnHidden();
        }
    }
    endlessPrize->OnHidden();
    if (settings && settings->progressionService) {
        settings->progressionService->OnUpdated().RemoveAll(this);
    }
}

void ProgressionScreenContent::RefreshAll() {
    for (const auto& segment : segments) {
        segment->Refresh();
    }
    endlessPrize->Refresh();
    PlaceMedalsMarker();
}

void ProgressionScreenContent::ScrollToCurrentLevel() {
    const int level =
        std::clamp(settings->progressionService->Level(), 0, static_cast<int>(segments.size()) - 1);
    engine::RectTransform& scrollContent = segmentsScroll->Content();
    const float visible = segmentsScroll->Object().GetComponent<engine::RectTransform>()->Width();
    const engine::RectTransform& rect = segments[level]->LayoutRect();
    const float point = rect.AnchoredPosition().x + rect.Width() / 2;
    const float limit = std::max(0.0f, scrollContent.Width() - visible);
    scrollContent.SetAnchoredPosition(
        {-std::clamp(point - visible / 2, 0.0f, limit), scrollContent.AnchoredPosition().y});
}

// --- ProgressionScreen ---

void ProgressionScreen::Describe(engine::Schema<ProgressionScreen>& schema) {
    schema.Base<UiBaseItem>()
        .Field("content", &ProgressionScreen::content)
        .Field("exitButton", &ProgressionScreen::exitButton)
        .Field("settingsButton", &ProgressionScreen::settingsButton);
}

void ProgressionScreen::Initialize(const std::string& itemAlias,
                                   const std::shared_ptr<ProgressionScreenSettings>& settings) {
    UiItem::Initialize(itemAlias, settings);
    content->Initialize(ItemSettings());
}

void ProgressionScreen::OnShow() {
    UiItem::OnShow();
    if (ItemSettings().onShow) {
        ItemSettings().onShow();
    }
    exitButton->OnClick.Add(this, [this] {
        if (ItemSettings().onExitClicked) {
            ItemSettings().onExitClicked();
        }
    });
    settingsButton->OnClick.Add(this, [this] {
        if (ItemSettings().onSettingsClicked) {
            ItemSettings().onSettingsClicked();
        }
    });
}

void ProgressionScreen::OnHidden() {
    if (ItemSettings().onHidden) {
        ItemSettings().onHidden();
    }
    exitButton->OnClick.RemoveAll(this);
    settingsButton->OnClick.RemoveAll(this);
    UiItem::OnHidden();
}

}  // namespace gui::menus

/*
 * Draws the level road as a horizontal row of segments, one for each level from 0 to the highest,
 * followed by an endless segment. ProgressionScreen hands its settings to the overlay, the content
 * and the medal labels; the content builds segments and prizes from templates, lays them out and
 * passes them to PaginationHelper, which keeps switched on those near the view. Clicks travel
 * outward through callbacks, while changes come back through the progression service's update
 * event, on which segments and labels redraw. Initialize has to come before OnShow, and OnHidden
 * undoes both by dropping listeners and giving the built objects back to the pool.
 */
#include "gui/menus/progression_screen.h"

#include <algorithm>
#include <iterator>

#include "engine/core/global.h"
#include "engine/core/text.h"
#include "engine/render/screen.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/media/localization_service.h"
#include "game/meta/progression/progression_service.h"
#include "game/meta/progression/progression_services.h"
#include "game/meta/rewards/content_items.h"
#include "game/meta/rewards/content_service.h"
#include "game/services/object_creator.h"
#include "game/services/ui/formatted_text_field.h"
#include "game/services/ui/sorting_components.h"
#include "game/tutorials/ui_tutorials.h"
#include "gui/helpers/gui_helper.h"
#include "gui/menus/content_item_view.h"
#include "gui/widgets/common_widgets.h"
#include "gui/widgets/image_fill_progress_bar.h"

namespace gui::menus {

using game::services::ObjectCreator;
namespace PoolHolder = game::services::PoolHolder;

namespace {

// How far value lies between start and target: 150 between 100 and 200 gives 0.5. An empty or
// reversed span counts as full, which also avoids dividing by zero. The result is not clamped, so
// with the same span 50 gives -0.5 and 250 gives 1.5.
float Share(int value, int start, int target) {
    return target > start ? static_cast<float>(value - start) / static_cast<float>(target - start) : 1.0f;
}

// The object must carry a RectTransform, because the lookup is dereferenced without a check.
engine::RectTransform& RectOf(const engine::SceneObject& object) {
    return *object.GetComponent<engine::RectTransform>();
}

}  // namespace

void ProgressionPrizeAnimator::Describe(engine::Schema<ProgressionPrizeAnimator>& schema) {
    schema.Field("collectMark", &ProgressionPrizeAnimator::collectMark)
        .Field("nextMark", &ProgressionPrizeAnimator::nextMark)
        .Field("receivedMark", &ProgressionPrizeAnimator::receivedMark);
}

// Picks the mark for a level that can be collected once. A collected prize shows as received
// whatever the other flags say. A prize that is reached and uncollected but not current falls
// through to Reset, as does one that is neither reached nor next, and so shows no mark.
PrizeTrigger ProgressionPrizeAnimator::SetData(bool isAvailable, bool isCollected, bool isCurrent,
                                               bool isNext) {
    PrizeTrigger trigger = PrizeTrigger::Reset;
    if (!isAvailable && !isCollected && isNext) {
        trigger = PrizeTrigger::Next;
    } else if (isAvailable && !isCollected && isCurrent) {
        trigger = PrizeTrigger::Collect;
    } else if (isCollected) {
        trigger = PrizeTrigger::Received;
    }
    SetTrigger(trigger);
    return trigger;
}

// For a prize without a collected state. Mind the order when choosing an overload: the second flag
// here means current, while in the longer one it means collected. Received is the starting value,
// and Reset needs a prize that is current but neither available nor next.
PrizeTrigger ProgressionPrizeAnimator::SetData(bool isAvailable, bool isCurrent, bool isNext) {
    PrizeTrigger trigger = PrizeTrigger::Received;
    if (!isAvailable && isNext) {
        trigger = PrizeTrigger::Next;
    } else if (isAvailable && isCurrent) {
        trigger = PrizeTrigger::Collect;
    } else if (isCurrent) {
        trigger = PrizeTrigger::Reset;
    }
    SetTrigger(trigger);
    return trigger;
}

// Shows the mark and remembers it for OnPaginationShow. Reset is stored as an empty value, since
// it leaves no mark to bring back.
void ProgressionPrizeAnimator::SetTrigger(PrizeTrigger trigger) {
    Apply(trigger);
    if (trigger == PrizeTrigger::Reset) {
        previousTrigger.reset();
    } else {
        previousTrigger = trigger;
    }
}

// Puts back the mark last set when the prize scrolls into view again. After a Reset there is
// nothing stored, and the marks stay as they are.
void ProgressionPrizeAnimator::OnPaginationShow() {
    if (previousTrigger) {
        Apply(*previousTrigger);
    }
}

// Forgets the stored trigger as well as clearing the marks; otherwise the next OnPaginationShow
// would bring the old mark back.
void ProgressionPrizeAnimator::Rebind() {
    previousTrigger.reset();
    Apply(PrizeTrigger::Reset);
}

// Writes all three marks on each call, so at most one is on and the previous one needs no separate
// clearing. Reset matches none of them and turns all three off.
void ProgressionPrizeAnimator::Apply(PrizeTrigger trigger) {
    helpers::SetActiveIfPresent(collectMark, trigger == PrizeTrigger::Collect);
    helpers::SetActiveIfPresent(nextMark, trigger == PrizeTrigger::Next);
    helpers::SetActiveIfPresent(receivedMark, trigger == PrizeTrigger::Received);
}

void BaseProgressionPrize::Describe(engine::Schema<BaseProgressionPrize>& schema) {
    schema.Field("prizeType", &BaseProgressionPrize::type)
        .Field("animator", &BaseProgressionPrize::animator)
        .Field("collectButton", &BaseProgressionPrize::collectButton)
        .Field("contentItemView", &BaseProgressionPrize::contentItemView)
        .Field("contentItemNameView", &BaseProgressionPrize::contentItemNameView)
        .Field("cardsCountText", &BaseProgressionPrize::cardsCountText);
}

// Keeps pointers to both arguments, so the settings and the progress data must stay alive for as
// long as the prize is refreshed or clicked. The prize is drawn at once by the closing Refresh.
void BaseProgressionPrize::Initialize(const ProgressionScreenSettings& settings,
                                      const game::meta::ProgressData& data) {
    screen = &settings;
    progressData = &data;
    Refresh();
}

// Reads the reward from the progress data anew on each call, so a changed id or count shows up
// without another Initialize. The item view is required; the name view and the cards text are
// optional parts of a prize's layout.
void BaseProgressionPrize::Refresh() {
    contentItemView->Initialize(*screen->contentService);
    contentItemView->TrySetContentItemId(progressData->nextRewardId);
    if (contentItemNameView) {
        contentItemNameView->Initialize(*screen->contentService);
        contentItemNameView->TrySetContentItemId(progressData->nextRewardId, progressData->nextRewardCount);
    }
    if (cardsCountText) {
        // The count is meant for tank cards alone. The text is switched both ways on each refresh,
        // so that a count left from an earlier reward does not stay in view. The content item is
        // dereferenced here, so the reward id must be one the content service knows.
        const bool isCards =
            game::meta::AsKind<game::meta::TankCardItem>(
                *screen->contentService->GetContentItem(progressData->nextRewardId)) != nullptr;
        cardsCountText->Object().SetActive(isCards);
        if (isCards) {
            cardsCountText->SetTextParameters(progressData->nextRewardCount);
        }
    }
}

// Pairs with OnHidden, which removes the listener. A second OnShow without it would add the
// handler again, and one click could then be reported twice.
void BaseProgressionPrize::OnShow() {
    collectButton->OnClick.Add(this, &BaseProgressionPrize::HandleCollectButtonClick);
}

void BaseProgressionPrize::OnHidden() {
    collectButton->OnClick.RemoveAll(this);
    // The prize's views hear the screen's hiding through it.
    contentItemView->OnHidden();
    if (contentItemNameView) {
        contentItemNameView->OnHidden();
    }
    animator.OnHidden();
}

// The stored mark comes back first and Refresh runs after it, so the current state of the services
// has the last word.
void BaseProgressionPrize::OnPaginationShow() {
    animator.OnPaginationShow();
    Refresh();
}

void BaseProgressionPrize::OnPaginationHidden() {
    animator.OnPaginationHidden();
}

void NormalProgressionPrize::Describe(engine::Schema<NormalProgressionPrize>& schema) {
    schema.Base<BaseProgressionPrize>().Field("medalsCountText", &NormalProgressionPrize::medalsCountText);
}

// The level is stored before the base call, because that call ends in a refresh and this prize's
// refresh asks the rewards service about its level.
void NormalProgressionPrize::Initialize(const ProgressionScreenSettings& settings,
                                        const game::meta::ProgressData& data) {
    level = data.level;
    BaseProgressionPrize::Initialize(settings, data);
}

// Works out the prize's state from the two services. Reaching the target exactly is enough: 200
// medals reach a target of 200. A level counts as pending up to the last uncollected one, so if
// that is 5, levels 3 and 5 are pending and level 6 is not. With nothing uncollected, no level is
// pending.
void NormalProgressionPrize::Refresh() {
    BaseProgressionPrize::Refresh();
    const game::meta::IProgressionService& progression = ProgressionService();
    const game::meta::IProgressionRewardsService& rewards = ProgressionRewardsService();
    const bool reached = progression.MedalsCount() >= ProgressData().targetMedalsCount;
    const bool collected = rewards.IsRewardCollected(level);
    const std::optional<int> pending = rewards.GetLastUncollectedRewardLevel();
    const bool isPending = pending && *pending >= level;
    animator.SetData(reached, collected, isPending, progression.Level() == level);
    // The button depends on reached and collected alone, not on the mark that SetData chose.
    collectButton->SetInteractable(reached && !collected);
    if (medalsCountText) {
        medalsCountText->SetText(std::to_string(ProgressData().targetMedalsCount));
    }
}

// Reports the level and changes nothing here. The new look comes with a later Refresh, once the
// services answer differently. Before Initialize there are no settings, and a click does nothing.
void NormalProgressionPrize::HandleCollectButtonClick() {
    if (screen) {
        screen->prizeCallbackSettings.onRewardCollected(level);
    }
}

void BigProgressionPrize::Describe(engine::Schema<BigProgressionPrize>& schema) {
    schema.Base<NormalProgressionPrize>().Field("rankLoader", &BigProgressionPrize::rankLoader);
}

// The rank loader is set up before SetRank hands it a rank. The rank comes from this level's own
// data, not from the player's current rank, and the counter of 0 is fixed because a level on the
// road is not repeated.
void BigProgressionPrize::Initialize(const ProgressionScreenSettings& settings,
                                     const game::meta::ProgressData& data) {
    rankLoader->Initialize(settings.localizationService.Get());
    NormalProgressionPrize::Initialize(settings, data);
    SetRank(ProgressionService().GetRankConfig(data.rank), 0);
}

void BigProgressionPrize::SetRank(const game::meta::RankConfig& rankConfig, int rankCounter) {
    rankLoader->TrySetRank(rankConfig, rankCounter);
}

void BigProgressionPrize::OnHidden() {
    NormalProgressionPrize::OnHidden();
    rankLoader->OnHidden();
}

void EndlessProgressionPrize::Describe(engine::Schema<EndlessProgressionPrize>& schema) {
    schema.Base<BaseProgressionPrize>()
        .Field("rankLoader", &EndlessProgressionPrize::rankLoader)
        .Field("progressBar", &EndlessProgressionPrize::progressBar)
        .Field("currentMedalsCountTexts", &EndlessProgressionPrize::currentMedalsCountTexts)
        .Field("targetMedalsCountTexts", &EndlessProgressionPrize::targetMedalsCountTexts);
}

// Leaves the rank and the target medal texts unset. EndlessProgressionSegment fills them through
// SetRank straight after this call.
void EndlessProgressionPrize::Initialize(const ProgressionScreenSettings& settings,
                                         const game::meta::ProgressData& data) {
    onEndlessRewardCollected = settings.prizeCallbackSettings.onEndlessRewardCollected;
    rankLoader->Initialize(settings.localizationService.Get());
    BaseProgressionPrize::Initialize(settings, data);
}

// The loop's prize has no collected state of its own, so availability is passed both as available
// and as current: a prize that can be claimed is marked for collecting. Next needs both the
// highest level and the full medal count of the road.
void EndlessProgressionPrize::Refresh() {
    BaseProgressionPrize::Refresh();
    const game::meta::IProgressionService& progression = ProgressionService();
    const bool available = ProgressionRewardsService().IsEndlessRewardAvailable();
    const bool next = progression.Level() == progression.MaxLevel() &&
                      progression.MedalsCount() >= progression.MaxMedalsCount();
    animator.SetData(available, available, next);
    collectButton->SetInteractable(available);
    // The layout is rebuilt after each change of text, since a number with more digits needs more
    // width.
    for (const auto& text : currentMedalsCountTexts) {
        text->SetText(std::to_string(progression.EndlessMedalsCount()));
        RectOf(text->Object()).RebuildLayout();
    }
    if (progressBar) {
        // The loop's medals count from zero, not from the road's total: 30 of 120 fills a quarter
        // of the bar.
        progressBar->SetCurrentValue(
            Share(progression.EndlessMedalsCount(), 0, ProgressData().targetMedalsCount));
    }
}

// Also writes the target medal counts, which Refresh leaves alone. A caller that refreshes the
// prize has to call this too, as EndlessProgressionSegment does, or the target could fall behind
// the data.
void EndlessProgressionPrize::SetRank(const game::meta::RankConfig& rankConfig, int rankCounter) {
    rankLoader->TrySetRank(rankConfig, rankCounter);
    for (const auto& text : targetMedalsCountTexts) {
        text->SetText(std::to_string(ProgressData().targetMedalsCount));
    }
}

void EndlessProgressionPrize::OnHidden() {
    BaseProgressionPrize::OnHidden();
    rankLoader->OnHidden();
}

void EndlessProgressionPrize::HandleCollectButtonClick() {
    onEndlessRewardCollected();
}

void ProgressionMedalsCountEndpointLimiter::Describe(engine::Schema<ProgressionMedalsCountEndpointLimiter>&) {
}

// Keeps the marker within the horizontal span of the limiting rectangle. The test is made in that
// rectangle's local space: with a span of 0 to 300, a marker at 340 moves to 300, and one at 120
// stays where it is.
void ProgressionMedalsCountEndpointLimiter::LimitPosition(const engine::RectTransform& limiting) {
    engine::RectTransform& marker = RectOf(Object());
    // Back to the resting place first. Without this the clamp would start from the previous
    // result, and a marker once pushed to an edge could stay there after the bar had grown.
    marker.SetAnchoredPosition({0, 0});
    const engine::Vec2 local = limiting.Object().InverseTransformPoint(Object().Position2());
    const engine::Rect rect = limiting.LocalRect();
    const float x = std::clamp(local.x, rect.x, rect.XMax());
    if (x != local.x) {
        // Only x is taken from the clamped point; the world y and z are kept.
        const engine::Vec3 position = Object().Position();
        const engine::Vec2 world = limiting.Object().TransformPoint({x, local.y});
        Object().SetPosition(engine::Vec3(world.x, position.y, position.z));
    }
}

void ProgressionMedalsCountLabel::Describe(engine::Schema<ProgressionMedalsCountLabel>& schema) {
    schema.Field("countText", &ProgressionMedalsCountLabel::countText);
}

// The inner text is rebuilt before the label around it, so that the label is laid out with the
// text's new size.
void ProgressionMedalsCountLabel::SetMedalsCount(int count) {
    countText->SetText(std::to_string(count));
    RectOf(countText->Object()).RebuildLayout();
    LayoutRect().RebuildLayout();
}

engine::RectTransform& ProgressionMedalsCountLabel::LayoutRect() const {
    return RectOf(Object());
}

void SegmentTypedContainer::Describe(engine::Schema<SegmentTypedContainer>& schema) {
    schema.Field("type", &SegmentTypedContainer::type).Field("container", &SegmentTypedContainer::container);
}

template <class PrizeType>
engine::RectTransform& BaseProgressionSegment<PrizeType>::LayoutRect() const {
    return RectOf(Object());
}

// The template's member is defined here and not in the header, so other sources can link against
// these two instantiations alone. A segment with another prize type needs its own line here.
template class BaseProgressionSegment<BaseProgressionPrize>;
template class BaseProgressionSegment<EndlessProgressionPrize>;

void ProgressionSegment::Describe(engine::Schema<ProgressionSegment>& schema) {
    schema.Field("prizeCanvasOffsetter", &ProgressionSegment::prizeCanvasOffsetter)
        .Field("experienceProgressBar", &ProgressionSegment::experienceProgressBar)
        .Field("medalsCountEndPoint", &ProgressionSegment::medalsCountEndPoint)
        .Field("containersList", &ProgressionSegment::containersList);
}

engine::RectTransform& ProgressionSegment::MedalsCountEndPoint() const {
    return RectOf(medalsCountEndPoint->Object());
}

// Makes the prize inside the container that matches its type. The progress data and the service
// are kept as plain pointers and must outlive the segment's use. They are stored first, because
// UpdateProgressBar reads both.
void ProgressionSegment::Initialize(const game::meta::ProgressData& data,
                                    const engine::Template<BaseProgressionPrize>& prize,
                                    const ProgressionScreenSettings& screen, int sortingOrder) {
    progressData = &data;
    progressionService = &*screen.progressionService;
    // The type is read from the template's prototype, so a missing container is found before a
    // prize is created, and the throw leaves no prize to give back.
    const ProgressionSegmentType prizeType =
        prize.PrototypeObject().GetComponent<BaseProgressionPrize>()->Type();
    const auto found = std::ranges::find_if(
        containersList, [&](const SegmentTypedContainer& entry) { return entry.type == prizeType; });
    if (found == containersList.end() || !found->container) {
        throw game::meta::ProgressionException(
            engine::Format("Couldn't find matching container for type {0}", engine::ToText(prizeType)));
    }
    progressionPrize = ObjectCreator::CreateObject(prize, found->container.Get(), PoolHolder::MainMenuPool());
    progressionPrize->Object().SetActive(true);
    progressionPrize->Initialize(screen, data);
    UpdateProgressBar();
    prizeCanvasOffsetter->Initialize(sortingOrder);
}

// The order matters: the value sets the bar's size, the rebuild applies it, and the limiter then
// measures the finished rectangle. Measured earlier, the end point would be held to the old
// length.
void ProgressionSegment::UpdateProgressBar() {
    experienceProgressBar->SetCurrentValue(Share(
        progressionService->MedalsCount(), progressData->startMedalsCount, progressData->targetMedalsCount));
    experienceProgressBar->Rectangle().RebuildLayout();
    medalsCountEndPoint->LimitPosition(experienceProgressBar->Rectangle());
}

void ProgressionSegment::Refresh() {
    progressionPrize->Refresh();
    UpdateProgressBar();
}

void ProgressionSegment::OnShow() {
    progressionPrize->OnShow();
    progressionService->OnUpdated().Add(this, &ProgressionSegment::Refresh);
}

// The prize is told first, while it still has its button and views to let go of, and is then given
// back to the pool. Clearing the reference makes a second call harmless to the pool, and the
// checks allow for a segment that was never initialized. After this the segment needs Initialize
// before it can be shown again.
void ProgressionSegment::OnHidden() {
    if (progressionPrize) {
        progressionPrize->OnHidden();
        ObjectCreator::DestroyObject(progressionPrize->Object(), PoolHolder::MainMenuPool());
    }
    progressionPrize = nullptr;
    if (progressionService) {
        progressionService->OnUpdated().RemoveAll(this);
    }
}

// Tells where the segment lies: -1 to the left, 0 in view, 1 to the right. The bounds are measured
// in the container's space and compared directly with the given rectangle, so both must use the
// same coordinates. For a view from 0 to 1000, a segment at 900 to 1200 gives 0, one at 1100 to
// 1400 gives 1 and one at -400 to -100 gives -1. Edges count as inside, so 1000 to 1300 still
// gives 0.
int ProgressionSegment::GetRelativeContainerDirection(const engine::RectTransform& containerTransform,
                                                      const engine::Rect& containerWorldRect) const {
    const engine::Rect bounds = LayoutRect().RectIn(containerTransform.Object());
    const auto inside = [&](float x) { return x >= containerWorldRect.x && x <= containerWorldRect.XMax(); };
    if (inside(bounds.x) || inside(bounds.XMax())) {
        return 0;
    }
    return bounds.Center().x - containerWorldRect.Center().x < 0 ? -1 : 1;
}

void EndlessProgressionSegment::Describe(engine::Schema<EndlessProgressionSegment>& schema) {
    schema.Field("prizeCanvasOffsetter", &EndlessProgressionSegment::prizeCanvasOffsetter)
        .Field("progressionPrize", &EndlessProgressionSegment::progressionPrize);
}

// The prize is initialized before RefreshRank, since SetRank uses its rank loader and its progress
// data.
void EndlessProgressionSegment::Initialize(const game::meta::ProgressData& data,
                                           const ProgressionScreenSettings& screen, int sortingOrder) {
    progressData = &data;
    progressionService = &*screen.progressionService;
    prizeCanvasOffsetter->Initialize(sortingOrder);
    progressionPrize->Initialize(screen, data);
    RefreshRank();
}

// The loop shows the highest rank, counted once for every loop already gone round.
void EndlessProgressionSegment::RefreshRank() {
    // The larger of the two ranks wins, so a player still at rank 5 sees rank 7 here when the
    // loop's data says 7.
    const int rank = std::max(progressData->rank, progressionService->Rank());
    // One is added before the clamp, so a counter of 0 goes in as 1; the service then applies its
    // own limits.
    const int counter =
        progressionService->ClampEndlessLevelCounter(progressionService->EndlessLevelCounter() + 1);
    progressionPrize->SetRank(progressionService->GetRankConfig(rank), counter);
}

void EndlessProgressionSegment::Refresh() {
    progressionPrize->Refresh();
    RefreshRank();
}

void EndlessProgressionSegment::OnShow() {
    progressionPrize->OnShow();
    progressionService->OnUpdated().Add(this, &EndlessProgressionSegment::Refresh);
}

// Unlike ProgressionSegment, this one did not create its prize, so it hides the prize and keeps
// it.
void EndlessProgressionSegment::OnHidden() {
    progressionPrize->OnHidden();
    if (progressionService) {
        progressionService->OnUpdated().RemoveAll(this);
    }
}

void ProgressionTemplatesHelper::Describe(engine::Schema<ProgressionTemplatesHelper>& schema) {
    schema.Field("firstSegmentTemplate", &ProgressionTemplatesHelper::firstSegmentTemplate)
        .Field("bigSegmentTemplate", &ProgressionTemplatesHelper::bigSegmentTemplate)
        .Field("segmentTemplate", &ProgressionTemplatesHelper::segmentTemplate)
        .Field("smallSegmentTemplate", &ProgressionTemplatesHelper::smallSegmentTemplate)
        .Field("progressionPrizeTemplate", &ProgressionTemplatesHelper::progressionPrizeTemplate)
        .Field("bigProgressionPrizeTemplate", &ProgressionTemplatesHelper::bigProgressionPrizeTemplate);
}

// The checks run in order of priority: the first level keeps its own template even when it also
// starts a rank. With ranks 0, 0, 1, 1, 1 for levels 0 to 4, level 0 takes the first template,
// level 2 the big one, level 3 the ordinary one as it follows a big one, and levels 1 and 4 the
// small one.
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

const engine::Template<BaseProgressionPrize>& ProgressionTemplatesHelper::GetPrizeTemplate(bool isBig) const {
    return isBig ? bigProgressionPrizeTemplate : progressionPrizeTemplate;
}

// The pointers do not own anything, so the helper is usable only while the content keeps its
// segments. Members are set up in the order the class declares them: maxPaginationIndex has to
// come before segments there, because it reads the size of the argument that segments then moves
// from.
PaginationHelper::PaginationHelper(std::vector<ProgressionSegment*> segments,
                                   EndlessProgressionSegment& endless, const engine::RectTransform& content)
    : maxPaginationIndex(static_cast<int>(segments.size()) - 1),
      segments(std::move(segments)),
      endlessSegment(&endless),
      contentTransform(&content) {}

// Switched on before the segment is told, while Hide goes the other way round. In both cases the
// segment gets its call while it is active.
template <class Segment>
void PaginationHelper::Show(Segment& segment) {
    segment.Object().SetActive(true);
    segment.OnPaginationShow();
}

template <class Segment>
void PaginationHelper::Hide(Segment& segment) {
    segment.OnPaginationHidden();
    segment.Object().SetActive(false);
}

// Against the visible area's own rectangle, moved by its anchored position.
int PaginationHelper::Direction(int index) const {
    // A local rectangle from -500 to 500 with an anchored x of 20 becomes -480 to 520. The index
    // is not checked and must lie between 0 and the last segment.
    const engine::Rect local = contentTransform->LocalRect();
    const engine::Vec2 at = contentTransform->AnchoredPosition();
    const engine::Rect rect{local.x + at.x, local.y + at.y, local.width, local.height};
    return segments[static_cast<std::size_t>(index)]->GetRelativeContainerDirection(*contentTransform, rect);
}

// Finds the range from scratch, relying on the segments standing in order from left to right. The
// lower end is the first segment in view; the upper end is the first one past the view, which
// keeps one spare segment on. With ten segments and 3 to 5 in view the range is 3 to 6. If the
// view reaches the last segment the range ends at 9, and if none is in view it stays 0 to 9.
void PaginationHelper::CalculatePagination() {
    minPaginationIndex = 0;
    maxPaginationIndex = LastIndex();
    bool foundVisible = false;
    for (int index = 0; index <= LastIndex(); ++index) {
        const int direction = Direction(index);
        if (!foundVisible) {
            if (direction == 0) {
                minPaginationIndex = index;
                foundVisible = true;
            }
        } else if (direction != 0) {
            maxPaginationIndex = index;
            break;
        }
    }
}

// Applies the range to every segment, whatever its state was before, so it suits a fresh
// calculation; UpdatePagination handles the small steps while scrolling.
void PaginationHelper::UpdateSegmentsState() {
    for (int index = 0; index <= LastIndex(); ++index) {
        ProgressionSegment& segment = *segments[static_cast<std::size_t>(index)];
        if (index >= minPaginationIndex && index <= maxPaginationIndex) {
            Show(segment);
        } else {
            Hide(segment);
        }
    }
    // The endless segment stands right after the last level, so it is switched together with that
    // level's segment.
    if (maxPaginationIndex == LastIndex()) {
        Show(*endlessSegment);
    } else {
        Hide(*endlessSegment);
    }
}

// Moves the range along with the scroll, adding segments at the leading edge before dropping them
// at the trailing one. A positive direction means further along the road. A direction of 0 does
// nothing.
void PaginationHelper::UpdatePagination(float direction) {
    const int count = static_cast<int>(segments.size());
    if (direction > 0) {
        // The test is for not yet right of the view, rather than in view, so that a long jump does
        // not stop at segments it has passed over. If the range was 3 to 5 and 8 and 9 are now in
        // view, the upper end walks through 6 and 7 to 9, and the loop below then hides 3 to 7.
        while (maxPaginationIndex + 1 < count && Direction(maxPaginationIndex + 1) != 1) {
            ++maxPaginationIndex;
            Show(*segments[static_cast<std::size_t>(maxPaginationIndex)]);
            if (maxPaginationIndex == LastIndex()) {
                Show(*endlessSegment);
            }
        }
        // The bound keeps the last segment in the range even when it lies left of the view, as
        // happens when the endless segment fills it.
        while (minPaginationIndex + 1 < count && Direction(minPaginationIndex) == -1) {
            Hide(*segments[static_cast<std::size_t>(minPaginationIndex)]);
            ++minPaginationIndex;
        }
    } else if (direction < 0) {
        // The mirror of the branch above: the lower end walks back first, then the upper end drops
        // what lies to the right.
        while (minPaginationIndex > 0 && Direction(minPaginationIndex - 1) != -1) {
            --minPaginationIndex;
            Show(*segments[static_cast<std::size_t>(minPaginationIndex)]);
        }
        while (maxPaginationIndex > 0 && Direction(maxPaginationIndex) == 1) {
            // The endless segment goes before the index leaves the last level; after the decrement
            // this check would no longer match.
            if (maxPaginationIndex == LastIndex()) {
                Hide(*endlessSegment);
            }
            Hide(*segments[static_cast<std::size_t>(maxPaginationIndex)]);
            --maxPaginationIndex;
        }
    }
}

void ProgressionScreenContent::Describe(engine::Schema<ProgressionScreenContent>& schema) {
    schema.Field("templatesHelper", &ProgressionScreenContent::templatesHelper)
        .Field("segmentsScroll", &ProgressionScreenContent::segmentsScroll)
        .Field("endlessSegment", &ProgressionScreenContent::endlessSegment)
        .Field("medalsCountLabel", &ProgressionScreenContent::medalsCountLabel);
}

// Builds the road from left to right. Levels run from 0 to the highest one inclusive, so a highest
// level of 9 makes ten segments, and a segment's index in the list equals its level, which
// CurrentSegment relies on. New segments are appended, so the list must be empty on entry, as
// OnHidden leaves it.
void ProgressionScreenContent::Initialize(const ProgressionScreenSettings& screen, int sortingOrder,
                                          game::tutorials::IUiTutorialController& controller) {
    game::meta::IProgressionService& progression = *screen.progressionService;
    progressionService = &progression;
    tutorialController = &controller;
    endlessSegment->Initialize(progression.EndlessProgressData(), screen, sortingOrder);

    engine::RectTransform& scrollContent = segmentsScroll->Content();
    // Level -1 counts as rank 0, so the first level is big only if its rank is not 0.
    const auto rankOf = [&](int level) { return level < 0 ? 0 : progression.GetProgressData(level).rank; };
    const float y = endlessSegment->LayoutRect().AnchoredPosition().y;
    float x = 0;
    for (int level = 0; level <= progression.MaxLevel(); ++level) {
        // A big segment is one whose rank differs from that of the level before it.
        const bool isBig = rankOf(level) != rankOf(level - 1);
        const bool isAfterBig = level == 1 ? rankOf(0) != 0 : rankOf(level - 1) != rankOf(level - 2);
        const auto& segmentTemplate = templatesHelper->GetSegmentTemplate(level == 0, isBig, isAfterBig);
        engine::Ref<ProgressionSegment> segment =
            ObjectCreator::CreateObject(segmentTemplate, &scrollContent.Object(), PoolHolder::MainMenuPool());
        segment->Object().SetActive(true);
        segment->Initialize(progression.GetProgressData(level), templatesHelper->GetPrizeTemplate(isBig),
                            screen, sortingOrder);
        engine::RectTransform& rect = segment->LayoutRect();
        // Each segment starts where the previous one ended: widths of 300, 200 and 200 give
        // positions 0, 300 and 500, and the endless segment then lands at 700. The height is
        // borrowed from the endless segment, so the whole row shares one line.
        rect.SetAnchoredPosition({x, y});
        x += rect.Width();
        segments.push_back(segment);
    }
    engine::SceneObject& endless = endlessSegment->Object();
    // Becomes the last child of its parent. Indices start at 0, so with twelve children it takes
    // 11.
    endless.SetSiblingIndex(static_cast<int>(endless.Parent()->Children().size()) - 1);
    endlessSegment->LayoutRect().SetAnchoredPosition({x, y});
    scrollContent.SetWidth(x + endlessSegment->LayoutRect().Width());

    // The helper receives the finished list once and does not follow later changes, so it is made
    // after the last segment. This content's own rectangle serves as the visible area.
    std::vector<ProgressionSegment*> pages;
    std::ranges::transform(segments, std::back_inserter(pages), &engine::Ref<ProgressionSegment>::Get);
    paginationHelper =
        std::make_unique<PaginationHelper>(std::move(pages), *endlessSegment, RectOf(Object()));
}

// Needs a built road: it is valid after Initialize and until OnHidden clears the segments.
engine::SceneObject& ProgressionScreenContent::FirstPrizeTransform() const {
    return segments.front()->Prize().Object();
}

// The level is clamped to the list, so level 12 with ten segments gives the last one, index 9. At
// least one segment must exist, or the clamp would have an upper bound below its lower one.
ProgressionSegment& ProgressionScreenContent::CurrentSegment() const {
    const int level = std::clamp(progressionService->Level(), 0, static_cast<int>(segments.size()) - 1);
    return *segments[static_cast<std::size_t>(level)];
}

engine::RectTransform& ProgressionScreenContent::ExperienceEndPoint() const {
    return CurrentSegment().MedalsCountEndPoint();
}

engine::RectTransform& ProgressionScreenContent::ExperienceEndPointParentSegment() const {
    return CurrentSegment().LayoutRect();
}

void ProgressionScreenContent::OnShow() {
    for (const auto& segment : segments) {
        segment->OnShow();
    }
    endlessSegment->OnShow();
    // The road was just built: lay it out, so that what is in view is known now rather than a step later.
    engine::Canvas::ForceUpdateCanvases();
    // While tutorials remain, the road is left at its start, where the first prize is.
    if (!tutorialController || tutorialController->NoTutorialsLeft()) {
        ScrollToCurrentLevel();
    }
    // The range is worked out after the scroll, because it depends on where the segments lie in
    // the view at that moment.
    paginationHelper->CalculatePagination();
    paginationHelper->UpdateSegmentsState();
    previousScrollValue = 0;
    segmentsScroll->OnValueChanged.Add(this, &ProgressionScreenContent::HandleScrollValueChanged);
    engine::Global<engine::Screen>().OnResized.Add(this, &ProgressionScreenContent::HandleScreenResized);
}

// A window made wider shows more of the road than the segments switched on so far.
void ProgressionScreenContent::HandleScreenResized() {
    // New sizes have to be laid out before they are measured. The range is calculated anew, since
    // a resize has no scroll direction and can change both ends.
    engine::Canvas::ForceUpdateCanvases();
    paginationHelper->CalculatePagination();
    paginationHelper->UpdateSegmentsState();
}

// Each segment gives back its prize before it goes to the pool itself. The list is cleared because
// Initialize appends to it, and the checks allow for parts that are already gone.
void ProgressionScreenContent::OnHidden() {
    for (const auto& segment : segments) {
        if (segment) {
            segment->OnHidden();
            ObjectCreator::DestroyObject(segment->Object(), PoolHolder::MainMenuPool());
        }
    }
    segments.clear();
    if (endlessSegment) {
        endlessSegment->OnHidden();
    }
    if (segmentsScroll) {
        segmentsScroll->OnValueChanged.RemoveAll(this);
    }
    engine::Global<engine::Screen>().OnResized.RemoveAll(this);
}

// Turns the change in scroll position into a direction: from 0.4 to 0.3 gives -1. An unchanged x
// counts as forward, so UpdatePagination is not handed 0.
void ProgressionScreenContent::HandleScrollValueChanged(engine::Vec2 position) {
    const float direction = position.x - previousScrollValue >= 0 ? 1.0f : -1.0f;
    previousScrollValue = position.x;
    paginationHelper->UpdatePagination(direction);
}

// The current level's end point comes to the middle of the view where the road allows.
void ProgressionScreenContent::ScrollToCurrentLevel() {
    // The content moves left to reveal what lies further right, hence the minus sign. With a view
    // 1000 wide and the end point at 1800, the content goes to -1300; a point at 300 would need a
    // negative offset and is held at 0.
    engine::RectTransform& scrollContent = segmentsScroll->Content();
    const float width = RectOf(Object()).Width();
    const engine::Vec2 point =
        scrollContent.Object().InverseTransformPoint(ExperienceEndPoint().Object().Position2());
    // Held at 0 or more, because the clamp below needs an upper bound that is not under its lower
    // one when the content is narrow.
    const float limit = std::max(0.0f, scrollContent.Width() - width / 2);
    scrollContent.SetAnchoredPosition(
        {-std::clamp(point.x - width / 2, 0.0f, limit), scrollContent.AnchoredPosition().y});
}

void ProgressionScreenOverlay::Describe(engine::Schema<ProgressionScreenOverlay>& schema) {
    schema.Field("exitButton", &ProgressionScreenOverlay::exitButton)
        .Field("settingsButton", &ProgressionScreenOverlay::settingsButton)
        .Field("leftMedalsCountLabel", &ProgressionScreenOverlay::leftMedalsCountLabel)
        .Field("rightMedalsCountLabel", &ProgressionScreenOverlay::rightMedalsCountLabel);
}

void ProgressionScreenOverlay::Initialize(engine::Action<> exitClicked, engine::Action<> settingsClicked,
                                          game::tutorials::IUiTutorialController& controller) {
    onExitClicked = std::move(exitClicked);
    onSettingsClicked = std::move(settingsClicked);
    tutorialController = &controller;
}

void ProgressionScreenOverlay::OnShow() {
    // The tutorial is told of the close before the exit callback runs, as that callback leads out
    // of the screen.
    exitButton->OnClick.Add(this, [this] {
        if (tutorialController) {
            tutorialController->ReportTrigger(
                game::tutorials::UiTutorialElementAliases::ProgressionScreenClose);
        }
        onExitClicked();
    });
    settingsButton->OnClick.Add(this, [this] { onSettingsClicked(); });
}

void ProgressionScreenOverlay::OnHidden() {
    exitButton->OnClick.RemoveAll(this);
    settingsButton->OnClick.RemoveAll(this);
}

void ProgressionMedalsCountLabelsController::Describe(
    engine::Schema<ProgressionMedalsCountLabelsController>&) {}

void ProgressionMedalsCountLabelsController::Initialize(Settings value) {
    settings = std::move(value);
}

// The stored label states are emptied so that the first CustomUpdate sets both side labels,
// whatever was left from an earlier showing. Refresh comes before registering, so the main label
// is in place when its bounds are first measured.
void ProgressionMedalsCountLabelsController::OnShow() {
    leftLabelEnabled.reset();
    rightLabelEnabled.reset();
    Refresh();
    settings.updaterService->Register(this);
    settings.progressionService->OnUpdated().Add(this, &ProgressionMedalsCountLabelsController::Refresh);
}

void ProgressionMedalsCountLabelsController::OnHidden() {
    // Refresh has moved the main label under a level's segment, and that segment is pooled. The
    // label returns to its own parent so that it does not go away with the segment. The checks
    // here cover a controller whose settings were never filled.
    if (settings.mainLabel && settings.mainLabelOriginalParent) {
        settings.mainLabel->Object().SetParent(settings.mainLabelOriginalParent.Get());
    }
    if (settings.updaterService) {
        settings.updaterService->Unregister(this);
    }
    if (settings.progressionService) {
        settings.progressionService->OnUpdated().RemoveAll(this);
    }
}

// The main label is placed again on each update, because a gain in medals can move the end point
// or make another segment the current one. The three labels show the same count.
void ProgressionMedalsCountLabelsController::Refresh() {
    PlaceMainLabel();
    const int count = settings.progressionService->MedalsCount();
    for (const auto* label : {&settings.mainLabel, &settings.leftLabel, &settings.rightLabel}) {
        (*label)->SetMedalsCount(count);
    }
}

// Follows the end point in x alone. The position is read after the change of parent, so y and z
// are those the label has under its new segment.
void ProgressionMedalsCountLabelsController::PlaceMainLabel() {
    engine::SceneObject& label = settings.mainLabel->Object();
    label.SetParent(&settings.getCurrentLevelSegment().Object());
    const engine::Vec3 position = label.Position();
    label.SetPosition(
        engine::Vec3(settings.getCurrentLevelEndPoint().Object().Position2().x, position.y, position.z));
}

// Shows a side label once the main one is wholly outside the screen on that side. With a screen
// from -500 to 500, a main label at 510 to 560 turns on the right one, while at 480 to 530 it is
// still partly in view and both stay off.
void ProgressionMedalsCountLabelsController::CustomUpdate(float /*deltaTime*/) {
    const engine::Rect bounds = settings.mainLabel->LayoutRect().RectIn(settings.screenTransform->Object());
    const engine::Rect screen = settings.screenTransform->LocalRect();
    Switch(*settings.rightLabel, bounds.x > screen.XMax(), rightLabelEnabled);
    Switch(*settings.leftLabel, bounds.XMax() < screen.x, leftLabelEnabled);
}

// Acts on changes only, as it is called on each update. An empty state equals neither true nor
// false, so the first call after OnShow goes through even when the label is to be hidden. The
// layout is rebuilt after the label is switched on, when its size matters again.
void ProgressionMedalsCountLabelsController::Switch(ProgressionMedalsCountLabel& label, bool value,
                                                    std::optional<bool>& state) {
    if (state == value) {
        return;
    }
    state = value;
    label.Object().SetActive(value);
    if (value) {
        label.LayoutRect().RebuildLayout();
    }
}

void ProgressionScreen::Describe(engine::Schema<ProgressionScreen>& schema) {
    schema.Base<UiBaseItem>()
        .Field("content", &ProgressionScreen::content)
        .Field("overlay", &ProgressionScreen::overlay)
        .Field("medalsCountLabelsController", &ProgressionScreen::medalsCountLabelsController)
        .Field("firstSegmentTutorialTemplate", &ProgressionScreen::firstSegmentTutorialTemplate);
}

// The order of steps carries the data: the base call stores the settings that ItemSettings
// returns, the tutorial controller exists before the overlay and the content take its address, and
// the content builds its segments before the first prize is handed to the tutorial.
void ProgressionScreen::Initialize(const std::string& itemAlias,
                                   const std::shared_ptr<ProgressionScreenSettings>& settings) {
    UiItem::Initialize(itemAlias, settings);
    ProgressionScreenSettings& screen = ItemSettings();
    tutorialController =
        game::tutorials::UiTutorialControllerInitializer::Initialize(screen.tutorialSettings);
    overlay->Initialize(screen.onExitClicked, screen.onSettingsClicked, *tutorialController);
    content->Initialize(screen, SortingOrder(), *tutorialController);

    tutorialController->SetInstantiateSettings(
        game::tutorials::UiTutorialPartIds::ProgressionGetFirstRewardStart,
        {&content->FirstPrizeTransform(), firstSegmentTutorialTemplate});

    ProgressionMedalsCountLabelsController::Settings labels;
    labels.updaterService = screen.updaterService;
    labels.mainLabel = content->MedalsCountLabel();
    labels.leftLabel = overlay->LeftMedalsCountLabel();
    labels.rightLabel = overlay->RightMedalsCountLabel();
    // The place the main label goes back to when the controller is hidden.
    labels.mainLabelOriginalParent = &content->Object();
    // Passed as functions, not as fixed references, because the current level can change while the
    // screen is open. Both look up the segment at the moment of the call.
    labels.getCurrentLevelEndPoint = [this]() -> engine::RectTransform& {
        return content->ExperienceEndPoint();
    };
    labels.getCurrentLevelSegment = [this]() -> engine::RectTransform& {
        return content->ExperienceEndPointParentSegment();
    };
    labels.progressionService = screen.progressionService;
    labels.screenTransform = RectOf(Object());
    medalsCountLabelsController->Initialize(std::move(labels));
}

// The owner's callback comes last, after the base class and the tutorial have handled the showing.
// OnHidden turns this round and reports before the base class hides.
void ProgressionScreen::OnShow() {
    UiItem::OnShow();
    tutorialController->OnShow();
    ItemSettings().onShow();
}

void ProgressionScreen::OnHidden() {
    ItemSettings().onHidden();
    UiItem::OnHidden();
}

}  // namespace gui::menus

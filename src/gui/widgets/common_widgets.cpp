/*
 * Small interface widgets: progress texts, a busy overlay, safe-area anchors, rarity and rank
 * displays, and a marker that follows touches. RankLoader keeps a pooled RankView and the rank it
 * last showed, so a repeated request costs nothing, and gives the view back when hidden.
 * RedCrossController waits for a cheat event to subscribe to touches; its touch handlers store the
 * finger position and switch the marker, while Update places it.
 */
#include "gui/widgets/common_widgets.h"

#include "engine/core/global.h"
#include "engine/render/screen.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/media/localization_service.h"
#include "game/media/touch_service.h"
#include "game/meta/progression/progression_services.h"
#include "game/overrides/cheat_events.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"

namespace gui::widgets {

using game::services::ObjectCreator;
namespace PoolHolder = game::services::PoolHolder;

void ProgressBarTextView::Describe(engine::Schema<ProgressBarTextView>& schema) {
    schema.Field("firstValueText", &ProgressBarTextView::firstValueText)
        .Field("secondValueText", &ProgressBarTextView::secondValueText)
        .Field("textContainer", &ProgressBarTextView::textContainer);
}

void ProgressBarTextView::SetProgress(const std::string& firstValue, const std::string& secondValue) {
    firstValueText->SetText(firstValue);
    secondValueText->SetText(secondValue);
    // Comes after both texts are set, since their new lengths decide how the container lays them
    // out.
    textContainer->RebuildLayout();
}

void BusyOverlay::Describe(engine::Schema<BusyOverlay>& schema) {
    schema.Field("overlay", &BusyOverlay::overlay).Field("busyCounter", &BusyOverlay::busyCounter);
}

// Takes the total, not a step: 2 and then 1 keep the overlay up, and 0 or less hides it.
void BusyOverlay::SetBusyCounter(int value) {
    busyCounter = value;
    overlay->SetActive(busyCounter > 0);
}

void CustomSafeArea::Describe(engine::Schema<CustomSafeArea>& schema) {
    schema.Field("forceUpdateCanvases", &CustomSafeArea::forceUpdateCanvases);
}

std::pair<engine::Vec2, engine::Vec2> CustomSafeArea::SafeAnchors(engine::Rect safeArea,
                                                                  engine::Vec2 screenSize) {
    // Anchors are fractions of the screen. On a 1000 by 2000 screen, a safe area at (0, 100) that
    // is 1000 wide and 1800 high gives (0, 0.05) and (1, 0.95). The caller must rule out a screen
    // size of zero.
    return {{safeArea.x / screenSize.x, safeArea.y / screenSize.y},
            {safeArea.XMax() / screenSize.x, safeArea.YMax() / screenSize.y}};
}

void CustomSafeArea::OnCreated() {
    safeAreaRect = Object().GetComponent<engine::RectTransform>();
}

// The safe area is read once per enable, so a change while enabled is taken up at the next one.
void CustomSafeArea::OnEnabled() {
    if (forceUpdateCanvases) {
        engine::Canvas::ForceUpdateCanvases();
    }
    const engine::Screen& screen = engine::Global<engine::Screen>();
    // Without a rectangle or a real screen size the anchors stay as they were, and SafeAnchors
    // never divides by zero.
    if (!safeAreaRect || screen.Width() <= 0 || screen.Height() <= 0) {
        return;
    }
    const auto [anchorMin, anchorMax] = SafeAnchors(screen.SafeArea(), screen.Size());
    safeAreaRect->SetAnchorMin(anchorMin);
    safeAreaRect->SetAnchorMax(anchorMax);
}

void RarityTarget::Describe(engine::Schema<RarityTarget>& schema) {
    schema.Field("rarity", &RarityTarget::rarity).Field("target", &RarityTarget::target);
}

void RaritySwitcher::Describe(engine::Schema<RaritySwitcher>& schema) {
    schema.Field("targets", &RaritySwitcher::targets);
}

void RaritySwitcher::SwitchRarity(int rarity) {
    for (const RarityTarget& target : targets) {
        // Each call sets every target, so the ones of the previous rarity go off. Several targets
        // may share a rarity, and a rarity that is not listed turns all of them off.
        target.target->SetActive(target.rarity == rarity);
    }
}

void RankView::Describe(engine::Schema<RankView>& schema) {
    schema.Field("rankIcon", &RankView::rankIcon).Field("rankText", &RankView::rankText);
}

void RankView::UpdateIcon(engine::Asset<engine::Sprite> icon) {
    rankIcon->SetSprite(std::move(icon));
}

void RankView::UpdateText(const std::string& text) {
    rankText->SetText(text);
}

void RankView::ChangeTextState(bool isEnabled) {
    // The flag stands in for the text object's state, so switch that object only through here;
    // otherwise a needed change could be taken for a repeat.
    if (textEnabled == isEnabled) {
        return;
    }
    textEnabled = isEnabled;
    rankText->Object().SetActive(isEnabled);
}

void RankLoader::Describe(engine::Schema<RankLoader>& schema) {
    schema.Field("rankWithCounterTerm", &RankLoader::rankWithCounterTerm)
        .Field("useSegmentTemplate", &RankLoader::useSegmentTemplate)
        .Field("isRankTextEnabled", &RankLoader::isRankTextEnabled);
}

void RankLoader::TrySetRank(const game::meta::RankConfig& rankConfig, std::optional<int> rankCounter) {
    // Configs are compared by address, not by content: the same config object with the same
    // counter leaves the view untouched.
    if (cachedRankConfig == &rankConfig && cachedRankCounter == rankCounter) {
        return;
    }
    cachedRankConfig = &rankConfig;
    cachedRankCounter = rankCounter;
    const game::meta::RankAssets& assets = *rankConfig.rankAssetsReference;
    const engine::Template<>& viewTemplate =
        useSegmentTemplate ? assets.progressionSegmentTemplate : assets.progressionPanelTemplate;
    // Ranks that share a template reuse the view and change only its icon and text. A different
    // template sends the old view back to the pool before another is taken.
    if (!cachedRankViewTemplate || !(*cachedRankViewTemplate == viewTemplate)) {
        ReleaseView();
        rankView = ObjectCreator::CreateObject<RankView>(viewTemplate, &Object(), PoolHolder::MainMenuPool());
        cachedRankViewTemplate = viewTemplate;
    }
    rankView->UpdateIcon(assets.icon);
    rankView->ChangeTextState(isRankTextEnabled);
    // Without a localization service the key itself is shown as the name.
    const std::string name = localizationService
                                 ? localizationService->GetTextForKey(rankConfig.localizationNameKey)
                                 : rankConfig.localizationNameKey;
    // A missing counter counts as 0, and 0 shows the name alone. With a counter of 3, the term is
    // filled with the name and "3".
    if (cachedRankCounter.value_or(0) > 0 && localizationService) {
        rankView->UpdateText(localizationService->GetTextForKey(rankWithCounterTerm,
                                                                {name, std::to_string(*cachedRankCounter)}));
    } else {
        rankView->UpdateText(name);
    }
}

void RankLoader::ReleaseView() {
    if (rankView) {
        ObjectCreator::DestroyObject(rankView->Object(), PoolHolder::MainMenuPool());
    }
    // The view and its template are cleared together: a template left behind would make TrySetRank
    // skip creation and use a null view.
    rankView = nullptr;
    cachedRankViewTemplate.reset();
}

// The rank is forgotten along with the view. Otherwise setting the same rank after the next show
// would return early and leave nothing displayed.
void RankLoader::OnHidden() {
    cachedRankConfig = nullptr;
    cachedRankCounter.reset();
    ReleaseView();
}

void RedCrossController::Describe(engine::Schema<RedCrossController>& schema) {
    schema.Field("redCross", &RedCrossController::redCross);
}

void RedCrossController::OnEnabled() {
    game::overrides::UaTab().OnRedCrossEnabled.Add(this, &RedCrossController::SetRedCrossEnabled);
    SetMarkerShown(false);
}

// The touches stay subscribed while disabled, so the switch still holds when the cross comes back.
void RedCrossController::OnDisabled() {
    game::overrides::UaTab().OnRedCrossEnabled.RemoveAll(this);
    SetMarkerShown(false);
}

void RedCrossController::OnDestroyed() {
    // Handlers of a destroyed owner are skipped, but the touch service would keep them listed for good.
    game::overrides::UaTab().OnRedCrossEnabled.RemoveAll(this);
    UnsubscribeTouches();
}

// Switching on does not show the marker yet; it waits for the next touch to begin. Switching off
// also hides a marker that is showing.
void RedCrossController::SetRedCrossEnabled(bool enabled) {
    if (enabled) {
        SubscribeTouches();
    } else {
        UnsubscribeTouches();
    }
    SetMarkerShown(false);
}

void RedCrossController::SubscribeTouches() {
    // Drops the handlers from the service held so far, so enabling twice does not list them twice.
    UnsubscribeTouches();
    touchService = game::services::CachedServices::TouchService();
    if (!touchService) {
        return;
    }
    touchService->OnTouchBegan.Add(this, &RedCrossController::OnTouchBegan);
    touchService->OnTouchEnded.Add(this, &RedCrossController::OnTouchEnded);
    touchService->OnTouchMove.Add(this, &RedCrossController::OnTouchMoved);
}

void RedCrossController::UnsubscribeTouches() {
    if (touchService) {
        touchService->OnTouchBegan.RemoveAll(this);
        touchService->OnTouchEnded.RemoveAll(this);
        touchService->OnTouchMove.RemoveAll(this);
    }
    // Cleared so that a further call does nothing, as when OnDestroyed follows a switch-off.
    touchService = nullptr;
}

void RedCrossController::SetMarkerShown(bool value) {
    if (redCross) {
        redCross->Object().SetActive(value);
    }
}

bool RedCrossController::IsMarkerShown() const {
    return redCross && redCross->Object().IsActiveSelf();
}

void RedCrossController::OnTouchBegan(int /*id*/, const game::media::TouchInfo& touch) {
    // The last entry is taken as the current position, so the touch must carry at least one.
    fingerPosition = touch.fingerPositionsInfo.back().position;
    SetMarkerShown(true);
}

void RedCrossController::OnTouchMoved(int /*id*/, const game::media::TouchInfo& touch) {
    fingerPosition = touch.fingerPositionsInfo.back().position;
}

void RedCrossController::OnTouchEnded(int /*id*/, const game::media::TouchInfo& touch) {
    fingerPosition = touch.fingerPositionsInfo.back().position;
    // Finger ids are ignored: with several fingers down, the marker follows whichever reported
    // last and hides as soon as one lifts.
    SetMarkerShown(false);
}

void RedCrossController::Update(float /*deltaTime*/) {
    const auto* rect = Object().GetComponent<engine::RectTransform>();
    const engine::Screen& screen = engine::Global<engine::Screen>();
    if (!redCross || !rect || screen.Width() <= 0 || screen.Height() <= 0) {
        return;
    }
    // Touches are in screen pixels with y down; the marker sits in this rectangle's units from its corner.
    const engine::Vec2 size = rect->Size();
    // Scales pixels to the rectangle's units: with a screen 1000 pixels wide and a rectangle of
    // 500 units, a touch at x 250 lands at 125.
    redCross->SetAnchoredPosition({fingerPosition.x / static_cast<float>(screen.Width()) * size.x,
                                   fingerPosition.y / static_cast<float>(screen.Height()) * size.y});
}

}  // namespace gui::widgets

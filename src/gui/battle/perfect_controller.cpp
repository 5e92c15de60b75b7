/*
 * Answers the level's praise events with pooled banners and a combo counter. For a praise id the
 * controller looks up a template, creates a presenter at its anchor and keeps it in a map until
 * the presenter raises OnHidden, when the object goes back to the pool. Presenters time their own
 * hiding with delayed calls tagged by an address, so that a call can be cancelled or restarted.
 * Initialize builds the lookup and must run before OnShow subscribes.
 */
#include "gui/battle/perfect_controller.h"

#include "engine/animation/tween.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/level/observers/perfect_events.h"
#include "game/media/sound_manager.h"
#include "game/services/object_creator.h"

namespace gui::battle {

using game::services::ObjectCreator;
namespace PoolHolder = game::services::PoolHolder;

namespace {

// The creator first puts the object under the controller; this moves it to its anchor and clears
// whatever offset it had.
void PlaceUnder(engine::SceneObject& object, engine::SceneObject& parent) {
    object.SetParent(&parent);
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({0, 0});
    }
    object.SetLocalPosition({0, 0, 0});
}

}  // namespace

void PerfectRegularPresenter::Describe(engine::Schema<PerfectRegularPresenter>& schema) {
    schema.Field("showDuration", &PerfectRegularPresenter::showDuration)
        .Field("showSound", &PerfectRegularPresenter::showSound)
        .Action("Hide", &PerfectRegularPresenter::Hide);
}

void PerfectRegularPresenter::Initialize(std::string perfectId, engine::SceneObject& parent) {
    id = std::move(perfectId);
    PlaceUnder(Object(), parent);
    // Grows from 0.4 to full size in a quarter of a second; OutBack runs a little past 1 before it
    // settles.
    Object().SetLocalScale({0.4f, 0.4f});
    engine::TweenScale(this, Object(), {1, 1}, 0.25f)
        .SetEase(engine::Ease::OutBack)
        .SetRealTime()
        .SetId(this);
    // Shares its id with the scale tween, so one KillTweens(this) ends both.
    engine::DelayedCall(this, showDuration, {this, [this] { Hide(); }}).SetRealTime().SetId(this);
    if (showSound) {
        game::media::PlayIfPresent(showSound);
    }
}

void PerfectRegularPresenter::Hide() {
    // When the animation calls Hide early, the delayed call is still pending and would raise
    // OnHidden a second time.
    engine::KillTweens(this);
    OnHidden.Raise(*this);
}

void PerfectComboPresenter::Describe(engine::Schema<PerfectComboPresenter>& schema) {
    schema.Field("perfectText", &PerfectComboPresenter::perfectText);
}

void PerfectComboPresenter::Initialize(float delay, engine::SceneObject& parent) {
    disappearDelay = delay;
    // A pooled presenter may come back with the flag of an earlier showing; false makes the next
    // Show start small.
    wasShown = false;
    PlaceUnder(Object(), parent);
}

// Each new count pops the banner again.
void PerfectComboPresenter::Show(int multiplier) {
    perfectText->SetText(multiplier);
    engine::KillTweens(this);
    // The first count grows from 0.4, while later ones shrink from 1.25, as a pulse on a counter
    // already in view.
    Object().SetLocalScale({wasShown ? 1.25f : 0.4f, wasShown ? 1.25f : 0.4f});
    engine::TweenScale(this, Object(), {1, 1}, 0.25f)
        .SetEase(engine::Ease::OutBack)
        .SetRealTime()
        .SetId(this);
    wasShown = true;
    // The separate tag restarts the delay apart from the scale tween. With a delay of 1.2, counts
    // at 0 and 1.0 seconds make the counter leave at 2.2.
    engine::KillTweens(&hideCall);
    engine::DelayedCall(this, disappearDelay, {this, [this] { StartHiding(); }}).SetId(&hideCall);
}

void PerfectComboPresenter::StartHiding() {
    engine::KillTweens(&hideCall);
    engine::KillTweens(this);
    wasShown = false;
    OnHidden.Raise();
}

void PerfectRegularTemplatePair::Describe(engine::Schema<PerfectRegularTemplatePair>& schema) {
    schema.Field("template", &PerfectRegularTemplatePair::prefab)
        .Field("anchor", &PerfectRegularTemplatePair::anchor)
        .Field("id", &PerfectRegularTemplatePair::id)
        .Field("blockIfAlreadyActive", &PerfectRegularTemplatePair::blockIfAlreadyActive);
}

void PerfectComboTemplatePair::Describe(engine::Schema<PerfectComboTemplatePair>& schema) {
    schema.Field("template", &PerfectComboTemplatePair::prefab)
        .Field("anchor", &PerfectComboTemplatePair::anchor);
}

void PerfectController::Describe(engine::Schema<PerfectController>& schema) {
    schema.Field("regularTemplates", &PerfectController::regularTemplates)
        .Field("comboTemplate", &PerfectController::comboTemplate)
        .Field("canShowCombo", &PerfectController::canShowCombo)
        .Field("comboDisappearDelay", &PerfectController::comboDisappearDelay);
}

void PerfectController::Initialize(game::level::PerfectEvents& events) {
    perfectEvents = events;
    // The map points into `regularTemplates`, so that vector must not change afterwards unless
    // Initialize runs again.
    regularTemplatesDictionary.clear();
    for (const PerfectRegularTemplatePair& pair : regularTemplates) {
        // emplace keeps the first entry and answers false for a repeated id, so a duplicate is
        // reported instead of silently ignored.
        if (!regularTemplatesDictionary.emplace(pair.id, &pair).second) {
            throw PerfectException("Perfect with id " + pair.id + " is set twice in PerfectController");
        }
    }
    // Drops the references only; returning shown banners to the pool is the work of OnHidden.
    activeRegularPresenters.clear();
}

void PerfectController::OnShow() {
    perfectEvents->OnPerfectCreated.Add(this, &PerfectController::ShowRegularPerfect);
    perfectEvents->OnComboPerfectCreated.Add(this, &PerfectController::ShowComboPerfect);
}

void PerfectController::OnHidden() {
    if (perfectEvents) {
        perfectEvents->OnPerfectCreated.RemoveAll(this);
        perfectEvents->OnComboPerfectCreated.RemoveAll(this);
    }
    // DestroyRegularPresenter erases from the member map, which would break a loop over it, so the
    // loop runs over a moved-out map.
    auto shown = std::move(activeRegularPresenters);
    for (auto& [id, presenter] : shown) {
        if (presenter) {
            DestroyRegularPresenter(*presenter);
        }
    }
    DestroyComboPresenter();
}

void PerfectController::ShowRegularPerfect(const std::string& id) {
    if (const auto shown = activeRegularPresenters.find(id);
        shown != activeRegularPresenters.end() && shown->second) {
        if (regularTemplatesDictionary.contains(id) &&
            regularTemplatesDictionary.at(id)->blockIfAlreadyActive) {
            return;
        }
        // Goes straight to the pool without Hide; the map entry is erased with it, and
        // CreateRegularPerfect below fills it anew.
        DestroyRegularPresenter(*shown->second);
    }
    const auto pair = regularTemplatesDictionary.find(id);
    // Checked before other banners are hidden, so an id without a template leaves them in view.
    if (pair == regularTemplatesDictionary.end()) {
        throw PerfectException("Perfect with id " + id + " wasn't set in PerfectController");
    }
    // A tough opponent outshouts the rest.
    if (id == game::level::PerfectIds::ToughNut) {
        HideRegularPerfectsExcept(id);
    }
    CreateRegularPerfect(id, *pair->second);
}

void PerfectController::HideRegularPerfectsExcept(const std::string& id) {
    // Walks the list of known ids, not the map of shown banners, because Hide leads through
    // OnHidden to an erase from that map.
    for (const char* other : game::level::PerfectIds::AllConstantValues) {
        if (other != id) {
            HideRegularPerfect(other);
        }
    }
}

void PerfectController::HideRegularPerfect(const std::string& id) {
    if (const auto shown = activeRegularPresenters.find(id);
        shown != activeRegularPresenters.end() && shown->second) {
        shown->second->Hide();
    }
}

void PerfectController::CreateRegularPerfect(const std::string& id, const PerfectRegularTemplatePair& pair) {
    engine::Ref<PerfectRegularPresenter> presenter =
        ObjectCreator::CreateObject(pair.prefab, &Object(), PoolHolder::GameplayPool());
    presenter->Initialize(id, *pair.anchor);
    presenter->OnHidden.Add(this, &PerfectController::DestroyRegularPresenter);
    activeRegularPresenters[id] = presenter;
}

// Serves both a banner that hid itself and one that the controller removes, so it undoes the
// subscription, the timers and the map entry itself.
void PerfectController::DestroyRegularPresenter(PerfectRegularPresenter& presenter) {
    presenter.OnHidden.RemoveAll(this);
    // Pooling ends none of its tweens: a pending hide would otherwise cut short the next banner that the
    // pool hands out as this same presenter.
    engine::KillTweens(&presenter);
    // The entry goes only if it still holds this presenter, so another banner under the same id
    // keeps its place. The id is read before the object returns to the pool.
    if (const auto shown = activeRegularPresenters.find(presenter.Id());
        shown != activeRegularPresenters.end() && shown->second == &presenter) {
        activeRegularPresenters.erase(shown);
    }
    ObjectCreator::DestroyObject(presenter.Object(), PoolHolder::GameplayPool());
}

void PerfectController::ShowComboPerfect(int multiplier) {
    if (!canShowCombo) {
        return;
    }
    // A counter in view is reused and its delay restarted; once it has hidden, the reference is
    // null and the next combo creates one.
    if (!activeComboPresenter) {
        CreateComboPerfect();
    }
    activeComboPresenter->Show(multiplier);
}

void PerfectController::CreateComboPerfect() {
    activeComboPresenter =
        ObjectCreator::CreateObject(comboTemplate.prefab, &Object(), PoolHolder::GameplayPool());
    // Must come before Show, which reads the delay and the flag set here.
    activeComboPresenter->Initialize(comboDisappearDelay, *comboTemplate.anchor);
    activeComboPresenter->OnHidden.Add(this, &PerfectController::DestroyComboPresenter);
}

void PerfectController::DestroyComboPresenter() {
    if (!activeComboPresenter) {
        return;
    }
    activeComboPresenter->OnHidden.RemoveAll(this);
    ObjectCreator::DestroyObject(activeComboPresenter->Object(), PoolHolder::GameplayPool());
    // Null makes a repeated call return early and tells ShowComboPerfect to create a new counter.
    activeComboPresenter = nullptr;
}

}  // namespace gui::battle

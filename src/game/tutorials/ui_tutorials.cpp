/*
 * Drives a screen's tutorial as a list of parts walked by an index. The screen calls OnShow to
 * start at the first part, then ReportTrigger for each element used; when the alias matches the
 * active part, that part is marked complete and hidden and the next one is shown. Parts reach the
 * interface through ITutorialService, which supplies their configuration, highlights elements and
 * records completion. Once the index passes the last part, noTutorialsLeft turns the controller's
 * operations into no-ops.
 */
#include "game/tutorials/ui_tutorials.h"

#include "engine/scene/scene_object.h"
#include "game/analytics/custom_analytics_service.h"
#include "game/services/object_creator.h"
#include "game/tutorials/tutorial_analytics.h"
#include "game/tutorials/tutorial_configs.h"
#include "game/tutorials/tutorial_service.h"

namespace game::tutorials {

using services::ObjectCreator;

void BasicUiTutorial::OnShow() {
    tutorialService.HighlightUiElement(
        tutorialService.GetUiTutorialSequenceConfig(sequenceId).GetPartById(partId));
}

void BasicUiTutorial::OnHidden() {
    tutorialService.ResetUiElementHighlight(uiElementAlias);
}

void InstantiatingUiTutorial::OnShow() {
    // Settings are optional: without them no copy is made and the part behaves like a basic one.
    // They have to arrive before this call, because nothing creates the copy later.
    if (instantiateSettings) {
        tutorialInstance = ObjectCreator::CreateObject(instantiateSettings->tutorialTemplate,
                                                       instantiateSettings->parent.Get());
    }
    // Highlighting follows creation, so that an element brought in by the copy already exists when
    // the service is asked to highlight it.
    BasicUiTutorial::OnShow();
}

void InstantiatingUiTutorial::OnHidden() {
    // The highlight goes first, while the copy it may point at still exists.
    BasicUiTutorial::OnHidden();
    if (tutorialInstance) {
        ObjectCreator::DestroyObject(*tutorialInstance);
    }
    // Clearing the reference keeps a second OnHidden from destroying the same object again.
    tutorialInstance = nullptr;
}

UiTutorialController::UiTutorialController(std::string sequenceId,
                                           const std::vector<std::string>& tutorialPartIds,
                                           ITutorialService& tutorialService)
    : sequenceId(std::move(sequenceId)), tutorialService(tutorialService) {
    noTutorialsLeft = tutorialPartIds.empty();
    if (noTutorialsLeft) {
        return;
    }
    // The parameter was moved from in the initializer list, so from here on the id has to be read
    // through the member of the same name.
    const tutorials::UiTutorialSequenceConfig& sequence =
        tutorialService.GetUiTutorialSequenceConfig(this->sequenceId);
    for (const std::string& partId : tutorialPartIds) {
        const tutorials::UiTutorialPartConfig& part = sequence.GetPartById(partId);
        if (part.isInstantiating) {
            tutorials.push_back(std::make_unique<InstantiatingUiTutorial>(
                this->sequenceId, partId, part.uiElementAlias, tutorialService));
        } else {
            tutorials.push_back(std::make_unique<BasicUiTutorial>(this->sequenceId, partId,
                                                                  part.uiElementAlias, tutorialService));
        }
    }
}

BasicUiTutorial* UiTutorialController::ActiveTutorial() const {
    // A null result is how callers learn that the index has run past the last part.
    if (activeIndex < 0 || activeIndex >= static_cast<int>(tutorials.size())) {
        return nullptr;
    }
    return tutorials[static_cast<std::size_t>(activeIndex)].get();
}

void UiTutorialController::OnShow() {
    if (noTutorialsLeft) {
        return;
    }
    activeIndex = 0;
    ActiveTutorial()->OnShow();
}

void UiTutorialController::ReportTrigger(const std::string& uiElementAlias) {
    if (noTutorialsLeft) {
        return;
    }
    if (const BasicUiTutorial* active = ActiveTutorial();
        active && active->UiElementAlias() == uiElementAlias) {
        ShowNextTutorial();
    }
    // Sent for an alias that has an event id, even if it isn't the active part's. The trigger that
    // ends the last part still gets here, since noTutorialsLeft was tested before the advance.
    if (const std::string eventId = TutorialEventDefineHelper::GetUiEventId(uiElementAlias);
        !eventId.empty()) {
        analytics::SendAnalyticsEvent(eventId);
    }
}

void UiTutorialController::ShowNextTutorial() {
    // Must precede the increment, as it finds the part to complete through activeIndex. With two
    // parts, ending the second moves the index from 1 to 2, ActiveTutorial returns null and the
    // sequence is over.
    HideActiveTutorial();
    ++activeIndex;
    if (BasicUiTutorial* next = ActiveTutorial()) {
        next->OnShow();
    } else {
        noTutorialsLeft = true;
    }
}

void UiTutorialController::HideActiveTutorial() {
    if (noTutorialsLeft) {
        return;
    }
    if (BasicUiTutorial* active = ActiveTutorial()) {
        tutorialService.MarkUiTutorialComplete(sequenceId, active->PartId());
        active->OnHidden();
    }
}

void UiTutorialController::ResetActiveHighlight() {
    if (noTutorialsLeft) {
        return;
    }
    if (BasicUiTutorial* active = ActiveTutorial()) {
        active->OnHidden();
    }
}

void UiTutorialController::SetInstantiateSettings(const std::string& partId,
                                                  TutorialInstantiateSettings settings) {
    if (noTutorialsLeft) {
        return;
    }
    // The first part with this id takes the settings; an id that no part has is ignored without an
    // exception.
    for (const auto& tutorial : tutorials) {
        if (tutorial->PartId() != partId) {
            continue;
        }
        auto* instantiating = dynamic_cast<InstantiatingUiTutorial*>(tutorial.get());
        if (!instantiating) {
            throw UiTutorialException("Selected tutorial is not IInstantiatableTutorial");
        }
        instantiating->SetInstantiateSettings(std::move(settings));
        return;
    }
}

// The result is never null, so a screen can call it without a check, even when the settings or
// their controller are missing.
std::shared_ptr<IUiTutorialController> UiTutorialControllerInitializer::Initialize(
    const std::shared_ptr<TutorialSettings>& settings) {
    if (settings && settings->tutorialController) {
        return settings->tutorialController;
    }
    return std::make_shared<EmptyUiController>();
}

}  // namespace game::tutorials

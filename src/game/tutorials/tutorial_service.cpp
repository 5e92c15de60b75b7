/*
 * Answers tutorial questions by comparing the stored battle count and part completions with
 * configured limits, and highlights interface elements found by alias. Elements enter a list on
 * registration and leave it on unregistration; the show, hide and highlight calls search that
 * list. One hand, one text and one wall are created on demand, moved to the element being
 * highlighted, and brought back under the service by a reset or when their host unregisters.
 */
#include "game/tutorials/tutorial_service.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "game/media/localization_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/meta/progression/progression_service.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"
#include "game/tutorials/tutorial_elements.h"

namespace game::tutorials {

namespace CachedServices = services::CachedServices;

namespace {

constexpr auto ProgressionSequenceId = "progression";

meta::TutorialPrefs& Prefs() {
    return CachedServices::PlayerPrefs()->Tutorial();
}

// Whether an overlay piece sits on or below the object, so that it would die with it.
bool IsHostedBy(const engine::Component* overlay, const engine::SceneObject& host) {
    return overlay && overlay->Object().IsWithin(host);
}

}  // namespace

void TutorialService::Describe(engine::Schema<TutorialService>& schema) {
    schema.Field("tutorialGameConfigs", &TutorialService::tutorialGameConfigs)
        .Field("uiTutorialsStorage", &TutorialService::uiTutorialsStorage)
        .Field("lockSortingOrder", &TutorialService::lockSortingOrder)
        .Field("lockWallTemplate", &TutorialService::lockWallTemplate)
        .Field("tutorialHandTemplate", &TutorialService::tutorialHandTemplate)
        .Field("tutorialTextTemplate", &TutorialService::tutorialTextTemplate);
}

int TutorialService::BattlesCount() const {
    return CachedServices::PlayerPrefs()->BattleStatistic().TotalBattlesCount();
}

bool TutorialService::IsEmulatorActive() {
    return overrides::DevOverrides().isBattleEmulatorActive;
}

// Sequences other than the one LastConfig returns are not looked at. An active emulator stands in
// for the battles, but not for that sequence.
bool TutorialService::IsTutorialTotalCompleted() const {
    return !ShouldLoadTutorialLevel() && IsUiTutorialComplete(uiTutorialsStorage->LastConfig().id);
}

bool TutorialService::ShouldLoadTutorialLevel() const {
    return BattlesCount() < tutorialGameConfigs->tutorialGamesCount && !IsEmulatorActive();
}

// The limit is inclusive, unlike in the checks around it: with gamesCountWithoutResult at 2,
// counts 0, 1 and 2 skip the screen, 3 does not.
bool TutorialService::ShouldSkipResultScreen() const {
    return BattlesCount() <= tutorialGameConfigs->gamesCountWithoutResult && !IsEmulatorActive();
}

bool TutorialService::ShouldSkipStartScreen() const {
    return BattlesCount() < tutorialGameConfigs->continuousGamesCount && !IsEmulatorActive();
}

TutorialGameEvents& TutorialService::GetTutorialGameEvents() {
    if (!tutorialGameEvents) {
        tutorialGameEvents = std::make_unique<TutorialGameEvents>();
    }
    return *tutorialGameEvents;
}

bool TutorialService::ShouldIncrementBattleStatisticsOnFailOrExit() const {
    return BattlesCount() >= tutorialGameConfigs->unskippableGamesCount;
}

bool TutorialService::ShouldIncrementStreakStatistics() const {
    return BattlesCount() >= tutorialGameConfigs->tutorialGamesCount;
}

// Returns a separate vector, so a caller's loop stays valid if elements register or unregister
// meanwhile. Entries with an empty reference are passed over, and an alias with nothing else
// throws too.
std::vector<engine::Ref<TutorialUiElementBase>> TutorialService::ElementsOf(
    const std::string& uiElementAlias) const {
    std::vector<engine::Ref<TutorialUiElementBase>> elements;
    for (const auto& [alias, element] : uiElements) {
        if (alias == uiElementAlias && element) {
            elements.push_back(element);
        }
    }
    if (elements.empty()) {
        throw TutorialServiceException("Tutorial ui element was not registered by alias " + uiElementAlias);
    }
    return elements;
}

// The wall goes up only when the element reports that it lifted itself; otherwise it would cover
// the element to be touched. With lockSortingOrder at 400 the wall gets 400 and the element is
// handed 401.
void TutorialService::HighlightElement(TutorialUiElementBase& element, bool shouldLock) {
    if (element.Highlight(shouldLock, lockSortingOrder + 1)) {
        if (engine::SceneObject* parent = element.Object().Parent()) {
            Wall().Show(lockSortingOrder, *parent);
        }
    }
}

// Inactive elements are skipped, so a registered alias may highlight nothing. With several active
// ones, the single hand ends at the last registered.
void TutorialService::HighlightUiElement(const std::string& uiElementAlias, bool shouldLock,
                                         const std::string& handAnimationAlias,
                                         engine::Vec2 handPositionCorrection) {
    for (const auto& element : ElementsOf(uiElementAlias)) {
        if (!element->IsActiveAndEnabled()) {
            continue;
        }
        HighlightElement(*element, shouldLock);
        if (!handAnimationAlias.empty() && handAnimationAlias != TutorialHandAnimationType::None) {
            Hand().Show(element->Object(), handPositionCorrection, handAnimationAlias, false);
        }
    }
}

// Unlike the overload above, highlights inactive elements as well.
void TutorialService::HighlightUiElement(const UiTutorialPartConfig& partConfig) {
    for (const auto& element : ElementsOf(partConfig.uiElementAlias)) {
        HighlightElement(*element, partConfig.shouldLock);
        const HandSettings& hand = partConfig.handSettings;
        if (hand.ShowHand()) {
            Hand().Show(element->Object(), hand.position, hand.handAnimation, hand.isFlippedHorizontally);
        }
        const TextSettings& text = partConfig.textSettings;
        if (text.ShowText()) {
            Text().Show(element->Object(), text.position,
                        CachedServices::Localization()->GetTextForKey(text.localizationKey), text.width);
        }
    }
}

void TutorialService::ResetUiElementHighlight(const std::string& uiElementAlias) {
    // Looked up first, so an unknown alias throws before anything changes.
    const auto elements = ElementsOf(uiElementAlias);
    // Tests the member because Hand() would create a hand just to hide it; the same goes for text
    // and wall.
    if (tutorialHand) {
        tutorialHand->Hide(Object());
    }
    if (tutorialText) {
        tutorialText->Hide(Object());
    }
    if (lockWall) {
        lockWall->Hide(Object());
    }
    for (const auto& element : elements) {
        element->ResetHighlight();
    }
}

void TutorialService::ShowUiElement(const std::string& uiElementAlias) {
    for (const auto& element : ElementsOf(uiElementAlias)) {
        element->Show();
    }
}

void TutorialService::HideUiElement(const std::string& uiElementAlias) {
    for (const auto& element : ElementsOf(uiElementAlias)) {
        element->Hide();
    }
}

bool TutorialService::IsUiElementRegistered(const std::string& uiElementAlias) const {
    return std::any_of(uiElements.begin(), uiElements.end(),
                       [&](const auto& pair) { return pair.first == uiElementAlias && pair.second; });
}

// Duplicates are kept: a pair registered twice is found twice and needs two unregistrations. The
// entry is stored before the event, so listeners can already use the alias.
void TutorialService::RegisterUiElement(const std::string& uiElementAlias, TutorialUiElementBase& element) {
    uiElements.emplace_back(uiElementAlias, &element);
    GetTutorialGameEvents().RegisterUiElement(uiElementAlias, element);
}

// Overlays are rescued first, even for an element that is not in the list. The event is raised
// only for a removed entry, and after the removal, so listeners no longer find that entry.
void TutorialService::UnregisterUiElement(const std::string& uiElementAlias, TutorialUiElementBase& element) {
    RescueOverlays(element);
    const auto found = std::find_if(uiElements.begin(), uiElements.end(), [&](const auto& pair) {
        return pair.first == uiElementAlias && pair.second.Get() == &element;
    });
    if (found == uiElements.end()) {
        return;
    }
    uiElements.erase(found);
    GetTutorialGameEvents().UnregisterUiElement(uiElementAlias, element);
}

void TutorialService::RescueOverlays(const TutorialUiElementBase& element) {
    // A service going away itself has no home to offer.
    if (Object().IsDoomed()) {
        return;
    }
    // The wall stands beside its element, under the element's parent.
    const engine::SceneObject* host = element.Object().Parent();
    const engine::SceneObject& scope = host ? *host : element.Object();
    if (IsHostedBy(tutorialHand.Get(), element.Object())) {
        tutorialHand->Hide(Object());
    }
    if (IsHostedBy(tutorialText.Get(), element.Object())) {
        tutorialText->Hide(Object());
    }
    // The direct-parent test leaves alone a wall standing deeper below that parent, beside some
    // other element.
    if (IsHostedBy(lockWall.Get(), scope) && lockWall->Object().Parent() == host) {
        lockWall->Hide(Object());
    }
}

// After 2 counted battles the record with battleIndex 2 is the coming one; the first match wins.
// The pointer leads into the config asset's own list, so the caller must not delete it.
const TutorialGameConfig* TutorialService::GetTutorialGameConfig() const {
    const int battles = BattlesCount();
    const auto& configs = tutorialGameConfigs->configs;
    const auto config = std::ranges::find(configs, battles, &TutorialGameConfig::battleIndex);
    return config == configs.end() ? nullptr : &*config;
}

// An unknown id throws before the other checks. With isEnabledAfterBattle at 3, current battle
// number 2 answers false and 3 goes on to the completion check.
bool TutorialService::ShouldShowUiTutorial(const std::string& sequenceId) const {
    const UiTutorialSequenceConfig& sequence = uiTutorialsStorage->Get(sequenceId);
    if (CachedServices::PlayerPrefs()->BattleStatistic().CurrentBattleNumber() <
        sequence.isEnabledAfterBattle) {
        return false;
    }
    if (IsUiTutorialComplete(sequenceId)) {
        return false;
    }
    // This sequence also waits for medals: with a target of 10, 9 answer false and 10 true.
    if (sequenceId == ProgressionSequenceId) {
        const auto progression = CachedServices::ProgressionService();
        return progression->MedalsCount() >= progression->GetProgressData(1).targetMedalsCount;
    }
    return true;
}

std::vector<std::string> TutorialService::GetIncompleteUiTutorialIds(const std::string& sequenceId) const {
    return Prefs().GetIncompleteTutorialIds(sequenceId,
                                            uiTutorialsStorage->Get(sequenceId).ImportantPartIds());
}

void TutorialService::MarkUiTutorialsIncomplete(const std::string& sequenceId,
                                                const std::vector<std::string>& partIds) {
    // Called only for its throw, so an unknown sequence does not reach the preferences; the part
    // ids are not checked.
    uiTutorialsStorage->Get(sequenceId);
    Prefs().MarkTutorialsIncomplete(sequenceId, partIds);
}

void TutorialService::MarkUiTutorialComplete(const std::string& sequenceId, const std::string& partId) {
    uiTutorialsStorage->Get(sequenceId);
    Prefs().MarkTutorialComplete(sequenceId, partId);
}

// Marks the same parts that IsUiTutorialComplete asks about, and no others.
void TutorialService::MarkUiTutorialComplete(const std::string& sequenceId) {
    for (const auto& partId : uiTutorialsStorage->Get(sequenceId).ImportantPartIds()) {
        Prefs().MarkTutorialComplete(sequenceId, partId);
    }
}

const UiTutorialSequenceConfig& TutorialService::GetUiTutorialSequenceConfig(
    const std::string& sequenceId) const {
    return uiTutorialsStorage->Get(sequenceId);
}

bool TutorialService::IsUiTutorialComplete(const std::string& sequenceId) const {
    return Prefs().IsTutorialComplete(sequenceId, uiTutorialsStorage->Get(sequenceId).ImportantPartIds());
}

void TutorialService::ResetBattleRewards() {
    CachedServices::ProgressionService()->ResetAll();
}

// Starts under the service's object and inactive, so nothing is seen until Show places it. An
// empty reference, on first use or later, leads to a new hand; Text and Wall work alike.
TutorialHand& TutorialService::Hand() {
    if (!tutorialHand) {
        tutorialHand = services::ObjectCreator::CreateObject<TutorialHand>(tutorialHandTemplate, &Object());
        tutorialHand->Object().SetActive(false);
    }
    return *tutorialHand;
}

TutorialText& TutorialService::Text() {
    if (!tutorialText) {
        tutorialText = services::ObjectCreator::CreateObject<TutorialText>(tutorialTextTemplate, &Object());
        tutorialText->Object().SetActive(false);
    }
    return *tutorialText;
}

TutorialLockWall& TutorialService::Wall() {
    if (!lockWall) {
        lockWall = services::ObjectCreator::CreateObject<TutorialLockWall>(lockWallTemplate, &Object());
        lockWall->Object().SetActive(false);
    }
    return *lockWall;
}

// Fetches the service on each call instead of holding it, so this object can be made before the
// service; by the first call the service must be there, as the result is used unchecked.
bool TutorialCompletion::IsTutorialTotalCompleted() const {
    return services::CachedServices::TutorialService()->IsTutorialTotalCompleted();
}

}  // namespace game::tutorials

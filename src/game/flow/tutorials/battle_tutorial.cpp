/*
 * Runs the guided battle as a chain of sequencer states: wait for the player's turn, sail to a
 * box, select a weapon, aim, fire, then sink the computer's ships. TutorialGameManager overrides
 * damage and fills the dependencies from which TutorialGameFlowBuilder creates and links the
 * states. The four configurable steps share a base class that hides, shows and highlights controls
 * from the step's config part, while each step subscribes to the battle event that ends it. What a
 * step changes on entry it must undo on exit, because the ships and services it touches outlive
 * it.
 */
#include "game/flow/tutorials/battle_tutorial.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tween.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "game/analytics/custom_analytics_service.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/objects/bonus_box/bonus_box_manager.h"
#include "game/battle/vehicles/aim/aim.h"
#include "game/battle/vehicles/inventory/weapons_inventory.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/weapons/weapon.h"
#include "game/media/localization_service.h"
#include "game/media/touch_service.h"
#include "game/meta/garage/game_service.h"
#include "game/services/cached_services.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "game/services/ui/ui_manager.h"
#include "game/tutorials/tutorial_analytics.h"
#include "game/tutorials/tutorial_configs.h"
#include "game/tutorials/tutorial_service.h"
#include "gui/battle/tutorial_hint_popup.h"
#include "gui/popups/message_popups.h"

namespace game::tutorials {

namespace CachedServices = services::CachedServices;

namespace {

// ActivateWeaponState passes the same reason to pause and to resume, so both calls speak of one
// pause.
constexpr auto PauseReason = "Tutorial";

// A step without an event of its own sends nothing.
void SendTutorialEvent(const std::string& eventId) {
    if (!eventId.empty()) {
        analytics::SendAnalyticsEvent(eventId);
    }
}

}  // namespace

void TutorialAimTrajectory::Describe(engine::Schema<TutorialAimTrajectory>& schema) {
    schema.Field("aimTrajectory", &TutorialAimTrajectory::aimTrajectory)
        .Field("highlightEffects", &TutorialAimTrajectory::highlightEffects)
        .Field("rightGradient", &TutorialAimTrajectory::rightGradient)
        .Field("wrongGradient", &TutorialAimTrajectory::wrongGradient);
}

void TutorialAimTrajectory::SetCorrect(bool value) {
    // Only a change has an effect, so repeating a value does not restart the effects. Highlight
    // and ColourWrong can also be called directly, and they leave this flag as it was.
    if (value == isCorrectTrajectory) {
        return;
    }
    isCorrectTrajectory = value;
    if (value) {
        Highlight();
    } else {
        // StopHighlight ends only the effects; the gradient stays the right one until ColourWrong
        // replaces it.
        StopHighlight();
        ColourWrong();
    }
}

void TutorialAimTrajectory::ColourWrong() {
    aimTrajectory->ConfigureColor(wrongGradient);
}

void TutorialAimTrajectory::Highlight() {
    aimTrajectory->ConfigureColor(rightGradient);
    for (const auto& effect : highlightEffects) {
        if (effect) {
            effect->Play();
        }
    }
}

void TutorialAimTrajectory::StopHighlight() {
    for (const auto& effect : highlightEffects) {
        if (effect) {
            effect->Stop();
        }
    }
}

TutorialAimSource::TutorialAimSource(engine::Vec2 aimVector, engine::Vec2 aimPositionCorrection,
                                     engine::SceneObject& transform, vehicles::VehicleDirection direction)
    : aimVector(aimVector),
      aimPositionCorrection(aimPositionCorrection),
      transform(&transform),
      direction(direction) {}

// The ship's position is read on each call, so the start point follows the ship. A ship at (10, 2,
// 0) with a correction of (0.5, 1) gives (10.5, 3, 0); the correction never changes z.
engine::Vec3 TutorialAimSource::AimStartPoint() const {
    const engine::Vec3 position = transform->Position();
    return {position.x + aimPositionCorrection.x, position.y + aimPositionCorrection.y, position.z};
}

void TutorialTankController::TrajectoryByType::Describe(engine::Schema<TrajectoryByType>& schema) {
    schema.Field("type", &TrajectoryByType::type).Field("trajectory", &TrajectoryByType::trajectory);
}

void TutorialTankController::Describe(engine::Schema<TutorialTankController>& schema) {
    schema.Field("vehicleController", &TutorialTankController::vehicleController)
        .Field("referenceAimTrajectory", &TutorialTankController::referenceAimTrajectory)
        .Field("tutorialAimTrajectories", &TutorialTankController::tutorialAimTrajectories);
}

// Sets up two arcs for the selected weapon: the reference arc, driven by the given source, and the
// player's own arc, picked by the weapon's trajectory type. Throws when no weapon is selected or
// no arc is listed for the type. The return value is the player's ship as an aim source, not the
// reference.
vehicles::IAimSource& TutorialTankController::SetupTutorialAim(vehicles::IAimSource& tutorialAimSource) {
    const weapons::Weapon* weapon = vehicleController->WeaponsInventory().SelectedWeapon();
    if (!weapon) {
        throw TutorialTankException("The tutorial ship has no weapon selected");
    }
    vehicles::BaseAimTrajectory& reference = referenceAimTrajectory->AimTrajectory();
    referenceAimTrajectory->Object().SetActive(true);
    reference.Initialize(&weapon->MainMotion(), tutorialAimSource, true);
    reference.ShowForced();
    referenceAimTrajectory->ColourWrong();  // The gold of the arc to match, until the aim matches it.
    // From here on the updater holds the reference arc, until DeinitializeTutorialAim takes it
    // out.
    CachedServices::Updater()->Register(&reference);
    const weapons::TrajectoryViewType type = weapon->GetTrajectoryViewType();
    const auto entry = std::ranges::find(tutorialAimTrajectories, type, &TrajectoryByType::type);
    // A type that is not listed and an entry with no trajectory assigned both end as null and
    // throw below.
    currentTrajectory = entry == tutorialAimTrajectories.end() ? nullptr : entry->trajectory;
    if (!currentTrajectory) {
        throw TutorialTankException(fmt::format("Trajectory not found by type {}", engine::EnumName(type)));
    }
    // The player's arc takes over the reference's correction value, read after the reference has
    // been initialized, so both arcs work with the same one.
    currentTrajectory->AimTrajectory().SetCorrectionValue(reference.CorrectionValue());
    currentTrajectory->ColourWrong();
    return *vehicleController;
}

void TutorialTankController::DeinitializeTutorialAim() {
    if (referenceAimTrajectory) {
        referenceAimTrajectory->StopHighlight();
        // Unregistered before it is deinitialized, so that the updater does not run an arc that
        // has already been torn down.
        CachedServices::Updater()->Unregister(&referenceAimTrajectory->AimTrajectory());
        referenceAimTrajectory->AimTrajectory().Deinitialize();
        referenceAimTrajectory->Object().SetActive(false);
    }
    if (currentTrajectory) {
        // If the aim was matched, this stops the effects and restores the wrong colour; otherwise
        // it does nothing.
        currentTrajectory->SetCorrect(false);
    }
    currentTrajectory = nullptr;
}

void TutorialTankController::HighlightReferenceTrajectory() {
    referenceAimTrajectory->Highlight();
}

bool TutorialTankController::IsCorrectTrajectory() const {
    return currentTrajectory && currentTrajectory->IsCorrectTrajectory();
}

void TutorialTankController::SetCorrectTrajectory(bool value) {
    if (currentTrajectory) {
        currentTrajectory->SetCorrect(value);
    }
}

void TutorialGameFlowStateBase::Initialize(const Dependencies& dependencies) {
    deps = dependencies;
    // The config part is found by the state's alias, so the alias given at creation decides which
    // settings a step gets. Without a part, ShouldShow is false and the step is passed over.
    partConfig = deps.tutorialGameConfig->FindPart(StateAlias());
}

bool TutorialGameFlowStateBase::ShouldShow() const {
    return partConfig && partConfig->shouldShow;
}

// Null when no ship is acting or the acting one has no controller; callers have to check.
vehicles::VehicleController* TutorialGameFlowStateBase::ActingVehicle() const {
    level::VehicleEntity* entity = deps.teamManager->ActingVehicleEntity();
    return entity && entity->HasController() ? &entity->Controller() : nullptr;
}

void TutorialGameFlowStateBase::OnEnter() {
    SequencerState::OnEnter();
    if (!ShouldShow()) {
        // A step that is not to be shown closes before it hides or subscribes to anything, and the
        // flow moves on to the next one.
        CloseState();
        return;
    }
    // Tells OnExit that there is something to undo; it is set before the first control is touched.
    wasShown = true;
    for (const std::string& alias : partConfig->hiddenControls) {
        // Controls that are not registered yet are passed over here and dealt with by
        // OnUiElementRegistered when they appear.
        if (deps.tutorialService->IsUiElementRegistered(alias)) {
            deps.tutorialService->HideUiElement(alias);
        }
    }
    HighlightSelected();
    deps.tutorialGameEvents->OnUiElementRegistered.Add(this,
                                                       &TutorialGameFlowStateBase::OnUiElementRegistered);
    // Without an animated hint the controls are ready at once. With one, they are all hidden until
    // the popup asks to close, and OnPopupClosed then calls ShowControls.
    if (partConfig->hintAnimationPopup.empty()) {
        ShowControls();
    } else {
        TryShowAnimatedPopup(partConfig->hintAnimationPopup);
        HideAllControls();
    }
    // The step's own part starts even while an animated hint is still open.
    EnterShown();
}

void TutorialGameFlowStateBase::TryShowAnimatedPopup(const std::string& alias) {
    // An animated hint is a close-only popup; the controls come back once it asks to close.
    auto settings = std::make_shared<gui::popups::CommonPopupSettings>();
    settings->onCloseRequested = {this, [this] {
                                      // OnExit clears partConfig, so a close request that arrives
                                      // after the step has ended is ignored.
                                      if (partConfig) {
                                          OnPopupClosed();
                                      }
                                  }};
    CachedServices::UiManager()->Show<gui::popups::CommonPopup>(alias, settings);
}

void TutorialGameFlowStateBase::HighlightSelected() {
    const std::string& selected = partConfig->selectedControl;
    if (!selected.empty() && deps.tutorialService->IsUiElementRegistered(selected)) {
        deps.tutorialService->HighlightUiElement(selected, partConfig->shouldLock, partConfig->handAnimation,
                                                 partConfig->handPositionCorrection);
    }
}

// With stopAtUnregistered, the first missing control ends the pass: for a, b, c with b missing,
// only a is hidden. Without it, b is skipped and both a and c are hidden.
void TutorialGameFlowStateBase::HideAll(const std::vector<std::string>& aliases, bool stopAtUnregistered) {
    for (const std::string& alias : aliases) {
        if (!deps.tutorialService->IsUiElementRegistered(alias)) {
            if (stopAtUnregistered) {
                return;
            }
            continue;
        }
        deps.tutorialService->HideUiElement(alias);
    }
}

void TutorialGameFlowStateBase::ShowAllControls() {
    for (const char* alias : TutorialGameManager::AllTutorialControls) {
        // The first control that is not registered ends the loop, so the order of
        // AllTutorialControls matters: those after it keep their visibility. HideAllControls works
        // the same way.
        if (!deps.tutorialService->IsUiElementRegistered(alias)) {
            return;
        }
        deps.tutorialService->ShowUiElement(alias);
    }
}

void TutorialGameFlowStateBase::HideAllControls() {
    for (const char* alias : TutorialGameManager::AllTutorialControls) {
        if (!deps.tutorialService->IsUiElementRegistered(alias)) {
            return;
        }
        deps.tutorialService->HideUiElement(alias);
    }
}

void TutorialGameFlowStateBase::ShowControls() {
    // Everything is shown first and the step's hidden controls are taken away afterwards; the
    // other way round, they would come back.
    ShowAllControls();
    HideAll(partConfig->hiddenControls, true);
    if (!partConfig->hintLocalizationKey.empty()) {
        auto settings = std::make_shared<gui::battle::TutorialHintPopupSettings>();
        settings->localizationKey = partConfig->hintLocalizationKey;
        settings->localizationService = &*CachedServices::Localization();
        CachedServices::UiManager()->Show<gui::battle::TutorialHintPopup>(TutorialHintPopup, settings);
    }
    // Repeated last, so that the highlight is applied to the controls as they finally stand.
    HighlightSelected();
}

void TutorialGameFlowStateBase::OnPopupClosed() {
    SendTutorialEvent(TutorialEventDefineHelper::GetClosePopupId(partConfig->stateId));
    // The popup only asks to be closed; hiding it is done here, before the controls return.
    CachedServices::UiManager()->Hide(partConfig->hintAnimationPopup);
    ShowControls();
}

// Gives a control that registers in the middle of a step the treatment it would have had on entry:
// hidden if the step hides it, highlighted if it is the selected one.
void TutorialGameFlowStateBase::OnUiElementRegistered(const std::string& alias, TutorialUiElementBase&) {
    if (!partConfig) {
        return;
    }
    for (const std::string& hidden : partConfig->hiddenControls) {
        if (hidden == alias) {
            deps.tutorialService->HideUiElement(alias);
        }
    }
    if (alias == partConfig->selectedControl) {
        HighlightSelected();
    }
}

void TutorialGameFlowStateBase::OnExit() {
    SequencerState::OnExit();
    // Runs for skipped steps too, so each ExitOwn has to cope with EnterShown never having run.
    ExitOwn();
    if (!wasShown) {
        return;
    }
    wasShown = false;
    CachedServices::UiManager()->Hide(TutorialHintPopup);
    if (!partConfig->hintAnimationPopup.empty()) {
        CachedServices::UiManager()->Hide(partConfig->hintAnimationPopup);
    }
    ShowAllControls();
    SendTutorialEvent(TutorialEventDefineHelper::GetAttributionId(partConfig->stateId));
    const std::string& selected = partConfig->selectedControl;
    if (!selected.empty() && deps.tutorialService->IsUiElementRegistered(selected)) {
        deps.tutorialService->ResetUiElementHighlight(selected);
    }
    // Cleared only after its last use above. Entering the state again without a new Initialize
    // finds no part and passes straight through.
    partConfig = nullptr;
    deps.tutorialGameEvents->OnUiElementRegistered.Remove(this,
                                                          &TutorialGameFlowStateBase::OnUiElementRegistered);
}

void WaitPlayerActionStartState::OnEnter() {
    SequencerState::OnEnter();
    flowEvents->OnPlayerActionStarted.Add(this, &WaitPlayerActionStartState::OnPlayerActionStarted);
}

// The next step opens once this raise is over, when the in-battle screen has brought out the player's
// controls, so that it finds them there to highlight.
void WaitPlayerActionStartState::OnPlayerActionStarted(level::VehicleEntity* entity) {
    // Turns of other actors are ignored, and the state goes on waiting.
    if (entity && entity->GetActorType() == ActorType::Player) {
        engine::DelayedCall(this, 0, {this, &WaitPlayerActionStartState::Close}).SetId(this);
    }
}

void WaitPlayerActionStartState::Close() {
    CloseState();
}

void WaitPlayerActionStartState::OnExit() {
    SequencerState::OnExit();
    flowEvents->OnPlayerActionStarted.Remove(this, &WaitPlayerActionStartState::OnPlayerActionStarted);
    // Cancels a delayed Close that is still pending, so that it cannot reach a state already left.
    engine::KillTweens(this);
}

// The step's box drops ahead of the ship, which can only sail towards it; the step ends when it is picked up.
void MoveState::EnterShown() {
    vehicle = ActingVehicle();
    if (!vehicle) {
        return;
    }
    const TutorialGameConfig& config = *deps.tutorialGameConfig;
    const engine::Vec3 position = vehicle->Object().Position();
    // The offset is added to the ship's position at the moment of entry: a ship at (10, 2) with an
    // offset of (5, 8) gets its box at (15, 10).
    deps.bonusBoxManager->SpawnCustomWeaponBonusBox(
        position.x + config.boxSpawnPositionOffset.x, position.y + config.boxSpawnPositionOffset.y,
        config.boxWeaponId, config.boxWeaponLevel, WeaponRarity::Common);
    // The component doubles as the direction check; a ship without it gets none.
    if (auto* tutorialTank = vehicle->Object().GetComponent<TutorialTankController>()) {
        vehicle->SetMoveDirectionCheck(*tutorialTank);
    }
    vehicle->WeaponsInventory().OnBoxWeaponsAdded.Add(this, &MoveState::Close);
}

void MoveState::ExitOwn() {
    // Uses the ship remembered on entry instead of asking for the acting one again: the turn may
    // have passed on, and the handler and direction check would then stay on the first ship. It is
    // null when the step was skipped or found no ship.
    if (vehicle) {
        vehicle->ResetMoveDirectionCheck();
        vehicle->WeaponsInventory().OnBoxWeaponsAdded.Remove(this, &MoveState::Close);
    }
    vehicle = nullptr;
}

void SelectWeaponState::EnterShown() {
    // Kept for ExitOwn, which must unsubscribe from this same ship's inventory.
    vehicle = ActingVehicle();
    if (vehicle) {
        vehicle->WeaponsInventory().OnWeaponSelected.Add(this, &SelectWeaponState::Close);
    }
}

void SelectWeaponState::ExitOwn() {
    if (vehicle) {
        vehicle->WeaponsInventory().OnWeaponSelected.Remove(this, &SelectWeaponState::Close);
    }
    vehicle = nullptr;
}

void AimState::EnterShown() {
    vehicles::VehicleController* own = ActingVehicle();
    ownTutorialTankController = own ? own->Object().GetComponent<TutorialTankController>() : nullptr;
    // Without the tutorial component nothing is set up and isAimSetUp stays false, so ExitOwn has
    // nothing to take back.
    if (!ownTutorialTankController) {
        return;
    }
    // All acting ships with a controller are collected, because CustomUpdate sets the matched aim
    // on each of them and not just on the player's own.
    for (level::VehicleEntity* entity : deps.teamManager->ActingVehicleEntities()) {
        if (entity->HasController()) {
            tutorialTankControllers.emplace_back(&entity->Controller());
        }
    }
    // Held in a member because CustomUpdate reads the aim vector from it on every update.
    referenceAimsSource = std::make_unique<TutorialAimSource>(deps.tutorialGameConfig->aimVector,
                                                              deps.tutorialGameConfig->aimPositionCorrection,
                                                              own->Object(), own->Direction());
    ownTutorialTankController->SetupTutorialAim(*referenceAimsSource);
    // Set only after SetupTutorialAim has returned, since that call can throw.
    isAimSetUp = true;
    // The player cannot fire until CustomUpdate finds the aim matched.
    own->canRequestShot = false;
    deps.levelFlowEvents->OnShotStarted.Add(this, &AimState::Close);
    CachedServices::Updater()->Register(this);
}

void AimState::CustomUpdate(float) {
    if (!ownTutorialTankController) {
        return;
    }
    vehicles::VehicleController& own = ownTutorialTankController->VehicleController();
    const engine::Vec2 reference = referenceAimsSource->AimVector();
    const engine::Vec2 aim = own.AimVector();
    // Both axes must lie strictly within their tolerance. With a reference of (3, 4) and
    // tolerances of 0.5 and 0.25, an aim of (3.4, 4.2) matches, while (3.5, 4) does not, because
    // 0.5 is not less than 0.5.
    const bool isCorrect = std::abs(aim.x - reference.x) < deps.tutorialGameConfig->aimXAxisTolerance &&
                           std::abs(aim.y - reference.y) < deps.tutorialGameConfig->aimYAxisTolerance;
    if (isCorrect) {
        ownTutorialTankController->HighlightReferenceTrajectory();
    }
    for (const auto& vehicle : tutorialTankControllers) {
        if (!vehicle) {
            continue;
        }
        if (isCorrect) {
            // A near match is snapped to the reference, so the shot flies along the reference aim
            // and not merely close to it.
            vehicle->SetAimVector(reference);
        }
        // Redrawing stops while the aim matches and resumes on the first update where it does not.
        vehicle->shouldRedrawAim = !isCorrect;
    }
    // Decided afresh on each update: moving the aim away again takes back the right to fire.
    own.canRequestShot = isCorrect;
    SetCorrect(isCorrect);
}

void AimState::SetCorrect(bool value) {
    if (value != isCorrectTrajectory) {
        isCorrectTrajectory = value;
        ownTutorialTankController->SetCorrectTrajectory(value);
    }
}

void AimState::ExitOwn() {
    // The ship may be gone by now, so restoring it has its own check. Leaving with an unmatched
    // aim must still allow shots and redrawing again, or the ships would stay blocked after the
    // step.
    if (isAimSetUp && ownTutorialTankController) {
        ownTutorialTankController->DeinitializeTutorialAim();
        ownTutorialTankController->VehicleController().canRequestShot = true;
        for (const auto& vehicle : tutorialTankControllers) {
            if (vehicle) {
                vehicle->shouldRedrawAim = true;
            }
        }
    }
    // Apart from the ship's own check, because the event and the updater must let go of this state
    // even when the ship no longer exists.
    if (isAimSetUp) {
        deps.levelFlowEvents->OnShotStarted.Remove(this, &AimState::Close);
        CachedServices::Updater()->Unregister(this);
    }
    tutorialTankControllers.clear();
    isCorrectTrajectory = false;
    isAimSetUp = false;
    ownTutorialTankController = nullptr;
}

void ActivateWeaponState::EnterShown() {
    isActivated = false;
    // Touches stay locked for the whole delay, so that a tap made before the hint appears does not
    // count.
    CachedServices::TouchService()->LockTouches();
    // The call carries this state as its id, by which ExitOwn cancels it.
    engine::DelayedCall(this, deps.tutorialGameConfig->delayBeforeWeaponActivate,
                        {this, &ActivateWeaponState::OnDelayPassed})
        .SetId(this);
}

void ActivateWeaponState::OnDelayPassed() {
    deps.tutorialGameEvents->RequestShowTapHint();
    CachedServices::TouchService()->UnlockTouches();
    // Listening starts only after the delay, and the game then stays paused until a touch ends and
    // closes the state.
    CachedServices::TouchService()->OnTouchEnded.Add(this, &ActivateWeaponState::OnTouchEnded);
    CachedServices::Game()->PauseGame(true, PauseReason);
    isPaused = true;
}

void ActivateWeaponState::OnTouchEnded() {
    isActivated = true;
    CloseState();
}

// Leaving during the delay must not leave the touches locked.
void ActivateWeaponState::ExitOwn() {
    // Without this, a delay still running at exit would show the hint and pause the game with no
    // step left to resume it.
    engine::KillTweens(this);
    // The services are tested here, unlike on entry, because the state can also be left while they
    // are being taken down.
    if (const auto game = CachedServices::Game()) {
        game->PauseGame(false, PauseReason);
    }
    isPaused = false;
    if (const auto touches = CachedServices::TouchService()) {
        touches->OnTouchEnded.Remove(this, &ActivateWeaponState::OnTouchEnded);
        touches->UnlockTouches();
    }
}

void ForceCompleteTutorialState::Initialize(arena::LevelFlowEvents& levelFlowEvents,
                                            level::TeamManager& teams) {
    flowEvents = &levelFlowEvents;
    teamManager = &teams;
}

void ForceCompleteTutorialState::OnEnter() {
    SequencerState::OnEnter();
    // Entered when the weapon step closes, so the shot it leads to can finish while this state
    // listens. The handler does not close the state, so later shots are handled as well until the
    // flow leaves it.
    flowEvents->OnShootCompleted.Add(this, &ForceCompleteTutorialState::OnShootCompleted);
}

// The computer's column sinks, whichever side's shot it was: its next shot must never wipe out the player.
void ForceCompleteTutorialState::OnShootCompleted() {
    for (level::VehicleEntity* entity : teamManager->RightTeam().GetAliveTeamEntities()) {
        if (entity->HasController()) {
            entity->Controller().ApplyFatalDamage();
        }
    }
}

void ForceCompleteTutorialState::OnExit() {
    SequencerState::OnExit();
    flowEvents->OnShootCompleted.Remove(this, &ForceCompleteTutorialState::OnShootCompleted);
}

void TutorialGameFlowBuilder::Build() {
    const auto& d = dependencies;
    // All dependencies are checked before the first state is created, so a failed Build leaves no
    // half-linked flow behind.
    if (!d.tutorialGameManager || !d.tutorialGameConfig || !d.tutorialGameEvents || !d.tutorialService ||
        !d.teamManager || !d.levelFlowEvents || !d.bonusBoxManager) {
        throw TutorialFlowDependenciesNotSetException("Tutorial game flow dependencies not set.");
    }
    sequencer = services::FlowSequencer::Create("Tutorial Battle Flow");
    auto& wait = sequencer->CreateState<WaitPlayerActionStartState>("wait_player_action_start");
    auto& complete = sequencer->CreateState<ForceCompleteTutorialState>("complete_tutorial_forced");
    auto& move = sequencer->CreateState<MoveState>(TutorialGameFlowStateNames::MoveState);
    auto& activate =
        sequencer->CreateState<ActivateWeaponState>(TutorialGameFlowStateNames::ActivateWeaponState);
    auto& select = sequencer->CreateState<SelectWeaponState>(TutorialGameFlowStateNames::SelectWeaponState);
    auto& aim = sequencer->CreateState<AimState>(TutorialGameFlowStateNames::AimState);
    auto& idle = sequencer->CreateState<IdleState>("idle");
    wait.Initialize(*d.levelFlowEvents);
    complete.Initialize(*d.levelFlowEvents, *d.teamManager);
    // This list serves only to initialize and later release the configurable steps; the order of
    // play comes from the transitions below.
    steps = {&move, &select, &aim, &activate};
    for (TutorialGameFlowStateBase* step : steps) {
        // Must happen before Run, because OnEnter reads the config part and the dependencies set
        // here.
        step->Initialize(d);
    }
    // A step that is turned off still has its place in the chain: if move is not shown, the flow
    // enters it, closes it and goes on to select.
    wait.GoesTo(move);
    move.GoesTo(select);
    select.GoesTo(aim);
    aim.GoesTo(activate);
    activate.GoesTo(complete);
    complete.GoesTo(idle);
    sequencer->SetEntryState(wait);
}

void TutorialGameFlowBuilder::Run() {
    sequencer->Run();
}

void TutorialGameFlowBuilder::Deinitialize() {
    // Returns when nothing has been built or all is already released, so a second call does no
    // harm.
    if (!sequencer) {
        return;
    }
    // The flow stops while the steps still have their dependencies. The list of steps is emptied
    // before the sequencer that created them is released, so it never points at states that are
    // gone.
    sequencer->Stop();
    for (TutorialGameFlowStateBase* step : steps) {
        step->Deinitialize();
    }
    steps.clear();
    sequencer.reset();
}

void TutorialGameManager::Describe(engine::Schema<TutorialGameManager>& schema) {
    schema.Field("teamManager", &TutorialGameManager::teamManager);
}

void TutorialGameManager::Initialize(arena::LevelFlowEvents& flowEvents, ITutorialService& tutorialService,
                                     objects::BonusBoxManager* bonusBoxManager) {
    levelFlowEvents = &flowEvents;
    service = &tutorialService;
    isDamageModifiedOnce = false;
    for (level::VehicleEntity* entity : teamManager->RightTeamEntities()) {
        // Ships on both sides send their damage through ModifyDamage. Each entity must already
        // have its controller, as it is used here without a check.
        entity->Controller().SetDamageModifier(*this);
    }
    for (level::VehicleEntity* entity : teamManager->LeftTeamEntities()) {
        entity->Controller().SetDamageModifier(*this);
    }
    tutorialGameConfig = tutorialService.GetTutorialGameConfig();
    tutorialGameEvents = &tutorialService.GetTutorialGameEvents();
    tutorialGameFlowBuilder = std::make_unique<TutorialGameFlowBuilder>();
    auto& deps = tutorialGameFlowBuilder->dependencies;
    deps.tutorialGameManager = this;
    deps.tutorialService = &tutorialService;
    deps.teamManager = teamManager.Get();
    deps.tutorialGameConfig = tutorialGameConfig;
    deps.levelFlowEvents = &flowEvents;
    deps.tutorialGameEvents = tutorialGameEvents;
    deps.bonusBoxManager = bonusBoxManager;
    tutorialService.ResetBattleRewards();
    tutorialGameFlowBuilder->Build();
    // Running enters the waiting state, which has to be listening before the player's first turn
    // starts.
    tutorialGameFlowBuilder->Run();
    tutorialGameEvents->OnUiElementRegistered.Add(this, &TutorialGameManager::OnUiElementRegistered);
    flowEvents.OnShootCompleted.Add(this, &TutorialGameManager::OnFirstShootCompleted);
}

void TutorialGameManager::OnUiElementRegistered(const std::string& alias, TutorialUiElementBase&) {
    // The settings button is hidden as it registers, independently of the step being played.
    if (alias == SettingsButtonAlias && tutorialGameConfig->hideMenuButton) {
        service->HideUiElement(alias);
    }
}

void TutorialGameManager::OnFirstShootCompleted() {
    // Removes itself first, so it acts on one completed shot only. After that, the right team's
    // acting ship takes unmodified damage, while the other ships keep the modifier.
    levelFlowEvents->OnShootCompleted.Remove(this, &TutorialGameManager::OnFirstShootCompleted);
    if (level::VehicleEntity* acting = teamManager->RightTeam().ActingVehicleEntity()) {
        acting->Controller().ResetDamageModifier();
    }
}

void TutorialGameManager::Deinitialize() {
    // Each member is checked on its own, so this also works when Initialize has not run or when it
    // is called twice.
    if (tutorialGameEvents) {
        tutorialGameEvents->OnUiElementRegistered.Remove(this, &TutorialGameManager::OnUiElementRegistered);
    }
    if (levelFlowEvents) {
        levelFlowEvents->OnShootCompleted.Remove(this, &TutorialGameManager::OnFirstShootCompleted);
    }
    if (tutorialGameFlowBuilder) {
        tutorialGameFlowBuilder->Deinitialize();
    }
    tutorialGameFlowBuilder.reset();
    tutorialGameEvents = nullptr;
    levelFlowEvents = nullptr;
}

// The player's hits deal a fixed share of the health of the right team's first ship, whatever the
// weapon; other hits are let through only when the left team survives them.
weapons::DamageData TutorialGameManager::ModifyDamage(const weapons::DamageData& damageData) {
    weapons::DamageData modified = damageData;
    int damage = 0;
    if (damageData.shooter && damageData.shooter->GetActorType() == ActorType::Player) {
        const level::VehicleEntity* first = teamManager->RightTeamEntities().front();
        // Rounded up, so a positive share never becomes zero: 0.25 of 150 health is 37.5 and deals
        // 38. The right team must have at least one ship.
        damage = static_cast<int>(std::ceil(tutorialGameConfig->damageOverridePercent *
                                            static_cast<float>(first->Controller().MaxHealthPoints())));
    } else {
        // The comparison is strict: with 40 health left, a hit of 39 goes through, while one of 40
        // is reduced to 0.
        damage =
            damageData.clampedDamage < teamManager->LeftTeam().HealthPoints() ? damageData.clampedDamage : 0;
    }
    // Both figures get the same value, so the full damage does not reveal the amount before the
    // override.
    modified.clampedDamage = damage;
    modified.fullDamage = damage;
    return modified;
}

void TutorialLevelContentController::Describe(engine::Schema<TutorialLevelContentController>& schema) {
    schema.Base<level::CommonLevelContentController>()
        .Field("tutorialManager", &TutorialLevelContentController::tutorialManager)
        .Field("colorSchemeId", &TutorialLevelContentController::colorSchemeId);
}

void TutorialLevelContentController::Initialize(arena::LevelFlowEvents& levelFlowEvents,
                                                engine::SceneObject& levelRoot,
                                                const level::BaseLevelInitData& levelInitData) {
    // The base class goes first, because the tutorial manager needs the ships and the bonus box
    // manager right afterwards.
    CommonLevelContentController::Initialize(levelFlowEvents, levelRoot, levelInitData);
    tutorialManager->Initialize(levelFlowEvents, *CachedServices::TutorialService(), GetBonusBoxManager());
}

void TutorialLevelContentController::Deinitialize() {
    CommonLevelContentController::Deinitialize();
    if (tutorialManager) {
        tutorialManager->Deinitialize();
    }
}

void TutorialLevelContentController::LoadColorScheme(const std::string&) {
    // The scheme the caller asks for is ignored; the tutorial level uses the one set in its own
    // data.
    GetColorSchemeLoader().LoadById(colorSchemeId);
}

}  // namespace game::tutorials

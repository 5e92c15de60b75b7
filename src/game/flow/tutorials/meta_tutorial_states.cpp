/*
 * Decides which tutorial parts each screen must run, and drives the tutorials as flows of their
 * own. A factory pairs a screen state with an initializer, whose Initialize reads the sequence's
 * incomplete parts, picks the screen's list and hands the state a controller. A sequence state
 * builds its inner screens on entry, initializes them, marks the collected parts incomplete, links
 * the screens in order and runs them until the last state calls Finish. Completion lives in the
 * tutorial service, which both halves use, so the order of reading and marking matters.
 */
#include "game/flow/tutorials/meta_tutorial_states.h"

#include <algorithm>

#include "framework/util/collections.h"
#include "game/flow/level_sequence/result_states.h"
#include "game/flow/menus/main_screen_state.h"
#include "game/flow/menus/menu_screen_states.h"
#include "game/services/cached_services.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "game/tutorials/tutorial_service.h"

namespace game::tutorials {

using framework::Contains;
namespace CachedServices = services::CachedServices;
namespace Ids = UiTutorialPartIds;

namespace {

// The two lists play different roles: keyPartIds decides whether the screen is due, screenPartIds
// is what it then runs. They may be disjoint, as on a main screen whose single part opens the next
// screen.
std::unique_ptr<BaseTutorialStateInitializer> KeyParts(const char* sequenceId, ITutorialScreenState& state,
                                                       ITutorialService& service,
                                                       std::vector<std::string> keyPartIds,
                                                       std::vector<std::string> screenPartIds) {
    return std::make_unique<KeyPartsTutorialStateInitializer>(
        sequenceId, state, service, std::move(keyPartIds), std::move(screenPartIds));
}

// Shared by the three upgrades screens, so that they are due or not due together: one incomplete
// key part brings back the whole path from the main screen on.
std::vector<std::string> UpgradesKeyParts() {
    return {Ids::UpgradesSelectSlot, Ids::UpgradesSelectWeapon, Ids::UpgradesEquipWeapon};
}

std::vector<std::string> StoreKeyParts() {
    return {Ids::StoreOpenChest, Ids::StoreConfirmPurchase};
}

}  // namespace

// Kept apart from the constructor because FillTutorialIds is virtual and a derived object's lists
// do not exist yet while its base is being built. The list must be filled before the controller is
// made from it. When nothing is due the screen still gets settings, with a controller over an
// empty list.
void BaseTutorialStateInitializer::Initialize() {
    FillTutorialIds(tutorialService.GetIncompleteUiTutorialIds(sequenceId));
    auto settings = std::make_shared<TutorialSettings>();
    settings->tutorialController =
        std::make_shared<UiTutorialController>(sequenceId, tutorialPartIds, tutorialService);
    tutorialScreenState.SetTutorialSettings(std::move(settings));
}

// For the store's main screen, with StoreOpenChest complete and StoreConfirmPurchase not, one open
// key is enough: the list becomes StoreOpenStoreScreen, even if that part was completed before.
// With both keys complete the list stays empty. An empty keyPartIds is never due, as any_of over
// nothing is false.
void KeyPartsTutorialStateInitializer::FillTutorialIds(
    const std::vector<std::string>& uncompletedTutorialIds) {
    const bool isDue = std::any_of(keyPartIds.begin(), keyPartIds.end(), [&](const std::string& key) {
        return Contains(uncompletedTutorialIds, key);
    });
    if (isDue) {
        tutorialPartIds = screenPartIds;
    }
}

// Appends to the list instead of replacing it, so an instance should be filled once. With just the
// second reward open, the result is that reward's part followed by the closing part; with both
// taken the list stays empty, without the closing part.
void ProgressionScreenStateInitializer::FillTutorialIds(
    const std::vector<std::string>& uncompletedTutorialIds) {
    if (Contains(uncompletedTutorialIds, Ids::ProgressionGetSecondRewardComplete)) {
        tutorialPartIds.push_back(Ids::ProgressionGetSecondRewardComplete);
    }
    if (Contains(uncompletedTutorialIds, Ids::ProgressionGetFirstRewardComplete)) {
        // The start part depends on the first reward's completion, not on its own, so a player who
        // started but did not finish is led through the start again.
        tutorialPartIds.push_back(Ids::ProgressionGetFirstRewardStart);
        tutorialPartIds.push_back(Ids::ProgressionGetFirstRewardComplete);
    }
    if (!tutorialPartIds.empty()) {
        tutorialPartIds.push_back(Ids::ProgressionCloseProgressionScreen);
    }
}

std::unique_ptr<BaseTutorialStateInitializer> TutorialStateInitializers::InGameGameplayState(
    ITutorialScreenState& state, ITutorialService& service) {
    return KeyParts(UiTutorialSequenceIds::InGame, state, service, {Ids::InGameSelectWeapon},
                    {Ids::InGameSelectWeapon});
}

std::unique_ptr<BaseTutorialStateInitializer> TutorialStateInitializers::FirstWinResultState(
    ITutorialScreenState& state, ITutorialService& service) {
    // The chest reward is the only key: if it was taken and just the main menu click is still
    // open, the screen runs nothing.
    return KeyParts(UiTutorialSequenceIds::FirstWinResult, state, service,
                    {Ids::FirstWinResultGetChestRewardComplete},
                    {Ids::FirstWinResultOpenChest, Ids::FirstWinResultGetChestRewardComplete,
                     Ids::FirstWinResultClickMainMenuButton});
}

std::unique_ptr<BaseTutorialStateInitializer> TutorialStateInitializers::SecondWinResultState(
    ITutorialScreenState& state, ITutorialService& service) {
    return KeyParts(UiTutorialSequenceIds::SecondWinResult, state, service,
                    {Ids::SecondWinResultClickMainMenuButton}, {Ids::SecondWinResultClickMainMenuButton});
}

std::unique_ptr<BaseTutorialStateInitializer> TutorialStateInitializers::UpgradesMainScreenState(
    ITutorialScreenState& state, ITutorialService& service) {
    return KeyParts(UiTutorialSequenceIds::Upgrades, state, service, UpgradesKeyParts(),
                    {Ids::UpgradesOpenShipSelectionScreen});
}

std::unique_ptr<BaseTutorialStateInitializer> TutorialStateInitializers::UpgradesTankSelectionState(
    ITutorialScreenState& state, ITutorialService& service) {
    return KeyParts(UiTutorialSequenceIds::Upgrades, state, service, UpgradesKeyParts(),
                    {Ids::UpgradesOpenUpgradesScreen});
}

std::unique_ptr<BaseTutorialStateInitializer> TutorialStateInitializers::UpgradesUpgradeScreenState(
    ITutorialScreenState& state, ITutorialService& service) {
    // Closing the popup and picking the ship run here but are not keys, so once the three key
    // parts are complete neither of them makes the screen due again.
    return KeyParts(UiTutorialSequenceIds::Upgrades, state, service, UpgradesKeyParts(),
                    {Ids::UpgradesSelectSlot, Ids::UpgradesSelectWeapon, Ids::UpgradesEquipWeapon,
                     Ids::UpgradesCloseUpgradePopup, Ids::UpgradesPickShip});
}

std::unique_ptr<BaseTutorialStateInitializer> TutorialStateInitializers::PostUpgradesMainScreenState(
    ITutorialScreenState& state, ITutorialService& service) {
    return KeyParts(UiTutorialSequenceIds::PostUpgrades, state, service, {Ids::PostUpgradesPlay},
                    {Ids::PostUpgradesPlay});
}

std::unique_ptr<BaseTutorialStateInitializer> TutorialStateInitializers::ProgressionMainScreenState(
    ITutorialScreenState& state, ITutorialService& service) {
    return KeyParts(UiTutorialSequenceIds::Progression, state, service,
                    {Ids::ProgressionGetFirstRewardComplete, Ids::ProgressionGetSecondRewardComplete},
                    {Ids::ProgressionOpenProgressionScreen});
}

std::unique_ptr<BaseTutorialStateInitializer> TutorialStateInitializers::ProgressionScreenState(
    ITutorialScreenState& state, ITutorialService& service) {
    return std::make_unique<ProgressionScreenStateInitializer>(state, service);
}

std::unique_ptr<BaseTutorialStateInitializer> TutorialStateInitializers::PostProgressionMainScreenState(
    ITutorialScreenState& state, ITutorialService& service) {
    return KeyParts(UiTutorialSequenceIds::PostProgression, state, service, {Ids::PostProgressionPlay},
                    {Ids::PostProgressionPlay});
}

std::unique_ptr<BaseTutorialStateInitializer> TutorialStateInitializers::StoreMainScreenState(
    ITutorialScreenState& state, ITutorialService& service) {
    return KeyParts(UiTutorialSequenceIds::Store, state, service, StoreKeyParts(),
                    {Ids::StoreOpenStoreScreen});
}

std::unique_ptr<BaseTutorialStateInitializer> TutorialStateInitializers::StoreScreenState(
    ITutorialScreenState& state, ITutorialService& service) {
    return KeyParts(UiTutorialSequenceIds::Store, state, service, StoreKeyParts(),
                    {Ids::StoreOpenChest, Ids::StoreConfirmPurchase});
}

// Runs inside the inner flow, so the handler set by SequenceTutorialState closes the outer state
// while this one is being entered.
void LastTutorialState::OnEnter() {
    SequencerState::OnEnter();
    if (OnEntered) {
        OnEntered();
    }
}

void SequenceTutorialState::OnEnter() {
    SequencerState::OnEnter();
    BeforeSequence();
    ITutorialService& tutorialService = *CachedServices::TutorialService();
    tutorialSequencer = services::FlowSequencer::Create(sequencerName);
    std::vector<InnerState> inner = CreateInnerStates(*tutorialSequencer, tutorialService);
    auto& last = tutorialSequencer->CreateState<LastTutorialState>(lastStateAlias);
    last.OnEntered = {this, [this] { Finish(); }};

    std::vector<std::string> partIds;
    // Every screen reads the incomplete parts before the marking below changes them; marking
    // inside this loop would let one screen's marks alter what the next one reads.
    for (const InnerState& screen : inner) {
        screen.initializer->Initialize();
    }
    for (const InnerState& screen : inner) {
        const auto& ids = screen.initializer->TutorialPartIds();
        partIds.insert(partIds.end(), ids.begin(), ids.end());
    }
    // In the store tutorial with only StoreConfirmPurchase open, the joined list is
    // StoreOpenStoreScreen, StoreOpenChest and StoreConfirmPurchase, so the finished chest part
    // counts as open again. When nothing is due the list is empty, yet the screens still run.
    tutorialService.MarkUiTutorialsIncomplete(sequenceId, partIds);

    for (std::size_t i = 0; i < inner.size(); ++i) {
        inner[i].state->GoesTo(i + 1 < inner.size() ? *inner[i + 1].state : last);
    }
    // With no inner screens the flow starts at the last state, which calls Finish as soon as it is
    // entered.
    tutorialSequencer->SetEntryState(inner.empty() ? static_cast<services::SequencerState&>(last)
                                                   : *inner.front().state);
    // Started only once the entry state and every transition are set. The initializers are
    // destroyed when this method returns; what they leave behind is the settings given to the
    // screens.
    tutorialSequencer->Run();
}

void SequenceTutorialState::CloseInnerState() {
    if (tutorialSequencer) {
        tutorialSequencer->CloseCurrentState();
    }
}

// Reached from the last state's entry. The whole sequence is marked complete before the state
// closes, so whatever the outer flow enters next already finds it done.
void SequenceTutorialState::Finish() {
    CachedServices::TutorialService()->MarkUiTutorialComplete(sequenceId);
    CloseState();
}

// The inner flow may be the one that is finishing us, so it is stopped here and let go at the next entry.
void SequenceTutorialState::OnExit() {
    if (tutorialSequencer) {
        tutorialSequencer->Stop();
    }
    SequencerState::OnExit();
}

std::vector<SequenceTutorialState::InnerState> WinResultTutorialState::CreateInnerStates(
    services::FlowSequencer& sequencer, ITutorialService& tutorialService) {
    auto& result = sequencer.CreateState<flow::WinResultState>(screenStateAlias);
    std::vector<InnerState> inner;
    inner.push_back({&result, makeInitializer(result, tutorialService)});
    return inner;
}

std::vector<SequenceTutorialState::InnerState> UpgradesTutorialState::CreateInnerStates(
    services::FlowSequencer& sequencer, ITutorialService& tutorialService) {
    auto& mainScreen = sequencer.CreateState<flow::MainScreenState>("tutorial_upgrades_main_screen");
    auto& tankSelection = sequencer.CreateState<flow::TankSelectionState>("tutorial_upgrades_tank_selection");
    auto& upgrade = sequencer.CreateState<flow::UpgradeState>("tutorial_upgrades_upgrades");
    // The check is made when the screen is shown, so a handler set after entry is still called,
    // and leaving it unset is allowed.
    mainScreen.OnMainScreenShown = {this, [this] {
                                        if (OnMainScreenShown) {
                                            OnMainScreenShown();
                                        }
                                    }};
    mainScreen.OnTankSelectionClicked = {this, [this] { CloseInnerState(); }};
    // The tank is handed to the upgrade screen before this one closes, since closing moves the
    // flow on to it. The capture refers to the state held by the flow, not to the local name, so
    // it stays valid after this method returns.
    tankSelection.OnSelected = {this, [this, &upgrade](const std::string& tankId) {
                                    upgrade.NotValidatedTankId = tankId;
                                    CloseInnerState();
                                }};
    std::vector<InnerState> inner;
    inner.push_back(
        {&mainScreen, TutorialStateInitializers::UpgradesMainScreenState(mainScreen, tutorialService)});
    inner.push_back({&tankSelection,
                     TutorialStateInitializers::UpgradesTankSelectionState(tankSelection, tutorialService)});
    inner.push_back(
        {&upgrade, TutorialStateInitializers::UpgradesUpgradeScreenState(upgrade, tutorialService)});
    return inner;
}

std::vector<SequenceTutorialState::InnerState> ProgressionTutorialState::CreateInnerStates(
    services::FlowSequencer& sequencer, ITutorialService& tutorialService) {
    auto& mainScreen = sequencer.CreateState<flow::MainScreenState>("tutorial_progression_main_screen");
    auto& progression =
        sequencer.CreateState<flow::ProgressionState>("tutorial_progression_progression_screen_first");
    mainScreen.OnMainScreenShown = {this, [this] {
                                        if (OnMainScreenShown) {
                                            OnMainScreenShown();
                                        }
                                    }};
    mainScreen.OnProgressionClicked = {this, [this] { CloseInnerState(); }};
    std::vector<InnerState> inner;
    inner.push_back(
        {&mainScreen, TutorialStateInitializers::ProgressionMainScreenState(mainScreen, tutorialService)});
    inner.push_back(
        {&progression, TutorialStateInitializers::ProgressionScreenState(progression, tutorialService)});
    return inner;
}

std::vector<SequenceTutorialState::InnerState> StoreTutorialState::CreateInnerStates(
    services::FlowSequencer& sequencer, ITutorialService& tutorialService) {
    auto& mainScreen = sequencer.CreateState<flow::MainScreenState>("store_tutorial_main_screen");
    auto& store = sequencer.CreateState<flow::StoreState>("store_tutorial_screen");
    mainScreen.OnMainScreenShown = {this, [this] {
                                        if (OnMainScreenShown) {
                                            OnMainScreenShown();
                                        }
                                    }};
    mainScreen.OnStoreClicked = {this, [this] { CloseInnerState(); }};
    store.OnSettingsClicked = {this, [this] {
                                   if (OnStoreSettingsClicked) {
                                       OnStoreSettingsClicked();
                                   }
                               }};
    // The store's back button leads on too, or the tutorial could not be left.
    store.OnCloseRequested = {this, [this] { CloseInnerState(); }};
    std::vector<InnerState> inner;
    inner.push_back(
        {&mainScreen, TutorialStateInitializers::StoreMainScreenState(mainScreen, tutorialService)});
    inner.push_back({&store, TutorialStateInitializers::StoreScreenState(store, tutorialService)});
    return inner;
}

void PostMainScreenTutorialState::OnEnter() {
    SequencerState::OnEnter();
    ITutorialService& tutorialService = *CachedServices::TutorialService();
    // The pointer starts null and is dereferenced here, so this state's own Initialize must have
    // been called before the flow enters it.
    const auto initializer = makeInitializer(*mainScreenState, tutorialService);
    initializer->Initialize();
    // Comes after the parts are chosen and before completion: choosing must see the sequence still
    // open, and completing last leaves it complete whatever was marked here.
    tutorialService.MarkUiTutorialsIncomplete(sequenceId, initializer->TutorialPartIds());
    tutorialService.MarkUiTutorialComplete(sequenceId);
    CloseState();
}

void FirstWinResultTutorialState::BeforeSequence() {
    // InGame is not the sequence this state runs, so the marking in OnEnter and Finish, which goes
    // by sequenceId, would not complete it.
    CachedServices::TutorialService()->MarkUiTutorialComplete(UiTutorialSequenceIds::InGame);
}

}  // namespace game::tutorials

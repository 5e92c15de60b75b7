#include "game/flow/tutorials/meta_tutorial_states.h"

#include <algorithm>

#include "game/flow/level_sequence/result_states.h"
#include "game/flow/tutorial_service.h"
#include "game/services/cached_services.h"
#include "game/services/sequencer/flow_sequencer.h"

namespace game::flow::tutorials {

using services::CachedServices;
using Ids = UiTutorialPartIds;

namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::unique_ptr<BaseTutorialStateInitializer> KeyParts(const char* sequenceId, ITutorialScreenState& state,
                                                       ITutorialService& service,
                                                       std::vector<std::string> keyPartIds,
                                                       std::vector<std::string> screenPartIds) {
    return std::make_unique<KeyPartsTutorialStateInitializer>(
        sequenceId, state, service, std::move(keyPartIds), std::move(screenPartIds));
}

std::vector<std::string> UpgradesKeyParts() {
    return {Ids::UpgradesSelectSlot, Ids::UpgradesSelectWeapon, Ids::UpgradesEquipWeapon};
}

std::vector<std::string> StoreKeyParts() {
    return {Ids::StoreOpenChest, Ids::StoreConfirmPurchase};
}

}  // namespace

void BaseTutorialStateInitializer::Initialize() {
    FillTutorialIds(tutorialService.GetIncompleteUiTutorialIds(sequenceId));
    auto settings = std::make_shared<TutorialSettings>();
    settings->tutorialController =
        std::make_shared<UiTutorialController>(sequenceId, tutorialPartIds, tutorialService);
    tutorialScreenState.SetTutorialSettings(std::move(settings));
}

void KeyPartsTutorialStateInitializer::FillTutorialIds(
    const std::vector<std::string>& uncompletedTutorialIds) {
    const bool isDue = std::any_of(keyPartIds.begin(), keyPartIds.end(), [&](const std::string& key) {
        return Contains(uncompletedTutorialIds, key);
    });
    if (isDue) {
        tutorialPartIds = screenPartIds;
    }
}

void ProgressionScreenStateInitializer::FillTutorialIds(
    const std::vector<std::string>& uncompletedTutorialIds) {
    if (Contains(uncompletedTutorialIds, Ids::ProgressionGetSecondRewardComplete)) {
        tutorialPartIds.push_back(Ids::ProgressionGetSecondRewardComplete);
    }
    if (Contains(uncompletedTutorialIds, Ids::ProgressionGetFirstRewardComplete)) {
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

void LastTutorialState::OnEnter() {
    SequencerState::OnEnter();
    if (OnEntered) {
        OnEntered();
    }
}

void WinResultTutorialState::OnEnter() {
    SequencerState::OnEnter();
    BeforeSequence();
    ITutorialService& tutorialService = *CachedServices::TutorialService();
    tutorialSequencer = services::FlowSequencer::Create(sequencerName);
    auto& result = tutorialSequencer->CreateState<WinResultState>(screenStateAlias);
    auto& last = tutorialSequencer->CreateState<LastTutorialState>(lastStateAlias);
    last.OnEntered = {this, [this] { Finish(); }};

    const auto initializer = makeInitializer(result, tutorialService);
    initializer->Initialize();
    tutorialService.MarkUiTutorialsIncomplete(sequenceId, initializer->TutorialPartIds());

    result.GoesTo(last);
    tutorialSequencer->SetEntryState(result);
    tutorialSequencer->Run();
}

void WinResultTutorialState::Finish() {
    CachedServices::TutorialService()->MarkUiTutorialComplete(sequenceId);
    CloseState();
}

// The inner flow may be the one that is finishing us, so it is stopped here and let go at the next entry.
void WinResultTutorialState::OnExit() {
    if (tutorialSequencer) {
        tutorialSequencer->Stop();
    }
    SequencerState::OnExit();
}

void FirstWinResultTutorialState::BeforeSequence() {
    CachedServices::TutorialService()->MarkUiTutorialComplete(UiTutorialSequenceIds::InGame);
}

}  // namespace game::flow::tutorials

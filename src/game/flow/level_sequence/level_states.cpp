/*
 * Carries a battle from its preparation to its end as a row of sequencer states. The prepare
 * states choose battlefield, colours and teams and keep them; the create states build the level
 * from that data; GameplayState shows the in-game screen and passes the result on through the
 * shared callbacks. Long steps run as coroutines whose cancellation tokens are renewed on entry.
 * The loading mark set at the creation of a common level is lifted once the in-game screen is up,
 * or when gameplay is left.
 */
#include "game/flow/level_sequence/level_states.h"

#include <stdexcept>

#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/main_loop.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/ui/rect_transform.h"
#include "framework/custom_debug.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/level/level.h"
#include "game/battle/level/level_manager.h"
#include "game/battle/level/level_result_data.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/level/observers/perfect_events.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/terrain/terrain_controller.h"
#include "game/battle/terrain/terrain_managers.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/battle/weapons/affects/affect_events.h"
#include "game/content/storages.h"
#include "game/flow/tutorials/meta_tutorial_states.h"
#include "game/media/music_manager.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
#include "game/services/ui/ui_item_type.h"
#include "game/services/ui/ui_manager.h"
#include "game/tutorials/tutorial_service.h"
#include "gui/battle/in_game_screen.h"
#include "gui/battle/in_game_screen_settings.h"
#include "gui/battle/prematch_screen.h"

namespace game::flow {

namespace CachedServices = services::CachedServices;

namespace {

// The battlefield of the battle before, if there was one.
std::string PreviousTerrainId() {
    const auto& result = CachedServices::LevelManager()->CurrentLevelResultData();
    // Both the result and its initData can be null; the id is empty then.
    return result && result->initData ? result->initData->levelConfigData.currentTerrainId : std::string();
}

// A missing or empty side gives 0. Levels 2, 5 and 3 give 5.
int HighestLevel(const level::MatchmakingData& data, TeamType side) {
    int highest = 0;
    if (const auto records = data.find(side); records != data.end()) {
        for (const auto& record : records->second) {
            highest = std::max(highest, record->level);
        }
    }
    return highest;
}

// The name of the side's ship, as the state's catalogue has it.
std::string NameKeyOf(const GameplayState& state, const level::MatchmakingData& data, TeamType side) {
    // Only the side's first record counts. A missing side, a side without records or a ship
    // without a config gives an empty key.
    const auto records = data.find(side);
    if (records == data.end() || records->second.empty()) {
        return {};
    }
    const auto config = state.GetVehicleConfig(records->second.front()->id);
    return config ? config->NameLocalizationKey() : std::string();
}

// The card pictures of the side's first ship: a garage ship's or a custom vehicle's.
engine::Function<services::AssetLink()> CardAssetsOf(const GameplayState& state,
                                                     const level::MatchmakingData& data, TeamType side) {
    // The function returned is itself empty when there is no ship, no config or no card link, so
    // whoever receives it must test it before calling.
    const auto records = data.find(side);
    if (records == data.end() || records->second.empty()) {
        return {};
    }
    const auto config = state.GetVehicleConfig(records->second.front()->id);
    if (auto link = config ? config->CardAssetLink() : std::nullopt) {
        // The link is moved into the function, which then owns it and no longer needs the config.
        return [link = *std::move(link)] { return link; };
    }
    return {};
}

}  // namespace

void BasePrepareLevelState::OnEnter() {
    SequencerState::OnEnter();
    // Both values stay in the state after it has closed, because the versus screen and the level
    // creation read them later.
    levelConfigData = GetConfigData();
    matchmakingData = GetMatchmakingData();
    CloseState();
}

level::LevelConfigData BasePrepareLevelState::CreateLevelConfigDataRandom() const {
    const level::ILevelManager& levelManager = *CachedServices::LevelManager();
    const LevelType levelType = CurrentLevelType();
    const auto& terrainConfig = levelManager.GetTerrainsStorage().GetConfig(levelType);
    const std::string previousTerrainId = PreviousTerrainId();
    // The last battlefield's id goes in as the one to avoid.
    const std::string terrainId = terrainConfig->terrainsStorage.GetRandomValueId(previousTerrainId);
    const auto& colorSchemeConfig = levelManager.GetColorSchemesStorage().GetConfig(levelType);
    // Schemes are keyed by battlefield, so this keeps the last battle's colours away too.
    std::string colorSchemeId = colorSchemeConfig->colorSchemesStorage.GetRandomValueId(previousTerrainId);
    // A developer override replaces the random scheme only when the storage knows it; otherwise
    // the choice above stands.
    if (std::optional<std::string> overridden =
            TryGetOverridenColorSchemeId(colorSchemeConfig->colorSchemesStorage)) {
        colorSchemeId = std::move(*overridden);
    }
    // The two ids are both strings, the colour scheme's first: swapped, they would still compile.
    return {colorSchemeId, terrainId, colorSchemeConfig, terrainConfig};
}

std::optional<std::string> BasePrepareLevelState::TryGetOverridenColorSchemeId(
    const content::ReferencesStorageString& colorSchemes) {
    const std::string& overridden = overrides::DevOverrides().colorSchemeId;
    if (overridden.empty()) {
        return std::nullopt;
    }
    // An unknown id is logged and dropped, and the battle goes on with the random scheme.
    if (colorSchemes.TryGetAssetLink(overridden) == nullptr) {
        framework::CustomDebug::LogWarning("No color scheme with id '" + overridden + "'");
        return std::nullopt;
    }
    return overridden;
}

level::LevelConfigData BasePrepareLevelState::CreateTutorialLevelConfigDataIndex(int terrainIndex,
                                                                                 int colorSchemeIndex) const {
    const level::ILevelManager& levelManager = *CachedServices::LevelManager();
    const LevelType levelType = CurrentLevelType();
    const auto& terrainConfig = levelManager.GetTerrainsStorage().GetConfig(levelType);
    const auto& colorSchemeConfig = levelManager.GetColorSchemesStorage().GetConfig(levelType);
    // The index counts the storage's keys in the storage's own order, from 0, so a change in that
    // order changes the battlefield that a tutorial gets. The colour scheme's index works the same
    // way and is independent of this one.
    const std::string terrainId = terrainConfig->terrainsStorage.Keys().at(terrainIndex);
    const std::string colorSchemeId = colorSchemeConfig->colorSchemesStorage.Keys().at(colorSchemeIndex);
    return {colorSchemeId, terrainId, colorSchemeConfig, terrainConfig};
}

// The answer is not stored. GetConfigData asks for it once to pick the way of choosing, and the
// chosen function asks again to find the storages, so it has to stay the same throughout one
// entry.
LevelType PrepareCommonLevelState::CurrentLevelType() const {
    return CachedServices::TutorialService()->ShouldLoadTutorialLevel() ? LevelType::Tutorial
                                                                        : LevelType::Common;
}

level::LevelConfigData PrepareCommonLevelState::GetConfigData() {
    return CurrentLevelType() == LevelType::Tutorial ? CreateTutorialLevelConfigDataFirst()
                                                     : CreateLevelConfigDataRandom();
}

void CreateLevelState::OnEnter() {
    SequencerState::OnEnter();
    auto initData = CreateLevelInitData();
    // The token comes from the source that OnExit cancels, so leaving the state stops a creation
    // that is still under way.
    services::RunAsyncCancellationSilently(
        CreateLevel(std::move(initData), services::RenewCancellation(tokenSource)));
}

void CreateLevelState::OnExit() {
    SequencerState::OnExit();
    services::SafeCancelAndDispose(tokenSource);
}

// The data and the token are taken by value because the coroutine goes on after the call that
// started it has returned.
engine::Task<> CreateLevelState::CreateLevel(std::shared_ptr<const level::BaseLevelInitData> initData,
                                             engine::CancellationToken token) {
    co_await CachedServices::LevelManager()->CreateLevel(std::move(initData), token);
    co_await services::Delay(PostLoadDelay, token);
    // The state may have been left during the wait, and a state that has been left must not close
    // again.
    if (!token.IsCancelled()) {
        CloseState();
    }
}

std::shared_ptr<const level::BaseLevelInitData> CreateCommonLevelState::CreateLevelInitData() {
    engine::BeginLoading();  // Until the in-game screen is up.
    // The prepare state must have been entered before this one, since its config is dereferenced
    // here.
    return std::make_shared<const level::CommonLevelInitData>(
        *prepared.GetLevelConfigData(), prepared.GetMatchmakingDataPrepared(), levelCallbackSettings);
}

void WaitForLevelStartState::OnEnter() {
    SequencerState::OnEnter();
    // Kept in a field because OnExit has to unsubscribe from this very level, and by then the
    // level manager may hold another or none.
    level = CachedServices::LevelManager()->CurrentLevel();
    if (!level) {
        // Without a level the start event would never come and the flow would wait here for good.
        throw std::logic_error("There is no level");
    }
    level->GetLevelFlowEvents().OnLevelStarted.Add(this, [this] { CloseState(); });
}

void WaitForLevelStartState::OnExit() {
    // The field is null when OnEnter threw for want of a level; there is no subscription to remove
    // then.
    if (level) {
        level->GetLevelFlowEvents().OnLevelStarted.RemoveAll(this);
    }
    level = nullptr;
    SequencerState::OnExit();
}

void DestroyLevelState::OnEnter() {
    SequencerState::OnEnter();
    services::RunAsync(Destroy(levelResult, services::RenewCancellation(cancellationTokenSource)));
}

engine::Task<> DestroyLevelState::Destroy(LevelResultType result, engine::CancellationToken token) {
    // The state closes only after the level manager has finished, because the next state in the
    // common battle's chain clears the pool that the level uses.
    co_await CachedServices::LevelManager()->DestroyCurrentLevel(result, token);
    CloseState();
}

void CreateBasePrematchScreenState::OnEnter() {
    SequencerState::OnEnter();
    ShowPrematchScreen();
    // Its backdrop covers the harbour, which is not drawn again before the battle: the harbour's pages are
    // given back before the versus screen's are taken, rather than both held until the menus are cleared.
    if (auto* graphics = engine::FindGlobal<engine::Graphics>()) {
        graphics->ReleaseUnshownTextures();
    }
}

void CreatePrematchScreenState::ShowPrematchScreen() {
    // The screen receives CloseState as its callback and so decides when this state ends. The
    // getters are called here, on entry, when the prepared data exists.
    auto settings = gui::battle::MakeCommonPrematchScreenSettings({this, [this] { CloseState(); }},
                                                                  getLevelConfigData(), getMatchmakingData());
    CachedServices::UiManager()->Show<gui::battle::CommonPrematchScreen>(
        services::UiItemType::PrematchScreenCommon, settings);
}

void CreateRandomInsanityPrematchScreenState::ShowPrematchScreen() {
    // The screen's callback ends the state here as well; only the settings and the kind of screen
    // differ from the common battle's.
    auto settings = gui::battle::MakeRandomInsanityPrematchScreenSettings(
        {this, [this] { CloseState(); }}, getLevelConfigData(), getMatchmakingData());
    CachedServices::UiManager()->Show<gui::battle::PrematchScreen>(
        services::UiItemType::PrematchScreenRandomInsanity, settings);
}

void HidePrematchScreenState::OnEnter() {
    SequencerState::OnEnter();
    // Everything else waits for the end of the hiding: textures released earlier would still count
    // as shown, and closing earlier would start gameplay beneath the versus screen.
    CachedServices::UiManager()->Hide(screenAlias, {},
                                      {this, [this] {
                                           // The versus screen's pages would stay in (video) memory for the
                                           // whole battle, which never shows them.
                                           if (auto* graphics = engine::FindGlobal<engine::Graphics>()) {
                                               graphics->ReleaseUnshownTextures();
                                           }
                                           CloseState();
                                       }});
}

void GameplayState::OnEnter() {
    SequencerState::OnEnter();
    // The in-game tutorial is set up before the level's finish is listened to and before the
    // screen begins to appear. Without a tutorial service the battle simply runs without it.
    if (const auto tutorial = CachedServices::TutorialService();
        tutorial && tutorial->ShouldShowUiTutorial(game::tutorials::UiTutorialSequenceIds::InGame)) {
        tutorials::TutorialStateInitializers::InGameGameplayState(*this, *tutorial)->Initialize();
    }
    const auto levelManager = CachedServices::LevelManager();
    // Subscribed before the screen is requested, so a battle that finishes while the screen is
    // still coming up is not missed.
    levelManager->OnLevelFinished.Add(this, &GameplayState::HandleLevelFinished);
    levelManager->SendLevelStartAnalytics();
    CachedServices::PlayerPrefs()->SoftCurrency().InvalidateCurrency();
    // OnLevelLoaded below does not wait for the screen; whatever needs the screen itself belongs
    // behind OnInGameScreenShown.
    services::RunAsyncCancellationSilently(
        ShowInGameScreen(services::RenewCancellation(cancellationTokenSource)));
    OnLevelLoaded();
}

engine::Task<> GameplayState::ShowInGameScreen(engine::CancellationToken token) {
    // A battle that follows at once, as the emulator's do, waits for the last one's screen to go.
    while (isScreenHiding) {
        // OnExit raises the flag and its Hide callback lowers it. Showing the screen sooner would
        // meet a hiding of the same alias that is still under way.
        co_await services::DelayFrames(1, token, false);
    }
    // Looked up after the wait, so that it is the battle current now.
    level::BaseLevel& level = *CachedServices::LevelManager()->CurrentLevel();
    const auto uiManager = CachedServices::UiManager();
    auto settings = std::make_shared<gui::battle::CommonInGameScreenSettings>();
    // The button handlers hold this plain pointer, while the state's shared pointer keeps the
    // object alive. They look for the callback at the moment of the press, so one that was not set
    // when the screen was built can still be reached.
    level::LevelCallbackSettings* callbacks = levelCallbackSettings.get();
    settings->onExitButtonClicked = {this, [callbacks] {
                                         if (callbacks && callbacks->OnExitLevelRequested) {
                                             callbacks->OnExitLevelRequested();
                                         }
                                     }};
    settings->onMenuButtonClicked = {this, [callbacks] {
                                         if (callbacks && callbacks->OnSettingsRequested) {
                                             callbacks->OnSettingsRequested();
                                         }
                                     }};
    level::TeamManager& teams = level.GetTeamManager();
    settings->levelType = CachedServices::LevelManager()->CurrentLevelType();
    settings->teamManager = teams;
    settings->levelFlowEvents = level.GetLevelFlowEvents();
    settings->affectEvents = level.GetAffectEvents();
    settings->perfectEvents = level.GetPerfectEvents();
    settings->uiCamera = uiManager->UiCamera();
    settings->aimOverlaySettings = {level.Terrain().BoundsHolder().motionBounds, uiManager->UiCamera(),
                                    level.MainCamera(), level.GetLevelFlowEvents(), teams};
    settings->hpOverlaySettings = {uiManager->UiCamera(), level.MainCamera()};
    settings->pointersSettings = {
        {teams.LeftTeamEntity()}, {teams.RightTeamEntity()}, level.MainCamera(), uiManager->UiCamera()};
    settings->localizationService = CachedServices::Localization();
    settings->levelManager = CachedServices::LevelManager();
    gui::battle::HpBarSettings& hpBars = settings->hpBarSettings;
    hpBars.teamManager = teams;
    hpBars.levelFlowEvents = level.GetLevelFlowEvents();
    hpBars.localizationService = CachedServices::Localization();
    // Each lambda below carries its own copy of this table, because it is called after this
    // coroutine's locals have gone.
    const level::MatchmakingData matchmaking = teams.GetMatchmakingData();
    hpBars.getLeftVehicleLevel = [matchmaking] { return HighestLevel(matchmaking, TeamType::Left); };
    hpBars.getRightVehicleLevel = [matchmaking] { return HighestLevel(matchmaking, TeamType::Right); };
    hpBars.getLeftVehicleNameKey = [this, matchmaking] {
        return NameKeyOf(*this, matchmaking, TeamType::Left);
    };
    hpBars.getRightVehicleNameKey = [this, matchmaking] {
        return NameKeyOf(*this, matchmaking, TeamType::Right);
    };
    // Unlike the names, which are looked up when the bar asks, the pictures are looked up right
    // here; only the link found, if there is one, is handed on.
    hpBars.getLeftShipCardAssets = CardAssetsOf(*this, matchmaking, TeamType::Left);
    hpBars.getRightShipCardAssets = CardAssetsOf(*this, matchmaking, TeamType::Right);

    // The music, the end of loading and the callback come after the screen is up, in that order.
    co_await uiManager->ShowAsync<gui::battle::CommonInGameScreen>(InGameScreenAlias, settings);
    if (const auto music = CachedServices::MusicManager()) {
        music->ChangeMusicTrack(level.CurrentColorScheme()->musicId);
        music->SwitchToNormalVersion();
    }
    // Not tied to the token, so the loading mark is lifted even if the state was left while the
    // screen came up. OnExit lifts it too, so in an ordinary battle EndLoading is called twice for
    // one BeginLoading and has to bear that.
    engine::EndLoading();
    if (!token.IsCancelled() && callbacks && callbacks->OnInGameScreenShown) {
        callbacks->OnInGameScreenShown();
    }
}

engine::Asset<meta::VehicleConfig> GameplayState::GetVehicleConfig(const std::string& vehicleId) const {
    const auto tanks = CachedServices::Tanks();
    // Shares ownership of the service's config and does not copy it. The helpers above test the
    // asset before using it.
    return engine::Asset<meta::VehicleConfig>(
        std::shared_ptr<const meta::VehicleConfig>(tanks->GetTankConfig(vehicleId).Shared()));
}

sdk::analytics::CommonEvents::LevelResult GameplayState::LevelResultByLevelResult(LevelResultType result) {
    // Refused up front, because the choice below would otherwise report None as a failure:
    // whatever is neither Success nor Exit ends as Fail.
    if (result == LevelResultType::None) {
        throw std::out_of_range("result: a battle cannot finish with the result None");
    }
    using LevelResult = sdk::analytics::CommonEvents::LevelResult;
    // A draw counts as a failure.
    return result == LevelResultType::Success ? LevelResult::Complete
           : result == LevelResultType::Exit  ? LevelResult::Exit
                                              : LevelResult::Fail;
}

void GameplayState::HandleLevelFinished(level::BaseLevel& /*level*/, LevelResultType result) {
    // The analytics go out before the callback, since the callback may move the flow on and out of
    // this state.
    CachedServices::LevelManager()->SendLevelFinishAnalytics(LevelResultByLevelResult(result));
    if (levelCallbackSettings && levelCallbackSettings->OnFinishRequested) {
        levelCallbackSettings->OnFinishRequested(result);
    }
}

void GameplayState::OnExit() {
    engine::EndLoading();  // A battle left before its screen was up.
    CachedServices::LevelManager()->OnLevelFinished.RemoveAll(this);
    // Cancelled before the hiding starts, so that a screen still being shown is given up first.
    services::SafeCancelAndDispose(cancellationTokenSource);
    // The state is left for good only once the screen has gone.
    isScreenHiding = true;
    CachedServices::UiManager()->Hide(InGameScreenAlias, {}, {this, [this] {
                                                                  // Lowered before the base's exit, which may lead on
                                                                  // to a next battle whose ShowInGameScreen waits for
                                                                  // this flag.
                                                                  isScreenHiding = false;
                                                                  SequencerState::OnExit();
                                                              }});
}

}  // namespace game::flow

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/asset.h"
#include "engine/core/function.h"
#include "game/battle/level/level_init_data.h"
#include "game/enums.h"
#include "game/services/sequencer/sequencer_state.h"
#include "game/services/tasks.h"
#include "game/tutorials/ui_tutorials.h"
#include "sdk/analytics/common_events.h"

namespace game::level {
class BaseLevel;
}  // namespace game::level

namespace game::meta {
class VehicleConfig;
}

namespace game::content {
class ReferencesStorageString;
}  // namespace game::content

namespace game::flow {

// Chooses where the next battle is fought and who fights it. Each mode derives its own.
class BasePrepareLevelState : public services::SequencerState {
public:
    // None until the state is entered.
    const std::optional<level::LevelConfigData>& GetLevelConfigData() const { return levelConfigData; }
    const level::MatchmakingData& GetMatchmakingDataPrepared() const { return matchmakingData; }

    void OnEnter() override;

protected:
    virtual LevelType CurrentLevelType() const = 0;
    virtual level::MatchmakingData GetMatchmakingData() = 0;
    virtual level::LevelConfigData GetConfigData() = 0;

    // A battlefield other than the last battle's, and a colour scheme other than that battlefield's.
    level::LevelConfigData CreateLevelConfigDataRandom() const;
    // The keys at those places of the level type's catalogues.
    level::LevelConfigData CreateTutorialLevelConfigDataIndex(int terrainIndex, int colorSchemeIndex) const;
    level::LevelConfigData CreateTutorialLevelConfigDataFirst() const {
        return CreateTutorialLevelConfigDataIndex(0, 0);
    }

private:
    // The developer's colour scheme, when the catalogue holds it. An id it does not hold is warned of and
    // counts as none.
    static std::optional<std::string> TryGetOverridenColorSchemeId(
        const content::ReferencesStorageString& colorSchemes);

    std::optional<level::LevelConfigData> levelConfigData;
    level::MatchmakingData matchmakingData;
};

// The common mode's preparation: the tutorial's first battlefield while the tutorial says so, else a random
// one; the teams from the common matchmaking.
class PrepareCommonLevelState final : public BasePrepareLevelState {
public:
    using MatchmakingSource = engine::Function<level::MatchmakingData()>;

    // The matchmaking that builds both teams; the left is the player.
    explicit PrepareCommonLevelState(MatchmakingSource matchmaking) : matchmaking(std::move(matchmaking)) {}

protected:
    LevelType CurrentLevelType() const override;
    level::MatchmakingData GetMatchmakingData() override { return matchmaking(); }
    level::LevelConfigData GetConfigData() override;

private:
    MatchmakingSource matchmaking;
};

// Creates the battle from the data that each mode's state makes, and closes a moment of game time after it
// stands.
class CreateLevelState : public services::SequencerState {
public:
    static constexpr float PostLoadDelay = 0.1f;  // Seconds of game time.

    void OnEnter() override;
    void OnExit() override;

protected:
    explicit CreateLevelState(std::shared_ptr<level::LevelCallbackSettings> levelCallbackSettings)
        : levelCallbackSettings(std::move(levelCallbackSettings)) {}

    virtual std::shared_ptr<const level::BaseLevelInitData> CreateLevelInitData() = 0;

    // The game flow's, shared with the level's init data and the sequence's other states.
    std::shared_ptr<level::LevelCallbackSettings> levelCallbackSettings;

private:
    engine::Task<> CreateLevel(std::shared_ptr<const level::BaseLevelInitData> initData,
                               engine::CancellationToken token);

    services::OptionalCancellation tokenSource;
};

// Creates the battle from the prepared data.
class CreateCommonLevelState final : public CreateLevelState {
public:
    CreateCommonLevelState(const BasePrepareLevelState& prepared,
                           std::shared_ptr<level::LevelCallbackSettings> levelCallbackSettings)
        : CreateLevelState(std::move(levelCallbackSettings)), prepared(prepared) {}

private:
    std::shared_ptr<const level::BaseLevelInitData> CreateLevelInitData() override;

    const BasePrepareLevelState& prepared;  // A state of the same flow, which outlives this one's use.
};

// Shows a versus screen with the data prepared for this battle, read when the state is entered, and closes
// once the screen is shown. Each mode derives its own screen and settings.
class CreateBasePrematchScreenState : public services::SequencerState {
public:
    using ConfigSource = engine::Function<const level::LevelConfigData&()>;
    using MatchmakingSource = engine::Function<const level::MatchmakingData&()>;

    void Initialize(ConfigSource getLevelConfigData, MatchmakingSource getMatchmakingData) {
        this->getLevelConfigData = std::move(getLevelConfigData);
        this->getMatchmakingData = std::move(getMatchmakingData);
    }

    void OnEnter() override;

protected:
    virtual void ShowPrematchScreen() = 0;

    ConfigSource getLevelConfigData;
    MatchmakingSource getMatchmakingData;
};

// "Prematch_Screen_Common".
class CreatePrematchScreenState final : public CreateBasePrematchScreenState {
protected:
    void ShowPrematchScreen() override;
};

// "Prematch_Screen_Random_Insanity".
class CreateRandomInsanityPrematchScreenState final : public CreateBasePrematchScreenState {
protected:
    void ShowPrematchScreen() override;
};

// Hides a versus screen and closes once it is gone, at once when it was not shown.
class HidePrematchScreenState : public services::SequencerState {
public:
    void OnEnter() override;

protected:
    explicit HidePrematchScreenState(const char* screenAlias) : screenAlias(screenAlias) {}

private:
    const char* screenAlias;
};

// Hides the common mode's versus screen.
class CommonHidePrematchScreenState final : public HidePrematchScreenState {
public:
    CommonHidePrematchScreenState() : HidePrematchScreenState("Prematch_Screen_Common") {}
};

// Hides the random insanity mode's versus screen.
class RandomInsanityHidePrematchScreenState final : public HidePrematchScreenState {
public:
    RandomInsanityHidePrematchScreenState() : HidePrematchScreenState("Prematch_Screen_Random_Insanity") {}
};

// Closes once the current level reports that it has started. No sequence waits for it: a level's first turn
// starts in the step the level does, before the battle screen would be up.
class WaitForLevelStartState final : public services::SequencerState {
public:
    void OnEnter() override;
    void OnExit() override;

private:
    engine::Ref<level::BaseLevel> level;
};

// Tears the current battle down, with its result.
class DestroyLevelState final : public services::SequencerState {
public:
    void Initialize(LevelResultType result) { levelResult = result; }

    void OnEnter() override;

private:
    engine::Task<> Destroy(LevelResultType result, engine::CancellationToken token);

    LevelResultType levelResult = LevelResultType::None;
    services::OptionalCancellation cancellationTokenSource;
};

// The battle is played here: it shows "In_Game_Screen", reports the level's start, and turns the level's end
// into the named transition of its result through the callbacks. While the battle screen's tutorial is due
// it holds the settings for it; the screen itself runs none.
class GameplayState : public services::SequencerState, public game::tutorials::ITutorialScreenState {
public:
    static constexpr auto InGameScreenAlias = "In_Game_Screen";

    engine::Action<> OnLevelLoaded;  // Called at the end of each entry, once the screen's showing has begun.

    void Initialize(std::shared_ptr<level::LevelCallbackSettings> callbacks) {
        levelCallbackSettings = std::move(callbacks);
    }

    void OnEnter() override;
    void OnExit() override;

    // The definition of a ship of the battle, for the names on its bars: by default from the garage.
    virtual engine::Asset<meta::VehicleConfig> GetVehicleConfig(const std::string& vehicleId) const;

    // What the kit's level-finish event reports for the battle's result; throws std::out_of_range for None.
    static sdk::analytics::CommonEvents::LevelResult LevelResultByLevelResult(LevelResultType result);

private:
    engine::Task<> ShowInGameScreen(engine::CancellationToken token);
    void HandleLevelFinished(level::BaseLevel& level, LevelResultType result);

    // The game flow's, shared with the level's init data and the sequence's other states.
    std::shared_ptr<level::LevelCallbackSettings> levelCallbackSettings;
    services::OptionalCancellation cancellationTokenSource;
    bool isScreenHiding = false;  // The last battle's screen is still on its way out.
};

}  // namespace game::flow

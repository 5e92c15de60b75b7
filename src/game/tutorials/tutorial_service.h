#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/owner.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "framework/startup/initializable_service.h"
#include "game/meta/store/tutorial_completion.h"
#include "game/tutorials/tutorial_configs.h"

namespace game::tutorials {

class TutorialHand;
class TutorialLockWall;
class TutorialText;
class TutorialUiElementBase;

// The tutorial's own events: elements coming and going, and the battle tutorial's call for the tap hint.
class TutorialGameEvents {
public:
    engine::Event<const std::string&, tutorials::TutorialUiElementBase&> OnUiElementRegistered;
    engine::Event<const std::string&, tutorials::TutorialUiElementBase&> OnUiElementUnregistered;
    engine::Event<> OnRequestShowTapHint;

    void RegisterUiElement(const std::string& key, tutorials::TutorialUiElementBase& element) {
        OnUiElementRegistered.Raise(key, element);
    }
    void UnregisterUiElement(const std::string& key, tutorials::TutorialUiElementBase& element) {
        OnUiElementUnregistered.Raise(key, element);
    }
    void RequestShowTapHint() { OnRequestShowTapHint.Raise(); }
};

// How far the player has come in the tutorial, and what the game therefore does differently. The battle
// decisions count the player's counted battles (won ones, and lost or left ones once they count). It is also
// the registry of the interface pieces that tutorials point at, by alias; several may share one.
class ITutorialService {
public:
    virtual ~ITutorialService() = default;

    virtual bool IsTutorialTotalCompleted() const = 0;
    virtual bool ShouldLoadTutorialLevel() const = 0;
    virtual bool ShouldSkipResultScreen() const = 0;
    virtual bool ShouldSkipStartScreen() const = 0;
    virtual TutorialGameEvents& GetTutorialGameEvents() = 0;
    virtual int TerrainIndex() const = 0;
    virtual bool ShouldIncrementBattleStatisticsOnFailOrExit() const = 0;
    virtual bool ShouldIncrementStreakStatistics() const = 0;
    virtual int TutorialLevelsCount() const = 0;

    // These five throw TutorialServiceException for an alias that nothing registered.
    virtual void HighlightUiElement(const std::string& uiElementAlias, bool shouldLock,
                                    const std::string& handAnimationAlias,
                                    engine::Vec2 handPositionCorrection) = 0;
    virtual void HighlightUiElement(const tutorials::UiTutorialPartConfig& partConfig) = 0;
    virtual void ResetUiElementHighlight(const std::string& uiElementAlias) = 0;
    virtual void ShowUiElement(const std::string& uiElementAlias) = 0;
    virtual void HideUiElement(const std::string& uiElementAlias) = 0;
    virtual bool IsUiElementRegistered(const std::string& uiElementAlias) const = 0;
    virtual void RegisterUiElement(const std::string& uiElementAlias,
                                   tutorials::TutorialUiElementBase& element) = 0;
    virtual void UnregisterUiElement(const std::string& uiElementAlias,
                                     tutorials::TutorialUiElementBase& element) = 0;

    // The record of the coming battle, or null when it is no tutorial battle.
    virtual const tutorials::TutorialGameConfig* GetTutorialGameConfig() const = 0;

    // These throw UiTutorialException for an unknown sequence.
    virtual bool ShouldShowUiTutorial(const std::string& sequenceId) const = 0;
    virtual std::vector<std::string> GetIncompleteUiTutorialIds(const std::string& sequenceId) const = 0;
    virtual void MarkUiTutorialsIncomplete(const std::string& sequenceId,
                                           const std::vector<std::string>& partIds) = 0;
    virtual void MarkUiTutorialComplete(const std::string& sequenceId, const std::string& partId) = 0;
    virtual void MarkUiTutorialComplete(const std::string& sequenceId) = 0;
    virtual const tutorials::UiTutorialSequenceConfig& GetUiTutorialSequenceConfig(
        const std::string& sequenceId) const = 0;
    virtual bool IsUiTutorialComplete(const std::string& sequenceId) const = 0;
    // Clears the stored progression; every tutorial battle starts from nothing.
    virtual void ResetBattleRewards() = 0;
};

// Answers the game's questions about tutorials from the counted battles and the stored completion of the
// screen tutorials, and highlights the registered interface elements. It owns the one hand, text and wall,
// made on first use and kept under its own object between highlights.
class TutorialService final : public engine::Component,
                              public ITutorialService,
                              public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<ITutorialService> InitQueue{500};

    static void Describe(engine::Schema<TutorialService>& schema);

    bool IsTutorialTotalCompleted() const override;
    bool ShouldLoadTutorialLevel() const override;
    bool ShouldSkipResultScreen() const override;
    bool ShouldSkipStartScreen() const override;
    TutorialGameEvents& GetTutorialGameEvents() override;
    int TerrainIndex() const override { return 0; }
    bool ShouldIncrementBattleStatisticsOnFailOrExit() const override;
    bool ShouldIncrementStreakStatistics() const override;
    int TutorialLevelsCount() const override { return tutorialGameConfigs->tutorialGamesCount; }

    void HighlightUiElement(const std::string& uiElementAlias, bool shouldLock,
                            const std::string& handAnimationAlias,
                            engine::Vec2 handPositionCorrection) override;
    void HighlightUiElement(const UiTutorialPartConfig& partConfig) override;
    void ResetUiElementHighlight(const std::string& uiElementAlias) override;
    void ShowUiElement(const std::string& uiElementAlias) override;
    void HideUiElement(const std::string& uiElementAlias) override;
    bool IsUiElementRegistered(const std::string& uiElementAlias) const override;
    void RegisterUiElement(const std::string& uiElementAlias, TutorialUiElementBase& element) override;
    void UnregisterUiElement(const std::string& uiElementAlias, TutorialUiElementBase& element) override;

    const TutorialGameConfig* GetTutorialGameConfig() const override;

    bool ShouldShowUiTutorial(const std::string& sequenceId) const override;
    std::vector<std::string> GetIncompleteUiTutorialIds(const std::string& sequenceId) const override;
    void MarkUiTutorialsIncomplete(const std::string& sequenceId,
                                   const std::vector<std::string>& partIds) override;
    void MarkUiTutorialComplete(const std::string& sequenceId, const std::string& partId) override;
    void MarkUiTutorialComplete(const std::string& sequenceId) override;
    const UiTutorialSequenceConfig& GetUiTutorialSequenceConfig(const std::string& sequenceId) const override;
    bool IsUiTutorialComplete(const std::string& sequenceId) const override;
    void ResetBattleRewards() override;

private:
    // N: the player's counted battles.
    int BattlesCount() const;
    static bool IsEmulatorActive();
    // The elements of the alias, in registration order; throws TutorialServiceException for none.
    std::vector<engine::Ref<TutorialUiElementBase>> ElementsOf(const std::string& uiElementAlias) const;
    void HighlightElement(TutorialUiElementBase& element, bool shouldLock);
    TutorialHand& Hand();
    TutorialText& Text();
    TutorialLockWall& Wall();
    // Brings the hand, text and wall home before an element that hosts them dies with its screen.
    void RescueOverlays(const TutorialUiElementBase& element);

    engine::Asset<TutorialGameConfigs> tutorialGameConfigs;
    engine::Asset<UiTutorialsStorage> uiTutorialsStorage;
    int lockSortingOrder = 400;
    engine::Template<> lockWallTemplate;
    engine::Template<> tutorialHandTemplate;
    engine::Template<> tutorialTextTemplate;

    std::vector<std::pair<std::string, engine::Ref<TutorialUiElementBase>>> uiElements;
    std::unique_ptr<TutorialGameEvents> tutorialGameEvents;
    engine::Ref<TutorialLockWall> lockWall;
    engine::Ref<TutorialHand> tutorialHand;
    engine::Ref<TutorialText> tutorialText;
};

// The tutorial service's answer to the meta (meta::ITutorialCompletion), which the game binds in the service
// container as it configures its services.
class TutorialCompletion final : public engine::Owner, public meta::ITutorialCompletion {
public:
    bool IsTutorialTotalCompleted() const override;
};

}  // namespace game::tutorials

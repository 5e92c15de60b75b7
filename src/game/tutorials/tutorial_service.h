#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace game::flow::tutorials {
class TutorialUiElementBase;
struct TutorialGameConfig;
struct UiTutorialPartConfig;
struct UiTutorialSequenceConfig;
}  // namespace game::flow::tutorials

namespace game::tutorials {

// The tutorial's own events: elements coming and going, and the battle tutorial's call for the tap hint.
class TutorialGameEvents {
public:
    engine::Event<const std::string&, flow::tutorials::TutorialUiElementBase&> OnUiElementRegistered;
    engine::Event<const std::string&, flow::tutorials::TutorialUiElementBase&> OnUiElementUnregistered;
    engine::Event<> OnRequestShowTapHint;

    void RegisterUiElement(const std::string& key, flow::tutorials::TutorialUiElementBase& element) {
        OnUiElementRegistered.Raise(key, element);
    }
    void UnregisterUiElement(const std::string& key, flow::tutorials::TutorialUiElementBase& element) {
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
    virtual void HighlightUiElement(const flow::tutorials::UiTutorialPartConfig& partConfig) = 0;
    virtual void ResetUiElementHighlight(const std::string& uiElementAlias) = 0;
    virtual void ShowUiElement(const std::string& uiElementAlias) = 0;
    virtual void HideUiElement(const std::string& uiElementAlias) = 0;
    virtual bool IsUiElementRegistered(const std::string& uiElementAlias) const = 0;
    virtual void RegisterUiElement(const std::string& uiElementAlias,
                                   flow::tutorials::TutorialUiElementBase& element) = 0;
    virtual void UnregisterUiElement(const std::string& uiElementAlias,
                                     flow::tutorials::TutorialUiElementBase& element) = 0;

    // The record of the coming battle, or null when it is no tutorial battle.
    virtual const flow::tutorials::TutorialGameConfig* GetTutorialGameConfig() const = 0;

    // These throw UiTutorialException for an unknown sequence.
    virtual bool ShouldShowUiTutorial(const std::string& sequenceId) const = 0;
    virtual std::vector<std::string> GetIncompleteUiTutorialIds(const std::string& sequenceId) const = 0;
    virtual void MarkUiTutorialsIncomplete(const std::string& sequenceId,
                                           const std::vector<std::string>& partIds) = 0;
    virtual void MarkUiTutorialComplete(const std::string& sequenceId, const std::string& partId) = 0;
    virtual void MarkUiTutorialComplete(const std::string& sequenceId) = 0;
    virtual const flow::tutorials::UiTutorialSequenceConfig& GetUiTutorialSequenceConfig(
        const std::string& sequenceId) const = 0;
    virtual bool IsUiTutorialComplete(const std::string& sequenceId) const = 0;
    // Clears the stored progression; every tutorial battle starts from nothing.
    virtual void ResetBattleRewards() = 0;
};

}  // namespace game::tutorials

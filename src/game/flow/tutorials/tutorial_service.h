/*
 * Declares the service behind ITutorialService, which the tutorial flows ask what is still to be
 * done and tell what is complete. Battle questions rest on the battle count and the game configs,
 * while screen tutorials are tracked as parts of named sequences. Interface elements register
 * under an alias, and a highlight call names the alias to reach them. An element that goes away
 * with its screen must give back the shared hand, text and wall first, as they outlive it.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "framework/startup/initializable_service.h"
#include "game/flow/tutorials/tutorial_configs.h"
#include "game/tutorials/tutorial_service.h"

namespace game::flow::tutorials {

// Forward declarations are enough here, as this header uses these types just through references
// and engine::Ref.
class TutorialHand;
class TutorialLockWall;
class TutorialText;

// Answers the game's questions about tutorials from the counted battles and the stored completion of the
// screen tutorials, and highlights the registered interface elements. It owns the one hand, text and wall,
// made on first use and kept under its own object between highlights.
class TutorialService final : public engine::Component,
                              public game::tutorials::ITutorialService,
                              public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<game::tutorials::ITutorialService> InitQueue{500};

    static void Describe(engine::Schema<TutorialService>& schema);

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

    bool IsTutorialTotalCompleted() const override;
    bool ShouldLoadTutorialLevel() const override;
    bool ShouldSkipResultScreen() const override;
    bool ShouldSkipStartScreen() const override;
    game::tutorials::TutorialGameEvents& GetTutorialGameEvents() override;
    int TerrainIndex() const override { return 0; }
    bool ShouldIncrementBattleStatisticsOnFailOrExit() const override;
    bool ShouldIncrementStreakStatistics() const override;
    // Reads through the asset, so tutorialGameConfigs must be assigned before this is called.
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
    // Takes the element as well as the alias, because several elements can share one alias and the
    // alias alone would not say which of them is leaving.
    void UnregisterUiElement(const std::string& uiElementAlias, TutorialUiElementBase& element) override;

    const TutorialGameConfig* GetTutorialGameConfig() const override;

    bool ShouldShowUiTutorial(const std::string& sequenceId) const override;
    // The screen initializers choose their parts from this result, so a flow has to call it before
    // it marks parts incomplete or complete.
    std::vector<std::string> GetIncompleteUiTutorialIds(const std::string& sequenceId) const override;
    // SequenceTutorialState passes the parts of all its screens joined in one list, which is empty
    // when no screen is due.
    void MarkUiTutorialsIncomplete(const std::string& sequenceId,
                                   const std::vector<std::string>& partIds) override;
    void MarkUiTutorialComplete(const std::string& sequenceId, const std::string& partId) override;
    // Completes the sequence as a whole, with no part named; the tutorial flows call this one when
    // they finish, whichever parts the player went through.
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

    // A list of pairs and not a map keyed by alias: it keeps the registration order that
    // ElementsOf promises and lets an alias appear more than once, at the price of a linear
    // search.
    std::vector<std::pair<std::string, engine::Ref<TutorialUiElementBase>>> uiElements;
    std::unique_ptr<game::tutorials::TutorialGameEvents> tutorialGameEvents;
    // These three refer to the instances made from the templates above, so that later highlights
    // reuse the same objects instead of making new ones.
    engine::Ref<TutorialLockWall> lockWall;
    engine::Ref<TutorialHand> tutorialHand;
    engine::Ref<TutorialText> tutorialText;
};

}  // namespace game::flow::tutorials

#pragma once

namespace game::flow {

// How far the player has come in the tutorial, and what the game therefore does differently.
class ITutorialService {
public:
    virtual ~ITutorialService() = default;

    virtual bool IsTutorialTotalCompleted() const = 0;
    virtual bool ShouldLoadTutorialLevel() const = 0;
    virtual bool ShouldSkipResultScreen() const = 0;
    virtual bool ShouldSkipStartScreen() const = 0;
    virtual int TerrainIndex() const = 0;
    virtual bool ShouldIncrementBattleStatisticsOnFailOrExit() const = 0;
    virtual bool ShouldIncrementStreakStatistics() const = 0;
    virtual int TutorialLevelsCount() const = 0;
};

}  // namespace game::flow

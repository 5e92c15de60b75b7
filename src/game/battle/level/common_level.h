#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "game/battle/level/level.h"

namespace game::level {

class CommonLevelRewardGenerator;
struct CommonLevelConfig;

// The common mode's battle: the player's column against the computer's, turn by turn, until one is sunk.
class CommonLevel final : public BaseLevel {
public:
    static constexpr auto LevelType = "CommonLevel";

    static void Describe(engine::Schema<CommonLevel>& schema);

    CommonLevel();
    ~CommonLevel() override;

    std::string Type() const override { return LevelType; }
    // With the number of battles played so far, read at each call.
    std::string LevelName() const override;
    std::shared_ptr<LevelResultData> GetResultData(LevelResultType levelResult) override;

protected:
    std::unique_ptr<ILevelFlowBuilder> CreateLevelFlowBuilder() override;
    void PostInitialize() override;

private:
    engine::Asset<CommonLevelConfig> commonLevelConfig;  // Set in the scene; nothing reads it.
    std::unique_ptr<level::CommonLevelRewardGenerator> rewardGenerator;
};

}  // namespace game::level

#include "game/content/settings/matchmaking_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/describe.h"

namespace game::content {
namespace {

using testing::ThrowsMessage;

// Battles are looked up by their own number, wherever their override stands in the list.
TEST(MatchmakingLevelOverrides, FindABattlesOverrideByItsNumber) {
    const auto overrides = ParseContainer<MatchmakingLevelOverridesContainer>(
        R"({ "Configs": [ { "Battle": 3, "AiLevel": 7 }, { "Battle": 1, "AiLevel": 2 } ] })");
    EXPECT_TRUE(overrides->OverrideExists(1));
    EXPECT_FALSE(overrides->OverrideExists(2));
    EXPECT_EQ(overrides->GetOverrideByLevel(3).AiLevel(), 7);
    EXPECT_EQ(overrides->GetOverrideByLevel(1).AiLevel(), 2);
    EXPECT_THAT([&] { overrides->GetOverrideByLevel(2); },
                ThrowsMessage<ExternalSettingsException>("No override exists for level 2"));
}

// Two overrides of one battle, or none listed at all, fail every look-up, not only the first.
TEST(MatchmakingLevelOverrides, AFaultyListFailsEveryLookUp) {
    const auto twice = ParseContainer<MatchmakingLevelOverridesContainer>(
        R"({ "Configs": [ { "Battle": 1 }, { "Battle": 2 }, { "Battle": 1 } ] })");
    const auto unlisted = ParseContainer<MatchmakingLevelOverridesContainer>("{}");
    const auto repeated =
        ThrowsMessage<std::invalid_argument>("An item with the same key has already been added.");
    for (int ask = 0; ask < 2; ++ask) {
        EXPECT_THAT([&] { twice->OverrideExists(2); }, repeated);
        EXPECT_THAT([&] { twice->GetOverrideByLevel(2); }, repeated);
        EXPECT_THAT(
            [&] { unlisted->OverrideExists(1); },
            ThrowsMessage<std::invalid_argument>("The matchmaking level overrides have no \"Configs\""));
    }
}

}  // namespace
}  // namespace game::content

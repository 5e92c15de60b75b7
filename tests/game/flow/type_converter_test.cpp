/*
 * Pins the transition name for each level result and game mode listed, and the error raised for a
 * value that has none.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/flow/helpers/type_converter.h"

namespace {

namespace TypeConverter = game::flow::TypeConverter;

TEST(TypeConverter, GivesEachResultAndModeItsTransition) {
    using game::GameMode;
    using game::LevelResultType;
    // STREQ compares characters; plain EXPECT_EQ would compare the addresses of the C strings.
    EXPECT_STREQ(TypeConverter::GetTransitionForResult(LevelResultType::Success), "to_level_win_result");
    EXPECT_STREQ(TypeConverter::GetTransitionForResult(LevelResultType::Fail), "to_level_fail_result");
    EXPECT_STREQ(TypeConverter::GetTransitionForResult(LevelResultType::Draw), "to_level_draw_result");
    EXPECT_STREQ(TypeConverter::GetTransitionForResult(LevelResultType::Exit), "to_level_exit");
    EXPECT_STREQ(TypeConverter::GetTransitionForGameMode(GameMode::Common), "to_common_level");
    EXPECT_STREQ(TypeConverter::GetTransitionForGameMode(GameMode::RandomInsanity),
                 "to_random_insanity_level");
}

// The message names the argument and the value that has no transition.
TEST(TypeConverter, RefusesAValueWithoutATransitionByName) {
    // Returns the text of the out_of_range that the call throws. An exception of another type is
    // not caught here and fails the test.
    const auto messageOf = [](auto call) {
        try {
            call();
        } catch (const std::out_of_range& error) {
            return std::string(error.what());
        }
        // Contains neither of the words searched for below, so a call that throws nothing fails
        // those checks and prints this text.
        return std::string("no failure");
    };
    const std::string result =
        messageOf([] { TypeConverter::GetTransitionForResult(game::LevelResultType::None); });
    // Searching for the two words alone leaves the rest of the message free to change.
    EXPECT_NE(result.find("levelResult"), std::string::npos) << result;
    EXPECT_NE(result.find("None"), std::string::npos) << result;
    const std::string mode = messageOf([] { TypeConverter::GetTransitionForGameMode(game::GameMode::None); });
    EXPECT_NE(mode.find("gameMode"), std::string::npos) << mode;
    EXPECT_NE(mode.find("None"), std::string::npos) << mode;
}

}  // namespace

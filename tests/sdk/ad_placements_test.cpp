/*
 * Checks when an ad placement is available and which rule is named when it is not. A placement
 * runs its rules and then its own checker, a controller looks placements up by format and name,
 * and a builder makes new ones from rules in a library and an optional base placement. The rules
 * here record that they were asked, so a test can compare the order as well as the answer. The
 * last test covers rewarded video settings chosen by level.
 */
#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/ads/ad_placements.h"

namespace sdk::ads {
namespace {

using framework::AdModule;
using State = framework::RewardedVideoShowingAdsState;

// A rule that records that it was asked and answers as told.
struct Rules {
    std::vector<std::string> asked;

    AdAvailabilityParameter Make(const std::string& name, int priority, bool answer,
                                 AdModule module = AdModule::Interstitial) {
        return {.parameterModule = module,
                .parameterName = name,
                .check =
                    [this, name, answer](const std::string&) {
                        asked.push_back(name);
                        return answer;
                    },
                .priority = priority};
    }
};

TEST(AdPlacements, RulesRunByPriorityKeepingTheListedOrderAndStopAtTheFirstRefusal) {
    Rules rules;
    // The extreme priorities would overflow if they were compared by subtraction.
    AdPlacementSpec placement(AdModule::Interstitial, "Default",
                              {rules.Make("a", 0, true), rules.Make("lowest", INT_MIN, true),
                               rules.Make("b", 0, false), rules.Make("highest", INT_MAX, true)});
    EXPECT_FALSE(placement.IsAvailable());
    // Lower numbers go first, and "a" comes before "b" at equal priority because it is listed
    // first. "b" refuses, so "highest" is not asked.
    EXPECT_EQ(rules.asked, (std::vector<std::string>{"lowest", "a", "b"}));
    EXPECT_EQ(placement.BlockedByParameter(), "b");
}

TEST(AdPlacements, ACheckerRefusalAfterPassingRulesNamesNoRule) {
    Rules rules;
    AdPlacementSpec placement(AdModule::Interstitial, "Default", {rules.Make("a", 0, true)},
                              [](const std::string&) { return false; });
    EXPECT_FALSE(placement.IsAvailable());
    // The empty name is how a refusal by the checker differs from one by a rule.
    EXPECT_EQ(placement.BlockedByParameter(), "");
}

TEST(AdPlacements, AnUnknownNameBecomesAKeptCopyOfDefaultAndAFormatWithoutDefaultRefuses) {
    Rules rules;
    AdPlacementsController placements;
    placements.AddPlacement(AdPlacementSpec(AdModule::RewardedVideo, "Default",
                                            {rules.Make("ready", 0, false, AdModule::RewardedVideo)}));
    std::string error;
    // "slot_1" is unknown, so the rules of Default decide, and their refusing rule is reported
    // under its own name, "ready".
    EXPECT_FALSE(placements.IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "slot_1", error));
    EXPECT_EQ(error, "ready");
    ASSERT_NE(placements.GetPlacement(AdModule::RewardedVideo, "slot_1"), nullptr);

    // There is no Banner default to copy, so the error names the format and the placement in place
    // of a rule.
    EXPECT_FALSE(placements.IsAdModuleByPlacementAvailable(AdModule::Banner, "bottom", error));
    EXPECT_EQ(error, "Can't find Banner placement for bottom");
}

TEST(AdPlacements, APlacementBuiltOnABaseTakesItsRulesAsTheyAreAndBothCheckers) {
    Rules rules;
    int baseChecks = 0;
    AdPlacementsController placements;
    // This checker accepts and counts its runs, which shows that the base's check still happens
    // when the new placement brings one of its own.
    placements.AddPlacement(AdPlacementSpec(AdModule::Interstitial, "Default", {rules.Make("base", 0, true)},
                                            [&](const std::string&) { return ++baseChecks > 0; }));
    AdAvailabilityParametersLib lib;
    lib.Add(rules.Make("own", INT_MIN, true));
    const AdPlacementBuilder builder(lib, placements);
    AdPlacementSpec built = builder.CreatePlacementSpec(
        {.placementModule = AdModule::Interstitial,
         .placementName = "menu",
         .existedPlacementName = "Default",
         .availabilityParametersKeys = {"own"},
         .placementAvailabilityChecker = [](const std::string&) { return true; }});
    EXPECT_TRUE(built.IsAvailable());
    // The inherited and the added rule are sorted together: "own" has the lowest possible priority
    // and runs before "base" with 0.
    EXPECT_EQ(rules.asked, (std::vector<std::string>{"own", "base"}));
    EXPECT_EQ(baseChecks, 1);

    EXPECT_THROW(builder.CreatePlacementSpec({.placementModule = AdModule::Interstitial,
                                              .placementName = "x",
                                              .existedPlacementName = "Missing"}),
                 std::invalid_argument);
    // An unknown rule key and an unknown base fail with different exceptions, so a caller can tell
    // them apart.
    EXPECT_THROW(builder.CreatePlacementSpec({.placementModule = AdModule::Interstitial,
                                              .placementName = "x",
                                              .availabilityParametersKeys = {"unknown"}}),
                 std::out_of_range);
}

TEST(AdPlacements, RewardedSettingsFollowTheMainListOnceThenTheLoop) {
    framework::AbTestRvSettings noLoop;
    // Leaves the main list as it is by default, so the two slots differ in their loop alone.
    noLoop.rewardedLoop.clear();
    const AdsRewardedVideoPlacementsController controller({{"slot", {}}, {"noLoop", noLoop}});
    std::vector<State> states;
    // Levels count from 1, and seven of them go past the main list into the loop.
    for (int level = 1; level <= 7; ++level) {
        states.push_back(controller.GetPlacementSettings("slot", level).showAdsState);
    }
    EXPECT_EQ(states, (std::vector{State::None, State::FreeReward, State::None, State::Rewarded,
                                   State::Rewarded, State::None, State::Rewarded}));
    EXPECT_EQ(controller.GetPlacementSettings("slot", 1).reward, 50);
    // At level 5 "slot" gives Rewarded from its loop; with the same main list but an empty loop
    // the answer is None.
    EXPECT_EQ(controller.GetPlacementSettings("noLoop", 5).showAdsState, State::None);
    EXPECT_THROW(controller.GetPlacementSettings("slot", 0), std::invalid_argument);
    EXPECT_THROW(controller.GetPlacementSettings("other", 1), std::invalid_argument);
}

}  // namespace
}  // namespace sdk::ads

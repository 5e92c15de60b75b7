/*
 * Sets player switches, level, currency and country through the manager and checks them against
 * the preferences, in both directions.
 */
#include <vector>

#include "framework/custom_player_prefs.h"
#include "platform/statistics_manager.h"
#include "support/engine_test.h"

namespace platform {
namespace {

class Statistics : public support::EngineTest {};

TEST_F(Statistics, SwitchesStartOnAndTheLevelIsToldOnlyWhenItChanges) {
    StatisticsManager statistics;
    EXPECT_TRUE(statistics.IsSoundEnabled());
    EXPECT_TRUE(statistics.IsMusicEnabled());
    EXPECT_TRUE(statistics.IsVibrationEnabled());
    EXPECT_EQ(statistics.CurrentLevelNumber(), 1);

    // Reading back with the default 7 tells a stored 0 from a key that was not written.
    statistics.SetIsMusicEnabled(false);
    EXPECT_EQ(framework::CustomPlayerPrefs::GetInt("settings_music_state", 7), 0);
    // 2 reads as off, so being nonzero is not enough to switch the sound on.
    framework::CustomPlayerPrefs::SetInt("settings_sound_state", 2);
    EXPECT_FALSE(statistics.IsSoundEnabled());

    std::vector<int> levels;
    statistics.OnCurrentLevelChanged.Add(this, [&](int level) { levels.push_back(level); });
    // The level starts at 1, so neither this call nor the repeated 4 is a change, and listeners
    // hear one 4.
    statistics.SetCurrentLevelNumber(1);
    statistics.SetCurrentLevelNumber(4);
    statistics.SetCurrentLevelNumber(4);
    EXPECT_EQ(levels, std::vector<int>{4});

    statistics.SetSoftCurrency(0);
    EXPECT_FALSE(framework::CustomPlayerPrefs::HasKey("soft_currency"));
    statistics.SetCountryCode("ch");
    EXPECT_TRUE(statistics.IsLocatedInChina());
}

}  // namespace
}  // namespace platform

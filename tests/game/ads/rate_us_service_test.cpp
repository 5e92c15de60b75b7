/*
 * Checks that rating the game opens one address, the Android page from the settings, and leaves
 * the rated flag in the preferences.
 */
#include "game/ads/rate_us_service.h"
#include "engine/core/global.h"
#include "engine/device/device.h"
#include "framework/custom_player_prefs.h"
#include "support/game/game_test.h"

namespace game::ads {
namespace {

using RateUs = support::GameTest;

TEST_F(RateUs, RatingOpensThisStoresPageAndRemembersIt) {
    ASSERT_FALSE(RateUsSettings::WasGameRated());
    RateUsService::Instance()->RateApp();
    EXPECT_EQ(engine::Global<engine::Device>().OpenedUrls(),
              std::vector<std::string>{RateUsSettings::Instance().UrlAndroid()});
    // Read by its literal key, so renaming the key fails here.
    EXPECT_TRUE(framework::CustomPlayerPrefs::GetBool("was_game_rated"));
}

}  // namespace
}  // namespace game::ads

/*
 * Checks the fixed facts about the build and the answers of the native managers.
 */
#include "platform/target_settings.h"

#include "dormant/platform/native/nx_managers.h"
#include "platform/platform_info.h"
#include "support/engine_test.h"

namespace platform {
namespace {

class Targets : public support::EngineTest {};

TEST_F(Targets, TheStoresKnowThisBuildsVersion) {
    EXPECT_EQ(TargetSettings::ApplicationIdentifier(), "com.nimbrel.ferrowind");
    EXPECT_EQ(TargetSettings::ApplicationName(), "Ferrowind");
    // Compared with the other source of the version, not with a literal, so a new version passes
    // as long as both agree.
    EXPECT_EQ(TargetSettings::VersionName(), PlatformInfo::ApplicationVersion());
}

TEST_F(Targets, MemoryWarningsReachOnlyTheirListeners) {
    int heard = 0;
    // The fixture's address is the key for removal too; the second warning comes after it, so the
    // count ends at 1.
    NxMemoryWarningManager::RegisterMemoryWarning(this, [&heard] { ++heard; });
    NxMemoryWarningManager::MemoryWarningCallback();
    NxMemoryWarningManager::UnregisterMemoryWarning(this);
    NxMemoryWarningManager::MemoryWarningCallback();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(NxMemoryWarningManager::Initialized());
    EXPECT_FALSE(NxRatePopupManager::IsAvalaiblePopUp());
    EXPECT_EQ(NxTextureManager::NxTextureLoader().LoadTexture("ships/sloop", false), 0);
}

}  // namespace
}  // namespace platform

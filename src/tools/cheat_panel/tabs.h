#pragma once

#include "engine/assets/asset.h"
#include "game/enums.h"
#include "game/media/haptic_wrapper.h"
#include "game/services/util/common.h"
#include "tools/cheat_panel/base_tab.h"

namespace game::media {
struct SoundConfig;
}

// The seven pages of the cheat panel, in the order the panel builds them.
namespace tools::cheat_panel {

// Build information, deleting every preference, logging, frame rate and the remote-content caches.
class DevTab final : public BaseTab {
public:
    using BaseTab::BaseTab;
    void Create(int index) override;
};

// Ends the running battle, sets the battles played, tunes both sides and the computer player, acts inside a
// running battle through the page's events, and forces terrains and colour schemes.
class GameplayTab final : public BaseTab {
public:
    using BaseTab::BaseTab;
    void Create(int index) override;

private:
    game::BonusBoxType currentBonusBoxType = game::BonusBoxType::None;  // Nothing on the page changes it.
};

// Changes the player's saved state: currencies, ships, cards, medals, rewards and experience books.
class ContentTab final : public BaseTab {
public:
    using BaseTab::BaseTab;
    void Create(int index) override;
};

// Resets the timers and counters of the rewarded-ads popup and the result screen.
class GuiTab final : public BaseTab {
public:
    using BaseTab::BaseTab;
    void Create(int index) override;
};

// The A/B test widget; a new group or a reset deletes every preference.
class AbTestTab final : public BaseTab {
public:
    using BaseTab::BaseTab;
    void Create(int index) override;
    static void OnAbConfigChanged();
};

// Shows popups and test ads, plays a test sound and haptics, and throws or logs test failures.
class ServiceTab final : public BaseTab {
public:
    ServiceTab(dev_menu::TabIcon icon, engine::Asset<game::media::SoundConfig> soundTestConfig);
    void Create(int index) override;

    // Out of the click handler, as a crash would leave it.
    [[noreturn]] static void CrashWithNre();
    [[noreturn]] static void ThrowTestException();
    static void LogTestException();

private:
    game::media::HapticKind hapticType = game::media::HapticKind::None;
    engine::Asset<game::media::SoundConfig> soundTestConfig;
};

// For recording marketing material: the panel's transparency, hiding the battle's interface, a red cross
// under the finger, camera zoom and a background colour.
class UaTab final : public BaseTab {
public:
    using BaseTab::BaseTab;
    void Create(int index) override;
};

// clang-format off
// A test failure for the crash reports.
struct CrashReportTestException : game::services::TestException { CrashReportTestException() : TestException("This is a test exception, thrown to check the crash reports.") {} };
// clang-format on

}  // namespace tools::cheat_panel

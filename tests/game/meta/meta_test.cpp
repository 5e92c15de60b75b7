/*
 * Binds a journal as the analytics service, at construction and after each restart.
 */
#include "game/meta/meta_test.h"

#include "engine/core/clock.h"
#include "framework/services.h"

namespace support {

MetaTest::MetaTest() : journal(std::make_shared<AnalyticsJournal>()) {
    framework::Services::CreateServiceSingleton<game::analytics::ICustomAnalyticsService, AnalyticsJournal>(
        journal);
}

void MetaTest::RestartGame() {
    Restart();
    // A new journal, so that a test reads only what was reported after the restart.
    journal = std::make_shared<AnalyticsJournal>();
    framework::Services::CreateServiceSingleton<game::analytics::ICustomAnalyticsService, AnalyticsJournal>(
        journal);
}

void MetaTest::Advance(double seconds) {
    engine::Time().AdvanceWallClock(engine::TimeSpan::FromSeconds(seconds));
}

}  // namespace support

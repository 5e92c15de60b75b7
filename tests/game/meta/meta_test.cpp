#include "game/meta/meta_test.h"

#include "engine/core/clock.h"
#include "framework/startup/initialization_queue.h"

namespace support {

MetaTest::MetaTest() {
    framework::InitializationQueue::Instance()
        .AddService(journal = std::make_shared<AnalyticsJournal>())
        .Apply();
}

void MetaTest::Advance(double seconds) {
    engine::Time().AdvanceWallClock(engine::TimeSpan::FromSeconds(seconds));
}

}  // namespace support

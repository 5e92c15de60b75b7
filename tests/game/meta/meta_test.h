#pragma once

#include <string>
#include <vector>

#include "engine/core/owner.h"
#include "framework/startup/initializable_service.h"
#include "game/analytics/custom_analytics_service.h"
#include "support/game/game_test.h"

namespace support {

// Writes down the analytics events of the garage, so that a test can read what was reported.
class AnalyticsJournal final : public engine::Owner, public game::analytics::ICustomAnalyticsService {
public:
    static constexpr framework::InitQueueService<game::analytics::ICustomAnalyticsService> InitQueue{0};

    struct Entry {
        std::string eventId;
        game::analytics::DataObject data;
    };

    void SendEvent(const std::string& eventId, const game::analytics::DataObject& dataObject) override {
        entries.push_back({eventId, dataObject});
    }

    std::vector<Entry> entries;
};

// A game test with the analytics journal bound.
class MetaTest : public GameTest {
protected:
    MetaTest();

    AnalyticsJournal& Journal() { return *journal; }
    // Restarts the engine on the same saves, and binds a fresh journal.
    void RestartGame();
    // Moves the wall clock on.
    void Advance(double seconds);

private:
    std::shared_ptr<AnalyticsJournal> journal;
};

}  // namespace support

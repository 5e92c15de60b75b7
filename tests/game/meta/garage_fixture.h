#pragma once

#include <string>
#include <vector>

#include "framework/startup/initialization_queue.h"
#include "game/meta/meta_test.h"

namespace support {

// The garage over the game's settings documents: three ships of the garage, defined here with only the
// weapons that the balance documents know, and every garage service started.
class GarageTest : public MetaTest {
protected:
    // Starts the services at once, unless the fixture derived from it starts them itself.
    explicit GarageTest(bool start = true);
    // The game's own ships and weapons instead of the three ships of this fixture.
    void UseTheGamesShips() {
        tanksTemplate = "services/tanks_service";
        weaponsTemplate = "services/weapons_service";
    }

    // After a restart too. A test may queue further services after the garage's.
    void StartServices();
    virtual void AddServices(framework::InitializationQueue& /*queue*/) {}

    static const std::vector<std::string>& Weapons();
    // Ship cards show a ship they unlock in a popup, and grant it once that is collected. Give tests that
    // apply such rewards the UI manager among their services, and collect with this after each.
    static void AddRewardPopups(framework::InitializationQueue& queue);
    void CollectOwedUnlocks();

private:
    const char* tanksTemplate = "services/test_tanks_service";
    const char* weaponsTemplate = "services/test_weapons_service";
};

}  // namespace support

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

private:
    const char* tanksTemplate = "services/test_tanks_service";
    const char* weaponsTemplate = "services/test_weapons_service";
};

}  // namespace support

#pragma once

#include <string>
#include <vector>

#include "game/meta/meta_test.h"

namespace support {

// The garage over the game's settings documents: three ships of the garage, defined here with only the
// weapons that the balance documents know, and every garage service started.
class GarageTest : public MetaTest {
protected:
    GarageTest();

    // After a restart too.
    void StartServices();

    static const std::vector<std::string>& Weapons();
};

}  // namespace support

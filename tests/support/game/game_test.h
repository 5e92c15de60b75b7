#pragma once

#include <string>
#include <string_view>

#include "support/engine_test.h"

namespace support {

// An engine test that knows the types of every room, the tools' included. The scene is empty until the test
// fills it or calls app::StartGame.
class GameTest : public EngineTest {
protected:
    GameTest();

    // As RestartEngine, but the types and the preferences are there again afterwards.
    void Restart();
    // Runs script commands (docs/scripts.md) and returns what they printed. Throws tools::ScriptError.
    std::string Play(std::string_view script);
};

}  // namespace support

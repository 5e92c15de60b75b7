/*
 * Adds the game's types and host to the engine that the base class starts, does so again after a
 * restart, and runs scripts against the result.
 */
#include "support/game/game_test.h"

#include <sstream>

#include "app/dev/dev_session.h"
#include "app/game_setup.h"
#include "engine/main_loop.h"
#include "engine/storage/preference_store.h"
#include "tools/script/script_runner.h"

namespace support {
namespace {

void RegisterTypes() {
    app::RegisterAllTypes();
    app::RegisterToolTypes();
}

void Prepare(const std::filesystem::path& dataFolder) {
    RegisterTypes();
    app::InstallHost(dataFolder);
}

}  // namespace

GameTest::GameTest() {
    Prepare(DataFolder());
}

void GameTest::Restart() {
    GetEngine().NotifyQuit();
    EXPECT_TRUE(engine::Preferences().Close());
    // A copy, because the store's engine is about to be replaced; the values go back once Prepare
    // has installed the host on the new one.
    const engine::PreferenceMap saved = engine::Preferences().Values();

    RestartEngine();
    Prepare(DataFolder());
    for (const auto& [key, value] : saved) {
        engine::Preferences().Set(key, value);
    }
}

std::string GameTest::Play(std::string_view script) {
    std::ostringstream output;
    engine::MainLoop loop;
    tools::ScriptRunner(loop, output).Run(script);
    return output.str();
}

}  // namespace support

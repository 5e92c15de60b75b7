#pragma once

#include <optional>

#include "app/session.h"
#include "engine/storage/data_folder.h"

namespace app {

class CommandLine;

// The options that every command of the developers' program shares.
engine::EngineOptions TakeDevOptions(CommandLine& arguments);

// What the developer tools and the kit that the game never starts add to RegisterAllTypes.
void RegisterToolTypes();

// A session of the developers' program. It also knows the tools' types, has a temporary data folder unless
// given one, and fails if any exception went unhandled.
class DevSession {
public:
    explicit DevSession(engine::EngineOptions options);

    engine::MainLoop& Loop() { return session->Loop(); }
    // Leaves a temporary data folder on disk, for the sake of something written there.
    void KeepDataFolder();

    // Runs a command's work, which says whether it succeeded or throws; then ends the session and prints the
    // run's figures. Returns the program's exit code.
    int Run(const engine::Function<bool()>& work);

private:
    std::optional<engine::TemporaryFolder> temporaryData;
    std::optional<Session> session;
};

}  // namespace app

#pragma once

#include "engine/engine.h"
#include "engine/main_loop.h"

namespace app {

// One run of either program: an engine that knows the game's types, the saved game in its data folder, the
// window unless the run is headless, and the loop. Nothing is in the scene until the game is started.
class Session final : public engine::Owner {
public:
    // Throws, with a message for the player, when the data folder or the display cannot be used. With
    // `isSpareWanted`, after a start that failed, the saved game is set aside for its spare copy.
    explicit Session(const engine::EngineOptions& options, bool isFullscreen = false,
                     bool isSpareWanted = false);
    // Ends the run if nobody has, so that a failure, too, keeps the player's progress.
    ~Session() override;

    engine::MainLoop& Loop() { return loop; }
    // Tells the game that it is quitting and saves it. False when progress was lost.
    bool End();

private:
    void TellNotices();

    engine::Engine engine;
    engine::MainLoop loop;
    bool hasEnded = false;
};

// Says why the program cannot go on: on standard error and, if asked, in a window.
void ReportFatal(std::string_view message, bool showWindow);

}  // namespace app

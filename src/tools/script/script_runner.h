#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "tools/script/script_line.h"

namespace engine {
class MainLoop;
}

namespace tools {

class Target;

// Plays the running game from a script (docs/scripts.md), with no other means than a player's: the
// pointer, the keys and patience. It advances the loop itself, so it is never called from inside a step.
class ScriptRunner final : public engine::Owner {
public:
    // `output` receives what `dump` and `pref` print.
    ScriptRunner(engine::MainLoop& loop, std::ostream& output);

    // Runs each line as it is read. Throws ScriptError, naming the line, at the first thing that goes wrong;
    // that includes an exception that the game left unhandled.
    void Run(std::istream& script, std::string_view name);
    void Run(std::string_view script);

private:
    // A text that a later error's message must contain, and whether one did.
    struct ExpectedError {
        std::string text;
        bool wasSeen = false;
    };

    void Execute(ScriptLine line);

    void Wait(ScriptLine& line);
    void WaitFor(ScriptLine& line);
    void WaitGone(ScriptLine& line);
    void Tap(ScriptLine& line);
    void Drag(ScriptLine& line);
    void Press(ScriptLine& line);
    void Move(ScriptLine& line);
    void Release(ScriptLine& line);
    void Key(ScriptLine& line);
    void Type(ScriptLine& line);
    void Expect(ScriptLine& line);
    void Pref(ScriptLine& line);
    void Clock(ScriptLine& line);
    void Dump(ScriptLine& line);
    void Shot(ScriptLine& line);
    void Monkey(ScriptLine& line);
    void ExpectError(ScriptLine& line);
    void Quit(ScriptLine& line);
    void UntilPref(ScriptLine& line);
    // The lines up to "end", run again and again until the count runs out or an until-pref holds.
    void Repeat(ScriptLine& line, std::istream& script, int& number);

    void Advance(int steps);
    // False if the seconds pass, or the game quits, first.
    bool AdvanceUntil(const engine::Function<bool()>& condition, double seconds);
    engine::Vec2 Aim(const Target& target);
    void FingerDown(engine::Vec2 position);
    void FingerMove(engine::Vec2 offset);
    void FingerUp();
    void MonkeyMove();

    void NoteLogLine(engine::LogLevel level, std::string_view message);
    bool MatchExpectedError(std::string_view message);
    void FailOnUnhandledError();

    engine::MainLoop& loop;
    std::ostream& output;
    engine::RandomSource monkeyRandom;   // Its own stream, so that the monkey does not disturb the game's.
    std::optional<engine::Vec2> finger;  // Where it is down, in the engine's screen pixels.
    std::vector<ExpectedError> expectedErrors;
    std::vector<std::string> recentErrors;  // Logged during the last command.
    bool hasQuit = false;
    bool isLoopDone = false;  // An until-pref held in the block under way.
};

}  // namespace tools

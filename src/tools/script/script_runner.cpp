/*
 * Plays scripts against the running game: it reads a line, looks its command up in a table, and
 * feeds input to the engine or checks what is shown and stored. Time passes only when a command
 * steps the main loop, through Advance or AdvanceUntil. Touch commands go through FingerDown,
 * FingerMove and FingerUp, which share one finger that must go down before it moves or lifts.
 * Errors gather while commands run and are checked before the next command, against those the
 * script expects. Any failure leaves Run as a ScriptError with the script's name and line.
 */
#include "tools/script/script_runner.h"

#include <fmt/format.h>

#include <cmath>
#include <sstream>

#include "engine/core/clock.h"
#include "engine/core/global.h"
#include "engine/core/text.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/main_loop.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/pointer.h"
#include "engine/ui/survey.h"
#include "tools/script/target.h"

namespace tools {
namespace {

using engine::Engine;
using engine::Vec2;
using engine::window_event::PointerPhase;

constexpr double DefaultTimeout = 60;  // Seconds of real time.
constexpr double Patience = 5;         // How long a command waits for its target to be ready.
constexpr int TouchSteps = 3;          // How long a finger or a key stays down, and rests afterwards.
constexpr int MoveSteps = 12;
constexpr float MonkeyDragShare = 0.3f;
constexpr float MonkeyReach = 250;  // Pixels.
constexpr int MonkeyLongestRest = 30;

bool HasGameQuit() {
    return Engine::Current().IsQuitRequested();
}

void Send(const engine::WindowEvent& event) {
    engine::Global<engine::Input>().Feed(event);
}

void SendPointer(PointerPhase phase, Vec2 position) {
    Send(engine::window_event::Pointer{phase, 0, position});
}

// A script counts downwards, as a picture does; the engine counts upwards.
Vec2 ReadOffset(ScriptLine& line) {
    // DX is read in a statement of its own because the order in which arguments are evaluated is
    // not fixed; with both in one call, DY could take the first number.
    const double dx = line.Number("DX");
    return Vec2(dx, -line.Number("DY"));
}

double ReadTimeout(ScriptLine& line) {
    return line.AtEnd() ? DefaultTimeout : line.Amount("S");
}

// An unset key gives nullopt, which callers can tell from any stored value.
std::optional<std::string> PreferenceText(const std::string& key) {
    const engine::PreferenceMap& values = engine::Preferences().Values();
    const auto found = values.find(key);
    if (found == values.end()) {
        return std::nullopt;
    }
    return std::visit([](const auto& value) { return engine::ToText(value); }, found->second);
}

}  // namespace

// The random source starts from the complement of the engine's seed: the same seed gives the same
// monkey, but not from the number the engine itself was given.
ScriptRunner::ScriptRunner(engine::MainLoop& loop, std::ostream& output)
    : loop(loop), output(output), monkeyRandom(~Engine::Current().Seed()) {
    Engine::Current().OnLog.Add(this, &ScriptRunner::NoteLogLine);
}

void ScriptRunner::Run(std::string_view script) {
    std::istringstream stream{std::string(script)};
    Run(stream, "script");
}

void ScriptRunner::Run(std::istream& script, std::string_view name) {
    int number = 0;
    try {
        for (std::string text; !hasQuit && std::getline(script, text);) {
            ++number;
            ScriptLine line(text);
            // A second ScriptLine peeks at the command, so that `line` is passed on unread. A
            // repeat is handled here because it needs the stream for its block. Execute does not
            // know the word, so a repeat inside a block is an unknown command.
            if (!line.AtEnd() && ScriptLine(text).Word("COMMAND").text == "repeat") {
                Repeat(line, script, number);
            } else {
                Execute(std::move(line));
            }
        }
        // Covers the last command, which has no later one to check after it.
        FailOnUnhandledError();
        // The exchange empties the list even if the loop throws, so an expectation does not carry
        // over into the next Run.
        for (const ExpectedError& expected : std::exchange(expectedErrors, {})) {
            if (!expected.wasSeen) {
                throw ScriptError(fmt::format("the expected error {} never came", Quote(expected.text)));
            }
        }
    } catch (const std::exception& error) {
        // A mistake in the third line reads as "script:3: ..." with the message after it.
        throw ScriptError(fmt::format("{}:{}: {}", name, number, error.what()));
    }
}

void ScriptRunner::Execute(ScriptLine line) {
    static constexpr std::pair<std::string_view, void (ScriptRunner::*)(ScriptLine&)> Commands[] = {
        {"wait", &ScriptRunner::Wait},
        {"wait-for", &ScriptRunner::WaitFor},
        {"wait-gone", &ScriptRunner::WaitGone},
        {"tap", &ScriptRunner::Tap},
        {"drag", &ScriptRunner::Drag},
        {"press", &ScriptRunner::Press},
        {"move", &ScriptRunner::Move},
        {"release", &ScriptRunner::Release},
        {"key", &ScriptRunner::Key},
        {"type", &ScriptRunner::Type},
        {"expect", &ScriptRunner::Expect},
        {"pref", &ScriptRunner::Pref},
        {"clock", &ScriptRunner::Clock},
        {"dump", &ScriptRunner::Dump},
        {"shot", &ScriptRunner::Shot},
        {"monkey", &ScriptRunner::Monkey},
        {"expect-error", &ScriptRunner::ExpectError},
        {"quit", &ScriptRunner::Quit},
        {"until-pref", &ScriptRunner::UntilPref},
    };
    if (line.AtEnd()) {
        return;
    }
    const std::string name = line.Word("COMMAND").text;
    const auto command = std::ranges::find(Commands, name, [](const auto& entry) { return entry.first; });
    if (command == std::end(Commands)) {
        throw ScriptError(fmt::format("unknown command {}", Quote(name)));
    }
    // Errors are charged to the command before this one. expect-error skips the check because it
    // may be about to name that very error, and it leaves recentErrors alone so that several in a
    // row can look through the same errors.
    if (command->second != &ScriptRunner::ExpectError) {
        FailOnUnhandledError();
        recentErrors.clear();
    }
    // After the game has quit no step can be made, so only commands that need none are allowed.
    if (HasGameQuit() && name != "pref" && name != "quit" && name != "expect-error") {
        throw ScriptError("the game has quit");
    }
    (this->*command->second)(line);
    // Surplus words are reported only after the command has done its work.
    line.Finish();
}

void ScriptRunner::Wait(ScriptLine& line) {
    // The condition never holds, so the wait lasts its full time unless the game quits first.
    AdvanceUntil([] { return false; }, line.Amount("S"));
}

void ScriptRunner::WaitFor(ScriptLine& line) {
    const Target target(line.Word("TARGET"));
    const double timeout = ReadTimeout(line);
    if (!AdvanceUntil([&] { return target.IsPresent(); }, timeout)) {
        throw ScriptError(
            fmt::format("{} did not appear within {} s\n{}", target.Name(), timeout, DescribeScreen()));
    }
}

void ScriptRunner::WaitGone(ScriptLine& line) {
    const Target target(line.Word("TARGET"));
    const double timeout = ReadTimeout(line);
    if (!AdvanceUntil([&] { return !target.IsPresent(); }, timeout)) {
        throw ScriptError(
            fmt::format("{} is still there after {} s\n{}", target.Name(), timeout, DescribeScreen()));
    }
}

void ScriptRunner::Tap(ScriptLine& line) {
    Press(line);
    FingerUp();
}

// Press takes the target from the line and Move the two numbers after it, so the order of these
// calls is also the order of the arguments.
void ScriptRunner::Drag(ScriptLine& line) {
    Press(line);
    Move(line);
    FingerUp();
}

void ScriptRunner::Press(ScriptLine& line) {
    FingerDown(Aim(Target(line.Word("TARGET"))));
}

void ScriptRunner::Move(ScriptLine& line) {
    FingerMove(ReadOffset(line));
}

void ScriptRunner::Release(ScriptLine& line) {
    FingerUp();
}

void ScriptRunner::Key(ScriptLine& line) {
    const std::string written = line.Rest("NAME");
    const std::optional<std::string> name = engine::Window::FindKeyName(written);
    if (!name) {
        throw ScriptError(fmt::format("there is no key {}", Quote(written)));
    }
    // The key is held for a few steps and released for as many, so the game sees both states.
    for (const bool isDown : {true, false}) {
        Send(engine::window_event::Key{*name, isDown, false});
        Advance(TouchSteps);
    }
}

void ScriptRunner::Type(ScriptLine& line) {
    Send(engine::window_event::Text{line.Rest("TEXT")});
    Advance(TouchSteps);
}

void ScriptRunner::Expect(ScriptLine& line) {
    const Target target(line.Word("TARGET"));
    const std::string text = line.Rest("TEXT");
    // One of the target's texts must equal the whole of the expected text. It is tried again at
    // each step for up to five seconds, since a label may still be changing.
    if (!AdvanceUntil([&] { return std::ranges::count(target.Texts(), text) > 0; }, Patience)) {
        const std::string shown = engine::Join(", ", target.Texts() | std::views::transform(Quote));
        throw ScriptError(fmt::format("{} shows {}, not {}", target.Name(), shown.empty() ? "no text" : shown,
                                      Quote(text)));
    }
}

void ScriptRunner::Pref(ScriptLine& line) {
    const std::string key = line.Word("KEY").text;
    const std::optional<std::string> stored = PreferenceText(key);
    if (line.AtEnd()) {
        output << key << (stored ? " = " + *stored : " is not set") << std::endl;
    } else if (const std::string expected = line.Rest("VALUE"); stored != expected) {
        throw ScriptError(
            fmt::format("{} is {}, not {}", key, stored ? Quote(*stored) : "unset", Quote(expected)));
    }
}

void ScriptRunner::UntilPref(ScriptLine& line) {
    const std::string key = line.Word("KEY").text;
    // Matters only inside a repeat block, since Repeat clears the flag before its first round. An
    // unset key never ends the loop.
    isLoopDone = PreferenceText(key) == line.Rest("VALUE");
}

// Reads the block up to `end` before running it, then runs the stored lines round by round.
// `number` belongs to Run, which puts it in its error messages, so it is set to the line being run
// and afterwards back to that of `end`, where reading goes on.
void ScriptRunner::Repeat(ScriptLine& line, std::istream& script, int& number) {
    line.Word("COMMAND");
    // A fraction is dropped, so 2.9 gives two rounds. With 0 the block is read and skipped.
    const int count = static_cast<int>(line.Amount("N"));
    line.Finish();
    std::vector<std::pair<int, std::string>> block;
    for (std::string text;;) {
        if (!std::getline(script, text)) {
            throw ScriptError("repeat has no end");
        }
        ++number;
        ScriptLine word(text);
        if (!word.AtEnd() && word.Word("COMMAND").text == "end") {
            break;
        }
        block.emplace_back(number, text);
    }
    const int endNumber = number;
    isLoopDone = false;
    for (int round = 0; round < count && !isLoopDone && !hasQuit; ++round) {
        for (const auto& [lineNumber, text] : block) {
            number = lineNumber;
            Execute(ScriptLine(text));
            // Leaves in mid-round, so lines after a fulfilled until-pref are not run again.
            if (isLoopDone || hasQuit) {
                break;
            }
        }
    }
    number = endNumber;
    isLoopDone = false;
}

void ScriptRunner::Clock(ScriptLine& line) {
    // The number may be negative, which sets the wall clock back. The step after it lets the game
    // act on the new time.
    engine::Time().AdvanceWallClock(engine::TimeSpan::FromSeconds(line.Number("+S")));
    Advance(1);
}

void ScriptRunner::Dump(ScriptLine& line) {
    output << DescribeScreen() << std::flush;
}

void ScriptRunner::Shot(ScriptLine& line) {
    engine::Global<engine::Graphics>().SaveScreenshot(line.Word("FILE.png").text);
}

void ScriptRunner::Monkey(ScriptLine& line) {
    for (int left = static_cast<int>(line.Amount("N")); left > 0 && !HasGameQuit(); --left) {
        MonkeyMove();
        Advance(monkeyRandom.Range(0, MonkeyLongestRest));
        // Checked after each move, so that a failure stops the monkey at once instead of after all
        // N moves.
        FailOnUnhandledError();
    }
}

void ScriptRunner::ExpectError(ScriptLine& line) {
    // Added before the search, as the matching goes through this list. The error may have been
    // logged already by the command before, or may still come later in the run.
    expectedErrors.push_back({line.Rest("TEXT")});
    for (const std::string& error : recentErrors) {
        MatchExpectedError(error);
    }
}

void ScriptRunner::Quit(ScriptLine& line) {
    Engine::Current().RequestQuit();
    // Ends Run's reading, so lines after quit are ignored. HasGameQuit is a different matter: the
    // game may quit by itself, and the script can still check preferences.
    hasQuit = true;
}

void ScriptRunner::Advance(int steps) {
    for (; steps > 0 && !HasGameQuit(); --steps) {
        loop.Advance();
    }
}

bool ScriptRunner::AdvanceUntil(const engine::Function<bool()>& condition, double seconds) {
    // Time is counted in steps, not read from a clock: with steps of 0.02 s, 5 s is 250 steps. The
    // condition is tested before the count, so one fulfilled by the very last step still succeeds,
    // and with 0 seconds it is tested once without a step.
    for (auto left = std::llround(seconds / Engine::Current().Options().stepSeconds); !condition(); --left) {
        if (left == 0 || HasGameQuit()) {
            return false;
        }
        loop.Advance();
    }
    return true;
}

// Like a player, it lets a target finish sliding in and a curtain lift before touching, and does not take a
// target that has just come up where it tapped before for the second half of a double tap. What stays
// covered is touched all the same: the cover may be meant to pass the touch on, or to swallow it.
Vec2 ScriptRunner::Aim(const Target& target) {
    // A target that gives a point of its own is touched there at once, with no waiting and no look
    // at covers.
    if (const std::optional<Vec2> point = target.Point()) {
        return *point;
    }
    std::optional<Spot> spot;
    // Compares two looks a step apart: the target must be found in both, have moved by less than
    // 1, and be uncovered. The first look has nothing to compare with, so at least one step
    // passes. `spot` keeps the latest look even when the wait runs out.
    const auto isReady = [&] {
        const std::optional<Spot> before = std::exchange(spot, target.Locate());
        return spot && before && !spot->cover && engine::Distance(spot->point, before->point) < 1;
    };
    AdvanceUntil(isReady, Patience);
    if (!spot) {
        throw ScriptError(fmt::format("{} is not on the screen\n{}", target.Name(), DescribeScreen()));
    }
    if (spot->cover) {
        output << target.Name() << " is covered by " << spot->cover->Path() << std::endl;
    }
    const engine::PointerRouter& router = engine::Global<engine::PointerRouter>();
    AdvanceUntil([&] { return !router.IsLateTapAt(spot->point); }, engine::PointerRouter::DoubleTapSeconds);
    return spot->point;
}

void ScriptRunner::FingerDown(Vec2 position) {
    if (finger) {
        throw ScriptError("the finger is already down");
    }
    finger = position;
    // The pointer is moved to the place before it goes down, so the press does not arrive from
    // somewhere else.
    SendPointer(PointerPhase::Move, position);
    SendPointer(PointerPhase::Down, position);
    Advance(TouchSteps);
}

void ScriptRunner::FingerMove(Vec2 offset) {
    if (!finger) {
        throw ScriptError("the finger is not down");
    }
    const Vec2 start = *finger;
    for (int step = 1; step <= MoveSteps; ++step) {
        // Each position is worked out from the start, so rounding does not add up and the twelfth
        // move ends on the full offset. An offset of 120 goes 10, 20 and so on up to 120.
        finger = start + offset * (static_cast<float>(step) / MoveSteps);
        SendPointer(PointerPhase::Move, *finger);
        Advance(1);
    }
    Advance(TouchSteps);
}

void ScriptRunner::FingerUp() {
    if (!finger) {
        throw ScriptError("the finger is not down");
    }
    // Clears the finger while sending its last position, so that a later FingerDown is accepted.
    SendPointer(PointerPhase::Up, *std::exchange(finger, std::nullopt));
    Advance(TouchSteps);
}

void ScriptRunner::MonkeyMove() {
    const std::vector<engine::Touchable> choices = engine::Touchables();
    // With nothing to touch, the monkey touches anywhere on the screen.
    const engine::Rect area = choices.empty() ? ScreenRect() : choices[monkeyRandom.Index(choices)].rect;
    // Drawn ahead of the height in its own statement, to fix the order of the two random numbers;
    // otherwise the same seed could give other touches under another compiler.
    const float across = monkeyRandom.Value();
    FingerDown(area.Min() + Vec2(across * area.width, monkeyRandom.Value() * area.height));
    if (monkeyRandom.Value() < MonkeyDragShare) {
        FingerMove(monkeyRandom.InsideUnitCircle() * MonkeyReach);
    }
    FingerUp();
}

void ScriptRunner::NoteLogLine(engine::LogLevel level, std::string_view message) {
    if (level == engine::LogLevel::Error) {
        // Stored whether or not it was expected, so that an expect-error on a following line can
        // still find it. A logged error does not fail the script by itself; only an unhandled
        // exception does.
        recentErrors.emplace_back(message);
        MatchExpectedError(message);
    }
}

bool ScriptRunner::MatchExpectedError(std::string_view message) {
    bool isExpected = false;
    // Looks through all expectations without stopping, so one error can fulfil several. A
    // fulfilled one stays in the list and covers further errors of its kind until the run ends.
    for (ExpectedError& expected : expectedErrors) {
        if (engine::Contains(message, expected.text)) {
            expected.wasSeen = true;
            isExpected = true;
        }
    }
    return isExpected;
}

void ScriptRunner::FailOnUnhandledError() {
    // Takes the errors out of the engine, so one that was expected is not met again at the next
    // check.
    for (const std::string& error : Engine::Current().TakeUnhandledErrors()) {
        if (!MatchExpectedError(error)) {
            throw ScriptError(fmt::format("an exception went unhandled: {}", error));
        }
    }
}

}  // namespace tools

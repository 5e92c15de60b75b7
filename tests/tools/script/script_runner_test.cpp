/*
 * Runs scripts against a small harbour scene and checks what they do, print and report on failure.
 * The scene has one button, Sail, whose clicks are counted, and an inactive Fog that covers it
 * when switched on. Play returns the script's output and throws a ScriptError when a line fails,
 * which FailureOf turns into text. Scripts in one test share the same running game, so clicks and
 * preferences carry over from one to the next.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/notice_banner.h"
#include "engine/core/task.h"
#include "engine/input/input.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/controls.h"
#include "support/game/game_test.h"
#include "tools/script/script_line.h"

namespace tools {
namespace {

using testing::HasSubstr;

// One layout unit is one pixel of the 1280x720 screen.
constexpr std::string_view Harbour = R"({
    "name": "Harbour", "rect": {},
    "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
    "children": [
        {"name": "Pier", "rect": {"anchor": "Stretch"}, "children": [
            {"name": "Sail", "rect": {"anchor": "TopLeft", "position": [100, -50], "size": [300, 80]},
             "image": {}, "components": [{"type": "Button"}], "children": [
                {"name": "Label", "rect": {"anchor": "Stretch"}, "text": {"text": "Set <color=#FF0000>sail</color>"}}]}]},
        {"name": "Fog", "active": false, "rect": {"anchor": "Stretch"}, "components": [{"type": "TouchArea"}]}
    ]})";

class Scripts : public support::GameTest {
protected:
    Scripts() {
        engine::SceneObject& harbour = Spawn(Harbour);
        fog = harbour.Find("Fog");
        sail = harbour.GetComponentInChildren<engine::Button>();
        sail->OnClick.Add(this, [this] { ++clicks; });
        Step();
    }

    // Only a ScriptError is caught. A script that passes gives "no failure", so a test that
    // expected a reason shows that text in its message.
    std::string FailureOf(std::string_view script) {
        try {
            Play(script);
        } catch (const ScriptError& error) {
            return error.what();
        }
        return "no failure";
    }

    // Tests start this without awaiting it, so it goes on while the script that follows waits.
    engine::Task<> LiftFogAfter(double seconds) {
        co_await engine::WaitRealSeconds(seconds);
        fog->SetActive(false);
    }

    engine::Ref<engine::SceneObject> fog;
    engine::Ref<engine::Button> sail;
    int clicks = 0;
};

TEST_F(Scripts, TapByNamePathTextOrPixel) {
    // Sail covers x 100 to 400 and y 50 to 130 from the top. The pixel 110,60 is inside it and
    // 110,660 is not, so five taps make four clicks. The text is matched without its colour tags.
    Play("tap Sail\ntap Harbour/Sail  # skips the pier\n\ntap \"Set sail\"\ntap 110,60\ntap 110,660");
    EXPECT_EQ(clicks, 4);
    EXPECT_THAT(Play("expect Pier Set sail\ndump"),
                HasSubstr("touch 100,50 300x80      Harbour/Pier/Sail\n"));
}

// A test draws its pictures only when a folder is named for them, and then into that folder alone.
TEST_F(Scripts, ATestsPicturesGoOnlyIntoTheFolderNamedForThem) {
    const char* asked = std::getenv("FERROWIND_SHOTS");
    // Copied into a string, because the pointer from getenv may no longer hold once the variable
    // is changed.
    const std::optional<std::string> before = asked ? std::optional<std::string>(asked) : std::nullopt;
    const std::filesystem::path folder = DataFolder().parent_path() / "pictures";

    unsetenv("FERROWIND_SHOTS");
    EXPECT_EQ(support::ShotLine("harbour.png"), "");
    // Without a folder the line is empty, and an empty script must play without failing.
    Play(support::ShotLine("harbour.png"));
    setenv("FERROWIND_SHOTS", folder.c_str(), 1);
    EXPECT_EQ(support::ShotLine("harbour.png"), "shot " + (folder / "harbour.png").string());
    Play(support::ShotLine("harbour.png"));
    // The environment belongs to the whole process, so it is put back before the check that may
    // fail.
    before ? setenv("FERROWIND_SHOTS", before->c_str(), 1) : unsetenv("FERROWIND_SHOTS");

    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "harbour.png"));
}

TEST_F(Scripts, WaitOutACoverButNeverReachThroughOne) {
    fog->SetActive(true);
    // A tap that stays covered does not fail the script; the output names the cover, and the click
    // is not made.
    EXPECT_THAT(Play("tap Sail"), HasSubstr("Sail is covered by Harbour/Fog"));
    EXPECT_EQ(clicks, 0);

    LiftFogAfter(2);
    // The fog lifts after two seconds, within the time a tap waits, so nothing is printed.
    EXPECT_EQ(Play("tap \"Set sail\""), "");
    EXPECT_EQ(clicks, 1);
}

TEST_F(Scripts, DragAndPressKeysThroughThePlayersInput) {
    engine::Input& input = engine::Global<engine::Input>();
    std::vector<std::string> keys;
    input.OnKey.Add(this, [&](const engine::window_event::Key& key) { keys.push_back(key.name); });

    Play("drag 600,300 -120 60\nkey escape");
    // The drag ends at 600 - 120 = 480 and 300 + 60 = 360 from the top. The input counts y from
    // the bottom, which gives 720 - 360.
    EXPECT_EQ(input.PointerPosition(), engine::Vec2(480, 720 - 360));
    // One key line raises the event twice, and the name is matched whatever its case.
    EXPECT_THAT(keys, testing::ElementsAre("Escape", "Escape"));
}

// A block runs until its count is spent or an until-pref holds, and a failure names the block's own line.
TEST_F(Scripts, RepeatABlockUntilAPreferenceHolds) {
    engine::Preferences().SetInt("coins", 0);
    sail->OnClick.Add(
        this, [] { engine::Preferences().SetInt("coins", engine::Preferences().GetInt("coins") + 1); });
    // The preference holds after three taps, so the other seven rounds are not run.
    Play("repeat 10\nuntil-pref coins 3\ntap Sail\nend\npref coins 3");
    EXPECT_EQ(clicks, 3);
    Play("repeat 2\ntap Sail\nend");
    EXPECT_EQ(clicks, 5);
    // Lines are counted over the whole script, not within the block: the failing tap is the
    // fourth.
    EXPECT_THAT(FailureOf("wait 0\nrepeat 2\nwait 0\ntap Kraken\nend"), HasSubstr("script:4:"));
}

TEST_F(Scripts, SayWhichLineFailedAndWhy) {
    engine::Preferences().SetInt("coins", 5);
    // With a value, pref checks and prints nothing; without one it prints. Lines after quit are
    // not run, or the unknown command would fail.
    EXPECT_EQ(Play("pref coins 5\npref coins\nquit\nnever read"), "coins = 5\n");
    EXPECT_THAT(FailureOf("tap Sail"), HasSubstr("the game has quit"));
    // A game that has quit fails each later script, so the cases need a new one with its own
    // harbour. The coins stay at 5 through the restart, as one case below relies on it.
    Restart();
    Spawn(Harbour);

    const std::pair<const char*, const char*> cases[] = {
        {"wait 0\n# remark\njump", "script:3: unknown command \"jump\""},
        {"wait", "S is missing"},
        {"wait nan", "must be a number"},
        {"wait -1", "must not be negative"},
        {"dump all", "unexpected \"all\""},
        {"tap \"Set", "not closed"},
        {"tap Fog", "Fog is not on the screen"},
        {"tap Pier/Harbour/Sail", "is not on the screen"},
        {"tap 2000,10", "off the screen"},
        {"wait-for \"Land ho\" 1", "did not appear within 1 s"},
        {"wait-gone Sail 1", "still there"},
        {"expect Sail Anchor", "shows \"Set sail\", not \"Anchor\""},
        {"release", "not down"},
        {"key Parrot", "no key"},
        {"pref coins 6", "coins is \"5\", not \"6\""},
        {"expect-error mutiny", "never came"},
        {"repeat 2\ntap Sail", "repeat has no end"},
    };
    for (const auto& [script, reason] : cases) {
        EXPECT_THAT(FailureOf(script), HasSubstr(reason)) << script;
    }
}

TEST_F(Scripts, FailOnAnUnhandledExceptionUnlessItIsExpected) {
    sail->OnClick.Add(this, [] { throw std::runtime_error("torn canvas"); });
    EXPECT_THAT(FailureOf("tap Sail"), HasSubstr("torn canvas"));
    // Random input also runs into the button, and its exception fails the script just as a planned
    // tap does.
    EXPECT_THAT(FailureOf("monkey 50"), HasSubstr("torn canvas"));
    EXPECT_NO_THROW(Play("expect-error torn\ntap Sail\nwait 1"));
    // The expectation may also follow the error it allows, so the failure is not final at the tap
    // itself.
    EXPECT_NO_THROW(Play("tap Sail\nexpect-error torn"));
}

TEST_F(Scripts, CanDismissANotice) {
    app::ShowNoticeBanner("The disk is <color=#FF0000>full");
    // The colour tag is never closed, so it counts as plain text and the tap has to name it in
    // full. The wait of 0 means the notice must go with the tap.
    Play("tap \"The disk is <color=#FF0000>full\"\nwait-gone Notice 0");
}

}  // namespace
}  // namespace tools

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <tuple>

#include "engine/assets/content.h"
#include "engine/core/json.h"
#include "engine/engine.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preference_store.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using testing::ContainsRegex;
using testing::HasSubstr;

// Runs the built programs as a user would, from a folder that has nothing to do with them.
class Programs : public testing::Test {
protected:
    int Shell(const std::string& command) {
        const std::string line = fmt::format(
            "cd '{0}' && export PATH='{1}':\"$PATH\" TMPDIR='{0}' XDG_DATA_HOME='{0}' "
            "SDL_VIDEODRIVER=offscreen "
            "ALSOFT_DRIVERS=null && ({2}) >output 2>&1",
            folder.Path().string(), engine::ProgramFolder().string(), command);
        const int status = std::system(line.c_str());
        output = engine::ReadFile(folder.Path() / "output").value();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    engine::TemporaryFolder folder;
    std::string output;
};

TEST_F(Programs, AnswerBadArgumentsWithAUsageLine) {
    std::ofstream(folder.Path() / "bad.json") << R"({ "battlesCount": 3, "maxRoundsInBattle": 0 })";
    for (const char* command :
         {"ferrowind --sail", "ferrowind extra", "ferrowind --size 0x0", "ferrowind --size 800",
          "ferrowind --data-dir", "ferrowind-dev", "ferrowind-dev sail", "ferrowind-dev script",
          "ferrowind-dev script nowhere", "ferrowind-dev script - --seed many", "ferrowind-dev preview a",
          "ferrowind-dev check-content nowhere", "ferrowind-dev emulate --battles 0",
          "ferrowind-dev emulate nowhere.json", "ferrowind-dev emulate bad.json"}) {
        EXPECT_EQ(Shell(command), 2) << command;
        EXPECT_THAT(output, HasSubstr("usage: ferrowind"));
    }
    EXPECT_EQ(Shell("ferrowind --help && ferrowind --version && ferrowind-dev --help"), 0);
}

TEST_F(Programs, AScriptEndsWithItsFiguresAndLeavesNothingBehind) {
    EXPECT_EQ(Shell("echo wait 0.5 | ferrowind-dev script -"), 0) << output;
    EXPECT_THAT(output,
                ContainsRegex("steps=30 game_s=[0-9.]+ cpu_s=[0-9.]+ worst_step_ms=[0-9.]+ "
                              "worst_loading_step_ms=[0-9.]+ loads=[0-9]+ longest_load_ms=[0-9.]+\n$"));
    EXPECT_EQ(Shell("echo wait-for Kraken 0.5 | ferrowind-dev script -"), 1);
    EXPECT_THAT(output, HasSubstr("stdin:1: Kraken did not appear"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(Programs, SeededRunsOnOneFolderShareATimeline) {
    const std::string run = "echo clock +86400 | ferrowind-dev script - --seed 1 --data-dir data";
    EXPECT_EQ(Shell(run + " && " + run + " && cat data/seeded_clock.txt"), 0);
    EXPECT_THAT(output, HasSubstr("2026-01-07T12:00:00"));
}

TEST_F(Programs, TheGameRefusesAFolderInUseAndQuitsInOrderOnASignal) {
    {
        engine::PreferenceStore otherGame;
        otherGame.Open(folder.Path() / "taken");
        EXPECT_EQ(Shell("ferrowind --data-dir taken"), 1);
        EXPECT_THAT(output, HasSubstr("Another game"));
    }
    // Only an orderly end writes the spare copy again. The GL driver leaks in every run that draws, so the
    // leak checker is off for this one.
    EXPECT_EQ(Shell("spare=ferrowind/preferences.db.spare; "
                    "ASAN_OPTIONS=detect_leaks=0 ferrowind --size 320x180 & game=$!; "
                    "until rm $spare 2>/dev/null; do kill -0 $game || exit 9; sleep 0.05; done; "
                    "kill -TERM $game; wait $game && test -f $spare"),
              0)
        << output;
}

// The box that says why the game cannot start goes when the game does, whether it is asked to quit or killed.
TEST_F(Programs, TheErrorBoxEndsWithTheGame) {
    engine::PreferenceStore otherGame;
    otherGame.Open(folder.Path() / "taken");
    // Exits with 9 if the box never shows, 8 if the game outlives the signal, 7 if the box outlives the game.
    const char* script =
        "shown() {{ xwininfo -root -tree | grep -q Ferrowind; }}; "
        "SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 ferrowind --data-dir taken & game=$!; "
        "for tick in $(seq 300); do shown && break; sleep 0.1; done; shown || exit 9; "
        "kill -{0} $game; "
        "for tick in $(seq 50); do kill -0 $game 2>/dev/null || break; sleep 0.1; done; "
        "kill -0 $game 2>/dev/null && {{ kill -KILL $game; exit 8; }}; "
        "for tick in $(seq 50); do shown || exit 0; sleep 0.1; done; exit 7";
    for (const char* signal : {"TERM", "KILL"}) {
        EXPECT_EQ(Shell(fmt::format("xvfb-run -a sh -c '{}'", fmt::format(fmt::runtime(script), signal))), 0)
            << signal << "\n"
            << output;
    }
}

// The game opens only regular files in its data folder: pipes that nobody writes to in place of its own
// files, or a folder, would otherwise hold the start in open() for ever, and one in place of the save would
// keep the game from starting. That is set aside as a damaged save is.
TEST_F(Programs, PipesOrFoldersInPlaceOfItsFilesDoNotHoldUpTheStart) {
    for (const char* make :
         {"mkfifo data/host.json data/analytics.jsonl data/seeded_clock.txt data/preferences.db",
          "mkdir data/host.json data/analytics.jsonl data/seeded_clock.txt data/preferences.db"}) {
        EXPECT_EQ(Shell(fmt::format("rm -rf data && mkdir data && {} && echo wait-for In_Game_Screen 90 | "
                                    "timeout 120 ferrowind-dev script - --data-dir data --seed 2",
                                    make)),
                  0)
            << make << "\n"
            << output;
    }
}

// Installed, the game has no content beside it and must find what the install rules copied, and nothing the
// rules left out may be read: it plays up to the first battle's interface and quits in order.
TEST_F(Programs, TheInstalledGameFindsItsFilesFromAnyFolder) {
    const std::string log = (folder.Path() / "log").string();
    EXPECT_EQ(
        Shell(fmt::format("cmake --install '{0}' --prefix prefix >/dev/null || exit 8; cd /; "
                          "ASAN_OPTIONS=detect_leaks=0 '{1}/prefix/bin/ferrowind' --size 320x180 --log "
                          "2>'{2}' & game=$!; "
                          "for tick in $(seq 600); do grep -q -e '{3}' -e '^error' '{2}' && break; "
                          "kill -0 $game || exit 9; sleep 0.1; done; "
                          "kill -TERM $game; wait $game && grep -q '{3}' '{2}' && ! grep '^error' '{2}'",
                          engine::ProgramFolder().string(), folder.Path().string(), log,
                          "Create object - In_Game_Screen")),
        0)
        << output << engine::ReadFile(log).value_or("");
    EXPECT_FALSE(fs::exists(folder.Path() / "prefix/share/ferrowind/content/art"));
    EXPECT_TRUE(fs::exists(folder.Path() / "prefix/share/applications/ferrowind.desktop"));
    EXPECT_TRUE(fs::exists(folder.Path() / "prefix/share/icons/hicolor/256x256/apps/ferrowind.png"));
}

TEST_F(Programs, TheContentCheckNamesEveryFaultyFile) {
    fs::copy(fs::canonical(engine::ProgramFolder() / "content"), folder.Path() / "copy",
             fs::copy_options::recursive);
    std::ofstream(folder.Path() / "copy/haunted.json") << R"({"components": [{"type": "Ghost"}]})";
    std::ofstream(folder.Path() / "copy/torn.json") << "{";
    std::ofstream(folder.Path() / "copy/stray.json") << R"({"coins": 1})";
    std::ofstream(folder.Path() / "copy/texts/English/odd.json") << R"({"Odd": 1})";
    std::ofstream(folder.Path() / "copy/settings/modes/common_level_result_pool_rewards.json")
        << R"({"Configs": [{"Tier": "zero"}]})";
    std::ofstream(folder.Path() / "copy/settings/modes/random_insanity_level_result_pool_rewards.json")
        << R"({"Configs": [{"Id": "tier_without_number"}]})";
    fs::remove(folder.Path() / "copy/weapons/artifacts/power_stone.json");
    // A weapon and a ship that lack their prices and bonuses.
    for (const auto& [file, member, id] : {std::tuple{"weapon_rarity_bonus", "rarity_bonus", "auger"},
                                           {"weapon_upgrade_cost", "Configs", "auger"},
                                           {"tanks_upgrade", "PriceConfig", "junk"},
                                           {"promotion", "PriceConfig", "junk"}}) {
        const fs::path path = folder.Path() / "copy/settings/economy" / (std::string(file) + ".json");
        engine::Json document = engine::ParseJson(engine::ReadFile(path).value(), path.string());
        document.at(member).erase(id);
        std::ofstream(path) << engine::PrintJson(document);
    }
    // A ship that another's level opens, without the item that hands it out.
    {
        const fs::path path = folder.Path() / "copy/rewards/content_database.json";
        engine::Json database = engine::ParseJson(engine::ReadFile(path).value(), path.string());
        engine::Json& items = database.at("itemsList");
        items.erase(
            std::ranges::find_if(items, [](const engine::Json& entry) { return entry.at("id") == "junk"; }));
        std::ofstream(path) << engine::PrintJson(database);
    }

    EXPECT_EQ(Shell("ferrowind-dev check-content copy"), 1);
    for (const char* fault :
         {"haunted.json.*Ghost", "torn.json", "stray.json", "odd.json: Odd",
          "modes/common_level_result_pool_rewards.json: Configs.0..Tier",
          "content_database: artifact_power_stone: no relic \"power_stone\"",
          "weapon_rarity_bonus.json: rarity_bonus: the weapon \"auger\" has no entry",
          "weapon_upgrade_cost.json: Configs: the weapon \"auger\" has no entry",
          "tanks_upgrade.json: PriceConfig: the ship \"junk\" has no entry",
          "promotion.json: PriceConfig: the ship \"junk\" has no entry",
          "tanks_unlock.json: Config.junk.UnlockTankId: there is no content item \"junk\""}) {
        EXPECT_THAT(output, ContainsRegex(fault));
    }

    // A document stops at its first fault, so the tier without a number, which only the grouping of the tiers
    // finds, shows once the document before it reads.
    fs::copy_file(fs::canonical(engine::ProgramFolder() /
                                "content/settings/modes/common_level_result_pool_rewards.json"),
                  folder.Path() / "copy/settings/modes/common_level_result_pool_rewards.json",
                  fs::copy_options::overwrite_existing);
    EXPECT_EQ(Shell("ferrowind-dev check-content copy"), 1);
    EXPECT_THAT(output, HasSubstr("modes/random_insanity_level_result_pool_rewards.json: Tier is null"));
}

}  // namespace
}  // namespace app

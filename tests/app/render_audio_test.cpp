/*
 * Drives the audio renderer as a separate process and judges it by its exit status, its error text
 * and the files it leaves. Each test writes sources under content, renders, then reads assets or
 * errors back from the same temporary folder.
 */
#include <cstdlib>
#include <fstream>

#include "engine/assets/content.h"
#include "engine/core/text.h"
#include "support/engine_test.h"

namespace {

namespace fs = std::filesystem;

// Runs the build's audio renderer on a small content folder of its own.
class RenderAudio : public testing::Test {
protected:
    void Write(const std::string& file, std::string_view text) const {
        // An output stream creates no folders, so the parents must exist first.
        fs::create_directories(At(file).parent_path());
        std::ofstream(At(file)) << text;
    }

    bool Render() const {
        // The shell empties errors on each run, so it holds only the latest run's messages.
        const std::string command =
            engine::Format("cd '{0}' && '{1}/pipeline/audio/render-audio' content assets cache none 2>errors",
                           folder.Path().string(), engine::ProgramFolder().string());
        return std::system(command.c_str()) == 0;
    }

    fs::path At(const std::string& file) const { return folder.Path() / file; }
    // A missing file reads as empty text, so the comparison fails rather than the read.
    std::string Read(const std::string& file) const { return engine::ReadFile(At(file)).value_or(""); }

    support::TemporaryFolder folder;
};

TEST_F(RenderAudio, RendersAgainOnlyWhatAnEditReaches) {
    Write("content/sounds/a.recipes",
          "shape beep\n sine freq=440 len=0.1\n"
          "sound plain\n noise len=0.1\nsound shaped\n use beep\nsound gone\n noise len=0.1\n");
    ASSERT_TRUE(Render()) << Read("errors");
    // Overwriting the cache entries marks them: an asset that later reads "cached" was reused, not
    // rendered.
    for (const auto& entry : fs::directory_iterator(At("cache"))) {
        std::ofstream(entry.path()) << "cached";
    }

    // Only the shape's frequency changes what is heard: "shaped" uses it, while "plain" gains just
    // a comment and indentation, and "gone" is dropped.
    Write("content/sounds/a.recipes",
          "shape beep\n sine freq=880 len=0.1\n"
          "sound plain  # A comment.\n   noise len=0.1\nsound shaped\n use beep\n");
    ASSERT_TRUE(Render()) << Read("errors");
    EXPECT_EQ(Read("assets/sounds/a/plain.ogg"), "cached");
    EXPECT_THAT(Read("assets/sounds/a/shaped.ogg"), testing::StartsWith("OggS"));
    EXPECT_FALSE(fs::exists(At("assets/sounds/a/gone.ogg")));
}

TEST_F(RenderAudio, NamesThePlaceOfAFault) {
    // In the score, 2 beats of 2 steps make a bar of 4, which C4:4 fills and D4:3 leaves one
    // short.
    const struct {
        const char* file;
        const char* text;
        const char* error;
    } cases[] = {
        {"sounds/a.recipes", "sound x\n noise len=1 gian=3", "a.recipes:2: unknown option 'gian'"},
        {"sounds/a.recipes", "shape s\n use s\nsound x\n use s", "a.recipes:2: the shape uses itself"},
        {"music/a.score",
         "loop beats=2 steps=2\nvoice v\nharmony h\n C\nphrase p\n C4:4 | D4:3\nsection h\n v p",
         "a.score:6: bar 2 has 3 steps, not 4"},
    };
    for (const auto& [file, text, error] : cases) {
        // Otherwise the faulty recipes of an earlier case would still be there for the score's.
        fs::remove_all(At("content"));
        Write(std::string("content/") + file, text);
        EXPECT_FALSE(Render());
        EXPECT_THAT(Read("errors"), testing::HasSubstr(error));
    }
}

}  // namespace

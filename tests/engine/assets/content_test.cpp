#include "engine/assets/content.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "engine/storage/data_folder.h"

namespace engine {
namespace {

// What is read is often held as long as the game runs, as a sound is: it takes no more room than the file.
TEST(ReadFile, HoldsTheBytesOfTheFileInRoomOfTheirSize) {
    const TemporaryFolder folder;
    for (const std::size_t size :
         {std::size_t(0), std::size_t(1), std::size_t(100'000), std::size_t(1'300'000)}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            bytes[i] = char(i * 7 % 251);
        }
        const std::filesystem::path file = folder.Path() / "clip.ogg";
        std::ofstream(file, std::ios::binary) << bytes;
        const std::optional<std::string> read = ReadFile(file);
        ASSERT_TRUE(read);
        EXPECT_TRUE(*read == bytes) << size;
        EXPECT_LE(read->capacity(), size + 64) << size;
    }
#if defined(__linux__)
    // A file that tells no size is read as it comes.
    const std::optional<std::string> status = ReadFile("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("VmRSS"), std::string::npos);
#endif
    EXPECT_FALSE(ReadFile(folder.Path() / "missing.ogg"));
    EXPECT_FALSE(ReadFile(folder.Path()));
}

// Only regular files are opened: a pipe in a file's place, with nobody at its other end, would hold the
// reader or the writer in open() for ever. What stands there is left as it is.
TEST(ReadFile, NeitherWaitsOnAPipeNorWritesIntoOne) {
    const TemporaryFolder folder;
    const std::filesystem::path pipe = folder.Path() / "analytics.jsonl";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(ReadFile(pipe));
    EXPECT_FALSE(AppendFile(pipe, "line\n"));
    EXPECT_FALSE(AppendFile(folder.Path(), "line\n"));
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));

    const std::filesystem::path file = folder.Path() / "log";
    EXPECT_TRUE(AppendFile(file, "one\n"));
    EXPECT_TRUE(AppendFile(file, "two\n"));
    EXPECT_EQ(ReadFile(file), "one\ntwo\n");
}

}  // namespace
}  // namespace engine

#include "engine/assets/content.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine

/*
 * Checks Base64 reading and writing against in-memory string streams. The writer is judged by the
 * text it leaves and by its put position, the reader by the bytes it yields before a negative
 * value ends them. The stream that covers both directions is judged by what its mode permits.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dormant/platform/foundation/base64_stream.h"

namespace platform::foundation {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::string Decode(const std::string& text) {
    std::stringstream input(text);
    Base64Reader reader(input);
    std::string bytes;
    for (int value = reader.ReadByte(); value >= 0; value = reader.ReadByte()) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

TEST(Base64Streams, EncodeWholeGroupsAndLeaveAPaddedTailToOverwrite) {
    std::stringstream whole;
    Base64Writer(whole).Write(Bytes("abc"));
    EXPECT_EQ(whole.str(), "YWJj");

    std::stringstream tail;
    {
        Base64Writer writer(tail);
        writer.Write(Bytes("ab"));
    }
    EXPECT_EQ(tail.str(), "YWI=");
    // The put position is back at the start of the padded group, so the next group written would
    // replace it.
    EXPECT_EQ(tail.tellp(), 0);

    std::stringstream overwritten;
    Base64Writer writer(overwritten);
    writer.Write('a');
    writer.Flush();
    EXPECT_EQ(overwritten.str(), "YQ==");
    // The flushed 'a' is still held: with b and c it fills a group of three, and YWJj replaces
    // YQ==.
    writer.Write(Bytes("bc"));
    EXPECT_EQ(overwritten.str(), "YWJj");
}

TEST(Base64Streams, DecodeAndRefuseWhatIsNotBase64) {
    EXPECT_EQ(Decode("YWI="), "ab");
    EXPECT_EQ(Decode(""), "");
    EXPECT_EQ(Decode("YWI=YWJj"), "ababc") << "Bits after a padded quantum do not leak into the next";
    // Two characters end inside a group of four, which is reported as a cut stream and not as a
    // format error.
    EXPECT_THROW(Decode("YW"), Base64EndOfStream);
    for (const char* broken : {"YW I", "YW\nI", "====", "A==="}) {
        EXPECT_THROW(Decode(broken), Base64FormatError) << broken;
    }
}

TEST(Base64Streams, AStreamDoesOnlyWhatItsModeAllows) {
    std::stringstream text("YWJj");
    Base64Stream decoding(text, Base64StreamMode::Decode);
    EXPECT_TRUE(decoding.CanRead());
    EXPECT_FALSE(decoding.CanWrite());
    std::vector<std::uint8_t> bytes(5);
    EXPECT_EQ(decoding.Read(bytes), 3);
    EXPECT_THROW(decoding.WriteByte(1), std::logic_error);
}

}  // namespace
}  // namespace platform::foundation

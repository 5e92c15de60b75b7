/*
 * Checks digests and checksums against known answers, and Base64 in both directions.
 */
#include "engine/core/hash.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Hash, MatchesThePublishedVectors) {
    EXPECT_EQ(ToHex(Md5({})), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ToHex(Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926);
    // The second argument carries on from an earlier checksum, so "12345", nothing and "6789" in
    // turn give the value of the whole.
    EXPECT_EQ(Crc32("6789", Crc32({}, Crc32("12345"))), 0xCBF43926);
}

TEST(Base64, RoundTripsEveryPaddingAndRefusesTheMalformed) {
    // One, two and three bytes cover the three paddings. The last case passes its length, as its
    // zero bytes would otherwise end the text.
    const std::pair<std::string, std::string> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {std::string("\xFF\xFF\0\0", 4), "//8AAA=="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(ToBase64(bytes), text);
        EXPECT_EQ(FromBase64(text), bytes);
    }
    EXPECT_EQ(FromBase64(" Zm\r\n9v"), "foo");
    // Padding must be present, complete and at the very end, and the characters from the alphabet
    // used above.
    for (const char* text : {"Zg", "Z===", "====", "Zg==Zg==", "Zm9!", "Zm9v----"}) {
        EXPECT_EQ(FromBase64(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace engine

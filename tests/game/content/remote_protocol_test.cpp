/*
 * Checks the server addresses, the parsed version and manifest documents, the hash format and the
 * stored records that bundle loading relies on, with no server involved. A version look-up yields
 * a number, and that number ends the bundle's name in the bundle and manifest addresses. Failures
 * are compared by their exact text, so rewording a message in the code under test breaks these
 * tests.
 */
#include "game/content/remote/remote_protocol.h"

#include "engine/core/describe.h"
#include "game/content/remote/bundle_cache.h"
#include "game/content/settings/settings_container.h"
#include "game/services/util/loggers.h"
#include "support/game/game_test.h"

namespace game::content {
namespace {

// Turns a call's exception into its text. It catches by the common base class, so the exception's
// type goes unchecked, and a call that succeeds yields a text that matches none of the expected
// messages.
template <class Call>
std::string FailureOf(Call call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "nothing thrown";
}

TEST(RemoteLoadingPath, LaysOutTheServer) {
    EXPECT_EQ(RemoteLoadingPath::GetUrlForVersions("B"), "B/release/android/versions.json");
    EXPECT_EQ(RemoteLoadingPath::GetUrlForBundle("B", "s", 12), "B/release/android/1.0.0/s-12");
    // The base address is joined as given: one that ends in a slash produces a double slash.
    EXPECT_EQ(RemoteLoadingPath::GetUrlForManifest("B/", "s", 12),
              "B//release/android/1.0.0/s-12_custom_manifest.json");
}

TEST(VersionsContainer, SaysWhichPartOfALookUpFailed) {
    const VersionsContainer versions = *ParseVersions(R"({ "versions": { "1.0.0": { "common": 3 } } })");
    EXPECT_EQ(versions.GetBundleVersion("1.0.0", "common"), 3U);
    // The app version is matched before the bundle name, so "common" being listed under 1.0.0 does
    // not help here.
    EXPECT_EQ(FailureOf([&] { versions.GetBundleVersion("2.0", "common"); }),
              "Couldn't get version for 2.0/common: no matching app version");
    EXPECT_EQ(FailureOf([&] { versions.GetBundleVersion("1.0.0", "store"); }),
              "Couldn't get version for 1.0.0/store: no matching bundle name");
    // An empty object still parses, and the absent map shows up only at the look-up; a JSON null
    // yields no container at all.
    EXPECT_EQ(FailureOf([] { ParseVersions("{}")->GetBundleVersion("1.0.0", "x"); }),
              "Couldn't get version for 1.0.0/x: VersionsJson is null");
    EXPECT_FALSE(ParseVersions(" null "));
}

// An empty hash could pass for a loaded bundle; it fails like a missing one.
TEST(CustomBundleManifest, RefusesAMissingOrEmptyHash) {
    // A manifest without a CRC is accepted and reads as 0, unlike one without a hash.
    EXPECT_EQ(ParseManifest(R"({ "hash": "ab" })")->Crc(), 0U);
    for (const std::string_view text : {R"({ "crc": 1 })", R"({ "crc": 1, "hash": "" })"}) {
        EXPECT_EQ(FailureOf([&] { ParseManifest(text)->Hash(); }),
                  "Member 'Hash' was not set for CustomBundleManifest");
    }
}

TEST(BundleCache, AcceptsOnlyHashesThatCannotNameAnotherFile) {
    // Hashes have 32 hex digits, and capitals come back in lower case, so both spellings give one
    // result.
    EXPECT_EQ(BundleCache::ParseHash("0123456789ABCDEF0123456789abcdef"), "0123456789abcdef0123456789abcdef");
    // The last two cases differ from a good hash by one character: a slash in the 32nd place, and
    // a 33rd digit.
    for (const std::string_view hash : {"", "../../../../etc/passwd", "0123456789abcdef0123456789abcde/",
                                        "0123456789abcdef0123456789abcdef0"}) {
        EXPECT_FALSE(BundleCache::ParseHash(hash)) << hash;
    }
}

class RemotePrefsTest : public support::GameTest {
protected:
    RemoteLoadingServicePrefs prefs;
    services::NullLogger logger;
};

TEST_F(RemotePrefsTest, KeepsOneManifestPerBundleUntilCleared) {
    prefs.WriteVersions(*ParseVersions(R"({ "versions": { "1.0.0": { "a": 1 } } })"));
    prefs.WriteManifest("a", CustomBundleManifest(1, "h1"));
    prefs.WriteManifest("b", CustomBundleManifest(2, "h2"));
    // This second write for "a" replaces h1 with h3 and must leave the record of "b" alone.
    prefs.WriteManifest("a", CustomBundleManifest(3, "h3"));

    EXPECT_EQ(prefs.ReadVersions(logger).GetBundleVersion("1.0.0", "a"), 1U);
    EXPECT_EQ(prefs.ReadManifest("a", logger).Hash(), "h3");
    EXPECT_EQ(prefs.ReadManifest("b", logger).Crc(), 2U);

    prefs.Clear();
    EXPECT_EQ(FailureOf([&] { prefs.ReadVersions(logger); }), "Versions in prefs is null");
    EXPECT_EQ(FailureOf([&] { prefs.ReadManifest("a", logger); }),
              "Manifest for bundle a is missing in prefs");
}

}  // namespace
}  // namespace game::content

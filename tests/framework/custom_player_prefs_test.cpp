/*
 * Pins down the text and integers that typed preferences are stored as. A test writes through a
 * typed setter, then reads the same key in raw form with GetString or GetInt and, in most cases,
 * again with the typed getter. A changed stored form therefore shows even when the round trip
 * still works. Keys that are absent, empty or unreadable are read with a fallback.
 */
#include <locale>
#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/describe.h"
#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "framework/custom_player_prefs.h"
#include "support/engine_test.h"

namespace {

using framework::CustomPlayerPrefs;

enum class ChestKind { Wood, Gold };
BOOST_DESCRIBE_ENUM(ChestKind, Wood, Gold)

struct StoredChest {
    std::string id;
    int count = 0;
    engine::DateTime openedAt;
    ChestKind kind = ChestKind::Wood;
    std::optional<int> slot;

    // The order of the fields here is the order of the members in the JSON text expected below,
    // which is compared as a whole.
    static void Describe(engine::Schema<StoredChest>& schema) {
        schema.Field("id", &StoredChest::id)
            .Field("count", &StoredChest::count)
            .Field("openedAt", &StoredChest::openedAt)
            .Field("kind", &StoredChest::kind)
            .Field("slot", &StoredChest::slot);
    }
};

class Preferences : public support::EngineTest {};

// A number culture whose decimal separator is a comma and whose group separator is a point.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds the byte value three: groups of three digits, repeated leftwards, so
    // 1234567.5 would print as 1.234.567,5.
    std::string do_grouping() const override { return "\3"; }
};

// Switches the process's number culture for one test.
class ScopedLocale {
public:
    // std::locale::global installs the new locale and returns the one it replaced, so a single
    // call both switches and saves.
    explicit ScopedLocale(const std::locale& locale) : previous(std::locale::global(locale)) {}
    ~ScopedLocale() { std::locale::global(previous); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    std::locale previous;
};

TEST_F(Preferences, BooleansAreTheIntegersOneAndZero) {
    CustomPlayerPrefs::SetBool("flag", true);
    EXPECT_EQ(CustomPlayerPrefs::GetInt("flag"), 1);
    // 2 is neither of the two stored forms. It reads as false although the fallback is true,
    // because the fallback serves absent keys and this key exists.
    CustomPlayerPrefs::SetInt("flag", 2);
    EXPECT_FALSE(CustomPlayerPrefs::GetBool("flag", true));
    EXPECT_TRUE(CustomPlayerPrefs::GetBool("absent", true));
    EXPECT_FALSE(CustomPlayerPrefs::GetBool("absent"));
}

TEST_F(Preferences, DoublesAreSeventeenDigitsWithAPointWhateverTheLocale) {
    // The locale takes ownership of the facet and deletes it with its last copy, so the bare new
    // needs no delete.
    const ScopedLocale comma(std::locale(std::locale::classic(), new CommaDecimals));
    CustomPlayerPrefs::SetDouble("price", 0.1);
    // Seventeen significant digits bring a finite double back exactly, which is why the next check
    // compares for equality and allows no tolerance.
    EXPECT_EQ(CustomPlayerPrefs::GetString("price"), "0.10000000000000001");
    EXPECT_EQ(CustomPlayerPrefs::GetDouble("price"), 0.1);

    CustomPlayerPrefs::SetDouble("big", 1234567.5);
    EXPECT_EQ(CustomPlayerPrefs::GetString("big"), "1234567.5");
    CustomPlayerPrefs::SetString("broken", "twelve");
    EXPECT_EQ(CustomPlayerPrefs::GetDouble("broken", 7.5), 7.5);
    CustomPlayerPrefs::SetString("empty", "");
    EXPECT_EQ(CustomPlayerPrefs::GetDouble("empty", 2), 2);
}

TEST_F(Preferences, DatesAreTheDecimalTextOfTheirBinaryForm) {
    const engine::DateTime utc(2026, 3, 9, 18, 5, 0, engine::DateTimeKind::Utc);
    CustomPlayerPrefs::SetDateTime("utc", utc);
    const std::string text = CustomPlayerPrefs::GetString("utc");
    EXPECT_EQ(text.size(), 19U);
    // Bit 62 marks UTC and lies above the ticks, so the OR acts as an addition:
    // 4611686018427387904 plus the ticks, a number of 19 digits.
    EXPECT_EQ(text, std::to_string(utc.Ticks() | (std::int64_t{1} << 62)));
    EXPECT_EQ(CustomPlayerPrefs::GetDateTime("utc"), utc);

    CustomPlayerPrefs::SetDateTime("local",
                                   engine::DateTime(2026, 3, 9, 18, 5, 0, engine::DateTimeKind::Local));
    // The minus sign means that the top bit of the signed 64-bit form is set, which tells a local
    // date from a UTC one.
    EXPECT_EQ(CustomPlayerPrefs::GetString("local").front(), '-');
    CustomPlayerPrefs::SetDateTime("minimum", engine::DateTime::MinValue());
    EXPECT_EQ(CustomPlayerPrefs::GetString("minimum"), "0");
    EXPECT_EQ(CustomPlayerPrefs::GetDateTime("absent"), engine::DateTime::MinValue());
}

TEST_F(Preferences, RecordsAreJsonAndAbsentOnesTheDefault) {
    const StoredChest chest{"ChestAdv", 3, engine::DateTime(2026, 1, 2, 3, 4, 5, engine::DateTimeKind::Utc),
                            ChestKind::Gold};
    CustomPlayerPrefs::SetObjectValue("chest", chest);
    // Members by name, enumerations as numbers, absent values as null, dates with their zone, no indentation.
    EXPECT_EQ(CustomPlayerPrefs::GetString("chest"),
              R"({"id":"ChestAdv","count":3,"openedAt":"2026-01-02T03:04:05Z","kind":1,"slot":null})");
    const auto back = CustomPlayerPrefs::GetObjectValue<StoredChest>("chest");
    EXPECT_EQ(back.id, "ChestAdv");
    EXPECT_EQ(back.count, 3);
    EXPECT_EQ(back.openedAt, chest.openedAt);
    // The id "none" differs from the empty id of a blank record, so it proves that the caller's
    // fallback came back.
    EXPECT_EQ(CustomPlayerPrefs::GetObjectValue<StoredChest>("absent", {"none", 1, {}}).id, "none");

    CustomPlayerPrefs::SetObjectValue("nothing", std::optional<StoredChest>());
    EXPECT_EQ(CustomPlayerPrefs::GetString("nothing"), "");
    // An empty optional leaves an empty text under an existing key, yet reading it gives the
    // fallback as if the key were absent.
    EXPECT_TRUE(CustomPlayerPrefs::HasKey("nothing"));
    EXPECT_EQ(CustomPlayerPrefs::GetObjectValue<StoredChest>("nothing", {"none", 1, {}}).id, "none");
}

// A damaged save must not stop the game: what cannot be read is the default, and the key is gone so that
// the next commit drops it too. The other values stay.
TEST_F(Preferences, AValueThatCannotBeReadIsTheDefaultAndIsDropped) {
    const engine::DateTime fallback(2026, 5, 1, 0, 0, 0, engine::DateTimeKind::Utc);
    struct Case {
        const char* stored;
        bool isDate;
    };
    // 8612933377076028301 fits a signed 64-bit integer, so it is refused for its value and not for
    // its spelling. The records fail in different ways: no JSON at all, text cut off midway, an
    // array in place of an object, and a string where count needs a number.
    for (const Case& c : {Case{"garbage", true}, Case{"-", true}, Case{"8612933377076028301", true},
                          Case{"12x", true}, Case{"garbage", false}, Case{R"({"id":"ChestAdv","cou)", false},
                          Case{"[1, 2]", false}, Case{R"({"id":"ChestAdv","count":"many"})", false}}) {
        SCOPED_TRACE(c.stored);
        CustomPlayerPrefs::SetString("damaged", c.stored);
        CustomPlayerPrefs::SetInt("kept", 5);
        if (c.isDate) {
            EXPECT_EQ(CustomPlayerPrefs::GetDateTime("damaged", fallback), fallback);
        } else {
            EXPECT_EQ(CustomPlayerPrefs::GetObjectValue<StoredChest>("damaged", {"none", 1, {}}).id, "none");
        }
        EXPECT_FALSE(CustomPlayerPrefs::HasKey("damaged"));
        EXPECT_EQ(CustomPlayerPrefs::GetInt("kept"), 5);
    }
}

}  // namespace

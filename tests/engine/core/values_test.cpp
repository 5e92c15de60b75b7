/*
 * Checks the values that game data is made of: JSON records, curves, random ranges and rounding.
 * Types describe their fields once, and that description serves reading, writing, limits and error
 * messages. JSON text parsed directly is read leniently, while records loaded as assets are held
 * to exact field names and may extend one another.
 */
#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/core/curve.h"
#include "engine/core/date_time.h"
#include "engine/core/random.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Metal { None, Iron, Gold };
// Describes the names of the metals, so that JSON can use "Gold" as a key or value.
BOOST_DESCRIBE_ENUM(Metal, None, Iron, Gold)

struct Cargo {
    static void Describe(Schema<Cargo>& schema) {
        schema.Field("Weight", &Cargo::weight).Field("Metals", &Cargo::metals).Field("Due", &Cargo::due);
    }

    float weight = 7;
    OrderedMap<Metal, int> metals;
    std::optional<DateTime> due;
};

TEST(Json, ReadsOutsideDocumentsLenientlyAndKeepsTheirOrder) {
    // Tolerated here are a name in another case, a number in quotes, an unknown field, a metal
    // given by its number and a null count, which becomes 0. Gold stays before Iron, as in the
    // text.
    const auto cargo = FromJsonText<Cargo>(
        R"({"weight": "0.1", "x": 1, "Metals": {"Gold": 2.0, "1": null}, "Due": "2026-03-09T18:05:00Z"})");
    EXPECT_EQ(ToJsonText(cargo),
              R"({"Weight":0.1,"Metals":{"Gold":2,"Iron":0},"Due":"2026-03-09T18:05:00Z"})");
    // A null leaves a plain field at its default, whereas an optional one has no value.
    EXPECT_EQ(FromJsonText<Cargo>(R"({"Weight": null})").weight, 7);
}

TEST(Json, RefusesWhatDoesNotFit) {
    // The deep nesting must end in an error and not exhaust the stack. The others fail on an
    // unknown metal, a count too large for an int, a text that is no date, and a list in place of
    // an object.
    for (const std::string& text : {std::string(100'000, '['), std::string(R"({"Metals": {"Tin": 1}})"),
                                    std::string(R"({"Metals": {"Iron": 1e12}})"),
                                    std::string(R"({"Due": "soon"})"), std::string("[]")}) {
        EXPECT_THROW(FromJsonText<Cargo>(text), JsonError) << text.substr(0, 40);
    }
}

// A hold whose numbers the game counts with: none may be negative, a crew is whole, a metal is one listed.
struct Hold {
    static void Describe(Schema<Hold>& schema) {
        // Both limits are inclusive, so a crew of 40 passes and 41 does not.
        schema.Field("Crew", &Hold::crew, Limits{.min = 0, .max = 40})
            .Field("Ballast", &Hold::ballast, Limits{.min = 0})
            .Field("Metal", &Hold::metal, Limits{})
            .Field("Stock", &Hold::stock, Limits{.min = 0});
    }

    std::optional<int> crew;
    float ballast = 0;
    Metal metal = Metal::None;
    OrderedMap<Metal, OrderedMap<std::string, int>> stock;
};

TEST(Json, KeepsLimitedFieldsWithinTheirLimitsAndNamesThePlace) {
    const auto hold = FromJsonText<Hold>(
        R"({"Crew": "40", "Ballast": 0.5, "Metal": "Gold", "Stock": {"Iron": {"bars": 0}}, "Mast": -1})");
    EXPECT_EQ(hold.crew, 40);
    EXPECT_EQ(FromJsonText<Hold>(R"({"Crew": null, "Metal": 1})").crew, std::nullopt);

    // A message begins with the name given to the text, then the path to the value with dots
    // between its parts, as in Stock.Gold.coins.
    const std::pair<const char*, const char*> refused[] = {
        {R"({"Crew": 41})", "hold: Crew: must be from 0 to 40, not 41"},
        {R"({"Crew": 2147483647})", "hold: Crew: must be from 0 to 40, not 2147483647"},
        {R"({"Crew": 20.5})", "hold: Crew: must be a whole number, not 20.5"},
        {R"({"Crew": "3.25"})", "hold: Crew: must be a whole number, not 3.25"},
        {R"({"Ballast": -0.5})", "hold: Ballast: must be at least 0, not -0.5"},
        {R"({"Metal": 7})", "hold: Metal: 7 is none of None, Iron, Gold"},
        {R"({"Stock": {"Gold": {"bars": 1, "coins": -3000}}})", "hold: Stock.Gold.coins: must be at least 0"},
    };
    for (const auto& [text, message] : refused) {
        EXPECT_THAT([&] { FromJsonText<Hold>(text, "hold"); }, ThrowsMessage<JsonError>(HasSubstr(message)))
            << text;
    }
}

using Records = support::EngineTest;

TEST_F(Records, ExtendOneAnotherAndAreStrict) {
    WriteContent("base.json", R"({"Weight": 3, "Metals": {"Iron": 1}})");
    WriteContent("rich.json", R"({"extends": "base", "Metals": {"Gold": 5}})");
    WriteContent("typo.json", R"({"weight": 3})");

    // The weight is inherited, and the metals are merged key by key instead of replaced, those of
    // the base first.
    EXPECT_EQ(ToJsonText(*LoadAsset<Cargo>("rich")),
              R"({"Weight":3.0,"Metals":{"Iron":1,"Gold":5},"Due":null})");
    EXPECT_THAT([] { LoadAsset<Cargo>("typo"); },
                ThrowsMessage<JsonError>(HasSubstr("typo.json: weight: unknown field")));
    EXPECT_THROW(LoadAsset<Cargo>("../content/base"), ContentError);
}

TEST(Curve, JoinsPlainKeysWithLinesAndBendsAlongSlopes) {
    // A key is a time and a value, with an optional slope. At 2.25 the line from 4 down to 0 has
    // fallen by a quarter, to 3; past the last key its value holds.
    const auto lines = FromJsonText<Curve>("[[0, 0], [2, 4], [3, 0]]");
    EXPECT_FLOAT_EQ(lines.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(lines.Evaluate(2.25f), 3);
    EXPECT_FLOAT_EQ(lines.Evaluate(9), 0);
    // The slopes of x squared give x squared.
    EXPECT_FLOAT_EQ(FromJsonText<Curve>("[[0, 0, 0], [2, 4, 4]]").Evaluate(1.5f), 2.25f);
}

TEST(Random, IntegerRangesExcludeTheirMaximumAndFloatRangesMayBeReversed) {
    RandomSource random(3);
    std::set<int> seen;
    // The fixed seed makes the draws repeatable, and 200 are ample to meet all three integers.
    for (int i = 0; i < 200; ++i) {
        seen.insert(random.Range(-1, 2));
        EXPECT_NEAR(random.Range(5.f, 3.f), 4, 1);
    }
    EXPECT_EQ(seen, (std::set{-1, 0, 1}));
    // An empty range gives its minimum.
    EXPECT_EQ(random.Range(4, 4), 4);
}

TEST(Math, RoundsHalvesToEvenAndSaturates) {
    // Values beyond an int stop at its limit, and NaN becomes 0.
    for (const auto& [value, rounded] :
         {std::pair{0.5, 0}, {1.5, 2}, {-2.5, -2}, {1e30, INT32_MAX}, {double{NAN}, 0}}) {
        EXPECT_EQ(RoundToInt(value), rounded) << value;
    }
}

TEST(Math, ColourChannelsBecomeClampedBytes) {
    // A half is 127.5 of 255 and rounds up to 128.
    for (const auto& [channel, byte] :
         {std::pair{0.f, 0}, {1.f, 255}, {0.5f, 128}, {-3.f, 0}, {7.f, 255}, {float{NAN}, 0}}) {
        EXPECT_EQ(ChannelToByte(channel), byte) << channel;
    }
}

}  // namespace
}  // namespace engine

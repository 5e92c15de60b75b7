/*
 * Tests free helpers for collections, enums and numbers, with plain values and no engine.
 */
#include "dormant/framework/util/kit_extensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/describe/enum.hpp>

#include <set>
#include <string>

namespace framework {
namespace {

// Declared out of numeric order on purpose: GetEnumValues must return them by value, 0, 2, 7.
enum class Wind { Calm = 2, Breeze = 0, Gale = 7 };
BOOST_DESCRIBE_ENUM(Wind, Calm, Breeze, Gale)

TEST(KitExtensions, CollectionsAddOnlyWhatIsNewAndVisitUntilTold) {
    std::set<int> set = {1};
    EXPECT_FALSE(AddIfNotContains(set, 1));
    AddRangeIfNotContains(set, std::vector<int>{1, 2, 3});
    EXPECT_THAT(set, testing::ElementsAre(1, 2, 3));

    std::list<std::string> list = {"a"};
    AddRangeAsLast(list, std::vector<std::string>{"b", "c"});
    EXPECT_THAT(list, testing::ElementsAre("a", "b", "c"));

    std::vector<int> seen;
    ForEach(std::vector<int>{1, 2, 3, 4}, [&](int value) {
        seen.push_back(value);
        // True ends the visit, but only after the current element, so 2 is still seen.
        return value == 2;
    });
    EXPECT_THAT(seen, testing::ElementsAre(1, 2));

    const std::vector<int> empty;
    // A null pointer counts as empty. The type is spelled out because nullptr gives nothing to
    // deduce it from.
    EXPECT_TRUE(IsNullOrEmpty<std::vector<int>>(nullptr));
    EXPECT_TRUE(IsNullOrEmpty(&empty));
    EXPECT_FALSE(IsNullOrEmpty(&seen));
    EXPECT_THAT(GetEnumValues<Wind>(), testing::ElementsAre(Wind::Breeze, Wind::Calm, Wind::Gale));
}

TEST(KitExtensions, NumbersClampCutAndTellEvenFromOdd) {
    EXPECT_EQ(NumericExtension::Clamp(15, 0, 10), 10);
    EXPECT_EQ(NumericExtension::Clamp(-1, 0, 10), 0);
    EXPECT_FLOAT_EQ(NumericExtension::Cut(3.14159f, 2), 3.14f);
    // Cutting goes toward zero; rounding down would give -3.
    EXPECT_FLOAT_EQ(NumericExtension::Cut(-2.5f, 0), -2);
    // In C++ -3 % 2 is -1, so comparing the remainder with 1 would miss negative odd numbers.
    EXPECT_TRUE(NumericExtension::IsOdd(-3));
    EXPECT_TRUE(NumericExtension::IsEven(-4));
    EXPECT_FALSE(NumericExtension::IsEven(7));
}

}  // namespace
}  // namespace framework

/*
 * Checks two value holders: a typed value that keeps only what fits its declared kind, and a
 * dictionary rebuilt from separate key and value lists.
 */
#include "dormant/framework/util/serialized_value.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace framework {
namespace {

enum class Tide { Low, High };

TEST(SerializedValues, KeepTheirValueInTheSlotOfTheirKind) {
    EXPECT_EQ(std::get<int>(SerializedValue(5, "count").GetValue()), 5);
    EXPECT_EQ(std::get<bool>(SerializedValue(true, "on").GetValue()), true);
    // An enum is stored as an integer, so High, the second name, reads back as 1.
    const SerializedValue tide(Tide::High, "tide");
    EXPECT_EQ(tide.ParameterType(), SerializedType::Integer);
    EXPECT_EQ(std::get<int>(tide.GetValue()), 1);
    EXPECT_EQ(std::get<std::string>(SerializedValue(std::string("sloop"), "ship").GetValue()), "sloop");

    SerializedValue position = SerializedValue::Of<engine::Vec2>("position");
    position.SetValue(3.f);  // Another kind: nothing is kept.
    EXPECT_EQ(std::get<engine::Vec2>(position.GetValue()), engine::Vec2(0));
    position.SetValue(engine::Vec2(1, 2));
    EXPECT_EQ(std::get<engine::Vec2>(position.GetValue()), engine::Vec2(1, 2));
    // A value made with no kind holds the empty alternative.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(SerializedValue().GetValue()));
}

TEST(SerializableDictionaries, AreMadeFromTheirListsAfterLoading) {
    SerializableDictionary<std::string, int> map;
    map.keysList = {"a", "b", "a", "c"};
    // Four keys meet three values: c has no partner and is dropped, and the second a overwrites 1
    // with 3, which leaves two entries.
    map.valuesList = {1, 2, 3};
    map.OnAfterDeserialize();
    EXPECT_EQ(map.Count(), 2);
    EXPECT_EQ(map["a"], 3);
    EXPECT_EQ(map.Get("c", -1), -1);
    EXPECT_TRUE(map.ContainsValue(2));

    map.Add("d", 4);
    map.OnBeforeSerialize();
    map.OnAfterDeserialize();
    EXPECT_FALSE(map.ContainsKey("d"));  // Run-time changes never reach the lists.
}

}  // namespace
}  // namespace framework

/*
 * Checks how text files for several languages become one table, and how that table answers when
 * entries are missing or faulty. The files are written before the table is first asked for. Nested
 * objects and keys with slashes name the same entries, so both spellings are mixed.
 */
#include "engine/assets/localization_table.h"

#include "support/engine_test.h"

namespace engine {
namespace {

using testing::Contains;
using testing::HasSubstr;
using Texts = support::EngineTest;

TEST_F(Texts, MergeFilesAndFallBackOnTheSourceLanguage) {
    WriteContent("texts/English/test_a.json", R"({"Test": {"Fire": "Fire!", "Blank": ""}})");
    WriteContent("texts/English/test_b.json", R"({"Test/Sail": "Sail"})");
    WriteContent("texts/Dutch/test.json", R"({"Test/Fire": "Vuur!"})");
    LocalizationTable& table = Localization();
    int changes = 0;
    table.OnLanguageChanged.Add(this, [&] { ++changes; });

    EXPECT_EQ(table.Languages().front(), "English");
    EXPECT_THAT(table.Languages(), Contains("Dutch"));
    EXPECT_EQ(table.Translate("Test/Fire"), "Fire!");
    // Only the first Dutch counts as a change: the second is already current, and the unknown
    // Parrot leaves Dutch in place.
    for (const char* language : {"Dutch", "Dutch", "Parrot"}) {
        table.SetCurrentLanguage(language);
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(table.Translate("Test/Fire"), "Vuur!");
    EXPECT_EQ(table.Translate("Test/Sail"), "Sail");
    // A blank text is a translation, while a group such as Test has none.
    EXPECT_EQ(table.Translate("Test/Blank"), "");
    EXPECT_EQ(table.Translate("Test"), std::nullopt);
}

TEST_F(Texts, ListTheirFaultsAndKeepTheRest) {
    WriteContent("texts/English/test_a.json",
                 R"({"Test/Twice": "first", "Test/Number": 1, "Test/Fine": "fine"})");
    WriteContent("texts/English/test_b.json", R"({"Test": {"Twice": "second"}})");
    WriteContent("texts/English/test_c.json", "{");
    WriteContent("texts/Dutch/test.json", R"({"Test/Orphan": "wees"})");

    // On a duplicate key the first file wins, and the second is named as a fault.
    EXPECT_EQ(Localization().Translate("Test/Twice"), "first");
    EXPECT_EQ(Localization().Translate("Test/Fine"), "fine");
    for (const char* fault :
         {"is already in texts/English/test_a.json", "Test/Number", "test_c.json", "Test/Orphan"}) {
        EXPECT_THAT(Localization().Faults(), Contains(HasSubstr(fault)));
    }
}

}  // namespace
}  // namespace engine

/*
 * Checks key lookups in a tab-separated text table and the filling of numbered placeholders. The
 * first lookup test works on a table built in memory and picks its column with InitializeColumn.
 * The other table tests go through the static functions, whose language is set by Initialize and
 * whose rows come from the Localization.tsv resource. The log that the fixture supplies shows
 * which faults in the data get reported.
 */
#include <gtest/gtest.h>

#include "data/Localization.h"
#include "data/TextFormat.h"
#include "data/TsvAsset.h"
#include "DataHostTestFixture.h"
#include "platform/Resources.h"

namespace {

// Parses rows written in the test itself, so a lookup case does not depend on a registered
// resource.
Localization Table(std::string_view text) { return Localization::FromRows(TsvAsset::Parse(text)); }

}  // namespace

class LocalizationTest : public DataHostTestFixture {};

TEST_F(LocalizationTest, LooksUpTheFirstRowOfAKeyInTheCurrentColumn) {
    // Each row carries an edge case: key 1 occurs twice, row 2 stops after its Japanese text, and
    // "Key" differs from the header's "key" only in case.
    Localization table = Table(
        "key\tJapanese\tEnglish\tChinese\n"
        "1\tいち\tone\t一\n"
        "2\tに\n"
        "1\tまたいち\tagain\t再\n"
        "Key\tだい\tbig\t大\n");
    struct Case {
        const char* language;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"Japanese", "1", "いち"},  {"English", "1", "one"}, {"Chinese", "1", "一"},
        {"English", "2", ""},        // the row has no English text
        {"Japanese", "2", "に"},    {"English", "3", ""},    // no such key
        {"English", "key", ""},     // the header is no row; comparison is case-sensitive
        {"French", "1", "いち"},     // a language that is no column reads column 0
        {"English", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key);
        // The column is picked again for each case, because one table serves cases in mixed
        // languages.
        table.InitializeColumn(c.language);
        EXPECT_EQ(table.Text(c.key), c.expected);
    }
    // The second row for key 1 is reported as an error, while the lookups above still give the
    // first row's texts.
    EXPECT_TRUE(log.ContainsError("\"1\" appears again"));
}

TEST_F(LocalizationTest, LanguageIndexIsThePositionOfTheNameOrZero) {
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"Japanese", "English", "Chinese"}));
    EXPECT_EQ(Localization::GetLanguageIndex("Japanese"), 0);
    EXPECT_EQ(Localization::GetLanguageIndex("English"), 1);
    EXPECT_EQ(Localization::GetLanguageIndex("Chinese"), 2);
    EXPECT_EQ(Localization::GetLanguageIndex("Klingon"), 0);
    Localization::Initialize("Chinese");
    EXPECT_EQ(Localization::Instance().GetLanguageIndex(), 2);
    // Initialize without a name keeps the language chosen before, here Chinese, instead of going
    // back to column 0.
    Localization::Instance().Initialize();
    EXPECT_EQ(Localization::CurrentLanguage(), "Chinese");
}

TEST_F(LocalizationTest, MissingTableLogsOnceAndGivesEmptyTexts) {
    UseHostWithoutAssets();
    EXPECT_EQ(Localization::GetText("271"), "");
    EXPECT_EQ(Localization::GetText("60"), "");
    EXPECT_TRUE(Localization::Languages().empty());
    // Three calls have met the missing table by now, yet the message is counted once.
    EXPECT_EQ(log.Count("no text table"), 1);
}

TEST_F(LocalizationTest, TableIsLoadedOnceAndKept) {
    platform::Resources::RegisterText("Localization.tsv", "key\tJapanese\tEnglish\tChinese\n9\tきゅう\tnine\t九\n");
    Localization::Initialize("English");
    EXPECT_EQ(Localization::GetText("9"), "nine");
    // If the table were read again, the next lookup would give "y" instead of "nine".
    platform::Resources::RegisterText("Localization.tsv", "key\tJapanese\tEnglish\tChinese\n9\tx\ty\tz\n");
    EXPECT_EQ(Localization::GetText("9"), "nine");
    EXPECT_EQ(Localization::Keys(), std::vector<std::string>{"9"});
}

TEST(TextFormatTest, FillsNumberedPlaceholders) {
    struct Case {
        const char* format;
        const char* expected;
    };
    // The arguments are 5 for {0} and 3 for {1}, so "{1}/{0}/{1}" becomes "3/5/3". Doubled braces
    // give literal ones, "{00}" still reads as index 0, and a number of twenty digits stays as
    // plain text.
    const Case cases[] = {
        {"{0}点 × {1}ゲーム", "5点 × 3ゲーム"},
        {"{1}/{0}/{1}", "3/5/3"},
        {"{{0}} is {0}", "{0} is 5"},
        {"{2} stays", "{2} stays"},   // no such argument
        {"{x} and {", "{x} and {"},  // not a placeholder
        {"}", "}"},
        {"no placeholder", "no placeholder"},
        {"{00}", "5"},
        {"{99999999999999999999}", "{99999999999999999999}"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextFormat::Format(c.format, 5, 3), c.expected) << c.format;
    EXPECT_EQ(TextFormat::Format("{0}", -12), "-12");
}

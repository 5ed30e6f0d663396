/*
 * Checks how the game's language is chosen and how the text table follows it. A test stores a
 * language number and sets the device's language name, then calls SetLanguage, which updates
 * NowLanguage and the table's current column together. A stored number takes precedence over the
 * device, and -1 stands for no choice yet.
 */
#include <gtest/gtest.h>

#include "data/Language.h"
#include "data/Localization.h"
#include "data/SaveData.h"
#include "support/HostTestFixture.h"

class LanguageTest : public HostTestFixture {};

TEST_F(LanguageTest, ChoosesFromStoredValueElseSystemLanguage) {
    using L = Language::LANGUAGE;
    struct Case {
        int stored;
        const char* system;
        L expected;
        const char* column;
    };
    // French and the empty name fall back to English, and the three Chinese names share one
    // column. In the last three rows the stored number wins although the device says something
    // else.
    const Case cases[] = {
        {-1, "Japanese", L::Japanese, "Japanese"},
        {-1, "English", L::English, "English"},
        {-1, "French", L::English, "English"},
        {-1, "Chinese", L::Chinese, "Chinese"},
        {-1, "ChineseSimplified", L::Chinese, "Chinese"},
        {-1, "ChineseTraditional", L::Chinese, "Chinese"},
        {-1, "", L::English, "English"},
        {0, "ChineseSimplified", L::Japanese, "Japanese"},
        {1, "Japanese", L::English, "English"},
        {2, "French", L::Chinese, "Chinese"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " / " + c.system);
        SaveData::SetLanguageKey(c.stored);
        device.systemLanguage = c.system;
        Language::SetLanguage();
        EXPECT_EQ(Language::NowLanguage, c.expected);
        EXPECT_EQ(Localization::CurrentLanguage(), c.column);
        EXPECT_EQ(Language::SystemLanguageString, c.system);
    }
    // One completion line for each of the ten cases above.
    EXPECT_EQ(log.Count("言語設定完了"), 10);
}

TEST_F(LanguageTest, JapaneseAndNoSystemNameBeforeTheFirstChoice) {
    // SetLanguage hasn't been called here, so these are the starting values; texts can already be
    // read.
    EXPECT_EQ(Language::NowLanguage, Language::LANGUAGE::Japanese);
    EXPECT_EQ(Language::SystemLanguageString, "");
    EXPECT_EQ(Localization::GetText("271"), "{0}日");
}

TEST_F(LanguageTest, StoredNumberOutsideTheListIsKeptAndReadsTheFirstColumn) {
    SaveData::SetLanguageKey(7);
    device.systemLanguage = "English";
    Language::SetLanguage();
    EXPECT_EQ(static_cast<int>(Language::NowLanguage), 7);
    // The number itself becomes the column name. No column is called 7, so the lookup falls back
    // to column 0.
    EXPECT_EQ(Localization::CurrentLanguage(), "7");
    EXPECT_EQ(Localization::GetText("274"), Localization::Instance().TextIn("274", 0));
}

TEST_F(LanguageTest, TextsFollowTheChosenLanguage) {
    const std::pair<int, const char*> cases[] = {{0, "{0}時間"}, {1, "{0} hour(s)"}, {2, "{0}小时"}};
    for (auto [stored, text] : cases) {
        SaveData::SetLanguageKey(stored);
        Language::SetLanguage();
        EXPECT_EQ(Localization::GetText("272"), text);
    }
}

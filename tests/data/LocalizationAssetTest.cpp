/*
 * Checks the shipped text table against the code that uses it. One test scans the game's sources
 * for text keys and looks each of them up in the three language columns; the other walks the raw
 * rows for shape, duplicates and empty cells. A key that is added to the code without a row in the
 * table fails the first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "data/Localization.h"
#include "data/TsvAsset.h"
#include "support/HostTestFixture.h"

namespace {

// Every text key the game's sources ask for: digit literals passed to GetText or
// SetLocalizationText, or assigned to a binding's key.
std::set<std::string> KeysUsedInSources() {
    // The first group catches a key passed to one of the two calls, the second a key assigned to a
    // variable named key. A match fills one of them, so the insert below picks the group that
    // matched. Keys built at run time aren't seen.
    const std::regex use(R"((?:GetText|SetLocalizationText)\(\s*"([0-9]+)\"|\bkey\s*=\s*"([0-9]+)\")");
    std::set<std::string> keys;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GAME_SOURCE_DIR)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), use), end; it != end; ++it)
            keys.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
    }
    return keys;
}

}  // namespace

class LocalizationAssetTest : public HostTestFixture {};

TEST_F(LocalizationAssetTest, EveryKeyTheCodeAsksForHasATextInEveryLanguage) {
    const std::set<std::string> used = KeysUsedInSources();
    // Guards the scan itself: with a broken pattern or a wrong folder the set would be empty, and
    // the loop below would pass without checking anything.
    for (const char* known : {"60", "271", "272", "273", "274"}) EXPECT_TRUE(used.count(known)) << "scan missed " << known;

    // Fixes the column order, so that the numbers 0 to 2 below cover the three languages.
    ASSERT_EQ(Localization::Languages(), (std::vector<std::string>{"Japanese", "English", "Chinese"}));
    const Localization& table = Localization::Instance();
    for (const std::string& key : used) {
        for (int column = 0; column < 3; ++column)
            EXPECT_FALSE(table.TextIn(key, column).empty()) << "key " << key << ", column " << column;
    }
}

TEST_F(LocalizationAssetTest, EveryRowHasOneKeyOnceAndThreeTexts) {
    auto rows = TsvAsset::Load(Localization::LocalizationPath);
    ASSERT_TRUE(rows.has_value());
    std::set<std::string> seen;
    // Row 0 holds the column names. The trace adds one, so it counts rows from 1 with the header
    // included.
    for (std::size_t r = 1; r < rows->size(); ++r) {
        const TsvAsset::Row& row = (*rows)[r];
        SCOPED_TRACE("row " + std::to_string(r + 1) + " key " + row[0]);
        EXPECT_EQ(row.size(), 4u);
        // insert reports false in second when the key was there already.
        EXPECT_TRUE(seen.insert(row[0]).second) << "duplicate key";
        // Numbers, the tutorial's "tu" keys and the help pages' "h" keys.
        EXPECT_TRUE(std::regex_match(row[0], std::regex("(tu|h)?[0-9]+"))) << "keys are numbers";
        for (std::size_t c = 1; c < row.size(); ++c) EXPECT_FALSE(row[c].empty());
    }
    // Loading the table must not log anything either.
    EXPECT_TRUE(log.Lines().empty());
}

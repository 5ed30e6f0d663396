#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/TsvAsset.h"

// The text table: one text per language for each text key ("271"), read once from the asset
// "Localization" (a header row "key", then the language names as column names; one row per
// key). Lookups scan the rows in order and the first row with the key wins; a key without a
// row, or a row without a text in the column, gives the empty text.
//
// Keys in code are written as digit literals passed to GetText or SetLocalizationText, or
// assigned to a binding's key; a test scans the sources for these forms and checks that every
// key has a text in every language.
class Localization {
public:
    struct KeyValue {
        std::string key;
        std::vector<std::string> values;  // one per column, in the order of languages
    };

    static constexpr const char* LocalizationPath = "Localization";

    Localization() = default;
    // A table from the asset's rows; the first row names the columns.
    static Localization FromRows(const std::vector<TsvAsset::Row>& rows);

    // The shared copy, loaded on first use and kept for the run. A missing or unreadable asset
    // logs an error and leaves an empty table, so every text is empty but nothing fails.
    static Localization& Instance();

    // Applies a language column to the shared copy.
    static void Initialize(std::string_view language);
    // Re-applies the current column.
    void Initialize();
    void InitializeColumn(std::string_view language);

    // The text of a key in the current column of the shared copy.
    static std::string GetText(std::string_view key);
    std::string Text(std::string_view key) const { return TextIn(key, GetLanguageIndex()); }
    std::string TextIn(std::string_view key, int column) const;

    // Column of the current language / of a language name in the shared copy; 0 when absent.
    int GetLanguageIndex() const { return ColumnOf(mainLanguage); }
    static int GetLanguageIndex(std::string_view language);
    int ColumnOf(std::string_view language) const;

    static const std::vector<KeyValue>& Data();
    static const std::string& CurrentLanguage();
    static const std::vector<std::string>& Languages();
    static const std::vector<std::string>& Keys();

    static void ResetStatics();

private:
    int split = 9;  // kept from the asset format; nothing reads it
    std::string mainLanguage = "Japanese";
    std::vector<std::string> languages;
    std::vector<std::string> keys;
    std::vector<KeyValue> data;
};

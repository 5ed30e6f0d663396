#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/TsvAsset.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

class LocalizationImage;

// The text table: one text per language for each text key ("271"), read once from the asset
// "Localization" (a header row "key", then the language names as column names; one row per
// key). Lookups scan the rows in order and the first row with the key wins; a key without a
// row, or a row without a text in the column, gives the empty text.
//
// Bound labels and pictures are kept in two registries and refreshed whenever a language
// column is applied. Both registries hold weak handles: a label or picture that its scene
// destroyed reads as gone, is skipped and is dropped on the next binding.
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

    // A label bound to a key.
    struct KeyAndUiText {
        std::string key;
        platform::Handle<platform::ui::Label> text;

        // Takes the key and writes its text of the column into the label (when it still exists).
        void Set(const std::vector<KeyValue>& rows, int column, std::string_view newKey);
        // Rewrites the label from the key it holds.
        void Set(const std::vector<KeyValue>& rows, int column);
    };

    static constexpr const char* LocalizationPath = "Localization";

    Localization() = default;
    // A table from the asset's rows; the first row names the columns.
    static Localization FromRows(const std::vector<TsvAsset::Row>& rows);

    // The shared copy, loaded on first use and kept for the run. A missing or unreadable asset
    // logs an error and leaves an empty table, so every text is empty but nothing fails.
    static Localization& Instance();

    // Applies a language column to the shared copy: every bound label gets its text of that
    // column (and the font switch), every bound picture its picture of that column.
    static void Initialize(std::string_view language);
    // Re-applies the current column.
    void Initialize();
    void InitializeColumn(std::string_view language);

    // Binds the label to the key (a label is bound to one key at a time: binding it again
    // changes its key) and writes the key's text of the current column, or of the named
    // language, into it. Nothing for a missing label or an empty key.
    static void SetLocalizationText(std::string_view key, platform::ui::Label* label);
    static void SetLocalizationText(std::string_view key, platform::ui::Label* label, Localization& instance);
    static void SetLocalizationText(std::string_view key, platform::ui::Label* label, std::string_view language);
    void Bind(std::string_view key, platform::ui::Label* label, std::string_view language);
    // Registers a picture binding once.
    static void SetLocalizationImage(LocalizationImage* image);

    const std::vector<KeyAndUiText>& KeyAndUiTextList() const { return keyAndUiTextList; }
    const std::vector<platform::Handle<LocalizationImage>>& LocalizationImageList() const {
        return lcalizationImageList;
    }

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
    std::vector<KeyAndUiText> keyAndUiTextList;
    std::vector<platform::Handle<LocalizationImage>> lcalizationImageList;
};

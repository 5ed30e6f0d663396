#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The language the game shows its texts in. Master rows and server records hold their texts
// three times and pick one by NowLanguage; the text table picks its column by its name.
class Language {
public:
    // Also the column names of the text table.
    enum class LANGUAGE : std::int32_t { Japanese = 0, English = 1, Chinese = 2 };

    static constexpr LANGUAGE DefaultLanguage = LANGUAGE::Japanese;

    // Japanese until SetLanguage runs. A stored choice outside the three languages is kept as
    // it is; its name then matches no column and the texts come from the first one.
    static LANGUAGE NowLanguage;
    // The device's own name of its system language ("Japanese", "ChineseSimplified", ...);
    // empty until SetLanguage runs. The room service's join call sends it.
    static std::string SystemLanguageString;

    // Takes the player's stored choice, or the system language when none is stored, applies
    // that column of the text table to every bound label and records the system language.
    static void SetLanguage();

    // The language a device language name stands for: Japanese, any Chinese, else English.
    static LANGUAGE FromSystemLanguage(std::string_view systemLanguage);
    // "Japanese", "English", "Chinese", or the decimal number of any other value.
    static std::string Name(LANGUAGE language);

    static void ResetStatics();
};

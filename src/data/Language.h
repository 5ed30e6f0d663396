#pragma once

// The game's current language. Only the current value lives here so far; choosing it from
// the stored choice or the device and switching the text table come with localization.
class Language {
public:
    enum class LANGUAGE { Japanese = 0, English = 1, Chinese = 2 };

    // Japanese until the language is set at start-up.
    static LANGUAGE NowLanguage;

    // "Japanese", "English" or "Chinese": the value's name, also the text table's column.
    static const char* Name(LANGUAGE language);
};

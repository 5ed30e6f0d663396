#pragma once

#include <string>
#include <utility>
#include <vector>

// The contact screen's texts in one language, shared by the game's screen and the sample.
struct ContactTexts {
    const char* title;
    const char* description;
    const char* error;
    // Put before the example address.
    const char* examplePrefix;
    const char* caution;
    std::vector<std::pair<std::string, std::string>> categories;

    static const ContactTexts& Japanese();
    static const ContactTexts& English();
    static const ContactTexts& Chinese();
    // By the language number: 0 Japanese, 1 English, any other Chinese.
    static const ContactTexts& ForLanguage(int language);
};

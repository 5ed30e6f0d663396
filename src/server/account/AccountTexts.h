#pragma once

#include <span>
#include <string>

#include "data/Language.h"

// The account-move dialogs hold each of their texts three times and show the one of the
// current language: Japanese, Chinese, and English for any other.
struct AccountText {
    const char* japanese;
    const char* english;
    const char* chinese;

    std::string Now() const {
        switch (Language::NowLanguage) {
            case Language::LANGUAGE::Japanese: return japanese;
            case Language::LANGUAGE::Chinese: return chinese;
            default: return english;
        }
    }
};

// Entry i of a message table, empty for an index outside it.
inline std::string AccountMessage(std::span<const AccountText> messages, int index) {
    if (index < 0 || index >= static_cast<int>(messages.size())) return {};
    return messages[static_cast<std::size_t>(index)].Now();
}

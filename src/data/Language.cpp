#include "data/Language.h"

#include "platform/StaticState.h"

Language::LANGUAGE Language::NowLanguage = Language::LANGUAGE::Japanese;

namespace {
const bool g_registered = platform::StaticState::Register([] { Language::NowLanguage = Language::LANGUAGE::Japanese; });
}

const char* Language::Name(LANGUAGE language) {
    switch (language) {
        case LANGUAGE::Japanese: return "Japanese";
        case LANGUAGE::English: return "English";
        case LANGUAGE::Chinese: return "Chinese";
    }
    return "Japanese";
}

/*
 * Settles the language of the texts and passes it on. SetLanguage sets NowLanguage before it
 * initializes Localization, because that call also refreshes label fonts, and the font choice
 * reads NowLanguage.
 */
#include "data/Language.h"

#include "data/Localization.h"
#include "data/SaveData.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/StaticState.h"

Language::LANGUAGE Language::NowLanguage = Language::LANGUAGE::Japanese;
std::string Language::SystemLanguageString;

namespace {
const bool g_registered = platform::StaticState::Register([] { Language::ResetStatics(); });
}

void Language::SetLanguage() {
    const std::string& systemLanguage = platform::Services::Device().systemLanguage;
    int stored = SaveData::LanguageKey();
    // A stored -1 means that no choice was made. The language derived from the device is not
    // written back here, so it is derived again on the next call.
    NowLanguage = stored != -1 ? static_cast<LANGUAGE>(stored) : FromSystemLanguage(systemLanguage);
    Localization::Initialize(Name(NowLanguage));
    SystemLanguageString = systemLanguage;
    platform::Log::Info("言語設定完了");
}

Language::LANGUAGE Language::FromSystemLanguage(std::string_view systemLanguage) {
    if (systemLanguage == "Japanese") return LANGUAGE::Japanese;
    if (systemLanguage == "Chinese" || systemLanguage == "ChineseSimplified" ||
        systemLanguage == "ChineseTraditional")
        return LANGUAGE::Chinese;
    // The comparisons are exact, so an empty name or "japanese" also ends up as English.
    return LANGUAGE::English;
}

std::string Language::Name(LANGUAGE language) {
    switch (language) {
        case LANGUAGE::Japanese: return "Japanese";
        case LANGUAGE::English: return "English";
        case LANGUAGE::Chinese: return "Chinese";
    }
    // Reached when a stored number outside the enum was cast: 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(language));
}

void Language::ResetStatics() {
    NowLanguage = LANGUAGE::Japanese;
    SystemLanguageString.clear();
}

/*
 * Fills a DeviceInfo from environment variables: the first non-empty locale variable gives the
 * language name, and a chain of fallbacks gives the data folder.
 */
#include "platform/DeviceInfo.h"

#include <cstdlib>

namespace platform {
namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // getenv gives null for an unset variable; it becomes an empty string, so the callers treat
    // unset and empty alike.
    return v ? std::string(v) : std::string();
}

}  // namespace

std::string DeviceInfo::LanguageFromLocale(const std::string& locale) {
    auto starts = [&](const char* p) { return locale.rfind(p, 0) == 0; };
    if (starts("ja")) return "Japanese";
    if (starts("zh_TW") || starts("zh_HK") || starts("zh-TW") || starts("zh-Hant")) return "ChineseTraditional";
    // Must follow the Traditional prefixes: "zh_TW.UTF-8" also starts with "zh" and would come out
    // as Simplified here.
    if (starts("zh")) return "ChineseSimplified";
    return "English";
}

DeviceInfo DeviceInfo::FromEnvironment() {
    DeviceInfo info;
    std::string locale = Env("LC_ALL");
    if (locale.empty()) locale = Env("LC_MESSAGES");
    if (locale.empty()) locale = Env("LANG");
    info.systemLanguage = LanguageFromLocale(locale);

    std::string dir = Env("BADMINTON_DATA_DIR");
    if (dir.empty()) {
        const std::string xdg = Env("XDG_DATA_HOME");
        if (!xdg.empty())
            dir = xdg + "/badminton";
        else if (!Env("HOME").empty())
            dir = Env("HOME") + "/.local/share/badminton";
        else
            dir = "./badminton-data";
    }
    info.dataFolder = dir;
    return info;
}

}  // namespace platform

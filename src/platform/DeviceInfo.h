#pragma once

#include <string>

namespace platform {

// Facts about the device the game runs on. The system language uses the engine's names
// ("Japanese", "English", "ChineseSimplified", "ChineseTraditional", "Chinese", ...).
struct DeviceInfo {
    std::string systemLanguage = "English";
    std::string deviceModel = "Desktop";
    std::string operatingSystem = "Linux";
    std::string productName = "Badminton";
    std::string appVersion = "1.0.0";
    std::string packageIdentifier = "com.example.badminton";
    // Empty: the platform reports the install's own id (Services::DeviceUniqueIdentifier);
    // a test names one here instead.
    std::string deviceUniqueIdentifier;
    // Folder for the player's files (the store lives here).
    std::string dataFolder;

    // Reads the running machine: LANG for the language, BADMINTON_DATA_DIR, XDG_DATA_HOME or
    // HOME for the data folder.
    static DeviceInfo FromEnvironment();
    static std::string LanguageFromLocale(const std::string& locale);
};

}  // namespace platform

#pragma once

#include <string>

#include "server/Url.h"

// Points the game's API address and its room service (in test mode) at the local servers on
// 127.0.0.1.
inline void UseLocalServices(const std::string& apiUrl, int roomPort) {
    QM::Url url;
    url._mvc._android = apiUrl;
    url._room._testMode = true;
    url._room._test = "127.0.0.1";
    url._room._testPort = roomPort;
    QM::Url::SetInstance(url);
}

inline void UseLocalServices(int apiPort, int roomPort) {
    UseLocalServices("http://127.0.0.1:" + std::to_string(apiPort), roomPort);
}

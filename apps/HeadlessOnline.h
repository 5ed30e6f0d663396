#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vector.h"

namespace platform {
class Host;
}

// One device of an online match without a window (--mode online): the player's own store in
// its data folder, signed in with the API server, walked from the title to the online lobby and
// through the lobby's, the name dialog's and the result screen's buttons by the pointer, as a
// person's finger would; the swipe bot plays the rallies.
struct HeadlessOnlineOptions {
    std::string dataDir;
    std::string name = "bot";
    // A friend match with this key (empty: a random match).
    std::string friendKey;
    int matches = 1;
    std::uint64_t seed = 1;
    std::string api;
    // The room service on 127.0.0.1 at this port (0: the configured one).
    int roomPort = 0;
    // The run gives up after this long in real seconds.
    double seconds = 900.0;
    // A test's switch (--test-shots out-of-turn): every shot claims a turn the room is not at.
    bool shotsOutOfTurn = false;

    static bool Requested(const std::vector<std::string_view>& args);
    // False with the reason in error for a command line that cannot be run.
    static bool Parse(const std::vector<std::string_view>& args, HeadlessOnlineOptions& out, std::string& error);
    static void PrintUsage();
};

// A device with a window of its own instead of none: its pointer is the window's mouse and it
// draws each frame. Empty members keep the headless way.
struct OnlineDeviceWindow {
    // The host's screen in pixels (0: the headless default).
    int width = 0;
    int height = 0;
    // A press, drag or lift at a screen point (pixels from the bottom left), fed to the host
    // before the frame's step.
    std::function<void(platform::Host&, platform::Vector2, bool held)> pointer;
    // After each frame's step.
    std::function<void(platform::Host&)> draw;
};

// Runs the device to the end: 0 once it has played its matches and left (or its opponent
// left), 1 when it stopped on the way (the last line says where).
int RunHeadlessOnline(const HeadlessOnlineOptions& options, std::FILE* out, const OnlineDeviceWindow& window = {});

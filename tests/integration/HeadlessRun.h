#pragma once

#include <cstdio>
#include <string>

// Runs the headless game with the arguments and gives what it printed and its status; the
// log on standard error is kept only with withLog.
inline std::string RunHeadless(const std::string& arguments, int& status, bool withLog = true) {
    const std::string command =
        std::string(BADMINTON_HEADLESS_PATH) + " " + arguments + (withLog ? " 2>&1" : " 2>/dev/null");
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        status = pclose(pipe);
    } else {
        status = -1;
    }
    return output;
}

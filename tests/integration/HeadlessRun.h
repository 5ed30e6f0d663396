#pragma once

#include <cstdio>
#include <string>

// Runs a program with the arguments and gives what it printed and its exit status (-1 when it
// could not be started or did not exit); the log on standard error is kept only with withLog.
inline std::string RunProgram(const std::string& program, const std::string& arguments, int& status,
                              bool withLog = true) {
    const std::string command = program + " " + arguments + (withLog ? " 2>&1" : " 2>/dev/null");
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        const int raw = pclose(pipe);
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    } else {
        status = -1;
    }
    return output;
}

// Runs the headless game with the arguments (see RunProgram).
inline std::string RunHeadless(const std::string& arguments, int& status, bool withLog = true) {
    return RunProgram(BADMINTON_HEADLESS_PATH, arguments, status, withLog);
}

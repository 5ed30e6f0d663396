/*
 * Loads a rally log into the check tool, then steps the tool from rally to rally and prints its
 * report for each; the tool keeps the current position between calls.
 */
#include "TrajectoryCheckCommand.h"

#include <fstream>
#include <sstream>
#include <string>

#include "online/match/TrajectoryCheckManager.h"

namespace TrajectoryCheckCommand {

namespace {

constexpr std::string_view Flag = "--trajectory-check";

}  // namespace

bool Requested(const std::vector<std::string_view>& args) { return !args.empty() && args.front() == Flag; }

int Run(const std::vector<std::string_view>& args, std::FILE* out) {
    // The flag itself counts, so two arguments mean exactly one file.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: badminton-headless --trajectory-check FILE\n");
        return 2;
    }
    const std::string path(args[1]);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "badminton-headless: cannot read %s\n", path.c_str());
        return 2;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    std::string log = buffer.str();
    // A file saved with a line end after the log.
    while (!log.empty() && (log.back() == '\n' || log.back() == '\r')) log.pop_back();

    TrajectoryCheckManager tool;
    tool.dataCheck = true;
    tool.dataLog = log;
    tool.SettingsChanged();
    int status = 0;
    const int rallies = tool.RallyCount();
    if (rallies == 0) std::fputs("no rallies\n", out);
    for (int i = 0; i < rallies; ++i) {
        // The SettingsChanged call before the loop serves the first report, so three rallies take
        // two steps.
        if (i > 0) {
            tool.nextData = true;
            tool.SettingsChanged();
        }
        // One rally with an error sets the status for good, but the later ones are still printed.
        if (!tool.lastError.empty()) status = 1;
        std::fputs(tool.Report().c_str(), out);
    }
    return status;
}

}  // namespace TrajectoryCheckCommand

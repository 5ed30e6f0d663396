#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

// badminton-headless --trajectory-check FILE: steps the trajectory check tool through every
// rally of a rally log (the stored text, or the "play_log" of a play-history report) and
// prints each rally's read-outs.
namespace TrajectoryCheckCommand {

bool Requested(const std::vector<std::string_view>& args);
// 0 when every rally was shown, 1 when a rally had an error, 2 for a bad command line or an
// unreadable file.
int Run(const std::vector<std::string_view>& args, std::FILE* out);

}  // namespace TrajectoryCheckCommand

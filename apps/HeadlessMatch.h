#pragma once

#include <cstdio>

#include "match/MatchRunOptions.h"

namespace platform {
struct HostSettings;
}

// Plays a free battle without a window from the options and prints its transcript to out.
// The run keeps its own in-memory store, so the player's saved data is never touched and the
// same seed gives the same bytes. Returns the process status.
int RunHeadlessMatch(const MatchRunOptions& options, const platform::HostSettings& settings, std::FILE* out);

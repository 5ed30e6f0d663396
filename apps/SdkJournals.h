#pragma once

#include <cstdio>

// Prints what the game asked of the simulated outside services in this run (ad mediation,
// app analytics, attribution), a line per call, with every generated id the run has seen
// masked wherever it appears. Services replaced by the caller print nothing.
void PrintSdkJournals(std::FILE* out);

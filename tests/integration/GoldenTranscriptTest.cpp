/*
 * Plays whole seeded matches through the headless program and compares what they print with
 * transcripts stored under GOLDEN_DIR. Each table entry pairs a transcript file with the arguments
 * that produce it. With GOLDEN_UPDATE set, the new output is written first and then read back, so
 * the comparison passes and only the exit status and the decided result are still tested.
 */
#include <gtest/gtest.h>

#include "HeadlessRun.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Binary mode keeps line ends untouched. A file that cannot be opened gives an empty text, which
// the test rejects.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct GoldenMatch {
    const char* file;
    const char* arguments;
};

// Whole seeded matches, compared byte for byte with the committed transcripts. After a
// deliberate change of play, rewrite them with GOLDEN_UPDATE=1 and review the difference.
const GoldenMatch kMatches[] = {
    {"free_cpu20_length1_seed3_cpu.txt", "--mode free --cpu 20 --length 1 --seed 3 --p1 cpu"},
    {"free_cpu50_length12_seed11_bot.txt", "--mode free --cpu 50 --length 12 --seed 11 --p1 bot"},
    {"free_cpu80_length12_seed29_cpu.txt", "--mode free --cpu 80 --length 12 --seed 29 --p1 cpu"},
    {"free_cpu30_length4_seed7_cpu60.txt", "--mode free --cpu 30 --length 4 --seed 7 --p1 cpu --p1-cpu 60"},
    {"free_cpu20_length4_seed5_bot0.txt", "--mode free --cpu 20 --length 4 --seed 5 --p1 bot --p1-skill 0"},
};

}  // namespace

TEST(GoldenTranscriptTest, SeededMatchesPrintTheCommittedTranscripts) {
    // Any value turns rewriting on, even "0".
    const bool update = std::getenv("GOLDEN_UPDATE") != nullptr;
    for (const GoldenMatch& match : kMatches) {
        SCOPED_TRACE(match.file);
        int status = 0;
        const std::string out = RunHeadless(match.arguments, status, false);
        EXPECT_EQ(status, 0);
        const std::string path = std::string(GOLDEN_DIR) + "/" + match.file;
        if (update) std::ofstream(path, std::ios::binary) << out;
        const std::string golden = ReadFile(path);
        ASSERT_FALSE(golden.empty()) << path;
        EXPECT_NE(out.find("\nresult win="), std::string::npos) << "the match was not decided";
        // Compared inside EXPECT_TRUE so that a failure names the file instead of printing both
        // transcripts.
        EXPECT_TRUE(out == golden) << "the transcript differs from " << path;
    }
}

#include <gtest/gtest.h>

#include "HeadlessRun.h"

#include <cstdio>
#include <string>


TEST(HeadlessMatchTest, SameSeedPrintsTheSameTranscript) {
    const std::string arguments = "--mode free --cpu 30 --length 2 --seed 42 --p1 cpu --rallies 3 --frames 3600";
    int first = 0, second = 0;
    // The transcript is standard output; the log beside it carries timings (network answers).
    const std::string a = RunHeadless(arguments, first, false);
    const std::string b = RunHeadless(arguments, second, false);
    EXPECT_EQ(first, 0) << a;
    EXPECT_EQ(second, 0) << b;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.rfind("match free cpu=30 length=2 points=5 games=1 seed=42 p1=cpu\n", 0), 0u) << a;
    EXPECT_NE(a.find("\nserve 1 server=p1 court=right at=("), std::string::npos) << a;
    EXPECT_NE(a.find("\nhit 1.1 by=p1 power="), std::string::npos) << a;
    EXPECT_NE(a.find("\nhit 1.2 by=p2 power="), std::string::npos) << a;
    EXPECT_NE(a.find("\nlanding 3 at=("), std::string::npos) << a;
    EXPECT_NE(a.find("\nend rallies=3 "), std::string::npos) << a;
}

TEST(HeadlessMatchTest, SwipeDriverPlaysThePlayersSide) {
    int status = 0;
    const std::string out =
        RunHeadless("--mode free --cpu 10 --length 1 --seed 5 --p1 bot --rallies 2 --frames 3600", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("\nhit 1.1 by=p1 power="), std::string::npos) << out;
    EXPECT_NE(out.find("\nend rallies=2 "), std::string::npos) << out;
}

TEST(HeadlessMatchTest, BadOptionsAreRefusedWithAReason) {
    for (const char* arguments : {"--mode free --cpu 0", "--mode free --p1 nobody", "--mode online"}) {
        int status = 0;
        const std::string out = RunHeadless(arguments, status);
        EXPECT_NE(status, 0) << arguments;
        EXPECT_FALSE(out.empty()) << arguments;
    }
}

TEST(HeadlessMatchTest, TheRunEndsWithHowItWentInWords) {
    const struct {
        const char* arguments;
        const char* lastLine;
    } cases[] = {
        {"--mode free --p1 bot", "You won 4-2 against CPU Lv.1; +64 coins\n"},
        {"--mode free --cpu 7 --p1 bot --rallies 2", "Stopped at 0-1 against CPU Lv.7, before the match was decided\n"},
        {"--mode bonus --seed 1", "Bonus stage: 13 points; +130 diamonds\n"},
    };
    for (const auto& c : cases) {
        int status = 0;
        const std::string out = RunHeadless(c.arguments, status, false);
        EXPECT_EQ(status, 0) << c.arguments;
        EXPECT_TRUE(out.ends_with(std::string("\n") + c.lastLine)) << c.arguments << "\n" << out.substr(out.size() > 300 ? out.size() - 300 : 0);
    }
}

/*
 * Runs the headless game with command line options and judges it by its exit status and printed
 * transcript. Some tests look for fixed lines, such as the header or the result. Others pass the
 * transcript to ReadRallyEnds, which reduces it to points and shots out, and add these up over
 * several seeds, so that one unusual match does not decide the outcome.
 */
#include <gtest/gtest.h>

#include "HeadlessRun.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

// How the rallies of a transcript ended.
struct RallyEnds {
    // Landing lines read, one for each rally that ended.
    int rallies = 0;
    int ownShotOut = 0;  // side 1's last shot landed outside the singles court
    int pointsP1 = 0;
    int pointsP2 = 0;
};

// Depends on the order of the lines: a landing is charged to whoever made the latest hit line
// before it. Changing the format of the hit or landing lines in the transcript breaks this count.
RallyEnds ReadRallyEnds(const std::string& transcript) {
    RallyEnds ends;
    std::istringstream lines(transcript);
    std::string line;
    bool lastHitP1 = false;
    while (std::getline(lines, line)) {
        if (line.rfind("hit ", 0) == 0) lastHitP1 = line.find(" by=p1 ") != std::string::npos;
        float x = 0, y = 0, z = 0;
        // Room for three and two letters plus the closing zero; the widths %3 and %2 in the format
        // below must stay in step with these sizes.
        char net[4] = {}, point[3] = {};
        int rally = 0;
        if (std::sscanf(line.c_str(), "landing %d at=(%f,%f,%f) net=%3[a-z] point=%2s", &rally, &x, &y, &z, net,
                        point) != 6)
            continue;
        ++ends.rallies;
        (std::string(point) == "p1" ? ends.pointsP1 : ends.pointsP2)++;
        // The court's centre is at 0, so these are half its width and half its length. A landing
        // at x=2.7, z=1 is out, one at x=-2.5, z=6.7 is in.
        const bool out = std::fabs(x) > 2.614f || std::fabs(z) > 6.724f;
        // A landing whose net field is not "no" is left out, as are those after a hit by side 2.
        if (lastHitP1 && out && std::string(net) == "no") ++ends.ownShotOut;
    }
    return ends;
}

}  // namespace

TEST(HeadlessMatchTest, SameSeedPrintsTheSameTranscript) {
    const std::string arguments = "--mode free --cpu 30 --length 2 --seed 42 --p1 cpu --rallies 3 --frames 36000";
    int first = 0, second = 0;
    // The transcript is standard output; the log beside it carries timings (network answers).
    const std::string a = RunHeadless(arguments, first, false);
    const std::string b = RunHeadless(arguments, second, false);
    EXPECT_EQ(first, 0) << a;
    EXPECT_EQ(second, 0) << b;
    EXPECT_EQ(a, b);
    // rfind with position 0 matches only at the very start, so this must be the first line. It
    // also shows that p1-cpu takes the value of --cpu when it is not given.
    EXPECT_EQ(a.rfind("match free cpu=30 length=2 points=5 games=1 seed=42 p1=cpu p1-cpu=30\n", 0), 0u) << a;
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

// Side 1 played by the CPU's logic with a row of its own plays as well as that row does on
// side 2: equal rows share the points, and a strong row beats a weak one from either side.
TEST(HeadlessMatchTest, ACpuOnSideOneGetsAFairShare) {
    int status = 0;
    int p1 = 0, p2 = 0;
    for (const char* seed : {"1", "2", "3"}) {
        const RallyEnds equal = ReadRallyEnds(
            RunHeadless(std::string("--mode free --cpu 40 --p1 cpu --p1-cpu 40 --length 4 --seed ") + seed, status,
                        false));
        EXPECT_EQ(status, 0);
        p1 += equal.pointsP1;
        p2 += equal.pointsP2;
    }
    // Deliberately loose: with 60 points in all, each side needs more than 15. Both totals cover
    // three seeds.
    EXPECT_GT(p1, (p1 + p2) / 4) << p1 << " to " << p2;
    EXPECT_GT(p2, (p1 + p2) / 4) << p1 << " to " << p2;

    const std::string strong = RunHeadless("--mode free --cpu 1 --p1 cpu --p1-cpu 100 --length 4 --seed 1", status);
    // The result names the winner by index: win=0 is side 1, win=1 is side 2.
    EXPECT_NE(strong.find("\nresult win=0 "), std::string::npos) << strong;
    const std::string weak = RunHeadless("--mode free --cpu 100 --p1 cpu --p1-cpu 1 --length 4 --seed 1", status);
    EXPECT_NE(weak.find("\nresult win=1 "), std::string::npos) << weak;
}

// The swipe bot aims inside the lines: its own shots go out far less at the top of its skill
// scale than at the bottom, and a skilled bot beats a weak CPU that a clumsy one loses to.
TEST(HeadlessMatchTest, TheBotsSkillDecidesHowOftenItsShotsGoOut) {
    int status = 0;
    RallyEnds clumsy, skilled;
    for (const char* seed : {"1", "2", "3"}) {
        // Both bots get the same seeds and the same opponent, so skill is the only option that
        // differs.
        const std::string common = std::string("--mode free --cpu 5 --p1 bot --length 4 --seed ") + seed;
        const RallyEnds low = ReadRallyEnds(RunHeadless(common + " --p1-skill 0", status, false));
        const RallyEnds high = ReadRallyEnds(RunHeadless(common + " --p1-skill 10", status, false));
        clumsy.rallies += low.rallies;
        clumsy.ownShotOut += low.ownShotOut;
        clumsy.pointsP1 += low.pointsP1;
        skilled.rallies += high.rallies;
        skilled.ownShotOut += high.ownShotOut;
        skilled.pointsP1 += high.pointsP1;
    }
    ASSERT_GT(clumsy.rallies, 0);
    ASSERT_GT(skilled.rallies, 0);
    // Multiplied out to avoid integer division: 11 out of 40 rallies passes here, since 44 > 40,
    // and 10 does not. The next check works the same way with tenths.
    EXPECT_GT(clumsy.ownShotOut * 4, clumsy.rallies) << "at skill 0 over a quarter of the rallies end out";
    EXPECT_LT(skilled.ownShotOut * 10, skilled.rallies) << "at skill 10 under a tenth do";
    // Three seeds with 11 points each; a single lost match would leave the sum short.
    EXPECT_EQ(skilled.pointsP1, 3 * 11) << "a skill 10 bot wins every game against CPU 5";
    EXPECT_LT(clumsy.pointsP1, skilled.pointsP1);

    // Without --p1-skill and --length the header must show the defaults, skill 5 and length 1.
    const std::string header = RunHeadless("--mode free --cpu 5 --p1 bot --rallies 1 --seed 1", status);
    EXPECT_EQ(header.rfind("match free cpu=5 length=1 points=3 games=1 seed=1 p1=bot p1-skill=5\n", 0), 0u) << header;
}

TEST(HeadlessMatchTest, BadOptionsAreRefusedWithAReason) {
    // The numbers lie just outside their ranges: CPU rows start at 1 and the bot's skill ends at
    // 10.
    for (const char* arguments : {"--mode free --cpu 0", "--mode free --p1 nobody", "--mode online",
                                  "--mode free --p1 cpu --p1-cpu 0", "--mode free --p1-skill 11"}) {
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
        {"--mode free --p1 bot", "You won 3-0 against CPU Lv.1; +48 coins\n"},
        {"--mode free --cpu 7 --p1 bot --rallies 2", "Stopped at 2-0 against CPU Lv.7, before the match was decided\n"},
        {"--mode bonus --seed 1", "Bonus stage: 13 points; +130 diamonds\n"},
    };
    for (const auto& c : cases) {
        int status = 0;
        const std::string out = RunHeadless(c.arguments, status, false);
        EXPECT_EQ(status, 0) << c.arguments;
        // The line break in front makes sure the sentence is a whole line of its own, and nothing
        // may follow it. On failure only the last 300 characters are shown.
        EXPECT_TRUE(out.ends_with(std::string("\n") + c.lastLine)) << c.arguments << "\n" << out.substr(out.size() > 300 ? out.size() - 300 : 0);
    }
}

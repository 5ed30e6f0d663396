/*
 * Checks the text form of one player's action in an online match, and the number reading and
 * writing beneath it. An action is written as player index, kind and payload joined by tildes, and
 * for the two hit kinds the payload is split again at hash signs. GetStringFormat writes the text;
 * SetStringFormat reads it into an existing action and returns a code, 0 for success. Fields that
 * the text leaves out keep the values of a fresh action, so the tests read into new objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "online/match/OnlineNumberText.h"
#include "online/match/ReproductionAction.h"

namespace {

// Sends an action through its text and back into a fresh object. The result code comes out through
// the reference, so that a caller can check it beside the fields.
ReproductionAction ReadBack(const ReproductionAction& sent, std::int32_t& code) {
    ReproductionAction got;
    code = got.SetStringFormat(sent.GetStringFormat());
    return got;
}

}  // namespace

TEST(ReproductionAction, EachKindWritesItsTextAndReadsBack) {
    // A hit's payload is te, turn, error, score turn and lag time. The colons and commas inside te
    // don't clash with the tilde and hash separators.
    ReproductionAction hit(0, CommandType::Hit);
    hit.te = "38:16.29857:0.3,1.2,-5.5:-1,0,6";
    hit.turn = 4;
    hit.scoreTurn = 9;
    hit.lastLagTime = 0.12;
    EXPECT_EQ(hit.GetStringFormat(), "0~0~38:16.29857:0.3,1.2,-5.5:-1,0,6#4#0#9#0.12");
    // A fall's payload is point, result, turn, error and score turn. The result is not set here
    // but keeps its place, which gives the two hash signs in a row.
    ReproductionAction fall(1, CommandType::FallHit);
    fall.point = "p";
    fall.turn = 12;
    fall.scoreTurn = 7;
    EXPECT_EQ(fall.GetStringFormat(), "1~1~p##12#0#7");
    ReproductionAction resign(0, CommandType::Resign);
    EXPECT_EQ(resign.GetStringFormat(), "0~2~");
    ReproductionAction retry(0, CommandType::Retry);
    retry.isRetry = true;
    EXPECT_EQ(retry.GetStringFormat(), "0~3~1");
    ReproductionAction message(1, CommandType::Message);
    message.messageId = 2;
    EXPECT_EQ(message.GetStringFormat(), "1~4~2");
    ReproductionAction stamp(0, CommandType::Stamp);
    stamp.stampId = 3;
    EXPECT_EQ(stamp.GetStringFormat(), "0~5~3");
    // A kind outside the enum still writes its number, with an empty payload.
    EXPECT_EQ(ReproductionAction(1, static_cast<CommandType>(9)).GetStringFormat(), "1~9~");

    std::int32_t code = -1;
    const auto h = ReadBack(hit, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(h.playerIndex, 0);
    EXPECT_EQ(h.commandType, CommandType::Hit);
    EXPECT_EQ(h.te, hit.te);
    EXPECT_EQ(h.turn, 4);
    EXPECT_EQ(h.error, 0);
    EXPECT_EQ(h.scoreTurn, 9);
    EXPECT_DOUBLE_EQ(h.lastLagTime, 0.12);
    const auto f = ReadBack(fall, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(f.point, "p");
    EXPECT_EQ(f.resultData, "") << "an absent result comes back empty";
    EXPECT_EQ(f.turn, 12);
    EXPECT_EQ(f.scoreTurn, 7);
    // A resignation's payload is not split, so hash signs in its result survive the round trip.
    resign.resultData = "1#2_3";
    const auto r = ReadBack(resign, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(r.commandType, CommandType::Resign);
    EXPECT_EQ(r.resultData, "1#2_3");
    EXPECT_TRUE(ReadBack(retry, code).isRetry);
    EXPECT_EQ(ReadBack(message, code).messageId, 2);
    EXPECT_EQ(ReadBack(stamp, code).stampId, 3);
    EXPECT_EQ(ReadBack(stamp, code).playerIndex, 0);
}

TEST(ReproductionAction, ResultCodes) {
    // This text has exactly ten fields, the most that is accepted. Adding one more gives code 2.
    const std::string ten = "0~3~1~a~b~c~d~e~f~g";
    // The codes tell which part failed: 1 an empty text, 2 too many fields, 3 the player index, 4
    // the kind, 7 to 9 the payload of a retry, message or stamp, and 99 the payload of a hit or
    // fall. Both hit kinds need five payload fields; more are ignored. White space around a number
    // is allowed, but not inside it, and values outside 32 bits or lag times that are not finite
    // are refused.
    const struct {
        std::string text;
        std::int32_t code;
    } cases[] = {
        {"", 1},
        {"3", 0},
        {"0~1", 0},
        {"0~2~", 0},
        {"0~3~2", 0},
        {"0~3~x", 7},
        {"0~4~", 8},
        {"0~5~1.5", 9},
        {"0~0~a#1#0#3", 99},
        {"0~0~a#1#x#3#0", 99},
        {"0~1~p#r#1#0", 99},
        {"0~1~p#r#1#0#z", 99},
        {"0~9~x", 0},
        {"x~0~a#1#0#3#0", 3},
        {"~", 3},
        {"0~y~z", 4},
        {ten, 0},
        {ten + "~h", 2},
        {" -12 ~ +3 ~\t1\n", 0},
        {"2147483647~5~-2147483648", 0},
        {"2147483648~5~1", 3},
        {"0~5~-2147483649", 9},
        {"0~0~a#1#0#3#nan", 99},
        {"0~0~a#1#0#3#inf", 99},
        {"0~0~a#1#0#3#-Infinity", 99},
        {"0~0~a#1#0#3#1e999", 99},
        {"0~0~a#1#0#3#0.5#extra#fields", 0},
        {"0~0~a#1#0#3# 1.5E-2 ", 0},
        {"0~0~a#1#0#3#--1", 99},
        {"0~0~a#1#0#3#0x10", 99},
        {"1 2~0", 3},
        {"+~0", 3},
    };
    for (const auto& c : cases) {
        ReproductionAction a;
        EXPECT_EQ(a.SetStringFormat(c.text), c.code) << '"' << c.text << '"';
    }
}

TEST(ReproductionAction, ReadFieldsFollowTheText) {
    ReproductionAction blank;
    // The spaces around each number are dropped, and the sign belongs to the number.
    EXPECT_EQ(blank.SetStringFormat(" -12 ~ 3 ~ 1 "), 0);
    EXPECT_EQ(blank.playerIndex, -12);
    EXPECT_EQ(blank.commandType, CommandType::Retry);
    EXPECT_TRUE(blank.isRetry);

    ReproductionAction onlyIndex;
    EXPECT_EQ(onlyIndex.SetStringFormat("3"), 0);
    EXPECT_EQ(onlyIndex.playerIndex, 3);
    EXPECT_EQ(onlyIndex.commandType, CommandType::Hit) << "the missing kind stays Hit";
    // An absent payload leaves te without a value, which differs from the empty text that a
    // present but empty field gives.
    EXPECT_FALSE(onlyIndex.te.has_value());

    ReproductionAction fallNoPayload;
    EXPECT_EQ(fallNoPayload.SetStringFormat("0~1"), 0);
    EXPECT_EQ(fallNoPayload.commandType, CommandType::FallHit);
    EXPECT_FALSE(fallNoPayload.point.has_value());

    ReproductionAction notRetry;
    EXPECT_EQ(notRetry.SetStringFormat("0~3~2"), 0);
    // Only 1 means yes. Another integer such as 2 reads without an error and means no, while a
    // text that is not an integer gives code 7.
    EXPECT_FALSE(notRetry.isRetry);

    ReproductionAction lag;
    EXPECT_EQ(lag.SetStringFormat("1~0~t#5#1#8# 1.5E-2 "), 0);
    EXPECT_DOUBLE_EQ(lag.lastLagTime, 0.015);
    EXPECT_EQ(lag.error, 1);

    ReproductionAction unknown;
    EXPECT_EQ(unknown.SetStringFormat("0~9~x"), 0);
    // An unknown kind is kept as its raw number and its payload is dropped, so the caller must
    // expect values outside the enum.
    EXPECT_EQ(static_cast<int>(unknown.commandType), 9);
    EXPECT_FALSE(unknown.te.has_value());
    EXPECT_FALSE(unknown.resultData.has_value());

    const ReproductionAction fresh;
    EXPECT_EQ(fresh.playerIndex, -1);
    EXPECT_EQ(fresh.lastLagTime, 0.0);
}

// Fifteen significant digits are written, so 123456789012345678 is rounded to 1.23456789012346E+17
// and a third loses its tail. Negative zero is written as plain 0.
TEST(OnlineNumberText, LagTimesHaveFifteenDigitsAndAPoint) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.12, "0.12"},
        {1.5, "1.5"},
        {10.0, "10"},
        {-0.25, "-0.25"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {0.00001, "1E-05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OnlineNumberText::DoubleText(c.value), c.text) << c.value;
        double back = -1.0;
        // Only the absence of a fault is checked, not the value, because fifteen digits don't
        // bring each double back exactly.
        EXPECT_EQ(OnlineNumberText::TryParseDouble(c.text, back), OnlineNumberText::RealFault::None) << c.text;
    }
    // The lowest 32-bit value is accepted and one past the highest is not. A text too long for a
    // wider integer must be refused too, not wrapped round.
    std::int32_t n = 0;
    EXPECT_TRUE(OnlineNumberText::TryParseInt32("-2147483648", n));
    EXPECT_EQ(n, std::numeric_limits<std::int32_t>::min());
    EXPECT_FALSE(OnlineNumberText::TryParseInt32("2147483648", n));
    EXPECT_FALSE(OnlineNumberText::TryParseInt32("99999999999999999999999", n));
    EXPECT_FALSE(OnlineNumberText::TryParseInt32("", n));
    EXPECT_FALSE(OnlineNumberText::TryParseInt32(" - 1", n));
    EXPECT_FALSE(OnlineNumberText::TryParseInt32("１", n)) << "only ASCII digits";
}

/*
 * Checks how a room member's status handles turn time, connection changes and its change log. The
 * tests build GameStatus values directly, drive them through their methods and then read the
 * public fields. Log entries carry the minute and second, so the fixture pins the clock at
 * 10:07:05. An entry reads type number, paifu index and minute:second, joined by bars, with a
 * tilde between entries. GetLog empties what it returns, so the order of the checks matters.
 */
#include <gtest/gtest.h>

#include "online/room/GameStatus.h"
#include "support/GameTestFixture.h"

using ServiceDefinition::ConnectType;
using ServiceDefinition::GameStatus;

namespace {

class GameStatusTest : public GameTestFixture {
protected:
    // The base SetUp runs first, and then the clock is pinned to the time that the expected log
    // texts rely on.
    void SetUp() override {
        GameTestFixture::SetUp();
        clock.Set(*platform::DateTime::FromParts(2026, 5, 1, 10, 7, 5));
    }
};

}  // namespace

TEST_F(GameStatusTest, ANewStatusIsEmptyAndInitLifeTimeFillsTheAllowances) {
    GameStatus s;
    EXPECT_EQ(s.connectType, ConnectType::Connect);
    EXPECT_TRUE(s.timeLimitCommand.empty());
    EXPECT_EQ(s.GetLog(), "");
    // A new status starts at index 0, while InitLifeTime below sets it to -1.
    EXPECT_EQ(s.paifuIndex, 0);
    // Dirties two fields first, so that the values after InitLifeTime show a real reset.
    s.isMyTurn = true;
    s.noResponseValue = 3;
    s.InitLifeTime();
    EXPECT_FALSE(s.isMyTurn);
    EXPECT_EQ(s.noResponseValue, 0);
    EXPECT_FLOAT_EQ(s.onePlayLifeTime, 3.0f);
    EXPECT_FLOAT_EQ(s.reserveLifeTime, 13.0f);
    EXPECT_EQ(s.paifuIndex, -1);
}

TEST_F(GameStatusTest, PassingTheTurnQuicklyEarnsReserveUpToTheCap) {
    // Time used is the 3 second allowance minus what is left. In the last row nothing was used, so
    // 12.5 plus one second would be 13.5 and is cut to 13.
    const struct {
        float left;      // onePlayLifeTime when the turn passes
        float reserve;   // before
        float expected;  // after
    } cases[] = {
        {0.5f, 5.0f, 5.0f},    // 2.5 s used: nothing
        {1.0f, 5.0f, 6.0f},    // 2.0 s used: one second back
        {3.0f, 12.5f, 13.0f},  // never above 13
    };
    for (const auto& c : cases) {
        GameStatus s;
        s.onePlayLifeTime = c.left;
        s.reserveLifeTime = c.reserve;
        s.SetTurn(false);
        EXPECT_FLOAT_EQ(s.reserveLifeTime, c.expected) << c.left;
    }
    // With 3 seconds left, a connected member would gain a second; a disconnected one stays at 5.
    GameStatus disconnected;
    disconnected.connectType = ConnectType::Disconnect;
    disconnected.onePlayLifeTime = 3.0f;
    disconnected.reserveLifeTime = 5.0f;
    disconnected.disconnectWaitTime = 2.0f;
    disconnected.SetTurn(false);
    EXPECT_FLOAT_EQ(disconnected.reserveLifeTime, 5.0f);
    disconnected.usedLifeTime = 1.0f;
    // Starting a turn clears the used time whatever the connection, but the wait time of 2
    // survives because this member is disconnected.
    disconnected.SetTurn(true);
    EXPECT_TRUE(disconnected.isMyTurn);
    EXPECT_FLOAT_EQ(disconnected.usedLifeTime, 0.0f);
    EXPECT_FLOAT_EQ(disconnected.onePlayLifeTime, 3.0f);
    EXPECT_FLOAT_EQ(disconnected.disconnectWaitTime, 2.0f) << "only a connected member's wait is cleared";
    // The default connection type is Connect, so here the same call does clear the wait.
    GameStatus connected;
    connected.disconnectWaitTime = 2.0f;
    connected.SetTurn(true);
    EXPECT_FLOAT_EQ(connected.disconnectWaitTime, 0.0f);
}

TEST_F(GameStatusTest, MissedAnswersSwitchAReadyMemberToNoResponseOnly) {
    GameStatus ready;
    ready.connectType = ConnectType::Ready;
    // The index is set before the switch because the log entry records it: 4 is NoResponse, 3 the
    // index and 7:5 the time without zero padding.
    ready.SetPaifuIndex(3);
    ready.AddNoResponseValue(6);
    EXPECT_EQ(ready.connectType, ConnectType::NoResponse);
    EXPECT_FLOAT_EQ(ready.disconnectWaitTime, 4.0f);
    EXPECT_EQ(ready.GetLog(), "4|3|7:5");
    EXPECT_EQ(ready.GetLog(), "") << "reading the log empties it";

    GameStatus counting;
    // Five misses stay one below the limit. The sixth arrives in a separate call, so the count
    // adds up across calls, and a member in Connect switches as well as one in Ready.
    counting.AddNoResponseValue(5);
    EXPECT_EQ(counting.connectType, ConnectType::Connect);
    counting.AddNoResponseValue(1);
    EXPECT_EQ(counting.connectType, ConnectType::NoResponse);
    EXPECT_EQ(GameStatus::NoResponseMax, 6);

    // A member already disconnected is left alone: the misses are not counted, no wait is set and
    // nothing is logged.
    GameStatus gone;
    gone.connectType = ConnectType::Disconnect;
    gone.AddNoResponseValue(6);
    EXPECT_EQ(gone.connectType, ConnectType::Disconnect);
    EXPECT_EQ(gone.noResponseValue, 0);
    EXPECT_FLOAT_EQ(gone.disconnectWaitTime, 0.0f);
    EXPECT_EQ(gone.GetLog(), "");
    counting.ResetNoResponseValue();
    EXPECT_EQ(counting.noResponseValue, 0);
}

TEST_F(GameStatusTest, OnlyChangesOffTheConnectReadyPairAreLogged) {
    GameStatus s;
    // Moves between Connect and Ready, and setting the same type again, leave the log empty.
    s.SetConnectType(ConnectType::Ready);
    s.SetConnectType(ConnectType::Connect);
    s.SetConnectType(ConnectType::Connect);
    EXPECT_EQ(s.GetLog(), "");
    s.SetPaifuIndex(12);
    s.SetConnectType(ConnectType::Disconnect);
    // Sixty seconds move the stamp from 7:5 to 8:5, so the two entries can be told apart by time
    // as well as by type.
    clock.Advance(60);
    s.SetConnectType(ConnectType::Comeback);
    EXPECT_EQ(s.GetLog(), "2|12|7:5~3|12|8:5");
    EXPECT_TRUE(s.IsConnect() == false && s.IsDisConnect() == false) << "Comeback is neither";
    s.SetConnectType(ConnectType::NoResponse);
    EXPECT_TRUE(s.IsDisConnect());
}

TEST_F(GameStatusTest, DisconnectRateAndLimitCommands) {
    GameStatus s;
    // With no control time there is no ratio to form, and the rate counts as clear.
    EXPECT_TRUE(s.IsDisconnectRateClear()) << "no time in play";
    s.controlTime = 100.0f;
    // 32 of 100 seconds is still clear and 33 is not, so the limit lies between those two ratios.
    s.disconnectTime = 32.0f;
    EXPECT_TRUE(s.IsDisconnectRateClear());
    s.disconnectTime = 33.0f;
    EXPECT_FALSE(s.IsDisconnectRateClear());
    // Commands are appended in call order; a second one does not replace the first.
    s.SetLimitCommand("a");
    s.SetLimitCommand("b");
    EXPECT_EQ(s.timeLimitCommand, (std::vector<std::string>{"a", "b"}));
    s.ResetLimitCommand();
    EXPECT_TRUE(s.timeLimitCommand.empty());
    s.SetIsConnect(true);
    EXPECT_TRUE(s.isConnect);
}

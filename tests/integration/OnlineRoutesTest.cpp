// The API server's online routes over real HTTP on 127.0.0.1: the online info with the room
// servers and the life check, the online user data, and the two life refills, read straight
// from the MessagePack replies.
#include <gtest/gtest.h>

#include <httplib.h>
#include <msgpack.hpp>

#include <string>

#include "ApiServer.h"
#include "backend/OnlineRules.h"
#include "backend/PlayerBackend.h"

namespace {

// Posts url-encoded forms to the server and reads the MessagePack replies by array position, so
// these tests pin the order of the fields on the wire. Player state is set directly in the
// server's player store and the clock is fixed at Now, which makes lives and times exact. The
// reply lives in the fixture's handle and the next Post replaces it, so each reply has to be read
// before another is asked for.
constexpr std::int64_t Now = 1'767'312'000;  // 2026-01-02 00:00:00 UTC

class OnlineRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(api.Start());
        api.SetServerTime(Now);
        api.AddUser(Id);
    }
    void TearDown() override { api.Stop(); }

    // Posts a form and keeps the decoded reply.
    const msgpack::object& Post(const std::string& route, const std::string& form) {
        httplib::Client client("127.0.0.1", api.Port());
        const auto response = client.Post(("/Redezoriv/" + route).c_str(), form, "application/x-www-form-urlencoded");
        EXPECT_TRUE(response);
        // EXPECT is used because ASSERT cannot return from a function with a result. Without a
        // response the body is empty, and unpack throws on that, which ends the test.
        body = response ? response->body : std::string();
        handle = msgpack::unpack(body.data(), body.size());
        return handle.get();
    }
    // Nothing is checked here: the object must be an array with more than i elements.
    static const msgpack::object& At(const msgpack::object& o, std::uint32_t i) { return o.via.array.ptr[i]; }
    // Element 1 of a user reply is the user array: life first, then the life anchor, then the
    // server time.
    static int Life(const msgpack::object& reply) { return At(At(reply, 1), 0).as<int>(); }
    // A timestamp extension (-1) in its 32-, 64- or 96-bit form, as unix seconds.
    static std::int64_t Seconds(const msgpack::object& timestamp) {
        EXPECT_EQ(timestamp.type, msgpack::type::EXT);
        // The expectation above does not stop the function, so a value of another type leaves here
        // before its extension fields are read.
        if (timestamp.type != msgpack::type::EXT || timestamp.via.ext.type() != -1) return -1;
        const auto* d = reinterpret_cast<const std::uint8_t*>(timestamp.via.ext.data());
        // Reads count bytes from the given offset, most significant first: the bytes 01 00 give (1
        // << 8) | 0 = 256.
        const auto big = [d](int from, int count) {
            std::uint64_t v = 0;
            for (int i = 0; i < count; ++i) v = (v << 8) | d[from + i];
            return v;
        };
        switch (timestamp.via.ext.size) {
            case 4: return static_cast<std::int64_t>(big(0, 4));
            // The low 34 bits are the seconds; the 30 bits above them hold nanoseconds and are
            // masked off.
            case 8: return static_cast<std::int64_t>(big(0, 8) & 0x3ffffffffULL);
            // The first four bytes are nanoseconds, so the seconds start at byte 4.
            case 12: return static_cast<std::int64_t>(big(4, 8));
            default: return -1;
        }
    }

    static constexpr const char* Id = "gid-routes-0001";
    testserver::ApiServer api;
    std::string body;
    msgpack::object_handle handle;
};

TEST_F(OnlineRoutesTest, OnlineInfoNamesRoomServersAndResumesOnlyAnUnfinishedMatch) {
    const auto& info = Post("Online/GetOnlineInfoList", std::string("success=0&generate_id=") + Id + "&select_racket=3_10_2");
    ASSERT_EQ(info.via.array.size, 9u);
    EXPECT_EQ(At(info, 0).as<std::string>(), "");
    EXPECT_EQ(At(info, 1).via.array.size, 1u);
    EXPECT_EQ(At(At(At(info, 1), 0), 2).as<int>(), 9);
    EXPECT_EQ(At(info, 2).as<int>(), 0);
    EXPECT_EQ(At(info, 3).as<int>(), 0);
    EXPECT_GT(At(info, 4).as<int>(), 0);
    EXPECT_GT(At(info, 5).as<int>(), 0);
    EXPECT_EQ(At(At(info, 7), 0).as<int>(), 300);
    // Element 8 is 1 for this known player and 0 for the blank id at the end of the test.
    EXPECT_EQ(At(info, 8).as<int>(), 1);
    EXPECT_EQ(api.Players()->Find(Id)->selectRacket, "3_10_2");

    api.Players()->Update(Id, [](testserver::OnlinePlayer& p) {
        p.unfinishedMatch = true;
        p.openRoom = true;
    });
    const auto& running = Post("Online/GetOnlineInfoList", std::string("success=0&generate_id=") + Id + "&select_racket=");
    EXPECT_EQ(At(running, 2).as<int>(), 1);
    EXPECT_EQ(At(running, 3).as<int>(), 1);
    // Only the match flag is cleared. Element 2 falls back to 0 while element 3 stays 1, which
    // shows that each follows its own flag.
    api.Players()->Update(Id, [](testserver::OnlinePlayer& p) { p.unfinishedMatch = false; });
    const auto& finished = Post("Online/GetOnlineInfoList", std::string("success=0&generate_id=") + Id + "&select_racket=");
    EXPECT_EQ(At(finished, 2).as<int>(), 0);
    EXPECT_EQ(At(finished, 3).as<int>(), 1);

    // A blank id still gets a full reply, but with nil where the player's life data would be.
    const auto& stranger = Post("Online/GetOnlineInfoList", "success=0&generate_id=&select_racket=");
    EXPECT_EQ(At(stranger, 7).type, msgpack::type::NIL);
    EXPECT_EQ(At(stranger, 8).as<int>(), 0);
}

TEST_F(OnlineRoutesTest, UserDataCarriesLifeAnchorAndServerTime) {
    // 250 seconds have passed since the anchor and two lives come back, one per 100 seconds: 100 +
    // 2 = 102. The anchor moves by 200 seconds to Now - 50, so the 50 seconds left over still
    // count towards the next life.
    api.Players()->Update(Id, [](testserver::OnlinePlayer& p) {
        p.life = 100;
        p.lifeAnchor = Now - 250;
    });
    const auto& reply = Post("OnlineUser/GetOnlineUserData", std::string("generate_id=") + Id);
    ASSERT_EQ(At(reply, 0).as<std::string>(), "");
    // Two whole periods came back; the anchor moved forward by them.
    EXPECT_EQ(Life(reply), 102);
    EXPECT_EQ(Seconds(At(At(reply, 1), 1)), Now - 50);
    EXPECT_EQ(Seconds(At(At(reply, 1), 2)), Now);
    EXPECT_EQ(At(reply, 2).via.array.size, 5u);
    EXPECT_NE(At(Post("OnlineUser/GetOnlineUserData", "generate_id=gid-nobody"), 0).as<std::string>(), "");
}

TEST_F(OnlineRoutesTest, VideoRefillGrantsTheServersOwnHundredFiveTimesADay) {
    // The anchor is set to Now so that no life comes back through time and the sums below come
    // from the refills alone.
    api.Players()->Update(Id, [](testserver::OnlinePlayer& p) {
        p.life = 40;
        p.lifeAnchor = Now;
    });
    // The posted 9999 is ignored and 100 is granted: 40 + 100 = 140.
    const auto& first = Post("OnlineUser/AddRecoveryLife", std::string("generate_id=") + Id + "&recoveryValue=9999");
    EXPECT_EQ(At(first, 0).as<std::string>(), "");
    EXPECT_EQ(Life(first), 140);
    // Refills two to five: 140 goes to 240, then stops at the cap of 300. The last two are
    // accepted although life is already full, and they still use up the day's count, so the sixth
    // is refused.
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(At(Post("OnlineUser/AddRecoveryLife", std::string("generate_id=") + Id + "&recoveryValue=100"), 0).as<std::string>(), "") << i;
    EXPECT_EQ(api.Players()->Find(Id)->life, 300);
    EXPECT_NE(At(Post("OnlineUser/AddRecoveryLife", std::string("generate_id=") + Id + "&recoveryValue=100"), 0).as<std::string>(), "");
    // A new server day allows five more.
    api.SetServerTime(Now + 86400);
    EXPECT_EQ(At(Post("OnlineUser/AddRecoveryLife", std::string("generate_id=") + Id + "&recoveryValue=100"), 0).as<std::string>(), "");
}

TEST_F(OnlineRoutesTest, DiamondRefillFillsLifeAndErrorCodesAreTaken) {
    api.Players()->Update(Id, [](testserver::OnlinePlayer& p) {
        p.life = 10;
        p.lifeAnchor = Now;
    });
    // Life goes from 10 straight to the cap of 300, whatever was missing.
    const auto& filled = Post("OnlineUser/MaxRecoveryLife", std::string("generate_id=") + Id);
    EXPECT_EQ(Life(filled), 300);
    EXPECT_EQ(Seconds(At(At(filled, 1), 1)), Now);
    const auto& posted = Post("ErrorCode/InsertErrorCode", std::string("generate_id=") + Id + "&error_code=E12");
    EXPECT_EQ(At(posted, 0).as<std::string>(), "");
    EXPECT_EQ(api.Journal("ErrorCode/InsertErrorCode").size(), 1u);
}

}  // namespace

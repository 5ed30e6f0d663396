// The local API server's replies read as a strict peer reads them: every route's reply is one
// MessagePack value whose texts are UTF-8 and whose integers are in their shortest form; an
// error reply carries every position of its record; ranking points cannot overflow; a name
// that is not UTF-8 is refused and a free text has its invalid sequences replaced.
#include <gtest/gtest.h>

#include <httplib.h>
#include <msgpack.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ApiServer.h"
#include "ReplyWriter.h"
#include "StrictMessagePack.h"
#include "Utf8Text.h"

namespace {

using testserver::ApiServer;

// Checks the server's replies from two sides. The fixture starts an ApiServer for each of its
// tests, posts forms to it through Post, and reads the bytes back either strictly through
// StrictCount or as values through Decoded. State that a route needs is put straight into the
// server or posted first, and several tests then compare the server's own records with the reply.
// The two plain tests at the end use no server: they run the UTF-8 and integer helpers on values
// at the edges of their ranges.
constexpr const char* Player = "0123456789abcdef0123456789abcdef";

class ServerRepliesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test posts to a
        // server that did not start.
        ASSERT_TRUE(server.Start());
        server.Accounts().SetHashIterations(1000);
        // 1767312000 is 2026-01-02 00:00:00 UTC; the fixed clock keeps replies from depending on
        // the day the test runs.
        server.SetServerTime(1'767'312'000);
        server.AddUser(Player);
    }
    void TearDown() override { server.Stop(); }

    // Posts the form; the reply's bytes.
    std::string Post(const std::string& route, const std::string& form) {
        httplib::Client client("127.0.0.1", server.Port());
        const auto response = client.Post(("/Redezoriv/" + route).c_str(), form, "application/x-www-form-urlencoded");
        EXPECT_TRUE(response) << route;
        // The expectation above records a failed connection but does not stop the test, so the
        // empty text keeps a missing response from being dereferenced.
        return response ? response->body : std::string();
    }

    // The reply read strictly: its top-level count, or -1 (and a failure) when it is refused.
    long long StrictCount(const std::string& route, const std::string& form) {
        const std::string body = Post(route, form);
        std::string why;
        long long count = -1;
        EXPECT_TRUE(StrictMessagePack::Read(body, why, count)) << route << ": " << why;
        return count;
    }

    // Decodes the reply with the ordinary msgpack library, for tests that look at values rather
    // than encoding. Without a reference function, unpack copies texts into the zone the handle
    // owns, so the result outlives the local body; the handle itself must stay alive while its
    // objects are read. A malformed or empty body makes unpack throw, which fails the test.
    msgpack::object_handle Decoded(const std::string& route, const std::string& form) {
        const std::string body = Post(route, form);
        return msgpack::unpack(body.data(), body.size());
    }

    ApiServer server;
};

// Fills the server with a record, a present, a ranking post and an account, then sends one
// well-formed form to each route in the table. Some routes spell the player's field generate_id
// and others generateId, hence the two prefixes.
TEST_F(ServerRepliesTest, EveryRouteAnswersWhatAStrictReaderTakes) {
    const std::string id = std::string("generate_id=") + Player;
    const std::string camel = std::string("generateId=") + Player;
    // Some state first, so the lists the replies carry are not empty.
    server.SetOnlineRecord(Player, 1620, 12, 3, 20);
    // 4'102'444'800 is 2100-01-01 00:00:00 UTC: past the signed 32-bit top of 2147483647, yet
    // still within an unsigned 32-bit integer.
    server.AddPresent(Player, {5, 1, 300, "ようこそ", 0, 4'102'444'800});
    // The user name is two katakana in percent-encoded UTF-8, and 70000 is just past 65535, so it
    // no longer fits 16 bits.
    ASSERT_EQ(StrictCount("Ranking/RankingPointAd", id + "&user_name=%E3%83%AA%E3%83%B3&password=&get_point=70000&debug=0"), 1);
    // This makes the account rin01 that the CheckName and LoadFromNameAndPassword rows below refer
    // to, so it has to succeed before the table runs.
    ASSERT_EQ(StrictCount("Takeover/InsertData", camel + "&name=rin01&password=pw123456&data=%7B%7D&savedata_ver=1"), 6);
    // The rows run in this order against one server, so what a row changes is there for those
    // after it. The present list, for example, is asked for before GetPresent names present 5.
    const std::vector<std::pair<const char*, std::string>> routes = {
        {"User/Register", "language=Japanese&appVer=1.0&model=test"},
        {"User/Login", camel},
        {"UserData/Login", id},
        {"UserData/LoginGetSend", id},
        {"Ranking/RankingCheck2", id + "&secret=0&password="},
        {"Ranking/RateRewardCheck", id},
        {"Ranking/GetRateRanking", id + "&season=1&type=0"},
        {"Present/LoadPresentList", camel},
        {"Present/GetPresent", camel + "&presentId=5"},
        {"Present/LoadPresentHistoryList", camel},
        {"RedezorivUser/GetNews", id},
        {"RedezorivUser/GetNotificationOne", id},
        {"RedezorivUser/GetRecordOnlineData", id},
        {"RedezorivUser/IconUpdate", id + "&icon=4"},
        {"RedezorivUser/UpdateUserData", id + "&life=250&select_racket=1_1_1"},
        {"Online/GetOnlineInfoList", id + "&select_racket=1_1_1"},
        {"OnlineUser/GetOnlineUserData", id},
        {"OnlineUser/AddRecoveryLife", id + "&recoveryValue=100"},
        {"OnlineUser/MaxRecoveryLife", id},
        {"General/GetGeneralList", id},
        {"Incentive/GetIncentiveList", id},
        {"Takeover/CheckName", "name=rin01"},
        {"Takeover/LoadFromNameAndPassword", camel + "&name=rin01&password=pw123456&savedata_ver=1"},
        {"Takeover/SaveBeforeTakeOver", id + "&data=%7B%7D&savedata_ver=1"},
        {"TakeOverUser/InsertTakeOverUser", id + "&language=Japanese&appVer=1.0&model=test"},
        {"GameHistory/InsertVideo", id},
        {"History/InsertError", "spot=1&userId=x&error=boom"},
        {"FeedBack/Send", id + "&text=good"},
        {"ErrorCode/InsertErrorCode", id + "&code=E13"},
    };
    for (const auto& [route, form] : routes) {
        SCOPED_TRACE(route);
        // At least one position is required: a refused reply counts as -1 and an empty array as 0,
        // and both fail. The expectation is not fatal, so the remaining routes are still tried.
        EXPECT_GE(StrictCount(route, form), 1);
    }
}

// Sends each route a form it must turn down and compares the number of top-level positions with
// the size of that route's full record. A client that reads by position then finds the same shape
// on failure as on success.
TEST_F(ServerRepliesTest, AnErrorReplyCarriesEveryPositionOfItsRecord) {
    struct Case {
        const char* route;
        std::string form;
        long long positions;
    };
    const std::string nobody = "generate_id=nobody";
    // The first row is turned down with a language text of 70 * 1024 = 71680 characters; most
    // others name a player or account that was not made. The last row asks for a route that does
    // not exist and still expects one position.
    const std::vector<Case> cases = {
        {"User/Register", "language=" + std::string(70 * 1024, 'x'), 2},
        {"User/Login", "generateId=nobody", 2},
        {"UserData/Login", nobody, 2},
        {"Ranking/RankingPointAd", nobody + "&get_point=1", 1},
        {"Ranking/RankingCheck2", nobody, 5},
        {"Ranking/RateRewardCheck", nobody, 5},
        {"Ranking/GetRateRanking", nobody, 3},
        {"Present/LoadPresentList", "generateId=nobody", 2},
        {"Present/LoadPresentHistoryList", "generateId=nobody", 2},
        {"Present/GetPresent", "generateId=nobody&presentId=1", 1},
        {"RedezorivUser/IconUpdate", nobody + "&icon=2", 1},
        {"RedezorivUser/GetRecordOnlineData", nobody, 2},
        {"RedezorivUser/UpdateUserData", nobody, 1},
        {"OnlineUser/GetOnlineUserData", nobody, 3},
        {"OnlineUser/MaxRecoveryLife", nobody, 3},
        {"Takeover/LoadFromNameAndPassword", "name=nobody&password=x", 6},
        {"Takeover/SaveBeforeTakeOver", "data=x", 1},
        {"TakeOverUser/InsertTakeOverUser", "language=x", 1},
        {"Nothing/Here", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        EXPECT_EQ(StrictCount(c.route, c.form), c.positions);
        // The form is posted a second time for decoding, so a case has to give the same answer
        // when repeated.
        const auto reply = Decoded(c.route, c.form);
        // The array member of the msgpack union may be read only when the type is ARRAY, so a
        // mismatch ends the test here.
        ASSERT_EQ(reply.get().type, msgpack::type::ARRAY);
        // Position 0 holds the error text; an accepted request leaves it empty, as the ranking
        // test below relies on.
        EXPECT_NE(reply.get().via.array.ptr[0].as<std::string>(), "") << "an error text";
    }
}

// Seeds a standing, posts get_point as raw text and reads the standing back. A refused post must
// leave both totals as they were, and an accepted one adds to both but stops at 2147483647.
TEST_F(ServerRepliesTest, RankingPointsAreRefusedOutsideThirtyTwoBitsAndTotalsSaturate) {
    struct Case {
        const char* name;
        std::int64_t before;
        const char* getPoint;
        bool refused;
        std::int64_t after;
    };
    // For the third row, 2147483000 + 1000 = 2147484000 is above 2147483647, so the total stays at
    // that top. In the fourth, 1 + 9223372036854775807 would overflow a signed 64-bit sum, so the
    // value has to be refused before any adding.
    const std::vector<Case> cases = {
        {"a plain post", 0, "120", false, 120},
        {"the largest post", 0, "2147483647", false, 2147483647},
        {"a sum past the top stops there", 2147483000, "1000", false, 2147483647},
        {"the top of 64 bits", 1, "9223372036854775807", true, 1},
        {"one past 32 bits", 1, "2147483648", true, 1},
        {"negative", 5, "-1", true, 5},
        {"no number", 5, "many", true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Store().Transaction([&] {
            testserver::Backend::RankingRow row;
            // Both totals start from the same number and the row is written anew each round, so no
            // case depends on the one before it.
            row.points = row.seasonPoints = c.before;
            row.posted = true;
            server.Store().PutRankingRow(Player, row);
        });
        const auto reply = Decoded("Ranking/RankingPointAd",
                                   std::string("generate_id=") + Player + "&user_name=rin&get_point=" + c.getPoint);
        // An empty error text means accepted, so emptiness must be the opposite of refused.
        EXPECT_EQ(reply.get().via.array.ptr[0].as<std::string>().empty(), !c.refused);
        const auto standing = server.RankingOf(Player);
        // The standing is dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(standing);
        EXPECT_EQ(standing->points, c.after);
        EXPECT_EQ(standing->seasonPoints, c.after);
    }
}

// Shows the two treatments side by side: identifying names are turned down with an error that
// names the field, while a save text is accepted after mending. The last part puts a broken name
// into the store directly, to test the way out instead of the way in.
TEST_F(ServerRepliesTest, ANameThatIsNotUtf8IsRefusedAndAFreeTextIsMended) {
    const std::string id = std::string("generate_id=") + Player;
    // A ranking name: refused, nothing posted.
    auto reply = Decoded("Ranking/RankingPointAd", id + "&user_name=Rin%FF&get_point=10");
    EXPECT_EQ(reply.get().via.array.ptr[0].as<std::string>(), "not UTF-8: user_name");
    // Either no standing at all or one that is not marked as posted satisfies this, since both
    // mean that the points were not taken.
    EXPECT_FALSE(server.RankingOf(Player) && server.RankingOf(Player)->posted);
    // An account ID: refused, no account made.
    reply = Decoded("Takeover/InsertData", std::string("generateId=") + Player + "&name=a%C0%AFb&password=pw&data=x");
    // %C0%AF is an overlong encoding of a slash, which UTF-8 forbids. The first invalid field is
    // the one the error names.
    EXPECT_EQ(reply.get().via.array.ptr[0].as<std::string>(), "not UTF-8: name");
    EXPECT_EQ(server.Accounts().Count(), 0u);
    // A save text: kept with U+FFFD in place of the broken bytes, and sent back as valid UTF-8.
    reply = Decoded("Takeover/InsertData",
                    std::string("generateId=") + Player + "&name=rin02&password=pw&data=%7B%22a%22%3A%22x%ED%A0%80y%22%7D");
    // The account exists only if the insert was accepted, so this must hold before ByName is
    // dereferenced below.
    ASSERT_EQ(reply.get().via.array.ptr[0].as<std::string>(), "");
    // The three bytes ED A0 80 encode the surrogate U+D800 and together become one U+FFFD (EF BF
    // BD), not three; the x and y around them stay.
    EXPECT_EQ(server.Accounts().ByName("rin02")->data, "{\"a\":\"x\xef\xbf\xbdy\"}");
    // A name kept before the server checked its input still goes out as valid UTF-8.
    server.Store().Transaction([&] {
        testserver::Backend::RankingRow row;
        // 0xC3 announces a two-byte character whose second byte is absent. Writing the row through
        // the store skips the check the ranking route makes on user_name.
        row.name = "old\xc3";
        row.points = 5;
        row.posted = true;
        server.Store().PutRankingRow(Player, row);
    });
    EXPECT_EQ(StrictCount("Ranking/RankingCheck2", id + "&secret=0&password="), 5);
}

// Runs the check and the mending on the same texts, so the two have to agree on what counts as
// valid. Valid text must come back unchanged.
TEST(Utf8Text, InvalidSequencesAreFoundAndReplaced) {
    struct Case {
        const char* name;
        std::string text;
        bool valid;
        std::string mended;
    };
    const std::string r = "\xef\xbf\xbd";
    // A bad lead byte and the continuation bytes after it collapse into one mark, while the next
    // ordinary character is kept: E3 83 z becomes U+FFFD and z. F4 90 80 80 would decode to
    // U+110000, one past the last code point. When adding rows, remember that a hex escape
    // swallows every hex digit after it, so the letters that follow one here are y and z.
    const std::vector<Case> cases = {
        {"ascii", "abc", true, "abc"},
        {"kana", "\xe3\x83\xaa\xe3\x83\xb3", true, "\xe3\x83\xaa\xe3\x83\xb3"},
        {"four bytes", "\xf0\x9f\x8f\xb8", true, "\xf0\x9f\x8f\xb8"},
        {"a stray continuation", "a\x80z", false, "a" + r + "z"},
        {"a lone lead at the end", "ab\xe3", false, "ab" + r},
        {"an overlong slash", "\xc0\xaf", false, r},
        {"an overlong three-byte form", "\xe0\x80\xaf", false, r},
        {"a surrogate", "\xed\xa0\x80", false, r},
        {"above U+10FFFF", "\xf4\x90\x80\x80", false, r},
        {"a cut sequence then text", "\xe3\x83z", false, r + "z"},
        {"0xff", "x\xffy", false, "x" + r + "y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(testserver::IsValidUtf8(c.text), c.valid);
        EXPECT_EQ(testserver::ValidUtf8(c.text), c.mended);
        // Mended text must itself pass the check, whatever went in.
        EXPECT_TRUE(testserver::IsValidUtf8(testserver::ValidUtf8(c.text)));
    }
}

// Compares the exact bytes, then has both readers take them, so a wrong width and a wrong value
// each show up.
TEST(ReplyWriter, IntegersTakeTheirShortestForm) {
    // The rows sit on both sides of each change of width. 127 and -32 are the last values that fit
    // the single byte; 128 takes cc and -33 takes d0. Non-negative values use the unsigned forms
    // cc to cf and negative ones the signed forms d0 to d3, so 128 is cc 80 and needs no 16-bit
    // form. The last row subtracts 1LL so that the sum is done in 64 bits; in 32 bits it would
    // overflow.
    const std::vector<std::pair<std::int64_t, std::vector<std::uint8_t>>> cases = {
        {0, {0x00}},
        {127, {0x7f}},
        {128, {0xcc, 0x80}},
        {255, {0xcc, 0xff}},
        {256, {0xcd, 0x01, 0x00}},
        {65535, {0xcd, 0xff, 0xff}},
        {65536, {0xce, 0x00, 0x01, 0x00, 0x00}},
        {4294967295LL, {0xce, 0xff, 0xff, 0xff, 0xff}},
        {4294967296LL, {0xcf, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}},
        {-1, {0xff}},
        {-32, {0xe0}},
        {-33, {0xd0, 0xdf}},
        {-128, {0xd0, 0x80}},
        {-129, {0xd1, 0xff, 0x7f}},
        {-32768, {0xd1, 0x80, 0x00}},
        {-32769, {0xd2, 0xff, 0xff, 0x7f, 0xff}},
        {std::numeric_limits<std::int32_t>::min(), {0xd2, 0x80, 0x00, 0x00, 0x00}},
        {std::numeric_limits<std::int32_t>::min() - 1LL, {0xd3, 0xff, 0xff, 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff}},
    };
    for (const auto& [value, bytes] : cases) {
        SCOPED_TRACE(value);
        // A new writer for each value keeps the bytes of earlier rows out of the comparison.
        testserver::ReplyWriter w;
        w.Int(value);
        EXPECT_EQ(w.Bytes(), bytes);
        std::string why;
        long long count = 0;
        EXPECT_TRUE(StrictMessagePack::Read(w.Body(), why, count)) << why;
        // The round trip through the ordinary library confirms the sign as well: ff has to come
        // back as -1, not 255.
        EXPECT_EQ(msgpack::unpack(w.Body().data(), w.Body().size()).get().as<std::int64_t>(), value);
    }
}

}  // namespace

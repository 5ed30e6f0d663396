// The ranking calls over real HTTP on 127.0.0.1 against the local API server: the forms as
// the server receives them, the decoded replies, the guard without a player and the failures.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LoopbackApiFixture.h"
#include "data/SaveData.h"
#include "match/controller/GameController.h"
#include "server/RankingCommunication.h"

namespace {

using testserver::Fault;
using testserver::Fields;

// Runs the ranking calls against the test server and checks both ends: the forms in the server's
// journal, and the replies or failures handed to the callbacks. The calls take id, name and
// password from the device's store, so a test first calls Become, and calling it again switches
// the device to another player while the server keeps the earlier ones. PostPoints and Rankings
// turn the asynchronous calls into blocking ones by running frames until a callback has set a
// flag.
class RankingCallsTest : public LoopbackApiFixture {
protected:
    // A registered player with a name and ranking password, made current on this device.
    void Become(const std::string& id, const std::string& name, const std::string& password) {
        // The id must be known on both sides: a stored id that the server lacks is answered with
        // "no such user", as the failure cases below show.
        server.AddUser(id);
        StoreId(id);
        SaveData::SetUserName(name);
        SaveData::SetRankingPassword(password);
    }

    void PostPoints(int points) {
        bool answered = false;
        // The failure callback sets the flag too, so a refused post is reported at once and does
        // not wait for the frame limit.
        RankingCommunication::RankingPointAd(
            points, [&](auto) { answered = true; }, [&] { ADD_FAILURE() << "points post failed"; answered = true; });
        // An ASSERT in a helper leaves only the helper; the calling test goes on after a post that
        // was never answered.
        ASSERT_TRUE(FramesUntil([&] { return answered; }));
    }

    std::shared_ptr<RankingJson2> Rankings(bool secret) {
        std::shared_ptr<RankingJson2> reply;
        bool failed = false;
        RankingCommunication::RackingCheck(secret, [&](auto r) { reply = r; }, [&] { failed = true; });
        // Either outcome ends the wait. After a failure the result is null, which is why callers
        // assert on it before reading any list.
        EXPECT_TRUE(FramesUntil([&] { return reply || failed; }));
        EXPECT_FALSE(failed);
        return reply;
    }

    static std::vector<std::string> Names(const RankingJson2::RankingList& list) {
        std::vector<std::string> names;
        // An absent list and an empty one both give an empty vector here, so a test that must tell
        // them apart looks at the optional itself.
        if (!list) return names;
        // A row becomes "name:points", such as "Ben:500"; a row without a name shows "?" and a
        // null row "nil", so a bad row shows up in the comparison and is not dereferenced.
        for (const auto& row : *list) names.push_back(row ? row->user_name.value_or("?") + ":" + std::to_string(row->getpoint) : "nil");
        return names;
    }
};

TEST_F(RankingCallsTest, EveryCallPostsItsFormFieldsInOrder) {
    Become("rank-id-0001", "シャトル", "club7");
    device.appVersion = "2.0.1";
    struct Case {
        const char* route;
        std::function<void()> send;
        Fields fields;
    };
    // The season text with its slashes, spaces, colons and "&" has to be escaped in the form: a
    // bare "&" would end the field early and the journal would show a different value.
    const Case cases[] = {
        {"Ranking/RankingCheck2", [] { RankingCommunication::RackingCheck(true); },
         {{"generate_id", "rank-id-0001"}, {"password", "club7"}, {"secret", "1"}}},
        {"Ranking/RankingCheck2", [] { RankingCommunication::RackingCheck(false); },
         {{"generate_id", "rank-id-0001"}, {"password", "club7"}, {"secret", "0"}}},
        {"Ranking/RankingPointAd", [] { RankingCommunication::RankingPointAd(0); },
         {{"generate_id", "rank-id-0001"}, {"user_name", "シャトル"}, {"get_point", "0"}, {"password", "club7"},
          {"debug", "0"}, {"app_ver", "2.0.1"}, {"platform", "0"}}},
        {"Ranking/RankingPointAd", [] { RankingCommunication::RankingPointAd(1250); },
         {{"generate_id", "rank-id-0001"}, {"user_name", "シャトル"}, {"get_point", "1250"}, {"password", "club7"},
          {"debug", "0"}, {"app_ver", "2.0.1"}, {"platform", "0"}}},
        {"Ranking/RateRewardCheck", [] { RankingCommunication::RateRewardCheck(); }, {{"generate_id", "rank-id-0001"}}},
        {"Ranking/GetRateRanking", [] { RankingCommunication::GetRateRanking("2026/01/01 0:00:00 & more", 1); },
         {{"generate_id", "rank-id-0001"}, {"season", "2026/01/01 0:00:00 & more"}, {"type", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        // Some cases share a route, so the journal is emptied before each one; otherwise the
        // second case would find two entries.
        server.ClearJournal();
        c.send();
        ASSERT_TRUE(AllRequestsDone());
        const auto journal = server.Journal(c.route);
        ASSERT_EQ(journal.size(), 1u);
        // The fields are a sequence of pairs, so this compares their order as well as their names
        // and values.
        EXPECT_EQ(journal[0].fields, c.fields);
        EXPECT_EQ(journal[0].contentType, "application/x-www-form-urlencoded");
    }
}

// With the game's debug switch on, points above 0 stay home; 0 points (the name and password
// registration) still go out, carrying the switch.
TEST_F(RankingCallsTest, TheDebugSwitchHoldsBackPointsButNotTheRegistration) {
    Become("rank-id-0003", "Debug", "club");
    struct Case {
        bool debug;
        int points;
        bool sent;
    };
    // Of the four combinations only debug on with points above 0 is held back; 40 points go out
    // with debug off, and 0 points go out either way.
    const Case cases[] = {{false, 0, true}, {false, 40, true}, {true, 0, true}, {true, 40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.debug ? "debug on, " : "debug off, ") + std::to_string(c.points) + " points");
        GameController::IsDebug = c.debug;
        server.ClearJournal();
        // Both callbacks raise the same counter: a post that is sent must end in exactly one of
        // them, and one held back must end in neither.
        int callbacks = 0;
        RankingCommunication::RankingPointAd(c.points, [&](auto) { ++callbacks; }, [&] { ++callbacks; });
        ASSERT_TRUE(AllRequestsDone());
        const auto journal = server.Journal("Ranking/RankingPointAd");
        ASSERT_EQ(journal.size(), c.sent ? 1u : 0u);
        EXPECT_EQ(callbacks, c.sent ? 1 : 0);
        if (c.sent) {
            EXPECT_EQ(journal[0].fields.at(4), (std::pair<std::string, std::string>{"debug", c.debug ? "1" : "0"}));
        }
    }
}

TEST_F(RankingCallsTest, AnEmptyRankingPasswordIsStillSent) {
    Become("rank-id-0002", "a", "");
    RankingCommunication::RackingCheck(true);
    ASSERT_TRUE(AllRequestsDone());
    // The password keeps its place as the second field even when empty; it is not left out of the
    // form.
    EXPECT_EQ(server.Journal("Ranking/RankingCheck2").at(0).fields.at(1), (std::pair<std::string, std::string>{"password", ""}));
}

TEST_F(RankingCallsTest, WithoutAGeneratedIdNothingIsSentAndNoCallbackRuns) {
    int callbacks = 0;
    // Generic, because the four calls hand over different reply types.
    const auto any = [&](auto) { ++callbacks; };
    const auto fail = [&] { ++callbacks; };
    RankingCommunication::RackingCheck(false, any, fail);
    RankingCommunication::RankingPointAd(0, any, fail);
    RankingCommunication::RateRewardCheck(any, fail);
    RankingCommunication::GetRateRanking("2026/01/01", 1, any, fail);
    // Checked straight after the calls, before a frame runs: the guard must stop them before a
    // request is started, not let one start and then drop it.
    EXPECT_EQ(QM3::Mvc::Core::RequestRunner::Instance().Running(), 0u);
    // Gives a callback put off to a later frame the chance to show up before the counter is read.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(server.Journal().empty());
}

TEST_F(RankingCallsTest, PointRankingsComeBackOrderedWithThePlayersOwnRows) {
    Become("id-a", "Aki", "club");
    PostPoints(300);
    Become("id-b", "Ben", "other");
    PostPoints(500);
    Become("id-c", "Chie", "club");
    PostPoints(0);  // registers the name only
    PostPoints(120);
    // Chie's 120 points fall before the new season and her 40 after it, so her total is 120 + 40 =
    // 160 while her season score is 40. Posting the 40 earlier would leave the season at 0.
    server.StartNewSeason();
    PostPoints(40);

    const auto all = Rankings(false);
    ASSERT_TRUE(all);
    EXPECT_EQ(Names(all->rankingAll), (std::vector<std::string>{"Ben:500", "Aki:300", "Chie:160"}));
    // Players without points in the new season stay listed with 0.
    EXPECT_EQ(Names(all->rankingSeason), (std::vector<std::string>{"Chie:40", "Aki:0", "Ben:0"}));
    ASSERT_TRUE(all->userDate && all->userDateSeason);
    EXPECT_EQ(all->userDate->getpoint, 160);
    EXPECT_EQ(all->userDate->myData, 1);
    EXPECT_EQ(all->userDateSeason->getpoint, 40);
    std::vector<int> mine;
    for (const auto& row : *all->rankingAll) mine.push_back(row->myData);
    // The device is Chie's since the last Become, so only her row, the third, is marked as the
    // player's own.
    EXPECT_EQ(mine, (std::vector<int>{0, 0, 1}));

    // Among the players who share the ranking password.
    const auto group = Rankings(true);
    ASSERT_TRUE(group);
    // Ben has the password "other" and drops out, although he leads the full list.
    EXPECT_EQ(Names(group->rankingAll), (std::vector<std::string>{"Aki:300", "Chie:160"}));
    EXPECT_EQ(server.RankingOf("id-c")->name, "Chie");
}

TEST_F(RankingCallsTest, APlayerWhoNeverPostedHasNoOwnRow) {
    Become("id-new", "New", "");
    const auto reply = Rankings(false);
    ASSERT_TRUE(reply);
    ASSERT_TRUE(reply->rankingAll);
    // Being registered is not enough to be ranked: the list is there but empty, and both own rows
    // are null.
    EXPECT_TRUE(reply->rankingAll->empty());
    EXPECT_EQ(reply->userDate, nullptr);
    EXPECT_EQ(reply->userDateSeason, nullptr);
}

TEST_F(RankingCallsTest, TheSeasonRewardIsReportedOnce) {
    Become("id-r", "Rei", "");
    server.SetSeasonReward("id-r", {250, 3, 12});
    std::vector<std::shared_ptr<RateRankingRewardJson>> replies;
    for (int i = 0; i < 2; ++i) {
        RankingCommunication::RateRewardCheck([&](auto r) { replies.push_back(r); });
        // The first answer must be in before the second call goes out, as the test is about what
        // the server says after it has reported the reward once.
        ASSERT_TRUE(AllRequestsDone());
    }
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0]->get_diamond, 250);
    EXPECT_EQ(replies[0]->reset_check_value, 3);
    EXPECT_EQ(replies[0]->ranking_num, 12);
    EXPECT_EQ(replies[0]->season_change, 1);
    EXPECT_EQ(replies[1]->season_change, 0);
    EXPECT_EQ(replies[1]->get_diamond, 0);
}

TEST_F(RankingCallsTest, TheRateRankingListsPlayersByRate) {
    Become("id-x", "Xu", "");
    server.SetOnlineRecord("id-x", 1510, 12, 3);
    // Added with AddUser and not Become, so the device stays with id-x, whose row must then be the
    // marked one in second place.
    server.AddUser("id-y");
    server.SetOnlineRecord("id-y", 1720, 40, 5);
    std::shared_ptr<RateRankingJson> reply;
    RankingCommunication::GetRateRanking("2026/01/01 0:00:00", 1, [&](auto r) { reply = r; });
    ASSERT_TRUE(FramesUntil([&] { return reply != nullptr; }));
    ASSERT_TRUE(reply->rateRankingDtoList);
    ASSERT_EQ(reply->rateRankingDtoList->size(), 2u);
    EXPECT_EQ((*reply->rateRankingDtoList)[0]->getpoint, 1720);
    EXPECT_EQ((*reply->rateRankingDtoList)[0]->count_win, 40);
    EXPECT_EQ((*reply->rateRankingDtoList)[1]->myData, 1);
    ASSERT_TRUE(reply->userData);
    EXPECT_EQ(reply->userData->getpoint, 1510);
    EXPECT_EQ(reply->userData->icon, 3);
}

TEST_F(RankingCallsTest, FailuresReachTheFailureCallbackOnly) {
    struct Case {
        const char* name;
        Fault fault;
        bool registered;
        const char* logged;
    };
    // Each kind of failure is told apart by its log text. The garbage case pins only the
    // "\nError:" prefix and leaves the rest of the message open.
    const Case cases[] = {
        {"error text", {Fault::Kind::ErrorText, "ranking closed"}, true, "\nError:ranking closed"},
        {"unknown player", {}, false, "\nError:no such user"},
        {"server error", {Fault::Kind::ServerError500, "boom"}, true, "ResponseCode:500"},
        {"not MessagePack", {Fault::Kind::Garbage}, true, "\nError:"},
        {"nil body", {Fault::Kind::NilBody}, true, "the reply is nil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed between cases: the "\nError:" expected for garbage is also the start of earlier
        // cases' messages, so an old entry would satisfy it.
        log.Clear();
        server.ClearFaults();
        // An id of its own for each case keeps the unknown player unknown, whatever the other
        // cases have registered.
        StoreId(std::string("fail-") + c.name);
        if (c.registered) server.AddUser(std::string("fail-") + c.name);
        server.SetFault("Ranking/RankingCheck2", c.fault);
        int successes = 0;
        int failures = 0;
        RankingCommunication::RackingCheck(false, [&](auto) { ++successes; }, [&] { ++failures; });
        ASSERT_TRUE(AllRequestsDone());
        EXPECT_EQ(successes, 0);
        EXPECT_EQ(failures, 1);
        EXPECT_TRUE(log.ContainsError(c.logged));
    }
}

TEST_F(RankingCallsTest, ShortAndLongRepliesStillDecode) {
    Become("id-s", "Sora", "");
    PostPoints(70);
    server.SetFault("Ranking/RankingCheck2", {Fault::Kind::ExtraPositions});
    const auto longer = Rankings(false);
    ASSERT_TRUE(longer);
    EXPECT_EQ(Names(longer->rankingAll), std::vector<std::string>{"Sora:70"}) << "rows of 7 positions read their 5";
    // The surplus positions must not spill into a field that this reply does not carry.
    EXPECT_EQ((*longer->rankingAll)[0]->count_win, 0);
    ASSERT_TRUE(longer->userDate);
    EXPECT_EQ(longer->userDate->myData, 1);

    server.SetFault("Ranking/RankingCheck2", {Fault::Kind::MissingPositions});
    const auto shorter = Rankings(false);
    ASSERT_TRUE(shorter);
    // Checked on the optional because Names would turn both an absent and an empty list into the
    // same empty vector.
    EXPECT_FALSE(shorter->rankingAll.has_value()) << "absent, not empty";
    EXPECT_FALSE(shorter->rankingSeason.has_value());
    EXPECT_EQ(shorter->userDate, nullptr);
}

TEST_F(RankingCallsTest, AThrowingSuccessCallbackIsLogged) {
    Become("id-t", "Taro", "");
    bool failed = false;
    RankingCommunication::RateRewardCheck([](auto) { throw std::runtime_error("screen gone"); }, [&] { failed = true; });
    ASSERT_TRUE(AllRequestsDone());
    EXPECT_TRUE(log.ContainsError("screen gone"));
    // The request itself succeeded, so an exception from the success callback is logged and does
    // not run the failure callback as well.
    EXPECT_FALSE(failed);
}

}  // namespace

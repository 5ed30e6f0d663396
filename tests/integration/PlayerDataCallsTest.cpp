// The player data calls over real HTTP on 127.0.0.1 against the local API server: the forms
// as the server receives them, the guard without a player, the decoded replies, the login
// bonus over server days and the failures.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "LoopbackApiFixture.h"
#include "data/SaveData.h"
#include "server/RedezorivUser.h"
#include "server/UserDataManager.h"

namespace {

using QM::RedezorivUser;
using QM::UserDataManager;
using testserver::Fault;
using testserver::Fields;

// Runs the player data calls against the local server and checks both ends: the callbacks on the
// device, and the journal and store on the server. Operations lists the calls as one table, and
// Run starts an entry, waits for its requests and counts its callbacks. The tables of expected
// values are matched to that list by position, so a change of order there has to be made in them
// as well. A test picks its player state first: Become for a known player, StoreId alone for an id
// the server has never seen, or neither for no player at all.
class PlayerDataCallsTest : public LoopbackApiFixture {
protected:
    static constexpr const char* Id = "player-data-0001";

    void Become(const std::string& id) {
        server.AddUser(id);
        StoreId(id);
    }

    // Each operation with success and failure counters; `failedAt` counts failures that ran
    // before the operation returned.
    struct Outcome {
        int successes = 0;
        int failures = 0;
        // These failures are counted in failures as well, so the two numbers are equal when a call
        // fails at once.
        int failedBeforeReturn = 0;
    };
    using Operation = std::function<void(ServerCall::Failure, std::function<void()>)>;

    // The order matters: the tests look up expected values by index, and one picks entry 3,
    // GetRecordOnlineData, directly.
    static std::vector<std::pair<std::string, Operation>> Operations() {
        // Turns a callback without arguments into one that takes a reply of any type and drops it,
        // so calls with different reply types fit the same Operation.
        const auto base = [](std::function<void()> ok) { return [ok](auto) { ok(); }; };
        return {
            {"RedezorivUser/UpdateUserData",
             [base](auto fail, auto ok) { RedezorivUser::UpdateUserData("12_30_4", 7, base(ok), fail); }},
            {"RedezorivUser/GetNotificationOne",
             [base](auto fail, auto ok) { RedezorivUser::GetNotificationOne(base(ok), fail); }},
            {"RedezorivUser/GetNews", [base](auto fail, auto ok) { RedezorivUser::GetNews(base(ok), fail); }},
            {"RedezorivUser/GetRecordOnlineData",
             [base](auto fail, auto ok) { RedezorivUser::GetRecordOnlineData(base(ok), fail); }},
            {"RedezorivUser/IconUpdate", [base](auto fail, auto ok) { RedezorivUser::IconUpdate(base(ok), fail); }},
            {"UserData/Login", [base](auto fail, auto ok) { UserDataManager::Login(base(ok), fail); }},
            {"UserData/LoginGetSend", [base](auto fail, auto ok) { UserDataManager::LoginGetSend(base(ok), fail); }},
        };
    }

    Outcome Run(const Operation& operation) {
        Outcome outcome;
        bool returned = false;
        operation(
            [&] {
                ++outcome.failures;
                // The flag is still false while the operation itself is running, so this catches a
                // failure reported from inside the call and not by a later frame.
                if (!returned) ++outcome.failedBeforeReturn;
            },
            [&] { ++outcome.successes; });
        returned = true;
        // The callbacks hold references to the locals above, so the requests have to be finished
        // before this function returns.
        EXPECT_TRUE(AllRequestsDone());
        return outcome;
    }
};

TEST_F(PlayerDataCallsTest, EveryCallPostsItsFieldsInOrder) {
    Become(Id);
    device.appVersion = "3.1.0";
    SaveData::SetDiamond(12);
    SaveData::SetCoin(340);
    // The fraction is cut off and not rounded: 59.9 is posted as 59.
    SaveData::SetPlayTime(59.9f);
    SaveData::SetTotalLogin(5);
    SaveData::SetGachaAllCount(6);
    SaveData::SetBattleAllCount(7);
    SaveData::SetTutorialStatusNum(3);
    SaveData::SetOnlineLifeCount(250);
    // One entry per operation, in the order of Operations. The racket and board level come from
    // the arguments given there, while the counters come from the values saved above.
    const std::vector<Fields> expected = {
        {{"generate_id", Id}, {"diamond", "12"}, {"coin", "340"}, {"play_time", "59"}, {"login_count", "5"},
         {"select_racket", "12_30_4"}, {"gacha_count", "6"}, {"battle_count", "7"}, {"tutorial", "3"},
         {"debug", "0"}, {"life", "250"}, {"board_level", "7"}},
        {{"debug", "0"}, {"app_ver", "3.1.0"}},
        {{"debug", "0"}, {"app_ver", "3.1.0"}},
        {{"generate_id", Id}},
        {{"generate_id", Id}, {"icon", "-1"}},
        {{"generate_id", Id}, {"diamond", "12"}},
        {{"generate_id", Id}, {"diamond", "12"}},
    };
    const auto operations = Operations();
    for (std::size_t i = 0; i < operations.size(); ++i) {
        SCOPED_TRACE(operations[i].first);
        // Emptied before each call, so the journal afterwards holds the requests of this operation
        // alone.
        server.ClearJournal();
        const Outcome outcome = Run(operations[i].second);
        EXPECT_EQ(outcome.successes, 1);
        EXPECT_EQ(outcome.failures, 0);
        const auto journal = server.Journal();
        ASSERT_EQ(journal.size(), 1u);
        EXPECT_EQ(journal[0].route, operations[i].first);
        // Fields are compared as an ordered list, so a swapped pair fails as well as a wrong
        // value.
        EXPECT_EQ(journal[0].fields, expected[i]);
    }
    // The store is read inside a transaction, and the player found is handed out for the checks
    // that follow.
    const auto player = server.Store().Transaction([&] { return server.Store().FindPlayer(Id); });
    EXPECT_EQ(player->racket, "12_30_4");
    // The life the device reports stays in its summary; the server's own count is untouched.
    const auto summary = server.Store().Transaction([&] { return server.Store().Summary(Id); });
    EXPECT_NE(std::find(summary.begin(), summary.end(), std::pair<std::string, std::string>{"life", "250"}), summary.end());
    // The call reported a life of 250, yet the anchor is still 0: the report did not start the
    // server's own life count.
    EXPECT_EQ(player->lifeAnchor, 0);
    EXPECT_EQ(player->icon, -1);
}

TEST_F(PlayerDataCallsTest, WithoutAPlayerTheReadsFailAtOnceThePostsStaySilentAndTheBonusCallsStillGo) {
    struct Expect {
        int failedBeforeReturn;
        bool sent;
    };
    // In the order of Operations: the user data and icon posts call nothing back and send nothing,
    // the three reads fail before they return, and the two login bonus calls send a request even
    // so.
    const std::vector<Expect> expected = {{0, false}, {1, false}, {1, false}, {1, false},
                                          {0, false}, {0, true},  {0, true}};
    const auto operations = Operations();
    for (std::size_t i = 0; i < operations.size(); ++i) {
        SCOPED_TRACE(operations[i].first);
        server.ClearJournal();
        const Outcome outcome = Run(operations[i].second);
        EXPECT_EQ(outcome.failedBeforeReturn, expected[i].failedBeforeReturn);
        // For the calls that are sent, the final result is left open here; what counts is that
        // they did not fail at once.
        if (!expected[i].sent) {
            EXPECT_EQ(outcome.failures, expected[i].failedBeforeReturn);
            EXPECT_EQ(outcome.successes, 0);
        }
        const auto journal = server.Journal();
        ASSERT_EQ(journal.size(), expected[i].sent ? 1u : 0u);
        if (expected[i].sent) {
            // The request goes out with the id field present but empty.
            EXPECT_EQ(journal[0].fields[0], (std::pair<std::string, std::string>{"generate_id", ""}));
        }
    }
}

TEST_F(PlayerDataCallsTest, TheRepliesCarryTheNewsTheNotificationAndTheOnlineRecord) {
    Become(Id);
    // Of these numbers the reply is checked for the rate 1620, the 21 wins and the 40 matches in
    // all.
    server.SetOnlineRecord(Id, 1620, 21, 3, 40);
    server.Store().Transaction([&] {
        server.Store().ReplaceContent(
            {{"news", R"([{"news_number": 7, "title1": "新着", "title2": "New", "image_url2": "http://127.0.0.1/a.png"},
                         {"news_number": 3}])"},
             {"notification", R"({"news_number": 6, "des1": "お知らせ", "des2": "Notice"})"}});
    });
    std::shared_ptr<QM::NewsJson> news;
    std::shared_ptr<QM::NotificationOneJson> notification;
    std::shared_ptr<QM::RecordOnlineDataJson> record;
    RedezorivUser::GetNews([&](auto r) { news = r; });
    RedezorivUser::GetNotificationOne([&](auto r) { notification = r; });
    RedezorivUser::GetRecordOnlineData([&](auto r) { record = r; });
    // The three requests are under way together, so the wait ends only when each has delivered its
    // reply.
    ASSERT_TRUE(FramesUntil([&] { return news && notification && record; }));
    ASSERT_TRUE(news->newsDtoList);
    ASSERT_EQ(news->newsDtoList->size(), 2u);
    const auto& first = *(*news->newsDtoList)[0];
    EXPECT_EQ(first.news_number, 7);
    EXPECT_EQ(first.title1, "新着");
    EXPECT_EQ(first.title2, "New");
    EXPECT_FALSE(first.title3.has_value()) << "a text left out arrives as nil";
    EXPECT_EQ(first.image_url2, "http://127.0.0.1/a.png");
    EXPECT_EQ((*news->newsDtoList)[1]->news_number, 3);
    ASSERT_TRUE(notification->notification);
    EXPECT_EQ(notification->notification->news_number, 6);
    EXPECT_EQ(notification->notification->des2, "Notice");
    ASSERT_TRUE(record->recordDataDto);
    EXPECT_EQ(record->recordDataDto->rate, 1620);
    EXPECT_EQ(record->recordDataDto->count_all, 40);
    EXPECT_EQ(record->recordDataDto->count_win, 21);

    // Without content both come back empty, which is still a success.
    server.Store().Transaction([&] { server.Store().ReplaceContent({}); });
    // The old replies have to be dropped first, or the wait below would be satisfied by them at
    // once.
    news.reset();
    notification.reset();
    RedezorivUser::GetNews([&](auto r) { news = r; });
    RedezorivUser::GetNotificationOne([&](auto r) { notification = r; });
    ASSERT_TRUE(FramesUntil([&] { return news && notification; }));
    // No news means a list that is absent, not one of length zero, so callers have to test for it
    // before they read it.
    EXPECT_FALSE(news->newsDtoList.has_value());
    EXPECT_EQ(notification->notification, nullptr);
}

TEST_F(PlayerDataCallsTest, TheLoginBonusIsDueUntilConfirmedForEachServerDay) {
    Become(Id);
    // Makes one Login call and steps frames until its reply is in, so every use below is a
    // complete round trip.
    const auto login = [&] {
        std::shared_ptr<QM::UserJson> reply;
        UserDataManager::Login([&](auto r) { reply = r; });
        EXPECT_TRUE(FramesUntil([&] { return reply != nullptr; }));
        return reply;
    };
    auto reply = login();
    ASSERT_TRUE(reply && reply->user);
    // The reply tells through the id whether the bonus is due: the player's own id when it is, an
    // empty one when it has been taken.
    EXPECT_EQ(reply->user->generateId, Id) << "due";
    EXPECT_EQ(reply->user->serverDateTime.UnixSeconds(), ServerSeconds);
    // Asking does not use the bonus up; a second Login gives the same answer.
    EXPECT_EQ(login()->user->generateId, Id) << "still due until confirmed";

    bool confirmed = false;
    // This call is what marks the bonus as taken for the current server day.
    UserDataManager::LoginGetSend([&](auto) { confirmed = true; });
    ASSERT_TRUE(FramesUntil([&] { return confirmed; }));
    // One second short of a full day the bonus still counts as taken; the next second, 86,400
    // after the start, begins a new server day and makes it due again.
    server.SetServerTime(ServerSeconds + 86'399);
    reply = login();
    ASSERT_TRUE(reply && reply->user);
    EXPECT_EQ(reply->user->generateId, "") << "taken for this server day";

    server.SetServerTime(ServerSeconds + 86'400);
    EXPECT_EQ(login()->user->generateId, Id) << "due the next day";
}

TEST_F(PlayerDataCallsTest, EveryFaultReachesTheFailureCallbackOnly) {
    Become(Id);
    // An error text from the server, an HTTP 500, a body that cannot be decoded, a nil body and a
    // truncated one.
    const Fault faults[] = {
        {Fault::Kind::ErrorText, "maintenance"},
        {Fault::Kind::ServerError500, "boom"},
        {Fault::Kind::Garbage},
        {Fault::Kind::NilBody},
        Fault::Truncate(1),
    };
    for (const auto& [route, operation] : Operations()) {
        for (const Fault& fault : faults) {
            SCOPED_TRACE(route + " fault " + std::to_string(static_cast<int>(fault.kind)));
            // Clears the fault of the previous round, so that exactly one is in force for each
            // run.
            server.ClearFaults();
            server.SetFault(route, fault);
            const Outcome outcome = Run(operation);
            EXPECT_EQ(outcome.successes, 0);
            EXPECT_EQ(outcome.failures, 1);
            // The failure has to come from the reply, after the call has returned, and not from
            // the check for a missing player.
            EXPECT_EQ(outcome.failedBeforeReturn, 0);
        }
    }
}

TEST_F(PlayerDataCallsTest, UnknownPlayersAndOverlongFieldsAreRefused) {
    // The id is saved on the device but never added to the server, so the request is sent and it
    // is the server that refuses it.
    StoreId("nobody-knows-me");
    // Entry 3 is GetRecordOnlineData.
    const Outcome unknown = Run(Operations()[3].second);
    EXPECT_EQ(unknown.failures, 1);
    EXPECT_TRUE(log.ContainsError("\nError:no such user"));

    Become(Id);
    log.Clear();
    const Outcome overlong = Run([](auto fail, auto ok) {
        // 64 * 1024 + 1 = 65,537 characters of racket text.
        RedezorivUser::UpdateUserData(std::string(64 * 1024 + 1, 'r'), 0, [ok](auto) { ok(); }, fail);
    });
    EXPECT_EQ(overlong.failures, 1);
    EXPECT_EQ(overlong.successes, 0);
    // The summary is empty because the refused call was the only one that could have filled it:
    // none of its other fields were stored either.
    EXPECT_TRUE(server.Store().Transaction([&] { return server.Store().Summary(Id); }).empty()) << "nothing kept";
}

TEST(PlayerDataPlayTime, PlayTimeIsCutTowardZeroAfterClamping) {
    struct Case {
        // A double, because a float this close to 2147483647 has no room for the fraction in the
        // last case.
        double seconds;
        const char* text;
    };
    // Negative values and NaN become 0, and anything above the largest 32-bit int becomes
    // 2147483647. Just below that limit 2147483646.9 is cut to 2147483646, so the clamp does not
    // round it up.
    const Case cases[] = {
        {59.9, "59"},
        {0.0, "0"},
        {-3.5, "0"},
        {std::nan(""), "0"},
        {1e30, "2147483647"},
        {std::numeric_limits<double>::infinity(), "2147483647"},
        {2147483646.9, "2147483646"},
    };
    for (const Case& c : cases) EXPECT_EQ(RedezorivUser::PlayTimeText(c.seconds), c.text) << c.seconds;
}

}  // namespace

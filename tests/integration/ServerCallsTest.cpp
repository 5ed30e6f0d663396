// Server calls over real HTTP on 127.0.0.1 against the local API server, started in-process.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ApiServer.h"
#include "data/Language.h"
#include "platform/HttpClient.h"
#include "platform/MainThreadDispatcher.h"
#include "server/GameHistory.h"
#include "match/controller/GameController.h"
#include "server/History.h"
#include "server/MessagePackInitialize.h"
#include "server/RequestRunner.h"
#include "server/Url.h"
#include "server/User.h"
#include "server/WebRequestExtensions.h"
#include "LoopbackApiFixture.h"

namespace {

using QM3::Mvc::Core::MessagePackObjectBase;
using QM3::Mvc::Core::RequestRunner;
using QM3::Mvc::Core::WebRequestExtensions;
using testserver::Fault;

// Runs user, history and raw web requests against a server in the same process, and judges each by
// three records: the fields in the server's journal, the callbacks, and the captured log. A test
// starts its calls, runs frames until a callback flag or the count of running requests shows that
// they ended, and only then asserts. The callbacks write to locals of the test by reference, so a
// wait has to come before those locals are read. Faults are set per route before the call that
// should meet them, and a replaced reachability provider stands in for a missing network.
std::vector<std::string> Names(const testserver::Fields& fields) {
    std::vector<std::string> names;
    for (const auto& field : fields) names.push_back(field.first);
    return names;
}

class ServerCallsTest : public LoopbackApiFixture {};

// Both calls share one test because the login sends the id that the registration has put in the
// store.
TEST_F(ServerCallsTest, RegisterThenLogin) {
    QM::User user;
    device.systemLanguage = "Japanese";
    std::shared_ptr<QM::UserJson> registered;
    bool storedBeforeSuccess = false;
    user.Register([&](std::shared_ptr<QM::UserJson> reply) {
        registered = reply;
        // Sampled inside the callback: a look at the store after the wait could not tell whether
        // the id was saved before or after the caller was told.
        storedBeforeSuccess = store.HasKey(QM::User::GenerateIdKey) && !store.HasUnsavedChanges();
    });
    // Fatal on failure, since the reply is dereferenced further down.
    ASSERT_TRUE(FramesUntil([&] { return registered != nullptr; }));
    const auto journal = server.Journal("User/Register");
    ASSERT_EQ(journal.size(), 1u);
    // Compares ordered pairs, so a changed field order fails as well as a changed value. Only the
    // language is set by this test.
    EXPECT_EQ(journal[0].fields, (testserver::Fields{{"language", "Japanese"}, {"appVer", "1.2.3"}, {"model", "Pixel Test"}}));
    EXPECT_EQ(journal[0].contentType, "application/x-www-form-urlencoded");
    ASSERT_TRUE(registered->user);
    const std::string id = registered->user->generateId.value_or("");
    EXPECT_TRUE(server.HasUser(id));
    EXPECT_TRUE(storedBeforeSuccess) << "the new id is stored and flushed before the caller hears of it";
    EXPECT_EQ(store.GetString(QM::User::GenerateIdKey), id);
    EXPECT_EQ(user.GenerateIdSub(), id);
    EXPECT_EQ(registered->user->serverDateTime, platform::DateTime::FromUnixSeconds(ServerSeconds));

    std::shared_ptr<QM::UserJson> loggedIn;
    user.Login([&](std::shared_ptr<QM::UserJson> reply) { loggedIn = reply; });
    ASSERT_TRUE(FramesUntil([&] { return loggedIn != nullptr; }));
    // The login sends the stored id where the registration sent the language; the other two fields
    // are the same.
    EXPECT_EQ(server.Journal("User/Login").at(0).fields,
              (testserver::Fields{{"generateId", id}, {"appVer", "1.2.3"}, {"model", "Pixel Test"}}));
    EXPECT_EQ(loggedIn->user->generateId, id);

    // The generated id never stands whole in a log line; its first characters do.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(id), std::string::npos) << line.text;
    // The id is cut to four characters plus three stars. An id starting with "ab12" gives
    // Json:["",["ab12***","2026/01/02 00:00:00"]]: first the empty error text, then the user
    // record with the server's time.
    EXPECT_TRUE(log.Contains("Json:[\"\",[\"" + id.substr(0, 4) + "***\",\"2026/01/02 00:00:00\"]]"));
}

// A missing id does not stop a login: the request goes out with an empty value, and it is the
// server's error text that turns it into a failure.
TEST_F(ServerCallsTest, LoginWithNothingStoredSendsAnEmptyIdAndFails) {
    QM::User user;
    bool failed = false;
    // The empty braces leave the success callback unset, so this also covers a call with only a
    // failure callback.
    user.Login({}, [&] { failed = true; });
    ASSERT_TRUE(FramesUntil([&] { return failed; }));
    EXPECT_EQ(server.Journal("User/Login").at(0).fields.at(0), (std::pair<std::string, std::string>{"generateId", ""}));
    EXPECT_TRUE(log.ContainsError("\nError:no such user"));
    EXPECT_FALSE(store.HasKey(QM::User::GenerateIdKey));
}

// Pins the wire format of the reports. Field names and their order differ from route to route, so
// a list is written out for each instead of being derived.
TEST_F(ServerCallsTest, EveryHistoryReportSendsItsFieldsInOrder) {
    // Needed before sending: without a stored id some reports return without starting a request,
    // and their journals would stay empty.
    StoreId("history-id-0001");
    Language::NowLanguage = Language::LANGUAGE::Chinese;
    // One report: the last part of its route, the call that sends it, and the field names expected
    // in order. The call is wrapped in a function so that building the table sends nothing.
    struct Case {
        const char* action;
        std::function<void()> send;
        std::vector<std::string> fields;
    };
    using G = QM::GameHistory;
    // The tails are easy to mix up. InsertDiamondGet ends with platform but InsertDiamondUse stops
    // at app_ver; debug stands before sub_int in the diamond and video reports and after
    // sub_string in others; InsertOnlineBattleData has neither debug nor platform.
    const std::vector<Case> cases = {
        {"InsertBattleFree", [] { G::InsertBattleFree(12, 0, 95, 3, 1, 2, 300, 4500, "5_10_2"); },
         {"generate_id", "enemy_id", "result", "play_time", "game_select_time", "old_medal", "get_medal", "get_coin",
          "all_coin", "user_racket_data", "language", "sub_int", "sub_string", "debug", "app_ver", "platform"}},
        {"InsertBattleBoard", [] { G::InsertBattleBoard(7, 1, 60, 4, 100, 900, "1_1_1"); },
         {"generate_id", "board_id", "result", "play_time", "player_level", "get_coin", "all_coin", "user_racket_data",
          "language", "sub_int", "sub_string", "debug", "app_ver", "platform"}},
        {"InsertDiamondGet", [] { G::InsertDiamondGet("ログインボーナス", 1, 50, 150, 0, ""); },
         {"generate_id", "type_name", "type_id", "get_num", "rest_num", "debug", "sub_int", "sub_string", "app_ver",
          "platform"}},
        {"InsertDiamondUse", [] { G::InsertDiamondUse("ガチャ", 1, 300, 20, 0, ""); },
         {"generate_id", "type_name", "type_id", "use_num", "rest_num", "debug", "sub_int", "sub_string", "app_ver"}},
        {"InsertVideo", [] { G::InsertVideo(G::VideoTitleArray[4], 5, 1, 1, 0, 2, 0, ""); },
         {"generate_id", "type_name", "type_id", "get_type", "get_num", "play_level", "play_count", "debug", "sub_int",
          "sub_string", "app_ver"}},
        {"InsertGacha", [] { G::InsertGacha(1, 23, 2, 10, 3000, 0, 0, ""); },
         {"generate_id", "gacha_id", "racket_id", "racket_skill_level", "gacha_count", "use_num", "rest_num", "sub_int",
          "sub_string", "debug", "app_ver", "platform"}},
        {"DailyUserData", [] { G::DailyUserData(); },
         {"generate_id", "free_battle", "board_battle", "racket_strengthen", "gacha_count", "get_diamond", "use_diamond",
          "get_coin", "use_coin", "sub_int", "sub_string", "debug", "app_ver", "platform", "insert_date"}},
        {"SendHstTutorial", [] { G::SendHstTutorial(); },
         {"generate_id", "tutorial_number", "sub_int", "sub_string", "debug", "app_ver", "platform"}},
        {"InsertDailySale", [] { G::InsertDailySale(1, 2, 3, 1, 50, 100, 0, ""); },
         {"generate_id", "get_type", "get_id", "count", "use_type", "use_num", "rest_num", "sub_int", "sub_string",
          "debug", "app_ver", "platform"}},
        {"InsertOnlineBattleData",
         [] { G::InsertOnlineBattleData("room-1", 2, "log", 1, "21-15", 40, 5, 300, "0.5", "3.25", "1.5", "7.5", "0.2", "0.1", 1, 42); },
         {"generate_id", "room_id", "continuous_count", "play_log", "is_sente", "score", "hit_count", "smash_count",
          "play_time", "fall_time_max", "fall_time_sum", "warp_distance_max", "warp_distance_sum", "lag_time",
          "lag_average", "comeback_count", "sub_int", "sub_string", "app_ver"}},
    };
    // All reports are started before any is waited for, so they may overlap and arrive in any
    // order. That is why the journal is read by route below.
    for (const auto& c : cases) c.send();
    ASSERT_TRUE(AllRequestsDone());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        const auto journal = server.Journal(std::string("GameHistory/") + c.action);
        // Fatal on failure, because the entry at index 0 is read next.
        ASSERT_EQ(journal.size(), 1u);
        EXPECT_EQ(Names(journal[0].fields), c.fields);
        // Each list above begins with generate_id, so index 0 is the stored id in every case.
        EXPECT_EQ(journal[0].fields[0].second, "history-id-0001");
    }
    // Indexes count from 0 in the InsertBattleFree list above: 10 is language, 13 debug, 14
    // app_ver and 15 platform.
    const auto free = server.Journal("GameHistory/InsertBattleFree")[0].fields;
    EXPECT_EQ(free[10].second, "Chinese");
    EXPECT_EQ(free[13].second, "0") << "debug";
    EXPECT_EQ(free[14].second, "1.2.3");
    EXPECT_EQ(free[15].second, "0") << "platform";
    EXPECT_EQ(server.Journal("GameHistory/InsertVideo")[0].fields[1].second, "ライフ回復");
    // Index 16 is sub_int, which takes the last argument of the call, 42.
    EXPECT_EQ(server.Journal("GameHistory/InsertOnlineBattleData")[0].fields[16].second, "42") << "waiting time as sub_int";
}

// The reports read the switch when they are sent, so both values are tried in turn, on two routes
// that hold the debug field at different positions.
TEST_F(ServerCallsTest, ReportsCarryTheGamesDebugSwitch) {
    StoreId("history-id-0002");
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug on" : "debug off");
        GameController::IsDebug = debug;
        // Without this, at(0) in the second pass would find the report of the first pass and its
        // old debug value.
        server.ClearJournal();
        QM::GameHistory::InsertBattleFree(12, 0, 95, 3, 1, 2, 300, 4500, "5_10_2");
        QM::GameHistory::SendHstTutorial();
        ASSERT_TRUE(AllRequestsDone());
        EXPECT_EQ(server.Journal("GameHistory/InsertBattleFree").at(0).fields.at(13),
                  (std::pair<std::string, std::string>{"debug", debug ? "1" : "0"}));
        // The tutorial report is shorter: generate_id, tutorial_number, sub_int and sub_string
        // come first, which puts debug at index 4.
        EXPECT_EQ(server.Journal("GameHistory/SendHstTutorial").at(0).fields.at(4),
                  (std::pair<std::string, std::string>{"debug", debug ? "1" : "0"}));
    }
}

// The reports do not agree on a missing id. InsertDiamondGet returns without a request and without
// calling either callback, while InsertVideo and SendHstTutorial with a number are sent all the
// same.
TEST_F(ServerCallsTest, WithoutAnIdGuardedReportsSendNothingButTheVideoReportGoesOut) {
    bool called = false;
    QM::GameHistory::InsertDiamondGet("アチーブ", 5, 10, 10, 0, "", [&](auto) { called = true; }, [&] { called = true; });
    // Read before any frame has run, so zero means that no request began, not that one has already
    // ended.
    EXPECT_EQ(RequestRunner::Instance().Running(), 0u) << "nothing was started";
    QM::GameHistory::InsertVideo(QM::GameHistory::VideoTitleArray[1], 2, 1, 1, 0, 0, 0, "");
    QM::GameHistory::SendHstTutorial(41, 0, "");
    ASSERT_TRUE(AllRequestsDone());
    EXPECT_EQ(server.Journal().size(), 2u) << "replies and arrivals keep no order, so look them up by route";
    const auto video = server.Journal("GameHistory/InsertVideo");
    ASSERT_EQ(video.size(), 1u);
    // The field is still present, with an empty value, so the positions of the later fields do not
    // shift.
    EXPECT_EQ(video[0].fields[0], (std::pair<std::string, std::string>{"generate_id", ""}));
    EXPECT_EQ(server.Journal("GameHistory/SendHstTutorial").size(), 1u);
    // Checked after the other requests have ended, which also gives a late callback time to show
    // itself.
    EXPECT_FALSE(called);
}

TEST_F(ServerCallsTest, TheTutorialReportsSuccessOnlyOnAnEmptyErrorText) {
    StoreId("tutorial-user");
    int successes = 0, failures = 0;
    // The server still answers, but with a text in the error position, and that alone must lead to
    // the failure callback.
    server.SetFault("GameHistory/SendHstTutorial", Fault{Fault::Kind::ErrorText, "busy"});
    QM::GameHistory::SendHstTutorial([&](auto) { ++successes; }, [&] { ++failures; });
    ASSERT_TRUE(AllRequestsDone());
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    // Takes the fault away so that the same call now gets a normal reply; the counters run on
    // across both calls.
    server.ClearFaults();
    QM::GameHistory::SendHstTutorial([&](auto) { ++successes; }, [&] { ++failures; });
    ASSERT_TRUE(AllRequestsDone());
    EXPECT_EQ(successes, 1);
}

// Each kind of failed answer reaches the failure callback with the platform request and
// leaves the log lines of the request layer.
TEST_F(ServerCallsTest, FailedAnswersReachTheFailureCallbackWithTheirLogLines) {
    // The stall case ends only by timeout, so a short limit keeps the test quick.
    platform::HttpClient::SetDefaultTimeoutSeconds(1.0);
    // One kind of bad answer with what it must leave behind: the response code given to the
    // failure callback, the error-level fragments, and whether an information line for the route
    // appears too.
    struct Case {
        const char* name;
        Fault fault;
        long code;
        std::vector<std::string> errorLines;  // fragments of error-level lines
        bool infoLogText;                     // the log text itself at information level
    };
    // Two groups: answers with code 200 that fail on their content also leave an information line,
    // while a 500 or a timeout leaves error lines only. A timeout has no HTTP answer, hence code
    // 0.
    const std::vector<Case> cases = {
        {"error text", Fault{Fault::Kind::ErrorText, "maintenance"}, 200, {"\nError:maintenance"}, true},
        {"500 with a body",
         Fault{Fault::Kind::ServerError500, "exploded"},
         500,
         {"ResponseCode:500", "\nError:HTTP/1.1 500 Internal Server Error", "\nJson:[\"exploded\"]"},
         false},
        {"undecodable body", Fault{Fault::Kind::Garbage}, 200, {"\nError:not MessagePack"}, true},
        {"nil body", Fault{Fault::Kind::NilBody}, 200, {"\nError:the reply is nil"}, true},
        {"stall", Fault{Fault::Kind::Stall}, 0, {"ResponseCode:0", "\nError:Operation timed out"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round must be judged by its own lines; an information line from an earlier case
        // would spoil the check for its absence.
        log.Clear();
        server.SetFault("History/InsertError", c.fault);
        bool succeeded = false;
        // Empty means the callback has not run. That has to differ from 0, which the stall
        // reports, and from -1, which stands for a null request.
        std::optional<long> failedWith;
        WebRequestExtensions::SendWebRequest<MessagePackObjectBase>(
            QM::Url::History("InsertError"), platform::FormFields{{"spot", "1"}},
            [&](std::shared_ptr<MessagePackObjectBase>) { succeeded = true; },
            [&](const platform::HttpResponse* request) { failedWith = request ? request->responseCode : -1; });
        // Waits for either callback, so an unexpected success ends the wait at once and is
        // reported by the check below.
        ASSERT_TRUE(FramesUntil([&] { return failedWith.has_value() || succeeded; }));
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(failedWith, c.code);
        for (const auto& fragment : c.errorLines) EXPECT_TRUE(log.ContainsError(fragment)) << fragment;
        const auto lines = log.Lines();
        // Looks for the route at information level only, since the error lines may name it too.
        const bool infoLine = std::any_of(lines.begin(), lines.end(), [](const platform::LogLine& l) {
            return l.level == platform::LogLevel::Information && l.text.find("/Redezoriv/History/InsertError") != std::string::npos;
        });
        EXPECT_EQ(infoLine, c.infoLogText);
        // Lets go of a request held by the stall fault before the next round starts.
        server.ReleaseStalls();
    }
}

// Replies with more or fewer positions than the record has must still decode. The steps build on
// each other: the registration in the middle stores the id that the later login sends.
TEST_F(ServerCallsTest, MissingAndExtraPositionsStillDecode) {
    QM::User user;
    // This id is only put in the local store and never registered with the server, so the login
    // below is refused.
    StoreId("known-user");
    server.SetFault("User/Login", Fault{Fault::Kind::ExtraPositions});
    std::shared_ptr<QM::UserJson> reply;
    bool failed = false;
    // The server does not know the id: the error text is its answer, extra positions or not.
    user.Login([&](auto r) { reply = r; }, [&] { failed = true; });
    ASSERT_TRUE(FramesUntil([&] { return failed || reply; }));
    EXPECT_TRUE(failed);

    // The reply is still null here because the login failed, so the next wait really waits for the
    // registration.
    server.SetFault("User/Register", Fault{Fault::Kind::ExtraPositions});
    user.Register([&](auto r) { reply = r; });
    ASSERT_TRUE(FramesUntil([&] { return reply != nullptr; }));
    ASSERT_TRUE(reply->user);
    EXPECT_EQ(reply->user->serverDateTime, platform::DateTime::FromUnixSeconds(ServerSeconds));

    server.SetFault("User/Login", Fault{Fault::Kind::MissingPositions});
    // The pointer still holds the registration's reply; without the reset the wait below would end
    // before the login is answered.
    reply.reset();
    user.Login([&](auto r) { reply = r; });
    ASSERT_TRUE(FramesUntil([&] { return reply != nullptr; }));
    // Missing positions are no error for a login: the success callback runs and the user record is
    // simply null.
    EXPECT_EQ(reply->user, nullptr) << "a reply of only its error text has no user record";

    // A registration without a user record cannot keep an id: reported as a failure.
    server.SetFault("User/Register", Fault{Fault::Kind::MissingPositions});
    // Removes the id stored by the registration above, so that its absence at the end shows that
    // the failed registration wrote nothing.
    store.DeleteKey(QM::User::GenerateIdKey);
    bool registerFailed = false, registerSucceeded = false;
    user.Register([&](auto) { registerSucceeded = true; }, [&] { registerFailed = true; });
    ASSERT_TRUE(FramesUntil([&] { return registerFailed || registerSucceeded; }));
    EXPECT_TRUE(registerFailed);
    EXPECT_FALSE(store.HasKey(QM::User::GenerateIdKey));
    EXPECT_TRUE(log.ContainsError("QM.User.Register: the reply has no user record"));
}

// Pins the retry count and its timing: check 1 runs in the call, frames 1 to 10 make checks 2 to
// 11, and frame 11 makes no check but reports the failure.
TEST_F(ServerCallsTest, AnUnreachableNetworkIsCheckedElevenTimesThenFails) {
    int checks = 0;
    platform::HttpClient::SetReachabilityProvider([&] {
        ++checks;
        return platform::NetworkReachability::NotReachable;
    });
    bool failed = false;
    // A non-null marker that is never dereferenced. It makes the null check below prove that the
    // callback was handed null, not merely that the variable was left alone.
    const platform::HttpResponse* given = reinterpret_cast<const platform::HttpResponse*>(1);
    const std::string url = QM::Url::History("InsertError");
    WebRequestExtensions::SendWebRequest<MessagePackObjectBase>(url, platform::FormFields{{"spot", "1"}}, {},
                                                                [&](const platform::HttpResponse* request) {
                                                                    failed = true;
                                                                    given = request;
                                                                });
    EXPECT_EQ(checks, 1) << "the first check runs in the call";
    int frames = 0;
    // The cap of 50 ends the loop if the failure never comes; the frame count below then fails the
    // test.
    while (!failed && frames < 50) {
        Frame();
        ++frames;
        // The failing frame is left out because it makes no check: after frame 11 the count is
        // still 11, not 12.
        if (!failed) {
            EXPECT_EQ(checks, frames + 1);
        }
    }
    EXPECT_EQ(frames, 11) << "failure comes in the frame after the 11th check";
    EXPECT_EQ(checks, 11);
    EXPECT_EQ(given, nullptr);
    EXPECT_TRUE(server.Journal().empty());
    const auto lines = log.Lines();
    // Exactly one line in the whole log: the repeated checks write nothing, only the final failure
    // does.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, platform::LogLevel::Error);
    // The response code is blank because no request was sent, and the whole text is compared, so
    // no further line may follow the error.
    EXPECT_EQ(lines[0].text, url + "\nResponseCode:\nContent-Type:application/x-www-form-urlencoded\nError:インターネットに接続していません");
}

// Needs no callbacks and no form: a request started with its address alone must still be sent and
// end without trouble.
TEST_F(ServerCallsTest, ANetworkThatComesBackIsUsedAtOnceAndNeitherCallbackIsNeeded) {
    int checks = 0;
    platform::HttpClient::SetReachabilityProvider([&] {
        // The fifth check is the first to succeed: one in the call, three in the loop's frames,
        // and the fifth in the frame after the clock has moved.
        return ++checks >= 5 ? platform::NetworkReachability::ReachableViaCarrierDataNetwork
                             : platform::NetworkReachability::NotReachable;
    });
    WebRequestExtensions::SendWebRequest<MessagePackObjectBase>(QM::Url::History("InsertError"));
    for (int i = 0; i < 3; ++i) Frame();
    // Puts a minute between the call and the sending, so that the start time in the log can tell
    // the two apart.
    clock.Advance(60.0);
    Frame();  // the 5th check: sent now
    EXPECT_EQ(checks, 5);
    ASSERT_TRUE(AllRequestsDone());
    ASSERT_EQ(server.Journal().size(), 1u);
    EXPECT_TRUE(server.Journal()[0].fields.empty());
    EXPECT_TRUE(log.Contains("\nStart:2026/01/01 12:01:00")) << "the start is the time of sending, not of the call";
    // Four failed checks followed by a successful one leave no error line, since only giving up is
    // logged as an error.
    EXPECT_FALSE(log.ContainsError("InsertError"));
}

// The values hold characters that have a meaning in form encoding. The "%20" in the user id must
// arrive as those three characters, not as a space, and the plus sign must stay a plus. The error
// text adds multi-byte characters, an emoji and a line break.
TEST_F(ServerCallsTest, FormValuesArriveIntact) {
    const std::string userId = "a&b=c d+e%20f";
    const std::string error = "日本語のテキスト & = ? 中文 😀\nline";
    QM::History history;
    bool done = false;
    history.InsertError(-3, userId, error, [&](auto) { done = true; });
    ASSERT_TRUE(FramesUntil([&] { return done; }));
    const auto journal = server.Journal("History/InsertError");
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].fields, (testserver::Fields{{"spot", "-3"}, {"userId", userId}, {"error", error}}));
}

// Uses no fixture, because the list is refused by an exception before a server could be needed.
TEST(WebRequestForms, AnOddListOfNamesAndValuesIsRefusedBeforeAnythingStarts) {
    try {
        // The list alternates names and values, so with three entries the name "b" has no value.
        WebRequestExtensions::SendWebRequest<MessagePackObjectBase>("http://127.0.0.1:9/x", std::vector<std::string>{"a", "1", "b"});
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "変数名と値の個数が違います");
    }
    EXPECT_EQ(RequestRunner::Instance().Running(), 0u);
    // The even list shows the pairing: a, 1, b, 2 becomes (a, 1) and (b, 2). Only the form is
    // read.
    const WebRequestExtensions pairs("u", std::vector<std::string>{"a", "1", "b", "2"});
    EXPECT_EQ(pairs.Form.Fields(), (platform::FormFields{{"a", "1"}, {"b", "2"}}));
}

}  // namespace

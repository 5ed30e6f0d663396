// The online manager's check before pairing, rematch check and title fetch, with a scripted
// online info answer and a scripted room connection.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/Language.h"
#include "data/Localization.h"
#include "data/SaveData.h"
#include "match/controller/GameController.h"
#include "online/OnlineManager.h"
#include "online/ResumeSequence.h"
#include "platform/GameObject.h"
#include "support/HostTestFixture.h"
#include "OnlineTestRoom.h"

namespace {

using Info = Redezoriv::OnlineInfoJson;

// Builds a reply that gets through the whole check: one row carrying the local version, user data
// present and lifeCheck at 1. Tests start from it and spoil single fields, so a refusal can be
// traced to that change. The three messages differ to show which language was chosen.
std::shared_ptr<Info> PassingInfo() {
    auto info = std::make_shared<Info>();
    auto row = std::make_shared<Redezoriv::OnlineInfoDto>();
    row->online_ver = SaveData::OnlineLocalVersion;
    row->message_jp = "jp";
    row->message_en = "en";
    row->message_cn = "cn";
    info->onlineInfoList = std::vector<std::shared_ptr<Redezoriv::OnlineInfoDto>>{row};
    info->userData = std::make_shared<OnlineUserDto>();
    info->lifeCheck = 1;
    return info;
}

// Puts a recording manager between a scripted room and a scripted fetch. A test sets reply, starts
// a check and steps the host, then reads the outcome from notices, room calls and the log.
class OnlineCheckTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        room = platform::GameObject::Create("Room")->AddComponent<FakeRoom>();
        OnlineManager::SetRoom(room);
        room->own = ServiceDefinition::RoomMember::Create();
        manager = platform::GameObject::Create("Online")->AddComponent<RecordingOnlineManager>();
        update = platform::GameObject::Create("Update");
        // Starts hidden, so finding it active later proves that the check showed it.
        update->SetActive(false);
        manager->updateDialog = update;
        // The lambda reads reply at the moment of the fetch, so a test can swap or spoil it
        // between two checks without registering again. It answers within the call itself.
        OnlineManager::SetInfoFetch([this](auto ok, auto fail) {
            ++fetches;
            if (reply) {
                ok(reply);
            } else {
                fail();
            }
        });
    }
    // The debug flag and the language are static and would otherwise leak into the next test.
    void TearDown() override {
        GameController::IsDebug = false;
        Language::NowLanguage = Language::DefaultLanguage;
        HostTestFixture::TearDown();
    }

    FakeRoom* room = nullptr;
    RecordingOnlineManager* manager = nullptr;
    platform::GameObject* update = nullptr;
    // Null makes the fetch fail. The manager is handed this same object, not a copy, so later
    // edits through reply reach whatever still holds it.
    std::shared_ptr<Info> reply;
    int fetches = 0;
};

TEST_F(OnlineCheckTest, ACheckThatPassesJoinsANewRoom) {
    reply = PassingInfo();
    // Both values are set away from their expected end state, so the test can see that a passed
    // check clears the flag and returns the count from 4 to 0.
    manager->ignoreFlg = true;
    OnlineManager::SetPlayIdCount(4);
    manager->FindInternetMatch(false);
    manager->FindInternetMatch(false);  // the newer request replaces the older
    Step();
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(OnlineManager::PlayIdCount(), 0);
    EXPECT_TRUE(log.Contains("チェック成功"));
    EXPECT_FALSE(manager->ignoreFlg);
    // The join request is taken by the same task check, after the pairing start.
    EXPECT_EQ(room->calls, (std::vector<std::string>{"SetIsFriend 0", "SetUp", "RunJoin 0 0"}));
    // A second frame must not send the join again.
    Step();
    EXPECT_EQ(room->Count("RunJoin 0 0"), 1);
    EXPECT_TRUE(manager->notices.empty());
}

TEST_F(OnlineCheckTest, EachRefusalShowsItsOneDialog) {
    const std::string generic = Localization::GetText("240");
    struct Case {
        const char* name;
        void (*change)(Info&);
        bool debug;
        std::optional<std::string> notice;  // absent: no notice
        bool updateDialog;
        const char* logLine;
    };
    // Each row spoils a passing reply. The case without user data also sets lifeCheck to 0 and
    // still expects the general text, which fixes the order: missing user data is reported before
    // too little life. An outdated client gets the update dialog and no notice.
    const std::vector<Case> cases{
        {"no rows", [](Info& i) { i.onlineInfoList->clear(); }, false, generic, false, "mst取得に失敗"},
        {"absent rows", [](Info& i) { i.onlineInfoList.reset(); }, false, generic, false, "mst取得に失敗"},
        {"newer version", [](Info& i) { i.onlineInfoList->front()->online_ver += 1; }, false, std::nullopt, true, "バージョンが古い"},
        {"maintenance", [](Info& i) { i.onlineInfoList->front()->maintenance = 1; }, false, "jp", false, "メンテナンス中"},
        {"beta without record", [](Info& i) { i.onlineInfoList->front()->info_type = 1; }, false,
         Localization::GetText("241"), false, "ベータテストの開催期間外"},
        {"beta for debug builds",
         [](Info& i) {
             i.onlineInfoList->front()->info_type = 1;
             i.beta = std::make_shared<Redezoriv::OnlineBetaDto>();
             i.beta->active = 2;
         },
         false, Localization::GetText("241"), false, "ベータテストの開催期間外"},
        {"no user data", [](Info& i) { i.userData.reset(); i.lifeCheck = 0; }, false, generic, false, "ライフ確認失敗"},
        {"too little life", [](Info& i) { i.lifeCheck = 0; }, false, Localization::GetText("192"), false, "ライフ足りない"},
    };
    for (const Case& c : cases) {
        // The test framework has already run SetUp once, so each round first tears that down and
        // builds a fresh host. Notices and room calls therefore start empty for every case, and
        // the last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        log.Clear();
        reply = PassingInfo();
        c.change(*reply);
        GameController::IsDebug = c.debug;
        manager->FindInternetMatch(false);
        Step(2);
        EXPECT_EQ(manager->notices, c.notice ? std::vector<std::string>{*c.notice} : std::vector<std::string>{}) << c.name;
        EXPECT_EQ(update->ActiveSelf(), c.updateDialog) << c.name;
        EXPECT_TRUE(log.Contains(c.logLine)) << c.name;
        // A refusal must come before any contact with the room, neither connecting nor joining.
        EXPECT_EQ(room->Count("SetUp"), 0) << c.name;
        EXPECT_EQ(room->Count("RunJoin"), 0) << c.name;
    }
}

TEST_F(OnlineCheckTest, DebugBuildsPassMaintenanceAndDebugBetasAndEnglishShowsItsMessage) {
    reply = PassingInfo();
    reply->onlineInfoList->front()->maintenance = 1;
    reply->onlineInfoList->front()->info_type = 1;
    reply->beta = std::make_shared<Redezoriv::OnlineBetaDto>();
    reply->beta->active = 2;
    GameController::IsDebug = true;
    manager->FindInternetMatch(false);
    Step();
    EXPECT_TRUE(log.Contains("チェック成功"));
    EXPECT_TRUE(log.Contains("βテスト開催中"));
    // The same reply is checked again with debug off. Its maintenance mark is still 1, so this
    // time it refuses, with the English message because the language was switched.
    GameController::IsDebug = false;
    Language::NowLanguage = Language::LANGUAGE::English;
    reply->beta->active = 1;
    manager->FindInternetMatch(false);
    Step();
    EXPECT_EQ(manager->notices, (std::vector<std::string>{"en"}));
}

TEST_F(OnlineCheckTest, AFailedFetchOrMissingServerOrFailedSetUp) {
    // No reply is set yet, so the fetch fails. The three failures run on one manager, and the
    // notice count goes 1, 2 and stays at 2.
    manager->FindInternetMatch(false);
    Step();
    EXPECT_TRUE(log.ContainsError("チェック失敗: 接続に失敗"));
    EXPECT_EQ(manager->notices.size(), 1u);

    reply = PassingInfo();
    room->friendServer = false;
    manager->FindInternetMatch(false);
    Step();
    EXPECT_TRUE(log.ContainsError("Room.ChannelState != Ready"));
    EXPECT_EQ(manager->notices.size(), 2u);

    room->friendServer = true;
    room->setUpOk = false;
    manager->FindInternetMatch(false);
    Step(2);
    EXPECT_EQ(manager->notices.size(), 2u);  // the connection has asked for the title itself
    EXPECT_EQ(room->Count("RunJoin"), 0);
    // The log is not cleared in between, so this covers all three attempts.
    EXPECT_FALSE(log.Contains("チェック成功"));
}

TEST_F(OnlineCheckTest, AReturnShowsNoDialogAndJoinsItsRoom) {
    SaveData::SetRoomIdSave(std::string("room-3"));
    // With no reply the check for a return fails as well, but it only logs; a fresh search would
    // have shown a notice.
    manager->FindInternetMatch(true);
    Step();
    EXPECT_TRUE(log.ContainsError("復元チェック失敗"));
    EXPECT_TRUE(manager->notices.empty());

    reply = PassingInfo();
    reply->server_no = 2;
    room->returnServer = true;
    manager->FindInternetMatch(true);
    Step();
    EXPECT_EQ(room->Count("RunJoin 1 0"), 1);
    EXPECT_EQ(room->Count("SetIsFriend -"), 1);
}

TEST_F(OnlineCheckTest, AStoredRoomWithoutAServerGivesUpTheReturn) {
    auto* resume = platform::GameObject::Create("Resume")->AddComponent<ResumeSequence>();
    (void)resume;
    // Both a paused game and a room are stored, while the reply names no server for the room. The
    // return is given up and both entries are erased, so the next check is an ordinary one.
    SaveData::SetGamePauseOnline(std::string("7_1520"));
    SaveData::SetRoomIdSave(std::string("room-3"));
    reply = PassingInfo();
    manager->FindInternetMatch(false);
    Step();
    EXPECT_TRUE(log.ContainsError("ComebackError: 2"));
    EXPECT_TRUE(log.ContainsError("ペナルティ: あり"));
    EXPECT_TRUE(SaveData::RoomIdSave().empty());
    EXPECT_TRUE(SaveData::GamePauseOnline().empty());
    EXPECT_TRUE(manager->ignoreFlg);
    EXPECT_EQ(room->Count("RunJoin"), 0);
    // The next check reads its reply with the server numbers cleared.
    reply->server_no = 5;
    manager->FindInternetMatch(false);
    Step();
    // The reply said 5, yet the kept info holds 0, so the number cannot start another return.
    EXPECT_EQ(OnlineManager::OnlineInfoJson->server_no, 0);
    EXPECT_TRUE(log.Contains("チェック成功"));
}

TEST_F(OnlineCheckTest, TheRematchCheckNeverAsksTheRoomNorKeepsTheReply) {
    reply = PassingInfo();
    int ended = 0;
    // The callback runs only when the check passes. It counts to 1 here and stays there after the
    // second check, which is refused for lifeCheck 0 and shows the notice instead.
    manager->RetryInternetMatch([&ended] { ++ended; });
    Step();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(room->calls.empty());
    // The static info stays null: this check uses its reply and lets it go.
    EXPECT_FALSE(OnlineManager::OnlineInfoJson);
    reply->lifeCheck = 0;
    manager->RetryInternetMatch([&ended] { ++ended; });
    Step();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(manager->notices, (std::vector<std::string>{Localization::GetText("192")}));
}

TEST_F(OnlineCheckTest, TheTitleFetchHandsOnlyAReplyWithRows) {
    std::vector<bool> got;
    // Records only whether a reply arrived. The three fetches give rows, an emptied list and a
    // failure, hence true, false, false.
    auto keep = [&got](std::shared_ptr<Info> info) { got.push_back(static_cast<bool>(info)); };
    reply = PassingInfo();
    manager->CheckOnlineHold(keep);
    Step();
    reply->onlineInfoList->clear();
    manager->CheckOnlineHold(keep);
    Step();
    reply.reset();
    manager->CheckOnlineHold(keep);
    Step();
    // An exception from the callback has to be caught and logged inside the manager, or it would
    // escape through the frame step and end the test.
    manager->CheckOnlineHold([](std::shared_ptr<Info>) { throw std::runtime_error("title gone"); });
    Step();
    EXPECT_EQ(got, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(log.ContainsError("CheckBeta 2: title gone"));
    EXPECT_EQ(room->calls.size(), 0u);
}

TEST_F(OnlineCheckTest, StartingOverReturnsToAStoredRoom) {
    manager->InitializeMatching();
    Step();
    EXPECT_EQ(room->calls, (std::vector<std::string>{"Shutdown 1"}));
    EXPECT_FALSE(manager->HasPendingMatchStart());
    SaveData::SetRoomIdSave(std::string("room-2"));
    // A static call that reaches the living manager. With a room stored it queues a match start,
    // whereas the earlier call without one left nothing pending.
    OnlineManager::Initialize();
    EXPECT_TRUE(manager->HasPendingMatchStart());
    EXPECT_TRUE(log.Contains("RoomIdあったので復元"));
}

TEST_F(OnlineCheckTest, AFailedReturnFromTheLobbyStartsOver) {
    SaveData::SetRoomIdSave(std::string("room-2"));
    // The result carries a fresh member without a room, which marks the return as failed. No
    // paused game is stored here, and the log reports no penalty.
    room->comebackSubject.Invoke(ServiceDefinition::ComebackResult(ServiceDefinition::RoomMember::Create()));
    Step();
    EXPECT_TRUE(log.ContainsError("ComebackError: 1"));
    EXPECT_TRUE(log.ContainsError("ペナルティ: なし"));
    EXPECT_EQ(room->Count("ContextDispose"), 1);
    EXPECT_EQ(room->Count("Shutdown 1"), 1);
    EXPECT_FALSE(manager->HasPendingMatchStart());  // the stored room is gone
}

}  // namespace

// The player pages over real HTTP on 127.0.0.1 against the local API server with seeded
// players: the record screen's online record and an icon change, the point rankings over all
// players and over a group word, and the current and a past rate season, each posted form
// checked as the server received it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "LoopbackHostFixture.h"
#include "app/MainManager.h"
#include "app/MainScene.h"
#include "app/menus/ScreenVisit.h"
#include "app/player/OfflineRankingManager.h"
#include "app/player/OnlineRankingManager.h"
#include "app/player/RankingPastNode.h"
#include "app/player/RankingScenes.h"
#include "app/player/RateRewardDialog.h"
#include "app/player/RecordManager.h"
#include "app/player/RecordScene.h"
#include "app/player/UserIconManager.h"
#include "data/Language.h"
#include "data/Localization.h"
#include "data/SaveData.h"
#include "platform/DateTime.h"
#include "server/RateRankingRewardJson.h"
#include "server/User.h"

namespace {

using testserver::Fault;
using testserver::Fields;

// The id is both the stored own id and a user on the server, so it is the generate_id that these
// tests expect in the posted forms.
constexpr const char* Me = "pages-me-000001";

class PlayerPagesVisitTest : public LoopbackHostFixture {
protected:
    // The base SetUp runs first because server and store are used right after it. English is
    // chosen before MainScene::Build, as the tests compare English texts such as "20 count".
    void SetUp() override {
        LoopbackHostFixture::SetUp();
        Language::NowLanguage = Language::LANGUAGE::English;
        Localization::Initialize("English");
        root = MainScene::Build();
        server.AddUser(Me);
        store.SetString(QM::User::GenerateIdKey, Me);
        SaveData::SetUserName("Me");
        // These numbers come back on the record screen as "Rate 320", "12 count" for wins and "20
        // count" for battles, which gives 12 / 20 = 60%.
        server.SetOnlineRecord(Me, 320, 12, 3, 20);
        // Five other players: two of them in the "club" group.
        for (int i = 0; i < 5; ++i) {
            const std::string id = "pages-other-" + std::to_string(i);
            // Rates run 1500, 1400, 1300, 1200, 1100, all above the player's 320, so the player
            // comes sixth and last in the rate list.
            server.SetOnlineRecord(id, 1500 - 100 * i, 10 * i, i, 20 * i);
            server.Store().Transaction([&] {
                // An id that has no ranking row yet starts from an empty one. The row is read,
                // changed and written back inside one transaction.
                auto row = server.Store().FindRankingRow(id).value_or(testserver::Backend::RankingRow{});
                row.name = "Other" + std::to_string(i);
                row.password = i < 2 ? "club" : "";
                // All-time points fall from 1000 to 600 while season points rise from 100 to 300.
                // The two lists therefore have opposite orders, and a test can tell from the first
                // row which one is shown.
                row.points = 1000 - 100 * i;
                row.seasonPoints = 100 + 50 * i;
                row.posted = true;
                server.Store().PutRankingRow(id, row);
            });
        }
        // Drops whatever the seeding put in the journal, so that the request counts in the tests
        // start from zero.
        server.ClearJournal();
    }

    // Checks how many requests reached the route and returns the form of the last one. With no
    // request it returns empty fields, so the caller's comparison fails instead of back() being
    // called on an empty vector. EXPECT is used because a gtest ASSERT cannot stand in a function
    // that returns a value.
    Fields Posted(const std::string& route, std::size_t count = 1) {
        const auto journal = server.Journal(route);
        EXPECT_EQ(journal.size(), count) << route;
        return journal.empty() ? Fields{} : journal.back().fields;
    }
    // The waits below test this together with the data, so that texts are read when the screen has
    // finished handling the answer.
    bool Loading() const { return root->loadingObjectParent->ActiveSelf(); }
    // Joins number, name and points of each visible row, in list order. Empty handles and inactive
    // rows are skipped, so the result is what a player would see, for example "1th Other4 300pt".
    static std::vector<std::string> Shown(const RankingManagerBase& screen) {
        std::vector<std::string> rows;
        for (const auto& row : screen.rankingNodeList) {
            if (!row || !row->GetGameObject().ActiveSelf()) continue;
            rows.push_back(row->numberText->Text() + " " + row->nameText->Text() + " " + row->pointText->Text());
        }
        return rows;
    }

    MainManager* root = nullptr;
};

TEST_F(PlayerPagesVisitTest, TheRecordScreenReadsTheOnlineRecordOnceAndSendsANewIcon) {
    RecordManager* record = RecordScene::Build();
    // recordOnlineDataDto is a static of the class, shared by all record screens in the run. That
    // is the cache the second read below relies on.
    ASSERT_TRUE(StepUntil([&] { return RecordManager::recordOnlineDataDto.has_value() && !Loading(); }));
    EXPECT_EQ(Posted("RedezorivUser/GetRecordOnlineData"), (Fields{{"generate_id", Me}}));
    EXPECT_EQ(record->onlineBattleCountText->Text(), "20 count");
    EXPECT_EQ(record->onlineWinCountText->Text(), "12 count");
    EXPECT_EQ(record->onlineWinPercentText->Text(), "60%");
    EXPECT_EQ(record->rateText->Text(), "Rate 320");
    EXPECT_EQ(record->leagueIcon->Sprite(), "LeagueIcon_01");
    // A second read in the run comes from the cache.
    server.ClearJournal();
    record->OnlineDataSet();
    // Five frames give a wrongly sent request time to go out before the journal is checked.
    Step(5);
    EXPECT_TRUE(server.Journal("RedezorivUser/GetRecordOnlineData").empty());

    // Starts from "sent", so that the drop to 0 in IconSet can be seen.
    SaveData::SetIconDataSend(1);
    UserIconManager* icons = record->userIconManager.Get();
    icons->OpenDialog();
    icons->SelectIconNumChange(6);
    icons->IconSet();
    // No frame has run since IconSet, so the mark is cleared before any answer. It returns to 1
    // once the send has succeeded, which lets a lost send be told apart from a finished one.
    EXPECT_EQ(SaveData::IconDataSend(), 0);
    ASSERT_TRUE(StepUntil([] { return SaveData::IconDataSend() == 1; }));
    EXPECT_EQ(Posted("RedezorivUser/IconUpdate"), (Fields{{"generate_id", Me}, {"icon", "6"}}));
}

TEST_F(PlayerPagesVisitTest, AVisitOfTheRecordPageWaitsForItsOnlineBlock) {
    // The answer takes longer than the frames of a wait take to step without pacing.
    Fault slow;
    slow.delay = std::chrono::milliseconds(300);
    server.SetFault("RedezorivUser/GetRecordOnlineData", slow);
    RecordScene::Build();
    // There is no StepUntil before this, so the texts can be in the output only if the visit
    // itself held on until the delayed answer was shown.
    const ScreenVisit::Result visit = ScreenVisit::Run(*host, "wait 2; show", FrameTime);
    ASSERT_TRUE(visit.ok) << visit.text;
    EXPECT_NE(visit.text.find(": \"Rate 320\""), std::string::npos) << visit.text;
    EXPECT_NE(visit.text.find(": \"20 count\""), std::string::npos) << visit.text;
    EXPECT_NE(visit.text.find(": \"60%\""), std::string::npos) << visit.text;
    EXPECT_NE(visit.text.find("LeagueIcon_01"), std::string::npos) << visit.text;
}

TEST_F(PlayerPagesVisitTest, AFailedIconSendLeavesTheIconMarkedUnsent) {
    server.SetFault("RedezorivUser/IconUpdate", Fault{Fault::Kind::ErrorText, "down"});
    // Starts from "sent", so a final 0 proves that IconSet cleared the mark and the error answer
    // did not set it again.
    SaveData::SetIconDataSend(1);
    RecordManager* record = RecordScene::Build();
    Step();
    record->userIconManager->SelectIconNumChange(2);
    record->userIconManager->IconSet();
    // The journal shows that the request arrived, not that the game has handled the reply. The 30
    // frames after it give the reply time to be processed before the mark is checked.
    ASSERT_TRUE(StepUntil([&] { return server.Journal("RedezorivUser/IconUpdate").size() == 1; }));
    Step(30);
    EXPECT_EQ(SaveData::IconDataSend(), 0);
    // The chosen icon stays in the save data although the server refused it.
    EXPECT_EQ(SaveData::OnlineUserIconNum(), 2);
}

TEST_F(PlayerPagesVisitTest, AFailedRecordReadShowsDashes) {
    server.SetFault("RedezorivUser/GetRecordOnlineData", Fault{Fault::Kind::ServerError500});
    RecordManager* record = RecordScene::Build();
    ASSERT_TRUE(StepUntil([&] { return record->rateText->Text() == "---"; }));
    EXPECT_FALSE(Loading());
    // A failed read leaves the cache empty, so the dashes are not stored as an answer.
    EXPECT_FALSE(RecordManager::recordOnlineDataDto.has_value());
}

TEST_F(PlayerPagesVisitTest, PointListsGroupWordAndGroupLists) {
    OfflineRankingManager* ranking = RankingScenes::BuildRanking();
    ASSERT_TRUE(StepUntil([&] { return ranking->seasonRankingList.has_value() && !Loading(); }));
    // The view over all players sends an empty word and secret 0. Season points are 100 + 50 * i,
    // so Other4 leads with 300 and Other0 closes with 100.
    EXPECT_EQ(Posted("Ranking/RankingCheck2"), (Fields{{"generate_id", Me}, {"password", ""}, {"secret", "0"}}));
    // The season list, best first; the player has not posted points, so the own row is last.
    EXPECT_EQ(Shown(*ranking), (std::vector<std::string>{"1th Other4 300pt", "2th Other3 250pt", "3th Other2 200pt",
                                                         "4th Other1 150pt", "5th Other0 100pt", "----- Me 0pt"}));
    // The all-time list comes from the same answer.
    ranking->seasonSelectToggles[0]->SetIsOn(true);
    EXPECT_EQ(Shown(*ranking).front(), "1th Other0 1000pt");
    // Still the one request from opening the screen: changing the toggle picks another list out of
    // the answer already held.
    EXPECT_EQ(server.Journal("Ranking/RankingCheck2").size(), 1u);

    // The group view: the word is registered, then the group's lists are read.
    server.ClearJournal();
    ranking->SecretChange();
    // No word is stored yet, so the switch asks for one instead of changing the view.
    ASSERT_TRUE(ranking->passwordChangeDialog->ActiveSelf());
    ranking->passwordInputField->SetText("club");
    ranking->PasswordChange();
    // Two requests run in turn here, the registration and then the read, so the wait is for the
    // result of the second.
    ASSERT_TRUE(StepUntil([&] { return ranking->seasonRankingSecretList.has_value() && !Loading(); }));
    // The word is registered through the points route with get_point 0, so joining a group adds
    // nothing to the score. It also makes the player a posted one, who then gets a real rank.
    EXPECT_EQ(Posted("Ranking/RankingPointAd"),
              (Fields{{"generate_id", Me}, {"user_name", "Me"}, {"get_point", "0"}, {"password", "club"}, {"debug", "0"},
                      {"app_ver", "1.2.3"}, {"platform", "0"}}));
    EXPECT_EQ(Posted("Ranking/RankingCheck2"), (Fields{{"generate_id", Me}, {"password", "club"}, {"secret", "1"}}));
    EXPECT_EQ(ranking->passwordRankingTitle->Text(), "club group");
    // The test had left the all-time list selected, so the group view has gone back to the season
    // list.
    EXPECT_TRUE(ranking->seasonSelectToggles[1]->IsOn());
    // The player is in the group now: three ranks and no own row.
    EXPECT_EQ(Shown(*ranking), (std::vector<std::string>{"1th Other1 150pt", "2th Other0 100pt", "3th Me 0pt"}));
    // The dialog gets a second of frames to close before it is checked.
    StepSeconds(1.0);
    EXPECT_FALSE(ranking->passwordChangeDialog->ActiveSelf());
    // The stored word again switches without a call.
    server.ClearJournal();
    // The first call leaves the group view and the second returns to it, both without the dialog
    // because a word is stored.
    ranking->SecretChange();
    ranking->SecretChange();
    EXPECT_FALSE(ranking->passwordChangeDialog->ActiveSelf());
    ranking->PasswordDialogActive();
    // The input field was not touched since "club" was registered, so the word is unchanged and
    // nothing is sent. The journal is read without a route below, which covers requests of every
    // kind.
    ranking->PasswordChange();
    Step(10);
    EXPECT_TRUE(server.Journal().empty());
    EXPECT_TRUE(ranking->secretRanking);

    // A registration that fails keeps the old word and the dialog.
    server.SetFault("Ranking/RankingPointAd", Fault{Fault::Kind::ErrorText, "down"});
    ranking->PasswordDialogActive();
    ranking->passwordInputField->SetText("other");
    ranking->PasswordChange();
    // The failure dialog opens on top, while the word dialog stays open behind it so the player
    // can try again.
    ASSERT_TRUE(StepUntil([&] { return ranking->communicationFailureDialog->ActiveSelf(); }));
    EXPECT_EQ(SaveData::RankingPassword(), "club");
    EXPECT_TRUE(ranking->passwordChangeDialog->ActiveSelf());
    EXPECT_FALSE(Loading());
}

TEST_F(PlayerPagesVisitTest, TheCurrentAndAPastRateSeasonEachFetchedOnce) {
    // A fixed clock makes the season text in the form and the first past season predictable.
    clock.Set(*platform::DateTime::FromParts(2021, 3, 10, 9, 30, 0));
    OnlineRankingManager* ranking = RankingScenes::BuildOnlineRanking();
    ASSERT_TRUE(StepUntil([&] { return ranking->nowRateRankingList.has_value() && !Loading(); }));
    EXPECT_EQ(Posted("Ranking/GetRateRanking"), (Fields{{"generate_id", Me}, {"season", "2021/03/10 09:30:00"}, {"type", "1"}}));
    const auto rows = Shown(*ranking);
    ASSERT_EQ(rows.size(), 6u);
    // The rate list uses the same row texts as the point lists, but the last part reads "Rate
    // 1500" instead of points.
    EXPECT_EQ(rows.front(), "1th Other0 Rate 1500");
    EXPECT_EQ(rows.back(), "6th Me Rate 320");
    ASSERT_EQ(ranking->rankingPastNodeList.size(), 14u);

    server.ClearJournal();
    ranking->CheckPastSeasonList();
    // Node 0 is the season just before the current one: with the clock in March 2021 it asks for
    // February. A past season is sent as the first of its month at midnight, the current one as
    // the present time.
    ranking->rankingPastNodeList[0]->GetCheckPastRanking();
    // The past lists have the same index as the nodes, so node 0 fills entry 0.
    ASSERT_TRUE(StepUntil([&] { return ranking->pastRateRankingList[0].has_value() && !Loading(); }));
    EXPECT_EQ(Posted("Ranking/GetRateRanking"), (Fields{{"generate_id", Me}, {"season", "2021/02/01 00:00:00"}, {"type", "1"}}));
    EXPECT_TRUE(ranking->rankingContent->ActiveSelf());
    ranking->CheckPastSeasonList();
    ranking->rankingPastNodeList[0]->GetCheckPastRanking();
    Step(10);
    // The journal was cleared before the first look at this season, so the count of 1 is that
    // fetch. The second look is served from the kept list.
    EXPECT_EQ(server.Journal("Ranking/GetRateRanking").size(), 1u);
    EXPECT_TRUE(ranking->rankingContent->ActiveSelf());
}

TEST_F(PlayerPagesVisitTest, TheSeasonRewardIsPaidFlushedAndReported) {
    SaveData::SetDiamond(40);
    platform::GameObject* screen = platform::GameObject::Create("Screen");
    RateRewardDialog* dialog = RateRewardDialog::Build(*screen);
    // Taken after SetDiamond, so the check below counts the saves made by the dialog alone.
    const int saves = store.SaveCount();
    dialog->Initialize(RateRankingRewardJson(250, 1500, 7, 1));
    // 40 + 250 = 290, already paid when Initialize returns. No frame has been stepped, so the
    // payment does not wait for the report to the server.
    EXPECT_EQ(SaveData::Diamond(), 290);
    EXPECT_EQ(store.SaveCount(), saves + 1);
    ASSERT_TRUE(StepUntil([&] { return server.Journal("GameHistory/InsertDiamondGet").size() == 1; }));
    const Fields fields = Posted("GameHistory/InsertDiamondGet");
    // get_num is the amount paid and rest_num the balance after it, so the report has to be built
    // after the diamonds are added.
    const Fields expected = {{"generate_id", Me}, {"type_name", "シーズン報酬"}, {"type_id", "9"}, {"get_num", "250"},
                             {"rest_num", "290"}, {"debug", "0"}, {"sub_int", "0"}, {"sub_string", ""},
                             {"app_ver", "1.2.3"}, {"platform", "0"}};
    EXPECT_EQ(fields, expected);
}

}  // namespace

// A whole review round on a running host against the local API server: the settings rows turn
// the prompt on, a free battle is played by the swipe driver and won, its result opens the
// question, and the player's "no" and typed comment reach the server as feedback.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ApiServer.h"
#include "LoopbackApiFixture.h"
#include "SwipeBot.h"
#include "app/GameBoot.h"
#include "app/MainScene.h"
#include "data/Language.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "match/controller/GameController.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "server/settings/GeneralController.h"
#include "services/ReviewManager.h"
#include "support/HostTestFixture.h"
#include "support/RealTimeWait.h"

namespace {

using Row = testserver::ServerContent::GeneralRow;

class ReviewFeedbackEndToEndTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        MessagePackInitialize::Initialize();
        device.appVersion = "2.0.1";
        ASSERT_TRUE(server.Start());
        UseLocalApiServer(server);
        GameBoot::AtLoad();
    }

    void TearDown() override {
        server.Stop();
        HostTestFixture::TearDown();
    }

    bool StepUntil(const std::function<bool()>& done) {
        return RunFramesUntil([this] { Step(); }, done, 30.0);
    }

    platform::GameObject* Find(const std::string& path) {
        platform::GameObject* o = platform::GameObject::Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }

    testserver::ApiServer server;
};

TEST_F(ReviewFeedbackEndToEndTest, AWonFreeBattleAsksTheQuestionAndTheCommentReachesTheServer) {
    // Row 2 switches the prompt after matches on at the third chance; row 3 words the question;
    // row 4 leaves the title's prompt off.
    server.SetGeneralRows({Row{2, {1, 3, 0, 0, 0}, {"レビュー", "応援してください", "評価する", "Review", "Cheer us"}},
                           Row{3, {}, {"楽しんでますか？", "はい", "いいえ", "Having fun?", "Yes!"}},
                           Row{4, {0, 3, 0, 0, 0}, {}}});
    bool received = false;
    platform::GameObject::Create("GeneralController")->AddComponent<GeneralController>()->GeneralGet([&] { received = true; });
    ASSERT_TRUE(StepUntil([&] { return received; }));
    ASSERT_EQ(ServerSave::RateDialogUse, 1);
    ASSERT_EQ(ServerSave::RateDialogShowCount, 3);

    // Two matches counted before; the tutorial is over.
    SaveData::SetAppRateCount(2);
    SaveData::SetTutorialEnd(1);
    SaveData::SetGenerateId("gid-e2e-0001");
    Language::NowLanguage = Language::LANGUAGE::English;

    // The free battle against the weakest CPU in the shortest length, as the selection stores it.
    SaveData::SetFreeLastSelectNumber(MstData::CpuMstNumberFromId(1));
    SaveData::SetFreeLastSelectGameTime(0);
    GameController::BattleTypeSet = GameController::BattleType::FreeBattle;
    MainScene::Build();
    platform::SceneManager::LoadScene("Game");
    Step(2);
    platform::GameObject* root = Find("GameController");
    ASSERT_NE(root, nullptr);
    auto* game = root->GetComponent<GameController>();
    const auto* interfaceCamera = Find("InterfaceCamera")->GetComponent<platform::Camera>();
    const auto* mainCamera = Find("MainCamera")->GetComponent<platform::Camera>();
    ASSERT_TRUE(game && interfaceCamera && mainCamera);
    SwipeBot bot(*interfaceCamera, *mainCamera, 2);

    ReviewManager* review = Find("Canvas/ReviewManager")->GetComponent<ReviewManager>();
    ASSERT_NE(review, nullptr);
    // An hour of play at most; the match ends long before.
    for (int frame = 0; frame < 60 * 60 * 60 && !review->dialog1->ActiveInHierarchy(); ++frame) {
        bot.BeforeFrame(*game, host->GetInput());
        Step();
        if (game->battleEnd && game->WinNumber() != 0) break;
    }
    ASSERT_TRUE(game->battleEnd);
    ASSERT_EQ(game->WinNumber(), 0) << "the driver's seed wins this match";
    ASSERT_TRUE(StepUntil([&] { return review->dialog1->ActiveInHierarchy(); }));
    EXPECT_EQ(SaveData::AppRateCount(), 3);
    EXPECT_EQ(review->secondRateMeesageText->Text(), "Having fun?");

    TapObject(*Find("Canvas/ReviewManager/ReviewDialog/Frame/NoButton"));
    ASSERT_TRUE(review->dialog2->ActiveInHierarchy());
    TapObject(*Find("Canvas/ReviewManager/CommentDialog/Frame/CommentInput"));
    review->inputField->SetText("More courts, please!");
    TapObject(*Find("Canvas/ReviewManager/CommentDialog/Frame/SendButton"));
    EXPECT_TRUE(review->dialog3->ActiveInHierarchy());

    ASSERT_TRUE(StepUntil([&] { return !server.Journal("FeedBack/Send").empty(); }));
    const auto fields = server.Journal("FeedBack/Send").at(0).fields;
    EXPECT_EQ(testserver::FieldValue(fields, "type"), "1");
    EXPECT_EQ(testserver::FieldValue(fields, "generate_id"), "gid-e2e-0001");
    EXPECT_EQ(testserver::FieldValue(fields, "comment"), "More courts, please!");
    EXPECT_EQ(testserver::FieldValue(fields, "app_ver"), "2.0.1");
}

}  // namespace

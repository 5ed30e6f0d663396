// The support posts over real HTTP on 127.0.0.1: feedback and match reports as the local server
// receives them, the report form's outcomes, and the review prompt's comment sent as feedback.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ApiServer.h"
#include "LoopbackApiFixture.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "services/ReviewManager.h"
#include "services/support/FeedBackManager.h"
#include "platform/Resources.h"
#include "services/support/ReportManager.h"
#include "services/support/ReportPanel.h"
#include "services/support/ReviewPanel.h"
#include "support/HostTestFixture.h"
#include "support/RealTimeWait.h"

namespace {

using testserver::Fault;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Tests here share one pattern: start a post through a sender or a form button, run frames until
// the server's journal or a dialog shows the outcome, then compare what arrived. The member server
// lives as long as one test, so each test begins with an empty journal and no faults.
class SupportPostsTest : public HostTestFixture {
protected:
    // The review test passes neither a player ID nor a version, yet expects gid-0001 and 1.2.3 in
    // its post. Those two values come from here, so a change here must be made in the expected
    // fields too.
    void SetUp() override {
        HostTestFixture::SetUp();
        MessagePackInitialize::Initialize();
        device.appVersion = "1.2.3";
        // A failed start ends SetUp at this point and gtest then skips the test body, so no test
        // runs against a server that is not there. TearDown still runs.
        ASSERT_TRUE(server.Start());
        UseLocalApiServer(server);
        SaveData::SetGenerateId("gid-0001");
    }

    void TearDown() override {
        // The server stops before the base fixture is taken down, the reverse of the order in
        // SetUp.
        server.Stop();
        HostTestFixture::TearDown();
    }

    // Frames keep running while the condition is polled. The result tells whether it was met, so
    // callers have to assert it.
    bool StepUntil(const std::function<bool()>& done) {
        return RunFramesUntil([this] { Step(); }, done);
    }
    // This waits for the request to reach the server, not for the client to handle the reply. It
    // accepts more than count entries, so a test that needs an exact number checks the journal
    // size itself.
    bool Received(const std::string& route, std::size_t count) {
        return StepUntil([&] { return server.Journal(route).size() >= count; });
    }

    // The report template as the online result places it, its form opened.
    ReportManager* MakeReport() {
        // Registration comes first because the template is then loaded by the same path.
        ReportPanel::RegisterTemplate();
        const platform::Prefab* prefab = platform::Resources::LoadTemplate(ReportPanel::TemplatePath);
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and null is returned by hand.
        EXPECT_NE(prefab, nullptr);
        if (!prefab) return nullptr;
        auto* report = prefab->Instantiate()->GetComponent<ReportManager>();
        Step();
        ServerSave::SetOnlineReport(1);
        // The room given here is the room_id that the sent-report test looks for in the journal.
        report->Initialize("room-42", "1:p1 2:p2");
        report->OpenButton();
        return report;
    }

    testserver::ApiServer server;
};

// Left raw in a form body, '&' would start a new field, '+' would be read as a space and '%' as
// the start of an escape. Comparing with the same string shows that none of this happened.
TEST_F(SupportPostsTest, FeedbackAndReportArriveWithTheirFieldsInOrderAndTheCommentAsTyped) {
    // Form-encoding keeps every character: the separators, Japanese and line breaks.
    const std::string comment = "a&b=c 100%\n日本語のコメント\r\n終わり+";
    bool succeeded = false;
    QM::FeedBack::FeedBackManager::Send("gid-0001", 1, comment, "1.2.3", [&](auto) { succeeded = true; });
    ReportManager::Send("gid-0001", 0, "room-42", comment, "1.2.3");
    ASSERT_TRUE(Received("FeedBack/Send", 1));
    ASSERT_TRUE(Received("Report/Send", 1));
    // The journal entry exists before the client has seen the reply, so the success callback needs
    // its own wait.
    EXPECT_TRUE(StepUntil([&] { return succeeded; }));
    // Fields is a vector of pairs, so a swapped, missing or additional field fails the comparison
    // as well as a wrong value.
    EXPECT_EQ(server.Journal("FeedBack/Send")[0].fields,
              (Fields{{"generate_id", "gid-0001"}, {"type", "1"}, {"comment", comment}, {"app_ver", "1.2.3"}}));
    EXPECT_EQ(server.Journal("Report/Send")[0].fields,
              (Fields{{"generate_id", "gid-0001"}, {"type", "0"}, {"room_id", "room-42"}, {"comment", comment},
                      {"app_ver", "1.2.3"}}));
    EXPECT_EQ(server.Journal("Report/Send")[0].path, "/Redezoriv/Report/Send");
}

TEST_F(SupportPostsTest, EveryRouteFaultReachesTheFailureCallback) {
    const Fault faults[] = {
        {Fault::Kind::ErrorText, "refused", {}}, {Fault::Kind::ServerError500, {}, {}}, {Fault::Kind::Garbage, {}, {}},
        {Fault::Kind::NilBody, {}, {}},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(static_cast<int>(fault.kind));
        server.SetFault("FeedBack/Send", fault);
        server.SetFault("Report/Send", fault);
        // Both sends share these counters by reference: one failure from each gives 2, and the
        // wait has to see both before the next fault starts with new counters.
        int failures = 0;
        int successes = 0;
        QM::FeedBack::FeedBackManager::Send("gid-0001", 1, "x", "1.2.3", [&](auto) { ++successes; }, [&] { ++failures; });
        ReportManager::Send("gid-0001", 0, "room-1", "x", "1.2.3", [&](auto) { ++successes; }, [&] { ++failures; });
        EXPECT_TRUE(StepUntil([&] { return failures == 2; }));
        EXPECT_EQ(successes, 0);
    }
}

TEST_F(SupportPostsTest, ASentReportHidesTheFormAndItsButtonForTheRestOfTheResult) {
    ReportManager* report = MakeReport();
    report->inputField->SetText("相手が切断しました");
    report->SendButton();
    ASSERT_TRUE(StepUntil([&] { return report->successDialog->ActiveSelf(); }));
    EXPECT_TRUE(log.Contains(ReportManager::SuccessLog));
    EXPECT_FALSE(report->reportDialog->ActiveSelf());
    EXPECT_FALSE(report->reportOpenButton->ActiveSelf());
    ASSERT_EQ(server.Journal("Report/Send").size(), 1u);
    EXPECT_EQ(testserver::FieldValue(server.Journal("Report/Send")[0].fields, "room_id"), "room-42");
    EXPECT_EQ(testserver::FieldValue(server.Journal("Report/Send")[0].fields, "comment"), "相手が切断しました");
    // Thirty more frames give a later update the chance to bring the button back, which a check
    // right after the reply would miss.
    Step(30);
    EXPECT_FALSE(report->reportOpenButton->ActiveSelf());
}

TEST_F(SupportPostsTest, AFailedReportKeepsTheFormAndItsTextForAnotherTry) {
    ReportManager* report = MakeReport();
    server.SetFault("Report/Send", Fault{Fault::Kind::ErrorText, "busy", {}});
    report->inputField->SetText("ラリーが止まった");
    report->SendButton();
    ASSERT_TRUE(StepUntil([&] { return report->failureDialog->ActiveSelf(); }));
    EXPECT_TRUE(log.ContainsError(ReportManager::FailureLog));
    EXPECT_TRUE(report->reportDialog->ActiveSelf());
    EXPECT_TRUE(report->reportOpenButton->ActiveSelf());
    EXPECT_EQ(report->inputField->Text(), "ラリーが止まった");

    server.ClearFaults();
    // Nothing is typed before this second press. It depends on the kept text, because an empty
    // comment would not be posted.
    report->SendButton();
    ASSERT_TRUE(StepUntil([&] { return report->successDialog->ActiveSelf(); }));
    // The journal also counts the refused request, so 2 is the failed try plus the successful one.
    EXPECT_EQ(server.Journal("Report/Send").size(), 2u);
}

TEST_F(SupportPostsTest, AnEmptyReportIsNeverPosted) {
    ReportManager* report = MakeReport();
    report->SendButton();
    // A feedback post sent after it shows the server would have seen the report first.
    QM::FeedBack::FeedBackManager::Send("gid-0001", 1, "marker", "1.2.3");
    ASSERT_TRUE(Received("FeedBack/Send", 1));
    EXPECT_TRUE(server.Journal("Report/Send").empty());
    EXPECT_TRUE(log.Contains(ReportManager::EmptyCommentLog));
    EXPECT_TRUE(report->reportDialog->ActiveSelf());
}

TEST_F(SupportPostsTest, TheReviewsCommentGoesOutAsFeedbackOfTypeOneAndAnEmptyOneNot) {
    platform::GameObject* canvas = platform::GameObject::Create("Canvas");
    canvas->AddComponent<platform::ui::Canvas>();
    canvas->AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    ReviewManager* review = ReviewPanel::Build(*canvas);
    Step();
    ASSERT_TRUE(review->Initialize(0));
    review->Dialognegative1();
    // The input is still empty on this first press: the dialog has to stay open, and the journal
    // count at the end shows that nothing went out.
    review->DialogPositive2();
    EXPECT_TRUE(review->dialog2->ActiveSelf());
    review->inputField->SetText("操作が難しい & 速すぎる\n次に期待");
    review->DialogPositive2();
    ASSERT_TRUE(Received("FeedBack/Send", 1));
    EXPECT_EQ(server.Journal("FeedBack/Send")[0].fields,
              (Fields{{"generate_id", "gid-0001"}, {"type", "1"}, {"comment", "操作が難しい & 速すぎる\n次に期待"},
                      {"app_ver", "1.2.3"}}));
    // Without a route the journal covers all routes, so a post sent elsewhere by mistake would
    // also raise the count above 1.
    EXPECT_EQ(server.Journal().size(), 1u) << "the empty send posted nothing";
}

}  // namespace

// The present box over real HTTP against the local API server on a running host: what each
// kind of present pays, how the two tabs load and show their rows, and that a claim pays
// once, only when the server has recorded it, whatever fails on the way.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ServerContentFixture.h"
#include "app/TitleContentScreens.h"
#include "app/menus/ScreenVisit.h"
#include "data/Language.h"
#include "data/SaveData.h"
#include "platform/GameObject.h"
#include "platform/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "server/User.h"
#include "server/content/GiftIndex.h"
#include "server/content/GiftWinodw.h"
#include "server/content/Present.h"

namespace {

using Present = testserver::Backend::Present;

constexpr const char* PlayerId = "0123456789abcdef0123456789abcdef";
// 2026-01-01 09:30:05 UTC, inside every present's period.
constexpr std::int64_t Start = 1'767'259'805;
// 2027-01-01 00:00:00 UTC, the end of the period shared by all presents made here.
constexpr std::int64_t End = 1'798'761'600;

// Makes a present with the shared period. For itemId 1 (diamonds) and 2 (coins) count is an
// amount; for itemId 3 it is the number of the racket. Kind 4 is used as one that cannot be
// claimed.
Present Gift(int id, int itemId, int count, std::string text = "gift") {
    return Present{id, itemId, count, std::move(text), Start, End};
}

class PresentBoxTest : public ServerContentFixture {
protected:
    // The screen templates and the player id are in place before any box opens, because a box
    // loads its list for that id as it starts.
    void SetUp() override {
        ServerContentFixture::SetUp();
        TitleContentScreens::RegisterTemplates();
        store.SetString(QM::User::GenerateIdKey, PlayerId);
        server.AddUser(PlayerId);
        canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        canvas->AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    }

    // A fresh box, its first frame run (it loads its gift tab as it starts) and the answer in.
    GiftWinodw* OpenBox() {
        GiftWinodw* box = TitleContentScreens::OpenPresentBox(*canvas);
        EXPECT_NE(box, nullptr);
        Step();
        EXPECT_TRUE(AllRequestsDone());
        // This frame lets the box finish what the answer started, so callers read the rows in
        // their settled state.
        Step();
        return box;
    }

    // Returns the live rows in list order. A handle whose row is gone yields null and is left out,
    // so the size is the number of rows that still exist. The raw pointers should not be kept
    // across a claim or a reload; call this again instead.
    static std::vector<GiftIndex*> Rows(const std::vector<platform::Handle<GiftIndex>>& list) {
        std::vector<GiftIndex*> rows;
        for (const auto& row : list)
            if (GiftIndex* r = row.Get()) rows.push_back(r);
        return rows;
    }

    // Rows on the record tab have no button at all, so null counts as not shown. ActiveInHierarchy
    // also takes the parents into account, so the button of a hidden row counts as hidden too.
    static bool ButtonShown(const GiftIndex& row) {
        const platform::ui::Button* button = row.getButton.Get();
        return button && button->GetGameObject().ActiveInHierarchy();
    }

    // Presses a row's claim button and lets the claim's answer in.
    void Claim(GiftIndex& row) {
        // A failed ASSERT returns from this helper, not from the test, so the caller goes on to
        // its own checks without a tap having been made.
        ASSERT_TRUE(ButtonShown(row));
        TapObject(row.getButton->GetGameObject());
        EXPECT_TRUE(AllRequestsDone());
        Step();
    }

    // Finds the tab by its object name, taps it and waits for the list it loads, so the rows can
    // be read on return.
    void PressTab(const char* name) {
        TapObject(*platform::GameObject::Find(name));
        EXPECT_TRUE(AllRequestsDone());
        Step();
    }

    // Parent of every box opened in a test.
    platform::GameObject* canvas = nullptr;
};

// What a claim adds to the wallet, and the racket's state after it.
struct PaymentCase {
    // Printed through SCOPED_TRACE, so a failure names its case.
    const char* name;
    int itemId;
    int count;
    // Level 0 means the racket is not owned, and the test then writes nothing before the claim.
    int racketLevelBefore;
    int racketSkillBefore;
    // These are differences from the values just before the claim, not balances. Coins also raise
    // an all-time total, which diamonds do not have here.
    int diamonds, dailyDiamonds, coins, dailyCoins, totalCoins;
    // Unlike the amounts above, these are the values after the claim, not differences.
    int racketLevelAfter, racketSkillAfter;
};

// Runs every case against the same save data and server, so what one case pays is still there in
// the next. The wallet is therefore compared by difference.
TEST_F(PresentBoxTest, EachKindPaysItsOwnWayOnceTheServerConfirms) {
    // A new racket starts at level 1, skill 1. An owned one keeps its level and gains one skill
    // level, 4 to 5, but stays at 10 when it is there already. Rackets 0 and 46 lie just outside
    // the valid 1 to 45. Those two, a zero amount and a negative one pay nothing, yet the claim is
    // still recorded.
    const std::vector<PaymentCase> cases = {
        {"diamonds", 1, 30, 0, 0, 30, 30, 0, 0, 0, 0, 0},
        {"coins", 2, 500, 0, 0, 0, 0, 500, 500, 500, 0, 0},
        {"new racket", 3, 7, 0, 0, 0, 0, 0, 0, 0, 1, 1},
        {"owned racket", 3, 8, 20, 4, 0, 0, 0, 0, 0, 20, 5},
        {"racket at skill 10", 3, 9, 20, 10, 0, 0, 0, 0, 0, 20, 10},
        {"racket 0", 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"racket 46", 3, 46, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"no diamonds", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"negative coins", 2, -50, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    int id = 100;
    for (const PaymentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases without a valid racket number watch racket 7 instead. By the time rackets 0 and 46
        // are tried, the "new racket" case has given it, so a stray change to an owned racket
        // would show.
        const int racket = c.itemId == 3 && c.count >= 1 && c.count <= 45 ? c.count : 7;
        if (c.racketLevelBefore > 0) {
            SaveData::SetRacketLevel(racket, c.racketLevelBefore);
            SaveData::SetRacketSkillLevel(racket, c.racketSkillBefore);
        }
        // Read after the preparation above, so the cases that must not touch a racket compare with
        // its real state.
        const int levelBefore = SaveData::GetRacketLevel(racket);
        const int skillBefore = SaveData::GetRacketSkillLevel(racket);
        // A new id for each case, from 101 up, because a present that was claimed before would not
        // be listed again.
        server.AddPresent(PlayerId, Gift(++id, c.itemId, c.count));
        GiftWinodw* box = OpenBox();
        const auto rows = Rows(box->giftList);
        // One row, since the presents of the earlier cases are claimed and no longer listed.
        ASSERT_EQ(rows.size(), 1u);
        // Taken after the box has opened and right before the tap, so the differences belong to
        // this claim alone.
        const int diamonds = SaveData::Diamond(), dailyDiamonds = SaveData::DailyGetDiamond();
        const int coins = SaveData::Coin(), dailyCoins = SaveData::DailyGetCoin(), totalCoins = SaveData::GetCoinAllCount();
        Claim(*rows[0]);
        EXPECT_EQ(SaveData::Diamond() - diamonds, c.diamonds);
        EXPECT_EQ(SaveData::DailyGetDiamond() - dailyDiamonds, c.dailyDiamonds);
        EXPECT_EQ(SaveData::Coin() - coins, c.coins);
        EXPECT_EQ(SaveData::DailyGetCoin() - dailyCoins, c.dailyCoins);
        EXPECT_EQ(SaveData::GetCoinAllCount() - totalCoins, c.totalCoins);
        if (c.itemId == 3 && c.count >= 1 && c.count <= 45) {
            EXPECT_EQ(SaveData::GetRacketLevel(racket), c.racketLevelAfter);
            EXPECT_EQ(SaveData::GetRacketSkillLevel(racket), c.racketSkillAfter);
        } else {
            EXPECT_EQ(SaveData::GetRacketLevel(racket), levelBefore);
            EXPECT_EQ(SaveData::GetRacketSkillLevel(racket), skillBefore);
        }
        // Whatever it paid is saved together with the cleared claim mark.
        EXPECT_FALSE(store.HasUnsavedChanges());
        EXPECT_TRUE(GiftWinodw::PendingClaims().empty());
        // The latest claim comes first in this list, so front() is the present of the current
        // case.
        EXPECT_EQ(server.ClaimedPresents(PlayerId).front().id, id) << "the server keeps the claim";
    }
}

TEST_F(PresentBoxTest, AVisitWaitsForTheListAndTheClaimAnswerAndIsPaid) {
    // Each answer takes longer than the frames of a wait take to step without pacing.
    for (const char* route : {"Present/LoadPresentList", "Present/GetPresent"}) {
        testserver::Fault slow;
        slow.delay = std::chrono::milliseconds(300);
        server.SetFault(route, slow);
    }
    server.AddPresent(PlayerId, Gift(7, 1, 40, "diamonds"));
    // OpenBox is not used here because it would wait for the list itself, and the visit is what
    // has to do the waiting.
    ASSERT_NE(TitleContentScreens::OpenPresentBox(*canvas), nullptr);
    const int diamonds = SaveData::Diamond();
    // The tap can find GetButton only if the first wait lasted until the list was in. The diamonds
    // can be there at the end only if the second lasted until the claim was answered.
    const ScreenVisit::Result visit = ScreenVisit::Run(*host, "wait 1; tap GetButton; wait 1; show", FrameTime);
    ASSERT_TRUE(visit.ok) << visit.text;
    EXPECT_NE(visit.text.find("tap "), std::string::npos) << visit.text;
    EXPECT_EQ(visit.text.find("refused"), std::string::npos) << visit.text;
    EXPECT_EQ(SaveData::Diamond() - diamonds, 40);
    ASSERT_EQ(server.ClaimedPresents(PlayerId).size(), 1u);
    EXPECT_EQ(server.ClaimedPresents(PlayerId).front().id, 7);
}

TEST_F(PresentBoxTest, RowsShowTheirTextTimesAmountAndOnlyClaimableKindsHaveAButton) {
    server.AddPresent(PlayerId, Gift(1, 4, 9, "special"));
    server.AddPresent(PlayerId, Gift(2, 3, 12, "a racket"));
    server.AddPresent(PlayerId, Gift(3, 1, 25, "diamonds"));
    GiftWinodw* box = OpenBox();
    const auto rows = Rows(box->giftList);
    // The rows keep the order in which the presents were added, and the checks below rely on that.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->text->Text(), "special");
    EXPECT_EQ(rows[0]->addTimeText->Text(), "2026-01-01 09:30:05") << "the time as sent, not turned to local time";
    EXPECT_EQ(rows[0]->getTimeText->Text(), "");
    EXPECT_FALSE(ButtonShown(*rows[0])) << "kind 4 cannot be claimed";
    EXPECT_TRUE(ButtonShown(*rows[1])) << "a racket can, although above the claimable kinds";
    // The count of a racket present is its number, here 12, which would read as an amount if it
    // were shown.
    EXPECT_FALSE(rows[1]->countText->GetGameObject().ActiveSelf()) << "a racket shows no amount";
    EXPECT_TRUE(ButtonShown(*rows[2]));
    EXPECT_EQ(rows[2]->countText->Text(), "25");
    // 105 units apart, downward from the template.
    const float top = box->giftIndex->GetGameObject().GetTransform().LocalPosition().y;
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_FLOAT_EQ(rows[i]->GetGameObject().GetTransform().LocalPosition().y, top - 105.0f * static_cast<float>(i));
    // The open tab is white and the other one grey. The record tab test checks the opposite pair.
    EXPECT_EQ(box->giftTabImage->GetColor(), platform::Color::White());
    EXPECT_EQ(box->historyTabImage->GetColor(), GiftWinodw::Grey);
    // The mark follows the first unclaimed row; the record tab hides it.
    EXPECT_TRUE(box->newIconList[0]->ActiveSelf());
    PressTab("HistoryTab");
    EXPECT_FALSE(box->newIconList[0]->ActiveSelf());
}

TEST_F(PresentBoxTest, TheRecordTabShowsClaimedRowsGreyedWithoutButtonsOrAddedTime) {
    server.AddPresent(PlayerId, Gift(5, 2, 300, "coins"));
    GiftWinodw* box = OpenBox();
    // The record tab lists claimed presents, so one has to be claimed first.
    Claim(*Rows(box->giftList).at(0));
    PressTab("HistoryTab");
    const auto records = Rows(box->historyList);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->text->Text(), "coins");
    EXPECT_TRUE(records[0]->getFlag);
    // The handle itself is empty here, not just hidden, so code that works on rows of both tabs
    // has to check it before use.
    EXPECT_EQ(records[0]->getButton.Get(), nullptr);
    EXPECT_EQ(records[0]->icon->GetColor(), GiftWinodw::Grey);
    EXPECT_EQ(records[0]->back->GetColor(), GiftWinodw::Grey);
    EXPECT_EQ(records[0]->addTimeText->Text(), "");
    EXPECT_EQ(records[0]->getTimeText->Text(), "2026-01-01 09:30:05");
    EXPECT_EQ(box->giftTabImage->GetColor(), GiftWinodw::Grey);
    EXPECT_EQ(box->historyTabImage->GetColor(), platform::Color::White());
}

TEST_F(PresentBoxTest, EachTabShownTwiceSendsOneRequest) {
    GiftWinodw* box = OpenBox();
    EXPECT_EQ(server.Journal("Present/LoadPresentList").size(), 1u);
    // The gift tab is already showing, so asking for it again sends nothing.
    box->GetList();
    EXPECT_TRUE(AllRequestsDone());
    EXPECT_EQ(server.Journal("Present/LoadPresentList").size(), 1u);
    box->GetHistory();
    // No frame runs between the two calls, so the second comes while the first request is still
    // open and must not start another.
    box->GetHistory();
    EXPECT_TRUE(AllRequestsDone());
    EXPECT_EQ(server.Journal("Present/LoadPresentHistoryList").size(), 1u);
    box->GetList();
    EXPECT_TRUE(AllRequestsDone());
    EXPECT_EQ(server.Journal("Present/LoadPresentList").size(), 2u) << "coming back from the record tab reloads";
    const auto sent = server.Journal("Present/LoadPresentList").front().fields;
    ASSERT_EQ(sent.size(), 1u);
    // The player id is the whole form, and its key is generateId here, not the generate_id of
    // other routes.
    EXPECT_EQ(sent[0], (std::pair<std::string, std::string>{"generateId", PlayerId}));
}

// Each fault spoils the reply in its own way, from a readable error to a body cut short. The
// outcome has to be the same each time: no payment, and a row that can be tapped again.
TEST_F(PresentBoxTest, AFailedClaimPaysNothingAndTheRowComesBackWithItsButton) {
    const std::vector<std::pair<const char*, testserver::Fault>> faults = {
        {"error text", testserver::Fault{testserver::Fault::Kind::ErrorText, "busy"}},
        {"server error", testserver::Fault{testserver::Fault::Kind::ServerError500}},
        {"garbage", testserver::Fault{testserver::Fault::Kind::Garbage}},
        {"nil body", testserver::Fault{testserver::Fault::Kind::NilBody}},
        {"truncated", testserver::Fault::Truncate(1)},
    };
    int id = 40;
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        // A new present each time: a fault on the reply can come after the server kept the claim.
        server.AddPresent(PlayerId, Gift(++id, 1, 40));
        // The box opens before the fault is set. Opening sends any claim still marked from the
        // round before, and with the fault already in place that would be hit instead of the
        // tapped one.
        GiftWinodw* box = OpenBox();
        server.SetFault("Present/GetPresent", fault);
        const auto rows = Rows(box->giftList);
        ASSERT_FALSE(rows.empty());
        // Earlier presents may still be listed, so the one just added is taken from the end.
        GiftIndex* row = rows.back();
        // Has to come after OpenBox, because a claim left over from the round before can be paid
        // while the box opens.
        const int diamonds = SaveData::Diamond();
        // Cleared so that the failure text found below comes from this claim and not from an
        // earlier round.
        log.Clear();
        Claim(*row);
        EXPECT_EQ(SaveData::Diamond(), diamonds);
        EXPECT_TRUE(log.Contains("失敗"));
        EXPECT_TRUE(row->GetGameObject().ActiveSelf()) << "the row is back";
        EXPECT_TRUE(ButtonShown(*row));
        EXPECT_FALSE(row->getFlag);
        // Lets the next round open its box, and send any leftover claim, without the fault.
        server.ClearFaults();
    }
    // A claim refused by the server itself (a present it does not know) pays nothing either,
    // and its mark goes: the server kept nothing to confirm later.
    server.AddPresent(PlayerId, Gift(++id, 1, 40));
    GiftWinodw* box = OpenBox();
    GiftIndex* row = Rows(box->giftList).back();
    // Only the row's id is changed, so the tap sends 999, which the server has no present for. The
    // real present stays unclaimed.
    row->id = 999;
    const int diamonds = SaveData::Diamond();
    Claim(*row);
    EXPECT_EQ(SaveData::Diamond(), diamonds);
    EXPECT_TRUE(row->GetGameObject().ActiveSelf());
    // Compare the dropped answer in the next test: there the mark has to stay because the outcome
    // is unknown. Here the server has clearly refused, so sending the claim again would be
    // pointless.
    EXPECT_TRUE(GiftWinodw::PendingClaims().empty());
}

// Covers the gap between the server recording a claim and the game hearing of it. The mark saved
// before the answer is what lets the next visit finish the payment.
TEST_F(PresentBoxTest, AClaimWhoseAnswerIsDroppedIsPaidOnceAtTheNextBoxVisit) {
    server.AddPresent(PlayerId, Gift(71, 1, 250));
    GiftWinodw* box = OpenBox();
    GiftIndex* row = Rows(box->giftList).back();
    const int diamonds = SaveData::Diamond();
    // The server records the claim, then closes the connection without its answer.
    server.SetFault("Present/GetPresent", testserver::Fault{testserver::Fault::Kind::Drop});
    Claim(*row);
    // The game cannot know that the server recorded the claim, so it pays nothing yet and keeps
    // one pending mark.
    EXPECT_EQ(SaveData::Diamond(), diamonds);
    ASSERT_EQ(server.ClaimedPresents(PlayerId).size(), 1u);
    ASSERT_EQ(GiftWinodw::PendingClaims().size(), 1u);
    EXPECT_FALSE(store.HasUnsavedChanges()) << "the mark is saved";
    server.ClearFaults();
    // The old box is removed and a frame stepped, so the next one starts like a fresh visit and
    // looks at the pending marks.
    platform::Object::Destroy(&box->GetGameObject());
    Step();

    // The next visit sends the claim again before it lists: paid once, no row left for it.
    server.ClearJournal();
    box = OpenBox();
    // The server answers the repeated claim as a success although it was recorded before, and the
    // 250 diamonds are paid from that answer.
    EXPECT_EQ(SaveData::Diamond(), diamonds + 250);
    EXPECT_TRUE(GiftWinodw::PendingClaims().empty());
    EXPECT_TRUE(Rows(box->giftList).empty());
    const auto journal = server.Journal();
    ASSERT_EQ(journal.size(), 2u);
    // The claim has to be answered before the list is asked for. In the other order the list could
    // be out of date by the time the claim is settled.
    EXPECT_EQ(journal[0].route, "Present/GetPresent");
    EXPECT_EQ(journal[1].route, "Present/LoadPresentList");
    platform::Object::Destroy(&box->GetGameObject());
    Step();
    // A third visit finds no pending mark, so the balance stays the same and the server still
    // holds one claim.
    OpenBox();
    EXPECT_EQ(SaveData::Diamond(), diamonds + 250);
    EXPECT_EQ(server.ClaimedPresents(PlayerId).size(), 1u);
}

TEST_F(PresentBoxTest, AClaimedRowLeavesNoGapInTheList) {
    for (int id : {31, 32, 33}) server.AddPresent(PlayerId, Gift(id, 2, 100));
    GiftWinodw* box = OpenBox();
    auto rows = Rows(box->giftList);
    ASSERT_EQ(rows.size(), 3u);
    // The position of the first row before the claim is where the next row has to move up to.
    const float top = rows[0]->GetGameObject().GetTransform().LocalPosition().y;
    Claim(*rows[0]);
    // Further frames for the claimed row to go and the others to move up.
    Step(2);
    // Read again, because the old vector still holds the pointer of the claimed row.
    rows = Rows(box->giftList);
    ASSERT_EQ(rows.size(), 2u);
    // The rows of presents 32 and 33 move from 105 and 210 units below the top to 0 and 105.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_FLOAT_EQ(rows[i]->GetGameObject().GetTransform().LocalPosition().y, top - 105.0f * static_cast<float>(i));
}

TEST_F(PresentBoxTest, AClaimThenReopeningTheBoxPaysOnce) {
    server.AddPresent(PlayerId, Gift(11, 2, 1000));
    const int coins = SaveData::Coin();
    GiftWinodw* box = OpenBox();
    Claim(*Rows(box->giftList).at(0));
    EXPECT_EQ(SaveData::Coin(), coins + 1000);
    // The list is fetched anew from the server here, so the row is absent because of the recorded
    // claim and not because of what the first box remembers.
    box = OpenBox();
    EXPECT_TRUE(Rows(box->giftList).empty()) << "a claimed present is no longer listed";
    PressTab("HistoryTab");
    ASSERT_EQ(Rows(box->historyList).size(), 1u);
    EXPECT_EQ(SaveData::Coin(), coins + 1000);
}

TEST_F(PresentBoxTest, AReplyAfterTheBoxIsGoneIsDropped) {
    server.AddPresent(PlayerId, Gift(21, 1, 10));
    // Kind::None with a delay gives the normal answer, just 300 ms later. That leaves time to
    // remove the box while the request is open.
    server.SetFault("Present/LoadPresentList", testserver::Fault{testserver::Fault::Kind::None, "", std::chrono::milliseconds(300)});
    GiftWinodw* box = TitleContentScreens::OpenPresentBox(*canvas);
    // This frame starts the box, which sends the list request. Without it there would be no reply
    // to drop.
    Step();
    platform::Object::Destroy(&box->GetGameObject());
    Step();
    // The text looked for below has to come from handling the late reply, not from opening or
    // removing the box.
    log.Clear();
    EXPECT_TRUE(AllRequestsDone());
    Step();
    EXPECT_TRUE(log.Contains("途中で遷移した"));
    EXPECT_EQ(platform::GameObject::Find("GiftIndex"), nullptr) << "no row was made";
}

// The counterpart of the dropped list: a late list is of no use without its box, but a late claim
// still has to be paid since the server has already recorded it. The payment must therefore not
// depend on the box or the row being alive.
TEST_F(PresentBoxTest, AClaimAnsweredAfterTheBoxIsGoneStillPaysWhatTheServerRecorded) {
    server.AddPresent(PlayerId, Gift(31, 1, 15));
    const int diamonds = SaveData::Diamond();
    GiftWinodw* box = OpenBox();
    server.SetFault("Present/GetPresent", testserver::Fault{testserver::Fault::Kind::None, "", std::chrono::milliseconds(300)});
    // Tapped directly, because Claim would wait for the answer and the box has to be gone before
    // it comes.
    TapObject(Rows(box->giftList).at(0)->getButton->GetGameObject());
    platform::Object::Destroy(&box->GetGameObject());
    Step();
    EXPECT_TRUE(AllRequestsDone());
    Step();
    EXPECT_EQ(SaveData::Diamond(), diamonds + 15);
    EXPECT_EQ(server.ClaimedPresents(PlayerId).size(), 1u);
}

TEST_F(PresentBoxTest, TheBoxReadsInJapanese) {
    // Set before the box opens, so that its captions are made in Japanese.
    Language::NowLanguage = Language::LANGUAGE::Japanese;
    OpenBox();
    EXPECT_EQ(platform::GameObject::Find("GiftTab")->GetTransform().Find("Caption")->GetGameObject()
                  .GetComponent<platform::ui::Label>()->Text(),
              "プレゼント");
}

}  // namespace

namespace {

// The shipped content's presents on a server that keeps its store in a file: claimed in one
// run, still claimed (and listed on the record tab) after both the server and the game start
// again, and paid once.
class PresentBoxRestartTest : public PresentBoxTest {};

// Both runs use one database file, but each has its own server, backend and box. The save data
// lives through both runs, so a second payment would show as 2000 coins more instead of 1000.
TEST_F(PresentBoxRestartTest, AClaimIsKeptAcrossAServerRestartAndPaysOnce) {
    const std::string file = ::testing::TempDir() + "present-restart.sqlite";
    // Removes a file left by a run that was cut short, whose stored claim would change the row
    // count of the first run.
    std::remove(file.c_str());
    const int coins = SaveData::Coin();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        testserver::ApiServer local(std::make_shared<testserver::Backend>(file));
        ASSERT_TRUE(local.Start());
        // The content is loaded and the user added in both runs. Doing so over an existing store
        // must not bring the claimed present back.
        local.LoadContent(std::string(TESTSERVER_CONTENT_DIR) + "/default.json");
        local.AddUser(PlayerId);
        // Sends the game's requests to this server instead of the fixture's own. It has to come
        // before OpenBox, which sends the first request.
        UseLocalApiServer(local);
        GiftWinodw* box = OpenBox();
        const auto rows = Rows(box->giftList);
        if (run == 0) {
            ASSERT_EQ(rows.size(), 3u) << "the shipped welcome presents";
            Claim(*rows[1]);  // the coins
        } else {
            EXPECT_EQ(rows.size(), 2u) << "the claimed present stays claimed";
        }
        // The starting coins were read before the loop, so the same sum fits both runs: the first
        // pays 1000 and the second adds nothing.
        EXPECT_EQ(SaveData::Coin(), coins + 1000);
        PressTab("HistoryTab");
        ASSERT_EQ(Rows(box->historyList).size(), 1u);
        EXPECT_EQ(Rows(box->historyList)[0]->elementVolume, 1000);
        // The box is gone before its server stops, so nothing on the screen can still send to it.
        platform::Object::Destroy(&box->GetGameObject());
        Step();
        local.Stop();
    }
    // By now the server is stopped and its backend released, so the file is no longer in use.
    std::remove(file.c_str());
}

}  // namespace

namespace {

// The text is taken whole or not at all: one bad part refuses the list, with no partial result.
// Spaces, empty parts, hex and trailing text are bad parts, while a minus sign is read as part of
// the number.
TEST(PresentRoutes, PresentIdsAreReadStrictly) {
    using testserver::PresentRoutes;
    // 2147483648 is one more than the largest 32-bit int and is refused, although the results are
    // held in 64 bits. The longest number would not fit in 64 bits either.
    const std::vector<std::pair<const char*, std::optional<std::vector<std::int64_t>>>> cases = {
        {"7", std::vector<std::int64_t>{7}},
        {"1,2,30", std::vector<std::int64_t>{1, 2, 30}},
        {"-4", std::vector<std::int64_t>{-4}},
        {"", std::nullopt},
        {"1,", std::nullopt},
        {",1", std::nullopt},
        {"1,,2", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"0x10", std::nullopt},
        {"1;DROP TABLE present_claims", std::nullopt},
        {"2147483648", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    // A refused text gives nullopt, which is not equal to an empty list, so the two cannot be
    // mixed up here.
    for (const auto& [text, expected] : cases) EXPECT_EQ(PresentRoutes::ParseIds(text), expected) << '"' << text << '"';
}

TEST_F(PresentBoxTest, AClaimOfSeveralIdsIsKeptWholeOrNotAtAll) {
    server.AddPresent(PlayerId, Gift(61, 1, 5));
    server.AddPresent(PlayerId, Gift(62, 1, 5));
    QM::Present present;
    bool failed = false;
    // Calls the request class directly, because a row in the box claims a single id. The success
    // callback is left empty, and failed shows that the error path was taken.
    present.GetPresent(PlayerId, std::vector<int>{61, 999}, {}, [&] { failed = true; });
    EXPECT_TRUE(AllRequestsDone());
    EXPECT_TRUE(failed);
    EXPECT_TRUE(server.ClaimedPresents(PlayerId).empty()) << "one unknown id claims none";
    // The ids travel as one comma-separated field, the form that ParseIds reads.
    EXPECT_EQ(server.Journal("Present/GetPresent").back().fields[1].second, "61,999");
    bool done = false;
    // Id 61 can still be claimed here, which shows again that the refused request left nothing
    // behind.
    present.GetPresent(PlayerId, std::vector<int>{61, 62}, [&](auto) { done = true; });
    EXPECT_TRUE(AllRequestsDone());
    EXPECT_TRUE(done);
    EXPECT_EQ(server.ClaimedPresents(PlayerId).size(), 2u);
}

}  // namespace

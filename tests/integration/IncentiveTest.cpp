// The promotion dialog on a SQLite store in a temporary folder, each simulated run a fresh
// host, fresh statics and the store reopened from its file, against the local API server: the
// language rules, how often a promotion shows over runs, the choice between promotions, the
// debug text, and what Yes opens, marks and pays.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ServerContentFixture.h"
#include "app/TitleServerDialogs.h"
#include "data/SaveData.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/StaticState.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "server/content/Incentive.h"
#include "server/content/IncentiveEventBase.h"
#include "server/content/IncentiveManager.h"

namespace {

using Promo = testserver::ServerContent::IncentiveRow;

// Unix seconds. The rows' default period runs from the first to the last of these, with the fake
// clock between them.
constexpr std::int64_t Jan2025 = 1'735'689'600;  // 2025-01-01 00:00:00
constexpr std::int64_t Jan2026Noon = 1'767'268'800;  // 2026-01-01 12:00:00, the fake clock's time
constexpr std::int64_t Jan2027 = 1'798'761'600;  // 2027-01-01 00:00:00

// A row that passes judgement as it stands: spot 1, switched on, no language limit and a period
// around the fake clock. With interval 0 it shows at every run, so a test changes only the field
// it is about.
Promo Row(int id, int interval = 0, bool last = false, int firstView = 0) {
    Promo p;
    p.id = id;
    p.spot = 1;
    p.active = true;
    p.interval = interval;
    p.last = last;
    p.firstView = firstView;
    p.title = "Title " + std::to_string(id);
    p.message = "Message " + std::to_string(id);
    p.textOk = "OK " + std::to_string(id);
    p.url = "https://127.0.0.1/promo/" + std::to_string(id);
    p.start = Jan2025;
    p.end = Jan2027;
    return p;
}

// Keeps one store file for the whole test while the host and the statics are replaced for each
// run. Counters therefore carry over between runs just as far as they were saved. Tests set the
// server's rows, call RunShows or NewRun with Title, then press buttons and read the counters
// back.
class IncentiveTest : public ServerContentFixture {
protected:
    void SetUp() override {
        ServerContentFixture::SetUp();
        // mkdtemp writes the folder's real name over the X's, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/incentive-test-XXXXXX";
        dir = mkdtemp(pattern);
        OpenStore();
        // The title fetches no promotions before the tutorial has ended. The mark is saved because
        // NewRun reopens the file and would lose it otherwise.
        SaveData::SetTutorialEnd(1);
        sqlite->Save();
    }

    void TearDown() override {
        // The services hold a plain pointer, so they move to the fixture's in-memory store before
        // the SQLite store is destroyed. The folder is removed only once the file is closed.
        platform::Services::SetStore(&store);
        sqlite.reset();
        std::filesystem::remove_all(dir);
        ServerContentFixture::TearDown();
    }

    void OpenStore() {
        // Same order as in TearDown, so that the services do not point at a destroyed store. The
        // old store is closed before the same file is opened again, which makes the new one start
        // from what was written to disk.
        platform::Services::SetStore(&store);
        sqlite.reset();
        sqlite = std::make_unique<platform::SqliteKeyValueStore>(dir + "/store.sqlite");
        ASSERT_TRUE(sqlite->IsOpen());
        platform::Services::SetStore(sqlite.get());
    }

    // The app quits (or is killed: nothing unsaved reaches the file) and starts again.
    void NewRun() {
        // The host goes first, so its objects are gone before the statics are reset and the store
        // is swapped. The server address and the dialog templates are set up again on the new
        // host, before Title loads the dialog. Nothing here saves, so a test that needs a value in
        // the next run must save it first.
        host.reset();
        platform::StaticState::ResetAll();
        OpenStore();
        RestartHostFresh();
        UseLocalApiServer(server);
        TitleServerDialogs::RegisterTemplates();
    }

    void RestartHostFresh() {
        platform::HostSettings settings;
        settings.assetFolder = GAME_ASSET_DIR;
        host = std::make_unique<platform::Host>(settings);
    }

    // The title screen of a run: the dialog placed, its start run, the fetch answered.
    IncentiveManager* Title() {
        // Each call builds a new canvas and dialog. Calling it twice without NewRun is a second
        // visit to the title within the same run, with the statics kept.
        platform::GameObject* canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        canvas->AddComponent<platform::ui::RectTransform>()->SetStretch(true);
        const platform::Prefab* prefab = platform::Resources::LoadTemplate(TitleServerDialogs::IncentiveDialogPath);
        EXPECT_NE(prefab, nullptr);
        auto* manager = prefab->Instantiate(&canvas->GetTransform())->GetComponent<IncentiveManager>();
        // Initialize starts the fetch when the run still allows one. The requests are then
        // finished and one more frame is run before the caller looks at the dialog.
        manager->Initialize();
        EXPECT_TRUE(AllRequestsDone());
        Step();
        return manager;
    }

    // One whole run; the id of the promotion its title shows, 0 for none.
    int RunShows() {
        NewRun();
        manager = Title();
        return Showing() ? manager->IncentiveDto()->id : 0;
    }

    // Reads the dialog of the latest Title call. The pointer belongs to the host's objects, so it
    // is stale after NewRun until Title sets it again.
    bool Showing() const { return manager && manager->incentiveDialog->ActiveInHierarchy(); }

    void Press(const char* name) { TapObject(*platform::GameObject::Find(name)); }

    // Only the id and the spot enter the key, so a bare row is enough. Id 4 at spot 1 with
    // "lastKey" gives "QM.Incentive.IncentiveDto.Judge.,id:4,spot:1.lastKey". GetKey returns no
    // key for a null row, which cannot happen here.
    static std::string Key(int id, int spot, const char* name) {
        QM::IncentiveDto dto;
        dto.id = id;
        dto.spot = spot;
        return *QM::Incentive::GetKey(&dto, name);
    }
    // A counter that was never written reads as 0, the same as one stored as 0.
    int Counter(int id, int spot, const char* name) { return platform::Services::Store().GetInt(Key(id, spot, name), 0); }

    // Which of runs 1..n show the promotion.
    std::vector<int> ShowingRuns(int runs, int id) {
        // Runs are numbered from 1 within this call. Counters left by earlier runs of the test
        // still apply.
        std::vector<int> shown;
        for (int run = 1; run <= runs; ++run)
            if (RunShows() == id) shown.push_back(run);
        return shown;
    }

    std::string dir;
    // Owned here, while the services only borrow it; replace it through OpenStore so that the
    // borrowed pointer follows.
    std::unique_ptr<platform::SqliteKeyValueStore> sqlite;
    IncentiveManager* manager = nullptr;
};

TEST(IncentiveLanguage, EntriesDecideInOrderAndExclusionsOnlyLetEveryOtherLanguageThrough) {
    struct Case {
        const char* language;
        const char* system;
        bool passes;
    };
    // The first entry that names the language decides: "!english,english" refuses English,
    // "english,!english" accepts it. If none matches, the row passes only when it has no plain
    // entry, so "!japanese" lets Chinese through but "!japanese,english" does not. Blank entries
    // are skipped, and a list of nothing but blanks sets no limit. Names compare whole and without
    // case, so "chinese" does not cover ChineseSimplified. Spaces around an entry are dropped,
    // including the full-width one written here as UTF-8 bytes.
    const Case cases[] = {
        {"", "Japanese", true},
        {"", "ChineseSimplified", true},
        {"japanese,english", "English", true},
        {"japanese,english", "Japanese", true},
        {"japanese,english", "Chinese", false},
        {"!japanese", "English", true},
        {"!japanese", "Chinese", true},
        {"!japanese", "Japanese", false},
        {"!japanese,english", "English", true},
        {"!japanese,english", "Japanese", false},
        {"!japanese,english", "Chinese", false},
        {"chinese", "ChineseSimplified", false},
        {"chinese", "Chinese", true},
        {"chinesesimplified", "ChineseSimplified", true},
        {" Japanese , ENGLISH ", "English", true},
        {"japanese\xE3\x80\x80,english", "Japanese", true},
        {",,english,", "English", true},
        {",,", "English", true},
        {"!english,english", "English", false},
        {"english,!english", "English", true},
        {"!japanese,!chinese", "English", true},
        {"!japanese,!chinese", "Chinese", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.language + "\" on " + c.system);
        EXPECT_EQ(QM::IncentiveDto::JudgeLanguage(c.language, c.system), c.passes);
    }
}

TEST_F(IncentiveTest, AnIntervalOfThreeShowsAtRunsOneFiveAndNine) {
    server.SetIncentiveRows({Row(4, 3)});
    // An interval of 3 means three silent runs between two showings, so the cycle is four runs
    // long: 1, 5, 9.
    EXPECT_EQ(ShowingRuns(9, 4), (std::vector<int>{1, 5, 9}));
    EXPECT_EQ(Counter(4, 1, QM::Incentive::LastIntervalKey), 1);
}

TEST_F(IncentiveTest, AnIntervalOfMinusOneShowsOnceEverWhateverThePlayerPressed) {
    server.SetIncentiveRows({Row(4, -1)});
    EXPECT_EQ(RunShows(), 4);
    Press("NoButton");
    // The count starts again at 1 here, but these are the second to fourth runs of the store.
    EXPECT_EQ(ShowingRuns(3, 4), std::vector<int>{});
    // The interval counter itself holds the mark, so this does not depend on the accepted mark
    // that Yes writes.
    EXPECT_EQ(Counter(4, 1, QM::Incentive::IntervalKey), QM::Incentive::ShownOnceMark);
}

TEST_F(IncentiveTest, FirstViewTwoShowsFirstAtTheThirdRun) {
    server.SetIncentiveRows({Row(4, 0, false, 2)});
    // The first two runs are only counted. With interval 0 every later run shows, and the counter
    // stays at 2 instead of growing.
    EXPECT_EQ(ShowingRuns(4, 4), (std::vector<int>{3, 4}));
    EXPECT_EQ(Counter(4, 1, QM::Incentive::FirstViewKey), 2);
}

TEST_F(IncentiveTest, LastStopsAPromotionAfterYesButNeverAfterNo) {
    server.SetIncentiveRows({Row(4, 0, true)});
    EXPECT_EQ(RunShows(), 4);
    Press("NoButton");
    EXPECT_FALSE(Showing());
    EXPECT_EQ(RunShows(), 4) << "No leaves it to show again";
    Press("YesButton");
    EXPECT_FALSE(Showing());
    // Yes has stored the accepted mark, which a row with last set obeys in every later run; the
    // second run checks that it lasts.
    EXPECT_EQ(RunShows(), 0);
    EXPECT_EQ(RunShows(), 0);

    // Without last, an accepted promotion keeps showing.
    server.SetIncentiveRows({Row(5, 0, false)});
    EXPECT_EQ(RunShows(), 5);
    Press("YesButton");
    EXPECT_EQ(RunShows(), 5);
}

TEST_F(IncentiveTest, APeriodThatEndedOrHasNotBegunOnTheDeviceClockShowsNothing) {
    // Both refused rows have higher ids than the edge row. If either passed it would be chosen
    // first, so seeing 3 proves that their periods were applied.
    Promo ended = Row(4);
    ended.end = Jan2026Noon - 60;
    Promo later = Row(5);
    later.start = Jan2026Noon + 60;
    Promo edge = Row(3);
    edge.end = Jan2026Noon;
    server.SetIncentiveRows({ended, later, edge});
    EXPECT_EQ(RunShows(), 3) << "the period's last moment still counts";
    // One second later the edge row is over and row 5 still has 59 seconds to wait, so nothing
    // shows. After 60 more it has begun.
    clock.Advance(1);
    EXPECT_EQ(RunShows(), 0);
    clock.Advance(60);
    EXPECT_EQ(RunShows(), 5);
}

TEST_F(IncentiveTest, OfTwoPassingPromotionsTheHigherIdShowsAndBothCountersAdvance) {
    server.SetIncentiveRows({Row(7, 2), Row(9, 2)});
    EXPECT_EQ(RunShows(), 9);
    // Row 7 lost the choice but is counted as if it had shown. Otherwise it would appear in the
    // next run, where 0 is expected because both rows are inside their interval.
    EXPECT_EQ(Counter(7, 1, QM::Incentive::IntervalKey), 1);
    EXPECT_EQ(Counter(9, 1, QM::Incentive::IntervalKey), 1);
    EXPECT_EQ(RunShows(), 0);
    EXPECT_EQ(Counter(7, 1, QM::Incentive::IntervalKey), 2);
    EXPECT_EQ(Counter(9, 1, QM::Incentive::IntervalKey), 2);
}

TEST_F(IncentiveTest, RowsOfAnotherSpotLanguageOrSwitchedOffAreLeftUncounted) {
    // The refused rows have higher ids than row 3 and would win if they passed. Their interval is
    // not 0, because a row with interval 0 writes no counter and the zeros below would prove
    // nothing.
    Promo otherSpot = Row(20, 2);
    otherSpot.spot = 2;
    Promo chinese = Row(21, 2);
    chinese.language = "chinese";
    Promo off = Row(22, 2);
    off.active = false;
    server.SetIncentiveRows({otherSpot, chinese, off, Row(3, 2)});
    EXPECT_EQ(RunShows(), 3);
    // Read under spot 2, since the spot is part of the key.
    EXPECT_EQ(Counter(20, 2, QM::Incentive::IntervalKey), 0);
    EXPECT_EQ(Counter(21, 1, QM::Incentive::IntervalKey), 0);
    EXPECT_EQ(Counter(22, 1, QM::Incentive::IntervalKey), 0);
}

TEST_F(IncentiveTest, BeforeTheTutorialEndsTheTitleFetchesNothingSoALaterVisitStillCan) {
    server.SetIncentiveRows({Row(4)});
    NewRun();
    // Set after NewRun, which reopens the store. It need not be saved, as both visits belong to
    // the same run.
    SaveData::SetTutorialEnd(0);
    manager = Title();
    // The flag must stay down when the fetch is skipped; raised here, it would block the next
    // visit's fetch as well.
    EXPECT_FALSE(IncentiveManager::Shown);
    EXPECT_TRUE(server.Journal("Incentive/GetIncentiveList").empty());
    EXPECT_FALSE(Showing());

    SaveData::SetTutorialEnd(1);
    manager = Title();
    EXPECT_TRUE(IncentiveManager::Shown);
    EXPECT_TRUE(Showing());
    // A third visit of the run fetches no more.
    manager = Title();
    EXPECT_EQ(server.Journal("Incentive/GetIncentiveList").size(), 1u);
    // The third visit has a dialog of its own, and without a fetch that one stays hidden.
    EXPECT_FALSE(Showing());
}

TEST_F(IncentiveTest, AFailedFetchShowsNothingAndIsNotTriedAgainInTheRun) {
    server.SetIncentiveRows({Row(4)});
    server.SetFault("Incentive/GetIncentiveList", testserver::Fault{testserver::Fault::Kind::ServerError500, ""});
    EXPECT_EQ(RunShows(), 0);
    server.ClearFaults();
    // A second visit in the same run, now with a working server. The journal still holds just the
    // failed request, so the attempt itself uses up the run's fetch.
    manager = Title();
    EXPECT_FALSE(Showing());
    EXPECT_EQ(server.Journal("Incentive/GetIncentiveList").size(), 1u);
    EXPECT_EQ(RunShows(), 4) << "the next run fetches again";
}

TEST_F(IncentiveTest, YesOnACoinGiftOpensTheLinkMarksItAndPaysCoinsThatTheReopenedStoreHolds) {
    Promo gift = Row(6, 0, true);
    gift.incentiveType = 2;
    gift.incentiveVolume = 500;
    server.SetIncentiveRows({gift});
    // NewRun and Title are called apart here, so that the balance can be read before the dialog
    // appears.
    NewRun();
    const int coins = SaveData::Coin();
    manager = Title();
    ASSERT_TRUE(Showing());
    EXPECT_EQ(platform::GameObject::Find("TitleText")->GetComponent<platform::ui::Label>()->Text(), "Title 6");
    EXPECT_EQ(platform::GameObject::Find("MessageText")->GetComponent<platform::ui::Label>()->Text(), "Message 6");
    EXPECT_EQ(platform::GameObject::Find("YesButtonText")->GetComponent<platform::ui::Label>()->Text(), "OK 6");
    Press("YesButton");
    EXPECT_EQ(platform::UrlOpener::Default().Opened(), (std::vector<std::string>{"https://127.0.0.1/promo/6"}));
    EXPECT_TRUE(log.Contains("付与:Coin +500"));
    // The file must already hold both the payment and the mark. With one of them missing, a killed
    // app could pay twice or mark a gift that was not paid.
    EXPECT_FALSE(sqlite->HasUnsavedChanges()) << "the gift is flushed with the accepted mark";

    // Killed right after Yes: what reaches the file is all there is.
    NewRun();
    EXPECT_EQ(SaveData::Coin(), coins + 500);
    // The gift also counts towards the day's and the overall coin totals, which start at 0 in this
    // new store.
    EXPECT_EQ(SaveData::DailyGetCoin(), 500);
    EXPECT_EQ(SaveData::GetCoinAllCount(), 500);
    EXPECT_EQ(Counter(6, 1, QM::Incentive::LastKey), 1);
}

TEST_F(IncentiveTest, GiftsPayDiamondsCoinsOrNothingAndNeverTwiceForOneShowing) {
    struct Case {
        int type;
        int volume;
        int coins;
        int diamonds;
        const char* log;
    };
    // Type 1 pays diamonds and type 2 coins. Type 3 writes its log line but changes no balance. A
    // volume of 0 or less pays nothing, so -50 does not take diamonds away.
    const Case cases[] = {
        {1, 30, 0, 30, "付与:Diamond +30"},
        {2, 70, 70, 0, "付与:Coin +70"},
        {3, 70, 0, 0, "付与: +70"},
        {2, 0, 0, 0, "nothing paid"},
        {1, -50, 0, 0, "nothing paid"},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        // Each case has its own id, beginning with 101, so no counter or mark of an earlier case
        // can affect it.
        Promo gift = Row(++id);
        gift.incentiveType = c.type;
        gift.incentiveVolume = c.volume;
        server.SetIncentiveRows({gift});
        ASSERT_EQ(RunShows(), id);
        const int coins = SaveData::Coin();
        const int diamonds = SaveData::Diamond();
        // Cleared so that an earlier line cannot satisfy the check for this case's text.
        log.Clear();
        Press("YesButton");
        // Both paths to a payment are called again after the press. The differences below must
        // still equal one payment: 30 diamonds in the first case, not 60 or 90.
        manager->GiftItem();
        manager->Yes();
        EXPECT_EQ(SaveData::Coin() - coins, c.coins);
        EXPECT_EQ(SaveData::Diamond() - diamonds, c.diamonds);
        EXPECT_TRUE(log.Contains(c.log));
    }
}

TEST_F(IncentiveTest, ALinkOfAnotherSchemeOpensNothingYetThePromotionIsMarkedAndPaid) {
    for (const char* url : {"intent://scan/#Intent;end", "javascript:alert(1)", "mailto:a@example.com", ""}) {
        SCOPED_TRACE(url);
        Promo gift = Row(8, 0, true);
        gift.url = url;
        gift.incentiveType = 1;
        gift.incentiveVolume = 10;
        server.SetIncentiveRows({gift});
        // All passes use id 8 with last set, so the mark of the previous Yes would hide the
        // promotion. The deletion is saved because RunShows reopens the file.
        platform::Services::Store().DeleteKey(Key(8, 1, QM::Incentive::LastKey));
        platform::Services::Store().Save();
        ASSERT_EQ(RunShows(), 8);
        const int diamonds = SaveData::Diamond();
        Press("YesButton");
        // The link and the gift are independent: a refused address stops neither the payment nor
        // the mark.
        EXPECT_TRUE(platform::UrlOpener::Default().Opened().empty());
        EXPECT_EQ(SaveData::Diamond(), diamonds + 10);
        EXPECT_EQ(Counter(8, 1, QM::Incentive::LastKey), 1);
    }
}

TEST_F(IncentiveTest, ToStringAllWritesEveryFieldAndCounterOfEachRow) {
    QM::Incentive list;
    EXPECT_EQ(list.ToStringAll(), "IncentiveDtoList : null");
    // An empty list is not the same as no list: the first prints a count of 0, the second "null".
    list.SetIncentiveDtoList(QM::Incentive::IncentiveList{std::vector<std::shared_ptr<QM::IncentiveDto>>{}});
    EXPECT_EQ(list.ToStringAll(), "IncentiveDtoList.Count : 0");

    auto row = std::make_shared<QM::IncentiveDto>();
    row->id = 3;
    row->spot = 1;
    row->active = true;
    row->language = "japanese";
    row->firstView = 1;
    row->last = false;
    row->interval = 2;
    row->incentiveType = 2;
    row->incentiveVolume = 500;
    row->title = "T";
    row->message = "M";
    row->textOk = "OK";
    row->textNg = "NG";
    row->imageName = "img";
    row->url = "https://x/";
    row->appVer = "1.0.0";
    row->start = platform::DateTime::FromUnixSeconds(Jan2025);
    row->end = platform::DateTime::FromUnixSeconds(Jan2027);
    // One counter is given a value, so the text must come from the store and not from a default;
    // the other three print 0.
    platform::Services::Store().SetInt(*QM::Incentive::GetKey(row.get(), QM::Incentive::IntervalKey), 2);
    // The absent row is passed in first but printed as [1], because setting the list sorts it.
    list.SetIncentiveDtoList(QM::Incentive::IncentiveList{{nullptr, row}});
    EXPECT_EQ(list.ToStringAll(),
              "\n[0] {\n\tid : 3,\n\tspot : 1,\n\tactive : True,\n\tlanguage : japanese,\n\tfirstView : 1,\n\tlast : False,"
              "\n\tinterval : 2,\n\tincentiveType : 2,\n\tincentiveVolume : 500,\n\ttitle : T,\n\tmessage : M,"
              "\n\ttextOk : OK,\n\ttextNg : NG,\n\timageName : img,\n\turl : https://x/,\n\tappVer : 1.0.0,"
              "\n\tstart : 2025/01/01 00:00:00,\n\tend : 2027/01/01 00:00:00,\n\tfirstViewKey : 0,\n\tlastKey : 0,"
              "\n\tintervalKey : 2,\n\tlastIntervalKey : 0,\n},"
              "\n[1] { null },");
    // An empty name leaves out the dot as well, which gives the common stem of the row's keys.
    EXPECT_EQ(QM::Incentive::GetKey(row.get(), ""), "QM.Incentive.IncentiveDto.Judge.,id:3,spot:1");
    EXPECT_EQ(QM::Incentive::GetKey(row.get(), "lastKey"), "QM.Incentive.IncentiveDto.Judge.,id:3,spot:1.lastKey");
    EXPECT_EQ(QM::Incentive::GetKey(nullptr, "lastKey"), std::nullopt);
}

TEST_F(IncentiveTest, TheListSortsHighestIdFirstWithAbsentRowsLastEvenAtTheIntegerEnds) {
    QM::Incentive list;
    std::vector<std::shared_ptr<QM::IncentiveDto>> rows;
    // Comparing ids by subtraction would overflow here, for example INT_MAX - (-1). The absent row
    // goes in after id 0, so it has to move to the end.
    for (int id : {5, INT_MIN, 0, INT_MAX, -1}) {
        rows.push_back(std::make_shared<QM::IncentiveDto>());
        rows.back()->id = id;
        if (id == 0) rows.push_back(nullptr);
    }
    list.SetIncentiveDtoList(rows);
    std::vector<std::string> order;
    for (const auto& row : *list.IncentiveDtoList) order.push_back(row ? std::to_string(row->id) : "nil");
    EXPECT_EQ(order, (std::vector<std::string>{std::to_string(INT_MAX), "5", "0", "-1", std::to_string(INT_MIN), "nil"}));
}

// A listener of the spot, as a screen could add one.
class JudgeListener : public QM::IncentiveEventBase {
public:
    void OnJudge(bool judge, QM::IncentiveController* controller) override {
        QM::IncentiveEventBase::OnJudge(judge, controller);
        results.push_back(judge);
    }
    std::vector<bool> results;
};

TEST_F(IncentiveTest, ListenersHearEachJudgementAndCanMarkThePromotionAcceptedDestroyedOnesDropOut) {
    server.SetIncentiveRows({Row(4, 0, true)});
    NewRun();
    platform::GameObject* object = platform::GameObject::Create("Spot");
    auto* controller = object->AddComponent<QM::IncentiveController>();
    controller->_spot = 1;
    // Without a fetched list the answer is false, not a failure. The listeners are attached
    // afterwards, so this call is not in their results.
    EXPECT_FALSE(controller->Judge()) << "no list yet";
    auto* heard = object->AddComponent<JudgeListener>();
    auto* gone = platform::GameObject::Create("Gone")->AddComponent<JudgeListener>();
    controller->_incentiveEventList = {heard, gone};
    // The frame after Destroy lets the removal take effect. The list still receives a pointer to
    // the destroyed listener, and after Judge only the living one may remain in it.
    platform::Object::Destroy(&gone->GetGameObject());
    Step();
    bool fetched = false;
    QM::Incentive::SetDefaultIncentive([&](auto) { fetched = true; });
    ASSERT_TRUE(StepUntil([&] { return fetched; }));
    EXPECT_TRUE(controller->Judge());
    EXPECT_EQ(controller->_incentiveEventList.size(), 1u);
    EXPECT_EQ(heard->results, std::vector<bool>{true});
    // A listener can accept in place of the dialog. The mark is saved at once, and as the row has
    // last set, the next judgement is false; the listener hears that one too.
    heard->Last();
    EXPECT_FALSE(sqlite->HasUnsavedChanges());
    EXPECT_FALSE(controller->Judge());
    EXPECT_EQ(heard->results, (std::vector<bool>{true, false}));
}

TEST_F(IncentiveTest, ASpotJudgementCommitsItsCountersOnce) {
    // The in-memory store counts its commits.
    platform::Services::SetStore(&store);
    QM::Incentive list;
    std::vector<std::shared_ptr<QM::IncentiveDto>> rows;
    // All twenty rows pass and each writes its own counter, yet the save count may rise by one
    // only. A save for each row would add twenty.
    for (int id = 1; id <= 20; ++id) {
        auto row = std::make_shared<QM::IncentiveDto>();
        row->id = id;
        row->spot = 1;
        row->active = true;
        row->interval = 3;
        row->end = platform::DateTime::FromUnixSeconds(Jan2027);
        rows.push_back(row);
    }
    list.SetIncentiveDtoList(rows);
    std::shared_ptr<QM::IncentiveDto> chosen;
    const int saves = store.SaveCount();
    EXPECT_TRUE(list.Judge(1, chosen));
    EXPECT_EQ(chosen->id, 20);
    EXPECT_EQ(store.SaveCount(), saves + 1);
    // The interval counts judgements, not app starts, so a second call in the same run is already
    // inside it. The counters still advance, which costs one more commit.
    EXPECT_FALSE(list.Judge(1, chosen));
    EXPECT_EQ(store.SaveCount(), saves + 2);
    // Interval 0 writes nothing, so nothing is committed.
    for (auto& row : rows) row->interval = 0;
    EXPECT_TRUE(list.Judge(1, chosen));
    EXPECT_EQ(store.SaveCount(), saves + 2);
}

TEST_F(IncentiveTest, ASpotSetToJudgeOnEnableJudgesEachTimeItIsSwitchedOn) {
    server.SetIncentiveRows({Row(4, 2)});
    NewRun();
    bool fetched = false;
    QM::Incentive::SetDefaultIncentive([&](auto) { fetched = true; });
    ASSERT_TRUE(StepUntil([&] { return fetched; }));
    platform::GameObject* object = platform::GameObject::Create("Spot");
    // Switched off while it is set up, so that the first enabling finds the spot and the flag
    // already in place.
    object->SetActive(false);
    auto* controller = object->AddComponent<QM::IncentiveController>();
    controller->_spot = 1;
    controller->_onEnable = true;
    object->SetActive(true);
    Step();
    // The chosen row is kept on the controller after a passed judgement; after a refused one it is
    // empty, as the check further down expects.
    ASSERT_TRUE(controller->IncentiveDto());
    EXPECT_EQ(Counter(4, 1, QM::Incentive::IntervalKey), 1);
    // Off and on again is a new judgement, so the counter goes from 1 to 2 although the app was
    // not restarted.
    object->SetActive(false);
    object->SetActive(true);
    Step();
    EXPECT_FALSE(controller->IncentiveDto()) << "the second judgement falls inside the interval";
    EXPECT_EQ(Counter(4, 1, QM::Incentive::IntervalKey), 2);
}

}  // namespace

// The news list, its detail dialog with the downloaded picture and the one-off notification
// on a running host against the local API server: the order and marks of the rows, when the
// list opens by itself, what is stored as seen and when it is flushed, whatever the picture
// server does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentFile.h"
#include "NewsImages.h"
#include "ServerContentFixture.h"
#include "app/TitleContentScreens.h"
#include "app/TitleManager.h"
#include "data/DialogOpenClose.h"
#include "data/Language.h"
#include "data/SaveData.h"
#include "platform/GameObject.h"
#include "platform/ImageDownload.h"
#include "platform/Rect.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "server/User.h"
#include "server/content/NewsDialogManager.h"
#include "server/content/NewsItem.h"
#include "server/content/NewsManager.h"

namespace {

// The fixture seeds the server with three news items and sets the last seen number to 5, so of
// these only number 7 counts as new. News and Notification copy a screen template under the
// canvas, start its fetch, wait for the requests to end and run one more frame so that the screen
// can act on the reply. Tests then read the rows, the dialogs, the saved number and the store's
// save count. What a run has already fetched or shown is remembered outside the screen copies, so
// several tests use the settings variant or reset that memory.
class NewsManagerTest : public ServerContentFixture {
protected:
    void SetUp() override {
        ServerContentFixture::SetUp();
        TitleContentScreens::RegisterTemplates();
        DialogOpenClose::RegisterAnimations();
        // A player id and a finished tutorial are both conditions for the title's fetch. Tests
        // further down take away one or the other.
        store.SetString(QM::User::GenerateIdKey, "0123456789abcdef0123456789abcdef");
        SaveData::SetTutorialEnd(1);
        SaveData::SetLastShowNewsNum(5);
        // The numbers come as 3, 7, 5, neither rising nor falling, so the order of the rows has to
        // come from sorting. Number 7 is the one item with a picture.
        Content(R"({"news": [
            {"news_number": 3, "title1": "三", "title2": "Three", "title3": "叁", "des1": "本文3"},
            {"news_number": 7, "title1": "七", "title2": "Seven", "title3": "柒", "des1": "本文7", "des2": "Text 7",
             "image_url1": "{server}/news-images/seven.png", "image_url2": "{server}/news-images/seven.png"},
            {"news_number": 5, "title1": "五", "title2": "Five", "title3": "伍"}]})");
        canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        canvas->AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    }

    void Content(const std::string& json) {
        // The new content takes the place of the old, so a test can call this again to swap the
        // seeded number 7 for one without a picture.
        server.Store().Transaction([&] { server.Store().ReplaceContent(testserver::ParseContent(json, "test")); });
    }

    // The news as the title places it (or as the settings screen does), its fetch answered.
    NewsManager* News(bool isTitle = true) {
        GameObject* copy = platform::Resources::LoadTemplate(TitleContentScreens::NewsPath)->Instantiate(&canvas->GetTransform());
        auto* news = copy->GetComponent<NewsManager>();
        // This has to be set before Initialize, because it decides whether the once-per-run and
        // tutorial conditions apply and whether the list opens by itself.
        news->isTitle = isTitle;
        news->Initialize();
        EXPECT_TRUE(AllRequestsDone());
        Step();
        return news;
    }

    NewsDialogManager* Notification() {
        GameObject* copy =
            platform::Resources::LoadTemplate(TitleContentScreens::NotificationPath)->Instantiate(&canvas->GetTransform());
        auto* notice = copy->GetComponent<NewsDialogManager>();
        notice->NewsSet();
        EXPECT_TRUE(AllRequestsDone());
        Step();
        return notice;
    }

    static std::vector<NewsItem*> Rows(NewsManager& news) {
        std::vector<NewsItem*> rows;
        // The list holds references that may no longer lead to a living row, so empty ones are
        // left out.
        for (const auto& row : news.newsItemList)
            if (NewsItem* r = row.Get()) rows.push_back(r);
        return rows;
    }

    static bool ListOpen(NewsManager& news) { return news.newsListDialog->GetGameObject().ActiveSelf(); }
    static bool DetailOpen(NewsManager& news) { return news.newsDialog->GetGameObject().ActiveSelf(); }
    static bool PictureShown(NewsManager& news) { return news.newsRawImage->GetGameObject().ActiveSelf(); }

    bool WaitForDetail(NewsManager& news) {
        return StepUntil([&] { return DetailOpen(news); });
    }

    using GameObject = platform::GameObject;
    GameObject* canvas = nullptr;
};

TEST_F(NewsManagerTest, RowsAreNewestFirstOnlyUnseenMarkedAndTheTitleOpensTheList) {
    NewsManager* news = News();
    const auto rows = Rows(*news);
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<int> numbers = {rows[0]->newsDto()->news_number, rows[1]->newsDto()->news_number,
                                      rows[2]->newsDto()->news_number};
    EXPECT_EQ(numbers, (std::vector<int>{7, 5, 3}));
    // The mark needs a number above the last seen 5: 7 has it, while 5 itself and 3 do not.
    EXPECT_TRUE(rows[0]->newIconImage->ActiveSelf());
    EXPECT_FALSE(rows[1]->newIconImage->ActiveSelf());
    EXPECT_FALSE(rows[2]->newIconImage->ActiveSelf());
    EXPECT_EQ(rows[0]->titleText->Text(), "七");
    // With no item opened yet, this is the highest number received. Opening an item changes it to
    // that item's number.
    EXPECT_EQ(news->receiveNum, 7);
    EXPECT_TRUE(ListOpen(*news));
    EXPECT_FALSE(news->dontShowAgainToggle->IsOn());
    EXPECT_FALSE(news->newsItem->GetGameObject().ActiveSelf()) << "the template stays off";
}

TEST_F(NewsManagerTest, EveryRowHasAPlaceOfItsOwnInsideTheList) {
    NewsManager* news = News();
    Step();
    const auto rows = Rows(*news);
    ASSERT_EQ(rows.size(), 3u);
    const platform::Rect frame =
        news->newsListDialog->GetGameObject().GetTransform().Find("Frame")->GetGameObject().GetComponent<platform::ui::RectTransform>()->ScreenRect();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const platform::Rect r = rows[i]->GetGameObject().GetComponent<platform::ui::RectTransform>()->ScreenRect();
        // The rectangles are aligned to the axes, so two opposite corners inside the frame place
        // the whole row inside it.
        EXPECT_TRUE(frame.Contains({r.x, r.y}) && frame.Contains({r.XMax(), r.YMax()})) << "inside the list's frame";
        // Newest first, top down, none over another.
        if (i > 0) {
            const platform::Rect above = rows[i - 1]->GetGameObject().GetComponent<platform::ui::RectTransform>()->ScreenRect();
            // Screen y grows upwards, so a lower row's top edge may touch the bottom edge of the
            // row above but not pass it.
            EXPECT_LE(r.YMax(), above.y);
        }
    }
}

TEST_F(NewsManagerTest, TheTitlesListWaitsForTheDialogsShownBeforeIt) {
    // This bare sibling on the canvas, with its "Back Filter" child, is enough to count as an open
    // dialog. It holds the list back through the extra frames until it is made inactive.
    GameObject* other = GameObject::Create("LoginBonusDialog", &canvas->GetTransform());
    other->AddComponent<platform::ui::RectTransform>();
    GameObject::Create("Back Filter", &other->GetTransform())->AddComponent<platform::ui::RectTransform>();
    NewsManager* news = News();
    Step(5);
    EXPECT_FALSE(ListOpen(*news)) << "one dialog at a time";
    other->SetActive(false);
    Step(2);
    EXPECT_TRUE(ListOpen(*news));
}

TEST_F(NewsManagerTest, APlayerNotRegisteredYetAsksForNoNewsAndLogsNoFailure) {
    store.SetString(QM::User::GenerateIdKey, "");
    // The settings variant is not bound by the title's conditions, which leaves the empty id as
    // the reason that nothing is asked.
    NewsManager* news = News(false);
    EXPECT_TRUE(Rows(*news).empty());
    EXPECT_TRUE(server.Journal("RedezorivUser/GetNews").empty());
    EXPECT_FALSE(log.ContainsError(NewsManager::FetchFailedLog));
}

TEST_F(NewsManagerTest, TheSettingsScreenFetchesOnEveryVisitButNeverOpensTheListItself) {
    NewsManager* first = News(false);
    EXPECT_EQ(Rows(*first).size(), 3u);
    EXPECT_FALSE(ListOpen(*first));
    NewsManager* second = News(false);
    EXPECT_EQ(Rows(*second).size(), 3u);
    EXPECT_EQ(server.Journal("RedezorivUser/GetNews").size(), 2u);
}

TEST_F(NewsManagerTest, ASecondTitleVisitNeitherFetchesNorShows) {
    News();
    // This is a new copy of the screen, so the memory of the first fetch must outlive the copy
    // that made it.
    NewsManager* again = News();
    EXPECT_TRUE(Rows(*again).empty());
    EXPECT_FALSE(ListOpen(*again));
    EXPECT_EQ(server.Journal("RedezorivUser/GetNews").size(), 1u);
}

TEST_F(NewsManagerTest, TheTitleFetchesNothingBeforeTheTutorialOrWhenBackFromIt) {
    SaveData::SetTutorialEnd(0);
    News();
    SaveData::SetTutorialEnd(1);
    TitleManager::TutorialBackFlg = true;
    News();
    // The flag is static, so it is put back to keep it from reaching the tests that follow.
    TitleManager::TutorialBackFlg = false;
    EXPECT_TRUE(server.Journal("RedezorivUser/GetNews").empty());
}

TEST_F(NewsManagerTest, TheToggleStoresTheHighestNumberOnlyWhenItIsHigher) {
    NewsManager* news = News();
    news->dontShowAgainToggle->SetIsOn(true);
    EXPECT_EQ(SaveData::LastShowNewsNum(), 7);

    // A new run of the title.
    SaveData::SetLastShowNewsNum(5);
    // Without this the title would take its news as already fetched in this run, and there would
    // be no row to open below.
    NewsManager::ResetStatics();
    news = News();
    // Opening number 3 makes it the number the toggle would store. Since 3 is below the saved 5,
    // the saved value stays.
    news->OpenNews(Rows(*news).at(2)->newsDto());  // number 3
    news->dontShowAgainToggle->SetIsOn(true);
    EXPECT_EQ(SaveData::LastShowNewsNum(), 5);
}

TEST_F(NewsManagerTest, AnItemWithoutAPictureOpensAtOnceAndIsStoredAndFlushed) {
    Content(R"({"news": [{"news_number": 7, "title1": "七", "des1": "本文7"}]})");
    NewsManager* news = News();
    // The count taken here lets the test tell a flush from a value that was merely set in memory.
    const int saves = store.SaveCount();
    Rows(*news).at(0)->OpenNewsButton();
    EXPECT_TRUE(DetailOpen(*news));
    EXPECT_FALSE(PictureShown(*news));
    EXPECT_EQ(news->titleText->Text(), "七");
    EXPECT_EQ(news->desText->Text(), "本文7");
    EXPECT_EQ(SaveData::LastShowNewsNum(), 7);
    EXPECT_GT(store.SaveCount(), saves);
    EXPECT_FALSE(Rows(*news).at(0)->newIconImage->ActiveSelf()) << "an opened row loses its mark";
}

TEST_F(NewsManagerTest, APictureOpensTheDialogOnceDownloadedWithItsPixels) {
    NewsManager* news = News();
    Rows(*news).at(0)->OpenNewsButton();
    EXPECT_FALSE(DetailOpen(*news)) << "the dialog waits for the picture";
    // The number is stored when the dialog opens, not when the row is pressed, so it is still 5
    // while the download runs.
    EXPECT_EQ(SaveData::LastShowNewsNum(), 5);
    ASSERT_TRUE(WaitForDetail(*news));
    EXPECT_EQ(SaveData::LastShowNewsNum(), 7);
    ASSERT_TRUE(PictureShown(*news));
    const auto& texture = news->newsRawImage->GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, testserver::ApiServer::DrawnImageWidth);
    EXPECT_EQ(texture->height, testserver::ApiServer::DrawnImageHeight);
    // Pixels lie row by row with four bytes each, and are packed here with red in the highest byte
    // and alpha in the lowest. For (10, 10) in a picture 320 wide, the offset is (10 * 320 + 10) *
    // 4 = 12840.
    const auto pixel = [&](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(texture->width) + static_cast<std::size_t>(x)) * 4;
        return static_cast<std::uint32_t>(texture->rgba[at]) << 24 | static_cast<std::uint32_t>(texture->rgba[at + 1]) << 16 |
               static_cast<std::uint32_t>(texture->rgba[at + 2]) << 8 | texture->rgba[at + 3];
    };
    EXPECT_EQ(pixel(10, 10), testserver::NewsImages::CourtPixel(320, 180, 10, 10));
    EXPECT_EQ(pixel(100, 90), testserver::NewsImages::CourtPixel(320, 180, 100, 90));
}

TEST_F(NewsManagerTest, AnyPictureFailureOpensTheDialogWithoutAPictureAndCountsAsSeen) {
    // The stalled reply would otherwise hold its round up for the standard wait. One second ends
    // it well inside the time StepUntil allows.
    platform::ImageDownload::SetTimeoutSeconds(1.0);
    const std::vector<std::pair<const char*, testserver::ImageFault>> faults = {
        {"404", testserver::ImageFault::NotFound},   {"stall", testserver::ImageFault::Stall},
        {"garbage", testserver::ImageFault::Garbage}, {"too large", testserver::ImageFault::TooLarge},
        {"huge sides", testserver::ImageFault::HugeSides},
    };
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        server.SetImageFault("seven.png", fault);
        // Each round starts from 5 again, because a 7 left by the previous fault would hide a
        // missing store. The settings variant is used since the title would fetch in the first
        // round only.
        SaveData::SetLastShowNewsNum(5);
        NewsManager* news = News(false);
        const int saves = store.SaveCount();
        Rows(*news).at(0)->OpenNewsButton();
        ASSERT_TRUE(WaitForDetail(*news));
        EXPECT_FALSE(PictureShown(*news));
        EXPECT_EQ(SaveData::LastShowNewsNum(), 7);
        EXPECT_GT(store.SaveCount(), saves);
        // The old screen is removed, and a frame given for it to go, before the next round puts
        // another copy on the same canvas.
        platform::Object::Destroy(&news->GetGameObject());
        Step();
    }
    // This lets go of the reply that the stall fault was still holding back after the client had
    // given up on it.
    server.ReleaseStalls();
}

TEST_F(NewsManagerTest, OpeningAnotherItemDropsTheRunningDownload) {
    // A stalled picture keeps the first download running for as long as the test needs, so the
    // second item is certain to be opened in the middle of it.
    server.SetImageFault("seven.png", testserver::ImageFault::Stall);
    NewsManager* news = News(false);
    Rows(*news).at(0)->OpenNewsButton();
    Step();
    Rows(*news).at(2)->OpenNewsButton();  // number 3, no picture
    EXPECT_TRUE(DetailOpen(*news));
    EXPECT_EQ(news->receiveNum, 3);
    // The held reply is now free to arrive and gets half a second to do so. Had the first download
    // still been in use, its end would bring the number back to 7 and show the picture.
    server.ReleaseStalls();
    StepSeconds(0.5);
    EXPECT_EQ(news->receiveNum, 3) << "the dropped download never ran its end";
    EXPECT_FALSE(PictureShown(*news));
}

TEST_F(NewsManagerTest, TitlesFollowTheLanguage) {
    const std::vector<std::pair<Language::LANGUAGE, const char*>> cases = {
        {Language::LANGUAGE::Japanese, "七"}, {Language::LANGUAGE::English, "Seven"}, {Language::LANGUAGE::Chinese, "柒"}};
    for (const auto& [language, title] : cases) {
        // The language is set before the screen is built, since the rows take their titles as they
        // are made: title1 for Japanese, title2 for English and title3 for Chinese.
        Language::NowLanguage = language;
        NewsManager* news = News(false);
        EXPECT_EQ(Rows(*news).at(0)->titleText->Text(), title);
    }
    // The language is static and would otherwise stay Chinese for later tests.
    Language::NowLanguage = Language::LANGUAGE::Japanese;
}

TEST_F(NewsManagerTest, AReplyAfterTheScreenIsGoneIsDropped) {
    // This fault only delays an otherwise normal reply by 200 ms, long enough for the screen to be
    // destroyed first.
    server.SetFault("RedezorivUser/GetNews", testserver::Fault{testserver::Fault::Kind::None, "", std::chrono::milliseconds(200)});
    GameObject* copy = platform::Resources::LoadTemplate(TitleContentScreens::NewsPath)->Instantiate(&canvas->GetTransform());
    copy->GetComponent<NewsManager>()->Initialize();
    platform::Object::Destroy(copy);
    // A frame passes so that the destruction takes effect while the request is still under way.
    // The reply then reaches a screen that no longer exists.
    Step();
    EXPECT_TRUE(AllRequestsDone());
    Step();
    EXPECT_EQ(GameObject::Find("NewsItem"), nullptr) << "no row was made";
}

TEST_F(NewsManagerTest, AFailedFetchIsLoggedAndShowsNoRows) {
    server.SetFault("RedezorivUser/GetNews", testserver::Fault{testserver::Fault::Kind::ServerError500});
    NewsManager* news = News();
    EXPECT_TRUE(Rows(*news).empty());
    EXPECT_TRUE(log.ContainsError("Newsの取得に失敗"));
    // The title would open the list for unseen news, but without rows it stays shut.
    EXPECT_FALSE(ListOpen(*news));
}

TEST_F(NewsManagerTest, TheNotificationShowsOnlyAboveTheLastSeenAndOncePerRun) {
    Content(R"({"notification": {"news_number": 4, "des1": "古い"}})");
    NewsDialogManager* notice = Notification();
    EXPECT_FALSE(notice->newsDialog->ActiveSelf());

    // Number 4 was below the last seen 5 and stayed hidden, and that did not use up the one
    // showing per run: number 6 still appears.
    Content(R"({"notification": {"news_number": 6, "des1": "メンテナンスのお知らせ", "des2": "Maintenance"}})");
    notice = Notification();
    ASSERT_TRUE(notice->newsDialog->ActiveSelf());
    EXPECT_EQ(notice->desText->Text(), "メンテナンスのお知らせ");
    const int saves = store.SaveCount();
    notice->dontShowAgainToggle->SetIsOn(true);
    notice->CloseNews();
    EXPECT_FALSE(notice->newsDialog->ActiveSelf());
    EXPECT_EQ(SaveData::LastShowNewsNum(), 6);
    EXPECT_EQ(store.SaveCount(), saves) << "the notification stores without a flush";

    // With the saved number back at 5, number 6 would qualify again, so the memory of this run is
    // what keeps it hidden. The request count of 2 shows that the third attempt does not even ask
    // the server.
    SaveData::SetLastShowNewsNum(5);
    notice = Notification();
    EXPECT_FALSE(notice->newsDialog->ActiveSelf()) << "once per run";
    EXPECT_EQ(server.Journal("RedezorivUser/GetNotificationOne").size(), 2u);
}

}  // namespace

// The news with its downloaded picture and the present box drawn over the launcher, which
// stands in for the title screen, against the local API server: the picture's own pixels on
// the screen, and the box's rows and tabs in Japanese.
#include <gtest/gtest.h>

#include "ApiServer.h"
#include "ContentFile.h"
#include "DesktopTestFixture.h"
#include "app/title/TitleScene.h"
#include "app/GameBoot.h"
#include "data/Language.h"
#include "data/SaveData.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/SceneManager.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "server/RequestRunner.h"
#include "server/Url.h"
#include "server/User.h"
#include "support/RealTimeWait.h"

namespace {

// A local server runs for the length of each test, and the title scene talks to it as it would to
// the real one. A test first fills the server with news or presents, then calls Visit, which loads
// the title, waits for the requests and closes the login bonus; only then are the title's buttons
// free to be clicked. The same player id is stored on the device and registered on the server,
// which is how the presents reach this player. Replies arrive in real time, so the waits step
// frames until a condition holds instead of counting them.
constexpr const char* PlayerId = "0123456789abcdef0123456789abcdef";

class TitleContentScreensTest : public DesktopTestFixture {
protected:
    void SetUp() override {
        DesktopTestFixture::SetUp();
        ASSERT_TRUE(server.Start());
        QM::Url url;
        url._mvc._android = server.Domain();
        // The address is swapped before GameBoot runs and before the first scene loads, so no
        // request can go to another host.
        QM::Url::SetInstance(url);
        platform::HttpClient::SetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        device.appVersion = "1.0.0";
        GameBoot::AtLoad();
        store.SetString(QM::User::GenerateIdKey, PlayerId);
        server.AddUser(PlayerId);
        // With the tutorial marked as finished, its offer doesn't lie over the title and take the
        // clicks.
        SaveData::SetTutorialEnd(1);
        Language::NowLanguage = Language::LANGUAGE::Japanese;
    }

    void TearDown() override {
        server.Stop();
        DesktopTestFixture::TearDown();
    }

    void Content(const std::string& json) {
        // The server is already running, so the content is replaced within one transaction of its
        // store. Call this before Visit, as the title asks for the news when it opens.
        server.Store().Transaction([&] { server.Store().ReplaceContent(testserver::ParseContent(json, "test")); });
    }

    void Settle() {
        // Frames have to go on while requests run. The extra second lets dialogs finish opening or
        // closing, so a click meets them at rest. A failed ASSERT leaves only this helper, not the
        // test that called it.
        ASSERT_TRUE(RunFramesUntil([this] { Step(); }, [] { return QM3::Mvc::Core::RequestRunner::Instance().Running() == 0; }));
        StepSeconds(1.0);
    }

    void Visit() {
        platform::SceneManager::LoadScene(TitleScene::Name);
        Step(2);
        Settle();
        // The day's login bonus opens over the title first; the player closes it.
        if (platform::GameObject* bonus = platform::GameObject::Find("LoginBonusDialog")) {
            // The button is looked up below the dialog, not by name in the whole scene. Closing
            // can start requests of its own, so the wait is repeated afterwards.
            ClickAt(bonus->GetTransform().Find("Frame/CloseLoginBonusButton")->GetGameObject().GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
            Settle();
        }
    }

    void Click(const char* name) {
        platform::GameObject* o = platform::GameObject::Find(name);
        ASSERT_NE(o, nullptr) << name;
        ClickAt(o->GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
    }

    testserver::ApiServer server;
};

TEST_F(TitleContentScreensTest, TheNewsDetailShowsTheDownloadedPicture) {
    Content(R"({"news": [{"news_number": 8, "title1": "新しいコート", "des1": "新しいコートが登場しました。",
                          "image_url1": "{server}/news-images/court.png"}]})");
    Visit();
    ASSERT_NE(platform::GameObject::Find("NewsItem"), nullptr) << "the list opened by itself";
    Screenshot("news-list");
    Click("NewsItem");
    // The picture's object may not exist yet, or may stay inactive until its download is done, so
    // both are checked on each frame.
    ASSERT_TRUE(RunFramesUntil([this] { Step(); }, [] {
        platform::GameObject* picture = platform::GameObject::Find("NewsRawImage");
        return picture && picture->ActiveInHierarchy();
    }));
    StepSeconds(1.0);
    Screenshot("news-picture");
    const desktop::Image image = Draw();
    const platform::Rect r =
        platform::GameObject::Find("NewsRawImage")->GetComponent<platform::ui::RectTransform>()->ScreenRect();
    // The court picture: green above and below a white band across its middle.
    EXPECT_TRUE(Near(PixelAt(image, {r.Center().x, r.y + r.height * 0.15f}), {0.18f, 0.55f, 0.34f, 1.0f}, 0.08f));
    // The three samples lie on the vertical centre line at 15, 50 and 85 percent of the height. In
    // a picture 200 high these are 30, 100 and 170, clear of the outer edges. The tolerance leaves
    // room for filtering when the picture is scaled.
    EXPECT_TRUE(Near(PixelAt(image, {r.Center().x, r.Center().y}), {1.0f, 1.0f, 1.0f, 1.0f}, 0.08f));
    EXPECT_TRUE(Near(PixelAt(image, {r.Center().x, r.y + r.height * 0.85f}), {0.18f, 0.55f, 0.34f, 1.0f}, 0.08f));
    // The figures belong to the last Draw; the picture is the one textured item in it.
    EXPECT_EQ(ui->LastStats().textured, 1);
    EXPECT_EQ(SaveData::LastShowNewsNum(), 8);
    // The texture goes with the picture.
    platform::Object::Destroy(platform::GameObject::Find("NewsRawImage"));
    // The frame lets the destruction take effect, and the new Draw refreshes the figures. Read
    // without it, they would still describe the picture.
    Step();
    Draw();
    EXPECT_EQ(ui->LastStats().uploadedTextures, 0);
}

TEST_F(TitleContentScreensTest, ThePresentBoxInJapanese) {
    const std::int64_t start = 1'767'259'805;  // 2026-01-01 09:30:05
    // Times are Unix seconds, and the last field lies in the year 2100, so the presents don't run
    // out while the test is in use.
    server.AddPresent(PlayerId, {1, 1, 50, "ログインボーナスのダイヤ", start, 4'102'444'800});
    server.AddPresent(PlayerId, {2, 2, 3000, "メンテナンスのおわびコイン", start, 4'102'444'800});
    server.AddPresent(PlayerId, {3, 3, 12, "新しいラケット", start, 4'102'444'800});
    Visit();
    Click("PresentButton");
    Settle();
    ASSERT_NE(platform::GameObject::Find("GiftIndex"), nullptr);
    Screenshot("present-box");
    // The balance is read after Visit, so diamonds from the login bonus are already in it and the
    // difference is the present's 50 alone.
    const int diamonds = SaveData::Diamond();
    // The rows share one name, so this takes whichever Find returns; the check below holds only if
    // that is the diamond present.
    platform::GameObject* row = platform::GameObject::Find("GiftIndex");
    ClickAt(row->GetTransform().Find("GetButton")->GetGameObject().GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
    Settle();
    EXPECT_EQ(SaveData::Diamond(), diamonds + 50);
    Click("HistoryTab");
    Settle();
    Screenshot("present-box-record");
}

}  // namespace

#include "server/content/NewsManager.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <string_view>

#include "app/LoginBonusManager.h"
#include "app/TitleManager.h"
#include "data/DialogOpenClose.h"
#include "data/Language.h"
#include "data/SaveData.h"
#include "data/SceneObjectExtensions.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/ImageDownload.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/StaticState.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Toggle.h"
#include "server/RedezorivUser.h"
#include "server/content/NewsItem.h"

namespace {

const bool g_registered = platform::StaticState::Register([] { NewsManager::ResetStatics(); });

// The dim layer every dialog lays over what is under it while it shows.
constexpr std::string_view BackFilterName = "Back Filter";

void SetActive(const platform::Handle<DialogOpenClose>& dialog, bool active) {
    if (DialogOpenClose* d = dialog.Get()) d->GetGameObject().SetActive(active);
}

// The item's title, text and picture address in the current language; all empty for a
// language the news does not carry.
struct LocalNews {
    std::string title, des, url;
};

LocalNews ForLanguage(const QM::NewsDto& item) {
    switch (Language::NowLanguage) {
        case Language::LANGUAGE::Japanese:
            return {item.title1.value_or(""), item.des1.value_or(""), item.image_url1.value_or("")};
        case Language::LANGUAGE::English:
            return {item.title2.value_or(""), item.des2.value_or(""), item.image_url2.value_or("")};
        case Language::LANGUAGE::Chinese:
            return {item.title3.value_or(""), item.des3.value_or(""), item.image_url3.value_or("")};
    }
    return {};
}

}  // namespace

void NewsManager::Initialize() {
    (void)g_registered;
    NewsSet();
}

void NewsManager::SortNews(std::vector<std::shared_ptr<QM::NewsDto>>& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (!a || !b) return a && !b;
        return a->news_number > b->news_number;
    });
}

void NewsManager::NewsSet() {
    if (NewsItem* row = newsItem.Get()) row->GetGameObject().SetActive(false);
    SetActive(newsListDialog, false);
    SetActive(newsDialog, false);
    if (isTitle && (titleFirstOpen || SaveData::TutorialEnd() == 0 || TitleManager::TutorialBackFlg)) return;
    newsDtoList.clear();
    // A player not registered yet (a fresh install before its sign-in) has no news to ask for:
    // the request is never sent, which is no failed fetch.
    if (SaveData::SendHistoryCheck()) {
        platform::Log::Info(NotRegisteredLog);
        return;
    }
    platform::Handle<NewsManager> self(this);
    QM::RedezorivUser::GetNews(
        [self](std::shared_ptr<QM::NewsJson> reply) {
            if (!reply->newsDtoList) return;
            titleFirstOpen = true;
            // The screen was left before the answer came: nothing to show it on.
            NewsManager* manager = self.Get();
            if (!manager) return;
            manager->newsDtoList = *reply->newsDtoList;
            SortNews(manager->newsDtoList);
            manager->GenerateNewsItem();
            manager->AutoOpenLatestNews();
        },
        [] { platform::Log::Error(FetchFailedLog); });
}

platform::GameObject* NewsManager::CopyBeside(platform::GameObject& source) {
    return QM::SceneObjectExtensions::Clone(&source, true);
}

void NewsManager::GenerateNewsItem() {
    for (const auto& row : newsItemList)
        if (NewsItem* item = row.Get()) platform::Object::Destroy(&item->GetGameObject());
    newsItemList.clear();
    receiveNum = 0;
    for (const auto& item : newsDtoList) {
        if (!item) continue;
        receiveNum = std::max(receiveNum, item->news_number);
        NewsItem* row = GenerateSceneObject(newsItem.Get());
        if (!row) continue;
        row->Bind();
        row->Initialize(this, item);
        row->GetGameObject().SetActive(true);
        newsItemList.emplace_back(row);
    }
}

void NewsManager::AutoOpenLatestNews() {
    if (!isTitle || receiveNum == 0 || newsDtoList.empty()) return;
    if (SaveData::LastShowNewsNum() < receiveNum) StartCoroutine(OpenListInTurn());
}

bool NewsManager::OtherDialogShown() const {
    // The login bonus goes first: while the server is still asked about it, its dialog may yet open.
    if (TitleManager* title = TitleManager::Instance()) {
        if (LoginBonusManager* bonus = title->loginBonusManager.Get(); bonus && bonus->judging) return true;
    }
    // Every dialog lays its dim layer over the screen while it shows.
    bool shown = false;
    const platform::GameObject& own = GetGameObject();
    std::function<void(platform::Transform&)> walk = [&](platform::Transform& t) {
        platform::GameObject& o = t.GetGameObject();
        if (shown || !o.IsAlive() || !o.ActiveInHierarchy() || &o == &own) return;
        if (o.Name() == BackFilterName) {
            shown = true;
            return;
        }
        for (int i = 0; i < t.ChildCount(); ++i) walk(*t.GetChild(i));
    };
    for (platform::GameObject* root : GetGameObject().GetHost().Roots()) walk(root->GetTransform());
    return shown;
}

platform::Coroutine NewsManager::OpenListInTurn() {
    // One dialog at a time: the list opens once the title's other dialogs have closed.
    platform::Handle<NewsManager> self(this);
    platform::WaitUntil alone([self] {
        const NewsManager* manager = self.Get();
        return !manager || !manager->OtherDialogShown();
    });
    co_await alone;
    OpenNewsListDialog();
}

void NewsManager::OpenNewsListDialog() {
    if (platform::ui::Toggle* toggle = dontShowAgainToggle.Get()) toggle->SetIsOn(false);
    SetActive(newsListDialog, true);
}

void NewsManager::OpenNews(const std::shared_ptr<QM::NewsDto>& item) {
    if (!item) return;
    receiveNum = item->news_number;
    const LocalNews news = ForLanguage(*item);
    if (platform::ui::Label* label = titleText.Get()) label->SetText(news.title);
    if (platform::ui::Label* label = desText.Get()) label->SetText(news.des);
    if (news.url.empty()) {
        CheckSave();
        HidePicture();
        SetActive(newsDialog, true);
        return;
    }
    StopDownload();
    platform::Handle<NewsManager> self(this);
    downloadImageRoutine = StartCoroutine(DownloadImageRoutine(news.url, [self] {
        NewsManager* manager = self.Get();
        if (!manager) return;
        manager->CheckSave();
        SetActive(manager->newsDialog, true);
    }));
}

void NewsManager::StopDownload() {
    if (downloadImageRoutine) StopCoroutine(downloadImageRoutine);
    downloadImageRoutine = {};
    if (download_) download_->Cancel();
    download_.reset();
}

void NewsManager::HidePicture() {
    if (platform::ui::RawImage* image = newsRawImage.Get()) image->GetGameObject().SetActive(false);
}

platform::Coroutine NewsManager::DownloadImageRoutine(std::string url, std::function<void()> end) {
    // The body stays free of try blocks and early returns around the wait: the work before and
    // after it lives in plain functions, which catch what they throw.
    auto answer = std::make_shared<std::optional<platform::ImageDownload::Result>>();
    StartDownload(url, answer);
    // A named wait: a temporary awaiter holding captures is destroyed twice by this compiler.
    platform::WaitUntil arrived([answer] { return answer->has_value(); });
    co_await arrived;
    download_.reset();
    FinishDownload(std::move(**answer), end);
}

void NewsManager::StartDownload(const std::string& url,
                                const std::shared_ptr<std::optional<platform::ImageDownload::Result>>& answer) {
    try {
        download_ = platform::ImageDownload::Start(url, [answer](platform::ImageDownload::Result r) { *answer = std::move(r); });
    } catch (const std::exception& e) {
        *answer = platform::ImageDownload::Result{nullptr, std::string("exception: ") + e.what()};
    }
}

void NewsManager::FinishDownload(platform::ImageDownload::Result result, const std::function<void()>& end) {
    try {
        if (!result.Ok()) {
            // Any failure leaves the dialog without a picture; the item still counts as seen.
            HidePicture();
            if (end) end();
            if (result.error.starts_with("exception: "))
                platform::Log::Error(result.error);
            else
                platform::Log::Info(result.error);
            return;
        }
        if (platform::ui::RawImage* image = newsRawImage.Get()) {
            image->SetTexture(result.texture);
            image->GetGameObject().SetActive(true);
        }
        if (end) end();
    } catch (const std::exception& e) {
        HidePicture();
        if (end) end();
        platform::Log::Error(e.what());
    }
}

void NewsManager::CheckSave() {
    if (SaveData::LastShowNewsNum() < receiveNum) SaveData::SetLastShowNewsNum(receiveNum);
    platform::Services::Store().Save();
}

void NewsManager::CloseNews() {
    if (DialogOpenClose* dialog = newsDialog.Get()) dialog->Close();
}

void NewsManager::CloseNewsList() {
    if (platform::ui::Toggle* toggle = dontShowAgainToggle.Get(); toggle && toggle->IsOn()) CheckSave();
    if (DialogOpenClose* dialog = newsListDialog.Get()) dialog->Close();
}

void NewsManager::ChangeToggle() {
    if (platform::ui::Toggle* toggle = dontShowAgainToggle.Get(); toggle && toggle->IsOn()) CloseNewsList();
}

void NewsManager::OnDestroy() {
    // A download still out is dropped: its answer finds no dialog to fill.
    if (download_) download_->Cancel();
}

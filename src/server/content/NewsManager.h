#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/ImageDownload.h"
#include "platform/Object.h"
#include "server/NewsDto.h"

namespace platform {
namespace ui {
class Label;
class RawImage;
class Toggle;
}  // namespace ui
}  // namespace platform

class DialogOpenClose;
class NewsItem;

// The news screen: fetches the news, lists it newest first with marks on the items not yet
// seen, opens an item's detail dialog with its downloaded picture, and on the title screen
// opens the list by itself when there is unseen news. The highest number seen is stored.
class NewsManager : public platform::Component {
public:
    static constexpr const char* FetchFailedLog = "Newsの取得に失敗";
    static constexpr const char* NotRegisteredLog = "News: the player is not registered yet; no news is asked for";

    platform::Handle<NewsItem> newsItem;
    platform::Handle<DialogOpenClose> newsListDialog;
    platform::Handle<DialogOpenClose> newsDialog;
    platform::Handle<platform::ui::Label> titleText;
    platform::Handle<platform::ui::Label> desText;
    platform::Handle<platform::ui::Toggle> dontShowAgainToggle;
    platform::Handle<platform::ui::RawImage> newsRawImage;
    std::vector<std::shared_ptr<QM::NewsDto>> newsDtoList;
    std::vector<platform::Handle<NewsItem>> newsItemList;
    // A fetch has succeeded in this run.
    static inline bool titleFirstOpen = false;
    std::int32_t receiveNum = 0;
    platform::CoroutineHandle downloadImageRoutine;
    // This instance is the title screen's (a setting of the scene).
    bool isTitle = false;

    void Initialize();
    void OpenNewsListDialog();
    void CloseNews();
    void CloseNewsList();
    void ChangeToggle();
    void OpenNews(const std::shared_ptr<QM::NewsDto>& item);
    void GenerateNewsItem();
    void AutoOpenLatestNews();
    void CheckSave();
    platform::Coroutine DownloadImageRoutine(std::string url, std::function<void()> end);
    // A switched-on copy of the template's object beside it, with its placement.
    template <typename T>
    static T* GenerateSceneObject(T* source);

    // Highest number first; absent items last; equal numbers keep the server's order.
    static void SortNews(std::vector<std::shared_ptr<QM::NewsDto>>& list);

    static void ResetStatics() { titleFirstOpen = false; }

protected:
    void OnDestroy() override;

private:
    void NewsSet();
    // A dialog other than the news is shown on the screen, or the login bonus may still open.
    bool OtherDialogShown() const;
    platform::Coroutine OpenListInTurn();
    void StopDownload();
    void StartDownload(const std::string& url,
                       const std::shared_ptr<std::optional<platform::ImageDownload::Result>>& answer);
    void FinishDownload(platform::ImageDownload::Result result, const std::function<void()>& end);
    void HidePicture();
    static platform::GameObject* CopyBeside(platform::GameObject& source);

    std::shared_ptr<platform::ImageDownload> download_;
};

template <typename T>
T* NewsManager::GenerateSceneObject(T* source) {
    if (!source) return nullptr;
    platform::GameObject* copy = CopyBeside(source->GetGameObject());
    return copy ? copy->template GetComponent<T>() : nullptr;
}

#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Object.h"
#include "server/NewsDto.h"

namespace platform {
class GameObject;
namespace ui {
class Label;
}
}  // namespace platform

class NewsManager;

// One row of the news list: the item's title in the current language and the new mark. The
// row finds its parts among its children by name, so each copy of the template holds its own.
class NewsItem : public platform::CopyableComponent<NewsItem> {
public:
    static constexpr const char* TitleTextName = "TitleText";
    static constexpr const char* NewIconName = "NewIcon";

    platform::Handle<platform::ui::Label> titleText;
    platform::Handle<platform::GameObject> newIconImage;
    platform::Handle<NewsManager> newsManager;

    const std::shared_ptr<QM::NewsDto>& newsDto() const { return newsDto_; }
    void SetnewsDto(std::shared_ptr<QM::NewsDto> item) { newsDto_ = std::move(item); }

    // Finds the parts and binds the row's own button (on the row object) to OpenNewsButton.
    void Bind();
    // Keeps the manager and the item; the new mark shows when the item is newer than the last
    // one seen.
    void Initialize(NewsManager* manager, std::shared_ptr<QM::NewsDto> item);
    void SetTitleText();
    void OpenNewsButton();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::shared_ptr<QM::NewsDto> newsDto_;
};

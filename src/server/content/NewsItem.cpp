/*
 * Fills one row of the news list and answers its taps. Bind finds the row's parts and must come
 * before Initialize, which writes to them; a tap then hands the item to the manager that
 * Initialize kept.
 */
#include "server/content/NewsItem.h"

#include "data/Language.h"
#include "data/SaveData.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "server/content/NewsManager.h"

void NewsItem::Bind() {
    platform::GameObject& row = GetGameObject();
    platform::Transform* title = row.GetTransform().Find(TitleTextName);
    titleText = title ? title->GetGameObject().GetComponent<platform::ui::Label>() : nullptr;
    platform::Transform* mark = row.GetTransform().Find(NewIconName);
    newIconImage = mark ? &mark->GetGameObject() : nullptr;
    if (auto* button = row.GetComponent<platform::ui::Button>()) {
        // A copied button carries the template's listeners; each row answers only for itself.
        button->OnClick().RemoveAllListeners();
        platform::Handle<NewsItem> self(this);
        button->OnClick().AddListener([self] {
            if (NewsItem* item = self.Get()) item->OpenNewsButton();
        });
    }
}

// Bind can run twice on a row, here and from the list that makes it; the second run replaces the
// listener, so a tap is still answered once.
void NewsItem::Awake() { Bind(); }

void NewsItem::OnEnable() {
    // Writing the title on each enable picks up a language changed while the row was hidden; a row
    // without an item is passed over.
    if (newsDto_) SetTitleText();
}

void NewsItem::Initialize(NewsManager* manager, std::shared_ptr<QM::NewsDto> item) {
    newsManager = manager;
    newsDto_ = std::move(item);
    // Only a higher number is new: with 5 stored, item 5 hides the mark and item 6 shows it.
    if (platform::GameObject* mark = newIconImage.Get())
        mark->SetActive(newsDto_ && SaveData::LastShowNewsNum() < newsDto_->news_number);
    SetTitleText();
}

void NewsItem::SetTitleText() {
    platform::ui::Label* label = titleText.Get();
    if (!label || !newsDto_) return;
    switch (Language::NowLanguage) {
        case Language::LANGUAGE::Japanese: label->SetText(newsDto_->title1.value_or("")); break;
        case Language::LANGUAGE::English: label->SetText(newsDto_->title2.value_or("")); break;
        case Language::LANGUAGE::Chinese: label->SetText(newsDto_->title3.value_or("")); break;
    }
}

void NewsItem::OpenNewsButton() {
    if (NewsManager* manager = newsManager.Get(); manager && newsDto_) manager->OpenNews(newsDto_);
    // Only this row's mark is cleared; the others keep theirs until they are tapped or initialised
    // again.
    if (platform::GameObject* mark = newIconImage.Get()) mark->SetActive(false);
}

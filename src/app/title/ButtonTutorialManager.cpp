/*
 * Runs the walkthrough with one index, state, which picks the title, the message and the cover
 * position of the same step. Initialize has to run before NextButton, because with an empty
 * messageList the first press would already end the walkthrough.
 */
#include "app/title/ButtonTutorialManager.h"

#include "app/LoginBonusManager.h"
#include "data/Localization.h"
#include "data/ServerSave.h"
#include "app/title/ShowObject.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "server/content/NewsManager.h"

using TitleParts::Show;

void ButtonTutorialManager::Initialize() {
    titleList = {Localization::GetText("174"), Localization::GetText("7"), Localization::GetText("8"),
                 Localization::GetText("31")};
    messageList = {Localization::GetText("tu13"), Localization::GetText("tu14"), Localization::GetText("tu15"),
                   Localization::GetText("tu16")};
    // Without the online button the walkthrough starts at step 1, skipping the texts for that
    // button. The offline positions from index 1 on equal MenuColumn::OfflineRows, so a change to
    // one needs the other.
    if (ServerSave::OnlineButton() == 2) {
        state = 1;
        filterPos = filterOfflinePos;
    } else {
        filterPos = filterOnlinePos;
    }
    SetUI();
}

void ButtonTutorialManager::SetUI() {
    const auto at = static_cast<std::size_t>(state);
    // Every list is checked against its own size; a negative state becomes a huge index and fails
    // these checks too.
    if (platform::GameObject* cover = buttonCoverImage.Get(); cover && at < filterPos.size()) {
        if (auto* rect = cover->GetComponent<platform::ui::RectTransform>()) rect->SetAnchoredPosition(filterPos[at]);
    }
    if (platform::ui::Label* l = titleText.Get(); l && at < titleList.size()) l->SetText(titleList[at]);
    if (platform::ui::Label* l = messageText.Get(); l && at < messageList.size()) l->SetText(messageList[at]);
    Show(buttonCoverImage, true);
    Show(textParent, true);
}

void ButtonTutorialManager::NextButton() {
    ++state;
    if (state >= 0 && state < static_cast<int>(messageList.size())) {
        SetUI();
        return;
    }
    Show(buttonCoverImage, false);
    Show(textParent, false);
    if (LoginBonusManager* bonus = loginBonusManager.Get()) bonus->Initialize();
    if (NewsManager* news = newsManager.Get()) news->Initialize();
}

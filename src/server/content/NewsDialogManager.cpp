/*
 * Fetches the single notification and shows it in a dialog when its number is new. NewsSet keeps
 * the number and text from the reply, OpenNews puts the text on screen, and CloseNews stores the
 * kept number if the switch is on. The static flag stops further fetches once one was shown.
 */
#include "server/content/NewsDialogManager.h"

#include "data/Language.h"
#include "data/SaveData.h"
#include "platform/GameObject.h"
#include "platform/StaticState.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "server/RedezorivUser.h"

namespace {

const bool g_registered = platform::StaticState::Register([] { NewsDialogManager::ResetStatics(); });

}  // namespace

void NewsDialogManager::NewsSet() {
    (void)g_registered;
    GetGameObject().SetActive(true);
    if (platform::GameObject* dialog = newsDialog.Get()) dialog->SetActive(false);
    // Checked after the dialog is hidden, so a repeated call still closes an open notification.
    if (titleFirstOpen || SaveData::TutorialEnd() == 0) return;
    platform::Handle<NewsDialogManager> self(this);
    QM::RedezorivUser::GetNotificationOne(
        [self](std::shared_ptr<QM::NotificationOneJson> reply) {
            // The screen was left before the answer came: nothing is shown or marked.
            NewsDialogManager* manager = self.Get();
            if (!manager || !reply->notification) return;
            const QM::NotificationOneDto& notice = *reply->notification;
            manager->receiveNum = notice.news_number;
            // An equal number counts as seen: with 7 stored, 7 is dropped and 8 is shown. The flag
            // is still unset here, so a later NewsSet asks again.
            if (SaveData::LastShowNewsNum() >= manager->receiveNum) return;
            titleFirstOpen = true;
            switch (Language::NowLanguage) {
                case Language::LANGUAGE::Japanese: manager->receiveDes = notice.des1.value_or(""); break;
                case Language::LANGUAGE::English: manager->receiveDes = notice.des2.value_or(""); break;
                case Language::LANGUAGE::Chinese: manager->receiveDes = notice.des3.value_or(""); break;
            }
            manager->OpenNews();
        },
        [] {});
}

void NewsDialogManager::OpenNews() {
    if (platform::ui::Label* label = desText.Get()) label->SetText(receiveDes);
    if (platform::GameObject* dialog = newsDialog.Get()) dialog->SetActive(true);
}

void NewsDialogManager::CloseNews() {
    // With the switch off the number is not stored here, so closing alone does not mark it as
    // seen.
    if (platform::ui::Toggle* toggle = dontShowAgainToggle.Get(); toggle && toggle->IsOn())
        SaveData::SetLastShowNewsNum(receiveNum);
    if (platform::GameObject* dialog = newsDialog.Get()) dialog->SetActive(false);
}

/*
 * Shows an account dialog's message and handles the reply to an update. ShowMessage remembers the
 * index so that LanguageChange can set the text again, and fits the frame to the text.
 */
#include "server/account/AccountChangeDialog.h"

namespace {

// Counts bytes other than UTF-8 continuation bytes (10xxxxxx), so a three-byte character counts
// once.
int Utf8Length(const std::string& text) {
    int count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

void AccountChangeDialog::ErrerMessageOff() { Show(messageObject, false); }

void AccountChangeDialog::LanguageChange() {
    if (messageLabel) messageLabel->SetText(AccountMessage(Messages(), messageIndex));
}

void AccountChangeDialog::ShowMessage(int index) {
    messageIndex = index;
    LanguageChange();
    const std::string text = AccountMessage(Messages(), index);
    if (messageFrame) {
        // Ten characters at the default 27 give a width of 270; a mark 40 wide then goes to x =
        // 135 + 40 = 175.
        const float width = oneSize * static_cast<float>(Utf8Length(text));
        messageFrame->SetSizeDelta({width, messageFrame->SizeDelta().y});
        if (loading) {
            float markWidth = 0.0f;
            if (auto* mark = loading->GetComponent<platform::ui::RectTransform>()) markWidth = mark->SizeDelta().x;
            const auto p = loading->GetTransform().LocalPosition();
            loading->GetTransform().SetLocalPosition({width / 2.0f + markWidth, p.y, p.z});
        }
    }
    Show(messageObject, true);
    Show(cover, true);
    Show(loading, false);
}

void AccountChangeDialog::UpdateReplied(const QM::TakeoverCustom::Reply& reply) {
    // Without save text nothing changes here, and this dialog stays open.
    if (!reply || !reply->takeover || reply->takeover->data.value_or("").empty()) return;
    Show(completeDialog, true);
    Show(failureDialog, false);
    GetGameObject().SetActive(false);
}

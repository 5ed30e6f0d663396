/*
 * Builds the account-move screens in code: small helpers make boxes, labels, buttons and inputs,
 * and two builders assemble them under a root object and wire them to the dialog components.
 * Presses and finished edits travel through listeners into those components, which answer by
 * filling labels, switching spinners and covers, or showing a note. Listeners capture handles and
 * test them before use, because closing destroys the whole root and an object may be gone by the
 * time its listener runs. Captions are resolved to the current language while the screen is being
 * built.
 */
#include "server/account/AccountDialogPrefabs.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "server/account/AccountTexts.h"
#include "server/account/InputLimit.h"
#include "server/account/SaveDataDialogManager.h"
#include "server/account/SaveDataIDDialog.h"
#include "server/account/SaveDataInputChack.h"
#include "server/account/SaveDataPassDialog.h"
#include "server/account/SaveDataReception.h"
#include "server/account/SaveDataSend.h"

namespace AccountDialogPrefabs {
namespace {

using platform::GameObject;
using platform::Vector2;
namespace ui = platform::ui;

constexpr platform::Color Panel{0.12f, 0.18f, 0.27f, 1.0f};
constexpr platform::Color BackFilter{0.0f, 0.0f, 0.0f, 0.6f};
constexpr platform::Color Frame{0.20f, 0.27f, 0.38f, 1.0f};
constexpr platform::Color Action{0.20f, 0.50f, 0.90f, 1.0f};
constexpr platform::Color Field{0.95f, 0.96f, 0.98f, 1.0f};
// Three quarters opaque, so the blocked button stays faintly visible under its cover.
constexpr platform::Color Blocked{0.10f, 0.12f, 0.15f, 0.75f};
constexpr platform::Color SpinnerColor{1.0f, 0.85f, 0.30f, 1.0f};
constexpr platform::Color Error{1.0f, 0.45f, 0.40f, 1.0f};

// The captions of the layout (the messages themselves belong to the dialogs).
constexpr AccountText SaveDataTitle{"データ引き継ぎ", "Save data", "数据转移"};
constexpr AccountText ReceiveTitle{"データ受け取り", "Receive save data", "接收数据"};
// The range in this caption and the next repeats MinNum and MaxNum of InputLimit and
// SaveDataInputChack; change them together.
constexpr AccountText IdCaption{"ID（4〜8文字）", "ID (4 to 8 characters)", "ID（4至8个字符）"};
constexpr AccountText PassCaption{"パスワード（4〜8文字）", "Password (4 to 8 characters)", "密码（4至8个字符）"};
constexpr AccountText NewIdCaption{"新しいID", "New ID", "新ID"};
constexpr AccountText CurrentPassCaption{"現在のパスワード", "Current password", "当前密码"};
constexpr AccountText NewPassCaption{"新しいパスワード", "New password", "新密码"};
constexpr AccountText SendCaption{"送信", "Send", "发送"};
constexpr AccountText UpdateCaption{"更新", "Update", "更新"};
// This caption and the next each serve twice: on a button of the change panel and as the title of
// the dialog that button opens.
constexpr AccountText ChangeIdCaption{"IDを変更", "Change ID", "更改ID"};
constexpr AccountText ChangePassCaption{"パスワードを変更", "Change password", "更改密码"};
constexpr AccountText CloseCaption{"閉じる", "Close", "关闭"};
constexpr AccountText CompleteCaption{"完了しました", "Done", "完成"};
constexpr AccountText FailureCaption{"失敗しました", "It did not work", "失败"};

// The other helpers build on this one. The parent is dereferenced, so it must not be null; the
// rect is added here, so callers can fetch it from the object instead of adding a second one.
GameObject* Ui(const char* name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, &parent->GetTransform());
    auto* rect = o->AddComponent<ui::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return o;
}

GameObject* Box(const char* name, GameObject* parent, Vector2 position, Vector2 size, platform::Color color) {
    GameObject* o = Ui(name, parent, position, size);
    o->AddComponent<ui::Picture>()->SetColor(color);
    return o;
}

// Takes a finished string, not an AccountText, so a label keeps the language it was built with
// until someone sets it again. Labels built with "" are filled later by the dialog component that
// holds them.
ui::Label* Text(const char* name, GameObject* parent, Vector2 position, const std::string& text, int size = 34,
                float width = 800.0f) {
    auto* label = Ui(name, parent, position, {width, 56.0f})->AddComponent<ui::Label>();
    label->SetText(text);
    label->SetFontSize(size);
    return label;
}

// The caption is a child with the same width as the button, so a wider button also gives its text
// more room.
ui::Button* ActionButton(const char* name, GameObject* parent, Vector2 position, const AccountText& caption,
                         float width = 360.0f) {
    GameObject* o = Box(name, parent, position, {width, 90.0f}, Action);
    Text("Caption", o, {0.0f, 0.0f}, caption.Now(), 36, width);
    return o->AddComponent<ui::Button>();
}

// Inputs differ only in height on the panel and in masking; the picture from Box is the field's
// background and sits on the same object as the input.
ui::InputField* InputBox(const char* name, GameObject* parent, float y, bool password) {
    auto* field = Box(name, parent, {0.0f, y}, {600.0f, 80.0f}, Field)->AddComponent<ui::InputField>();
    if (password) field->SetContentType(ui::InputField::ContentType::Password);
    return field;
}

// Starts hidden; the component that receives it shows it while a check is running.
GameObject* Spinner(GameObject* parent, Vector2 position) {
    GameObject* o = Box("Loading", parent, position, {56.0f, 56.0f}, SpinnerColor);
    o->SetActive(false);
    return o;
}

// A full panel over the screen with a title; it takes every press behind it.
GameObject* PanelOf(const char* name, GameObject* parent, const AccountText& title) {
    GameObject* o = Box(name, parent, {0.0f, 0.0f}, {960.0f, 1300.0f}, Panel);
    Text("Title", o, {0.0f, 560.0f}, title.Now(), 48);
    return o;
}

// The complete or failure note: a caption and a button that closes the whole template.
GameObject* Note(const char* name, GameObject& root, GameObject* parent, const AccountText& caption) {
    GameObject* o = Box(name, parent, {0.0f, 0.0f}, {760.0f, 420.0f}, Frame);
    Text("Caption", o, {0.0f, 80.0f}, caption.Now(), 44, 700.0f);
    // The note's button removes the root, not just the note, so the handle must refer to the root.
    platform::Handle<GameObject> whole(&root);
    ActionButton("OkButton", o, {0.0f, -100.0f}, CloseCaption)->OnClick().AddListener([whole] {
        if (whole) platform::Object::Destroy(whole.Get());
    });
    // Hidden only after its children and listener are in place; the dialogs that hold the note
    // decide when it appears.
    o->SetActive(false);
    return o;
}

// Closing from any panel destroys the root and with it the panel's siblings and notes, so there is
// no step back to an earlier panel. At y -560 the button mirrors the title at 560.
void CloseButton(GameObject& root, GameObject* parent) {
    platform::Handle<GameObject> whole(&root);
    ActionButton("CloseButton", parent, {0.0f, -560.0f}, CloseCaption, 300.0f)->OnClick().AddListener([whole] {
        if (whole) platform::Object::Destroy(whole.Get());
    });
}

SaveDataInputChack* RegisterInput(const char* name, GameObject* dialog, SaveDataSend* send, float y,
                                  SaveDataInputChack::InputType type) {
    // Each row is 240 high with the caption 80 above the centre, the field on it and the message
    // 80 below. The callers use centres 300 and 20, which are 280 apart and so leave a gap of 40
    // between the rows.
    GameObject* o = Ui(name, dialog, {0.0f, y}, {900.0f, 240.0f});
    auto* input = o->AddComponent<SaveDataInputChack>();
    input->registerDialog = send;
    input->inputType = type;
    Text("Caption", o, {0.0f, 80.0f}, (type == SaveDataInputChack::InputType::Name ? IdCaption : PassCaption).Now());
    input->inputField = InputBox("Field", o, 0.0f, type == SaveDataInputChack::InputType::Pass);
    input->messageLabel = Text("Message", o, {0.0f, -80.0f}, "", 30);
    input->loadingPicture = Spinner(o, {350.0f, 0.0f});
    // Shares the position of the message line; the component's Start hides it.
    input->imageRect = Box("ImageRect", o, {0.0f, -80.0f}, {500.0f, 50.0f}, Frame);
    platform::Handle<SaveDataInputChack> self(input);
    // The edited text is ignored here because EndChack reads the field itself.
    input->inputField->OnEndEdit().AddListener([self](const std::string&) {
        if (self) self->EndChack();
    });
    return input;
}

// The parts the change-ID and change-password dialogs share, laid out the same way.
template <typename Dialog>
Dialog* ChangeDialog(const char* name, GameObject* parent, const AccountText& caption0, const AccountText& caption1,
                     bool firstIsPassword) {
    // Comparing with a std::string compares the characters; two plain const char pointers would
    // compare addresses.
    GameObject* o = PanelOf(name, parent, name == std::string("IDDialog") ? ChangeIdCaption : ChangePassCaption);
    auto* dialog = o->AddComponent<Dialog>();
    dialog->idText = Text("CurrentId", o, {0.0f, 440.0f}, "", 36);
    const AccountText* captions[] = {&caption0, &caption1};
    for (int i = 0; i < 2; ++i) {
        // Gives y 260 for field 0 and 40 for field 1, with their captions 70 higher at 330 and
        // 110.
        const float y = 260.0f - 220.0f * static_cast<float>(i);
        Text(i == 0 ? "Caption0" : "Caption1", o, {0.0f, y + 70.0f}, captions[i]->Now());
        // Field 1 is a password in both dialogs. Field 0 is masked only when firstIsPassword is
        // set: a new ID stays readable, a current password does not.
        dialog->inputFields[i] = InputBox(i == 0 ? "Field0" : "Field1", o, y, i == 1 || firstIsPassword);
        // The dialog's type depends on the template parameter, so the word template is needed for
        // the compiler to read the angle bracket as an argument list.
        auto* limit = dialog->inputFields[i]->GetGameObject().template AddComponent<InputLimit>();
        limit->inputField = dialog->inputFields[i];
        dialog->inputLimits[i] = limit;
        platform::Handle<Dialog> self(dialog);
        // Both fields run the same check, since the update depends on the two values together;
        // finishing either one starts it over.
        dialog->inputFields[i]->OnEndEdit().AddListener([self](const std::string&) {
            if (self) self->Chack();
        });
    }
    // Frame and text form one object, so a single SetActive shows or hides both.
    GameObject* message = Ui("Message", o, {0.0f, -200.0f}, {800.0f, 60.0f});
    dialog->messageObject = message;
    // Works because Ui has already added the rect.
    dialog->messageFrame = message->GetComponent<ui::RectTransform>();
    message->AddComponent<ui::Picture>()->SetColor(Frame);
    dialog->messageLabel = Text("Text", message, {0.0f, 0.0f}, "", 30);
    dialog->messageLabel->SetColor(Error);
    message->SetActive(false);
    dialog->loading = Spinner(o, {0.0f, -280.0f});
    return dialog;
}

// The member pointer lets one helper serve both dialogs, whose update methods have different
// names. It is called through the raw pointer from the handle, after the handle has been tested.
template <typename Dialog>
void UpdateButtonAndCover(Dialog* dialog, void (Dialog::*press)()) {
    GameObject& o = dialog->GetGameObject();
    platform::Handle<Dialog> self(dialog);
    ActionButton("UpdateButton", &o, {0.0f, -400.0f}, UpdateCaption)->OnClick().AddListener([self, press] {
        if (self) (self.Get()->*press)();
    });
    // Over the update button, taking its presses until the checks pass.
    dialog->cover = Box("UpdateCover", &o, {0.0f, -400.0f}, {380.0f, 100.0f}, Blocked);
}

// The template's root: the whole screen, dimmed behind the panels and taking every press.
void Root(GameObject& root) {
    root.AddComponent<ui::RectTransform>()->SetStretch(true);
    // At 4000 units square it reaches far past the 1080-wide canvas, so no edge of the screen is
    // left undimmed.
    Box("Back Filter", &root, {0.0f, 0.0f}, {4000.0f, 4000.0f}, BackFilter);
}

// The panels are siblings under the root, so hiding one leaves the others untouched. The entry
// button opens the register dialog when no uid is stored and the change panel otherwise; the
// change panel then gives way to the ID or the password dialog.
void BuildSaveDataDialog(GameObject& root) {
    Root(root);
    GameObject* panel = PanelOf("Panel", &root, SaveDataTitle);
    auto* entry = Ui("Entry", panel, {0.0f, 200.0f}, {420.0f, 100.0f})->AddComponent<SaveDataDialogManager>();
    GameObject* entryButton = Box("EntryButton", &entry->GetGameObject(), {0.0f, 0.0f}, {420.0f, 100.0f}, Action);
    // Built empty because the text depends on the stored uid; ChangeText of the entry writes it.
    entry->buttonLabel = Text("Caption", entryButton, {0.0f, 0.0f}, "", 40, 420.0f);
    platform::Handle<SaveDataDialogManager> entryHandle(entry);
    entryButton->AddComponent<ui::Button>()->OnClick().AddListener([entryHandle] {
        if (entryHandle) entryHandle->SelectDialog();
    });
    CloseButton(root, panel);

    // Register.
    GameObject* registerObject = PanelOf("RegisterDialog", &root, SaveDataTitle);
    auto* send = registerObject->AddComponent<SaveDataSend>();
    send->menuEntry = entry;
    // Slot 0 holds the ID and slot 1 the password; both inputs get the send component so they can
    // report back when a check ends.
    send->inputChacks[0] = RegisterInput("IdInput", registerObject, send, 300.0f, SaveDataInputChack::InputType::Name);
    send->inputChacks[1] = RegisterInput("PassInput", registerObject, send, 20.0f, SaveDataInputChack::InputType::Pass);
    platform::Handle<SaveDataSend> sendHandle(send);
    ActionButton("SendButton", registerObject, {0.0f, -300.0f}, SendCaption)->OnClick().AddListener([sendHandle] {
        if (sendHandle) sendHandle->SaveDataSendButton();
    });
    // Same centre as the send button but 380 by 100 against 360 by 90, so it overlaps by 10 at
    // each side and 5 at top and bottom, leaving no strip to press.
    send->sendCover = Box("SendCover", registerObject, {0.0f, -300.0f}, {380.0f, 100.0f}, Blocked);
    CloseButton(root, registerObject);
    entry->registerDialog = registerObject;

    // Change: leads to the change-ID and change-password dialogs.
    GameObject* change = PanelOf("ChangeDialog", &root, SaveDataTitle);
    // The caption order must match the fields the dialog reads: new ID in 0 and password in 1
    // here, current password in 0 and new password in 1 for the password dialog.
    auto* idDialog = ChangeDialog<SaveDataIDDialog>("IDDialog", &root, NewIdCaption, PassCaption, false);
    UpdateButtonAndCover(idDialog, &SaveDataIDDialog::UpdateNameButton);
    CloseButton(root, &idDialog->GetGameObject());
    auto* passDialog = ChangeDialog<SaveDataPassDialog>("PassDialog", &root, CurrentPassCaption, NewPassCaption, true);
    UpdateButtonAndCover(passDialog, &SaveDataPassDialog::UpdatePassButton);
    CloseButton(root, &passDialog->GetGameObject());
    platform::Handle<GameObject> changeHandle(change), idHandle(&idDialog->GetGameObject()),
        passHandle(&passDialog->GetGameObject());
    ActionButton("ChangeIdButton", change, {0.0f, 150.0f}, ChangeIdCaption, 520.0f)->OnClick().AddListener([changeHandle, idHandle] {
        // The change panel is hidden before the chosen dialog is shown. Activating the dialog runs
        // its OnEnable, which resets the fields and puts the cover back.
        if (changeHandle) changeHandle->SetActive(false);
        if (idHandle) idHandle->SetActive(true);
    });
    ActionButton("ChangePasswordButton", change, {0.0f, -20.0f}, ChangePassCaption, 520.0f)->OnClick().AddListener([changeHandle, passHandle] {
        if (changeHandle) changeHandle->SetActive(false);
        if (passHandle) passHandle->SetActive(true);
    });
    CloseButton(root, change);
    entry->changeDialog = change;

    // One pair of notes serves registration and both changes. They are created after the panels so
    // that they come last among the root's children.
    GameObject* complete = Note("CompleteDialog", root, &root, CompleteCaption);
    GameObject* failure = Note("FailureDialog", root, &root, FailureCaption);
    send->completeDialog = complete;
    send->failureDialog = failure;
    // The two dialogs have different types, so both are cast to their common base; a braced list
    // in a range-for needs a single element type.
    for (AccountChangeDialog* dialog : {static_cast<AccountChangeDialog*>(idDialog), static_cast<AccountChangeDialog*>(passDialog)}) {
        dialog->completeDialog = complete;
        dialog->failureDialog = failure;
    }
    // Hidden only once everything is wired, which leaves the first panel as the starting view.
    registerObject->SetActive(false);
    change->SetActive(false);
    idDialog->GetGameObject().SetActive(false);
    passDialog->GetGameObject().SetActive(false);
}

void BuildReceptionDialog(GameObject& root) {
    Root(root);
    GameObject* panel = PanelOf("ReceptionDialog", &root, ReceiveTitle);
    auto* dialog = panel->AddComponent<SaveDataReception>();
    // The two version labels are 300 wide and centred at -300 and 300, so they span -450 to -150
    // and 150 to 450, inside the 960-wide panel.
    dialog->versionText = Text("Version", panel, {-300.0f, 480.0f}, "", 30, 300.0f);
    dialog->receivedVersionText = Text("ReceivedVersion", panel, {300.0f, 480.0f}, "", 30, 300.0f);
    Text("IdCaption", panel, {0.0f, 370.0f}, IdCaption.Now());
    dialog->idField = InputBox("IdField", panel, 300.0f, false);
    Text("PassCaption", panel, {0.0f, 170.0f}, PassCaption.Now());
    dialog->passField = InputBox("PassField", panel, 100.0f, true);
    dialog->messageLabel = Text("Message", panel, {0.0f, -40.0f}, "", 32);
    dialog->messageLabel->SetColor(Error);
    // There is no frame around this message, so hiding the label's own object is enough.
    dialog->messageLabel->GetGameObject().SetActive(false);
    dialog->loading = Spinner(panel, {0.0f, -130.0f});
    platform::Handle<SaveDataReception> self(dialog);
    // The dialog keeps the button as well as receiving its presses, so it can reach it later.
    dialog->okButton = ActionButton("OkButton", panel, {0.0f, -300.0f}, SendCaption);
    dialog->okButton->OnClick().AddListener([self] {
        if (self) self->InputChack();
    });
    CloseButton(root, panel);
    dialog->completeDialog = Note("CompleteDialog", root, &root, CompleteCaption);
    dialog->failureDialog = Note("FailureDialog", root, &root, FailureCaption);
}

}  // namespace

// Must run before either template is requested by name; each name is paired with the builder that
// fills the root it is given.
void Register() {
    platform::Resources::RegisterTemplate(SaveDataDialog, BuildSaveDataDialog);
    platform::Resources::RegisterTemplate(SaveDataReceptionDialog, BuildReceptionDialog);
}

}  // namespace AccountDialogPrefabs

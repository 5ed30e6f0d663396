// The save-data dialogs on a running host against the local API server: their texts in every
// language, their length rules and version labels, and the ways a move must not go wrong.

#include <gtest/gtest.h>

#include <string>

#include "ApiServer.h"
#include "LoopbackApiFixture.h"
#include "data/Language.h"
#include "data/SaveData.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "server/account/AccountDialogPrefabs.h"
#include "server/account/InputLimit.h"
#include "server/account/SaveDataDialogManager.h"
#include "server/account/SaveDataIDDialog.h"
#include "server/account/SaveDataInputChack.h"
#include "server/account/SaveDataPassDialog.h"
#include "server/account/SaveDataReception.h"
#include "server/account/TakeoverCustom.h"
#include "server/account/UserSaveData.h"
#include "support/HostTestFixture.h"
#include "support/RealTimeWait.h"

namespace {

using platform::GameObject;
using QM::TakeoverCustom;
using testserver::Fault;
namespace ui = platform::ui;

// Plays the receiving device, whose generated ID is gen-B, while gen-A stands for the other
// device. Tests open a dialog prefab, tap and type in it, and run frames with Until while the
// server in this process answers. Account and Mine prepare accounts on the server and then clear
// its request journal, so what a test reads there afterwards comes from the dialogs.
class AccountScreensTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        MessagePackInitialize::Initialize();
        ASSERT_TRUE(server.Start());
        server.Accounts().SetHashIterations(1000);
        UseLocalApiServer(server);
        // The language is static and some tests leave it on Chinese, so it is set here to keep the
        // tests independent of their order.
        Language::NowLanguage = Language::LANGUAGE::English;
        // Open loads the dialogs by name, so they have to be registered first.
        AccountDialogPrefabs::Register();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        canvas->AddComponent<ui::RectTransform>()->SetStretch(true);
        // A fixed ID lets a test look up this device's backup on the server by name.
        store.SetString(QM::User::GenerateIdKey, "gen-B");
    }

    void TearDown() override {
        server.Stop();
        HostTestFixture::TearDown();
    }

    GameObject* Open(const char* prefab) {
        // The Step after creation gives the dialog's components a frame to set themselves up
        // before a test reads or taps them.
        GameObject* root = platform::Resources::LoadTemplate(prefab)->Instantiate(&canvas->GetTransform());
        Step();
        return root;
    }

    // The path must name an existing descendant, since the result of Find is used without a check.
    // Inactive objects are found too, which the tests of hidden dialogs and covers rely on.
    static GameObject* Child(GameObject* root, const char* path) { return &root->GetTransform().Find(path)->GetGameObject(); }
    template <typename T>
    static T* Part(GameObject* root, const char* path) {
        return Child(root, path)->GetComponent<T>();
    }

    // The condition alone is not enough: no request may still be running either, so a follow-up
    // request cannot spill into the next step of a test. The result is false when the wait gives
    // up, so callers have to check it.
    bool Until(const std::function<bool()>& done) {
        return RunFramesUntil([this] { Step(); },
                              [&] { return done() && QM3::Mvc::Core::RequestRunner::Instance().Running() == 0; });
    }

    // Replaces the whole text rather than adding to it. Ending the edit matters, because that is
    // when the dialogs check what was entered.
    void Type(GameObject* field, const std::string& text) {
        TapObject(*field);
        field->GetComponent<ui::InputField>()->SetText(text);
        field->GetComponent<ui::InputField>()->EndEdit();
        Step();
    }

    // An account on the server, made from another device.
    void Account(const std::string& name, const std::string& password, const std::string& data) {
        TakeoverCustom client({}, {}, {}, {});
        bool done = false;
        client.InsertData("gen-A", name, password, data, [&](auto) { done = true; });
        ASSERT_TRUE(Until([&] { return done; }));
        // Registering stores the new account's uid and name on this device. They are removed again
        // so that the account looks like another device's, and the store is saved so that later
        // checks for unsaved changes start from a clean state.
        TakeoverCustom::SetUid(std::nullopt);
        TakeoverCustom::SetName(std::nullopt);
        store.Save();
        server.ClearJournal();
    }

    // This device's own account, stored as after its registration.
    std::string Mine() {
        // Unlike Account, this keeps the stored uid and name. The expectation is not fatal because
        // the method returns a value; after a failed registration the uid comes back empty.
        TakeoverCustom client({}, {}, {}, {});
        bool done = false;
        client.InsertData("gen-B", "mine1234", "pass1234", "{}", [&](auto) { done = true; });
        EXPECT_TRUE(Until([&] { return done; }));
        server.ClearJournal();
        return TakeoverCustom::Uid().value_or("");
    }

    std::string Receive(const std::string& id, const std::string& password, GameObject*& root) {
        root = Open(AccountDialogPrefabs::SaveDataReceptionDialog);
        GameObject* dialog = Child(root, "ReceptionDialog");
        Type(Child(dialog, "IdField"), id);
        Type(Child(dialog, "PassField"), password);
        TapObject(*Child(dialog, "OkButton"));
        auto* ok = Part<ui::Button>(dialog, "OkButton");
        // The attempt can end in two ways: the dialog closes because another one takes over, or it
        // stays open with its button usable again after a refusal. Waiting for only one of them
        // would time out on the other. The caller gets the root to inspect and, when it loops, to
        // destroy.
        EXPECT_TRUE(Until([&] { return !dialog->ActiveSelf() || ok->Interactable(); }));
        return Part<ui::Label>(dialog, "Message")->Text();
    }

    testserver::ApiServer server;
    GameObject* canvas = nullptr;
};

TEST_F(AccountScreensTest, TheMenuEntryNamesRegistrationOrChangeInEveryLanguage) {
    const struct {
        Language::LANGUAGE language;
        bool account;
        const char* text;
    } cases[] = {
        {Language::LANGUAGE::Japanese, false, "登録"}, {Language::LANGUAGE::English, false, "Registration"},
        {Language::LANGUAGE::Chinese, false, "注册"},  {Language::LANGUAGE::Japanese, true, "変更"},
        {Language::LANGUAGE::English, true, "Change"}, {Language::LANGUAGE::Chinese, true, "更改"},
    };
    GameObject* root = Open(AccountDialogPrefabs::SaveDataDialog);
    auto* entry = Part<SaveDataDialogManager>(root, "Panel/Entry");
    for (const auto& c : cases) {
        Language::NowLanguage = c.language;
        // Only the presence of a uid decides between registration and change. The value is made up
        // and the server does not know it.
        TakeoverCustom::SetUid(c.account ? std::optional<std::string_view>("uid-1") : std::nullopt);
        entry->ChangeText();
        EXPECT_EQ(Part<ui::Label>(root, "Panel/Entry/EntryButton/Caption")->Text(), c.text);
        // The same dialog root serves all the rows, so the first row with an account also shows
        // that the register dialog left open by the row before is closed again.
        entry->SelectDialog();
        EXPECT_EQ(Child(root, "RegisterDialog")->ActiveSelf(), !c.account);
        EXPECT_EQ(Child(root, "ChangeDialog")->ActiveSelf(), c.account);
    }
}

TEST_F(AccountScreensTest, RegisterInputsCheckTheirLengthAndOnlyTheIdAsksTheServer) {
    // Made before the dialog opens. Account leaves this device without a uid, so the entry button
    // leads to registration and not to the change dialog.
    Account("taken12", "pass1234", "{}");
    GameObject* root = Open(AccountDialogPrefabs::SaveDataDialog);
    TapObject(*Child(root, "Panel/Entry/EntryButton"));
    GameObject* dialog = Child(root, "RegisterDialog");
    ASSERT_TRUE(dialog->ActiveSelf());
    auto* id = Part<SaveDataInputChack>(dialog, "IdInput");
    auto* pass = Part<SaveDataInputChack>(dialog, "PassInput");
    // The last column counts name checks sent for that row alone, as the journal is cleared before
    // each one. Texts that are too short are refused without a request, and passwords send none.
    // The table ends with the ID refused and the password accepted, so a good ID typed after the
    // loop is enough to complete the pair.
    const struct {
        SaveDataInputChack* input;
        const char* field;
        const char* text;
        const char* message;
        bool ok;
        std::size_t requests;
    } cases[] = {
        {id, "IdInput/Field", "", "Not yet entered", false, 0},
        {id, "IdInput/Field", "abc", "Not enough characters", false, 0},
        {id, "IdInput/Field", "abcd", "Available", true, 1},
        {id, "IdInput/Field", "taken12", "It is already in use", false, 1},
        {pass, "PassInput/Field", "abc", "Not enough characters", false, 0},
        {pass, "PassInput/Field", "abcd", "Available", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        server.ClearJournal();
        Type(Child(dialog, c.field), c.text);
        ASSERT_TRUE(Until([&] { return !c.input->Busy(); }));
        // The message and the result may follow the answer by a few frames.
        Step(3);
        // The field is a C string, so it is turned into a std::string to compare the text and not
        // the pointers.
        EXPECT_EQ(Part<ui::Label>(dialog, c.field == std::string("IdInput/Field") ? "IdInput/Message" : "PassInput/Message")->Text(),
                  c.message);
        EXPECT_EQ(c.input->GetOK(), c.ok);
        EXPECT_EQ(server.Journal("Takeover/CheckName").size(), c.requests);
    }
    // Both inputs pass: the cover over the send button goes.
    Type(Child(dialog, "IdInput/Field"), "abcd");
    ASSERT_TRUE(Until([&] { return !id->Busy(); }));
    Step(3);
    EXPECT_FALSE(Child(dialog, "SendCover")->ActiveSelf());

    // The register inputs hold at most 8 characters, as the change dialogs require later.
    Part<ui::InputField>(dialog, "PassInput/Field")->SetText("123456789");
    EXPECT_EQ(Part<ui::InputField>(dialog, "PassInput/Field")->Text(), "12345678");

    // Messages follow the language.
    Language::NowLanguage = Language::LANGUAGE::Japanese;
    // The message is rewritten from the result already held: the accepted ID reads as available in
    // the new language without being typed again.
    id->LanguageChange();
    EXPECT_EQ(Part<ui::Label>(dialog, "IdInput/Message")->Text(), "◯使用可能");
    Language::NowLanguage = Language::LANGUAGE::Chinese;
    id->LanguageChange();
    EXPECT_EQ(Part<ui::Label>(dialog, "IdInput/Message")->Text(), "可得到");
}

TEST_F(AccountScreensTest, ChangeDialogsAcceptFourToEightCharacters) {
    GameObject* o = GameObject::Create("Limit");
    auto* field = o->AddComponent<ui::InputField>();
    auto* limit = o->AddComponent<InputLimit>();
    limit->inputField = field;
    // The limit counts characters, not bytes: あいうえ is 4 characters but 12 bytes in UTF-8, so a
    // byte count would refuse it as longer than 8. The field here has no limit of its own, so the
    // 9-character text reaches the check whole.
    for (const auto& [text, ok] : std::vector<std::pair<std::string, bool>>{
             {"", false}, {"abc", false}, {"abcd", true}, {"abcdefgh", true}, {"abcdefghi", false}, {"あいうえ", true}}) {
        field->SetText(text);
        limit->Check();
        EXPECT_EQ(limit->GetOK(), ok) << text;
    }
}

TEST_F(AccountScreensTest, ChangeIdStartsNoCheckForTheSameIdAndAFailedCheckKeepsTheUpdateBlocked) {
    // This device holds an account.
    {
        TakeoverCustom client({}, {}, {}, {});
        bool done = false;
        client.InsertData("gen-B", "mine1234", "pass1234", "{}", [&](auto) { done = true; });
        ASSERT_TRUE(Until([&] { return done; }));
    }
    GameObject* root = Open(AccountDialogPrefabs::SaveDataDialog);
    TapObject(*Child(root, "Panel/Entry/EntryButton"));
    TapObject(*Child(root, "ChangeDialog/ChangeIdButton"));
    GameObject* dialog = Child(root, "IDDialog");
    ASSERT_TRUE(dialog->ActiveSelf());
    auto* idDialog = dialog->GetComponent<SaveDataIDDialog>();
    // The dialog starts with the stored ID in both places, so typing only a password leaves the ID
    // unchanged.
    EXPECT_EQ(Part<ui::Label>(dialog, "CurrentId")->Text(), "mine1234");
    EXPECT_EQ(Part<ui::InputField>(dialog, "Field0")->Text(), "mine1234");

    server.ClearJournal();
    Type(Child(dialog, "Field1"), "pass1234");
    // There is no request to wait for, so a few frames are run to give an unwanted check the
    // chance to start.
    Step(5);
    EXPECT_TRUE(server.Journal().empty()) << "an unchanged ID starts no check";

    // A good check frees the update button.
    Type(Child(dialog, "Field0"), "newid12");
    // Waits for the check to finish and for the loading mark to go, since the update button is
    // judged only after both.
    ASSERT_TRUE(Until([&] { return !idDialog->Busy() && !Child(dialog, "Loading")->ActiveSelf(); }));
    EXPECT_FALSE(Child(dialog, "UpdateCover")->ActiveSelf());

    // The next check gets no answer: its old answers must not free the button again.
    server.SetFault("Takeover/CheckPassword", Fault{Fault::Kind::ErrorText, "down"});
    Type(Child(dialog, "Field0"), "other12");
    ASSERT_TRUE(Until([&] { return !idDialog->Busy() && !Child(dialog, "Loading")->ActiveSelf(); }));
    EXPECT_TRUE(Child(dialog, "UpdateCover")->ActiveSelf());
    // The server has to answer again, or the wrong password below could not be told apart from a
    // failed check.
    server.ClearFaults();

    // A wrong password shows its message, sized to its text.
    Type(Child(dialog, "Field1"), "wrong123");
    ASSERT_TRUE(Until([&] { return idDialog->MessageShown(); }));
    EXPECT_EQ(Part<ui::Label>(dialog, "Message/Text")->Text(), "Passwords do not match.");
    // The box is 27 wide for each character, and the message has 23 of them: 27 * 23 = 621.
    EXPECT_EQ(Part<ui::RectTransform>(dialog, "Message")->SizeDelta().x, 27.0f * 23.0f);
    EXPECT_TRUE(Child(dialog, "UpdateCover")->ActiveSelf());
}

TEST_F(AccountScreensTest, ChangePasswordKeepsTheUpdateBlockedWhenTheCheckFails) {
    {
        TakeoverCustom client({}, {}, {}, {});
        bool done = false;
        client.InsertData("gen-B", "mine1234", "pass1234", "{}", [&](auto) { done = true; });
        ASSERT_TRUE(Until([&] { return done; }));
    }
    GameObject* root = Open(AccountDialogPrefabs::SaveDataDialog);
    TapObject(*Child(root, "Panel/Entry/EntryButton"));
    TapObject(*Child(root, "ChangeDialog/ChangePasswordButton"));
    GameObject* dialog = Child(root, "PassDialog");
    auto* passDialog = dialog->GetComponent<SaveDataPassDialog>();
    Type(Child(dialog, "Field0"), "pass1234");
    Type(Child(dialog, "Field1"), "pass5678");
    ASSERT_TRUE(Until([&] { return !passDialog->Busy() && !Child(dialog, "Loading")->ActiveSelf(); }));
    EXPECT_FALSE(Child(dialog, "UpdateCover")->ActiveSelf());
    // The ID dialog is tested with an error text as the answer, this one with a server error
    // status. Either way the cover lifted by the earlier good check has to come back.
    server.SetFault("Takeover/CheckPassword", Fault{Fault::Kind::ServerError500});
    Type(Child(dialog, "Field1"), "pass9999");
    ASSERT_TRUE(Until([&] { return !passDialog->Busy() && !Child(dialog, "Loading")->ActiveSelf(); }));
    EXPECT_TRUE(Child(dialog, "UpdateCover")->ActiveSelf());
}

TEST_F(AccountScreensTest, ReceiveRefusesANewerVersionAndPutsThisDevicesAccountBack) {
    Account("other12", "pass1234", "{\"Coin\":9}");
    // The device's own version is 1, so 2 makes the save too new to be received.
    ASSERT_TRUE(server.Accounts().SetSaveDataVer("other12", 2));
    // The pass without an account has to come first, because Mine leaves a uid and a name in the
    // store that the second pass starts from.
    for (const bool hadAccount : {false, true}) {
        SCOPED_TRACE(hadAccount);
        const std::string mine = hadAccount ? Mine() : std::string();
        GameObject* root = nullptr;
        Receive("other12", "pass1234", root);
        GameObject* dialog = Child(root, "ReceptionDialog");
        EXPECT_EQ(Part<ui::Label>(dialog, "Version")->Text(), "Ver 1");
        EXPECT_EQ(Part<ui::Label>(dialog, "ReceivedVersion")->Text(), "Ver 2");
        EXPECT_TRUE(Child(root, "FailureDialog")->ActiveSelf());
        // The values must be those from before the attempt: none in the first pass, and this
        // device's own account, not other12, in the second.
        EXPECT_EQ(TakeoverCustom::Uid(), hadAccount ? std::optional<std::string>(mine) : std::nullopt);
        EXPECT_EQ(TakeoverCustom::Name(), hadAccount ? std::optional<std::string>("mine1234") : std::nullopt);
        EXPECT_FALSE(store.HasUnsavedChanges());
        // The received save carries 9 coins; 1000 is what a store without a coin entry reads, so
        // nothing of that save was applied.
        EXPECT_EQ(SaveData::Coin(), 1000);
        // Removed at once so that the next pass does not tap through the dialogs of this one.
        platform::Object::DestroyImmediate(root);
    }
}

TEST_F(AccountScreensTest, AnUnknownIdShowsItsMessageWithoutATransfer) {
    GameObject* root = nullptr;
    EXPECT_EQ(Receive("nobody1", "pass1234", root), "The ID and the password do not match.");
    // The ID and password are checked first, and the save is requested only when they match.
    EXPECT_TRUE(server.Journal("Takeover/LoadFromNameAndPassword").empty());
    EXPECT_TRUE(Part<ui::Button>(root, "ReceptionDialog/OkButton")->Interactable());
}

// Each way the move can stop before the received save is written leaves this device's own
// account uid and ID stored, so its next scene start cannot upload its save over the account.
TEST_F(AccountScreensTest, EveryStoppedMoveRestoresThisDevicesAccount) {
    // The server stores the save as plain text, so this one is accepted here and fails only when
    // the device parses it.
    Account("other12", "pass1234", "this is not a save text");
    Account("good1234", "pass1234", "{\"Coin\":9}");
    // Has to come after the two calls above, because each of them clears the stored uid and name.
    const std::string mine = Mine();
    const struct {
        const char* name;
        const char* id;
        const char* password;
        std::function<void()> fault;
        bool okEnabled;
    } cases[] = {
        {"a wrong password", "good1234", "wrong123", [] {}, true},
        {"an unreadable save text", "other12", "pass1234", [] {}, true},
        {"a failed backup", "good1234", "pass1234",
         [this] { server.SetFault("Takeover/SaveBeforeTakeOver", Fault{Fault::Kind::ErrorText, "refused"}); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing comes before the row's own fault, so no row inherits one from the row before.
        server.ClearFaults();
        c.fault();
        // 55 marks this device's own save: it is neither the 9 coins of the account nor the 1000
        // of an empty store. Saving it makes the later check for unsaved changes speak only about
        // the move.
        SaveData::SetCoin(55);
        store.Save();
        GameObject* root = nullptr;
        const std::string message = Receive(c.id, c.password, root);
        if (c.password == std::string("wrong123")) {
            // Not stuck: the refusal is said and the player may try again.
            EXPECT_EQ(message, "The ID and the password do not match.");
            EXPECT_TRUE(Part<ui::Label>(root, "ReceptionDialog/Message")->GetGameObject().ActiveSelf());
        }
        EXPECT_EQ(TakeoverCustom::Uid(), mine);
        EXPECT_EQ(TakeoverCustom::Name(), "mine1234");
        EXPECT_FALSE(store.HasUnsavedChanges());
        EXPECT_EQ(SaveData::Coin(), 55);
        // A stopped move must not be reported as done. The journal is not cleared between rows, so
        // this covers the earlier rows as well.
        EXPECT_TRUE(server.Journal("TakeOverUser/InsertTakeOverUser").empty());
        // A stop may lead to another dialog, so the button is checked only while the reception
        // dialog is still open.
        if (Child(root, "ReceptionDialog")->ActiveSelf()) {
            EXPECT_EQ(Part<ui::Button>(root, "ReceptionDialog/OkButton")->Interactable(), c.okEnabled);
        }
        platform::Object::DestroyImmediate(root);
    }
    EXPECT_TRUE(log.Contains("FromJSON : Failure"));
}

TEST_F(AccountScreensTest, TheReceivedSaveIsFlushedBeforeTheMoveIsReported) {
    // The blob has a racket level list starting with 3 and no diamonds, so the checks below cover
    // a value that is unpacked and one that is missing.
    Account("good1234", "pass1234", "{\"GID\":\"gen-A\",\"Coin\":9,\"RacketL\":\"3~\"}");
    Mine();
    SaveData::SetCoin(55);
    SaveData::SetDiamond(4);
    store.Save();
    // Two stalls hold the move at its backup and at its final report, so the store can be examined
    // between the two.
    server.SetFault("Takeover/SaveBeforeTakeOver", Fault{Fault::Kind::Stall});
    server.SetFault("TakeOverUser/InsertTakeOverUser", Fault{Fault::Kind::Stall});
    GameObject* root = Open(AccountDialogPrefabs::SaveDataReceptionDialog);
    GameObject* dialog = Child(root, "ReceptionDialog");
    Type(Child(dialog, "IdField"), "good1234");
    Type(Child(dialog, "PassField"), "pass1234");
    TapObject(*Child(dialog, "OkButton"));
    // Until cannot be used here, because it also waits for all requests to end and the stalled one
    // stays open. The journal shows a request as soon as it arrives, before it is answered.
    ASSERT_TRUE(RunFramesUntil([this] { Step(); }, [&] { return !server.Journal("Takeover/SaveBeforeTakeOver").empty(); }));
    // Counted while the backup is held, before the received save is written, so the difference is
    // the number of saves the takeover itself makes.
    const int saves = store.SaveCount();
    server.ReleaseStalls();
    ASSERT_TRUE(RunFramesUntil([this] { Step(); }, [&] { return !server.Journal("TakeOverUser/InsertTakeOverUser").empty(); }));
    // While the report is still on its way, the store on disk already holds the account,
    // written in one save.
    EXPECT_EQ(store.SaveCount(), saves + 1);
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(SaveData::Coin(), 9);
    // The device had 4 diamonds of its own, so 0 shows that the old store is replaced and not
    // merged with the blob.
    EXPECT_EQ(SaveData::Diamond(), 0) << "values the blob does not carry read their defaults";
    EXPECT_EQ(SaveData::GenerateId(), "gen-A");
    EXPECT_EQ(SaveData::GetRacketLevel(1), 3);
    EXPECT_EQ(TakeoverCustom::Uid(), server.Accounts().ByName("good1234")->uid);
    EXPECT_EQ(TakeoverCustom::Name(), "good1234");
    server.ReleaseStalls();
    ASSERT_TRUE(Until([&] { return Child(root, "CompleteDialog")->ActiveSelf(); }));
    // The backup is filed under this device's former ID, although the store now carries gen-A.
    EXPECT_EQ(server.Accounts().Backups("gen-B").size(), 1u);
}

}  // namespace

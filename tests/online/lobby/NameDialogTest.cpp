/*
 * Tests the dialog in which a player enters or changes a name. SetUp replaces the registration
 * call with one that counts the sends, notes the name stored at that moment and keeps both
 * callbacks, so a test decides when and how the send ends. NameChange checks the text and the time
 * of the last change, stores the name and then sends it. Success stamps the change time and closes
 * the dialog, while failure restores the old name and leaves it open.
 */
#include <gtest/gtest.h>

#include "app/menus/MenuScreenKit.h"
#include "data/Localization.h"
#include "data/SaveData.h"
#include "LobbyTestSupport.h"
#include "online/lobby/NameDialog.h"

namespace {

class NameDialogTest : public LobbyHostTest {
protected:
    void SetUp() override {
        LobbyHostTest::SetUp();
        screen = MenuScreenKit::Screen("Screen");
        dialog = NameDialog::Build(*screen);
        NameDialog::SetRegister([this](std::function<void()> ok, std::function<void()> fail) {
            ++sent;
            // Read during the send, because a failure puts the old name back and would hide what
            // was stored at this moment.
            nameAtSend = SaveData::UserName();
            success = std::move(ok);
            failure = std::move(fail);
        });
        Step();
    }

    // Opens the dialog, types the name and confirms.
    void Enter(const std::string& name) {
        // Both actions are null, so the dialog has to work without them.
        dialog->NameDialogActive(nullptr, nullptr);
        dialog->nameInputField.Get()->SetText(name);
        dialog->NameChange();
    }
    std::string Error() const {
        const auto* label = dialog->nameErrorText.Get();
        // Text left in a hidden label does not count as an error.
        return label->GetGameObject().ActiveSelf() ? label->Text() : std::string();
    }

    platform::GameObject* screen = nullptr;
    NameDialog* dialog = nullptr;
    int sent = 0;
    std::string nameAtSend;
    std::function<void()> success, failure;
};

TEST_F(NameDialogTest, TheChecksInOrder) {
    const std::string emoji = "\xF0\x9F\x98\x80";  // one character, two UTF-16 units
    // The limit is ten UTF-16 units, not characters or bytes. Eight letters and the emoji make 8 +
    // 2 = 10 and pass, nine make 11 and fail. The ten kana pass although they take 30 bytes in
    // UTF-8.
    const struct {
        std::string name;
        const char* errorKey;
    } cases[] = {
        {"abcdefghij", nullptr},
        {"abcdefghijk", "267"},
        {"abcdefgh" + emoji, nullptr},
        {"abcdefghi" + emoji, "267"},
        {"あいうえおかきくけこ", nullptr},
        {"", "268"},
        {"a~b", "269"},
        {"a_b", "269"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sent = 0;
        // An empty stored name keeps a row from being taken as unchanged.
        SaveData::SetUserName("");
        Enter(c.name);
        EXPECT_EQ(Error(), c.errorKey ? Localization::GetText(c.errorKey) : std::string());
        EXPECT_EQ(sent, c.errorKey ? 0 : 1);
        // Ending the send as a failure stores no change time, so the daily limit does not block
        // the next row.
        if (sent) failure();
    }
}

TEST_F(NameDialogTest, ASuccessfulSendStartsTheFirstNameActionBeforeClosing) {
    std::vector<std::string> order;
    // The first action records whether the dialog is still open when it runs, which fixes its
    // place before the closing.
    dialog->NameDialogActive([&] { order.push_back(dialog->GetGameObject().ActiveSelf() ? "first, open" : "first, closed"); },
                             [&] { order.push_back("end"); });
    dialog->nameInputField.Get()->SetText("Shuttle");
    dialog->NameChange();
    ASSERT_EQ(sent, 1);
    EXPECT_EQ(nameAtSend, "Shuttle") << "stored before the ranking post, which sends the stored name";
    EXPECT_TRUE(root->loadingObjectParent->ActiveSelf());
    success();
    EXPECT_EQ(order, (std::vector<std::string>{"first, open", "end"}));
    EXPECT_EQ(SaveData::UserName(), "Shuttle");
    EXPECT_EQ(SaveData::UserNameSendCheck(), 1);
    EXPECT_EQ(SaveData::UserNameChangeTime(), serverNow.ToText());
    EXPECT_FALSE(root->loadingObjectParent->ActiveSelf());
    Step(60);
    EXPECT_FALSE(dialog->GetGameObject().ActiveSelf());
}

TEST_F(NameDialogTest, AFailedSendPutsTheOldNameBack) {
    SaveData::SetUserName("Old");
    Enter("New");
    ASSERT_EQ(sent, 1);
    EXPECT_EQ(SaveData::UserName(), "New");
    failure();
    EXPECT_EQ(SaveData::UserName(), "Old");
    EXPECT_EQ(SaveData::UserNameChangeTime(), "");
    EXPECT_TRUE(dialog->communicationFailureDialog.Get()->ActiveSelf());
    EXPECT_TRUE(dialog->GetGameObject().ActiveSelf());
}

TEST_F(NameDialogTest, OneChangePerDayByTheServerClock) {
    SaveData::SetUserName("Old");
    SaveData::SetUserNameChangeTime(serverNow.AddSeconds(-23 * 3600.0).ToText());
    Enter("New");
    EXPECT_EQ(sent, 0);
    // The first three bytes of the text are left out and only the rest is searched for in the
    // message. substr throws if the text is shorter than that.
    EXPECT_NE(Error().find(Localization::GetText("271").substr(3)), std::string::npos) << Error();
    SaveData::SetUserNameChangeTime(serverNow.AddSeconds(-25 * 3600.0).ToText());
    Enter("New");
    EXPECT_EQ(sent, 1);
}

TEST_F(NameDialogTest, TheSameNameClosesWithoutACall) {
    SaveData::SetUserName("Same");
    // 90'000 seconds are 25 hours, so the daily limit would allow a change. The missing send is
    // therefore due to the equal name alone.
    const std::string stamp = serverNow.AddSeconds(-90'000).ToText();
    SaveData::SetUserNameChangeTime(stamp);
    bool ran = false;
    dialog->NameDialogActive([&] { ran = true; }, [&] { ran = true; });
    EXPECT_EQ(dialog->nameInputField.Get()->Text(), "Same");
    dialog->NameChange();
    EXPECT_EQ(sent, 0);
    EXPECT_FALSE(ran);
    EXPECT_EQ(SaveData::UserNameChangeTime(), stamp);
    Step(60);
    EXPECT_FALSE(dialog->GetGameObject().ActiveSelf());
}

}  // namespace

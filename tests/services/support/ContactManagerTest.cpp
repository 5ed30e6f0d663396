// The contact panel: the address check and completion, the error line's two seconds, and the
// mail link handed to the system, as the settings screen shows the panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Language.h"
#include "data/SaveData.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "services/support/ContactManager.h"
#include "services/support/ContactManagerUiSample.h"
#include "services/support/ContactPanel.h"
#include "services/support/ContactSettings.h"
#include "support/HostTestFixture.h"

namespace {

using Language = ::Language;

// Each test begins with a freshly built Japanese panel and presses its buttons with real taps.
// What the player would see is read from the panel's own fields, and what would leave the app is
// read from the URL opener's list.
class ContactManagerTest : public HostTestFixture {
protected:
    // The base comes first because it installs the fake services and sets the system language to
    // English, which is replaced here. The device facts and the user id set below return as lines
    // of the mail body that the later tests spell out.
    void SetUp() override {
        HostTestFixture::SetUp();
        device.productName = "Badminton";
        device.appVersion = "1.2.3";
        device.operatingSystem = "Android OS 13";
        device.deviceModel = "Pixel Test";
        device.systemLanguage = "Japanese";
        SaveData::SetGenerateId("0123456789abcdef");
        // The opener is shared by the whole process and outlives a host, so links left by an
        // earlier test would spoil the counts.
        platform::UrlOpener::Default().Clear();
        contact = Open();
    }

    // The root has to be called Canvas because Press looks its buttons up by a path that starts
    // there. One frame runs before the panel is handed back.
    ContactManager* Open() {
        platform::GameObject* canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        canvas->AddComponent<platform::ui::RectTransform>()->SetStretch(true);
        ContactManager* c = ContactPanel::Build<ContactManager>(*canvas);
        c->GetGameObject().SetActive(true);
        Step();
        return c;
    }

    // A missing button ends only this helper, not the calling test, so the checks after it still
    // run. A found button costs two frames, one for the press and one for the release.
    void Press(const char* name) {
        platform::GameObject* o = platform::GameObject::Find(std::string("Canvas/ContactDialog/Frame/") + name);
        ASSERT_NE(o, nullptr) << name;
        TapObject(*o);
    }

    // The text is put straight into the field, without focus or key events, and the tap then runs
    // the panel's own check.
    void Send(const std::string& typed) {
        contact->_gmailInputField->SetText(typed);
        Press("SendButton");
    }

    // This reads the line's own switch, so it does not depend on whether the panel around it is
    // active.
    bool ErrorShown() const { return contact->_errorText->GetGameObject().ActiveSelf(); }
    // The reference is to the opener's live list, so a value read before another press does not
    // stay a snapshot.
    const std::vector<std::string>& Opened() const { return platform::UrlOpener::Default().Opened(); }

    ContactManager* contact = nullptr;
};

// The labels follow the language when the panel is activated, while the text methods answer in the
// current language at any moment. The test uses both ways.
TEST_F(ContactManagerTest, OpeningThePanelFillsItsTextsAndCategoriesInThePlayersLanguage) {
    EXPECT_EQ(contact->_titleText->Text(), "お問い合わせ");
    EXPECT_EQ(contact->_exampleMailAddressText->Text(), std::string("例:") + ContactSettings::ExampleMailAddress);
    EXPECT_EQ(contact->_errorText->Text(), "Gmailアドレスを入力してください！");
    EXPECT_FALSE(ErrorShown());
    EXPECT_EQ(contact->_dropdown->Options(), (std::vector<std::string>{"バグ報告", "その他"}));

    // Switching the panel off and on is what rewrites the labels. No frame runs in between, so the
    // new texts have to be there as soon as SetActive returns.
    contact->GetGameObject().SetActive(false);
    Language::NowLanguage = Language::LANGUAGE::English;
    contact->GetGameObject().SetActive(true);
    EXPECT_EQ(contact->_titleText->Text(), "Contact Us");
    EXPECT_EQ(contact->_exampleMailAddressText->Text(), std::string("e.g.:") + ContactSettings::ExampleMailAddress);
    EXPECT_EQ(contact->_dropdown->Options(), (std::vector<std::string>{"Bug report", "Other"}));
    EXPECT_EQ(contact->Caution(), "--------- The followings are as it below ---------");

    // The panel is not reopened for Chinese, so only the methods are asked; the labels are left
    // out of these checks.
    Language::NowLanguage = Language::LANGUAGE::Chinese;
    EXPECT_EQ(contact->TitleText(), "咨询");
    EXPECT_EQ(contact->ErrorText(), "请输入Gmail地址!");
    EXPECT_EQ(contact->ExampleMailAddress(), std::string("例:") + ContactSettings::ExampleMailAddress);
    EXPECT_EQ(contact->Category().at(1).first, "其他");
}

// An accepted address keeps what stands before the @ and gets the service's domain, whatever
// domain was typed. A refused one stays in the field untouched, shows the error line and opens
// nothing.
TEST_F(ContactManagerTest, TheTypedAddressIsCheckedAndCompletedWithTheServicesDomain) {
    const std::string domain = ContactSettings::WebmailDomain;
    struct Case {
        const char* typed;
        bool refused;
        std::string completed;
    };
    const Case cases[] = {
        {"abc@x", false, "abc" + domain},
        {"abc", false, "abc" + domain},
        {"abc@gmail.com", false, "abc" + domain},
        {"@abc", true, "@abc"},
        {"", true, ""},
        {"例:badminton.player@gmail.com", true, "例:badminton.player@gmail.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new host and panel give each row a hidden error line, so a refusal in one row cannot
        // show up in the next. The opener is not part of the host and is cleared separately.
        RestartHost();
        platform::UrlOpener::Default().Clear();
        contact = Open();
        Send(c.typed);
        EXPECT_EQ(ErrorShown(), c.refused);
        EXPECT_EQ(contact->_gmailInputField->Text(), c.completed);
        EXPECT_EQ(Opened().size(), c.refused ? 0u : 1u);
    }
    // A second press keeps the completed address as it is.
    Send("abc@x");
    Press("SendButton");
    EXPECT_EQ(contact->_gmailInputField->Text(), "abc" + domain);
    // The table's last row was refused and left the list empty, so these two links come from Send
    // and from the extra press. Equal links show that the domain was not added twice.
    ASSERT_EQ(Opened().size(), 2u);
    EXPECT_EQ(Opened()[0], Opened()[1]);
}

// The two seconds run from the press that made the line appear. Pressing again while it is visible
// neither extends nor restarts them.
TEST_F(ContactManagerTest, TheErrorLineHidesAfterTwoSecondsAndASecondPressDoesNotRestartIt) {
    Send("@abc");
    ASSERT_TRUE(ErrorShown());
    StepSeconds(1.5);
    Press("SendButton");
    EXPECT_TRUE(ErrorShown());
    // With the frames of the second tap, about 2.1 seconds have now passed since the first refusal
    // but only about 0.6 since the second. A restarted timer would still show the line here.
    StepSeconds(0.6);
    EXPECT_FALSE(ErrorShown()) << "the first press's two seconds are over";
    Press("SendButton");
    EXPECT_TRUE(ErrorShown()) << "once hidden, a new refusal shows it again";
    StepSeconds(2.1);
    EXPECT_FALSE(ErrorShown());
}

// The expected body is put together in plain text and encoded as a whole, so a difference in
// wording, order or line breaks fails the comparison.
TEST_F(ContactManagerTest, TheMailLinkCarriesTheSubjectTemplateCautionAndFactsPercentEncoded) {
    // Index 1 is the second category, その他, which the subject carries in brackets after the product
    // name.
    contact->_dropdown->SetValue(1);
    EXPECT_EQ(contact->_dropDownIndex, 1);
    Send("player.one");
    ASSERT_EQ(Opened().size(), 1u);
    const std::string subject = "Badminton 【その他】";
    // The order is the template with its open bullet, a blank line, the caution, another blank
    // line and then the facts. The address appears in its completed form, not as typed.
    const std::string body = std::string("ご自由に入力してください。\n・") + "\n\n" +
                             "--------- 以下の内容はそのままで ---------" + "\n\n" +
                             "Gmail    : player.one" + ContactSettings::WebmailDomain + "\n" +
                             "UserID   : 0123456789abcdef\n"
                             "Ver      : 1.2.3\n"
                             "OS       : Android OS 13\n"
                             "Device   : Pixel Test\n"
                             "Language : Japanese\n";
    EXPECT_EQ(Opened()[0], std::string("mailto:") + ContactSettings::SupportMailAddress +
                               "?subject=" + platform::HttpClient::EscapeDataString(subject) +
                               "&body=" + platform::HttpClient::EscapeDataString(body));
    // The subject as it goes out: a blank is %20, the brackets and the Japanese their UTF-8 bytes.
    EXPECT_NE(Opened()[0].find("?subject=Badminton%20%E3%80%90%E3%81%9D%E3%81%AE%E4%BB%96%E3%80%91&body="),
              std::string::npos);
    // Line breaks go out as %0A and blanks as %20, while hyphens stay as they are.
    EXPECT_NE(Opened()[0].find("%0A%0A---------%20"), std::string::npos);
}

// The whole link is written out by hand, without the encoder or the settings' constants, so a
// change in either of them shows up here.
TEST_F(ContactManagerTest, AnEnglishMailToTheBuildsSupportAddressReadsExactlySo) {
    contact->GetGameObject().SetActive(false);
    Language::NowLanguage = Language::LANGUAGE::English;
    // The mail's Language line reports this device fact, which is set apart from the language the
    // panel speaks.
    device.systemLanguage = "English";
    contact->GetGameObject().SetActive(true);
    contact->_dropdown->SetValue(1);
    // The typed domain gives way to the service's, so the body has sam%40gmail.com.
    Send("sam@example.org");
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0],
              "mailto:support@badminton.example.com?subject=Badminton%20%E3%80%90Other%E3%80%91&body="
              "Please%20type%20anything%20you%20want%20to%20.%0A%E3%83%BB%0A%0A"
              "---------%20The%20followings%20are%20as%20it%20below%20---------%0A%0A"
              "Gmail%20%20%20%20%3A%20sam%40gmail.com%0AUserID%20%20%20%3A%200123456789abcdef%0A"
              "Ver%20%20%20%20%20%20%3A%201.2.3%0AOS%20%20%20%20%20%20%20%3A%20Android%20OS%2013%0A"
              "Device%20%20%20%3A%20Pixel%20Test%0ALanguage%20%3A%20English%0A");
}

// The empty address is really stored, since the lookup returns it instead of the fallback "unset".
// The typed address is still completed and no error line appears; only the link is left out.
TEST_F(ContactManagerTest, WithoutASupportAddressNothingOpens) {
    contact->SetMailAddress("");
    EXPECT_EQ(store.GetString("ContactManager.MailAddressKey", "unset"), "");
    Send("abc");
    EXPECT_EQ(contact->_gmailInputField->Text(), std::string("abc") + ContactSettings::WebmailDomain);
    EXPECT_TRUE(Opened().empty());
    EXPECT_FALSE(ErrorShown());
}

// The sample is wired by hand with just an input field and an example label, so it also shows that
// the mailer works without the other parts of the panel.
TEST_F(ContactManagerTest, TheSampleOfTheTwinBaseAddsThePublicIdAndUsesItsOwnIds) {
    platform::GameObject* object = platform::GameObject::Create("Sample");
    // The object stays inactive until both fields are set, so its activation already finds them.
    object->SetActive(false);
    auto* sample = object->AddComponent<ContactManagerUiSample>();
    sample->_gmailInputField = platform::GameObject::Create("Input", &object->GetTransform())->AddComponent<platform::ui::InputField>();
    sample->_exampleMailAddressText = platform::GameObject::Create("Example", &object->GetTransform())->AddComponent<platform::ui::Label>();
    object->SetActive(true);
    Language::NowLanguage = Language::LANGUAGE::English;
    EXPECT_EQ(sample->TitleText(), "お問い合わせ") << "the sample speaks Japanese only";
    EXPECT_EQ(sample->MailAddressKey(), "ContactManagerUiSample.MailAddressKey");
    sample->_gmailInputField->SetText("abc");
    sample->OpenMailer();
    ASSERT_EQ(Opened().size(), 1u);
    // The sample puts an ID line between the address and the user id, and its ids are its own
    // fixed texts instead of the one saved in SetUp.
    const std::string facts = std::string("Gmail    : abc") + ContactSettings::WebmailDomain +
                              "\nID       : PublicId\nUserID   : GenerateId\nVer      : 1.2.3\n";
    EXPECT_NE(Opened()[0].find(platform::HttpClient::EscapeDataString(facts)), std::string::npos);
    // Without a drop-down the subject is the product name alone and no template leads the body.
    EXPECT_NE(Opened()[0].find("?subject=Badminton&body=%0A%0A---------"), std::string::npos);
}

}  // namespace

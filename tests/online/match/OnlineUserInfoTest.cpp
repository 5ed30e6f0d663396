/*
 * Checks the player card of an online match, which turns one OnlineDto into labels and pictures.
 * Initialize writes the texts first, then reads the icon text as an index into the catalogue's
 * pictures, so a bad icon leaves a card that is partly filled. The win percentage is worked out by
 * a static function that can be tested without a card.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/ModelInfomation.h"
#include "online/OnlineDto.h"
#include "online/match/OnlineUserInfo.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "support/HostTestFixture.h"

namespace {

class OnlineUserInfoTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        // The card is not handed the catalogue; it has to find this object itself, so one must
        // exist before Initialize. Six icons and four grades make icon 5 and grade 3 the last
        // valid entries.
        auto* catalogue = platform::GameObject::Create("Catalogue")->AddComponent<ModelInfomation>();
        catalogue->SetUserIcons({"icon0", "icon1", "icon2", "icon3", "icon4", "icon5"});
        catalogue->SetGradeIcons({"grade0", "grade1", "grade2", "grade3"});
        auto* root = platform::GameObject::Create("Card");
        card = root->AddComponent<OnlineUserInfo>();
        card->nameText = platform::GameObject::Create("Name", &root->GetTransform())->AddComponent<platform::ui::Label>();
        card->rateText = platform::GameObject::Create("Rate", &root->GetTransform())->AddComponent<platform::ui::Label>();
        card->recordText =
            platform::GameObject::Create("Record", &root->GetTransform())->AddComponent<platform::ui::Label>();
        card->iconImage = platform::GameObject::Create("Icon", &root->GetTransform())->AddComponent<platform::ui::Picture>();
        card->gradeImage =
            platform::GameObject::Create("Grade", &root->GetTransform())->AddComponent<platform::ui::Picture>();
    }

    // The icon is a text because that is how the record carries it, which lets a test pass an
    // empty or unreadable one. Name, rate and grade are the same for each player.
    static OnlineDto Player(std::string icon, int all, int win) {
        OnlineDto dto;
        dto.name = "Aki";
        dto.rate = 1520;
        dto.grade = 3;
        dto.icon = std::move(icon);
        dto.count_all = all;
        dto.count_win = win;
        return dto;
    }

    OnlineUserInfo* card = nullptr;
};

TEST_F(OnlineUserInfoTest, WinPercentDropsTheFraction) {
    struct Case {
        int all, win, percent;
    };
    // The fraction is cut, not rounded: 700 / 9 = 77.7 gives 77 and 200 / 3 gives 66. No matches
    // gives 0 without dividing. In the last case wins times 100 does not fit in 32 bits, so the
    // sum needs a wider type.
    for (const Case c : {Case{9, 7, 77}, Case{0, 0, 0}, Case{3, 2, 66}, Case{1, 1, 100}, Case{2147483647, 2147483647, 100}}) {
        EXPECT_EQ(OnlineUserInfo::WinPercent(c.all, c.win), c.percent) << c.all << " " << c.win;
    }
}

TEST_F(OnlineUserInfoTest, TheCardShowsNameRateRecordIconAndGrade) {
    card->Initialize(Player("5", 9, 7));
    EXPECT_EQ(card->nameText->Text(), "Aki");
    EXPECT_EQ(card->rateText->Text(), "1520");
    // Only the numbers are looked for, so the wording around them can change without breaking the
    // test.
    const std::string& record = card->recordText->Text();
    EXPECT_NE(record.find('9'), std::string::npos) << record;
    EXPECT_NE(record.find('7'), std::string::npos) << record;
    EXPECT_NE(record.find("77"), std::string::npos) << record;
    EXPECT_EQ(card->iconImage->Sprite(), "icon5");
    EXPECT_EQ(card->gradeImage->Sprite(), "grade3");
}

TEST_F(OnlineUserInfoTest, AnEmptyIconShowsIconZeroAndABadOneIsLoggedKeepingWhatWasFilled) {
    card->Initialize(Player("", 0, 0));
    EXPECT_EQ(card->iconImage->Sprite(), "icon0");
    EXPECT_NE(card->recordText->Text().find('0'), std::string::npos);

    // The marker pictures show whether a failed Initialize wrote to either image.
    card->iconImage->SetSprite("before");
    card->gradeImage->SetSprite("before");
    OnlineDto bad = Player("abc", 4, 1);
    bad.name = "Ren";
    card->Initialize(bad);
    EXPECT_TRUE(log.ContainsError("Error on OnlineUserInfoCard Initialize: "));
    EXPECT_EQ(card->nameText->Text(), "Ren");
    // The name and record are filled before the icon is read, so they show the new player: 1 win
    // in 4 is 25 percent. The failure then ends the work, and the grade keeps its marker although
    // its own value is valid.
    EXPECT_NE(card->recordText->Text().find("25"), std::string::npos);
    EXPECT_EQ(card->iconImage->Sprite(), "before");
    EXPECT_EQ(card->gradeImage->Sprite(), "before");
}

}  // namespace

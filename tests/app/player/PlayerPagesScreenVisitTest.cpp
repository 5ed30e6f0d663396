// The player pages through the pointer, as the headless tool visits them: every button the
// screens and their dialogs offer takes its tap, and a dialog covers the screen under it.
#include <string>

#include "PlayerPagesFixture.h"
#include "app/menus/ScreenVisit.h"

namespace {

class PlayerPagesScreenVisitTest : public PlayerPagesFixture {
protected:
    std::string Visit(const std::string& script) {
        const ScreenVisit::Result result = ScreenVisit::Run(*host, script, FrameTime);
        EXPECT_TRUE(result.ok) << result.text;
        return result.text;
    }
    static bool Has(const std::string& text, const std::string& line) { return text.find(line) != std::string::npos; }
};

// A walk through the page in two parts: the picture change and the record reset. Save data and the
// listing are both checked, so a tap that only redraws or only stores would fail.
TEST_F(PlayerPagesScreenVisitTest, TheRecordScreensButtonsAndDialogs) {
    SaveData::SetUserName("Shuttle");
    SaveData::SetPlayDataBattleCount(5);
    OpenRecord();
    // The waits between taps give a dialog time to open or close before the next tap looks for its
    // target.
    std::string shown = Visit("tap IconChangeButton; wait 1; tap UserIconCell3; tap IconSetButton; wait 1; show");
    EXPECT_FALSE(Has(shown, "refused")) << shown;
    EXPECT_EQ(SaveData::OnlineUserIconNum(), 3);
    EXPECT_TRUE(Has(shown, "picture Profile/UserIcon: UserIcon_03"));
    EXPECT_TRUE(Has(shown, "label Profile/UserNameText: \"Shuttle\""));

    // The help dialog stays open here on purpose: the button below it has to refuse the tap, and
    // the reply names the dialog in the way.
    shown = Visit("tap HelpButton; wait 1; tap ResetOpenButton");
    EXPECT_TRUE(Has(shown, "tap OfflineRecord/ResetOpenButton: refused, covered by HelpDialog/")) << shown;
    shown = Visit("tap HelpDialog/Frame/CloseButton; wait 1; tap ResetOpenButton; wait 1; tap ResetButton; wait 1; show");
    EXPECT_FALSE(Has(shown, "refused")) << shown;
    EXPECT_EQ(SaveData::PlayDataBattleCount(), 0);
    EXPECT_TRUE(Has(shown, "label OfflineRecord/BattleCount/Value: \"0\""));
    EXPECT_FALSE(Has(shown, "label ResetDialog/"));
}

TEST_F(PlayerPagesScreenVisitTest, ThePointRankingsSwitchAndGroupDialog) {
    UseLanguage(Language::LANGUAGE::English);
    SaveData::SetUserName("Shuttle");
    OpenRanking();
    // Without an id the ranking call is skipped and the loading overlay stays up until it times
    // out. Waiting past that keeps the overlay from covering the first tap.
    StepSeconds(31.0);
    std::string shown = Visit("tap SecretRankingChangeButton; wait 1; show");
    EXPECT_FALSE(Has(shown, "refused")) << shown;
    EXPECT_TRUE(Has(shown, "label PasswordChangeDialog/Frame/Title: \"Group ranking\""));
    // The field is emptied by hand so that the confirm button meets the empty-word check, whose
    // text then appears in the open dialog.
    ranking->passwordInputField->SetText("");
    shown = Visit("tap PasswordChangeButton; show");
    EXPECT_TRUE(Has(shown, "label PasswordChangeDialog/Frame/PasswordErrorText: \"Please enter something.\""));
    shown = Visit("tap PasswordChangeDialog/Frame/CloseButton; wait 1; tap AllRankingToggle; show");
    EXPECT_FALSE(Has(shown, "refused")) << shown;
    EXPECT_TRUE(Has(shown, "toggle AllRankingToggle: on"));
    EXPECT_TRUE(Has(shown, "toggle SeasonRankingToggle: off"));
}

// On 2 April 2020 three months have ended since January 2020. The newest comes first, so node 0 is
// season 3 for March and node 2 is season 1 for January.
TEST_F(PlayerPagesScreenVisitTest, TheRateRankingsPastSeasons) {
    UseLanguage(Language::LANGUAGE::English);
    SaveData::SetUserName("Shuttle");
    clock.Set(*platform::DateTime::FromParts(2020, 4, 2));
    OpenOnlineRanking();
    StepSeconds(31.0);
    const std::string shown = Visit("tap PastSeasonButton; wait 1; show");
    EXPECT_FALSE(Has(shown, "refused")) << shown;
    EXPECT_TRUE(Has(shown, "label PastSeasonScroll/Content/RankingPastNode0/DayText: \"Season 3 (3/2020)\"")) << shown;
    EXPECT_TRUE(Has(shown, "label PastSeasonScroll/Content/RankingPastNode2/DayText: \"Season 1 (1/2020)\""));
    // The past list takes the place of the ranking rows, so none of their controls may be listed.
    EXPECT_FALSE(Has(shown, "RankingScroll/"));
}

}  // namespace

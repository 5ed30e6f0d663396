// The racket selection screen as drawn: the rackets' pictures with their art, every caption fits
// its box in each language, on the screen and in both dialogs.
#include <string>

#include "DesktopTestFixture.h"
#include "app/MainScene.h"
#include "app/rackets/RacketSelectManager.h"
#include "app/rackets/RacketSelectScene.h"
#include "data/Language.h"
#include "data/Localization.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "desktop/UiRenderer.h"

namespace {

class RacketScreenLookTest : public DesktopTestFixture {};

TEST_F(RacketScreenLookTest, TheScreenAndItsDialogsFitInEveryLanguage) {
    for (Language::LANGUAGE language : {Language::LANGUAGE::Japanese, Language::LANGUAGE::English, Language::LANGUAGE::Chinese}) {
        SCOPED_TRACE(Language::Name(language));
        RestartHost();
        Language::NowLanguage = language;
        Localization::Initialize(Language::Name(language));
        const auto& rows = MstData::RacketMsts();
        for (int row : {0, 26, 44}) SaveData::SetRacketLevel(rows[static_cast<std::size_t>(row)].id, 30);
        SaveData::SetRacketSkillLevel(rows[26].id, 10);
        MainScene::Build();
        RacketSelectManager* manager = RacketSelectScene::Build();
        Step(3);
        Screenshot("rackets-" + Language::Name(language));
        EXPECT_EQ(ui->LastStats().overflowingTexts, 0);
        EXPECT_GE(ui->LastStats().art, 3);
        EXPECT_TRUE(ui->PicturesDrawnWithoutArt().empty());
        manager->SelectRacketChange(26);
        manager->RacketStrengthen();
        Step(40);
        Screenshot("strengthen-" + Language::Name(language));
        EXPECT_EQ(ui->LastStats().overflowingTexts, 0);
        manager->CloseRacketStrengthen();
        Step(40);
        manager->selectNodes[26]->RacketStatusCheck();
        Step(40);
        Screenshot("details-" + Language::Name(language));
        EXPECT_EQ(ui->LastStats().overflowingTexts, 0);
    }
}

}  // namespace

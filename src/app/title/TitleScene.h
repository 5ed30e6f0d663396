#pragma once

class TitleManager;

// The title scene "Title", the game's home: the header with the player's icon, name and wallet,
// the logo, the side buttons (achievements, ranking, record, shop, settings, help, news,
// presents, the account move), the bonus-stage gate, the life display, the column of main
// buttons and the dialogs (tutorial offer, login bonus with its video offer and reward,
// walkthrough cover, help, season reward, life refill, review, promotion, exit, debug panel).
namespace TitleScene {

constexpr const char* Name = "Title";
constexpr int BuildIndex = 1;

// Builds the scene into the host's active scene; the opening runs at the next frame.
TitleManager* Build();

// The title with one of its dialogs open, to look at it (--scene NAME, the screenshots):
// registered outside the game's build order.
constexpr const char* TutorialOfferSampleName = "TitleTutorialOffer";
constexpr const char* LoginBonusSampleName = "TitleLoginBonus";
constexpr const char* WalkthroughSampleName = "TitleWalkthrough";
constexpr const char* HelpSampleName = "TitleHelp";
constexpr const char* ExitSampleName = "TitleExit";
constexpr const char* BonusClosedSampleName = "TitleBonusClosed";
// The account move's two dialogs over the title.
constexpr const char* SaveDataSampleName = "SaveDataDialog";
constexpr const char* SaveDataReceptionSampleName = "SaveDataReceptionDialog";
// The news list as the server sends it, and the present box on its gift tab.
constexpr const char* NewsSampleName = "TitleNews";
constexpr const char* PresentSampleName = "TitlePresentBox";
void RegisterSamples();

}  // namespace TitleScene

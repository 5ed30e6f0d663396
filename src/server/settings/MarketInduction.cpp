/*
 * Keeps the server's last word on app updates in statics and turns it into the update dialog.
 * DataSet stores a row and runs DialogCheck, which compares versions, opens the dialog and has
 * SetMessage write its text; StoreData alone changes the statics and touches no dialog. The
 * statics outlive a scene, so a component in a later scene still works from the last row received.
 */
#include "server/settings/MarketInduction.h"

#include "data/ApplicationExtensions.h"
#include "data/Language.h"
#include "data/SaveData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/StaticState.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Label.h"

namespace {
const bool g_registered = platform::StaticState::Register([] { MarketInduction::ResetStatics(); });
}  // namespace

bool MarketInduction::ShowFlg = false;
std::string MarketInduction::ServerAppMessage = "更新があります";
std::string MarketInduction::ServerAppMessageEN = "There are app updates in the market.";
std::string MarketInduction::ServerAppMessageCN = "市场上有应用程序更新。";
std::string MarketInduction::ServerAppVer = "1.0.0";
int MarketInduction::ServerAppShow = 0;
int MarketInduction::ServerAppForce = 0;

// Repeats the initial values given above: a default changed there needs the same change here, or a
// reset brings back the old one.
void MarketInduction::ResetStatics() {
    (void)g_registered;
    ShowFlg = false;
    ServerAppMessage = "更新があります";
    ServerAppMessageEN = "There are app updates in the market.";
    ServerAppMessageCN = "市场上有应用程序更新。";
    ServerAppVer = "1.0.0";
    ServerAppShow = 0;
    ServerAppForce = 0;
}

void MarketInduction::StoreData(std::string_view serverAppVer, std::string_view serverAppMessage,
                                std::string_view serverAppMessageEN, std::string_view serverAppMessageCN,
                                int serverAppShow, int serverAppForce) {
    ServerAppVer = std::string(serverAppVer);
    ServerAppMessage = std::string(serverAppMessage);
    ServerAppMessageEN = std::string(serverAppMessageEN);
    ServerAppMessageCN = std::string(serverAppMessageCN);
    ServerAppShow = serverAppShow;
    ServerAppForce = serverAppForce;
}

void MarketInduction::DataSet(std::string_view serverAppVer, std::string_view serverAppMessage,
                              std::string_view serverAppMessageEN, std::string_view serverAppMessageCN,
                              int serverAppShow, int serverAppForce) {
    StoreData(serverAppVer, serverAppMessage, serverAppMessageEN, serverAppMessageCN, serverAppShow, serverAppForce);
    DialogCheck();
}

void MarketInduction::DialogCheck() {
    // A forced update forgets that the dialog was already shown, so the next test cannot stop it
    // from opening again.
    if (ServerAppForce == 1) ShowFlg = false;
    if (ShowFlg || ServerAppShow != 1) {
        platform::Log::Info(LatestLog);
    } else if (QM::ApplicationExtensions::CompareVersion(ServerAppVer, platform::Services::Device().appVersion) == 1) {
        if (dialogObject) dialogObject->SetActive(true);
        // The flag is static, so the component of a later scene also sees that the dialog has been
        // shown.
        ShowFlg = true;
        SetMessage();
        platform::Log::Info(UpdateLog);
    } else {
        platform::Log::Info(LatestLog);
    }
    // Runs whichever branch was taken. Only 0 leaves the player a way to close the dialog: a value
    // of 2 would hide the button too, although only 1 makes the dialog come back at each fetch.
    if (closeButton) closeButton->SetActive(ServerAppForce == 0);
}

void MarketInduction::SetMessage() {
    if (!titleSubText) return;
    // The Japanese text is the fallback: a current language other than English or Chinese keeps
    // it.
    std::string message = ServerAppMessage;
    if (Language::NowLanguage == Language::LANGUAGE::English) message = ServerAppMessageEN;
    if (Language::NowLanguage == Language::LANGUAGE::Chinese) message = ServerAppMessageCN;
    titleSubText->SetText(message);
}

void MarketInduction::YesButton() { platform::UrlOpener::Current().Open(SaveData::MarketURL()); }

// ShowFlg stays true, so an update that is not forced does not prompt again in this run.
void MarketInduction::NoButton() {
    if (dialogObject) dialogObject->SetActive(false);
}

// Gives the label a text before a fetch has answered; DialogCheck writes it again when it opens
// the dialog.
void MarketInduction::Start() { SetMessage(); }

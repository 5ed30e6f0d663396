#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"

namespace platform {
class GameObject;
namespace ui {
class Label;
}
}  // namespace platform

// The title screen's app-update prompt: when the server announces an app version newer than
// the installed one, a dialog sends the player to the store page. A forced update shows it at
// every settings fetch and hides its close button; otherwise it shows once per run.
class MarketInduction : public platform::Component {
public:
    static constexpr const char* LatestLog = "【アプリ情報】 最新版";
    static constexpr const char* UpdateLog = "【アプリ情報】 更新あり";

    // Kept for the run, as last received from the server (never stored).
    static bool ShowFlg;
    static std::string ServerAppMessage;
    static std::string ServerAppMessageEN;
    static std::string ServerAppMessageCN;
    static std::string ServerAppVer;
    static int ServerAppShow;
    static int ServerAppForce;

    // Set in the scene; any may be missing.
    platform::GameObject* dialogObject = nullptr;
    platform::GameObject* closeButton = nullptr;
    platform::ui::Label* titleSubText = nullptr;
    platform::ui::Label* yesButtonText = nullptr;

    // Stores the six values of the server's row and decides whether to show the dialog.
    void DataSet(std::string_view serverAppVer, std::string_view serverAppMessage, std::string_view serverAppMessageEN,
                 std::string_view serverAppMessageCN, int serverAppShow, int serverAppForce);
    // The six statics alone, for a settings fetch on a screen without the prompt.
    static void StoreData(std::string_view serverAppVer, std::string_view serverAppMessage,
                          std::string_view serverAppMessageEN, std::string_view serverAppMessageCN, int serverAppShow,
                          int serverAppForce);
    void DialogCheck();
    // The message of the current language into titleSubText.
    void SetMessage();
    // Opens the store page; the dialog stays open.
    void YesButton();
    void NoButton();

    void Start() override;

    static void ResetStatics();
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

class LoginBonusIcon;
class TitleManager;
namespace QM {
class UserJson;
}

// The login bonus of the title screen: diamonds once per server day on a seven-day cycle, a
// calendar of the seven days, and a second helping of the day's amount for a rewarded video.
// The server says whether today's bonus is due; the device counts the days, pays, reports the
// gain and confirms to the server. The same answer sets the countdown to the next server
// midnight, which the local notifications count down every frame.
class LoginBonusManager : public platform::Component {
public:
    enum class GiftType : int { Diamond1 = 0 };
    // One day of the cycle.
    struct DLB {
        GiftType giftType = GiftType::Diamond1;
        int giftNum = 0;
    };

    // The diamonds of days 1 to 7.
    static constexpr int CycleDays = 7;
    static const std::vector<int>& CycleAmounts();

    // Seconds left to the next server midnight; 999999 until the login bonus has set it. Held
    // in double: a float does not move at 999999 by a 1/60 s step and runs slow near a day's
    // seconds.
    static constexpr double UnsetRestTimer = 999999.0;
    static inline double LoginRestTimer = UnsetRestTimer;
    static inline std::vector<DLB> LoginBonusList;
    static inline const std::string jpItemNameString = "ダイヤ";
    static inline const std::string usItemNameString = "Diamond";
    static inline const std::string cnItemNameString = "钻石";

    // ---- scene references ----
    platform::Handle<platform::GameObject> loginBonusDialog;
    platform::Handle<LoginBonusIcon> loginBonusIconOriginal;
    platform::Handle<platform::GameObject> loginBonusTwiceIcon;
    std::vector<platform::Handle<LoginBonusIcon>> loginBonusIconArray;
    platform::Handle<TitleManager> titleManager;
    float effectTimer = 0.0f;
    bool loginFlg = false;
    int lastGetCoinNum = 0;
    std::vector<std::string> giftSpriteList;
    platform::Handle<platform::GameObject> hintAdMobDialog;
    platform::Handle<platform::GameObject> rewardGetDialog;
    platform::Handle<platform::ui::Label> rewardGetNumText;
    platform::Handle<platform::ui::Picture> rewardVideoIconImage;
    std::string rewardVideoIconSprite;
    platform::Handle<platform::ui::Picture> rewardIconImage;
    std::string rewardIconSprite;
    bool videoShown = false;
    // The day's video repeat has been paid; a second reward for it pays nothing.
    bool videoRepeatPaid = false;
    // The server has been asked whether today's bonus is due and has not answered yet: the
    // title's other dialogs wait their turn behind the bonus.
    bool judging = false;

    void Initialize();
    void CloseLoginBonus();
    void VideoShow();
    void DebugLogin();
    void LoginBonusJudge();
    void LoginBonusGet();
    void Login();

    // Seconds from a server time to the next midnight after it (86400 at midnight itself).
    static double SecondsToMidnight(platform::DateTime serverTime);
    // The server day a time falls on, as stored for the last paid day ("yyyy/MM/dd").
    static std::string ServerDay(platform::DateTime serverTime);
    // The item name of the current language.
    static const std::string& ItemName();

    static void ResetStatics();

protected:
    void Update() override;

private:
    void Judged(const std::shared_ptr<QM::UserJson>& reply);
    void ConfirmPaid();
    void VideoInit();
    void SetTiles();
};

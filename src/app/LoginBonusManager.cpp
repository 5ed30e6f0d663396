/*
 * Pays the daily login bonus and, after a reward video, the same amount once more. Initialize asks
 * the server through LoginBonusJudge; Judged decides from the reply whether the day is due, and
 * LoginBonusGet builds the tiles, pays through Login and sends the confirmation. The paid day kept
 * in the store ties these together, because payment happens on the device before the server hears
 * of it. Update finishes what must wait for a frame: marking today's tile and paying the video
 * repeat. TitleManager is told through LoginBonusEndCheck when the step ends.
 */
#include "app/LoginBonusManager.h"

#include <exception>

#include "app/MainManager.h"
#include "app/TitleManager.h"
#include "app/title/LoginBonusIcon.h"
#include "data/Language.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "data/SoundManager.h"
#include "app/title/ShowObject.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "server/GameHistory.h"
#include "server/UserDataManager.h"
#include "services/AdReward.h"

using TitleParts::Show;

namespace {

// The server day whose bonus this device paid last. The server learns of a payment only from
// the confirmation; while that has not reached it, the server still calls the day due, and
// this keeps the day from being paid a second time.
constexpr const char* PaidDayKey = "LoginBonusManager.PaidDay";

// Called once a payment's values are all set, so the day counter, the diamonds and the paid-day
// mark are saved together.
void Flush() { platform::Services::Store().Save(); }

}  // namespace

const std::vector<int>& LoginBonusManager::CycleAmounts() {
    static const std::vector<int> amounts{1000, 1000, 1000, 2000, 1000, 1000, 3000};
    return amounts;
}

// Clears the values that belong to the class and so outlive any one instance.
void LoginBonusManager::ResetStatics() {
    LoginRestTimer = UnsetRestTimer;
    LoginBonusList.clear();
}

double LoginBonusManager::SecondsToMidnight(platform::DateTime serverTime) {
    // Takes the start of the following day minus now: 22:30:00 gives 5400 seconds, and exactly
    // midnight gives a full 86400, not 0.
    return serverTime.AddDays(1).Date().SecondsSince(serverTime);
}

// The time of day is dropped first, so two replies at different hours of one day give equal keys.
std::string LoginBonusManager::ServerDay(platform::DateTime serverTime) { return serverTime.Date().ToText().substr(0, 10); }

const std::string& LoginBonusManager::ItemName() {
    if (Language::NowLanguage == Language::LANGUAGE::English) return usItemNameString;
    if (Language::NowLanguage == Language::LANGUAGE::Chinese) return cnItemNameString;
    return jpItemNameString;
}

void LoginBonusManager::Initialize() {
    Show(loginBonusDialog, false);
    Show(loginBonusTwiceIcon, true);
    VideoInit();
    // Until the tutorial is finished no login request is made and no bonus is judged.
    if (SaveData::TutorialEnd() != 0) LoginBonusJudge();
}

void LoginBonusManager::VideoInit() {
    if (platform::ui::Picture* p = rewardIconImage.Get(); p && !rewardIconSprite.empty()) p->SetSprite(rewardIconSprite);
    if (platform::ui::Picture* p = rewardVideoIconImage.Get(); p && !rewardVideoIconSprite.empty())
        p->SetSprite(rewardVideoIconSprite);
}

void LoginBonusManager::CloseLoginBonus() {
    Show(loginBonusDialog, false);
    if (TitleManager* title = titleManager.Get()) title->LoginBonusEndCheck(false);
}

void LoginBonusManager::LoginBonusJudge() {
    if (SaveData::GenerateId().empty()) return;
    MainManager::Loading(true, 30.0f);
    judging = true;
    // The reply may arrive after this component is gone, so the callbacks hold a handle and check
    // it. The loading cover is taken down before that check, so it never stays up because the
    // manager vanished.
    platform::Handle<LoginBonusManager> self(this);
    QM::UserDataManager::Login(
        [self](std::shared_ptr<QM::UserJson> reply) {
            MainManager::Loading(false, 0.0f);
            if (LoginBonusManager* m = self.Get()) {
                m->judging = false;
                m->Judged(reply);
            }
        },
        [self] {
            MainManager::Loading(false, 0.0f);
            platform::Log::Info("ログインボーナス：通信失敗");
            LoginBonusManager* m = self.Get();
            if (!m) return;
            m->judging = false;
            // A failed request passes true to the title; CloseLoginBonus, used when the server did
            // answer, passes false.
            if (TitleManager* title = m->titleManager.Get()) title->LoginBonusEndCheck(true);
        });
}

void LoginBonusManager::Judged(const std::shared_ptr<QM::UserJson>& reply) {
    const QM::UserDto* user = reply ? reply->user.get() : nullptr;
    if (user) LoginRestTimer = SecondsToMidnight(user->serverDateTime);
    // A non-empty generateId in the reply is what marks the day as due. The rest timer above is
    // refreshed either way, as long as there is a user.
    if (!user || !user->generateId || user->generateId->empty()) {
        platform::Log::Info("ログインボーナス：受け取り済み");
        CloseLoginBonus();
        return;
    }
    const std::string day = ServerDay(user->serverDateTime);
    if (platform::Services::Store().GetString(PaidDayKey, "") == day) {
        // Paid on this device, but the confirmation never reached the server: send it again.
        platform::Log::Info("ログインボーナス：受け取り済み（確認を再送）");
        ConfirmPaid();
        CloseLoginBonus();
        return;
    }
    platform::Log::Info("ログインボーナス：受け取れる");
    // Marked before paying, so the flush at the end of Login saves the mark along with the
    // diamonds.
    platform::Services::Store().SetString(PaidDayKey, day);
    LoginBonusGet();
}

void LoginBonusManager::ConfirmPaid() {
    QM::UserDataManager::LoginGetSend({}, [] { platform::Log::Info("ログインボーナス：確認の送信失敗（次の表示で再送）"); });
}

// Pays without asking the server and without touching the paid-day mark, but still sends the
// confirmation.
void LoginBonusManager::DebugLogin() { LoginBonusGet(); }

void LoginBonusManager::LoginBonusGet() {
    LoginBonusList.clear();
    for (int amount : CycleAmounts()) LoginBonusList.push_back({GiftType::Diamond1, amount});
    LoginBonusIcon* original = loginBonusIconOriginal.Get();
    if (original) original->GetGameObject().SetActive(false);
    // Tiles are made only on the first call; later calls reuse them. The hidden original serves as
    // the pattern, and each copy is shown once its number and picture are set.
    if (loginBonusIconArray.empty() && original) {
        platform::Transform* parent = original->GetGameObject().GetTransform().Parent();
        for (const DLB& entry : LoginBonusList) {
            platform::GameObject* copy = platform::Object::Instantiate(&original->GetGameObject(), parent);
            auto* tile = copy ? copy->GetComponent<LoginBonusIcon>() : nullptr;
            if (!tile) continue;
            tile->Rebind();
            loginBonusIconArray.emplace_back(tile);
            if (platform::ui::Label* l = tile->numText.Get()) l->SetText(std::to_string(entry.giftNum));
            const auto kind = static_cast<std::size_t>(entry.giftType);
            if (platform::ui::Picture* p = tile->giftImage.Get(); p && kind < giftSpriteList.size()) p->SetSprite(giftSpriteList[kind]);
            copy->SetActive(true);
        }
    }
    // Pay and save first, confirm second: if the confirmation is lost, the stored day lets Judged
    // send it again without paying.
    Login();
    ConfirmPaid();
}

void LoginBonusManager::Login() {
    Show(loginBonusDialog, false);
    if (LoginBonusList.empty()) return;
    ServerSave::SetResultBoostTodayCount(0);
    effectTimer = 0.0f;
    // With the timer at 0, the next Update that sees time pass marks today's tile.
    loginFlg = true;
    videoRepeatPaid = false;
    SaveData::SetFirstLoginAction(1);
    stored_value::Raise(SaveData::ContinuousLogin, SaveData::SetContinuousLogin);
    // A stored day outside the cycle (a corrupt value) starts the cycle again.
    int day = SaveData::ContinuousLoginSub() + 1;
    // Going past the last day also lands here and begins a new cycle. A stored 3 gives day 4, list
    // index 3 and 2000 diamonds. CycleDays must not exceed the number of CycleAmounts, or the
    // index below leaves the list.
    if (day < 1 || day > CycleDays) day = 1;
    SaveData::SetContinuousLoginSub(day);
    stored_value::Raise(SaveData::TotalLogin, SaveData::SetTotalLogin);
    const DLB& entry = LoginBonusList[static_cast<std::size_t>(day - 1)];
    // Kept for Update, which pays this amount again after a video.
    lastGetCoinNum = entry.giftNum;
    if (entry.giftType == GiftType::Diamond1) SaveData::DiamondAdd(entry.giftNum);
    Show(loginBonusDialog, true);
    platform::Log::Info("<color=#e0ffff>【ログインボーナス】" + ItemName() + "を" + std::to_string(entry.giftNum) + "個入手</color>");
    // Logged after the diamonds are added, so the balance passed is the new one.
    QM::GameHistory::InsertDiamondGet("ログインボーナス", 1, entry.giftNum, SaveData::Diamond(), 0, "");
    SetTiles();
    Flush();
}

void LoginBonusManager::SetTiles() {
    const int today = SaveData::ContinuousLoginSub() - 1;
    for (std::size_t i = 0; i < loginBonusIconArray.size(); ++i) {
        LoginBonusIcon* tile = loginBonusIconArray[i].Get();
        if (!tile) continue;
        // Today's tile still counts as Next here, and Update turns it to Today. On day 3, tiles 0
        // and 1 are Received and the rest Next.
        tile->SetLook(static_cast<int>(i) >= today ? LoginBonusIcon::Look::Next : LoginBonusIcon::Look::Received);
    }
}

void LoginBonusManager::VideoShow() {
    AdReward* placement = AdReward::Instance();
    if (!placement) {
        platform::Log::Error("LoginBonusManager: no reward video placement in the scene");
        return;
    }
    platform::Handle<LoginBonusManager> self(this);
    placement->RewardStart(
        [self] {
            // Only a flag is set; the payment itself is made in Update.
            if (LoginBonusManager* m = self.Get()) m->videoShown = true;
        },
        [] {
            SoundManager::Mute::SetBgm(true);
            SoundManager::Mute::SetSe(true);
        },
        [] { SoundManager::ConfigSet(); });
}

void LoginBonusManager::Update() {
    effectTimer -= platform::Time::DeltaTime();
    if (effectTimer < 0.0f && loginFlg) {
        loginFlg = false;
        const int today = SaveData::ContinuousLoginSub() - 1;
        if (today >= 0 && today < static_cast<int>(loginBonusIconArray.size())) {
            if (LoginBonusIcon* tile = loginBonusIconArray[static_cast<std::size_t>(today)].Get())
                tile->SetLook(LoginBonusIcon::Look::Today);
        }
    }
    if (!videoShown) return;
    videoShown = false;
    if (videoRepeatPaid || lastGetCoinNum <= 0) {
        // One repeat per paid day: a second reward report pays nothing.
        platform::Log::Info("ログインボーナスおかわり：受け取り済み");
        return;
    }
    // Set before paying, and cleared only by the next Login.
    videoRepeatPaid = true;
    const int amount = lastGetCoinNum;
    SaveData::DiamondAdd(amount);
    Flush();
    QM::GameHistory::InsertDiamondGet("ログインボーナスおかわり", 2, amount, SaveData::Diamond(), 0, "");
    Show(hintAdMobDialog, false);
    CloseLoginBonus();
    Show(rewardGetDialog, true);
    if (platform::ui::Label* l = rewardGetNumText.Get()) l->SetText(std::to_string(amount));
    // The repeat is already paid, saved and shown by now, so a failing history entry is only
    // logged.
    try {
        QM::GameHistory::InsertVideo(QM::GameHistory::VideoTitleArray[0], 1, 1, 1, 0, 0, 0, "");
    } catch (const std::exception&) {
        platform::Log::Error("Failed : LoginBonusBoost");
    }
}

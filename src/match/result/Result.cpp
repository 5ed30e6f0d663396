/*
 * Settles an offline match's rewards, then opens the dialog that shows them. ResultPointSet has to
 * run before ResultSet, which reads the online flag and the medal figures it leaves behind.
 * getCoin ties the payout together: it is credited when the match ends, decides whether the reward
 * video is offered, and is credited once more if that video is watched. The video's callbacks pay
 * nothing themselves; they raise videoShown, and the per-frame RewardCheck does the paying.
 */
#include "match/result/Result.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>

#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "data/SoundManager.h"
#include "data/StoredValue.h"
#include "match/result/MedalDialog.h"
#include "match/result/ResultScore.h"
#include "match/controller/ScoreManager.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "server/GameHistory.h"

namespace {

constexpr int kWon = 0;

// Doubles the coins of a match; a figure past the integer range stays at its top.
int Doubled(int coins) {
    const std::int64_t doubled = static_cast<std::int64_t>(coins) * 2;
    return static_cast<int>(std::clamp<std::int64_t>(doubled, 0, std::numeric_limits<int>::max()));
}

// Coins go into the store the moment they are credited and are written out at once, so a
// payout the dialog shows is one the wallet keeps even if the app is killed right after.
void PayCoins(int coins) {
    SaveData::CoinAdd(coins);
    platform::Services::Store().Save();
}

}  // namespace

ResultMatchLink& Result::Match() { return matchLink ? *matchLink : noMatch_; }

// Without a scoreboard both totals read as 0, so a match off the board then pays no coins.
int Result::Player1AllPoint() const { return scoreManager ? scoreManager->Player1AllPoint() : 0; }

int Result::Player2AllPoint() const { return scoreManager ? scoreManager->Player2AllPoint() : 0; }

// The cast drops the fraction: for CPU id 10 the product is 1.5, which becomes 1, so each point is
// worth 9 coins.
int Result::FreeBattleCoinPerPoint(int enemyId) {
    // The product is taken in single precision, as the coin table has always been computed.
    return kCoinBase + static_cast<int>(kCoinPerCpuId * static_cast<float>(enemyId));
}

bool Result::RankingPointActive(int win, int getPoint) {
    return win == kWon && getPoint > 0 && ServerSave::RankingActive() == 1;
}

void Result::ResultPointSet(int win, int enemyId, int getPoint, bool isOnline) {
    if (pointSet_) {
        platform::Log::Error("Result: the match has already been paid");
        return;
    }
    // Set before the online branch, so a repeated call is refused for online matches too and
    // cannot restart their sequence.
    pointSet_ = true;
    isOnline_ = isOnline;
    if (isOnline) {
        OnlineUiSet();
        return;
    }
    OfflineGetCheck(win, enemyId, getPoint);
    // Comes after the payout because the offer depends on getCoin.
    VideoInit();
}

void Result::OfflineGetCheck(int win, int enemyId, int getPoint) {
    getCoin = GetCoinCount(win == kWon, enemyId);
    GetCoin();
    RankingPointSet(win, getPoint);
    if (win == kWon && Match().IsFreeBattle()) FreeBattleWin(enemyId);
    FooterSet(win);
}

// A board stage pays its fixed rewardVolume, and only for a win where rewardNum is 0. Any other
// match pays for the points scored, even when lost: 21 points against CPU id 10 give 21 × 9 = 189,
// doubled to 378.
int Result::GetCoinCount(bool playerWin, int enemyId) {
    int coins = 0;
    if (Match().IsBoard()) {
        const BoardMst& board = MstData::GetBoardMstFromId(Match().BoardId());
        coins = playerWin && board.rewardNum == 0 ? board.rewardVolume : 0;
    } else {
        // Widened before multiplying, so a large score is clamped instead of overflowing int.
        const std::int64_t product =
            static_cast<std::int64_t>(Player1AllPoint()) * FreeBattleCoinPerPoint(enemyId);
        coins = static_cast<int>(std::clamp<std::int64_t>(product, 0, std::numeric_limits<int>::max()));
    }
    return Doubled(coins);
}

void Result::GetCoin() {
    if (getCoin <= 0) {
        SetShown(getCoinParent, false);
        SetShown(coinBonusIcon, false);
        return;
    }
    SetText(getCoinText, std::to_string(getCoin));
    // Taken before PayCoins, while the wallet still holds the old balance; computed afterwards it
    // would count the coins twice.
    SetText(newHaveCoin, std::to_string(stored_value::SaturatingAdd(SaveData::Coin(), getCoin)));
    PayCoins(getCoin);
    SetShown(getCoinParent, true);
    SetShown(coinBonusIcon, true);
}

void Result::RankingPointSet(int win, int getPoint) {
    const bool shown = RankingPointActive(win, getPoint);
    if (shown) SetText(pointText, std::to_string(getPoint) + kRankingPointSuffix);
    SetShown(pointParent, shown);
}

// The fewer points the opponent scored, the better the medal. The limits come from the chosen game
// length: if goldMedal were 5 and silverMedal 10, an opponent on 7 points would mean silver, and
// one on 11 bronze.
void Result::FreeBattleWin(int enemyId) {
    const int opponentPoints = Player2AllPoint();
    const int stored = SaveData::GetFreeBattleMedal(enemyId);
    if (stored > kMedalGold) return;
    const FreeBattleMst& length = MstData::FreeBattleMstAt(SaveData::FreeLastSelectGameTime());
    int medal = kMedalBronze;
    if (opponentPoints <= length.goldMedal)
        medal = kMedalGold;
    else if (opponentPoints <= length.silverMedal)
        medal = kMedalSilver;
    oldMedal = stored;
    nowMedalNum = medal;
    // Only an improvement is stored and announced; winning bronze again with silver on record
    // changes nothing in the save.
    if (stored < medal) {
        SaveData::SetFreeBattleMedal(enemyId, medal);
        platform::Services::Store().Save();
        getMedal = true;
    }
}

// A lost free battle, or a match in neither mode, leaves the footers as the scene has them.
void Result::FooterSet(int win) {
    if (Match().IsBoard()) {
        SetShown(nextLevelButton, false);
        SetShown(freeBattleFooter, false);
        SetShown(battleBoardFooter, true);
    } else if (win == kWon && Match().IsFreeBattle()) {
        SetShown(freeBattleFooter, true);
        SetShown(battleBoardFooter, false);
    }
}

void Result::VideoInit() {
    // Needs coins to pay again, a daily count still below the limit, and the server's consent for
    // this match.
    const bool offered = getCoin > 0 && ServerSave::ResultBoostTodayCount() < ServerSave::ResultBoostTodayLimit() &&
                         ServerSave::IsResultBoostParcentRewardUse();
    SetShown(rewardButton, offered);
    if (offered) SetSprite(rewardVideoIconImage, rewardVideoIconSprite);
}

void Result::VideoShow() {
    // The placement may call back after this scene is gone; the actions then do nothing.
    const platform::Handle<Result> self(this);
    Match().RewardStart(
        [self] {
            // Only raises the flag; the next Update pays, so the dialog and the save are not
            // touched from inside the callback.
            if (self) self->videoShown = true;
        },
        [self] {
            if (self) self->SoundMuteSet();
        },
        [self] {
            if (self) self->VideoCloseAction();
        });
}

void Result::SoundMuteSet() {
    SoundManager::Mute::SetBgm(true);
    SoundManager::Mute::SetSe(true);
}

void Result::VideoCloseAction() { SoundMuteRelease(); }

void Result::SoundMuteRelease() { SoundManager::ConfigSet(); }

void Result::RewardCheck() {
    if (!videoShown) return;
    // Cleared first so that one reward is handled once, even when boostPaid_ then turns it away.
    videoShown = false;
    if (boostPaid_) return;
    boostPaid_ = true;
    GetItem();
}

// Pays getCoin a second time, so a match that gave 378 coins brings 756 in all. The raised daily
// count goes out in the same save as the coins, before the report is attempted.
void Result::GetItem() {
    SaveData::CoinAdd(getCoin);
    stored_value::Raise(ServerSave::ResultBoostTodayCount, ServerSave::SetResultBoostTodayCount);
    platform::Services::Store().Save();
    SetShown(rewardHintDialog, false);
    SetShown(rewardButton, false);
    SetShown(rewardGetDialog, true);
    SetText(rewardGetNumText, std::to_string(getCoin));
    SetSprite(rewardIconImage, rewardIconSprite);
    try {
        QM::GameHistory::InsertVideo(QM::GameHistory::VideoTitleArray[1], kBoostVideoTypeId, 1, 1, 0, 0, 0, "");
    } catch (...) {
        // The coins stay paid; only the report is lost.
        platform::Log::Info("Failed : ResultCoinBoost");
    }
}

// The panel whose index equals win is filled and shown, and the others are hidden: win 0 opens
// panel 0, win 1 panel 1.
void Result::ResultSet(int win, int maxGameCount, int enemyId, const Action& resultEndAction) {
    SetShown(resultDialog, true);
    const std::optional<ResultOnlineData> online = isOnline_ ? Match().OnlineData() : std::nullopt;
    for (std::size_t i = 0; i < resultScores.size(); ++i) {
        ResultScore* panel = resultScores[i].Get();
        if (!panel) continue;
        const bool outcome = static_cast<int>(i) == win;
        panel->GetGameObject().SetActive(outcome);
        if (!outcome) continue;
        if (const ScoreManager* scores = scoreManager.Get())
            panel->ScoreSet(scores->Player1GameScores(), scores->Player2GameScores(), scores->GetPlayerGameCount(true),
                            scores->GetPlayerGameCount(false), maxGameCount);
        else
            panel->ScoreSet({}, {}, 0, 0, maxGameCount);
        if (isOnline_) {
            if (i < playerText.size()) SetText(playerText[i], SaveData::UserName());
            // Without online records the opponent's name is blanked, so no placeholder from the
            // scene remains.
            if (i < enemyText.size()) SetText(enemyText[i], online ? online->enemy.name : std::string());
        }
    }
    if (getMedal) {
        // The cover goes up now and MedalGetCheck removes it just before the pop-up opens.
        SetShown(tapFilter, true);
        StartCoroutine(MedalGetCheck(nowMedalNum, oldMedal));
    }
    // There is no next level past the last CPU in the table. The table must not be empty, since
    // back() needs an entry.
    if (enemyId >= MstData::CpuMsts().back().id) SetShown(nextLevelButton, false);
    if (resultEndAction) resultEndAction();
}

platform::Coroutine Result::MedalGetCheck(int medalNum, int oldMedalNum) {
    co_await platform::WaitForSeconds{kMedalDialogDelay};
    SetShown(tapFilter, false);
    if (medalDialog) medalDialog->MedalGetInitialize(medalNum, oldMedalNum);
}

/*
 * Carries a rally from the shuttle's landing to the next serve or the end of the match.
 * ShuttleFallCheck judges the landing, ShuttleFallConfirm settles the point, and RallyEndWait
 * holds for the line call before RallyEnd branches on BattleTypeSet to score and serve. Online,
 * the landing is sent first and confirmed only once the room relays it. rallyEnd keeps one landing
 * from being judged twice; battleEnd and winNumber_ do the same for the result. Winner numbers are
 * 0 for player 1, 1 for player 2 and 2 for undecided.
 */
#include <algorithm>
#include <exception>
#include <string>

#include "app/TitleManager.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/SceneChange.h"
#include "data/ServerSave.h"
#include "data/SoundManager.h"
#include "data/SoundName.h"
#include "match/controller/GameController.h"
#include "match/racket/Racket.h"
#include "match/result/Result.h"
#include "online/OnlineGameController.h"
#include "online/OnlineManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "server/GameHistory.h"
#include "server/RankingCommunication.h"
#include "services/AdBanner.h"
#include "services/AdInterstitial.h"

namespace {

// An empty handle is skipped, so LineCallInset can switch all four wipes without checking each
// one.
void SetShown(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The history's entry for rings that paid diamonds during the match.
constexpr const char* kDiamondRingTypeName = "ダイアモンドリング";
constexpr int kDiamondRingTypeId = 6;
constexpr int kMaxMedal = 3;

}  // namespace

// ---- landing ----

bool GameController::FallPointIsPlayer1(float z, bool hitIsPlayer1) {
    // Positive z is the opponent's half, so z = 3.2 gives player 1 the point and z = -3.2 does
    // not. At exactly 0 the half decides nothing and the point goes against the side in
    // hitIsPlayer1. A missing shuttle also ends up there, because ShuttleFallCheck then passes a
    // zero position.
    if (z < 0.0f) return false;
    if (z > 0.0f) return true;
    return !hitIsPlayer1;
}

// Turns the point read from the half into the final one. Player 1 hits long: the half gives true,
// the hitter is true and the ball is out, so the result is false. If player 1's ball drops outside
// on player 1's own half, the half already gives false and nothing is flipped.
bool GameController::ConfirmedPointIsPlayer1(bool pointIsPlayer1, bool outCheck, bool netCheck,
                                             bool hitterIsPlayer1) {
    // Only a landing on the receiving half (which would give the hitter the point) can be out;
    // flipping a landing on the hitter's own half would let a short serve score for the server.
    if (outCheck && !netCheck && pointIsPlayer1 == hitterIsPlayer1) return !pointIsPlayer1;
    return pointIsPlayer1;
}

// The shadow follows the shuttle on every call, even after the rally; judging needs rallyEnd still
// false and ShuttleMoveCheck to agree.
void GameController::ShuttleFallCheck() {
    Pieces().ShuttleShadowPosSet();
    platform::Transform* shuttle = GetShuttle();
    const platform::Vector3 position = shuttle ? shuttle->Position() : platform::Vector3{};
    const bool pointIsPlayer1 = FallPointIsPlayer1(position.z, hitIsPlayer1);
    if (rallyEnd || !Pieces().ShuttleMoveCheck()) return;

    const bool netCheck = Pieces().ShuttleIsNet() && !hitCheck;
    const bool outCheck = targetArea.OutCheck(position);
    if (IsOnlineMode()) {
        // rallyEnd stays false on this path; FallHitReceiveRoutine sets it when the opponent's
        // verdict arrives.
        if (nowHitIsPlayer1) {
            // The opponent's device judges a landing of our own shot and relays it.
            platform::Log::Info("相手が打つ球なので何もしない");
            onlineGameController->ShuttleFallCheck(true, false);
            return;
        }
        // Neither device scores before the room has relayed the landing.
        rallyEnd = true;
        // The point goes out as the half gave it, with the out flag beside it. ShuttleFallConfirm
        // does the flip on both devices after the relay, and counts an out by the difference
        // between the two values; a point flipped here would hide that difference.
        FallHitSend(pointIsPlayer1, outCheck, netCheck, position);
        return;
    }
    // Only offline landings are counted here. Online, FallHitReceiveRoutine counts them once the
    // relay is in.
    ++landingCount_;
    rallyEnd = true;
    ShuttleFallConfirm(pointIsPlayer1, outCheck, netCheck, position);
}

void GameController::ShuttleFallConfirm(bool pointIsPlayer1, bool outCheck, bool netCheck,
                                        platform::Vector3 checkPos) {
    Pieces().ShuttleFallEffect();
    // Both devices pass through here for a relayed landing, so each advances ScoreTurn by one.
    // Outgoing shots and landings carry this number.
    if (IsOnlineMode()) ++onlineGameController->ScoreTurn;
    const bool point = ConfirmedPointIsPlayer1(pointIsPlayer1, outCheck, netCheck, nowHitIsPlayer1);
    lastPointIsPlayer1_ = point;
    // The point can only change from true to false when player 1's own shot was out, so the
    // opponent's outs do not raise this count.
    if (point != pointIsPlayer1 && pointIsPlayer1) stored_value::Raise(SaveData::PlayDataOutCount, SaveData::SetPlayDataOutCount);
    StartCoroutine(RallyEndWait(outCheck, netCheck, point, checkPos));
}

// Takes the settled point, not the one read from the half: out together with a player 1 point
// means the opponent's shot went out. Exactly one of the four wipes is on after a call, and the
// other three are switched off in case an earlier call left them showing.
void GameController::LineCallInset(bool outCheck, bool pointIsPlayer1, platform::Vector3 checkPos) {
    // Entry 0 is the colour for a player 1 point and entry 1 for an opponent point; a list too
    // short for the wanted entry falls back to white.
    const platform::Color color =
        fallColors.size() > (pointIsPlayer1 ? 0u : 1u) ? fallColors[pointIsPlayer1 ? 0 : 1] : platform::Color::White();
    for (const auto& sprite : fallShadows)
        if (sprite) sprite->SetColor(color);
    SetShown(wipeIn, pointIsPlayer1 && !outCheck);
    SetShown(wipeOutEnemy, pointIsPlayer1 && outCheck);
    SetShown(wipeInEnemy, !pointIsPlayer1 && !outCheck);
    SetShown(wipeOut, !pointIsPlayer1 && outCheck);
    ShadowFallActive(true);
    if (shuttleFallShadow) {
        platform::Transform& mark = shuttleFallShadow->GetTransform();
        // Only x and z follow the landing. The mark keeps its own height, so it stays on its plane
        // even if checkPos was taken above the floor.
        mark.SetPosition({checkPos.x, mark.Position().y, checkPos.z});
    }
}

platform::Coroutine GameController::RallyEndWait(bool outCheck, bool netCheck, bool pointIsPlayer1,
                                                 platform::Vector3 checkPos) {
    Pieces().ShuttleModelActive(false);
    Pieces().CameraMoveStop();
    // Compared before RallyEnd calls ServeSet, while serverIsPlayer1 still names the server of the
    // rally just played.
    const bool serveChange = pointIsPlayer1 != serverIsPlayer1 && BattleTypeSet != BattleType::Tutorial &&
                             BattleTypeSet != BattleType::BonusMode;
    if (serveEndCheck) Pieces().PointAddeEffect(!outCheck, netCheck, pointIsPlayer1);
    // A line call replaces the serve change pause instead of adding to it: a close landing waits
    // twice kInsetWait whether or not the serve changes. With neither, RallyEnd follows without a
    // wait.
    if (BattleTypeSet != BattleType::Tutorial && targetArea.LineNearCheck(checkPos, kLineNearValue)) {
        LineCallInset(outCheck, pointIsPlayer1, checkPos);
        co_await platform::WaitForSeconds{kInsetWait};
        co_await platform::WaitForSeconds{kInsetWait};
    } else if (serveChange) {
        co_await platform::WaitForSeconds{kServeChangeWait};
    }
    RallyEnd(pointIsPlayer1);
}

// ---- point ----

void GameController::ServiceGetPointCheck(bool pointIsPlayer1) {
    const bool online = IsOnlineMode();
    // Relies on RallyEnd calling this before ServeSet, so the server is the one of the finished
    // rally. Receiving rallies are counted online only; offline just the serves and the points won
    // on them are kept.
    if (serverIsPlayer1) {
        stored_value::Raise(SaveData::PlayDataServeCout, SaveData::SetPlayDataServeCout);
        if (online) stored_value::Raise(SaveData::OnlinePlayDataServeCount, SaveData::SetOnlinePlayDataServeCount);
        if (pointIsPlayer1) {
            stored_value::Raise(SaveData::PlayDataGetPointCoutIsServe, SaveData::SetPlayDataGetPointCoutIsServe);
            if (online)
                stored_value::Raise(SaveData::OnlinePlayDataGetPointCountIsServe, SaveData::SetOnlinePlayDataGetPointCountIsServe);
        }
    } else if (online) {
        stored_value::Raise(SaveData::OnlinePlayDataReceiveCount, SaveData::SetOnlinePlayDataReceiveCount);
        if (pointIsPlayer1)
            stored_value::Raise(SaveData::OnlinePlayDataGetPointCountIsReceive, SaveData::SetOnlinePlayDataGetPointCountIsReceive);
    }
}

void GameController::RallyEnd(bool pointIsPlayer1) {
    if (rallyCount > SaveData::RallyCountMax()) SaveData::SetRallyCountMax(rallyCount);
    if (BattleTypeSet != BattleType::Tutorial && BattleTypeSet != BattleType::BonusMode) {
        // The average is stored as its two parts, the summed rally lengths and the number of
        // rallies, so both must be raised together. Tutorial and bonus rallies stay out of it,
        // though they can still set the longest rally above.
        stored_value::Raise(SaveData::PlayDataRallyAverageCount, SaveData::SetPlayDataRallyAverageCount, rallyCount);
        stored_value::Raise(SaveData::PlayDataRallyCheckCount, SaveData::SetPlayDataRallyCheckCount);
        ServiceGetPointCheck(pointIsPlayer1);
    }
    switch (BattleTypeSet) {
    case BattleType::None:
        if (TrainingCpu()) {
            // The waiting match is never scored: player 1 serves again at once.
            ServeSet(true, false, true);
            if (player1) player1->RallyEndAction();
            if (player2) player2->RallyEndAction();
        } else {
            GameRallyEnd(pointIsPlayer1);
        }
        break;
    case BattleType::FreeBattle:
        GameRallyEnd(pointIsPlayer1);
        break;
    case BattleType::Tutorial: {
        const bool serveStep = Pieces().TutorialCount(pointIsPlayer1);
        ServeSet(serveStep, false, false);
        break;
    }
    case BattleType::BonusMode:
        // Time is checked only when a rally ends, so a rally running at maxPlayTime is played out
        // first. battleEnd is set at once, while the result is set one frame later.
        if (playTime >= maxPlayTime) {
            battleEnd = true;
            StartCoroutine(BonusResultNextFrame());
        } else {
            ServeSet(false, false, false);
        }
        break;
    case BattleType::Board:
        StartCoroutine(BoardRallyEnd(pointIsPlayer1));
        break;
    }
}

platform::Coroutine GameController::BonusResultNextFrame() {
    co_await platform::NextFrame{};
    Pieces().BonusResultSet();
}

void GameController::PointEffects(bool pointIsPlayer1, bool ring) {
    if (pointIsPlayer1) {
        Pieces().UserPointEffe();
        SoundManager::PlaySe(SoundName::Se::SE_PlayerPoint);
        // Rings can pay out only on a player 1 point, and GameRallyEnd asks for them in FreeBattle
        // alone; board matches pass false.
        if (ring && ServerSave::IsDiamondRingParcentPointUse()) DiamondRingIns();
    } else {
        SoundManager::PlaySe(SoundName::Se::SE_EnemyPoint);
    }
}

// The room's last point ends the match before the board counts it: the board, which stays over
// the result, shows the room's final game and games won instead of the point before.
void GameController::ShowServerFinalScore() {
    // The list of games won gives the index of the last game: three entries select index 2 in both
    // score lists. If no game is recorded or a list is too short, the board keeps what it shows.
    const std::vector<bool>* games = Pieces().GameGetIsPlayer1();
    const std::vector<int>& p1 = onlineGameController->player1GameScores;
    const std::vector<int>& p2 = onlineGameController->player2GameScores;
    if (!games || games->empty()) return;
    const std::size_t last = games->size() - 1;
    if (last >= p1.size() || last >= p2.size()) return;
    Pieces().ScoreRestore(static_cast<int>(last), p1[last], p2[last]);
}

void GameController::GameRallyEnd(bool pointIsPlayer1) {
    // ReceiveScoreCheck has already copied the room's final scores and games into the board, so
    // GameEndNumber can name the winner. Adding the point again below would count it twice.
    if (IsOnlineMode() && onlineGameController->ServerResult && Pieces().GameEndNumber() != 2) {
        ShowServerFinalScore();
        Result(Pieces().GameEndNumber());
        return;
    }
    Pieces().AddScoreCheck(pointIsPlayer1, 1);
    const bool gameChange = Pieces().GameGetCheck(false);
    // A finished game ends the match only when GameEndNumber is no longer 2. The deciding point
    // returns here, before the point effects, the ring and the next serve.
    if (gameChange && Pieces().GameEndNumber() != 2) {
        Result(Pieces().GameEndNumber());
        return;
    }
    PointEffects(pointIsPlayer1, BattleTypeSet == BattleType::FreeBattle);
    // The winner of the rally serves next; gameChange tells ServeSet that a new game begins.
    ServeSet(pointIsPlayer1, gameChange, false);
    if (player1) player1->RallyEndAction();
    if (player2) player2->RallyEndAction();
}

platform::Coroutine GameController::BoardRallyEnd(bool pointIsPlayer1) {
    int p1 = 0;
    int p2 = 0;
    Pieces().BoardGetAddAcore(pointIsPlayer1, p1, p2);
    // Must be read before the rally's own point is added, since after that one side is always
    // above zero. With a bonus of 2 for player 1 and a point won by player 1, the board receives 3
    // and 0.
    const bool bonusPaid = p1 > 0 || p2 > 0;
    (pointIsPlayer1 ? p1 : p2) += 1;
    Pieces().AddScoreCheck(p1, p2);
    // 2 stands for undecided and stays unless this point finished a game and GameEndNumber names a
    // winner.
    int end = 2;
    const bool gameChange = Pieces().GameGetCheck(true);
    if (gameChange) end = Pieces().GameEndNumber();
    if (end == 2) {
        PointEffects(pointIsPlayer1, false);
        // A failed mission stops here: no serve is set and neither racket gets its RallyEndAction.
        if (Pieces().BoardMissionFailureCheck()) co_return;
        ServeSet(pointIsPlayer1, gameChange, false);
        if (player1) player1->RallyEndAction();
        if (player2) player2->RallyEndAction();
        co_return;
    }
    if (bonusPaid) co_await platform::WaitForSeconds{kBoardBonusWait};
    GameEnd(end);
}

// ---- match end ----

void GameController::GameEnd(int battleEndNum) { Result(battleEndNum); }

void GameController::Result(int winNumber) {
    // battleEnd alone does not block a result, because BonusMode sets it without touching
    // winNumber_. Once ResultSequence has stored a 0 or 1 beside it, a second call is refused.
    if (battleEnd && winNumber_ != 2) {
        platform::Log::Error("Result: the match has already ended");
        return;
    }
    StartCoroutine(ResultSequence(winNumber));
}

platform::Coroutine GameController::ResultSequence(int winNumber) {
    winNumber_ = winNumber;
    if (player1) player1->GameEndSet();
    if (player2) player2->GameEndSet();
    std::string winnerName = winNumber == 0 ? "You" : "CPU";
    if (IsOnlineMode()) {
        onlineGameController->CallNetworkResult(winNumber);
        // The names of an online match come from the user summaries; a missing summary leaves
        // "You" or "CPU".
        const auto& summary = winNumber == 0 ? OnlineManager::OnlineUserData : OnlineManager::OnlineEnemyData;
        if (summary) winnerName = summary->name;
    }
    ShadowFallActive(false);
    rallyEnd = true;
    battleEnd = true;

    SoundManager::PlayMe(winNumber == 0 ? SoundName::Se::ME_ResultWin : SoundName::Se::ME_ResultLose,
                         kResultJingleVolume);
    Pieces().MatchWonByEffe(winnerName);
    if (BattleTypeSet == BattleType::Board) Pieces().BoardResult(winNumber == 0);

    const int enemyId = player2 ? player2->cpuId : 0;
    // Multiplies the field in place, so the sequence may run only once per match. A value of 3
    // with 40 points becomes 120; a second pass would multiply the 120 again.
    getRankingPoint *= Pieces().Player1AllPoint();
    Pieces().ResultPointSet(winNumber, enemyId, getRankingPoint, IsOnlineMode());
    if (winNumber == 0) {
        if (!IsOnlineMode()) stored_value::Raise(SaveData::PlayDataWinCount, SaveData::SetPlayDataWinCount);
        if (::Result::RankingPointActive(winNumber, getRankingPoint)) RankingCommunication::RankingPointAd(getRankingPoint);
    }
    // Sent before the wait, so the entry does not depend on the result screen having opened.
    SendHistory(winNumber);

    co_await platform::WaitForSeconds{kResultOpenWait};

    resultOpened_ = true;
    // The callback captures this and belongs to the result screen: the rating is checked first,
    // then the online match is wound up.
    Pieces().ResultSet(winNumber, maxGameCount, enemyId, [this, winNumber] {
        Pieces().RateCheck(winNumber);
        if (IsOnlineMode()) onlineGameController->ResultEndAction();
    });
    if (BattleTypeSet == BattleType::Board && winNumber == 0) Pieces().BoardWinResult();
    if (!OnlineManager::OnlineFlg && ServerSave::AdBannerActive() == 2) {
        // A banner that throws is only logged, as the result is already on screen and must not be
        // lost to it.
        try {
            if (AdBanner* banner = AdBanner::Instance()) banner->Show();
        } catch (const std::exception& error) {
            platform::Log::Error(std::string("Error リザルトバナー: ") + error.what());
        }
    }
}

// Joins id, level and skill level with underscores: racket 4 at level 2 with skill level 1 gives
// "4_2_1". The selected number is a master row, so it is turned into an id before the levels are
// looked up.
std::string GameController::UserRacketData() {
    const int id = MstData::RacketIdFromMstNumber(SaveData::SelectRacketNumber());
    return std::to_string(id) + "_" + std::to_string(SaveData::GetRacketLevel(id)) + "_" +
           std::to_string(SaveData::GetRacketSkillLevel(id));
}

// Takes 0 for a win, 1 for a loss and 2 when the pause menu leaves the match. Only board and free
// battles write a match entry; the diamond entry is written in whichever mode paid diamonds.
void GameController::SendHistory(int resultSend) {
    lastHistoryResult_ = resultSend;
    const std::string racket = UserRacketData();
    const int coin = SaveData::Coin();
    const int seconds = static_cast<int>(playTime);
    if (BattleTypeSet == BattleType::Board) {
        QM::GameHistory::InsertBattleBoard(Pieces().BoardId(), resultSend, seconds, SaveData::BattleBoardPlayerLevel(),
                                           coin - oldCoin, coin, racket);
    } else if (BattleTypeSet == BattleType::FreeBattle) {
        const int enemyId = player2 ? player2->cpuId : 0;
        // Sends only the medals gained in this match: 3 stored with 1 before gives 2. A stored
        // value below the old one gives 0 instead of a negative count.
        const int getMedal = std::clamp(SaveData::GetFreeBattleMedal(enemyId) - oldStageMedalSend, 0, kMaxMedal);
        QM::GameHistory::InsertBattleFree(enemyId, resultSend, seconds, SaveData::FreeLastSelectGameTime(),
                                          oldStageMedalSend, getMedal, coin - oldCoin,
                                          coin, racket);
    }
    if (getDiamond != 0) {
        QM::GameHistory::InsertDiamondGet(kDiamondRingTypeName, kDiamondRingTypeId, getDiamond, SaveData::Diamond(), 0,
                                          "");
        // Cleared so that a later call does not report the same diamonds again.
        getDiamond = 0;
    }
}

// ---- buttons ----

void GameController::ThroughInterstitial(std::function<void()> action) {
    // With a placement, Show receives the action and this method does nothing more. Without one,
    // the time scale goes back to 1 before the action runs, since a paused match may have changed
    // it.
    if (AdInterstitial* placement = UseAdInterStitial()) {
        placement->Show(std::move(action));
    } else if (action) {
        platform::Time::SetTimeScale(1.0f);
        action();
    }
}

void GameController::PauseFreeMove() {
    ThroughInterstitial([this] {
        // Part of the deferred action, so the abandoned match is recorded right before the scene
        // changes, not when the button is pressed.
        SendHistory(2);
        if (BattleTypeSet == BattleType::Board)
            BattleBoardMove();
        else
            FreeSelectMove();
    });
}

void GameController::PauseReset() {
    ThroughInterstitial([this] {
        SendHistory(2);
        SceneReset();
    });
}

void GameController::PauseTitle() {
    ThroughInterstitial([this] {
        SendHistory(2);
        TitleMove();
    });
}

void GameController::NextLevel() {
    ThroughInterstitial([this] {
        if (BattleTypeSet == BattleType::FreeBattle) {
            const int rows = static_cast<int>(MstData::CpuMsts().size());
            // Stays on the last opponent when there is no next one: with 20 rows, 19 + 1 is held
            // at 19. The inner max keeps the upper bound at 0 for an empty table, because
            // std::clamp needs its low bound not to exceed the high one.
            SaveData::SetFreeLastSelectNumber(std::clamp(SaveData::FreeLastSelectNumber() + 1, 0, std::max(0, rows - 1)));
        }
        SceneReset();
    });
}

void GameController::RetryButton() {
    // No history is sent here, unlike PauseReset: ResultSequence writes the entry of a finished
    // match before its result opens.
    ThroughInterstitial([this] { SceneReset(); });
}

void GameController::BackButton() {
    ThroughInterstitial([] {
        SceneChange::FadeInOut(BattleTypeSet == BattleType::Board ? SceneName::BattleBoard : SceneName::FreeBattle);
    });
}

void GameController::TitleButton() {
    ThroughInterstitial([] { SceneChange::FadeInOut(SceneName::Title); });
}

void GameController::OnlineSetUpButton() {
    platform::Log::Error("DisconnectButtonを使うように変更");
    ThroughInterstitial([] { SceneChange::FadeInOut(SceneName::OnlineSetUp); });
}

void GameController::TutorialEnd() {
    // The saved values are written only the first time; replaying the tutorial leaves them alone
    // but still sets TutorialBackFlg.
    if (SaveData::TutorialEnd() != 1) {
        SaveData::SetTutorialStatusNum(100);
        SaveData::SetTutorialEnd(1);
    }
    TitleManager::TutorialBackFlg = true;
    SceneChange::FadeInOut(SceneName::Title);
}

void GameController::SceneReset() {
    if (BattleTypeSet == BattleType::FreeBattle) {
        // Counts the match about to start, so retries, pause resets and the next level all add
        // one.
        stored_value::Raise(SaveData::FreeBattleCount, SaveData::SetFreeBattleCount);
        stored_value::Raise(SaveData::DailyFreeBattleCount, SaveData::SetDailyFreeBattleCount);
    }
    stored_value::Raise(SaveData::BattleAllCount, SaveData::SetBattleAllCount);
    SceneChange::FadeInOut(std::string_view("Game"));
}

void GameController::FreeSelectMove() {
    // Set here as well because the interstitial path of ThroughInterstitial does not restore the
    // time scale itself.
    platform::Time::SetTimeScale(1.0f);
    SceneChange::FadeInOut(SceneName::FreeBattle);
}

void GameController::BattleBoardMove() {
    platform::Time::SetTimeScale(1.0f);
    SceneChange::FadeInOut(SceneName::BattleBoard);
}

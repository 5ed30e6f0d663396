/*
 * Passes the match controller's calls on to the scene's real pieces: shuttle, scoreboard, camera,
 * effects, result dialogs and mode managers. The pieces are reached through links that may be
 * null; a call to a missing piece does nothing or gives a neutral answer, so a scene can run with
 * only some of them. A few answers come from static values or shared instances instead and do not
 * depend on the links. The match's state stays in the pieces, and some calls hand out pointers
 * straight into it.
 */
#include "match/controller/MatchScenePieces.h"

#include <utility>

#include "match/modes/BoardManager.h"
#include "match/modes/BonusModePlayManager.h"
#include "match/modes/BonusResult.h"
#include "match/court/CameraMove.h"
#include "match/controller/GameController.h"
#include "match/court/PlayEffect.h"
#include "match/result/Result.h"
#include "match/controller/ScoreManager.h"
#include "match/shuttle/Shuttle.h"
#include "match/court/StageEffect.h"
#include "match/modes/TutorialManager.h"
#include "online/OnlineGameController.h"
#include "online/OnlineManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "services/AdReward.h"
#include "services/ReviewManager.h"

// The transform belongs to the shuttle, so the pointer is good only as long as the shuttle is.
platform::Transform* MatchScenePieces::ShuttleTransform() { return shuttle ? &shuttle->GetTransform() : nullptr; }

void MatchScenePieces::ShuttleInitialize() {
    if (shuttle) shuttle->Initialize();
}

void MatchScenePieces::ShuttleServeSet(platform::Vector3 servePos) {
    if (shuttle) shuttle->ServeSet(servePos);
}

void MatchScenePieces::ShuttleMoveStart(bool isServe) {
    if (shuttle) shuttle->MoveStart(isServe);
}

void MatchScenePieces::ShuttleUpdate() {
    if (shuttle) shuttle->ShuttleUpdate();
}

// Without a shuttle the answer is false, the same as for one that is still in flight.
bool MatchScenePieces::ShuttleMoveCheck() { return shuttle && shuttle->ShuttleMoveCheck(); }

void MatchScenePieces::ShuttleShadowPosSet() {
    if (shuttle) shuttle->ShadowPosSet();
}

void MatchScenePieces::ShuttleHitCheckActive(bool hitCheck) {
    if (shuttle) shuttle->HitCheckActive(hitCheck);
}

bool MatchScenePieces::ShuttleIsNet() { return shuttle && shuttle->IsNet(); }

void MatchScenePieces::ShuttleStop() {
    if (shuttle) shuttle->SetMoveCheck(false);
}

// The model is a link of its own and can be missing while the shuttle is there, so both are
// tested.
void MatchScenePieces::ShuttleModelActive(bool active) {
    if (shuttle && shuttle->shuttleModel) shuttle->shuttleModel->GetGameObject().SetActive(active);
}

void MatchScenePieces::ShuttleHitTypeCount() {
    if (shuttle) shuttle->ShuttleHitTypeCount();
}

// Read from a static value, so the answer is the same with or without any linked piece.
bool MatchScenePieces::OnlineFlg() const { return OnlineManager::OnlineFlg; }

bool MatchScenePieces::IsDebug() const { return GameController::IsDebug; }

bool MatchScenePieces::HitDataCountCheck() const { return gameController && gameController->HitDataCountCheck(); }

// The count is kept by the online coordinator. Without an instance of it the smash is not counted
// anywhere.
void MatchScenePieces::OnlineSmashCountAdd() {
    if (OnlineGameController* coordinator = OnlineGameController::Instance()) ++coordinator->SmashCount;
}

void MatchScenePieces::ScoreInitialize(int pointCount, int maxGameCount) {
    if (scoreManager) scoreManager->Initialize(pointCount, maxGameCount);
}

int MatchScenePieces::Player1Score() { return scoreManager ? scoreManager->Player1Score() : 0; }

int MatchScenePieces::Player2Score() { return scoreManager ? scoreManager->Player2Score() : 0; }

int MatchScenePieces::NowGame() { return scoreManager ? scoreManager->NowGame() : 0; }

int MatchScenePieces::GetPlayerGameCount(bool player1) {
    return scoreManager ? scoreManager->GetPlayerGameCount(player1) : 0;
}

// Gives the address of the scoreboard's own list, not a copy: what the caller writes through it
// changes the scoreboard's data, and callers must test for null.
std::vector<int>* MatchScenePieces::Player1GameScores() {
    return scoreManager ? &scoreManager->Player1GameScores() : nullptr;
}

std::vector<int>* MatchScenePieces::Player2GameScores() {
    return scoreManager ? &scoreManager->Player2GameScores() : nullptr;
}

void MatchScenePieces::CameraUpdate() {
    if (cameraMove) cameraMove->CameraUpdate();
}

void MatchScenePieces::CameraMoveStart(platform::Vector3 toMovePos, bool centerBack) {
    if (cameraMove) cameraMove->MoveStart(toMovePos, centerBack);
}

void MatchScenePieces::GameStartEffe(const std::string& cpuText, const std::string& gameTimeText) {
    if (playEffect) playEffect->GameStartEffe(cpuText, gameTimeText);
}

void MatchScenePieces::ServeChangeEffe() {
    if (playEffect) playEffect->ServeChangeEffe();
}

void MatchScenePieces::GameWonByEffe(const std::string& name) {
    if (playEffect) playEffect->GameWonByEffe(name);
}

void MatchScenePieces::DeuceEffe() {
    if (playEffect) playEffect->DeuceEffe();
}

void MatchScenePieces::MatchPointEffe() {
    if (playEffect) playEffect->MatchPointEffe();
}

void MatchScenePieces::GamePointEffe() {
    if (playEffect) playEffect->GamePointEffe();
}

void MatchScenePieces::ChangeEndEffe() {
    if (playEffect) playEffect->ChangeEndEffe();
}

void MatchScenePieces::RacketHitEffe(bool isPlayer1) {
    if (playEffect) playEffect->RacketHitEffe(isPlayer1);
}

// The serve marker belongs to stageEffect while the banners and the racket hit go to playEffect;
// each link is tested by itself, so either can be missing.
void MatchScenePieces::ServeEffect(bool serveIsRight, bool serverIsPlayer1) {
    if (stageEffect) stageEffect->ServeEffect(serveIsRight, serverIsPlayer1);
}

// Only raises the flag; no call here lowers it again.
void MatchScenePieces::StageEffectServeHit() {
    if (stageEffect) stageEffect->SetServeHit(true);
}

void MatchScenePieces::StageEffectTutorialMode(bool tutorial) {
    if (stageEffect) stageEffect->tutorialMode = tutorial;
}

// Without a placement all three actions are dropped unrun, so a step that must happen in any case
// cannot rely on the close action.
void MatchScenePieces::RewardStart(std::function<void()> reward, std::function<void()> start,
                                   std::function<void()> close) {
    if (AdReward* placement = AdReward::Instance()) {
        placement->RewardStart(std::move(reward), std::move(start), std::move(close));
    }
}

void MatchScenePieces::ShuttleFallEffect() {
    if (shuttle) shuttle->FallEffect();
}

// The type of the first argument picks the overload: AddScoreCheck(true, 1) gives one point to
// player 1, while AddScoreCheck(1, 0) names the points of both sides. Passing an int for the side
// would select the other one.
void MatchScenePieces::AddScoreCheck(bool pointIsPlayer1, int addPoint) {
    if (scoreManager) scoreManager->AddScoreCheck(pointIsPlayer1, addPoint);
}

void MatchScenePieces::AddScoreCheck(int player1AddPoint, int player2AddPoint) {
    if (scoreManager) scoreManager->AddScoreCheck(player1AddPoint, player2AddPoint);
}

bool MatchScenePieces::GameGetCheck(bool gimmick) { return scoreManager && scoreManager->GameGetCheck(gimmick); }

// The fallback is 2, not decided; a 0 here would read as a match won by player 1.
int MatchScenePieces::GameEndNumber() { return scoreManager ? scoreManager->GameEndNumber() : 2; }

std::vector<bool>* MatchScenePieces::GameGetIsPlayer1() {
    return scoreManager ? &scoreManager->GameGetIsPlayer1 : nullptr;
}

// The three numbers are stored before the texts are refreshed, so the refresh runs on the restored
// values. The lists of finished games are not touched here; they are reached through
// Player1GameScores, Player2GameScores and GameGetIsPlayer1.
void MatchScenePieces::ScoreRestore(int nowGame, int player1Score, int player2Score) {
    if (!scoreManager) return;
    scoreManager->SetNowGame(nowGame);
    scoreManager->SetPlayer1Score(player1Score);
    scoreManager->SetPlayer2Score(player2Score);
    scoreManager->ScoreTextSet();
    scoreManager->GameTextSet();
    scoreManager->GameOldTextSet();
}

int MatchScenePieces::Player1AllPoint() { return scoreManager ? scoreManager->Player1AllPoint() : 0; }

void MatchScenePieces::CameraMoveStop() {
    if (cameraMove) cameraMove->MoveStop();
}

void MatchScenePieces::UserPointEffe() {
    if (playEffect) playEffect->UserPointEffe();
}

void MatchScenePieces::MatchWonByEffe(const std::string& name) {
    if (playEffect) playEffect->MatchWonByEffe(name);
}

void MatchScenePieces::PointAddeEffect(bool inCheck, bool netCheck, bool pointIsPlayer1) {
    if (stageEffect) stageEffect->PointAddeEffect(inCheck, netCheck, pointIsPlayer1);
}

void MatchScenePieces::ResultPointSet(int win, int enemyId, int getPoint, bool isOnline) {
    if (result) result->ResultPointSet(win, enemyId, getPoint, isOnline);
}

// With a dialog, endAction is handed to it. Without one it runs at once, so a caller waiting for
// it still goes on. It is tested first because calling an empty std::function throws.
void MatchScenePieces::ResultSet(int win, int maxGameCount, int enemyId, std::function<void()> endAction) {
    if (result)
        result->ResultSet(win, maxGameCount, enemyId, endAction);
    else if (endAction)
        endAction();
}

void MatchScenePieces::RateCheck(int winNumber) {
    if (reviewManager) reviewManager->RateCheck(winNumber);
}

// The rally is judged first and the step read afterwards, because judging can move the tutorial
// on: the answer is about the step that comes next, not the one just played.
bool MatchScenePieces::TutorialCount(bool pointIsPlayer1) {
    if (!tutorialManager) return false;
    tutorialManager->TutorialCount(pointIsPlayer1);
    return tutorialManager->NowTutorialType() == TutorialManager::TutorialType::Serve;
}

// The dialog opens even without a bonus manager and then shows the score 0.
void MatchScenePieces::BonusResultSet() {
    if (bonusResult) bonusResult->ResultSet(bonusModePlayManager ? bonusModePlayManager->nowScore : 0);
}

// Both outputs are cleared first, so without a board the caller gets 0 and 0 and not what its
// variables held before.
void MatchScenePieces::BoardGetAddAcore(bool pointIsPlayer1, int& player1Add, int& player2Add) {
    player1Add = 0;
    player2Add = 0;
    if (boardManager) boardManager->GetAddAcore(pointIsPlayer1, player1Add, player2Add);
}

bool MatchScenePieces::BoardMissionFailureCheck() { return boardManager && boardManager->MissionFailureCheck(); }

// Result runs after a win and a loss alike; the experience is added only when player 1 won, and
// after Result.
void MatchScenePieces::BoardResult(bool player1Won) {
    if (!boardManager) return;
    boardManager->Result();
    if (player1Won) boardManager->ExpAdd();
}

void MatchScenePieces::BoardWinResult() {
    if (boardManager) boardManager->WinResult();
}

// A static value, so a stage id is returned even when no board manager is linked.
int MatchScenePieces::BoardId() { return BoardManager::BoardId; }

// Asks for the step the tutorial starts with, a static value that can be read without a manager;
// TutorialCount asks for the current step instead.
bool MatchScenePieces::TutorialStartsWithServe() {
    return TutorialManager::StartTutorialType == TutorialManager::TutorialType::Serve;
}

// Without a tutorial manager endAction is not run, unlike in ResultSet.
void MatchScenePieces::TutorialStart(std::function<void()> endAction) {
    if (tutorialManager) tutorialManager->TutorialStart(std::move(endAction));
}

void MatchScenePieces::BonusModeStartSet() {
    if (bonusModePlayManager) bonusModePlayManager->BonusModeStartSet();
}

// False means there is no board and nothing was set, so the caller's own rules stay in force.
bool MatchScenePieces::BoardInitialize(int& pointCount, int& maxGameCount, int& cpuId) {
    if (!boardManager) return false;
    // The stage's rules reach the controller through its link; these are the same fields.
    (void)pointCount, (void)maxGameCount;
    // pointCount and maxGameCount are not written through the references, so a caller passing
    // variables other than the controller's fields finds them unchanged.
    boardManager->Initialize(false, cpuId);
    return true;
}

void MatchScenePieces::BoardUpdate() {
    if (boardManager) boardManager->BoardUpdate();
}

// Does nothing without a board manager, so the call needs no test of the match mode before it.
void MatchScenePieces::BoardStartCheck() {
    if (boardManager) boardManager->StartCheck();
}

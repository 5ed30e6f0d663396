#pragma once

#include "match/result/GameResultMatchLink.h"
#include "match/controller/MatchPieces.h"
#include "match/shuttle/ShuttleMatchLink.h"
#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "platform/Component.h"

class BoardManager;
class BonusModePlayManager;
class BonusResult;
class CameraMove;
class GameController;
class PlayEffect;
class Result;
class ReviewManager;
class ScoreManager;
class Shuttle;
class StageEffect;
class TutorialManager;
namespace platform {
class PhysicsWorld;
}

// The match scene's own pieces behind the controller's calls: the shuttle and the solver it
// flies by, the scoreboard, the camera rig, the banners and the court markers. It also tells
// the shuttle what it asks of the match (online play, the debug switch, counted hits). Pieces
// still missing keep the defaults of MatchPieces; an absent reference skips its calls.
class MatchScenePieces : public platform::Component, public MatchPieces, public ShuttleMatchLink {
public:
    GameController* gameController = nullptr;
    Shuttle* shuttle = nullptr;
    ScoreManager* scoreManager = nullptr;
    CameraMove* cameraMove = nullptr;
    PlayEffect* playEffect = nullptr;
    StageEffect* stageEffect = nullptr;
    Result* result = nullptr;
    ReviewManager* reviewManager = nullptr;
    // The mode managers; only the current mode's is set.
    BoardManager* boardManager = nullptr;
    TutorialManager* tutorialManager = nullptr;
    BonusModePlayManager* bonusModePlayManager = nullptr;
    BonusResult* bonusResult = nullptr;
    // What the result dialog reads of this match.
    GameResultMatchLink resultLink;
    ShuttleTrajectoryPrediction solver{ShuttleTrajectorySettings::MatchScene()};
    // The scene's physics, against which the player's swipe is cast.
    platform::PhysicsWorld* physicsWorld = nullptr;

    platform::Transform* ShuttleTransform() override;
    void ShuttleInitialize() override;
    void ShuttleServeSet(platform::Vector3 servePos) override;
    void ShuttleMoveStart(bool isServe) override;
    void ShuttleUpdate() override;
    bool ShuttleMoveCheck() override;
    void ShuttleShadowPosSet() override;
    void ShuttleHitCheckActive(bool hitCheck) override;
    bool ShuttleIsNet() override;
    void ShuttleStop() override;
    void ShuttleModelActive(bool active) override;
    void ShuttleHitTypeCount() override;
    void ShuttleFallEffect() override;

    void ScoreInitialize(int pointCount, int maxGameCount) override;
    int Player1Score() override;
    int Player2Score() override;
    int NowGame() override;
    int GetPlayerGameCount(bool player1) override;
    std::vector<int>* Player1GameScores() override;
    std::vector<int>* Player2GameScores() override;
    void AddScoreCheck(bool pointIsPlayer1, int addPoint) override;
    void AddScoreCheck(int player1AddPoint, int player2AddPoint) override;
    bool GameGetCheck(bool gimmick) override;
    int GameEndNumber() override;
    int Player1AllPoint() override;
    std::vector<bool>* GameGetIsPlayer1() override;
    void ScoreRestore(int nowGame, int player1Score, int player2Score) override;

    void CameraUpdate() override;
    void CameraMoveStart(platform::Vector3 toMovePos, bool centerBack) override;
    void CameraMoveStop() override;

    void GameStartEffe(const std::string& cpuText, const std::string& gameTimeText) override;
    void ServeChangeEffe() override;
    void GameWonByEffe(const std::string& name) override;
    void DeuceEffe() override;
    void MatchPointEffe() override;
    void GamePointEffe() override;
    void ChangeEndEffe() override;
    void UserPointEffe() override;
    void MatchWonByEffe(const std::string& name) override;
    void PointAddeEffect(bool inCheck, bool netCheck, bool pointIsPlayer1) override;
    void RacketHitEffe(bool isPlayer1) override;
    void ServeEffect(bool serveIsRight, bool serverIsPlayer1) override;
    void StageEffectServeHit() override;
    void StageEffectTutorialMode(bool tutorial) override;

    // The scene's reward-video placement (AdReward::Instance), when there is one.
    void RewardStart(std::function<void()> reward, std::function<void()> start, std::function<void()> close) override;

    void ResultPointSet(int win, int enemyId, int getPoint, bool isOnline) override;
    void ResultSet(int win, int maxGameCount, int enemyId, std::function<void()> endAction) override;
    void RateCheck(int winNumber) override;

    bool TutorialCount(bool pointIsPlayer1) override;
    void BonusResultSet() override;
    void BoardGetAddAcore(bool pointIsPlayer1, int& player1Add, int& player2Add) override;
    bool BoardMissionFailureCheck() override;
    void BoardResult(bool player1Won) override;
    void BoardWinResult() override;
    int BoardId() override;
    bool TutorialStartsWithServe() override;
    void TutorialStart(std::function<void()> endAction) override;
    void BonusModeStartSet() override;
    bool BoardInitialize(int& pointCount, int& maxGameCount, int& cpuId) override;
    void BoardUpdate() override;
    void BoardStartCheck() override;

    bool OnlineFlg() const override;
    bool IsDebug() const override;
    bool HitDataCountCheck() const override;
    void OnlineSmashCountAdd() override;
};

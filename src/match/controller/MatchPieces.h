#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Vector.h"

namespace platform {
class Transform;
}

// The match controller's calls into the pieces it drives: the shuttle, the scoreboard, the
// camera rig, the banners and court effects, the reward video and the tutorial, bonus-stage
// and battle-board managers. Each call is named after the piece's own operation. The match
// scene answers them with its real pieces (MatchScenePieces); tests record them. The defaults
// are what a match does without the piece: nothing happens and the scores read 0.
class MatchPieces {
public:
    virtual ~MatchPieces() = default;

    // ---- Shuttle ----
    // The shuttle's transform (its position drives the turn and the rings); null without one.
    virtual platform::Transform* ShuttleTransform() { return nullptr; }
    virtual void ShuttleInitialize() {}
    virtual void ShuttleServeSet(platform::Vector3 servePos) { (void)servePos; }
    virtual void ShuttleMoveStart(bool isServe) { (void)isServe; }
    virtual void ShuttleUpdate() {}
    // True once the shuttle is down (on the floor or at the end of its path).
    virtual bool ShuttleMoveCheck() { return false; }
    virtual void ShuttleShadowPosSet() {}
    virtual void ShuttleHitCheckActive(bool hitCheck) { (void)hitCheck; }
    virtual bool ShuttleIsNet() { return false; }
    // Stops the flight (the shuttle's moveCheck off).
    virtual void ShuttleStop() {}
    virtual void ShuttleModelActive(bool active) { (void)active; }
    virtual void ShuttleHitTypeCount() {}
    virtual void ShuttleFallEffect() {}

    // ---- ScoreManager ----
    virtual void ScoreInitialize(int pointCount, int maxGameCount) { (void)pointCount, (void)maxGameCount; }
    virtual int Player1Score() { return 0; }
    virtual int Player2Score() { return 0; }
    virtual int NowGame() { return 0; }
    virtual int GetPlayerGameCount(bool player1) { return (void)player1, 0; }
    // The scoreboard's per-game lists, which online play shares; null without a scoreboard.
    virtual std::vector<int>* Player1GameScores() { return nullptr; }
    virtual std::vector<int>* Player2GameScores() { return nullptr; }
    virtual void AddScoreCheck(bool pointIsPlayer1, int addPoint) { (void)pointIsPlayer1, (void)addPoint; }
    virtual void AddScoreCheck(int player1AddPoint, int player2AddPoint) { (void)player1AddPoint, (void)player2AddPoint; }
    // True when the point just added won a game; the cap is 99 with gimmicks, else 30.
    virtual bool GameGetCheck(bool gimmick) { return (void)gimmick, false; }
    // 0 player 1 won the match, 1 player 2 won, 2 not decided.
    virtual int GameEndNumber() { return 2; }
    virtual int Player1AllPoint() { return 0; }
    // The winner of each finished game, which online play replaces from the server's lists;
    // null without a scoreboard.
    virtual std::vector<bool>* GameGetIsPlayer1() { return nullptr; }
    // A restored match: the running game and its points, and every score text refreshed.
    virtual void ScoreRestore(int nowGame, int player1Score, int player2Score) {
        (void)nowGame, (void)player1Score, (void)player2Score;
    }

    // ---- CameraMove ----
    virtual void CameraUpdate() {}
    virtual void CameraMoveStart(platform::Vector3 toMovePos, bool centerBack) { (void)toMovePos, (void)centerBack; }
    virtual void CameraMoveStop() {}

    // ---- PlayEffect and StageEffect ----
    virtual void GameStartEffe(const std::string& cpuText, const std::string& gameTimeText) {
        (void)cpuText, (void)gameTimeText;
    }
    virtual void ServeChangeEffe() {}
    virtual void GameWonByEffe(const std::string& name) { (void)name; }
    virtual void DeuceEffe() {}
    virtual void MatchPointEffe() {}
    virtual void GamePointEffe() {}
    virtual void ChangeEndEffe() {}
    virtual void UserPointEffe() {}
    virtual void MatchWonByEffe(const std::string& name) { (void)name; }
    // The landing marker of a rally's point.
    virtual void PointAddeEffect(bool inCheck, bool netCheck, bool pointIsPlayer1) {
        (void)inCheck, (void)netCheck, (void)pointIsPlayer1;
    }
    virtual void RacketHitEffe(bool isPlayer1) { (void)isPlayer1; }
    virtual void ServeEffect(bool serveIsRight, bool serverIsPlayer1) { (void)serveIsRight, (void)serverIsPlayer1; }
    // The court effects' serveHit flag.
    virtual void StageEffectServeHit() {}
    // The tutorial's CPU serves show no serve marker.
    virtual void StageEffectTutorialMode(bool tutorial) { (void)tutorial; }

    // ---- AdReward ----
    // Starts a reward video; without a placement no video plays and no action runs.
    virtual void RewardStart(std::function<void()> reward, std::function<void()> start, std::function<void()> close) {
        (void)reward, (void)start, (void)close;
    }

    // ---- Result ----
    // Pays the match once it is decided (win 0 player 1 won, 1 player 2 won).
    virtual void ResultPointSet(int win, int enemyId, int getPoint, bool isOnline) {
        (void)win, (void)enemyId, (void)getPoint, (void)isOnline;
    }
    // Opens the result dialog; endAction runs when it has opened (without a dialog: at once).
    virtual void ResultSet(int win, int maxGameCount, int enemyId, std::function<void()> endAction) {
        (void)win, (void)maxGameCount, (void)enemyId;
        if (endAction) endAction();
    }

    // ---- ReviewManager ----
    virtual void RateCheck(int winNumber) { (void)winNumber; }

    // ---- TutorialManager, BonusModePlayManager, BoardManager ----
    // Judges the tutorial step at a rally's end; true when the step now current is the serve.
    virtual bool TutorialCount(bool pointIsPlayer1) { return (void)pointIsPlayer1, false; }
    // Opens the bonus stage's result with its score.
    virtual void BonusResultSet() {}
    // The gimmicks' bonus points of a board rally for each side.
    virtual void BoardGetAddAcore(bool pointIsPlayer1, int& player1Add, int& player2Add) {
        (void)pointIsPlayer1, player1Add = 0, player2Add = 0;
    }
    // True when the board mission's time has run out (the match then already ends as a loss).
    virtual bool BoardMissionFailureCheck() { return false; }
    // The board's part of the match end: hides the mission panels and adds the stage's
    // experience when player 1 won.
    virtual void BoardResult(bool player1Won) { (void)player1Won; }
    virtual void BoardWinResult() {}
    // The board's stage and the player's level, for the play history.
    virtual int BoardId() { return 1; }
    // The tutorial's first step is the serve (the player then serves first).
    virtual bool TutorialStartsWithServe() { return false; }
    virtual void TutorialStart(std::function<void()> endAction) { (void)endAction; }
    virtual void BonusModeStartSet() {}
    // Sets the board stage's rules and CPU on the controller's fields; true when it did.
    virtual bool BoardInitialize(int& pointCount, int& maxGameCount, int& cpuId) {
        return (void)pointCount, (void)maxGameCount, (void)cpuId, false;
    }
    virtual void BoardUpdate() {}
    virtual void BoardStartCheck() {}
};

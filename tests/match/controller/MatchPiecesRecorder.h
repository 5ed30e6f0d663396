/*
 * Answers the match controller's questions from values a test sets and keeps what the controller
 * reports. Reports are appended to vectors or counted, while queries return public fields that
 * hold until the test changes them. Apart from adding points to the two running scores, no score
 * rule or shuttle flight is worked out here, so the test itself has to say when the shuttle has
 * landed and who has won.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "match/controller/MatchPieces.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

// Stands in for the match pieces the controller calls: a shuttle that is an object the test
// moves, a scoreboard whose scores the test sets, and a journal of every banner and effect.
class MatchPiecesRecorder : public MatchPieces {
public:
    // The object is made on first use and the same one is returned afterwards. The pointer isn't
    // cleared when the host restarts, so a test that restarts it needs a new recorder.
    platform::Transform* ShuttleTransform() override {
        if (!shuttle) shuttle = platform::GameObject::Create("Shuttle");
        return &shuttle->GetTransform();
    }
    void ShuttleServeSet(platform::Vector3 servePos) override {
        // The object really moves, so code that reads the shuttle's transform after a serve set-up
        // sees the serve position.
        ShuttleTransform()->SetPosition(servePos);
        servePositions.push_back(servePos);
    }
    void ShuttleMoveStart(bool isServe) override { moveStarts.push_back(isServe); }
    bool ShuttleMoveCheck() override { return landed; }
    // The second flag stays on once set, so a test can tell that the zone was active at some
    // moment even if it is off again when checked.
    void ShuttleHitCheckActive(bool hitCheck) override { hitZone = hitCheck, hitZoneEverOn |= hitCheck; }
    bool ShuttleIsNet() override { return isNet; }
    void ShuttleHitTypeCount() override { ++hitTypeCounts; }

    void ScoreInitialize(int pointCount, int maxGameCount) override {
        scoreRules = {pointCount, maxGameCount};
    }
    int Player1Score() override { return p1; }
    int Player2Score() override { return p2; }
    int NowGame() override { return nowGame; }
    int GetPlayerGameCount(bool player1) override { return player1 ? p1Games : p2Games; }

    void AddScoreCheck(bool pointIsPlayer1, int addPoint) override {
        // The side is noted even when addPoint is 0, so the length of points is the number of
        // calls and not the sum of the scores.
        points.push_back(pointIsPlayer1);
        (pointIsPlayer1 ? p1 : p2) += addPoint;
    }
    // The point just added wins the match when gameEnd is set to a winner.
    bool GameGetCheck(bool) override { return gameEnd != 2; }
    int GameEndNumber() override { return gameEnd; }
    int Player1AllPoint() override { return allPoint; }
    void ResultPointSet(int win, int, int getPoint, bool) override { paid.push_back({win, getPoint}); }
    void ResultSet(int win, int, int, std::function<void()> endAction) override {
        opened.push_back(win);
        // The end action runs at once, with no result screen to wait for. The test guards against
        // an empty function, since calling one throws std::bad_function_call.
        if (endAction) endAction();
    }

    void BonusResultSet() override { ++bonusResults; }
    bool TutorialCount(bool pointIsPlayer1) override {
        tutorialCounts.push_back(pointIsPlayer1);
        // The same flag answers TutorialStartsWithServe, so setting it changes both the start of a
        // tutorial and the reply to each counted point.
        return tutorialServe;
    }
    void BoardGetAddAcore(bool, int& player1Add, int& player2Add) override {
        player1Add = boardBonus.first, player2Add = boardBonus.second;
    }

    void CameraMoveStart(platform::Vector3 toMovePos, bool) override { cameraTargets.push_back(toMovePos); }

    // The second text is dropped, so Shown can find only the CPU text of this banner.
    void GameStartEffe(const std::string& cpuText, const std::string&) override { banners.push_back(cpuText); }
    void ServeChangeEffe() override { banners.push_back("ServeChange"); }
    void GameWonByEffe(const std::string& name) override { banners.push_back("GameWonBy " + name); }
    void DeuceEffe() override { banners.push_back("Deuce"); }
    void MatchPointEffe() override { banners.push_back("MatchPoint"); }
    void GamePointEffe() override { banners.push_back("GamePoint"); }
    void ChangeEndEffe() override { banners.push_back("ChangeEnd"); }
    void RacketHitEffe(bool isPlayer1) override { banners.push_back(isPlayer1 ? "Hit1" : "Hit2"); }

    void RewardStart(std::function<void()> reward, std::function<void()> start, std::function<void()> close) override {
        // The three callbacks are stored and not run: the test calls them to play the parts of an
        // advert. A later RewardStart replaces them.
        rewardAction = std::move(reward);
        startAction = std::move(start);
        closeAction = std::move(close);
    }
    bool TutorialStartsWithServe() override { return tutorialServe; }

    // Compares the whole text and looks at everything since the recorder was made, so a game win
    // is found only with the winner's name after "GameWonBy ".
    bool Shown(const std::string& banner) const {
        for (const auto& b : banners)
            if (b == banner) return true;
        return false;
    }

    platform::GameObject* shuttle = nullptr;
    std::vector<platform::Vector3> servePositions;
    std::vector<bool> moveStarts;
    bool landed = false;
    bool hitZone = false;
    bool hitZoneEverOn = false;
    bool isNet = false;
    int hitTypeCounts = 0;
    std::vector<int> scoreRules;
    int p1 = 0, p2 = 0, nowGame = 0, p1Games = 0, p2Games = 0;
    std::vector<platform::Vector3> cameraTargets;
    std::vector<std::string> banners;
    std::function<void()> rewardAction, startAction, closeAction;
    bool tutorialServe = false;
    std::vector<bool> points;
    // 2 means nobody has won, which keeps GameGetCheck false. Any other value makes each added
    // point a winning one.
    int gameEnd = 2;
    int allPoint = 0;
    std::vector<std::pair<int, int>> paid;  // (win, ranking points)
    std::vector<int> opened;
    int bonusResults = 0;
    std::vector<bool> tutorialCounts;
    std::pair<int, int> boardBonus{0, 0};
};

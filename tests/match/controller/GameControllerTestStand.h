#pragma once

#include "app/MainScene.h"
#include "match/controller/GameController.h"
#include "match/controller/GameScene.h"
#include "match/controller/MatchPiecesRecorder.h"
#include "support/HostTestFixture.h"

// The match scene built on the test's host, with the pieces not yet in the tree recorded.
class GameControllerTest : public HostTestFixture {
protected:
    // Builds the scene for the mode; the controller starts in the first frame.
    GameController& StartMatch(GameController::BattleType mode) {
        GameController::BattleTypeSet = mode;
        MainScene::Build();  // the application root, as in the game (the ad placements use it)
        controller = GameScene::Build();
        controller->pieces = &pieces;
        Step();
        return *controller;
    }
    // Seconds of game time until the serve in preparation becomes playable (-1 when it does
    // not within 10 s), counted from now.
    double SecondsUntilServe() {
        for (int frame = 1; frame <= 600; ++frame) {
            Step();
            if (!controller->rallyEnd) return frame * FrameTime;
        }
        return -1.0;
    }

    MatchPiecesRecorder pieces;
    GameController* controller = nullptr;
};

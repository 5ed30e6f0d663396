#pragma once

// A match scene against another player on the headless host: the online manager with a
// scripted room connection in the seat of the first mover, both player summaries, and the
// coordinator and match controller the scene builds.
#include <string>

#include "../OnlineManagerFixture.h"
#include "app/MainScene.h"
#include "match/controller/GameController.h"
#include "match/controller/GameScene.h"
#include "online/OnlineDto.h"
#include "online/OnlineGameController.h"
#include "online/OnlineManager.h"
#include "online/match/OnlineNumberText.h"
#include "platform/Transform.h"

class OnlineMatchTest : public OnlineManagerTest {
protected:
    void SetUp() override {
        OnlineManagerTest::SetUp();
        OnlineManager::OnlineFlg = true;
        OnlineManager::Rule = "21_3";
        manager->connectType = OnlineManager::ConnectType::Matching;
        manager->isSente = true;
        OnlineDto user;
        user.name = "me";
        user.rate = 1500;
        user.grade = 3;
        OnlineDto enemy;
        enemy.name = "you";
        enemy.rate = 1520;
        enemy.grade = 7;
        enemy.select_racket = "1_1_1";
        OnlineManager::OnlineUserData = user;
        OnlineManager::OnlineEnemyData = enemy;
    }

    // Builds the match scene; with `ready` the room's ready state comes in the next frame.
    void StartMatch(bool ready = true) {
        GameController::BattleTypeSet = GameController::BattleType::None;
        MainScene::Build();
        controller = GameScene::Build();
        Step();
        coordinator = OnlineGameController::Instance();
        if (ready) {
            OnlineManager::GetReady = true;
            Step();
        }
    }

    // Frames until the serve in preparation becomes playable.
    void UntilServe() {
        for (int frame = 0; frame < 600 && controller->rallyEnd; ++frame) Step();
    }

    // The fields of the rally log's latest record.
    std::vector<std::string> LastRecord() const {
        const std::string& log = coordinator->playData;
        const std::size_t cut = log.rfind('~');
        return OnlineNumberText::SplitFields(cut == std::string::npos ? log : log.substr(cut + 1), '_');
    }

    GameController* controller = nullptr;
    OnlineGameController* coordinator = nullptr;
};

#pragma once

#include "platform/GameObject.h"

class OnlineGameController;
class StampManager;
class LagAntennaManager;
class OnlineUserInfo;

// The online pieces of the match scene's screen: the stamp panel, the lag antennas with their
// ticker, the two player cards of the start, the turn timer, the connection notices and the
// result screen's buttons, balloons and rematch dialog. Build makes them under the match's
// canvas, hidden until the match shows them, and hands them to the coordinator.
namespace OnlineMatchScreen {

struct Pieces {
    StampManager* stamps = nullptr;
    LagAntennaManager* antenna = nullptr;
    platform::GameObject* cardPanel = nullptr;
    OnlineUserInfo* userCard = nullptr;
    OnlineUserInfo* enemyCard = nullptr;
    platform::GameObject* leagueIcon = nullptr;
    platform::GameObject* resultButtons = nullptr;
};

Pieces Build(platform::GameObject& canvas, OnlineGameController& coordinator);

}  // namespace OnlineMatchScreen

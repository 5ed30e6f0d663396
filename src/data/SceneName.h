#pragma once

#include <string>

// The game's scenes. A scene is loaded by the value's name, so the names below are the names
// the scenes are registered under.
enum class SceneName : int {
    Main = 0,
    Title = 1,
    Game = 2,
    FreeBattle = 3,
    RacketSelect = 4,
    Shop = 5,
    Setting = 6,
    Achievement = 7,
    BattleBoard = 8,
    Record = 9,
    Ranking = 10,
    OnlineSetUp = 11,
    OnlineRanking = 12,
    ATT = 13,
};

// The scene's name ("Title" for SceneName::Title). A value outside the list gives its number
// in decimal, which no scene is registered under, so loading it is logged and changes nothing.
std::string ToString(SceneName value);

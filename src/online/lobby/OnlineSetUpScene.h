#pragma once

class OnlineSetUpManager;

// The online lobby's scene: header, equipped racket, life, random and friend match, the
// battle history, and the lobby's dialogs (name, life refill, update, maintenance...).
namespace OnlineSetUpScene {

constexpr const char* Name = "OnlineSetUp";
constexpr int BuildIndex = 11;
// Rows of the battle history the screen holds.
constexpr int HistoryRows = 4;

OnlineSetUpManager* Build();

// The lobby with its name dialog or its life dialog open, to look at them (--scene NAME, the
// screenshots): registered outside the game's build order.
constexpr const char* NameSampleName = "OnlineSetUpName";
constexpr const char* LifeSampleName = "OnlineSetUpLife";
void RegisterSamples();

}  // namespace OnlineSetUpScene

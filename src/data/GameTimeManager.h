#pragma once

#include <string>
#include <vector>

#include "data/FreeGameTimeNode.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

// The match-length chooser of the free-battle and online set-up screens: one option per row
// of the match-length table, made from the layout's template option. The choice is kept in a
// stored value of its own for each mode (written at once, flushed with the next save).
class GameTimeManager : public platform::CopyableComponent<GameTimeManager> {
public:
    platform::Handle<FreeGameTimeNode> gameTimeNodeOriginal;  // the layout's template option
    std::vector<platform::Handle<FreeGameTimeNode>> gameTimeNodes;
    platform::Handle<platform::ui::Label> gameTimeText;       // shows the chosen length
    int selectGameTime = 0;
    bool timeIsFreeBattle = false;

    // Builds the options (free battle: true; friend match: false) and chooses the remembered
    // one. Called once per screen: a second call adds a second set.
    void GameTimeNodeIns(bool freeBattle);
    // Makes the row the choice, stores it, shows its text and frames its option.
    void GameTimeSelect(int gameTimeNum, std::string gameTimeTextSt);
};

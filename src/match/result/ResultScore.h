#pragma once

#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"

// One score table of the result dialog: a row per game with both players' points, and the
// games each player won. Rows beyond the match's length are hidden.
class ResultScore : public platform::Component {
public:
    static constexpr int kRows = 3;

    // Scene references, set where the dialog is built.
    std::array<platform::Handle<platform::ui::CanvasGroup>, kRows> scores;
    std::array<platform::Handle<platform::ui::Label>, kRows> player1ScoreTexts;
    std::array<platform::Handle<platform::ui::Label>, kRows> player2ScoreTexts;
    platform::Handle<platform::ui::Label> player1GameCountText;
    platform::Handle<platform::ui::Label> player2GameCountText;

    // The lists hold one entry per game of the match; a game the lists lack reads as 0.
    void ScoreSet(const std::vector<int>& player1Scores, const std::vector<int>& player2Scores, int player1GameCount,
                  int player2GameCount, int maxGameCount);
};

/*
 * Fills the score table row by row and hides the unused rows. With a maxGameCount of 1, row 0 gets
 * its points while rows 1 and 2 turn transparent and inactive; games past kRows have no row.
 */
#include "match/result/ResultScore.h"

#include <string>

namespace {

// Checks the upper end only, so game must not be negative; the row loop starts at 0.
int ScoreAt(const std::vector<int>& scores, int game) {
    return game < static_cast<int>(scores.size()) ? scores[static_cast<std::size_t>(game)] : 0;
}

void SetText(const platform::Handle<platform::ui::Label>& label, int value) {
    if (label) label->SetText(std::to_string(value));
}

}  // namespace

void ResultScore::ScoreSet(const std::vector<int>& player1Scores, const std::vector<int>& player2Scores,
                           int player1GameCount, int player2GameCount, int maxGameCount) {
    for (int row = 0; row < kRows; ++row) {
        const auto index = static_cast<std::size_t>(row);
        const bool played = row < maxGameCount;
        if (played) {
            SetText(player1ScoreTexts[index], ScoreAt(player1Scores, row));
            SetText(player2ScoreTexts[index], ScoreAt(player2Scores, row));
        }
        if (auto* group = scores[index].Get()) {
            group->SetAlpha(played ? 1.0f : 0.0f);
            group->GetGameObject().SetActive(played);
        }
    }
    SetText(player1GameCountText, player1GameCount);
    SetText(player2GameCountText, player2GameCount);
}

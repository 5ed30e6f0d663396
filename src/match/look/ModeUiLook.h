#pragma once

class MatchScenePieces;

// How the screens of the match's other modes look when drawn: the tutorial's title card,
// description, count, judgement, tap cover, next button and final dialog; the battle board's
// mission line and experience dialog; the bonus stage's end screen. Looks only: the mode
// managers run the same with or without it.
namespace ModeUiLook {

// Dresses the mode screens the scene was built with (call inside the scene's build).
void Dress(MatchScenePieces& pieces);

}  // namespace ModeUiLook

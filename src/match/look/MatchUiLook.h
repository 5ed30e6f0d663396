#pragma once

class GameController;
class MatchScenePieces;

// How the match's dialogs look when drawn: the result dialog, the pause dialog and the
// ring-video offer as light panels in the middle of the screen, their numbers beside captions
// and their buttons as captioned panels. The scoreboard along the top stays clear of them, so the final score reads
// over the open result. Every caption comes from the text table in the current language and
// follows a language change. The banners get their look here too. Looks only: the dialogs'
// objects, names and actions stay the scene's.
namespace MatchUiLook {

// Dresses the dialogs and banners built around the controller (call inside the scene's build,
// once the dialogs exist).
void Dress(GameController& controller, MatchScenePieces& pieces);

}  // namespace MatchUiLook

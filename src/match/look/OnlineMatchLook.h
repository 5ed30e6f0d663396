#pragma once

class OnlineGameController;

// How the desktop dresses the match scene's online objects: the filter over the court until
// play starts, the give-up button and its question, the loss-by-disconnection notice, the
// waiting match's dialogs and pause, and the league icon.
namespace OnlineMatchLook {

void Dress(OnlineGameController& coordinator);

}  // namespace OnlineMatchLook

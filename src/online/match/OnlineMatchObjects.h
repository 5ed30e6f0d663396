#pragma once

class OnlineGameController;
namespace platform {
class GameObject;
}

// The match scene's online objects on its canvas, wired to the coordinator: the ready filter,
// the give-up button and its dialog, the loss-by-disconnection dialog, the waiting match's
// dialogs and pause and the start performance with its coin toss. All start hidden; the
// coordinator shows them as play goes. The player cards and the league icon the start
// performance shows are the online match screen's (OnlineMatchScreen).
namespace OnlineMatchObjects {

void Build(OnlineGameController& coordinator, platform::GameObject& canvas);

}  // namespace OnlineMatchObjects

/*
 * Turns the animation event named "TitleScene" into a faded scene change; other names are ignored.
 */
#include "data/AnimetionEvent.h"

#include "data/SceneChange.h"
#include "data/SceneName.h"

void AnimetionEvent::TitleScene() { SceneChange::FadeInOut(SceneName::Title); }

void AnimetionEvent::OnAnimationEvent(std::string_view functionName) {
    if (functionName == "TitleScene") TitleScene();
}

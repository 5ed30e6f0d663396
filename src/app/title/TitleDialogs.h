#pragma once

#include <functional>

#include "platform/Object.h"

namespace platform {
class GameObject;
}
class ButtonTutorialManager;
class HelpCheck;
class LoginBonusManager;
class TitleManager;

// The title's own dialogs, each built hidden over the screen: the tutorial offer, the login
// bonus with its video offer and reward, the walkthrough cover, the help pages, the exit
// dialog and the debug panel.
namespace TitleDialogs {

// A press that reaches target only while it is alive.
template <typename T, typename F>
std::function<void()> On(T* target, F action) {
    platform::Handle<T> self(target);
    return [self, action] {
        if (T* t = self.Get()) action(*t);
    };
}

platform::GameObject* TutorialOffer(platform::GameObject& screen, TitleManager* title);
LoginBonusManager* LoginBonus(platform::GameObject& screen, TitleManager* title);
ButtonTutorialManager* Walkthrough(platform::GameObject& screen);
HelpCheck* Help(platform::GameObject& screen);
// The exit dialog's object (its ExitDialog picks the link each time it is shown).
platform::GameObject* Exit(platform::GameObject& screen);
void DebugPanel(platform::GameObject& screen, TitleManager* title);

}  // namespace TitleDialogs

#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Vector.h"
#include "platform/ui/Label.h"

class LoginBonusManager;
class NewsManager;

// The walkthrough of the title's main buttons after the player's first tutorial: a cover with
// a hole moves over one button at a time while a title and a message explain it. When the last
// step is passed, the login bonus and the news start.
class ButtonTutorialManager : public platform::Component {
public:
    platform::Handle<LoginBonusManager> loginBonusManager;
    platform::Handle<platform::GameObject> buttonCoverImage;
    platform::Handle<platform::GameObject> textParent;
    platform::Handle<platform::ui::Label> titleText;
    platform::Handle<platform::ui::Label> messageText;
    platform::Handle<NewsManager> newsManager;
    int state = 0;
    std::vector<std::string> titleList;
    std::vector<std::string> messageList;
    // The cover's heights over each step's button, with and without the online button.
    std::vector<platform::Vector2> filterOnlinePos{{0.0f, -636.0f}, {0.0f, -713.0f}, {0.0f, -791.0f}, {0.0f, -870.0f}};
    std::vector<platform::Vector2> filterOfflinePos{{0.0f, -636.0f}, {0.0f, -674.0f}, {0.0f, -753.0f}, {0.0f, -827.0f}};
    std::vector<platform::Vector2> filterPos;

    void Initialize();
    void SetUI();
    void NextButton();
};

#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Picture.h"

class UserIconManager;

// One cell of the icon picker: the icon, the frame of the icon in use and the frame of the
// icon picked in the dialog. Its button picks it.
class UserIconSetNode : public platform::Component {
public:
    platform::Handle<platform::ui::Picture> icon;
    platform::Handle<platform::GameObject> setFrame;
    platform::Handle<platform::GameObject> selectFrame;
    platform::Handle<UserIconManager> userIconManager;
    int nodeNum = 0;

    void Initialize(const std::string& iconSprite, bool setFrameActive, int number);
    // The cell's button.
    void IconSelect();
    void SelectFrameActive(bool active);
    void SetFrameActive(bool active);
};

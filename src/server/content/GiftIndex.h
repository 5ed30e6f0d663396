#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace platform {
class GameObject;
namespace ui {
class Button;
class Label;
class Picture;
}  // namespace ui
}  // namespace platform

namespace QM {
class Present;
}

class GiftWinodw;

// One row of the present box. The row finds its parts among its children by name, so a copy
// made from the template holds its own parts (and its own claim button binding).
class GiftIndex : public platform::CopyableComponent<GiftIndex> {
public:
    // The children a row is built of.
    static constexpr const char* TextName = "Text";
    static constexpr const char* AddTimeName = "AddTimeText";
    static constexpr const char* GetTimeName = "GetTimeText";
    static constexpr const char* CountName = "CountText";
    static constexpr const char* IconName = "Icon";
    static constexpr const char* BackName = "Back";
    static constexpr const char* ButtonName = "GetButton";

    platform::Handle<platform::ui::Label> text;
    platform::Handle<platform::ui::Label> addTimeText;
    platform::Handle<platform::ui::Label> getTimeText;
    platform::Handle<platform::ui::Label> countText;
    platform::Handle<platform::ui::Picture> icon;
    platform::Handle<platform::ui::Picture> back;
    platform::Handle<platform::ui::Button> getButton;

    int id = 0;
    int elementId = 0;
    int elementVolume = 0;
    bool getFlag = false;
    // The present pictures, one per kind from 1 upward (scene data).
    std::vector<std::string> presentSpriteList;
    platform::Handle<GiftWinodw> giftWindow;

    // Finds the parts among the children and binds the claim button to this row.
    void Bind();
    // The claim button: hides the row and claims the present; the window pays it when the
    // server confirms, and the row comes back with its button when the claim fails.
    void OnClick();
    // The claimed look: greyed, no claim button, flagged claimed.
    void Hide();
    // A claim of this row is waiting for the server.
    bool Claiming() const { return claiming_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetPicture();

    std::shared_ptr<QM::Present> present_;
    bool claiming_ = false;
};

#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Picture.h"

class StampButton;

// The stamps of the online match: four picture stamps the player can send to the opponent,
// each with a cool-down, and the opponent's stamps, shown unless the player muted them (the
// choice is stored). Muting hides the row of buttons, so a muted player neither sends nor sees.
class StampManager : public platform::Component {
public:
    static constexpr int StampCount = 4;
    // Seconds of game time before the same stamp can be sent again.
    static constexpr float CoolDownSeconds = 10.0f;

    platform::Handle<platform::GameObject> stampList;
    std::vector<platform::Handle<StampButton>> stampButtonList;
    std::vector<std::string> stampSpriteList;
    platform::Handle<platform::GameObject> enemyStamp;
    platform::Handle<platform::ui::Picture> enemyStampImage;
    platform::Handle<platform::ui::Picture> stampMuteChangeImage;
    std::vector<std::string> muteChangeSprites;
    bool mute = false;
    std::array<float, StampCount> timerList{};

    void Initialize();
    // Shows the opponent's stamp, unless muted; an id without a picture shows nothing.
    void Receive(int stampId);
    // A button's press: sends its stamp unless that stamp cools down.
    void Send(StampButton& button);
    void MuteChange();

protected:
    void Update() override;

private:
    void MuteDisplay(int m);
};

#pragma once

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

// The circular turn timer of an online match: it shows the time the side to hit has left.
// The room service keeps the turn time itself, so the timer only displays and does nothing
// when the time runs out. Every turn starts at a serve or at a relayed hit.
class OnlineTurnTimer : public platform::Component {
public:
    // Where the gauge sits beside a serve from the right (mirrored for one from the left).
    static constexpr float GaugeX = 93.0f;
    static constexpr float GaugeY = -96.5f;
    // The opponent's turn gets this much more: its hit still has to travel to this device.
    static constexpr float EnemyTurnExtra = 0.5f;

    bool initNetworkTime = false;
    float netPlayFinishTime = 0.0f;
    float limitTimeHandi = 30.0f;

    // The gauge's parent (shown, hidden and placed), the gauge whose fill shows the time left,
    // its two pictures (0 this player to hit, 1 the opponent), the needle turned with the fill,
    // and the two texts shown in debug builds only.
    platform::Handle<platform::GameObject> timerObject;
    platform::Handle<platform::ui::Picture> timeGauge;
    std::array<std::string, 2> gaugeSprites;
    platform::Handle<platform::GameObject> rotateAnchor;
    platform::Handle<platform::ui::Label> debugTimeText;
    platform::Handle<platform::ui::Label> debugLagText;

    // Starts a turn. running: a match against a player that has not ended; ownTurn: this
    // device's player is the side to hit now.
    void InitNetTime(bool serve, bool running, bool ownTurn, bool serveIsRight);
    // Seconds left in the turn (may be negative).
    float GetRestTime() const;
    // The display, each frame of play. False when the room has not reported ready yet: the
    // caller then runs its time-outs before the start.
    bool UpdateNetTime(bool cardPanelShown);
    // The gauge's fill for a time left: empty for an allowance that is not a positive number.
    static float GaugeFill(float rest, float allowance);
    void Hide();

private:
    void ShowDebugTexts(float rest);

    // The needle's turn for the last fill (bit for bit), kept because the fill often stays (a
    // spent turn); the identity is the turn of a fill of 0.
    float needleFill_ = 0.0f;
    platform::Quaternion needleTurn_ = platform::Quaternion::Identity();
};

#pragma once

#include "platform/Vector.h"

// The match scene's own values: where things stand on the court and the tuning the match
// controller starts with. The built-in values below are the scene's; court coordinates are
// metres with the net at z = 0, player 1 on z < 0.
struct GameSceneSettings {
    // Serve anchors on the centre line; the serve moves half a service court to either side.
    // The y is the height at which the server holds the shuttle.
    platform::Vector3 player1ServePos{0.0f, 1.0f, -4.0f};
    platform::Vector3 player2ServePos{0.0f, 1.0f, 4.0f};
    // The two chairs beside the court, one by each half; a change of ends mirrors them.
    platform::Vector3 prpeChairPos{4.2f, 0.0f, -1.5f};
    platform::Vector3 chairPos{4.2f, 0.0f, 1.5f};
    // The ring template over the opponent's half, where the player's shots pass at about this
    // height on their way down; a ring is also placed high (2.5) at random.
    platform::Vector3 diamondRingPos{0.0f, 2.0f, 1.5f};
    // The rackets' homes.
    platform::Vector3 player1Home{0.0f, 0.0f, -5.0f};
    platform::Vector3 player2Home{0.0f, 0.0f, 5.0f};
    // Court lines of the target area.
    float defaultSideMaxPos = 2.614f;
    float defaultBackMaxPos = 5.98f;
    float defaultAddBackPosArea = 0.744f;
    // The net across the court (its top at 1.4 m over the doubles width) and the shuttle's
    // touch radius for its fall onto the net.
    float netHeight = 1.4f;
    float netHalfWidth = 3.05f;
    float shuttleRadius = 0.04f;
    // The swipe crosses the shuttle within this half size of its centre, on its own layer.
    float shuttleTouchHalfSize = 0.3f;
    int shuttleTouchLayer = 8;
    // How long a collected ring plays its collect and vanish animations before it goes.
    float ringAnimationSeconds = 0.5f;
    // How long a banner plays.
    float bannerSeconds = 1.5f;
    // The feint dummies' time.
    float dummyShuttleTime = 0.5f;

    static const GameSceneSettings& BuiltIn();
};

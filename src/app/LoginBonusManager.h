#pragma once

// The login bonus's countdown to the next server midnight, which the local notifications count
// down every frame. Held in double: a float does not move at 999999 by a 1/60 s step and runs
// slow near a day's seconds.
class LoginBonusManager {
public:
    // Seconds left; 999999 until the login bonus has set it.
    static constexpr double UnsetRestTimer = 999999.0;
    static inline double LoginRestTimer = UnsetRestTimer;

    static void ResetStatics() { LoginRestTimer = UnsetRestTimer; }
};

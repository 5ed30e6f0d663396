#pragma once

// What the match reads of online play. Online play itself (pairing, rooms, the waiting match)
// is not part of this build: no scene makes an online manager, so Instance() stays null and
// OnlineFlg false, and every reader plays offline.
class OnlineManager {
public:
    // True while the player is in online play; the online lobby sets it before the match loads.
    static inline bool OnlineFlg = false;
    // Cleared when an online match scene starts and set when each serve is ready.
    static inline bool IsInitializeEnd = false;
    // Cleared when a serve starts being prepared and set when it is ready (online only).
    static inline bool IsServeSetEnd = false;

    // The single instance of online play; null in offline scenes, so readers test it first.
    static OnlineManager* Instance() { return instance_; }

    // This device's player serves first in the online match.
    bool isSente = true;
    // Waiting alone in the room while the CPU plays in the opponent's place; being paired.
    bool IsWaiting() const { return false; }
    bool IsMatching() const { return false; }
    // Online play is in its beta period: the server's stored switch is 1.
    static bool IsBeta();

    static void ResetStatics();

private:
    static inline OnlineManager* instance_ = nullptr;
};

#pragma once

#include <functional>

#include "server/account/TakeoverCustom.h"

// The game's one account-move client and what its checks found, kept for the app run.
class UsedTakeover {
public:
    enum class UidState { NoUid = 0, UidExists = 1, UidMismatch = 2, None = 3 };

    // Made on first use with the three handlers below and no failure callback, so the check of
    // the stored uid runs once per run, at the first use.
    static QM::TakeoverCustom& Instance();
    static UidState State();
    static void SetState(UidState state);

    static void NoUid();
    static void UidExists(QM::TakeoverCustom::Reply reply);
    // The server no longer knows this device's account: the local data is wiped and the
    // device registers anew, once per run however many replies say so.
    static void UidMismatch(QM::TakeoverCustom::Reply reply);

    // The local wipe: the content cache, every stored value (through the store, which is
    // saved and kept open), every other file of the data folder; then the start-up sign-in,
    // which registers a new player.
    static void DeleteAll();
    // True once a wipe has run in this run.
    static bool WipedThisRun();

    // The start-up sign-in the wipe ends with (the application root's). Until the root offers
    // one, a built-in stand-in registers (or logs in) through the user object and sets the
    // server clock.
    static void SetResisterAndLogin(std::function<void()> signIn);

    static void ResetStatics();
};

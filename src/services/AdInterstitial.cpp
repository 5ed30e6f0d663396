/*
 * Counts the chances to show an ad and makes sure the caller can go on afterwards. Show either
 * runs the action at once or starts ShowSequence, which raises the overlay and then asks for the
 * ad. The ad events only set flags; Update acts on them in a later frame step and also runs the
 * timer for an ad that never answers.
 */
#include "services/AdInterstitial.h"

#include <limits>

#include "app/MainManager.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "platform/Log.h"
#include "platform/StaticState.h"
#include "platform/Time.h"

namespace {

const bool g_registered = platform::StaticState::Register([] { AdInterstitial::ResetStatics(); });

}  // namespace

void AdInterstitial::Awake() {
    (void)g_registered;
    Launcher();
}

void AdInterstitial::Start() {
    Publish();
    Load();
}

void AdInterstitial::Load() { Launcher().LoadAd({}); }

void AdInterstitial::Show(Action closedAction) {
    platform::Time::SetTimeScale(1.0f);
    adClosedAction = std::move(closedAction);
    if (adReady) {
        const int stored = SaveData::InterstitialCount();
        // A stored count already at the integer limit stays there.
        const int count = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
        SaveData::SetInterstitialCount(count);
        // With a play count of 3 and 1 stored, this chance stores 2 and only runs the action; the
        // next one stores 3 and shows the ad. Chances without a ready ad are not counted.
        if (count >= ServerSave::AdInterstitialPlayCount()) {
            // Used up before the ad appears: until another load completes, a further Show runs its
            // action at once.
            adReady = false;
            StartCoroutine(ShowSequence());
            return;
        }
    }
    EndActionCheck();
}

void AdInterstitial::EndActionCheck() {
    // Cleared before it runs: the action may offer the next interstitial itself.
    Action action = std::move(adClosedAction);
    adClosedAction = nullptr;
    if (action) action();
}

platform::Coroutine AdInterstitial::ShowSequence() {
    loadStarted = true;
    // The timer starts before the delay below, so of the 10 seconds about 9 are left for the ad to
    // answer once it is asked for.
    loadEndTimer = ShowTimeOutSeconds;
    // Cleared so that the answer to an earlier show is not taken for an answer to this one.
    adAnswered_ = false;
    MainManager::Loading(true, LoadingTimeOut);
    co_await platform::WaitForSeconds{ShowDelaySeconds};
    Launcher().ShowAd({});
}

void AdInterstitial::Update() {
    if (adClosed) {
        adClosed = false;
        EndActionCheck();
        MainManager::Loading(false, LoadingTimeOut);
    }
    if (loadStarted) {
        // Unscaled time, so the way out also works while game time stands still. The countdown is
        // not stopped by an ad that opens or closes; when it runs out, adAnswered_ tells whether
        // the action is still owed.
        loadEndTimer -= platform::Time::UnscaledDeltaTime();
        if (loadEndTimer < 0.0f) {
            MainManager::Loading(false, LoadingTimeOut);
            loadStarted = false;
            platform::Log::Info("<color=green>終了</color>");
            // An ad that never came up must not strand the player: the way out runs once.
            if (!adAnswered_) EndActionCheck();
        }
    }
}

/*
 * Runs each banner through one cycle: stop an earlier run, show the object, wait in a coroutine
 * for its animation, then hide it. A coroutine handle per banner serves as its playing flag, so it
 * must be emptied whenever a run ends or is stopped. Banners with text write their labels between
 * the stop and the start.
 */
#include "match/court/PlayEffect.h"

#include "data/WaitForAnimation.h"
#include "platform/Log.h"

namespace {

void Hide(const platform::Handle<platform::Animator>& banner) {
    if (banner) banner->GetGameObject().SetActive(false);
}

void SetLabel(const platform::Handle<platform::ui::Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

bool PlayEffect::Present(const platform::Handle<platform::Animator>& banner, std::string_view name) const {
    if (banner) return true;
    platform::Log::Error("PlayEffect: the scene has no " + std::string(name) + " banner");
    return false;
}

void PlayEffect::StopBanner(platform::CoroutineHandle& slot, const platform::Handle<platform::Animator>& banner,
                            const platform::Handle<platform::Animator>& sharing) {
    // An empty slot means no run is in progress, so there is nothing to hide.
    if (!slot) return;
    // A stopped task never reaches its own ending, so the hiding and the emptying of the slot are
    // done here instead.
    StopCoroutine(slot);
    slot = {};
    Hide(banner);
    Hide(sharing);
}

void PlayEffect::StartBanner(const platform::Handle<platform::Animator>& banner, platform::CoroutineHandle& slot) {
    banner->GetGameObject().SetActive(true);
    slot = StartCoroutine(BannerEnd(banner, &slot));
    // An animation that cannot play ends its task at once, before the slot was filled.
    if (!slot.IsRunning()) slot = {};
}

void PlayEffect::PlayBanner(const platform::Handle<platform::Animator>& banner, platform::CoroutineHandle& slot) {
    StopBanner(slot, banner);
    StartBanner(banner, slot);
}

// The banner handle is taken by value so the suspended coroutine holds its own copy. The slot
// pointer must stay valid through the wait; callers pass members of this component.
platform::Coroutine PlayEffect::BannerEnd(platform::Handle<platform::Animator> banner, platform::CoroutineHandle* slot) {
    co_await WaitForAnimation(banner.Get(), 0);
    Hide(banner);
    *slot = {};
}

void PlayEffect::UserPointEffe() {
    if (Present(userPoint, "point")) PlayBanner(userPoint, userPointEffeEnd);
}

void PlayEffect::ChangeEndEffe() {
    if (Present(changeEnd, "change-of-ends")) PlayBanner(changeEnd, changeEndEffeEnd);
}

void PlayEffect::DeuceEffe() {
    if (Present(deuce, "deuce")) PlayBanner(deuce, deuceEffeEnd);
}

void PlayEffect::GamePointEffe() {
    if (Present(gamePoint, "game-point")) PlayBanner(gamePoint, gamePointEffeEnd);
}

void PlayEffect::MatchPointEffe() {
    if (Present(matchPoint, "match-point")) PlayBanner(matchPoint, matchPointEffeEnd);
}

void PlayEffect::GameWonByEffe(const std::string& winPlayerName) {
    if (!Present(gameWonBy, "game-won")) return;
    // Stopping first hides the banner, so the new name is written out of sight.
    StopBanner(gameWonByEffeEnd, gameWonBy);
    SetLabel(winPlayerText, winPlayerName);
    StartBanner(gameWonBy, gameWonByEffeEnd);
}

void PlayEffect::MatchWonByEffe(const std::string& winPlayerName) {
    if (!Present(matchWonBy, "match-won")) return;
    StopBanner(matchWonByEffeEnd, matchWonBy);
    SetLabel(winWatchPlayerText, winPlayerName);
    StartBanner(matchWonBy, matchWonByEffeEnd);
}

void PlayEffect::ServeChangeEffe() {
    if (Present(serveChange, "change-of-server")) PlayBanner(serveChange, serveChangeEffeEnd);
}

void PlayEffect::GameStartEffe(const std::string& cpuLevel, const std::string& gameTime) {
    if (!Present(gameStart, "match-start")) return;
    StopBanner(gameStartEffeEnd, gameStart);
    SetLabel(cpuLevelText, cpuLevel);
    SetLabel(gameTimeText, gameTime);
    if (resultCoinBonusIcon) resultCoinBonusIcon->SetActive(true);
    StartBanner(gameStart, gameStartEffeEnd);
}

void PlayEffect::RacketHitEffe(bool hitIsPlayer1) {
    const platform::Handle<platform::Animator>& flash = hitIsPlayer1 ? racketHit : racketHit2;
    if (!flash) return;
    // The shared slot doesn't record which flash is playing, so both are hidden. If the opponent
    // hits while the player's flash still runs, that one disappears and racketHit2 starts.
    StopBanner(racketHitEffeEnd, racketHit, racketHit2);
    StartBanner(flash, racketHitEffeEnd);
}
